#pragma once
// Steps every running action in the order the actions were run (frame step F4).

#include <cstdint>
#include <vector>

#include "engine/core/ticks.h"

namespace eng {

class Action;
class Node;

class ActionRunner {
 public:
  static ActionRunner& get();
  // Retains the action; refuses (logged) an action that is already running somewhere.
  Action* add(Node* target, Action* action);
  // Immediate; stop hooks run; later call-backs of a stopped sequence never fire.
  void stop_all(Node* target);
  void stop(Node* target, Action* action);
  int count(const Node* target) const;
  // Advances actions whose target is running; actions run during the pass start next frame.
  void step(Ticks dt);
  // New simulated run: drops everything without calling stop hooks.
  void reset();

 private:
  struct Entry {
    Node* target;
    Action* action;
    std::uint64_t order;
    bool fresh;  // run during the current pass: counts 0 this frame
    bool dead;
  };
  std::vector<Entry> entries_;
  std::uint64_t next_order_ = 0;
  bool stepping_ = false;
};

}  // namespace eng
