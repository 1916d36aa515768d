// The fixed things of a play room: touch zones, the launcher and the two limits.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

// The touch zone of one column; its x is the column's left edge.
class tactil : public GameObject {
 public:
  void create() override { visible = false; }
  void press() override;
};

// The launcher.
class player : public GameObject {
 public:
  void create() override;
  void alarm0() override;  // move under the tapped column
  void alarm1() override;  // launch
  void alarm2() override;  // collect scan
};

// Along the top edge, reaching far above it: a shot that meets it attaches on the top row.
class limite_arriba : public GameObject {};

// The bottom line: a field piece touching it fails the level.
class limite_bajo : public GameObject {
 public:
  void create() override;
  void collision_objetos(rt::Instance& piece);
};

}  // namespace brelvonda
