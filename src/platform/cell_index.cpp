/*
 * Files instances under the grid cells their boxes cover, with a separate list for boxes that
 * don't suit the grid. Holding a kind makes the next refresh walk the full lists of the held
 * kinds; after that, writes queue instances in told_ and refresh looks at those alone. Each
 * instance carries a record of the position, sprites and cells it was filed under, which decides
 * whether it must move and where to remove it from. The queries read the lists as they stand, so
 * refresh has to run first whenever current() is false.
 */
#include "platform/cell_index.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr int most_cells = 16;        // an instance over more cells than this is large
constexpr int most_query_cells = 64;  // a look-up over more cells than this scans

bool by_id(const Instance* a, const Instance* b) {
  return a->id() < b->id();
}

void insert_sorted(std::vector<Instance*>& list, Instance* i) {
  // The newest instance has the highest id, so it is appended without a search. Both paths rely on
  // the list already being sorted by id.
  if (list.empty() || list.back()->id() < i->id()) {
    list.push_back(i);
    return;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), i, by_id), i);
}

void erase_one(std::vector<Instance*>& list, Instance* i) {
  const auto at = std::find(list.begin(), list.end(), i);
  if (at != list.end()) list.erase(at);
}

// The cells a box covers, inclusive; false when they are not numbers or too far away.
bool cells_of(const Box& b, int& cx0, int& cy0, int& cx1, int& cy1) {
  constexpr double far = 1e6;
  const double l = std::floor(b.left / CellIndex::cell), r = std::floor(b.right / CellIndex::cell);
  const double t = std::floor(b.top / CellIndex::cell), d = std::floor(b.bottom / CellIndex::cell);
  // Written as a negated conjunction so that a NaN edge fails it, and checked before the casts
  // because an out-of-range double has no valid int value. A box from -10 to 100 covers columns -1
  // to 2.
  if (!(l > -far && r < far && t > -far && d < far)) return false;
  cx0 = int(l), cx1 = int(r), cy0 = int(t), cy1 = int(d);
  return true;
}
}  // namespace

void CellIndex::hold(KindId kind) {
  if (held_.size() <= std::size_t(kind)) held_.resize(std::size_t(kind) + 1, 0);
  held_[std::size_t(kind)] = 1;
  dirty_ = true;
  ++version_;
}

void CellIndex::clear() {
  for (auto& c : cells_)
    c.clear();
  large_.clear();
  dirty_ = true;
  ++version_;
}

void CellIndex::insert(Instance& i) {
  ++version_;
  i.index_x_ = i.x;
  i.index_y_ = i.y;
  i.index_sprite_ = i.sprite_index;
  i.index_mask_ = i.mask_index;
  i.index_large_ = false;
  i.index_listed_ = false;
  Box b;
  // The record above is already made, so an instance without a box is not examined again until its
  // position or sprites change; index_listed_ stays false and remove skips it.
  if (!i.bounds(b)) return;  // no box: never found, never hit
  int cx0, cy0, cx1, cy1;
  i.index_listed_ = true;
  // cells_of comes first because it fills in the cell numbers the other tests read. A box of 4 by
  // 4 cells is still bucketed, one of 5 by 4 is large, and so is a box reaching even one cell
  // outside the grid.
  if (!cells_of(b, cx0, cy0, cx1, cy1) || (cx1 - cx0 + 1) * (cy1 - cy0 + 1) > most_cells ||
      cx0 < x0 || cy0 < y0 || cx1 >= x0 + columns || cy1 >= y0 + rows) {
    i.index_large_ = true;
    insert_sorted(large_, &i);
    return;
  }
  if (cells_.empty()) cells_.resize(std::size_t(columns) * std::size_t(rows));
  i.index_cells_[0] = cx0, i.index_cells_[1] = cy0, i.index_cells_[2] = cx1,
  i.index_cells_[3] = cy1;
  for (int cy = cy0; cy <= cy1; ++cy) {
    for (int cx = cx0; cx <= cx1; ++cx)
      insert_sorted(cells_[slot(cx, cy)], &i);
  }
}

void CellIndex::remove(Instance& i) {
  if (!i.index_listed_) return;
  ++version_;
  i.index_listed_ = false;
  if (i.index_large_) {
    erase_one(large_, &i);
    return;
  }
  // The recorded cells are used, not the current box: by now the instance may have moved, and its
  // new box would point at the wrong lists.
  const int* c = i.index_cells_;
  for (int cy = c[1]; cy <= c[3]; ++cy) {
    for (int cx = c[0]; cx <= c[2]; ++cx)
      erase_one(cells_[slot(cx, cy)], &i);
  }
}

void CellIndex::watch(Instance& i) {
  i.watch.index = this;
  i.written();
}

void CellIndex::forget(Instance& i) {
  if (i.index_known_) remove(i);
  i.index_known_ = false;
  // A pointer left in told_ would be followed by the next refresh after the instance is freed.
  if (i.watch.told) erase_one(told_, &i);
  i.watch = {};
}

void CellIndex::update(Instance& i) {
  if (!i.alive()) {
    forget(i);
    return;
  }
  i.watch.told = false;
  // An instance moved and put back between two refreshes matches its record, so its lists and
  // version_ stay as they are.
  if (i.index_known_ && i.index_x_ == i.x.get() && i.index_y_ == i.y.get() &&
      i.index_sprite_ == i.sprite_index.get() && i.index_mask_ == i.mask_index.get()) {
    return;
  }
  if (i.index_known_) remove(i);
  i.index_known_ = true;
  insert(i);
}

void CellIndex::refresh(const std::vector<std::vector<Instance*>>& lists) {
  if (dirty_) {
    // A kind is newly held: every instance of the held kinds is looked at and watched.
    for (Instance* i : told_)
      i->watch.told = false;
    told_.clear();
    for (std::size_t k = 0; k < held_.size() && k < lists.size(); ++k) {
      if (!held_[k]) continue;
      for (Instance* i : lists[k]) {
        if (i->alive()) i->watch.index = this;
        update(*i);
      }
    }
    dirty_ = false;
    return;
  }
  // Only the told instances can differ from what the index holds; the order in which they
  // are moved does not matter, every list being kept in creation order.
  std::vector<Instance*> looking;
  // The queue is emptied before the loop because update can call forget, which erases from told_;
  // erasing from the list being walked would break the iteration.
  looking.swap(told_);
  for (Instance* i : looking)
    update(*i);
  looking.clear();
  // Swapped back only when nothing was queued meanwhile, since those entries would otherwise be
  // lost.
  if (told_.empty()) told_.swap(looking);  // keep the room
}

void Placement::tell() {
  watch.told = true;
  watch.index->told(static_cast<Instance&>(*this));
}

const std::vector<Instance*>& CellIndex::at(double x, double y) const {
  const double cx = std::floor(x / cell) - x0, cy = std::floor(y / cell) - y0;
  // The range is tested on doubles, before any cast, so NaN and huge coordinates end up at the
  // empty list.
  if (cells_.empty() || !(cx >= 0 && cx < columns && cy >= 0 && cy < rows)) return none_;
  return cells_[slot(int(cx) + x0, int(cy) + y0)];
}

bool CellIndex::near(const Box& b, std::vector<Instance*>& out) const {
  out.clear();
  int cx0, cy0, cx1, cy1;
  if (!cells_of(b, cx0, cy0, cx1, cy1) ||
      double(cx1 - cx0 + 1) * double(cy1 - cy0 + 1) > most_query_cells) {
    return false;
  }
  if (!cells_.empty()) {
    // Clamping to the grid loses nothing: insert puts any box that reaches outside it in large_,
    // which is added below.
    for (int cy = std::max(cy0, y0); cy <= std::min(cy1, y0 + rows - 1); ++cy) {
      for (int cx = std::max(cx0, x0); cx <= std::min(cx1, x0 + columns - 1); ++cx) {
        const auto& list = cells_[slot(cx, cy)];
        out.insert(out.end(), list.begin(), list.end());
      }
    }
  }
  out.insert(out.end(), large_.begin(), large_.end());
  // A box covering several of the visited cells was collected once per cell; sorting by id brings
  // the copies together so that unique can drop them.
  std::sort(out.begin(), out.end(), by_id);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
}

}  // namespace rt
