// The world's cell index: the collision boxes of the kinds that look-ups and collisions ask
// about, bucketed in 48-pixel cells, so a point look-up or a collision test visits the
// instances near it instead of every one of a kind. It watches the instances of those kinds:
// a write of a position or a collision sprite tells it which instance was written (see
// placement.hpp), and before it answers it moves those of them whose position or sprite
// differs from what it holds. Every list is in creation order, so the answers are the same
// instances in the same order as a scan's.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/instance.hpp"

namespace rt {

class CellIndex {
 public:
  static constexpr double cell = 48;

  // Whether the kind's instances are held; held kinds are kept up to date from then on.
  bool holds(KindId kind) const {
    return std::size_t(kind) < held_.size() && held_[std::size_t(kind)];
  }
  void hold(KindId kind);
  bool current() const { return !dirty_ && told_.empty(); }
  // Changes whenever what the index holds, or where, changes: equal versions give equal
  // answers.
  std::uint64_t version() const { return version_; }
  // Bring the held kinds' instances up to date; lists[k] is kind k's, in creation order.
  void refresh(const std::vector<std::vector<Instance*>>& lists);
  // Watch an instance of a held kind, just made.
  void watch(Instance& i);
  // An instance this index watches has been written (see placement.hpp).
  void told(Instance& i) { told_.push_back(&i); }
  // Drop an instance that is about to be freed.
  void forget(Instance& i);
  void clear();

  // The instances whose box may contain the point, in creation order (empty outside the
  // grid); then those too large for the cells, which may contain any point.
  const std::vector<Instance*>& at(double x, double y) const;
  const std::vector<Instance*>& large() const { return large_; }
  // The instances whose box may overlap b, in creation order, each once, the large ones
  // included; false when b spans too many cells (the caller scans).
  bool near(const Box& b, std::vector<Instance*>& out) const;

 private:
  // The grid reaches far above the screen, where a field's rows wait for the pushes that bring
  // them down: an instance outside it is visited by every look-up, like a large one.
  static constexpr int x0 = -16, y0 = -128, columns = 64, rows = 192;
  // The place of cell (cx, cy), inside the grid, in cells_.
  static std::size_t slot(int cx, int cy) {
    return std::size_t(cy - y0) * std::size_t(columns) + std::size_t(cx - x0);
  }
  void insert(Instance& i);
  void remove(Instance& i);
  void update(Instance& i);

  std::vector<char> held_;
  bool dirty_ = false;
  std::uint64_t version_ = 0;
  std::vector<Instance*> told_;                // written since the index last looked, each once
  std::vector<std::vector<Instance*>> cells_;  // columns x rows, made on first use
  std::vector<Instance*> large_;
  std::vector<Instance*> none_;
};

}  // namespace rt
