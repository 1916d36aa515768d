/*
 * Reads the state of a running game and plays whole turns for the scenario tests. The readers turn
 * a cell into the pixel at its centre and ask the world what lies there, or search the kept trace.
 * The turn helpers tap a column, then step the world until the shot and falling pieces are done,
 * each with a step limit so that a stuck game cannot hang a test.
 */
#include "harness.hpp"

#include <cctype>

#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/bomba.hpp"
#include "field/bomba_vertical.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "field/hipervelocidad.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tiempo.hpp"

namespace testing_game {

// Cells are 48 pixels wide with centres 24 in: column 2, row 12 is the point (120, 600).
int ball_at(rt::World& w, int column, int row) {
  const brelvonda::bola* b = w.at_point<brelvonda::bola>(24 + 48.0 * column, 24 + 48.0 * row);
  return b ? b->shown_frame() : -1;
}

// Gives 0 for an empty world. Take it before an action and pass it to made_after to get what the
// action created.
rt::InstanceId newest(const Harness& h) {
  rt::InstanceId n = 0;
  for (const auto* i : h.world->instances())
    n = std::max(n, i->id());
  return n;
}

int sound_actions(const Harness& h, const std::string& name, const std::string& action,
                  std::int64_t since) {
  if (since < 0) since = h.world->now();
  int n = 0;
  for (const auto& e : h.trace_events("sound")) {
    // The conditional covers the whole && chain, so an event adds 1 only when name, action and
    // step all match.
    n += e["name"] == name && e["action"] == action && e["step"] >= since ? 1 : 0;
  }
  return n;
}

std::string field_text(rt::World& w, int rows) {
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 10; ++c) {
      const double x = 24 + 48.0 * c, y = 24 + 48.0 * r;
      const int f = ball_at(w, c, r);
      if (f >= 0) {
        out += char('a' + f);
      } else if (w.at_point<brelvonda::roca>(x, y)) {
        out += 'R';
      } else {
        out += '.';
      }
    }
    out += '\n';
  }
  return out;
}

// False also when the collect did not leave exactly one shot in the launcher; column `to` is then
// never tapped.
bool collect_and_shoot(Harness& h, int from, int to) {
  h.tap_column(from, 60);
  if (h.count<brelvonda::disparo>() != 1) return false;
  h.press(24 + 48.0 * to, 300);
  for (int i = 0; i < 60 && h.count<brelvonda::disparo>() > 0; ++i)
    h.step();
  if (h.count<brelvonda::disparo>() > 0) return false;
  h.step(4);
  return true;
}

void collect_then_tap(Harness& h, int from, int to) {
  h.tap_column(from, 60);
  // A failed ASSERT leaves only this function, so the calling test runs on without the second tap.
  ASSERT_EQ(h.count<brelvonda::disparo>(), 1);
  h.press(24 + 48.0 * to, 300);
}

void settle(Harness& h, int limit) {
  for (int i = 0; i < limit; ++i) {
    const brelvonda::disparo* s = h.world->first<brelvonda::disparo>();
    // pulsado keeps the loop going between the tap and the launch, when nothing flies yet.
    // Reaching the limit is not reported, so callers check the result themselves.
    if (!h.world->exists<brelvonda::bola_cayendo>() && !(s && s->flying()) && !h.g().pulsado) break;
    h.step();
  }
  h.step(10);
}

bool until_flying(Harness& h) {
  for (int i = 0; i < 20; ++i) {
    const brelvonda::disparo* s = h.world->first<brelvonda::disparo>();
    if (s && s->flying()) return true;
    h.step();
  }
  return false;
}

std::string test_name(const std::string& words) {
  std::string name;
  bool word_start = true;
  for (const char ch : words) {
    if (ch == '\'') continue;  // "shot's" is one word
    // The cast matters because isalnum is undefined for negative char values.
    const bool alnum = std::isalnum(static_cast<unsigned char>(ch)) != 0;
    if (alnum) {
      name += word_start ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
    }
    word_start = !alnum;
  }
  return name;
}

}  // namespace testing_game
