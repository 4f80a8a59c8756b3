#pragma once
// Shared set-up for the scene tests: a clean manifest with a few pictures, empty engine-wide lists, and
// a running root so that added nodes enter as they would in a game.

#include <gtest/gtest.h>

#include "engine/action/runner.h"
#include "engine/core/held.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/manifest.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/textures.h"
#include "engine/time/scheduler.h"

namespace eng {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clean();
    Manifest& m = Manifest::get();
    m.set_picture("plane.png", {200, 100});
    m.set_picture("bag.png", {40, 30});
    m.set_picture("bar.png", {300, 20});
    m.load_text("font \"GROBOLD.ttf\"\nfont \"arial.ttf\"\n");
    m.set_particle("burst.plist", 2.0);
    m.set_particle("smoke.plist", -1);
    scene_ = Held<Scene>(Scene::create());
    scene_->enter();
  }

  void TearDown() override {
    scene_->exit();
    scene_->cleanup();
    scene_ = Held<Scene>();
    clean();
  }

  static void clean() {
    Pool::get().drain();
    ActionRunner::get().reset();
    Scheduler::get().reset();
    EventDispatcher::get().reset();
    TimedNodes::get().reset();
    Textures::get().reset();
    Manifest::get().clear();
    LogSink::get().clear();
  }

  Scene* scene() const { return scene_.get(); }
  static std::size_t log_lines() { return LogSink::get().lines().size(); }

  int deaths_ = 0;  // counted nodes report here; it outlives the scene

 private:
  Held<Scene> scene_;
};

// Counts its own destruction, so a test can see when the last reference went.
class Counted : public Node {
 public:
  ~Counted() override {
    if (deaths != nullptr) ++*deaths;
  }
  int* deaths = nullptr;
};

}  // namespace eng
