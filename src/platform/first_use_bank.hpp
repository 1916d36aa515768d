// A bank of things (sprites, fonts, sounds) known by their name and number at once and made on
// their first use, or earlier by make_all or make_next. The first use waits for the making (done
// there, or by the thread already doing it), so every world sees the very thing it would have
// seen had it been made up front. A thing may be made in parts, a part a make_next, so that a
// frontend without threads never spends long on one between two frames. The bank may be shared
// by worlds on several threads, and a copy of it shares what it has made, or makes it once for
// both. T has a `name`.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

template <class T>
class FirstUseBank {
 public:
  // Finishes a thing of which only what was known when it was added is set (its name, and
  // whatever else the bank's owner set then).
  using Finish = std::function<void(T&)>;
  // Makes the next part of a thing; true once the whole of it is made.
  using Part = std::function<bool(T&)>;

  // A thing already made.
  int add(T thing) {
    auto entry = std::make_shared<Entry>();
    entry->thing = std::move(thing);
    entry->made = true;
    return put(std::move(entry));
  }
  // A thing made on its first use, starting from `known`. A name added again replaces what the
  // number stood for.
  int add_made_on_first_use(T known, Finish finish) {
    return add_made_in_parts(std::move(known), [finish = std::move(finish)](T& thing) {
      finish(thing);
      return true;
    });
  }
  // The same, made a part at a time (the first use makes the parts not made yet).
  int add_made_in_parts(T known, Part part) {
    auto entry = std::make_shared<Entry>();
    entry->thing = std::move(known);
    entry->part = std::move(part);
    return put(std::move(entry));
  }
  // Every thing of other added in its order, as add would, and other left empty.
  void append(FirstUseBank&& other) {
    for (auto& e : other.entries_)
      put(std::move(e));
    other.entries_.clear();
    other.by_name_.clear();
  }
  // The number of the thing with this name, or -1.
  int find(const std::string& name) const {
    const auto found = by_name_.find(name);
    return found == by_name_.end() ? -1 : found->second;
  }
  // The thing, made first when it is not made yet.
  const T& get(int id) const {
    const Entry& e = *entries_[std::size_t(id)];
    return e.made.load(std::memory_order_acquire) ? e.thing : make(e);
  }
  bool is_made(int id) const {
    return entries_[std::size_t(id)]->made.load(std::memory_order_acquire);
  }
  // Make every thing not made yet (in the background, ahead of its first use).
  void make_all() const {
    while (make_next()) {
    }
  }
  // Make the first thing not made yet, or its next part; false when there is none. A frontend
  // without threads can call it between two frames.
  bool make_next() const {
    for (int id = 0; id < size(); ++id) {
      if (is_made(id)) continue;
      make_part(*entries_[std::size_t(id)]);
      return true;
    }
    return false;
  }
  bool valid(int id) const { return id >= 0 && id < size(); }
  int size() const { return int(entries_.size()); }

 private:
  struct Entry {
    mutable T thing;
    mutable Part part;  // empty once made, or for a thing added made
    mutable std::mutex making;
    mutable std::atomic<bool> made{false};
  };

  // One part, under the entry's lock; the caller holds it.
  static void next_part(const Entry& e) {
    if (!e.part(e.thing)) return;
    e.part = nullptr;
    e.made.store(true, std::memory_order_release);
  }
  static const T& make(const Entry& e) {
    const std::lock_guard<std::mutex> hold(e.making);
    while (!e.made.load(std::memory_order_relaxed))
      next_part(e);
    return e.thing;
  }
  static void make_part(const Entry& e) {
    const std::lock_guard<std::mutex> hold(e.making);
    if (!e.made.load(std::memory_order_relaxed)) next_part(e);
  }

  int put(std::shared_ptr<Entry> entry) {
    const auto found = by_name_.find(entry->thing.name);
    if (found != by_name_.end()) {
      entries_[std::size_t(found->second)] = std::move(entry);
      return found->second;
    }
    const int id = size();
    by_name_.emplace(entry->thing.name, id);
    entries_.push_back(std::move(entry));
    return id;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  std::unordered_map<std::string, int> by_name_;
};

// The finish of a thing whose making makes all of it: what it made, under the bank's name for
// it whatever the making called it.
template <class T>
typename FirstUseBank<T>::Finish made_whole(std::function<T()> make) {
  return [make = std::move(make)](T& thing) {
    std::string name = std::move(thing.name);
    thing = make();
    thing.name = std::move(name);
  };
}

}  // namespace rt
