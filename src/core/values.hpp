// The named values of the game-wide record's constants: the turn states, the weathers and the
// modes. The record keeps them under the game's own names (disparar, recoger, dia, ...), which
// the dump writes; code compares against these.
#pragma once

namespace brelvonda {

// The turn: a tap collects the lowest ball of a column, the next tap shoots it.
namespace turn {
inline constexpr double shoot = 1;    // disparar
inline constexpr double collect = 2;  // recoger
}  // namespace turn

// A level's weather, drawn when it starts.
namespace weather {
inline constexpr double day = 1;    // dia
inline constexpr double night = 2;  // noche
inline constexpr double rain = 3;   // lluvia
}  // namespace weather

// The two modes. The mode's value is also the factor of the timer bar's period.
namespace play_mode {
inline constexpr double arcade = 1;
inline constexpr double relax = 1.5;
}  // namespace play_mode

}  // namespace brelvonda
