// The ball as every look draws it: a lit, glossy sphere in one of the nineteen colours with its
// embossed symbol, or with the vertical bomb's mark.
#pragma once

#include "art/layer.hpp"
#include "art/shapes.hpp"

namespace art {

enum class BallMark { symbol, vertical_bomb, none };

// Ball frame 0..18 (frame 19: the vertical bomb's dark body) of radius r at centre.
void draw_ball(Layer& layer, int frame, Vec centre, float r, BallMark mark);

// Many balls of one radius: what they share (the vertical bomb's mark) is drawn once.
class BallPainter {
 public:
  explicit BallPainter(float r);
  // A layer of size() x size() with the ball at centre().
  Layer ball(int frame, BallMark mark) const;
  int size() const { return size_; }
  Vec centre() const { return centre_; }

 private:
  float r_;
  int size_ = 0;
  Vec centre_;
  Mask beam_;
  Layer mark_on_colour_, mark_on_dark_;
};

}  // namespace art
