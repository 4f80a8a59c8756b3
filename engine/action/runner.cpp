#include "engine/action/runner.h"

#include "engine/action/action.h"
#include "engine/core/held.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace eng {

ActionRunner& ActionRunner::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static ActionRunner& runner = *new ActionRunner();
  return runner;
}

Action* ActionRunner::add(Node* target, Action* action) {
  if (action == nullptr) {
    log_debug("asked to run a null action; nothing runs");
    return nullptr;
  }
  if (target == nullptr) {
    log_debug("asked to run an action on no node; nothing runs");
    return action;
  }
  if (action->running_ || action->owned_) {
    log_debug("this action is already running; run a copy to use it twice");
    return action;
  }
  action->retain();
  action->running_ = true;
  action->target_ = target;
  entries_.push_back(
      {target, action, next_order_++, stepping_, false, in_frame_ && !stepping_ && !after_pass_});
  return action;
}

void ActionRunner::kill(std::size_t index) {
  Entry& e = entries_[index];
  e.dead = true;
  Action* action = e.action;
  action->running_ = false;
  action->finish();
}

void ActionRunner::stop_all(Node* target) {
  ++busy_;
  // Entries added by a stop hook lie past the end and stay.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (!entries_[i].dead && entries_[i].target == target) kill(i);
  --busy_;
  sweep();
}

void ActionRunner::stop(Node* target, Action* action) {
  ++busy_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].dead && entries_[i].target == target && entries_[i].action == action) {
      kill(i);
      break;
    }
  }
  --busy_;
  sweep();
}

int ActionRunner::count(const Node* target) const {
  int n = 0;
  for (const Entry& e : entries_)
    if (!e.dead && e.target == target) ++n;
  return n;
}

void ActionRunner::step(Ticks dt) {
  if (stepping_) {
    log_debug("the action pass was entered again from inside itself; ignored");
    return;
  }
  if (dt < 0) dt = 0;
  stepping_ = true;
  ++busy_;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || entries_[i].fresh) continue;
    Node* target = entries_[i].target;
    if (!target->running()) continue;
    Action* action = entries_[i].action;
    const Ticks add = entries_[i].zero_next ? 0 : dt;
    // A call-back may remove the node or stop this very action; both stay alive until we are done.
    Held<Node> keep_node(target);
    Held<Action> keep_action(action);
    if (!action->started_) {
      action->begin(target);
      if (entries_[i].dead) continue;
    }
    const Ticks rest = action->step(add);
    if (entries_[i].dead) continue;
    if (rest >= 0) kill(i);
  }
  for (Entry& e : entries_) {
    e.fresh = false;
    e.zero_next = false;
  }
  --busy_;
  stepping_ = false;
  sweep();
}

void ActionRunner::sweep() {
  if (busy_ > 0) return;
  std::vector<Action*> gone;
  std::size_t kept = 0;
  for (Entry& e : entries_) {
    if (e.dead)
      gone.push_back(e.action);
    else
      entries_[kept++] = e;
  }
  entries_.resize(kept);
  // Releasing may destroy nodes captured by call-backs, which stop their own actions: the list is
  // already consistent by then.
  for (Action* action : gone) action->release();
}

void ActionRunner::reset() {
  in_frame_ = false;
  std::vector<Entry> all;
  all.swap(entries_);
  for (Entry& e : all) {
    if (e.dead) continue;
    e.action->forget();
  }
  if (busy_ > 0) {
    // Called from inside a pass: keep the objects until it unwinds.
    for (Entry& e : all) e.dead = true;
    entries_ = std::move(all);
    return;
  }
  for (Entry& e : all) e.action->release();
  next_order_ = 0;
}

}  // namespace eng
