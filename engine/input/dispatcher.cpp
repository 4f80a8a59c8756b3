#include "engine/input/dispatcher.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/held.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

struct Listener {
  int id = 0;
  Node* node = nullptr;
  bool keys = false;
  TouchHandlers touch;
  KeyHandlers key;
};

using ListenerPtr = std::shared_ptr<Listener>;

struct Queued {
  enum class Kind { down, move, up, cancel, key } kind;
  int id = 0;
  Vec2f px;
  // Sent while input was off: never delivered, but a down still starts a touch nobody owns and an up
  // or cancel still ends the touch, so no claim outlives the finger it was made for.
  bool off = false;
};

struct TouchState {
  Touch touch;
  std::vector<int> claimants;  // listener ids, in the order they claimed
};

// Drawing order: children behind (z < 0), the node itself, then the children in front.
void draw_order(Node* node, std::vector<Node*>& out) {
  const auto& children = node->children();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->local_z() < 0; ++i) draw_order(children[i], out);
  out.push_back(node);
  for (; i < children.size(); ++i) draw_order(children[i], out);
}

Vec2f to_design(Vec2f px) {
  GlView* view = Director::get().view();
  return view != nullptr ? view->view_to_gl(px) : px;
}

}  // namespace

struct EventDispatcher::Impl {
  // Keyed by id, so ids (which only grow) keep registration order.
  std::map<int, ListenerPtr> listeners;
  int next_id = 1;
  std::vector<Queued> queue;
  std::map<int, TouchState> touches;
  // Bumped by reset, so a handler that starts a new run ends the delivery that called it.
  std::uint64_t generation = 0;

  ListenerPtr find(int id) const {
    auto it = listeners.find(id);
    return it == listeners.end() ? nullptr : it->second;
  }

  // Active listeners of one kind, the node drawn last first; the same node's listeners in registration order.
  std::vector<int> priority(bool keys) const {
    std::vector<int> out;
    Scene* scene = Director::get().active_scene();
    if (scene == nullptr || listeners.empty()) return out;
    std::unordered_map<Node*, std::vector<int>> by_node;
    for (const auto& [id, l] : listeners) {
      if (l->keys == keys) by_node[l->node].push_back(id);
    }
    if (by_node.empty()) return out;
    std::vector<Node*> nodes;
    draw_order(scene, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      auto found = by_node.find(*it);
      if (found != by_node.end()) out.insert(out.end(), found->second.begin(), found->second.end());
    }
    return out;
  }
};

EventDispatcher& EventDispatcher::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static EventDispatcher& instance = *new EventDispatcher();
  return instance;
}

EventDispatcher::Impl* EventDispatcher::impl() {
  // Never freed: node destructors may still unregister while the process shuts down.
  if (impl_ == nullptr) impl_ = new Impl;
  return impl_;
}

int EventDispatcher::add_touch(Node* node, TouchHandlers handlers) {
  if (node == nullptr) {
    log_debug("touch listener refused: no node");
    return 0;
  }
  Impl* d = impl();
  auto l = std::make_shared<Listener>();
  l->id = d->next_id++;
  l->node = node;
  l->touch = std::move(handlers);
  d->listeners[l->id] = l;
  return l->id;
}

int EventDispatcher::add_keys(Node* node, KeyHandlers handlers) {
  if (node == nullptr) {
    log_debug("key listener refused: no node");
    return 0;
  }
  Impl* d = impl();
  auto l = std::make_shared<Listener>();
  l->id = d->next_id++;
  l->node = node;
  l->keys = true;
  l->key = std::move(handlers);
  d->listeners[l->id] = l;
  return l->id;
}

void EventDispatcher::remove(int id) {
  Impl* d = impl();
  auto it = d->listeners.find(id);
  if (it == d->listeners.end()) return;
  // Out of the map before it dies: its handlers' captures may own nodes that unregister in turn.
  ListenerPtr gone = std::move(it->second);
  d->listeners.erase(it);
}

void EventDispatcher::remove_node(Node* node) {
  if (impl_ == nullptr) return;
  // Dropped only once the map is consistent again, for the same reason as in remove.
  std::vector<ListenerPtr> gone;
  for (auto it = impl_->listeners.begin(); it != impl_->listeners.end();) {
    if (it->second->node == node) {
      gone.push_back(std::move(it->second));
      it = impl_->listeners.erase(it);
    } else {
      ++it;
    }
  }
}

void EventDispatcher::queue_touch_down(int id, Vec2f view_px) {
  impl()->queue.push_back({Queued::Kind::down, id, view_px, !enabled_});
}

void EventDispatcher::queue_touch_move(int id, Vec2f view_px) {
  if (enabled_) impl()->queue.push_back({Queued::Kind::move, id, view_px});
}

void EventDispatcher::queue_touch_up(int id, Vec2f view_px) {
  impl()->queue.push_back({Queued::Kind::up, id, view_px, !enabled_});
}

void EventDispatcher::queue_touch_cancel(int id) {
  impl()->queue.push_back({Queued::Kind::cancel, id, {}, !enabled_});
}

void EventDispatcher::queue_key(int code) {
  if (enabled_) impl()->queue.push_back({Queued::Kind::key, code, {}});
}

void EventDispatcher::deliver_queued() {
  Impl* d = impl();
  // Events queued by a handler wait for the next frame.
  std::vector<Queued> batch;
  batch.swap(d->queue);
  Event event;

  // The listener, if it still exists and its node runs; held so it survives its own removal. Each call
  // also holds the listener's node, so a handler that takes its own layer out of the scene finishes
  // on a live object.
  auto live = [d](int id) -> ListenerPtr {
    ListenerPtr l = d->find(id);
    return l != nullptr && l->node->running() ? l : nullptr;
  };

  const std::uint64_t generation = d->generation;
  for (const Queued& q : batch) {
    if (d->generation != generation) return;
    switch (q.kind) {
      case Queued::Kind::down: {
        TouchState fresh;
        fresh.touch.id = q.id;
        fresh.touch.view_location = q.px;
        fresh.touch.location = fresh.touch.previous = fresh.touch.start = to_design(q.px);
        d->touches[q.id] = fresh;
        // A touch that starts while input is off belongs to nobody.
        if (q.off || !enabled_) break;
        for (int id : d->priority(false)) {
          if (!enabled_ || d->generation != generation) break;
          ListenerPtr l = live(id);
          if (l == nullptr || !l->touch.began) continue;
          Held<Node> keep(l->node);
          Touch copy = fresh.touch;
          if (l->touch.began(&copy, &event)) {
            auto it = d->touches.find(q.id);
            if (it != d->touches.end()) it->second.claimants.push_back(id);
            if (l->touch.swallow) break;
          }
        }
        break;
      }
      case Queued::Kind::move:
      case Queued::Kind::up: {
        auto it = d->touches.find(q.id);
        if (it == d->touches.end()) break;
        Touch& t = it->second.touch;
        t.previous = t.location;
        t.location = to_design(q.px);
        t.view_location = q.px;
        const Touch copy_for_all = t;
        const std::vector<int> claimants = it->second.claimants;
        const bool up = q.kind == Queued::Kind::up;
        if (up) d->touches.erase(it);
        if (q.off) break;
        for (int id : claimants) {
          if (!enabled_ || d->generation != generation) break;
          ListenerPtr l = live(id);
          if (l == nullptr) continue;
          auto& fn = up ? l->touch.ended : l->touch.moved;
          if (!fn) continue;
          Held<Node> keep(l->node);
          Touch copy = copy_for_all;
          fn(&copy, &event);
        }
        break;
      }
      case Queued::Kind::cancel: {
        auto it = d->touches.find(q.id);
        if (it == d->touches.end()) break;
        const Touch copy_for_all = it->second.touch;
        const std::vector<int> claimants = it->second.claimants;
        d->touches.erase(it);
        if (q.off) break;
        for (int id : claimants) {
          if (!enabled_ || d->generation != generation) break;
          ListenerPtr l = live(id);
          if (l == nullptr || !l->touch.cancelled) continue;
          Held<Node> keep(l->node);
          Touch copy = copy_for_all;
          l->touch.cancelled(&copy, &event);
        }
        break;
      }
      case Queued::Kind::key: {
        const std::vector<int> order = d->priority(true);
        for (int id : order) {
          if (!enabled_ || d->generation != generation) break;
          ListenerPtr l = live(id);
          if (l == nullptr || !l->key.pressed) continue;
          Held<Node> keep(l->node);
          l->key.pressed(q.id, &event);
        }
        for (int id : order) {
          if (!enabled_ || d->generation != generation) break;
          ListenerPtr l = live(id);
          if (l == nullptr || !l->key.released) continue;
          Held<Node> keep(l->node);
          l->key.released(q.id, &event);
        }
        break;
      }
    }
  }
}

void EventDispatcher::reset() {
  // Ids keep growing across runs, so a stale id held by old game code never names a new listener.
  enabled_ = true;
  Impl* d = impl();
  auto gone = std::move(d->listeners);
  d->listeners.clear();
  d->queue.clear();
  d->touches.clear();
  ++d->generation;
}

}  // namespace eng
