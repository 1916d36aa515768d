// The level-end panels, which many kinds look for.
#pragma once

namespace brelvonda {

class cartel_level_failed;
class cartel_level_completed;
class cartel_game_completed;
class cartel_bonus;

}  // namespace brelvonda
