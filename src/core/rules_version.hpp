// The version of the rules: one number, raised whenever a change alters any game the headless
// driver can play (the recorded game's dumps or trace change). A replay carries the version it
// was played under, and a build plays only replays of its own version: an older game would be
// played by other rules and end otherwise, so it is refused instead (docs/driver.md, Replays).
// tests/game/recordings/rules_versions.txt ties each version to the recorded game it plays.
#pragma once

namespace brelvonda {

inline constexpr unsigned rules_version = 1;

}  // namespace brelvonda
