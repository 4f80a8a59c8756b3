#pragma once
// A bare frame loop for the action and timer tests: a running root, and frames that run the action
// pass, then the timers, then drain the pool, as the director does.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/action/action.h"
#include "engine/action/runner.h"
#include "engine/core/held.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/ticks.h"
#include "engine/scene/manifest.h"
#include "engine/scene/node.h"
#include "engine/scene/textures.h"
#include "engine/time/scheduler.h"

namespace eng {

// What happened, and in which frame (frames count from 1).
struct Mark {
  int frame;
  std::string what;
  friend bool operator==(const Mark&, const Mark&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Mark& m) {
    return out << "{" << m.frame << ", " << m.what << "}";
  }
};
using Marks = std::vector<Mark>;

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clean();
    // These tests play the part of the frame's input step between their frames.
    ActionRunner::get().set_in_frame(true);
    root_ = Held<Node>(Node::create());
    root_->enter();
  }

  void TearDown() override {
    root_->exit();
    root_->cleanup();
    root_ = Held<Node>();
    clean();
  }

  static void clean() {
    Pool::get().drain();
    ActionRunner::get().reset();
    Scheduler::get().reset();
    TimedNodes::get().reset();
    Textures::get().reset();
    Manifest::get().clear();
    LogSink::get().clear();
  }

  // A fresh root and clock, for tables that run several cases in one test.
  void restart() {
    TearDown();
    frame_ = 0;
    marks_.clear();
    SetUp();
  }

  // Runs n frames of 1/60 s.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame_;
      ActionRunner::get().step(frame_ticks);
      Scheduler::get().step(frame_ticks);
      Pool::get().drain();
    }
  }

  // A child of the running root, so it runs too.
  Node* child() {
    Node* n = Node::create();
    root_->add_child(n);
    return n;
  }

  Action* mark(std::string what) {
    return act::call([this, what] { marks_.push_back({frame_ + 0, what}); });
  }
  void note(std::string what) { marks_.push_back({frame_, std::move(what)}); }

  Node* root() const { return root_.get(); }
  // The frame being run; between frames, the last one run.
  int frame_ = 0;
  Marks marks_;

 private:
  Held<Node> root_;
};

// Stands in for a game action such as a sound that lasts as long as its action: it records every start
// and stop and does nothing in between.
class Clip : public IntervalAction {
 public:
  static Clip* create(std::string name, double seconds, Marks* marks, const int* frame) {
    Clip* c = new Clip;
    c->init_interval(seconds);
    c->name_ = std::move(name);
    c->marks_ = marks;
    c->frame_ = frame;
    c->autorelease();
    return c;
  }
  Action* clone() const override { return create(name_, to_seconds(duration()), marks_, frame_); }
  Action* reverse() const override { return clone(); }

 protected:
  void start(Node* target) override {
    IntervalAction::start(target);
    marks_->push_back({*frame_, "start " + name_});
  }
  void stop() override {
    IntervalAction::stop();
    marks_->push_back({*frame_, "stop " + name_});
  }

 private:
  std::string name_;
  Marks* marks_ = nullptr;
  const int* frame_ = nullptr;
};

}  // namespace eng
