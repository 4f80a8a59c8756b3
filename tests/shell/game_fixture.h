#pragma once
// A fixture that owns a headless harness with the game's globals reset around every run, and boots
// the game the way the host does.

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/jni_exports.h"
#include "engine/director/director.h"
#include "engine/headless/harness.h"
#include "shell/globals.h"
#include "shell/loading_add.h"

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

  template <class T>
  T* scene() const {
    return h.scene_as<T>();
  }

  GlobalsResetHook hook_;
  eng::test::Harness h;
};

}  // namespace game_test
