#include "core/state.hpp"
#include "field/bola.hpp"
#include "field/groups.hpp"
#include "field/match.hpp"
#include "field/moving.hpp"
#include "field/pieces.hpp"

namespace brelvonda {

namespace {
// Wormholes and laser bases are spared, and so are the pieces' pairs they belong to.
bool spared(rt::World& w, double x, double y) {
  return w.at_point<agujero_de_gusano1>(x, y) || w.at_point<agujero_de_gusano2>(x, y) ||
         w.at_point<base_rayo_izquierda>(x, y) || w.at_point<base_rayo_derecha>(x, y);
}
}  // namespace

void disparo::clear_column(bola& hit) {
  rt::World& w = world();
  Globals& gl = g();
  gl.pulsado = false;
  const double cx = x;
  for (double j = hit.y; j >= 24 - rt::epsilon; j -= 48) {
    if (spared(w, cx, j)) continue;
    if (rt::Instance* piece = w.at_point(rt::kind_id<objetos>(), cx, j)) {
      remove_for_points(w, *piece, cx, j);
    }
  }
  gl.turno = gl.recoger;
  w.destroy_all<estela_abajo>();
  destroy();
}

}  // namespace brelvonda
