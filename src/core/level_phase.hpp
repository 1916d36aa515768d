// Where a level stands: played, or ended by one of its panels. The level end sets it when it
// makes a panel, and every kind that must know whether the level goes on reads it here. A push
// that began before the level was won can still bring a piece onto the bottom line, so a won
// level (or a completed game) can fail after its win: the win stays, the failed panel shows too.
#pragma once

namespace brelvonda {

enum class LevelPhase {
  playing,                     // no panel: the level goes on (also every room that is no level)
  completed,                   // the level-completed panel shows
  game_completed,              // the game-completed panel shows
  failed,                      // the level-failed panel shows
  completed_then_failed,       // both the level-completed and the level-failed panel
  game_completed_then_failed,  // both the game-completed and the level-failed panel
};

// The level-completed panel shows (failed after it or not).
constexpr bool level_completed(LevelPhase p) {
  return p == LevelPhase::completed || p == LevelPhase::completed_then_failed;
}
// The game-completed panel shows.
constexpr bool game_completed(LevelPhase p) {
  return p == LevelPhase::game_completed || p == LevelPhase::game_completed_then_failed;
}
// The level-failed panel shows.
constexpr bool level_failed(LevelPhase p) {
  return p == LevelPhase::failed || p == LevelPhase::completed_then_failed ||
         p == LevelPhase::game_completed_then_failed;
}
// Won, whatever came after: the level's progress has moved.
constexpr bool level_won(LevelPhase p) {
  return level_completed(p) || game_completed(p);
}

// The phase once a piece has reached the bottom line.
constexpr LevelPhase after_failure(LevelPhase p) {
  switch (p) {
    case LevelPhase::playing:
      return LevelPhase::failed;
    case LevelPhase::completed:
      return LevelPhase::completed_then_failed;
    case LevelPhase::game_completed:
      return LevelPhase::game_completed_then_failed;
    default:
      return p;
  }
}

// Its name in the dump.
constexpr const char* phase_name(LevelPhase p) {
  switch (p) {
    case LevelPhase::playing:
      return "playing";
    case LevelPhase::completed:
      return "completed";
    case LevelPhase::game_completed:
      return "game_completed";
    case LevelPhase::failed:
      return "failed";
    case LevelPhase::completed_then_failed:
      return "completed_then_failed";
    case LevelPhase::game_completed_then_failed:
      return "game_completed_then_failed";
  }
  return "playing";
}

}  // namespace brelvonda
