#include "field/chequea_colisiones.hpp"

#include <vector>

#include "core/scoring.hpp"
#include "field/bola.hpp"
#include "field/bomba.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"
#include "field/match.hpp"

namespace brelvonda {

void match_request(rt::World& world, double x, double y, double frame) {
  chequea_colisiones* checker = world.first<chequea_colisiones>();
  if (!checker) return;
  checker->xx = x;
  checker->yy = y;
  checker->ii = frame;
  checker->set_alarm(0, 1);
}

void chequea_colisiones::create() {
  tempv.fill(rt::noone);
  temph.fill(rt::noone);
}

void chequea_colisiones::fields(rt::Fields& out) const {
  out.put("xx", xx);
  out.put("yy", yy);
  out.put("ii", ii);
  out.put_ids("tempv", std::vector<rt::InstanceId>(tempv.begin(), tempv.end()));
  out.put("total_conectadasv", total_conectadasv);
  out.put_ids("temph", std::vector<rt::InstanceId>(temph.begin(), temph.end()));
  out.put("total_conectadas", total_conectadas);
  out.put("total_conectadas_aire", total_conectadas_aire);
}

void chequea_colisiones::remove_recorded(const std::array<rt::InstanceId, 10>& slots) {
  for (rt::InstanceId id : slots) {
    if (rt::Instance* ball = world().find(id)) remove_for_points(world(), *ball, ball->x, ball->y);
  }
}

// One horizontal pass from `from`, in steps of `step`, recording balls of colour ii.
void chequea_colisiones::scan_row(double from, double step, double limit, bool rightward) {
  for (double px = from; rightward ? px < limit : px > limit; px += step) {
    bola* b = world().at_point<bola>(px, yy);
    if (!b || b->shown_frame() != ii) return;
    if (total_conectadas < 10) temph[static_cast<std::size_t>(total_conectadas)] = b->id();
    total_conectadas += 1;
  }
}

void chequea_colisiones::alarm0() {
  tempv.fill(rt::noone);
  total_conectadasv = 0;
  // Upward from the new piece. The pulse starts before the colour test, so the first ball of
  // another colour above a run pulses too.
  for (double py = yy; py > 0; py -= grid::cell) {
    bola* b = world().at_point<bola>(xx, py);
    if (!b) break;
    b->set_alarm(1, 1);
    if (b->shown_frame() != ii) break;
    // Only the ten lowest balls of a longer run are recorded and removed.
    if (total_conectadasv < 10) tempv[static_cast<std::size_t>(total_conectadasv)] = b->id();
    total_conectadasv += 1;
  }
  if (total_conectadasv > 2) remove_recorded(tempv);
  temph.fill(rt::noone);
  total_conectadas = 0;
  scan_row(xx, grid::cell, grid::screen_width + 1, true);
  scan_row(xx - grid::cell, -grid::cell, 0, false);
  if (total_conectadas > 2) remove_recorded(temph);
  set_alarm(1, 1);
}

// Rows top down, so a hanging chain falls whole: when its top piece goes, the piece below it
// finds nothing above it in the same sweep.
void chequea_colisiones::alarm1() {
  rt::World& w = world();
  total_conectadas_aire = 0;
  for (double py = grid::top_row_y + grid::cell; py < grid::screen_height; py += grid::cell) {
    for (double px = grid::half_cell; px < grid::screen_width; px += grid::cell) {
      rt::Instance* piece = w.at_point(rt::kind_id<objetos_destruibles>(), px, py);
      if (!piece || w.at_point(rt::kind_id<objetos>(), px, py - grid::cell)) continue;
      if (bomba* b = w.at_point<bomba>(px, py)) {
        sfx_once("sonido_bomba");
        hooks(w).particle_burst(w, b->x, b->y);
      }
      remove_for_points(w, *piece, px, py);
      total_conectadas_aire += 1;
    }
  }
  if (total_conectadasv > 2 || total_conectadas > 2 || total_conectadas_aire > 0) {
    set_alarm(3, 2);
  } else {
    set_alarm(2, 1);
  }
}

void chequea_colisiones::alarm2() {
  scoring::chain_breaks(g());
}

void chequea_colisiones::alarm3() {
  Globals& gl = g();
  scoring::chain_goes_on(gl);
  if (scoring::chain_shown(gl)) hooks(world()).chain_popup(world());
}

}  // namespace brelvonda
