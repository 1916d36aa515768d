/*
 * Contact ends both objects, the ball first and then this one.
 */
#include "field/check_explosion.hpp"

#include "field/bola.hpp"

namespace brelvonda {

void check_explosion::collision_bola(bola& ball) {
  ball.destroy();
  destroy();
}

}  // namespace brelvonda
