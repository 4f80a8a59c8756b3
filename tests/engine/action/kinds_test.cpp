// What each kind of action does to its node along the way and at the end.

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/action/ease.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/time/loop_fixture.h"

namespace eng {
namespace {

class KindsTest : public LoopTest {};

TEST(EaseTest, EndsAreExactAndCurvesMatchTheirShapes) {
  struct Case {
    Ease kind;
    double at_half;
  };
  const Case cases[] = {
      {Ease::back_in, -0.0876975}, {Ease::back_out, 1.0876975},  {Ease::back_in_out, 0.5},
      {Ease::bounce_in, 0.234375}, {Ease::bounce_out, 0.765625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(eased(c.kind, 0.0), 0.0);
    EXPECT_EQ(eased(c.kind, 1.0), 1.0);
    EXPECT_NEAR(eased(c.kind, 0.5), c.at_half, 1e-6);
  }
  // One point on every branch of the piecewise curves, worked out by hand from their definitions.
  const struct {
    Ease kind;
    double t, f;
  } points[] = {
      {Ease::back_out, 0.25, 0.8174097},    {Ease::back_in_out, 0.25, -0.0996818},
      {Ease::back_in_out, 0.75, 1.0996818}, {Ease::bounce_out, 0.2, 0.3025},
      {Ease::bounce_out, 0.8, 0.94},        {Ease::bounce_out, 0.95, 0.98453125},
      {Ease::bounce_in, 0.2, 0.06},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << int(p.kind) << " at " << p.t);
    EXPECT_NEAR(eased(p.kind, p.t), p.f, 1e-6);
  }
  double peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, eased(Ease::back_out, i / 1000.0));
  EXPECT_NEAR(peak, 1.1, 0.01);
}

TEST_F(KindsTest, BackOutScaleToZeroDipsBelowZeroAndEndsOnZero) {
  Node* n = child();
  n->run(act::ease(Ease::back_out, act::scale_to(0.5, 0)));
  float lowest = 1;
  for (int i = 0; i < 31; ++i) {
    frames(1);
    lowest = std::min(lowest, n->scale_x());
  }
  EXPECT_LT(lowest, -0.05f);
  EXPECT_EQ(n->scale_x(), 0.0f);
  EXPECT_EQ(n->scale_y(), 0.0f);
  EXPECT_EQ(n->running_actions(), 0);
}

TEST_F(KindsTest, RotateToTakesTheShortWayAndEndsOnTheAngleAsGiven) {
  struct Case {
    float from, to, halfway;
  };
  const Case cases[] = {
      {285, 83, 364}, {83, 285, 4}, {0, 180, 90}, {0, -180, -90}, {350, 10, 360}, {10, 370, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    restart();
    Node* n = child();
    n->set_rotation(c.from);
    n->run(act::rotate_to(1, c.to));
    frames(31);
    EXPECT_FLOAT_EQ(n->rotation(), c.halfway);
    frames(30);
    EXPECT_EQ(n->rotation(), c.to);
  }
}

TEST_F(KindsTest, FadeCutsTowardTheStartSoTheTargetShowsOnlyAtTheEnd) {
  struct Case {
    int from, to, halfway, last_before_end;
  };
  const Case cases[] = {{0, 255, 127, 250}, {255, 0, 128, 5}, {100, 101, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    restart();
    Node* n = child();
    n->set_opacity(c.from);
    n->run(act::fade_to(1, c.to));
    frames(31);
    EXPECT_EQ(n->opacity(), c.halfway);
    frames(29);
    EXPECT_EQ(n->opacity(), c.last_before_end);
    frames(1);
    EXPECT_EQ(n->opacity(), c.to);
  }
}

TEST_F(KindsTest, JumpsArcAndLandExactly) {
  Node* a = child();
  a->run(act::jump_by(1, {100, 0}, 50, 2));
  Node* b = child();
  b->set_position({4, 4});
  b->run(act::jump_to(0.3, {10.1f, 10.7f}, 5, 1));
  frames(16);
  EXPECT_EQ(a->position(), Vec2f(25, 50));
  frames(15);
  EXPECT_EQ(a->position(), Vec2f(50, 0));
  EXPECT_EQ(b->position(), Vec2f(10.1f, 10.7f));
  frames(30);
  EXPECT_EQ(a->position(), Vec2f(100, 0));
}

TEST_F(KindsTest, TwoMovesOnOneNodeTheLaterRunWins) {
  Node* n = child();
  n->run(act::move_to(1, {100, 0}));
  n->run(act::move_to(1, {0, 100}));
  frames(31);
  EXPECT_EQ(n->position(), Vec2f(0, 50));
  frames(30);
  EXPECT_EQ(n->position(), Vec2f(0, 100));
}

TEST_F(KindsTest, FrameAnimationShowsEachPictureInTurnAndKeepsTheLast) {
  Manifest::get().set_picture("screw_2.png", {10, 10});
  Manifest::get().set_picture("screw_3.png", {20, 20});
  Manifest::get().set_picture("screw_4.png", {30, 30});
  const std::vector<std::string> pics{"screw_2.png", "screw_3.png", "screw_4.png"};
  Sprite* once = Sprite::create("screw_1.png");
  root()->add_child(once);
  once->set_position({7, 8});
  once->run(act::frames(pics, 0.2));
  Sprite* looping = Sprite::create_empty();
  root()->add_child(looping);
  looping->run(act::repeat(act::frames(pics, 0.2), 4294967295u));
  Sprite* stopped = Sprite::create_empty();
  root()->add_child(stopped);
  stopped->run(act::frames(pics, 0.2));

  frames(1);
  EXPECT_EQ(once->picture(), "screw_2.png");
  frames(12);
  EXPECT_EQ(once->picture(), "screw_3.png");
  EXPECT_EQ(once->content_size(), (Size2f{20, 20}));
  stopped->stop_all_actions();
  frames(12);
  EXPECT_EQ(once->picture(), "screw_4.png");
  frames(12);
  EXPECT_EQ(once->running_actions(), 0);
  EXPECT_EQ(once->picture(), "screw_4.png");
  EXPECT_EQ(once->position(), Vec2f(7, 8));
  EXPECT_EQ(looping->picture(), "screw_2.png");
  EXPECT_EQ(stopped->picture(), "screw_3.png");
}

TEST_F(KindsTest, ProgressToRunsFromTheCurrentPercentage) {
  ProgressBar* bar = ProgressBar::create("bar.png");
  root()->add_child(bar);
  bar->set_percent(20);
  bar->run(act::progress_to(1, 70));
  frames(31);
  EXPECT_FLOAT_EQ(bar->percent(), 45);
  frames(30);
  EXPECT_EQ(bar->percent(), 70);
}

TEST_F(KindsTest, BadDurationsAndTargetsAreHarmless) {
  Node* n = child();
  LogSink::get().clear();
  n->run(act::sequence({act::move_to(-3, {9, 9}), act::frames({"a.png"}, 0.1), act::progress_to(NAN, 5),
                        act::ease(Ease::back_in, act::forever(act::delay(1))), mark("end")}));
  EXPECT_EQ(n->run(nullptr), nullptr);
  frames(10);
  EXPECT_EQ(n->position(), Vec2f(9, 9));
  EXPECT_EQ(marks_, Marks{});  // the forever never ends, easing or not
  EXPECT_GE(LogSink::get().lines().size(), 4u);
  EXPECT_EQ(act::delay(1)->reverse(), nullptr);
}

}  // namespace
}  // namespace eng
