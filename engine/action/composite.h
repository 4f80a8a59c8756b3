#pragma once
// Actions made of other actions: sequences, spawns, repeats and eases.

#include <cstdint>
#include <vector>

#include "engine/action/action.h"

namespace eng {

// Saturating tick arithmetic: very long repeats clamp instead of wrapping.
inline constexpr Ticks ticks_forever = INT64_MAX;
inline Ticks add_ticks(Ticks a, Ticks b) {
  return a > ticks_forever - b ? ticks_forever : a + b;
}
inline Ticks mul_ticks(Ticks a, std::uint64_t n) {
  if (a <= 0 || n == 0) return 0;
  return std::uint64_t(a) > std::uint64_t(ticks_forever) / n ? ticks_forever : Ticks(std::uint64_t(a) * n);
}

// Hands a newly made action to the pool, as every factory does.
template <class T>
T* hand_out(T* action) {
  action->autorelease();
  return action;
}

class CompositeAction : public Action {
 public:
  const std::vector<Action*>& children() const { return children_; }
  // Fresh, unstarted copies of the children, for clone().
  std::vector<Action*> cloned_children() const {
    std::vector<Action*> copies;
    for (Action* a : children_) copies.push_back(a->clone());
    return copies;
  }
  static bool is_composite(const Action* action);

 protected:
  CompositeAction() = default;
  ~CompositeAction() override;

  // Holds the child; one already held elsewhere or running is replaced by a clone (logged).
  // False for a null child (logged) or a clone that failed.
  bool adopt(Action* child);
  void stop() override;

  // A child call may stop this composite (a call-back that stops its node's actions): compare the
  // epoch taken before the call with the one after it and return at once when they differ.
  std::uint64_t epoch() const { return epoch_; }
  bool still(std::uint64_t before) const { return epoch_ == before; }

  static void begin_child(Action* child, Node* target) { child->begin(target); }
  static Ticks step_child(Action* child, Ticks dt) { return child->step(dt); }
  static void finish_child(Action* child) { child->finish(); }
  static void update_child(Action* child, double progress) { child->update(progress); }
  static bool started(const Action* child) { return child->started_; }

 private:
  void forget() override;
  std::vector<Action*> children_;
};

}  // namespace eng
