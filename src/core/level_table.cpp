/*
 * Holds the level rows and looks them up by a level number that arrives as a double.
 * load_level_row goes through level_row, so a number without a row changes nothing in the record.
 */
#include "core/level_table.hpp"

#include <cmath>

#include "core/state.hpp"

namespace brelvonda {

namespace {
// Each row is mi, ma and target. The position alone gives the level, so a row put in between
// shifts all the later levels.
constexpr LevelRow rows[level_count] = {
    {0, 4, 20000},   {1, 6, 50000},   {2, 8, 60000},   {4, 9, 65000},   {5, 11, 75000},
    {6, 13, 60000},  {5, 14, 70000},  {7, 16, 75000},  {9, 17, 70000},  {9, 18, 80000},
    {10, 18, 70000}, {5, 12, 70000},  {0, 8, 40000},   {5, 11, 50000},  {2, 9, 70000},
    {6, 13, 80000},  {2, 11, 70000},  {0, 15, 100000}, {2, 18, 60000},  {1, 18, 100000},
    {9, 18, 80000},  {0, 14, 75000},  {1, 13, 85000},  {3, 18, 90000},  {9, 18, 80000},
    {8, 17, 85000},  {7, 16, 95000},  {6, 14, 75000},  {5, 14, 70000},  {9, 18, 40000},
    {0, 12, 75000},  {2, 16, 90000},  {0, 12, 85000},  {4, 14, 90000},  {11, 18, 200000},
    {5, 14, 120000}, {3, 11, 150000}, {4, 13, 100000}, {3, 13, 110000}, {0, 8, 200000},
    {5, 13, 200000}, {2, 12, 100000}, {5, 18, 60000},  {5, 13, 100000}, {9, 18, 140000},
    {4, 10, 100000}, {2, 7, 135000},  {0, 18, 110000}, {0, 3, 300000},  {0, 18, 300000},
};
}  // namespace

const LevelRow* level_row(double n) {
  // A fraction such as 2.5 is refused, not cut down to 2, and NaN fails the first test because it
  // never equals itself. Level 1 is rows[0], level 50 is rows[49].
  if (n != std::floor(n) || n < 1 || n > level_count) return nullptr;
  return &rows[static_cast<int>(n) - 1];
}

bool is_introduction_level(double n) {
  for (int k : {4, 6, 9, 14, 19, 24, 29, 34, 39, 44}) {
    if (n == k) return true;
  }
  return false;
}

void load_level_row(rt::World& world, double n) {
  const LevelRow* row = level_row(n);
  if (!row) return;
  Globals& g = globals(world);
  g.mi = row->mi;
  g.ma = row->ma;
  g.puntos_sig_nivel = row->target;
}

}  // namespace brelvonda
