// The turn, the weather and the mode. The game-wide record keeps each typed, under the game's
// own names (turno, pantalla, mode); the dump and the saved file write the numbers the game
// gives them (disparar 1, recoger 2, dia 1, ..., arcade 1, relax 1.5) through value().
#pragma once

namespace brelvonda {

// The turn: a tap collects the lowest ball of a column, the next tap shoots it.
enum class Turn {
  none = 0,     // before the first level starts
  shoot = 1,    // disparar
  collect = 2,  // recoger
};

// A level's weather, drawn when it starts.
enum class Weather {
  day = 1,    // dia
  night = 2,  // noche
  rain = 3,   // lluvia
};

// The two modes.
enum class Mode { arcade, relax };

// The numbers the record keeps.
constexpr double value(Turn t) {
  return static_cast<double>(t);
}
constexpr double value(Weather w) {
  return static_cast<double>(w);
}
// A mode's value is also the factor of the timer bar's period: relax gives it half as long again.
constexpr double value(Mode m) {
  return m == Mode::arcade ? 1 : 1.5;
}
// The mode whose number that is: relax's, or else arcade.
constexpr Mode mode_with_value(double v) {
  return v == value(Mode::relax) ? Mode::relax : Mode::arcade;
}

}  // namespace brelvonda
