#pragma once
// The headless test harness: boots the app as the platform would, steps simulated frames, injects
// touches and keys the way a finger would, and looks into the scene graph and the service recorders.
//
// Input only queues events; they reach the scene in the input step of the next frame. The helpers that
// need time between two events step it themselves: tap() steps one frame, drag() steps `steps` + 1.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/core/ticks.h"
#include "engine/director/app.h"
#include "engine/director/director.h"
#include "engine/headless/fake_jni.h"
#include "engine/scene/manifest.h"
#include "engine/scene/scene.h"
#include "engine/scene/textures.h"
#include "engine/services/audio.h"
#include "engine/services/message_box.h"
#include "engine/services/platform.h"
#include "engine/services/store.h"
#include "engine/widgets/text_field.h"

namespace eng::test {

struct HarnessConfig {
  double dt = 1.0 / 60;            // seconds per simulated frame
  Size2f frame_pixels{1024, 768};  // the device's frame size
  std::string store_path;          // empty: a fresh temporary file for this harness
  bool store_in_memory = false;    // no file at all (store_path is then ignored)
  std::uint64_t seed = 1;          // the engine's random sources
  unsigned c_seed = 1;             // the C-style rand
  std::string manifest_path;       // empty: the project's manifest
  bool strict_assets = false;      // an unknown asset name counts as a failure (see unknown_assets)
};

class Harness {
 public:
  // Every engine singleton starts clean, the manifest is loaded and the game's new-run hooks run.
  explicit Harness(HarnessConfig config = {});
  // Everything is cleaned up again, so the next test starts from nothing.
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The platform's start: the attributes hook, then launched. A view of the configured frame size is
  // made if the app did not make one. Returns what launched returned.
  bool launch(AppBase& app);
  AppBase* app() const { return app_; }

  // ---- time ----
  void step(int frames = 1);
  // Called after every stepped frame (a watcher that prints a timeline, for instance).
  void on_frame(std::function<void()> fn) { frame_hook_ = std::move(fn); }
  // Whole frames until the clock has moved by at least `seconds` (nothing moves while the loop is stopped).
  void advance(double seconds);
  // Checks before the first frame and after every frame; false when the timeout passed first.
  bool run_until(const std::function<bool()>& done, double timeout_seconds);
  double now() const { return to_seconds(Director::get().now()); }
  Ticks now_ticks() const { return Director::get().now(); }
  Ticks dt_ticks() const { return dt_; }

  // ---- input (window design coordinates, y up; turned into view pixels for the current frame) ----
  void touch_down(int id, Vec2f window);
  void touch_move(int id, Vec2f window);
  void touch_up(int id, Vec2f window);
  void touch_cancel(int id);
  void touch_down_px(int id, Vec2f px);
  void touch_move_px(int id, Vec2f px);
  void touch_up_px(int id, Vec2f px);
  // Down, one frame, then up (queued: the next step delivers it). Steps exactly one frame.
  void tap(Vec2f window, int id = 1);
  // Down, one frame, then `steps` moves in equal parts each followed by one frame, then up (queued).
  // Steps exactly `steps` + 1 frames.
  void drag(Vec2f from, Vec2f to, int steps = 4, int id = 1);
  // A key press and release, queued for the next frame.
  void key(int code);
  void back_key();
  // The platform adapters: the game's hook plus the pause (resume) of all audio.
  void background();
  void foreground();
  Keyboard& keyboard() { return Keyboard::get(); }
  // Changes the frame size of the current view (and of views made later).
  void set_frame_pixels(Size2f pixels);
  Vec2f window_to_pixels(Vec2f window) const;

  // ---- inspection ----
  Scene* running_scene() const { return Director::get().running_scene(); }
  // The running scene's first child as the game's layer class, or null.
  template <class T>
  T* scene_as() const {
    Scene* scene = running_scene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front());
  }
  bool in_transition() const { return Director::get().in_transition(); }
  std::size_t stack_depth() const { return Director::get().stack_depth(); }
  bool dispatcher_enabled() const;
  std::vector<std::string> timer_keys(const Node* node) const;

  // Look-ups walk the tree in drawing order (negative z children, the node, the other children), under
  // `root` or else the running scene; root itself is included.
  std::vector<Node*> by_picture(std::string_view file, Node* root = nullptr) const;
  Node* by_tag(int tag, Node* root = nullptr) const;
  Node* by_name(std::string_view name, Node* root = nullptr) const;
  // The node's local bounds mapped to the window, as an axis-aligned box.
  Rect2f world_box(const Node* node) const;
  // The centre of the world box: where a finger touches the node.
  Vec2f touch_point(const Node* node) const;

  // ---- recorders ----
  Manifest& assets() { return Manifest::get(); }
  Audio& audio() { return Audio::get(); }
  FakeJni& jni() { return FakeJni::get(); }
  Store& store() { return Store::get(); }
  const std::vector<MessageBoxCall>& message_boxes() const { return MessageBoxes::get().calls(); }
  LogSink& logs() { return LogSink::get(); }
  Platform& platform() { return Platform::get(); }
  Textures& textures() { return Textures::get(); }

  // Strict mode: asset names the manifest did not know, asked for since this harness started (empty
  // when not strict). Checked at launch and after every frame.
  const std::vector<std::string>& unknown_assets() const { return unknown_; }
  // Called once per new unknown name in strict mode (a test can fail there).
  void on_unknown_asset(std::function<void(const std::string&)> fn) { unknown_hook_ = std::move(fn); }

  // Ends the simulated process: scenes cleaned up and released, every engine singleton reset, random
  // sources reseeded, the store read again from its file, then the registered reset hooks. Launch again
  // after it.
  void new_run();
  // The game registers the reset of its globals here, once per process. The hooks also run when a
  // harness is made and destroyed, so no test sees another's globals.
  static void on_new_run(std::function<void()> reset_hook);

 private:
  void reset_engine();
  void run_hooks();
  void check_assets();

  HarnessConfig config_;
  Ticks dt_ = frame_ticks;
  AppBase* app_ = nullptr;
  std::string temp_store_;
  std::size_t unknown_seen_ = 0;
  std::vector<std::string> unknown_;
  std::function<void(const std::string&)> unknown_hook_;
  std::function<void()> frame_hook_;
};

}  // namespace eng::test
