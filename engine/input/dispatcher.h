#pragma once
// The global event dispatcher: one switch for every touch and key listener, listeners kept on nodes.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/touch.h"

namespace eng {

class Node;

struct TouchHandlers {
  std::function<bool(Touch*, Event*)> began;
  std::function<void(Touch*, Event*)> moved;
  std::function<void(Touch*, Event*)> ended;
  std::function<void(Touch*, Event*)> cancelled;
  bool swallow = false;
};

struct KeyHandlers {
  std::function<void(int key, Event*)> released;
  std::function<void(int key, Event*)> pressed;
};

inline constexpr int key_back = 6;

class EventDispatcher {
 public:
  static EventDispatcher& get();

  void set_enabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // Listeners are active only while their node runs; priority follows drawing order (last drawn first).
  int add_touch(Node* node, TouchHandlers handlers);
  int add_keys(Node* node, KeyHandlers handlers);
  void remove(int id);
  void remove_node(Node* node);

  // Platform side: queue events (view pixels, y down), delivered in the frame's input step.
  void queue_touch_down(int id, Vec2f view_px);
  void queue_touch_move(int id, Vec2f view_px);
  void queue_touch_up(int id, Vec2f view_px);
  void queue_touch_cancel(int id);
  void queue_key(int code);
  void deliver_queued();

  void reset();

 private:
  bool enabled_ = true;
  // The rest is the dispatcher's own business.
  struct Impl;
  Impl* impl();
  Impl* impl_ = nullptr;
};

}  // namespace eng
