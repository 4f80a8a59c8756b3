/*
 * Builds sequences, spawns, repeats and endless loops out of other actions. Each constructor
 * adopts its children and derives its own length from theirs; step then drives them through begin,
 * step and finish. Sequences and loops pass leftover ticks to the next child or cycle, while a
 * spawn gives every child the same dt. Code run by a child may stop the composite in the middle of
 * a step, so the epoch is compared after each of these calls and the step gives up with -1 when it
 * has changed.
 */
#include "engine/action/composite.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

// The owned mark is cleared before the reference is dropped, so a child that someone else still
// holds can be adopted again without being copied.
CompositeAction::~CompositeAction() {
  for (Action* child : children_) {
    child->owned_ = false;
    child->release();
  }
}

bool CompositeAction::adopt(Action* child) {
  if (child == nullptr) {
    log_debug("a composite action was given a null action; left out");
    return false;
  }
  // An action has one clock and one target, so it cannot serve two parents. Listing the same
  // action twice in a sequence makes the second entry a clone.
  if (child->owned_ || child->running_) {
    log_debug("an action is already in use elsewhere; a copy takes its place");
    child = child->clone();
    if (child == nullptr) {
      log_debug("the copy failed; the action is left out");
      return false;
    }
  }
  // Keeps a pooled child alive after the pool drops its own reference; the destructor gives this
  // one back.
  child->retain();
  child->owned_ = true;
  children_.push_back(child);
  return true;
}

// Children still under way get their stop hook too; those finished or not yet reached are passed
// over.
void CompositeAction::stop() {
  Action::stop();
  for (Action* child : children_)
    if (child->started_) child->finish();
}

// Reaches the whole tree, because a child still marked as started would be stepped on without a
// new begin.
void CompositeAction::forget() {
  Action::forget();
  for (Action* child : children_) child->forget();
}

bool CompositeAction::is_composite(const Action* action) {
  return dynamic_cast<const CompositeAction*>(action) != nullptr;
}

namespace {

class Sequence : public CompositeAction {
 public:
  explicit Sequence(const std::vector<Action*>& actions) {
    Ticks total = 0;
    bool endless = false;
    bool warned = false;
    for (Action* a : actions) {
      // A child left out adds no length. Further down, children().back() is read instead of a,
      // since the child really held may be a clone.
      if (!adopt(a)) continue;
      if (endless && !warned) {
        log_debug("a sequence has actions after an endless one; they never start");
        warned = true;
      }
      if (children().back()->endless()) endless = true;
      total = add_ticks(total, children().back()->duration());
    }
    set_duration(endless ? ticks_forever : total);
    set_endless(endless);
  }

  Action* clone() const override { return hand_out(new Sequence(cloned_children())); }

 protected:
  void start(Node* target) override {
    CompositeAction::start(target);
    index_ = 0;
  }

 private:
  // With children of 30 and 50 ticks and a dt of 40, the first ends with 10 left, the second
  // begins in the same step and uses them, and the result is -1. A further dt of 60 ends the
  // second with 20 over, which is returned.
  Ticks step(Ticks dt) override {
    const std::uint64_t before = epoch();
    Ticks left = dt;
    while (index_ < children().size()) {
      Action* child = children()[index_];
      if (!started(child)) {
        begin_child(child, target());
        if (!still(before)) return -1;
      }
      const Ticks rest = step_child(child, left);
      if (!still(before) || rest < 0) return -1;
      finish_child(child);
      if (!still(before)) return -1;
      left = rest;
      ++index_;
    }
    return left;
  }

  std::size_t index_ = 0;
};

class Spawn : public CompositeAction {
 public:
  explicit Spawn(const std::vector<Action*>& actions) {
    Ticks longest = 0;
    bool endless = false;
    for (Action* a : actions) {
      if (!adopt(a)) continue;
      if (children().back()->endless()) endless = true;
      longest = std::max(longest, children().back()->duration());
    }
    set_duration(endless ? ticks_forever : longest);
    set_endless(endless);
  }

  Action* clone() const override { return hand_out(new Spawn(cloned_children())); }

 protected:
  void start(Node* target) override {
    CompositeAction::start(target);
    done_.assign(children().size(), false);
    spent_ = 0;
    begun_ = false;
  }

 private:
  Ticks step(Ticks dt) override {
    const std::uint64_t before = epoch();
    // Counts from the spawn's own start, since each child's leftover is measured from that child's
    // end. Children of 30 and 50 ticks given a dt of 60 return 30 and 10; the spawn returns 60 -
    // 50 = 10.
    spent_ = add_ticks(spent_, dt);
    // Everyone starts before anyone moves, so each child reads the values as they were.
    if (!begun_) {
      begun_ = true;
      for (Action* child : children()) {
        begin_child(child, target());
        if (!still(before)) return -1;
      }
    }
    bool all_done = true;
    for (std::size_t i = 0; i < children().size(); ++i) {
      // Stepping a finished child again could apply its end value a second time, over changes made
      // since.
      if (done_[i]) continue;
      Action* child = children()[i];
      const Ticks rest = step_child(child, dt);
      if (!still(before)) return -1;
      if (rest < 0) {
        all_done = false;
        continue;
      }
      finish_child(child);
      if (!still(before)) return -1;
      done_[i] = true;
    }
    if (!all_done) return -1;
    return std::max<Ticks>(0, spent_ - duration());
  }

  std::vector<bool> done_;
  Ticks spent_ = 0;
  bool begun_ = false;
};

// Zero-length cycles all run in the step that reaches them, up to this many per step.
constexpr std::uint64_t instant_cycles_per_step = 100000;

class Repeat : public CompositeAction {
 public:
  // Three cycles of a 20-tick child give a length of 60. With zero cycles or a refused child the
  // length is 0, and even an endless child does not make the repeat endless.
  Repeat(Action* action, std::uint32_t times) : times_(times) {
    const bool held = adopt(action);
    if (!held) times_ = 0;
    const Action* inner = held ? children().front() : nullptr;
    set_endless(inner != nullptr && inner->endless() && times_ > 0);
    set_duration(endless() ? ticks_forever : inner == nullptr ? 0 : mul_ticks(inner->duration(), times_));
  }

  Action* clone() const override {
    Action* copy = children().empty() ? nullptr : children().front()->clone();
    return hand_out(new Repeat(copy, times_));
  }

 protected:
  void start(Node* target) override {
    CompositeAction::start(target);
    cycles_ = 0;
  }

 private:
  Ticks step(Ticks dt) override {
    // Also protects children().front() below: when the child was refused the list is empty, but
    // times_ is 0 and the step leaves here.
    if (cycles_ >= times_) return dt;
    const std::uint64_t before = epoch();
    Action* inner = children().front();
    Ticks left = dt;
    std::uint64_t burst = 0;
    for (;;) {
      if (!started(inner)) {
        begin_child(inner, target());
        if (!still(before)) return -1;
      }
      const Ticks rest = step_child(inner, left);
      if (!still(before) || rest < 0) return -1;
      finish_child(inner);
      if (!still(before)) return -1;
      if (++cycles_ >= times_) return rest;
      left = rest;
      // Only zero-length children need the cap, since one with a length uses up ticks until the
      // loop ends. cycles_ is kept, so the next step goes on with the count.
      if (inner->duration() == 0 && ++burst >= instant_cycles_per_step) {
        log_debug("a repeat of an instant action ran %llu cycles in one frame; the rest follow next frame",
                  static_cast<unsigned long long>(burst));
        return -1;
      }
    }
  }

  std::uint64_t times_;
  std::uint64_t cycles_ = 0;
};

class Forever : public CompositeAction {
 public:
  // A refused child still leaves an endless action whose step does nothing, so a sequence that
  // reaches it stays there.
  explicit Forever(Action* action) {
    adopt(action);
    set_endless(true);
    set_duration(ticks_forever);
  }

  Action* clone() const override {
    Action* copy = children().empty() ? nullptr : children().front()->clone();
    return hand_out(new Forever(copy));
  }

 private:
  // A 20-tick child given a dt of 50 runs two whole cycles and is 10 ticks into the third when the
  // step returns, so no time is lost between cycles.
  Ticks step(Ticks dt) override {
    if (children().empty()) return -1;
    const std::uint64_t before = epoch();
    Action* inner = children().front();
    Ticks left = dt;
    for (;;) {
      if (!started(inner)) {
        begin_child(inner, target());
        if (!still(before)) return -1;
      }
      const Ticks rest = step_child(inner, left);
      if (!still(before) || rest < 0) return -1;
      finish_child(inner);
      if (!still(before)) return -1;
      // An instant inner action would otherwise spin for ever inside one frame.
      if (inner->duration() == 0) return -1;
      left = rest;
    }
  }
};

}  // namespace

namespace act {

Action* sequence(std::initializer_list<Action*> actions) {
  // The explicit vector selects the other overload; passing the list on as it is would call this
  // one again.
  return sequence(std::vector<Action*>(actions));
}
Action* sequence(const std::vector<Action*>& actions) {
  return hand_out(new Sequence(actions));
}
Action* together(std::initializer_list<Action*> actions) {
  return together(std::vector<Action*>(actions));
}
Action* together(const std::vector<Action*>& actions) {
  return hand_out(new Spawn(actions));
}
Action* repeat(Action* action, std::uint32_t times) {
  return hand_out(new Repeat(action, times));
}
Action* forever(Action* action) {
  return hand_out(new Forever(action));
}

}  // namespace act
}  // namespace eng
