#include "hud/score.hpp"

#include <string>

#include "core/number_text.hpp"
#include "core/scoring.hpp"

namespace brelvonda {

namespace {
void draw_text(rt::World& w, rt::FontId font, double x, double y, double v, double scale,
               rt::HAlign align = rt::HAlign::centre) {
  rt::Canvas& c = w.canvas();
  if (!c.active()) return;
  c.set_font(font);
  c.set_halign(align);
  c.text(x, y, decimal(v), scale, scale);
  // Back to centre, because cartel_bonus::draw_end, for one, draws its number without setting an
  // alignment.
  c.set_halign(rt::HAlign::centre);
}

// The corner numbers sit on this line, their lowest pixels well inside the screen; a label
// above each says what it is, large enough to read on a small phone.
constexpr double corner_y = 834, corner_label_y = 806;
constexpr double corner_left = 8, corner_right = 472;
constexpr double label_scale = 0.9;
// The level and the mode, between the red line and the timer bar.
constexpr double level_label_y = 706;

// "LEVEL 12 - RELAX", or what the room is when it is no level.
std::string level_label(const rt::World& w) {
  const std::string& room = w.room_name();
  const std::string prefix = "room_nivel_";
  if (room == "room_help1") return "TUTORIAL";
  if (room.rfind(prefix, 0) != 0) return "";
  const Globals& gl = globals(w);
  const char* mode = gl.is_relax() ? " - RELAX" : gl.is_arcade() ? " - ARCADE" : "";
  return "LEVEL " + room.substr(prefix.size()) + mode;
}

void draw_label(rt::World& w, double x, double y, const std::string& text, rt::Colour colour,
                rt::HAlign align) {
  rt::Canvas& c = w.canvas();
  if (!c.active()) return;
  c.set_font(w.fonts().find("font0"));
  c.set_colour(colour);
  c.set_alpha(0.85);
  c.set_halign(align);
  c.text(x, y, text, label_scale, label_scale);
  c.set_halign(rt::HAlign::centre);
  c.set_alpha(1);
  c.set_colour(rt::c_white);
}
}  // namespace

void make_score_displays(rt::World& world) {
  world.create<score>(world.room_width() / 2.0, 825);
  world.create<hscore>(world.room_width() / 2.0, 825);
}

void score::draw() {
  Globals& gl = g();
  // The counting stays in the draw: it comes after every step's collisions and alarms, and the
  // level-end test right after it sees the score of this step.
  const bool rolling = scoring::roll_in(gl, level_completed(gl.phase));
  if (rolling) {
    draw_text(world(), gl.fuente_score, x, y, gl.score, 1);
  } else {
    draw_text(world(), gl.fuente_score, x, y - 19, gl.score, 0.85);
  }
  hooks(world()).level_end_test(world());
}

void hscore::draw_end() {
  Globals& gl = g();
  scoring::keep_high_score(gl);
  draw_text(world(), gl.fuente_hscore, corner_right, corner_y, gl.hscore, 1, rt::HAlign::right);
  draw_label(world(), corner_right, corner_label_y, "BEST", 0x8AECFF, rt::HAlign::right);
  draw_text(world(), gl.fuente_objetivo, corner_left, corner_y, gl.puntos_sig_nivel.value_or(0), 1,
            rt::HAlign::left);
  draw_label(world(), corner_left, corner_label_y, "TARGET", 0x98F0A8, rt::HAlign::left);
  // Once the level is completed its bonus rows are marked from the bottom of the screen up,
  // over the label's line: the panel names the level then.
  if (!level_completed(gl.phase)) {
    draw_label(world(), corner_left, level_label_y, level_label(world()), 0xF0E0D0,
               rt::HAlign::left);
  }
}

void xbonus::draw() {
  draw_text(world(), g().fuente_objetivo, corner_left + 2, corner_y, g().multiplier, 1,
            rt::HAlign::left);
}

}  // namespace brelvonda
