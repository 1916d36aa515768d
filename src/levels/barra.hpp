// The timer bar, the clock of a level: it shrinks over one period, then a new row comes in on the
// entry row and the whole field moves down one row. Here too are the operations other pieces
// call on it: a restart with an immediate push, the freeze, the hurry-up sign.
#pragma once

#include <functional>

#include "core/object.hpp"

namespace brelvonda {

class barra : public GameObject {
 public:
  double t = 0;         // length of the running countdown in steps
  double t_resume = 0;  // steps left on the countdown when the last freeze began
  // Whether a freeze has put the countdown aside (a freeze that began while the countdown was
  // off leaves the running one alone when it ends).
  bool countdown_aside = false;
  // Whether a time piece hit while the countdown was off waits to freeze the next countdown.
  bool freeze_waiting = false;
  // The player's game speed is off: no countdown runs, the bar stays full until the player's push.
  bool held = false;

  void create() override;
  void alarm0() override;  // the new row
  void alarm1() override;  // the push, retried while a shot flies
  void alarm2() override;  // the countdown restarts
  void alarm3() override;  // the freeze ends
  void fields(rt::Fields& out) const override;

 private:
  void start_countdown();
  friend void freeze(rt::World& world);
  // The freeze stops the countdown: every animation halts but a push, which lands.
  void put_countdown_aside();
};

// A new bar whose new row comes on the next step. A freeze that runs ends with the old bar.
// between runs after the old bar is gone and before the new one is made.
void restart_with_push(rt::World& world, const std::function<void()>& between = {});
// The time piece: the bar stops for 1200 steps (or 1200 more) and the clock shows.
void freeze(rt::World& world);
void hurry_up(rt::World& world);
// The player's push: the next row comes at once, as the bar running out brings it. Only while the
// bar counts down in a level that goes on (a freeze holds it, and a row already on its way is not
// hurried); false when it did nothing.
bool push_now(rt::World& world);

}  // namespace brelvonda
