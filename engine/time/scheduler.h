#pragma once
// Timers owned by nodes, keyed by a string per node (frame step F6).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ticks.h"

namespace eng {

class Node;

class Scheduler {
 public:
  using Fn = std::function<void(float dt)>;
  static Scheduler& get();

  void every_frame(Node* owner, std::string key, Fn fn);
  void once_after(Node* owner, std::string key, Ticks delay, Fn fn);
  void every(Node* owner, std::string key, Ticks interval, Fn fn, std::optional<std::uint32_t> times,
             std::optional<Ticks> first_delay);
  void unschedule(Node* owner, std::string_view key);
  void remove_owner(Node* owner);
  bool scheduled(const Node* owner, std::string_view key) const;
  std::vector<std::string> keys(const Node* owner) const;

  // Every-frame selectors first, then interval and once timers, each in scheduling order.
  void step(Ticks dt);
  void reset();

 private:
  struct Timer;
  // A new timer with its owner, key and function, or null (logged) when it has no owner or function.
  Timer* new_timer(Node* owner, std::string& key, Fn& fn);
  void add(Timer* timer);
  void sweep();

  std::vector<Timer*> timers_;
  std::uint64_t next_order_ = 0;
  bool stepping_ = false;
  int busy_ = 0;
};

}  // namespace eng
