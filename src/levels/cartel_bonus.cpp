#include "levels/cartel_bonus.hpp"

#include "core/number_text.hpp"
#include "core/scoring.hpp"
#include "field/geometry.hpp"
#include "hud/popups.hpp"
#include "hud/score.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/final_total.hpp"
#include "levels/panel_moves.hpp"

namespace brelvonda {

void cartel_bonus::create() {
  depth = -885;
  scoring::lower_chain_at_level_end(g());
  new_bonus = 0;
  bonus = 0;
  tween_move(-480, y, panel_rest_x, y, 30, rt::Ease::back_out);
  set_alarm(0, 45);
}

void cartel_bonus::alarm0() {
  world().create<comprueba_bonus>(0, 0);
}

// Should the field bring what the win did not foresee (a shot that was flying), the whole total
// grows: the level-completed panel saves it again.
void cartel_bonus::step() {
  rt::World& w = world();
  cartel_level_completed* panel = w.first<cartel_level_completed>();
  if (!panel) return;
  int rows = 0;
  if (const comprueba_bonus* scan = w.first<comprueba_bonus>()) {
    if (scan->alarm(0) >= 0) rows = empty_rows_from(w, scan->yy);  // the scan has not stopped
  } else {
    rows = empty_rows_from(w, grid::lowest_row_y);
  }
  panel->keep_total(points_to_land(w) + rows * scoring::row_bonus_points(g()));
}

void cartel_bonus::draw_end() {
  scoring::count_bonus(new_bonus, bonus);
  end_panel::draw_end();
  rt::Canvas& c = world().canvas();
  if (!c.active()) return;
  c.set_font(g().fuente_bonus);
  c.text(x, y + 135, decimal(bonus));
}

void comprueba_bonus::create() {
  ocupada = 0;
  yy = grid::lowest_row_y;
  set_alarm(0, 12);
}

void comprueba_bonus::alarm0() {
  rt::World& w = world();
  ocupada += bonus_row_cells_taken(w, yy);
  cartel_level_completed* panel = w.first<cartel_level_completed>();
  if (ocupada != 0) {
    if (panel) panel->se_puede_pulsar_ya = true;
    return;
  }
  const double worth = scoring::row_bonus_points(g());
  w.create<cuadrados_bonus>(240, yy);
  bonus_popup(w, 240, yy);
  if (cartel_bonus* b = w.first<cartel_bonus>()) b->new_bonus += worth;
  yy -= grid::cell;
  if (yy > 0) {
    set_alarm(0, 12);
  } else if (panel) {
    panel->se_puede_pulsar_ya = true;
  }
}

void cuadrados_bonus::create() {
  depth = 2;
  sfx("snd_bonus");
}

// The lowest rows lie under the score counter and the corner numbers: they count for the bonus
// as any empty row does, but their markers are not drawn there, where they would hide the numbers.
void cuadrados_bonus::draw() {
  rt::World& w = world();
  if (!w.canvas().active() || !w.sprites().valid(sprite_index)) return;
  const rt::Sprite& s = w.sprites().get(sprite_index);
  if (y - s.yorigin * image_yscale + s.height * image_yscale > hud_numbers_top) return;
  GameObject::draw();
}

}  // namespace brelvonda
