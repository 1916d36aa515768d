// The launcher: it moves under the tapped column, then collects that column's lowest ball or
// launches the shot it holds.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class player : public GameObject {
 public:
  void create() override;
  void alarm0() override;  // move under the tapped column
  void alarm1() override;  // launch
  void alarm2() override;  // collect scan
  void draw() override;    // whole inside the screen, at an edge column too
};

// Set the launcher's move going: destx and its alarm 0.
void move_request(rt::World& world, double destx);

class bola;
// The ball a collect under the column would take: the lowest piece found scanning from the bottom
// up, every half cell, when it is a ball; nullptr when a blocking piece is lower or there is none.
bola* collectable_ball(const rt::World& world, double column_x);
// Waiting to collect, with no column to collect from: only the next push brings a ball.
bool nothing_to_collect(const rt::World& world);

}  // namespace brelvonda
