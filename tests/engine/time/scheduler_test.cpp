// Timers: when they fire, catching up, replacing a pending key, unscheduling, pausing.

#include "engine/action/action.h"
#include "engine/time/loop_fixture.h"

namespace eng {
namespace {

// Checks node timers by counting frames: each runs the action pass, then the timers, then drains
// the pool. A timer made before the timer step starts its clock in that frame's step, so a delay
// of 0 fires in frame 1 and a delay of 1 s in frame 61. The other expected frame numbers build on
// that offset, and call-backs record theirs through the fixture's marks.
class SchedulerTest : public LoopTest {};

TEST_F(SchedulerTest, ATimerShorterThanAFrameCatchesUp) {
  Node* n = child();
  int calls = 0;
  float last_dt = 0;
  n->every("fare_change", 0.01, [&](float dt) {
    ++calls;
    last_dt = dt;
  });
  // The first frame only starts the clock. The other 119 make 1.983 s, which holds 198 whole
  // intervals of 0.01 s.
  frames(1 + 119);
  EXPECT_EQ(calls, 198);
  frames(1);  // 2.0 s after the step in which it was scheduled
  EXPECT_EQ(calls, 200);
  // A call gets the timer's own interval, not the length of the frame.
  EXPECT_EQ(last_dt, 0.01f);
}

TEST_F(SchedulerTest, OnceTimersFireOnTheFirstFrameThatReachesTheirTime) {
  struct Case {
    double delay;
    int frame;
  };
  // 0.501 s is 30.06 frames, so it needs a 31st after the starting one and fires in frame 32.
  const Case cases[] = {{0, 1}, {1.0 / 60, 2}, {0.5, 31}, {0.501, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    restart();
    Node* n = child();
    n->once_after("k", c.delay, [this](float) { note("fired"); });
    frames(40);
    EXPECT_EQ(marks_, (Marks{{c.frame, "fired"}}));
    EXPECT_FALSE(n->scheduled("k"));
  }
}

TEST_F(SchedulerTest, EveryFrameSelectorsFirstThenTimersInSchedulingOrder) {
  Node* n = child();
  n->once_after("a", 0, [this](float) { note("a"); });
  n->every_frame("b", [this](float dt) { note(dt == float(1.0 / 60) ? "b" : "b with a wrong dt"); });
  n->every("c", 0, [this](float) { note("c"); });
  // Scheduled from an action call-back: still counts as scheduled this frame.
  n->run(act::call([this, n] { n->once_after("d", 0, [this](float) { note("d"); }); }));
  frames(2);
  // "b" comes first although "a" was scheduled before it. In frame 2 the once timers are gone,
  // while "c", with interval 0, fires once per frame.
  EXPECT_EQ(marks_, (Marks{{1, "b"}, {1, "a"}, {1, "c"}, {1, "d"}, {2, "b"}, {2, "c"}}));
}

TEST_F(SchedulerTest, SchedulingAPendingKeyReplacesAndRestartsIt) {
  Node* n = child();
  n->once_after("change_item", 7, [this](float) { note("first form"); });
  n->every("other", 1, [](float) {});
  frames(121);  // 2 s in
  n->once_after("change_item", 5, [this](float) { note("fired"); });
  // The replaced key moves behind "other", so it also loses its place in the firing order.
  EXPECT_EQ(n->scheduled_keys(), (std::vector<std::string>{"other", "change_item"}));
  frames(400);
  // 5 s from the new request, not 7 s from the old one, and only once.
  EXPECT_EQ(marks_, (Marks{{422, "fired"}}));
}

TEST_F(SchedulerTest, UnschedulingFromInsideStopsEvenTheCatchUpCalls) {
  Node* n = child();
  int calls = 0;
  // Frame 2 has 16 calls due, and the third must cancel the remaining 13.
  n->every("tick", 0.001, [&](float) {
    if (++calls == 3) n->unschedule("tick");
  });
  frames(5);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(n->scheduled("tick"));
}

TEST_F(SchedulerTest, AOnceTimerMayScheduleItselfAgain) {
  Node* n = child();
  int runs = 0;
  std::function<void(float)> again = [&](float) {
    note("fired");
    if (++runs < 2) n->once_after("k", 0.5, again);
  };
  n->once_after("k", 0.5, again);
  // Counted from the firing in frame 31, 30 frames more give 61, with no extra starting frame.
  frames(100);
  // The second one is scheduled during the timer step, so it counts from the next frame.
  EXPECT_EQ(marks_, (Marks{{31, "fired"}, {61, "fired"}}));
}

TEST_F(SchedulerTest, CountAndFirstDelay) {
  Node* n = child();
  // The last two arguments are the number of calls and the first delay: 5 s gives frame 301, then
  // 120 frames between calls.
  n->every(
      "wave", 2, [this](float dt) { note(dt == 2.0f ? "call" : "wrong dt"); }, 3, 5.0);
  frames(700);
  EXPECT_EQ(marks_, (Marks{{301, "call"}, {421, "call"}, {541, "call"}}));
  EXPECT_FALSE(n->scheduled("wave"));
}

TEST_F(SchedulerTest, APausedOwnerKeepsItsRemainingTime) {
  Node* n = child();
  n->once_after("k", 1, [this](float) { note("fired"); });
  frames(30);
  n->exit();
  frames(50);
  n->enter();
  frames(60);
  // 29 frames had counted before the pause. The 50 paused ones add nothing, and the missing 31
  // after frame 80 end at 111.
  EXPECT_EQ(marks_, (Marks{{111, "fired"}}));
}

TEST_F(SchedulerTest, CatchUpIsBoundedAndCleanupRemovesTimers) {
  Node* n = child();
  // Keeps the node alive past its removal, so its keys can still be asked for; the release at the
  // end balances it.
  n->retain();
  int calls = 0;
  n->every("flood", 0.000001, [&](float) { ++calls; });
  n->every("kept", 1, [](float) {});
  frames(2);
  // The second frame alone has over 16,000 calls due, and the limit stops them at 1000.
  EXPECT_EQ(calls, 1000);
  EXPECT_FALSE(LogSink::get().lines().empty());
  n->remove_from_parent(Cleanup::yes);
  frames(2);
  EXPECT_EQ(calls, 1000);
  EXPECT_TRUE(n->scheduled_keys().empty());
  n->release();
}

}  // namespace
}  // namespace eng
