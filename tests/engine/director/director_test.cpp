#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/make.h"
#include "engine/director/app.h"
#include "engine/director/director_fixture.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/node.h"
#include "engine/services/platform.h"

namespace eng {
namespace {

enum class InitSwitch { leave, on, off };

struct TimelineCase {
  const char* name;
  Transition transition;
  InitSwitch incoming_switch;  // what the incoming scene does to the dispatcher while it is made
};

class TransitionTimeline : public DirectorTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TransitionTimeline, OutgoingStopsAtTheStartAndInputReturnsAtTheEnd) {
  const TimelineCase& c = GetParam();
  const Ticks length = seconds(c.transition.seconds);
  int old_deaths = 0;
  std::vector<Ticks> old_stops, new_stops;
  Ticks start = -1;
  struct Seen {
    Ticks at = -1;
    bool dispatcher = false;
    bool transition = false;
  } mid, due;
  CountedScene* incoming = nullptr;

  CountedScene* old_scene = counted(&old_deaths);
  old_scene->run(make<StopProbe>(30.0, &old_stops));
  old_scene->once_after("later", 5.0, [](float) {});
  old_scene->once_after("leave", 0.5, [&](float) {
    start = director().now();
    incoming = make<CountedScene>();
    if (c.incoming_switch != InitSwitch::leave)
      EventDispatcher::get().set_enabled(c.incoming_switch == InitSwitch::on);
    incoming->run(make<StopProbe>(c.transition.seconds, &new_stops));
    incoming->once_after("mid", 0.2, [&](float) {
      mid = {director().now(), EventDispatcher::get().enabled(), director().in_transition()};
    });
    incoming->once_after("due", c.transition.seconds, [&](float) {
      due = {director().now(), EventDispatcher::get().enabled(), director().in_transition()};
    });
    director().replace(incoming, c.transition);
  });
  director().run(old_scene);
  ASSERT_EQ(director().running_scene(), old_scene);

  ASSERT_TRUE(h.run_until([&] { return start >= 0; }, 1.0));
  // The change started in the frame of the request.
  EXPECT_TRUE(director().in_transition());
  EXPECT_EQ(director().transition_kind(), c.transition.kind);
  EXPECT_EQ(director().running_scene(), incoming);
  EXPECT_EQ(director().active_scene(), incoming);
  EXPECT_EQ(director().outgoing_scene(), old_scene);
  EXPECT_EQ(director().stack_depth(), 1u);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(old_stops, std::vector<Ticks>{start});
  EXPECT_FALSE(old_scene->running());
  EXPECT_FALSE(old_scene->scheduled("later"));
  EXPECT_EQ(old_scene->running_actions(), 0);
  EXPECT_EQ(old_deaths, 0);
  EXPECT_TRUE(incoming->running());

  ASSERT_TRUE(h.run_until([&] { return !director().in_transition(); }, c.transition.seconds + 1));
  EXPECT_EQ(h.now_ticks(), start + length);
  EXPECT_EQ(old_deaths, 1);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(director().running_scene(), incoming);
  // Everything the new scene set up counts from the start of the change.
  EXPECT_EQ(mid.at, start + seconds(0.2));
  EXPECT_FALSE(mid.dispatcher);
  EXPECT_TRUE(mid.transition);
  EXPECT_EQ(due.at, start + length);
  EXPECT_TRUE(due.dispatcher);
  EXPECT_FALSE(due.transition);
  EXPECT_EQ(new_stops, std::vector<Ticks>{start + length});
  EXPECT_EQ(old_stops.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransitionTimeline,
                         ::testing::Values(TimelineCase{"fade", Transition::fade(1), InitSwitch::leave},
                                           TimelineCase{"fade_half", Transition::fade(0.5), InitSwitch::on},
                                           TimelineCase{"flip", Transition::flip(1), InitSwitch::off}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, ARequestDuringATransitionWaitsForItsEndAndASecondOneIsDropped) {
  int b_deaths = 0, c_deaths = 0, d_deaths = 0;
  CountedScene* b = counted(&b_deaths);
  CountedScene* c = nullptr;
  Ticks asked = -1;
  b->once_after("ask", 0.25, [&](float) {
    asked = director().now();
    c = counted(&c_deaths);
    director().replace(c);
    director().push(counted(&d_deaths));
  });
  director().run(make<Scene>());
  director().replace(b, Transition::fade(1));
  h.step();
  ASSERT_TRUE(director().in_transition());
  const Ticks start = h.now_ticks();

  ASSERT_TRUE(h.run_until([&] { return asked >= 0; }, 1));
  h.step();
  EXPECT_EQ(d_deaths, 1);  // the second request went at once
  EXPECT_TRUE(director().change_waiting());
  EXPECT_EQ(director().running_scene(), b);

  // Held until the frame in which the transition ends, then applied in that same frame.
  ASSERT_TRUE(h.run_until([&] { return director().running_scene() != b; }, 2));
  EXPECT_EQ(h.now_ticks(), start + seconds(1));
  EXPECT_FALSE(director().in_transition());
  EXPECT_EQ(director().running_scene(), c);
  EXPECT_EQ(b_deaths, 1);
  EXPECT_EQ(c_deaths, 0);
  EXPECT_TRUE(c->running());
  EXPECT_FALSE(director().change_waiting());
}

struct FrameCase {
  const char* name;
  // Makes the frame's requests; returns the scene expected on top afterwards (null: the first one).
  std::function<Scene*(Scene* extra_one, Scene* extra_two)> requests;
  std::size_t depth;
};

class OneChangePerFrame : public DirectorTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(OneChangePerFrame, TheFirstRequestWins) {
  int first_deaths = 0, one_deaths = 0, two_deaths = 0;
  CountedScene* first = counted(&first_deaths);
  Scene* expected = nullptr;
  CountedScene* one = counted(&one_deaths);
  CountedScene* two = counted(&two_deaths);
  first->once_after("ask", 0, [&](float) { expected = GetParam().requests(one, two); });
  director().run(first);
  h.step(3);
  EXPECT_EQ(director().running_scene(), expected != nullptr ? expected : first);
  EXPECT_EQ(director().stack_depth(), GetParam().depth);
  // The scene whose request lost is gone with the frame; nothing keeps it.
  EXPECT_EQ(one_deaths + two_deaths, expected == one || expected == two ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneChangePerFrame,
                         ::testing::Values(FrameCase{"replace_then_replace",
                                                     [](Scene* one, Scene* two) {
                                                       Director::get().replace(one);
                                                       Director::get().replace(two, Transition::fade(1));
                                                       return one;
                                                     },
                                                     1},
                                           FrameCase{"push_then_pop",
                                                     [](Scene* one, Scene*) {
                                                       Director::get().push(one);
                                                       Director::get().pop();
                                                       return one;
                                                     },
                                                     2},
                                           // A pop with one scene is ignored and blocks nothing.
                                           FrameCase{"lone_pop_then_replace",
                                                     [](Scene*, Scene* two) {
                                                       Director::get().pop();
                                                       Director::get().replace(two);
                                                       return two;
                                                     },
                                                     1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A covered scene pauses with its remaining times: everything it had going ends exactly as many frames
// later as it was covered.
TEST_F(DirectorTest, PushPausesTheCoveredSceneAndPopResumesIt) {
  struct Outcome {
    int timer_frame = -1;
    int move_frame = -1;
    float x_after_push = -1;
    float x_before_pop = -2;
    bool ran_while_covered = true;
    int pushed_deaths = 0;
  };
  // The push applies in frame 30 after that frame's actions ran, the pop in frame 91: 61 frames without A.
  auto play = [&](bool cover) {
    Outcome out;
    int frame = 0;
    Scene* a = make<Scene>();
    Node* n = Node::create();
    a->add_child(n);
    n->run(act::move_by(2.0, {120, 0}));
    n->once_after("late", 2.0, [&](float) { out.timer_frame = frame; });
    director().run(a);
    for (frame = 1; frame <= 400 && (out.timer_frame < 0 || out.move_frame < 0); ++frame) {
      if (cover && frame == 30) director().push(counted(&out.pushed_deaths));
      if (cover && frame == 91) {
        out.x_before_pop = n->position().x;
        out.ran_while_covered = n->running();
        director().pop();
      }
      h.step();
      if (cover && frame == 30) out.x_after_push = n->position().x;
      if (out.move_frame < 0 && n->running_actions() == 0) out.move_frame = frame;
    }
    EXPECT_EQ(n->position(), Vec2f(120, 0));
    return out;
  };
  const Outcome plain = play(false);
  h.new_run();
  const Outcome covered = play(true);
  EXPECT_FALSE(covered.ran_while_covered);
  EXPECT_EQ(covered.x_after_push, covered.x_before_pop);
  EXPECT_GT(covered.x_after_push, 0);
  EXPECT_EQ(covered.pushed_deaths, 1);
  EXPECT_EQ(covered.timer_frame, plain.timer_frame + 61);
  EXPECT_EQ(covered.move_frame, plain.move_frame + 61);
}

struct StackCase {
  const char* name;
  bool replace_all;
  std::size_t depth_after;
  int covered_deaths_at_start;
};

class LeavingAPushedScene : public DirectorTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(LeavingAPushedScene, ReplaceAllDropsTheCoveredScenesAtOnce) {
  const StackCase& c = GetParam();
  int covered_deaths = 0, pushed_deaths = 0;
  CountedScene* covered = counted(&covered_deaths);
  CountedScene* pushed = counted(&pushed_deaths);
  Scene* next = nullptr;
  director().run(covered);
  director().push(pushed);
  h.step();
  ASSERT_EQ(director().stack_depth(), 2u);
  ASSERT_FALSE(covered->running());
  pushed->once_after("leave", 0, [&](float) {
    next = make<Scene>();
    if (c.replace_all)
      director().replace_all(next, Transition::fade(1));
    else
      director().replace(next, Transition::fade(1));
  });
  h.step(2);
  ASSERT_TRUE(director().in_transition());
  EXPECT_EQ(director().stack_depth(), c.depth_after);
  EXPECT_EQ(covered_deaths, c.covered_deaths_at_start);
  EXPECT_EQ(director().outgoing_scene(), pushed);
  EXPECT_EQ(director().running_scene(), next);
  h.advance(1);
  EXPECT_FALSE(director().in_transition());
  EXPECT_EQ(pushed_deaths, 1);
  EXPECT_EQ(director().stack().front() == covered, !c.replace_all);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingAPushedScene,
                         ::testing::Values(StackCase{"replace_all", true, 1, 1},
                                           StackCase{"replace_top_only", false, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands in for a game action whose stop hook starts something (a sound action that hands over to the
// next scene, say): it runs its function when it stops.
class OnStop : public IntervalAction {
 public:
  bool init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return init_interval(30);
  }
  Action* clone() const override { return make<OnStop>(fn_); }

 protected:
  void stop() override {
    IntervalAction::stop();
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

// Timers and actions started while a scene change applies (after the frame's action and timer passes)
// count from the next frame, like those started between frames: due 1/60 s later, they come one frame on.
TEST_F(DirectorTest, WorkStartedDuringTheSceneChangeCountsFromTheNextFrame) {
  int frame = 0;
  int timer_frame = -1, action_frame = -1;
  Scene* old_scene = make<Scene>();
  Scene* next = make<Scene>();
  next->retain();
  old_scene->run(make<OnStop>([&] {
    next->once_after("soon", 1.0 / 60, [&](float) { timer_frame = frame; });
    next->run(act::sequence({act::delay(1.0 / 60), act::call([&] { action_frame = frame; })}));
  }));
  director().run(old_scene);
  frame = 1;
  h.step();
  director().replace(next);
  frame = 2;
  h.step();  // the old scene leaves in this frame's scene-change step
  ASSERT_EQ(director().running_scene(), next);
  for (frame = 3; frame <= 5; ++frame) h.step();
  EXPECT_EQ(timer_frame, 3);
  EXPECT_EQ(action_frame, 3);
  next->release();
}

class LoopApp : public AppBase {
 public:
  explicit LoopApp(Node* mover) : mover_(mover) {}
  bool on_launched() override {
    Scene* scene = make<Scene>();
    scene->add_child(mover_);
    mover_->run(act::move_by(1.0, {60, 0}));
    Director::get().run(scene);
    return true;
  }
  void on_background() override { Director::get().stop_loop(); }
  void on_foreground() override { Director::get().start_loop(); }

 private:
  Node* mover_;
};

TEST_F(DirectorTest, BackgroundInTheMiddleOfAnActionContinuesWithoutAJump) {
  Node* mover = Node::create();
  mover->retain();
  LoopApp app(mover);
  ASSERT_TRUE(h.launch(app));
  h.step(30);
  const float x = mover->position().x;
  const Ticks t = h.now_ticks();
  ASSERT_GT(x, 0);

  h.background();
  h.step(50);
  director().frame(seconds(3));
  EXPECT_EQ(h.now_ticks(), t);
  EXPECT_EQ(mover->position().x, x);
  EXPECT_EQ(h.platform().count(PlatformEvent::Kind::loop_stopped), 1);
  EXPECT_EQ(h.platform().count(PlatformEvent::Kind::audio_paused), 1);

  // The first frame back is one frame long, whatever time the platform says has passed.
  h.foreground();
  director().frame(seconds(5));
  EXPECT_EQ(h.now_ticks(), t + frame_ticks);
  EXPECT_FLOAT_EQ(mover->position().x, x + 1);
  EXPECT_EQ(h.platform().count(PlatformEvent::Kind::loop_started), 1);
  EXPECT_EQ(h.platform().count(PlatformEvent::Kind::audio_resumed), 1);
  h.advance(1);
  EXPECT_EQ(mover->position().x, 60);
  mover->release();
}

}  // namespace
}  // namespace eng
