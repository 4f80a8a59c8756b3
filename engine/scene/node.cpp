/*
 * Keeps the scene tree: it links children in draw order, carries lifecycle passes down the subtree
 * and maps points between local, parent and world space. A parent owns one reference to each
 * child, while parent_ is a plain back pointer that is cleared on unlinking. Actions, timers and
 * listeners live in process-wide registries keyed by the node, so cleanup and the destructor must
 * both withdraw it from them. Lifecycle hooks may change the tree while a pass is running, which
 * is why the passes walk held copies and check each child again before visiting it.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/runner.h"
#include "engine/core/held.h"
#include "engine/core/log.h"
#include "engine/core/make.h"
#include "engine/input/dispatcher.h"
#include "engine/time/scheduler.h"

namespace eng {

namespace {

// One counter for the whole process: a node that is added or re-ordered is always the newest among its
// equals.
std::uint64_t next_arrival = 0;

bool finite(double v) {
  return std::isfinite(v);
}

// Children visited by a lifecycle pass are held, so a call-back that removes one cannot free it under us.
std::vector<Held<Node>> held_copy(const std::vector<Node*>& nodes) {
  std::vector<Held<Node>> out;
  out.reserve(nodes.size());
  for (Node* n : nodes) out.emplace_back(n);
  return out;
}

// Walks up from node to the root; a null node gives false. Both add_child and reparent use it to
// keep the parent chain free of cycles, on which each upward loop here depends.
bool is_ancestor_or_self(const Node* candidate, const Node* node) {
  for (const Node* n = node; n != nullptr; n = n->parent())
    if (n == candidate) return true;
  return false;
}

}  // namespace

// ---- Affine ----

Affine Affine::then(const Affine& o) const {
  // The result applies this map first and o second. With this scaling by 2 and o moving x by 10, a
  // is 2 and tx is 10, so x = 3 becomes 16.
  Affine r;
  r.a = o.a * a + o.c * b;
  r.b = o.b * a + o.d * b;
  r.c = o.a * c + o.c * d;
  r.d = o.b * c + o.d * d;
  r.tx = o.a * tx + o.c * ty + o.tx;
  r.ty = o.b * tx + o.d * ty + o.ty;
  return r;
}

std::optional<Affine> Affine::inverse() const {
  const double det = a * d - b * c;
  if (det == 0 || !finite(det)) return std::nullopt;
  Affine r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  // A tiny but non-zero determinant can still overflow the quotients, so the finished entries are
  // checked as well.
  if (!finite(r.a) || !finite(r.b) || !finite(r.c) || !finite(r.d) || !finite(r.tx) || !finite(r.ty))
    return std::nullopt;
  return r;
}

Vec2f Affine::apply(Vec2f p) const {
  const double x = p.x;
  const double y = p.y;
  return {float(a * x + c * y + tx), float(b * x + d * y + ty)};
}

// ---- Node ----

Node* Node::create() {
  return make<Node>();
}

Node::Node() = default;

Node::~Node() {
  // Nothing of ours may fire once we are gone, whether or not cleanup ran; these are no-ops when it did.
  ActionRunner::get().stop_all(this);
  Scheduler::get().remove_owner(this);
  EventDispatcher::get().remove_node(this);
  TimedNodes::get().remove(this);
  std::vector<Node*> children;
  // Emptying the list and clearing parent_ first means that an exit hook which tries to remove its
  // node finds no link to undo. Children get exit but not cleanup here, so one that is retained
  // elsewhere keeps its actions and timers.
  children.swap(children_);
  for (Node* child : children) {
    child->parent_ = nullptr;
    if (child->running_) child->exit();
    child->release();
  }
}

void Node::add_child(Node* child, int z) {
  if (child == nullptr) {
    log_debug("add_child: null child ignored");
    return;
  }
  if (child->parent_ != nullptr) {
    log_debug("add_child: node already has a parent; refused");
    return;
  }
  if (is_ancestor_or_self(child, this)) {
    log_debug("add_child: a node cannot be added below itself; refused");
    return;
  }
  // This is the parent's own reference; remove_child, remove_all_children or the destructor gives
  // it back.
  child->retain();
  child->parent_ = this;
  insert_child(child, z);
  // Entering comes last, so that on_enter already sees the parent and the child's place among its
  // siblings.
  if (running_) child->enter();
}

void Node::add_child(Node* child, int z, int tag) {
  // A child that already has a parent is about to be refused, so its tag is left alone.
  if (child != nullptr && child->parent_ == nullptr) child->set_tag(tag);
  add_child(child, z);
}

void Node::set_local_z(int z) {
  z_ = z;
  // A new number is taken even when z stays the same, which moves the node behind its equals: with
  // A and B both at 0, A.set_local_z(0) gives B, A.
  arrival_ = ++next_arrival;
  if (parent_ != nullptr) parent_->sort_children();
}

void Node::sort_children() {
  // Arrival numbers are unique among linked children, so there are no ties and an unstable sort
  // still gives one fixed order.
  std::sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
    return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
  });
}

// The binary search needs children_ to be sorted by z already. Adding z 0 to siblings at 0, 0, 1
// inserts at index 2.
void Node::insert_child(Node* child, int z) {
  child->z_ = z;
  child->arrival_ = ++next_arrival;
  // The newest arrival goes after every sibling of the same or lower z.
  auto at = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int zz, const Node* n) { return zz < n->z_; });
  children_.insert(at, child);
}

Node* Node::child_by_tag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::child_by_name(std::string_view name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Node::remove_child(Node* child, Cleanup cleanup) {
  if (child == nullptr || child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Unlink first: a stop hook that removes the same node again then finds nothing to do.
  children_.erase(it);
  child->parent_ = nullptr;
  if (child->running_) child->exit();
  if (cleanup == Cleanup::yes) child->cleanup();
  // Released last, because this reference may be the only thing keeping the child alive through
  // exit and cleanup.
  child->release();
}

void Node::remove_from_parent(Cleanup cleanup) {
  if (parent_ != nullptr) parent_->remove_child(this, cleanup);
}

void Node::remove_all_children(Cleanup cleanup) {
  std::vector<Node*> children;
  // The hooks below run against an empty child list, so a child they add to this node goes into
  // the new list and is not removed by this call.
  children.swap(children_);
  for (Node* child : children) child->parent_ = nullptr;
  for (Node* child : children) {
    if (child->running_) child->exit();
    if (cleanup == Cleanup::yes) child->cleanup();
    child->release();
  }
}

void Node::enter() {
  // Set before the hook, so a child added in on_enter is entered by add_child at once; the loop
  // below then skips it because it is already running.
  running_ = true;
  if (has_own_time()) TimedNodes::get().add(this);
  on_enter();
  for (auto& child : held_copy(children_))
    if (child->parent_ == this && !child->running_) child->enter();
}

void Node::exit() {
  // Cleared before the hook, so a child added in on_exit is not entered.
  running_ = false;
  TimedNodes::get().remove(this);
  on_exit();
  for (auto& child : held_copy(children_))
    if (child->parent_ == this && child->running_) child->exit();
}

void Node::cleanup() {
  // Stopping actions or running the hook may drop the last outside reference, and the loop below
  // still needs this node.
  Held<Node> self(this);
  ActionRunner::get().stop_all(this);
  Scheduler::get().remove_owner(this);
  EventDispatcher::get().remove_node(this);
  on_cleanup();
  for (auto& child : held_copy(children_))
    if (child->parent_ == this) child->cleanup();
}

Affine Node::to_parent() const {
  const double r = double(rotation_) * std::numbers::pi / 180.0;
  const double cs = std::cos(r);
  const double sn = std::sin(r);
  const double sx = scale_x_;
  const double sy = scale_y_;
  const double ax = double(anchor_.x) * double(size_.w);
  const double ay = double(anchor_.y) * double(size_.h);
  // Clockwise rotation on a y-up screen, applied after the scale, both about the anchor point.
  Affine m;
  // At rotation 90 and scale 1, a is about 0 and b is -1, so a point to the right of the anchor
  // moves below it: clockwise with y up.
  m.a = sx * cs;
  m.b = -sx * sn;
  m.c = sy * sn;
  m.d = sy * cs;
  double px = position_.x;
  double py = position_.y;
  // The position names the lower-left corner here, so the anchor offset is added to find the
  // pivot. A 1024 by 768 layer at (0, 0) with a centred anchor pivots at (512, 384); at scale 1
  // its tx is 0, and at scale 2 it is -512, so it grows evenly around the centre.
  if (corner_positioned()) {
    px += ax;
    py += ay;
  }
  // The translation is whatever makes the anchor point land exactly on (px, py) after scale and
  // rotation.
  m.tx = px - (m.a * ax + m.c * ay);
  m.ty = py - (m.b * ax + m.d * ay);
  return m;
}

Affine Node::to_world_affine() const {
  Affine m = to_parent();
  // Goes from the innermost parent outwards, since then() takes the outer map as its argument.
  for (const Node* n = parent_; n != nullptr; n = n->parent_) m = m.then(n->to_parent());
  return m;
}

Vec2f Node::to_world(Vec2f local) const {
  return to_world_affine().apply(local);
}

std::optional<Vec2f> Node::try_to_local(Vec2f world) const {
  auto inv = to_world_affine().inverse();
  if (!inv) return std::nullopt;
  Vec2f p = inv->apply(world);
  // The inverse is finite in double, but the result is narrowed to float and may overflow there.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return p;
}

Vec2f Node::to_local(Vec2f world) const {
  if (auto p = try_to_local(world)) return *p;
  log_debug("to_local: the node's world transform is singular; far point returned");
  return {-1e9f, -1e9f};
}

Rect2f Node::box() const {
  const Rect2f b = local_bounds();
  const Affine m = to_parent();
  const double xs[2] = {b.x, double(b.x) + double(b.w)};
  const double ys[2] = {b.y, double(b.y) + double(b.h)};
  double lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;
  bool first = true;
  // Rotation or a negative scale can make any corner the extreme one, so all four are mapped. A
  // 100 by 50 node at the origin with a zero anchor, rotated by 90, gives about x 0, y -100, w 50,
  // h 100.
  for (double x : xs) {
    for (double y : ys) {
      const double wx = m.a * x + m.c * y + m.tx;
      const double wy = m.b * x + m.d * y + m.ty;
      if (first) {
        lo_x = hi_x = wx;
        lo_y = hi_y = wy;
        first = false;
      } else {
        lo_x = std::min(lo_x, wx);
        hi_x = std::max(hi_x, wx);
        lo_y = std::min(lo_y, wy);
        hi_y = std::max(hi_y, wy);
      }
    }
  }
  return {float(lo_x), float(lo_y), float(hi_x - lo_x), float(hi_y - lo_y)};
}

bool Node::visible_in_tree() const {
  for (const Node* n = this; n != nullptr; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

Action* Node::run(Action* action) {
  return ActionRunner::get().add(this, action);
}

void Node::stop_all_actions() {
  ActionRunner::get().stop_all(this);
}

void Node::stop_action(Action* action) {
  ActionRunner::get().stop(this, action);
}

int Node::running_actions() const {
  return ActionRunner::get().count(this);
}

void Node::every_frame(std::string key, TimerFn fn) {
  Scheduler::get().every_frame(this, std::move(key), std::move(fn));
}

void Node::once_after(std::string key, double delay, TimerFn fn) {
  Scheduler::get().once_after(this, std::move(key), to_ticks(delay), std::move(fn));
}

void Node::every(std::string key, double interval, TimerFn fn, std::optional<std::uint32_t> times,
                 std::optional<double> first_delay) {
  std::optional<Ticks> first;
  // An absent first delay stays absent rather than turning into 0, leaving the choice to the
  // scheduler.
  if (first_delay) first = to_ticks(*first_delay);
  Scheduler::get().every(this, std::move(key), to_ticks(interval), std::move(fn), times, first);
}

void Node::unschedule(std::string_view key) {
  Scheduler::get().unschedule(this, key);
}

bool Node::scheduled(std::string_view key) const {
  return Scheduler::get().scheduled(this, key);
}

std::vector<std::string> Node::scheduled_keys() const {
  return Scheduler::get().keys(this);
}

// ---- reparent ----

void reparent(Node* node, Node* new_parent, int z, Vec2f position) {
  if (node == nullptr || new_parent == nullptr) {
    log_debug("reparent: null node or parent ignored");
    return;
  }
  // Tested before the node is unlinked; if add_child refused it afterwards, the node would be left
  // without a parent.
  if (is_ancestor_or_self(node, new_parent)) {
    log_debug("reparent: a node cannot move below itself; refused");
    return;
  }
  // Unlinking drops the old parent's reference, which may be the last one, before the new parent
  // takes its own.
  Held<Node> keep(node);
  node->remove_from_parent(Cleanup::no);
  new_parent->add_child(node, z);
  node->set_position(position);
}

// ---- TimedNodes ----

TimedNodes& TimedNodes::get() {
  // Never deleted, because ~Node calls remove() on it and nodes may be destroyed while the process
  // exits.
  static TimedNodes* instance = new TimedNodes();
  return *instance;
}

void TimedNodes::add(Node* node) {
  if (node == nullptr) return;
  // A node listed twice would get its time twice in one pass.
  if (std::find(nodes_.begin(), nodes_.end(), node) == nodes_.end()) nodes_.push_back(node);
}

void TimedNodes::remove(Node* node) {
  std::erase(nodes_, node);
}

void TimedNodes::advance_all(Ticks dt) {
  // A node advanced earlier in the pass may remove or free a later one; only those still listed get time.
  auto held = held_copy(nodes_);
  // Nodes that register during the pass are not in the copy and get their first time in the next
  // one.
  for (auto& node : held) {
    if (std::find(nodes_.begin(), nodes_.end(), node.get()) == nodes_.end()) continue;
    if (node->running()) node->advance(dt);
  }
}

}  // namespace eng
