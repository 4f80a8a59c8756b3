#pragma once
// A fixture that owns a headless harness with the game's globals reset around every run, and boots
// the game the way the host does.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/AppDelegate.h"
#include "app/jni_exports.h"
#include "engine/director/director.h"
#include "engine/headless/harness.h"
#include "shell/LevelPlaceholder.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"
#include "shell/level_router.h"
#include "shell/loading_add.h"
#include "shell/setting_panel.h"

namespace game_test {

// Registered once per process, before the first harness runs its hooks.
struct GlobalsResetHook {
  GlobalsResetHook() {
    static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
    (void)registered;
  }
};

// A harness for which an asset name the manifest does not know is noted as unknown (the play tests).
inline eng::test::HarnessConfig strict_assets() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(eng::test::HarnessConfig config = {}) : h(config) {}

  // The host's start: the app-init entry, then the engine's launch (the loading screen runs).
  void launch() {
    tarmaclet_app_init(h.jni().env());
    ASSERT_TRUE(h.launch(*AppDelegate::instance()));
  }
  // A second process on the same store, launched again.
  void relaunch() {
    h.new_run();
    launch();
  }
  // Past the first loading screen: the title screen runs and takes touches.
  void launch_to_title() {
    launch();
    h.advance(7.5);
  }
  // As the level map does it: the level number, then a 1 s fade to the loading screen.
  void open_level(int level) {
    redirect_view = level;
    eng::Director::get().replace(loading_add::createScene(), eng::Transition::fade(1));
  }

  // A stand-in level scene with the level frame, entered as a level's first scene is (a 1 s fade,
  // `redirect_view` set), and past its fade: for the panel's own behaviour, whatever the router opens.
  LevelPlaceholder* enter_placeholder(int level) {
    redirect_view = level;
    eng::Director::get().replace(LevelPlaceholder::createScene(level), eng::Transition::fade(1));
    EXPECT_TRUE(h.run_until([&] { return scene<LevelPlaceholder>() != nullptr && !h.in_transition(); }, 3));
    return scene<LevelPlaceholder>();
  }

  // The running scene's layer.
  eng::Node* level_layer() const {
    eng::Scene* running = h.running_scene();
    return running == nullptr || running->children().empty() ? nullptr : running->children().front();
  }
  // The first settings panel in the running scene: a level scene's own.
  setting_panel* level_panel() const { return find_panel(h.running_scene()); }
  // Whether the running scene is the one the router opens for the level (by the layer's class name,
  // or the stand-in's level while the level is not built).
  bool showing_level(int level) const {
    eng::Node* layer = level_layer();
    if (layer == nullptr || redirect_view != level) return false;
    if (auto* stand_in = dynamic_cast<LevelPlaceholder*>(layer)) return stand_in->level() == level;
    return class_name(*layer) == level_scene_name(level);
  }

  template <class T>
  T* scene() const {
    return h.scene_as<T>();
  }

  static setting_panel* find_panel(eng::Node* node) {
    if (node == nullptr) return nullptr;
    if (auto* panel = dynamic_cast<setting_panel*>(node)) return panel;
    for (eng::Node* child : node->children()) {
      if (setting_panel* found = find_panel(child)) return found;
    }
    return nullptr;
  }
  static std::string class_name(const eng::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(node).name());
  }

  GlobalsResetHook hook_;
  eng::test::Harness h;
};

}  // namespace game_test
