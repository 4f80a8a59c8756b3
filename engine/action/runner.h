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
  // Set by the frame driver from the start of a frame until its timer pass is over. Actions and timers
  // started inside a frame before their pass count nothing in that pass; started between frames (at
  // launch) or after the passes (a scene change, the pool drain), they count from the next frame's.
  void set_in_frame(bool on) { in_frame_ = on; }
  bool in_frame() const { return in_frame_; }

 private:
  friend class Scheduler;
  struct Entry {
    Node* target;
    Action* action;  // one reference, released when the entry is swept
    std::uint64_t order;
    bool fresh;      // run during the current pass: first visited next frame
    bool dead;       // finished or stopped; swept once no pass or stop is under way
    bool zero_next;  // run before this frame's pass: its first visit adds no time
  };
  void kill(std::size_t index);
  void sweep();

  std::vector<Entry> entries_;
  std::uint64_t next_order_ = 0;
  bool stepping_ = false;
  // Set by the scheduler while its timers fire: what they run counts from the next frame.
  bool after_pass_ = false;
  bool in_frame_ = false;
  int busy_ = 0;
};

}  // namespace eng
