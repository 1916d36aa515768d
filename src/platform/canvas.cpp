// Drawing is being written; until it lands every primitive draws nothing.
#include "platform/canvas.hpp"

namespace rt {

void Canvas::clear(Colour) {}
void Canvas::background(SpriteId) {}
void Canvas::sprite(SpriteId, double, double, double, double, double, double, Colour, double) {}
void Canvas::rectangle(double, double, double, double, Colour, double) {}
void Canvas::line(double, double, double, double, double) {}
void Canvas::line_colour(double, double, double, double, double, Colour, Colour) {}
void Canvas::circle_colour(double, double, double, Colour, Colour) {}
void Canvas::triangle_fan(const FanVertex*, int) {}
void Canvas::text(double, double, const std::string&, double, double) {}
double Canvas::text_width(const std::string&) const { return 0; }
double Canvas::text_height(const std::string&) const { return 0; }

}  // namespace rt
