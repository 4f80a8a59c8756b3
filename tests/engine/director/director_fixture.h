#pragma once
// Shared pieces for the director tests: a harness without a store file, scenes that count their own
// destruction, and a timed action whose stop hook writes down when it ran.

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/action.h"
#include "engine/core/make.h"
#include "engine/director/director.h"
#include "engine/headless/harness.h"
#include "engine/scene/scene.h"

namespace eng {

class CountedScene : public Scene {
 public:
  ~CountedScene() override {
    if (deaths != nullptr) ++*deaths;
  }
  int* deaths = nullptr;
};

// Stands in for the game's sound action: it lasts its duration and notes when it is stopped.
class StopProbe : public IntervalAction {
 public:
  bool init(double seconds, std::vector<Ticks>* stops) {
    stops_ = stops;
    seconds_ = seconds;
    return init_interval(seconds);
  }
  Action* clone() const override { return make<StopProbe>(seconds_, stops_); }

 protected:
  void stop() override {
    IntervalAction::stop();
    stops_->push_back(Director::get().now());
  }

 private:
  std::vector<Ticks>* stops_ = nullptr;
  double seconds_ = 0;
};

class DirectorTest : public ::testing::Test {
 protected:
  static test::HarnessConfig config() {
    test::HarnessConfig c;
    c.store_in_memory = true;
    return c;
  }

  // A scene that adds one to `deaths` when it is destroyed.
  static CountedScene* counted(int* deaths) {
    CountedScene* scene = make<CountedScene>();
    scene->deaths = deaths;
    return scene;
  }

  static Director& director() { return Director::get(); }
  static Ticks seconds(double s) { return to_ticks(s); }

  test::Harness h{config()};
};

}  // namespace eng
