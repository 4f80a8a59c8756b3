#pragma once
// The scene-graph node: geometry, children, and the actions, timers and listeners that live on it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ticks.h"

namespace eng {

class Action;

enum class Cleanup { no, yes };

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Kept in double.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Affine then(const Affine& outer) const;  // outer after this
  std::optional<Affine> inverse() const;   // none when singular
  Vec2f apply(Vec2f p) const;
};

class Node : public Ref {
 public:
  static Node* create();
  Node();
  ~Node() override;
  // Two-phase creation entry; kinds override it and call the base first.
  virtual bool init() { return true; }

  void set_position(Vec2f p) { position_ = p; }
  Vec2f position() const { return position_; }
  void set_anchor(Vec2f a) { anchor_ = a; }
  Vec2f anchor() const { return anchor_; }
  void set_content_size(Size2f s) { size_ = s; }
  Size2f content_size() const { return size_; }
  void set_scale(float s) { scale_x_ = scale_y_ = s; }
  void set_scale_x(float s) { scale_x_ = s; }
  void set_scale_y(float s) { scale_y_ = s; }
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  void set_rotation(float degrees) { rotation_ = degrees; }
  float rotation() const { return rotation_; }
  void set_visible(bool v) { visible_ = v; }
  bool visible() const { return visible_; }
  void set_opacity(int o) { opacity_ = o < 0 ? 0 : (o > 255 ? 255 : o); }
  int opacity() const { return opacity_; }
  void set_color(Rgb c) { color_ = c; }
  Rgb color() const { return color_; }
  void set_tag(int t) { tag_ = t; }
  int tag() const { return tag_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& name() const { return name_; }

  // Refused (logged) when the child already has a parent.
  void add_child(Node* child, int z = 0);
  void add_child(Node* child, int z, int tag);
  void set_local_z(int z);
  int local_z() const { return z_; }
  std::uint64_t arrival() const { return arrival_; }
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }  // (z, arrival) order
  Node* child_by_tag(int tag) const;
  Node* child_by_name(std::string_view name) const;
  void remove_child(Node* child, Cleanup cleanup = Cleanup::yes);
  void remove_from_parent(Cleanup cleanup = Cleanup::yes);
  void remove_all_children(Cleanup cleanup = Cleanup::yes);

  // Running: in the running scene's tree (or an entering scene) and not covered by a pushed scene.
  bool running() const { return running_; }
  // Engine-internal lifecycle, applied to the whole subtree.
  void enter();
  void exit();
  void cleanup();

  Affine to_parent() const;
  Affine to_world_affine() const;
  Vec2f to_world(Vec2f local) const;
  // Far point (-1e9, -1e9) and one log line when the world transform is singular.
  Vec2f to_local(Vec2f world) const;
  std::optional<Vec2f> try_to_local(Vec2f world) const;
  // Axis-aligned box of the local bounds in the parent's space.
  Rect2f box() const;
  // Whether this node and every ancestor is visible.
  bool visible_in_tree() const;

  Action* run(Action* action);
  void stop_all_actions();
  void stop_action(Action* action);
  int running_actions() const;

  using TimerFn = std::function<void(float dt)>;
  // A timer is keyed by (node, key); scheduling a pending key replaces and restarts it.
  void every_frame(std::string key, TimerFn fn);
  void once_after(std::string key, double delay, TimerFn fn);
  void every(std::string key, double interval, TimerFn fn, std::optional<std::uint32_t> times = {},
             std::optional<double> first_delay = {});
  void unschedule(std::string_view key);
  bool scheduled(std::string_view key) const;
  std::vector<std::string> scheduled_keys() const;

  // Corner-positioned kinds (scenes, layers, menus) are placed by their lower-left corner.
  virtual bool corner_positioned() const { return false; }
  virtual Rect2f local_bounds() const { return {0, 0, size_.w, size_.h}; }
  // Nodes with engine-owned time (skeletons, particles) return true; the frame driver then calls advance.
  virtual bool has_own_time() const { return false; }
  virtual void advance(Ticks) {}
  // The picture file a node shows (sprites, menu items, buttons); empty for other kinds.
  virtual std::string_view picture_file() const { return {}; }

 protected:
  // Called after the node's own part of enter, exit or cleanup, before its children's.
  virtual void on_enter() {}
  virtual void on_exit() {}
  virtual void on_cleanup() {}

 private:
  void sort_children();
  void insert_child(Node* child, int z);

  Vec2f position_;
  Vec2f anchor_;
  Size2f size_;
  float scale_x_ = 1;
  float scale_y_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  int opacity_ = 255;
  Rgb color_;
  int tag_ = -1;
  std::string name_;
  int z_ = 0;
  std::uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool running_ = false;
};

// Moves a node to another parent without cleanup: actions, timers, listeners and state go along.
void reparent(Node* node, Node* new_parent, int z, Vec2f position);

// Nodes with engine-owned time register here while they run; the frame driver advances them.
class TimedNodes {
 public:
  static TimedNodes& get();
  void add(Node* node);
  void remove(Node* node);
  void advance_all(Ticks dt);
  void reset() { nodes_.clear(); }

 private:
  std::vector<Node*> nodes_;
};

}  // namespace eng
