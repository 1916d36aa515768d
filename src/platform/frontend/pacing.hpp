// Real time counted into whole steps at a fixed rate. The owed time is kept in integer units of
// (clock ticks x steps per second), so no rounding ever builds up: 60 steps a second stay exactly
// 60 over hours, whatever the clock's frequency. Plain arithmetic without SDL, for the tests.
#pragma once

#include <algorithm>
#include <cstdint>

namespace frontend {

class StepClock {
 public:
  // ticks_per_second: the clock's frequency; max_backlog: the most steps handed out at once;
  // max_owed: the most steps kept owed (at least max_backlog). Owed steps beyond what one call
  // hands out are handed out by the next calls, so frames that come late keep the rules at
  // their rate; the rest of a longer hitch is forgotten rather than run in a burst.
  StepClock(std::uint64_t ticks_per_second, int steps_per_second, int max_backlog, int max_owed = 0)
      : ticks_per_second_(std::max<std::uint64_t>(ticks_per_second, 1)),
        steps_per_second_(std::uint64_t(std::max(steps_per_second, 1))),
        max_backlog_(std::max(max_backlog, 1)),
        max_owed_(std::max(max_owed, max_backlog_)) {}

  // Start counting from now with nothing owed: at the start and after a pause.
  void restart(std::uint64_t now) {
    last_ = now;
    owed_ = 0;
  }

  // The whole steps due by now, at most max_backlog; they count as run once returned.
  int due(std::uint64_t now) {
    // A clock that steps back counts as no time; a huge gap is cut to a second before it is
    // scaled, so the product cannot overflow.
    const std::uint64_t elapsed = now > last_ ? std::min(now - last_, ticks_per_second_) : 0;
    last_ = std::max(now, last_);
    owed_ += elapsed * steps_per_second_;
    std::uint64_t steps = owed_ / ticks_per_second_;
    if (steps > std::uint64_t(max_owed_)) {
      // Whole steps past the most kept are forgotten; the fraction of the next is kept.
      owed_ -= (steps - std::uint64_t(max_owed_)) * ticks_per_second_;
      steps = std::uint64_t(max_owed_);
    }
    if (steps > std::uint64_t(max_backlog_)) steps = std::uint64_t(max_backlog_);
    owed_ -= steps * ticks_per_second_;
    return int(steps);
  }

  // Whole steps owed that the last call did not hand out.
  int owed() const { return int(owed_ / ticks_per_second_); }

  // Clock ticks until the next step is due (at least 1).
  std::uint64_t ticks_until_next() const {
    if (owed_ >= ticks_per_second_) return 1;
    const std::uint64_t missing = ticks_per_second_ - owed_;
    return std::max<std::uint64_t>((missing + steps_per_second_ - 1) / steps_per_second_, 1);
  }

 private:
  std::uint64_t ticks_per_second_;
  std::uint64_t steps_per_second_;
  int max_backlog_;
  int max_owed_;
  std::uint64_t last_ = 0;
  std::uint64_t owed_ = 0;  // < (max_owed_ + 1) x ticks_per_second_ after every due()
};

}  // namespace frontend
