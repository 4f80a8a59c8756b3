/*
 * Drives the engine in simulated time for tests. Construction resets the engine's singletons,
 * opens a store, loads the manifest and runs the registered hooks; launch then starts the app, and
 * step runs director frames of one fixed length. Input calls given in design coordinates are
 * converted to pixels and queued with the dispatcher, so a step has to follow before the scene
 * reacts. The singletons are shared by the whole process, so only one harness should be alive at a
 * time.
 */
#include "engine/headless/harness.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

#include "engine/action/runner.h"
#include "engine/core/ref.h"
#include "engine/director/gl_view.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/node.h"
#include "engine/services/rng.h"
#include "engine/time/scheduler.h"

namespace eng::test {
namespace {

// Built on first use, so a hook may be registered from another file's static initialiser.
std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> list;
  return list;
}

// One file per harness, so two tests never read each other's saves.
std::string fresh_store_path() {
  static std::atomic<int> counter{0};
  std::error_code error;
  std::filesystem::path dir = std::filesystem::temp_directory_path(error);
  if (error) dir = ".";
  const auto name =
      "tarmaclet-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".txt";
  const std::filesystem::path path = dir / name;
  std::filesystem::remove(path, error);
  return path.string();
}

void remove_store_files(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  std::filesystem::remove(path + ".tmp", error);
}

// Drawing order: children below the node (negative z), the node, then the others, each in (z, arrival).
template <class Fn>
bool walk(Node* node, const Fn& visit) {
  const auto& children = node->children();
  // Relies on children being sorted by z: with z of -2, -1, 0 and 3 the split falls on the 0, so
  // two children are visited before the node and two after.
  auto split = std::find_if(children.begin(), children.end(), [](Node* c) { return c->local_z() >= 0; });
  for (auto it = children.begin(); it != split; ++it)
    if (walk(*it, visit)) return true;
  if (visit(node)) return true;
  for (auto it = split; it != children.end(); ++it)
    if (walk(*it, visit)) return true;
  return false;
}

}  // namespace

Harness::Harness(HarnessConfig config) : config_(std::move(config)) {
  dt_ = to_ticks(config_.dt);
  // A step of zero ticks would leave the clock standing and advance would loop for ever, so such a
  // dt is replaced.
  if (dt_ <= 0) {
    log_debug("harness: dt %f s is not usable; using one 60th of a second", config_.dt);
    dt_ = frame_ticks;
  }
  LogSink::get().clear();
  reset_engine();

  if (config_.store_in_memory) {
    Store::get().use_memory();
  } else {
    // temp_store_ is set only for a generated path, so the destructor deletes that file and leaves
    // one named by the caller alone.
    if (config_.store_path.empty()) temp_store_ = config_.store_path = fresh_store_path();
    Store::get().open(config_.store_path);
  }
  Store::get().clear_log();

  Manifest& manifest = Manifest::get();
  manifest.clear();
  manifest.set_strict(config_.strict_assets);
  const std::string path = config_.manifest_path.empty() ? default_manifest_path() : config_.manifest_path;
  if (!manifest.load_file(path)) log_text("harness: the manifest " + path + " did not load cleanly");
  unknown_seen_ = manifest.unknown().size();
  run_hooks();
}

Harness::~Harness() {
  reset_engine();
  run_hooks();
  Store::get().use_memory();
  Manifest::get().set_strict(false);
  if (!temp_store_.empty()) remove_store_files(temp_store_);
}

void Harness::reset_engine() {
  // Scenes first, while the runner still knows their actions: leaving scenes get their stop hooks.
  Director::get().reset();
  Pool::get().drain();
  ActionRunner::get().reset();
  Scheduler::get().reset();
  EventDispatcher::get().reset();
  TimedNodes::get().reset();
  Textures::get().reset();
  Keyboard::get().reset();
  reset_services();
  Rng::get().seed(config_.seed);
  c_srand(config_.c_seed);
  // Services read the director's clock, so recorded times follow simulated frames and not real
  // time.
  set_service_clock([] { return Director::get().now(); });
  GlView::set_context_attributes({});
  GlView::set_default_frame_size(config_.frame_pixels);
  // A second drain lets go of objects autoreleased during the resets above.
  Pool::get().drain();
  app_ = nullptr;
}

void Harness::run_hooks() {
  // A hook may register another; walk by index over a copy of the count.
  for (std::size_t i = 0; i < hooks().size(); ++i) {
    // Called through a copy: a hook that registers another may make the vector reallocate and
    // destroy the stored function while it runs. The size is read again each round, so the new
    // hook runs in this pass too.
    auto hook = hooks()[i];
    if (hook) hook();
  }
}

void Harness::on_new_run(std::function<void()> reset_hook) {
  hooks().push_back(std::move(reset_hook));
}

// The frame hook, the asset hook and the names gathered in unknown_ outlive the new run; app_ does
// not, so launch must come before background or foreground again.
void Harness::new_run() {
  reset_engine();
  run_hooks();
  check_assets();
}

bool Harness::launch(AppBase& app) {
  app_ = &app;
  app.set_gl_context_attributes();
  const bool ok = app.on_launched();
  if (Director::get().view() == nullptr) {
    GlView* view = GlView::create("Tarmaclet");
    view->set_design_resolution(1024, 768);
    Director::get().set_view(view);
  }
  check_assets();
  return ok;
}

// ---- time ----

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    Director::get().frame(dt_);
    check_assets();
    if (frame_hook_) frame_hook_();
  }
}

void Harness::advance(double seconds) {
  // The clock moves in whole frames and may pass the target: with frames of 10 ticks and a target
  // 25 ticks ahead, three frames run and it ends 30 ahead.
  const Ticks target = Director::get().now() + to_ticks(seconds);
  while (Director::get().now() < target) {
    // Tested in every round, as a frame may itself stop the loop; later frames then do nothing and
    // the wait would not end.
    if (!Director::get().loop_running()) {
      log_debug("harness: advance while the loop is stopped; the clock cannot move");
      return;
    }
    step();
  }
}

bool Harness::run_until(const std::function<bool()>& done, double timeout_seconds) {
  if (done()) return true;
  const Ticks limit = Director::get().now() + to_ticks(timeout_seconds);
  while (Director::get().now() < limit) {
    if (!Director::get().loop_running()) {
      log_debug("harness: run_until while the loop is stopped; the clock cannot move");
      return false;
    }
    step();
    if (done()) return true;
  }
  return false;
}

// unknown_seen_ is a cursor into the manifest's growing list: at 2 with five names listed, strict
// mode reports entries 2, 3 and 4 once and the cursor ends at 5.
void Harness::check_assets() {
  const auto& names = Manifest::get().unknown();
  if (unknown_seen_ > names.size()) unknown_seen_ = names.size();  // the manifest was cleared
  for (; unknown_seen_ < names.size(); ++unknown_seen_) {
    if (!config_.strict_assets) continue;
    unknown_.push_back(names[unknown_seen_]);
    if (unknown_hook_) unknown_hook_(names[unknown_seen_]);
  }
}

// ---- input ----

Vec2f Harness::window_to_pixels(Vec2f window) const {
  if (GlView* view = Director::get().view()) return view->gl_to_view(window);
  // No view yet: the same exact fit over the configured frame.
  const Size2f f = config_.frame_pixels;
  return {float(double(window.x) * f.w / 1024.0), float((768.0 - window.y) * f.h / 768.0)};
}

void Harness::set_frame_pixels(Size2f pixels) {
  // Kept in the configuration too, because reset_engine uses it again and a new run then starts
  // with this size.
  config_.frame_pixels = pixels;
  GlView::set_default_frame_size(pixels);
  if (GlView* view = Director::get().view()) view->set_frame_size(pixels);
}

void Harness::touch_down(int id, Vec2f window) {
  touch_down_px(id, window_to_pixels(window));
}
void Harness::touch_move(int id, Vec2f window) {
  touch_move_px(id, window_to_pixels(window));
}
void Harness::touch_up(int id, Vec2f window) {
  touch_up_px(id, window_to_pixels(window));
}
void Harness::touch_cancel(int id) {
  EventDispatcher::get().queue_touch_cancel(id);
}
void Harness::touch_down_px(int id, Vec2f px) {
  EventDispatcher::get().queue_touch_down(id, px);
}
void Harness::touch_move_px(int id, Vec2f px) {
  EventDispatcher::get().queue_touch_move(id, px);
}
void Harness::touch_up_px(int id, Vec2f px) {
  EventDispatcher::get().queue_touch_up(id, px);
}

void Harness::tap(Vec2f window, int id) {
  touch_down(id, window);
  step();
  touch_up(id, window);
}

void Harness::drag(Vec2f from, Vec2f to, int steps, int id) {
  if (steps < 1) steps = 1;
  touch_down(id, from);
  step();
  // Starts at 1 because the down already covers the start: four steps from 0 to 100 move to 25,
  // 50, 75 and 100.
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    touch_move(id, from + (to - from) * t);
    step();
  }
  touch_up(id, to);
}

void Harness::key(int code) {
  EventDispatcher::get().queue_key(code);
}

void Harness::back_key() {
  key(key_back);
}

void Harness::background() {
  if (app_ == nullptr) {
    log_debug("harness: background before launch; ignored");
    return;
  }
  app_to_background(*app_);
}

void Harness::foreground() {
  if (app_ == nullptr) {
    log_debug("harness: foreground before launch; ignored");
    return;
  }
  app_to_foreground(*app_);
}

// ---- inspection ----

bool Harness::dispatcher_enabled() const {
  return EventDispatcher::get().enabled();
}

std::vector<std::string> Harness::timer_keys(const Node* node) const {
  return node == nullptr ? std::vector<std::string>{} : node->scheduled_keys();
}

std::vector<Node*> Harness::by_picture(std::string_view file, Node* root) const {
  std::vector<Node*> found;
  if (root == nullptr) root = running_scene();
  if (root == nullptr) return found;
  walk(root, [&](Node* n) {
    if (n->picture_file() == file) found.push_back(n);
    return false;
  });
  return found;
}

Node* Harness::by_tag(int tag, Node* root) const {
  Node* found = nullptr;
  if (root == nullptr) root = running_scene();
  // Stops at the first match in drawing order, so of several nodes with the same tag the one drawn
  // earliest is returned.
  if (root != nullptr) walk(root, [&](Node* n) { return n->tag() == tag ? (found = n, true) : false; });
  return found;
}

Node* Harness::by_name(std::string_view name, Node* root) const {
  Node* found = nullptr;
  if (root == nullptr) root = running_scene();
  if (root != nullptr) walk(root, [&](Node* n) { return n->name() == name ? (found = n, true) : false; });
  return found;
}

Rect2f Harness::world_box(const Node* node) const {
  if (node == nullptr) return {};
  const Rect2f local = node->local_bounds();
  const Affine to_world = node->to_world_affine();
  // All four corners are needed, since a rotated node can have any of them outermost: a 100 x 20
  // box turned by 90 degrees gives one of 20 x 100.
  const Vec2f corners[4] = {
      to_world.apply({local.min_x(), local.min_y()}), to_world.apply({local.max_x(), local.min_y()}),
      to_world.apply({local.min_x(), local.max_y()}), to_world.apply({local.max_x(), local.max_y()})};
  float lo_x = corners[0].x, hi_x = corners[0].x, lo_y = corners[0].y, hi_y = corners[0].y;
  for (const Vec2f& c : corners) {
    lo_x = std::min(lo_x, c.x);
    hi_x = std::max(hi_x, c.x);
    lo_y = std::min(lo_y, c.y);
    hi_y = std::max(hi_y, c.y);
  }
  return {lo_x, lo_y, hi_x - lo_x, hi_y - lo_y};
}

Vec2f Harness::touch_point(const Node* node) const {
  // An affine map keeps the midpoint, so this is also the centre of the node's own bounds when it
  // is rotated.
  return world_box(node).centre();
}

}  // namespace eng::test
