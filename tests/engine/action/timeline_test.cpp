// When things happen: sequences, spawns, repeats, stops and the first step of a new action.

#include <cstdint>
#include <functional>

#include "engine/action/action.h"
#include "engine/scene/node.h"
#include "engine/time/loop_fixture.h"

namespace eng {
namespace {

class TimelineTest : public LoopTest {};

// Frames are 1/60 s. An action run before frame 1 counts no time in frame 1, so something due t seconds
// after the run happens in frame 1 + ceil(60 t).
TEST_F(TimelineTest, EventsLandInTheExpectedFrames) {
  struct Case {
    const char* name;
    std::function<void(Node*)> run;
    int frames;
    Marks expected;
  };
  const Case cases[] = {
      {"sequence durations add up",
       [&](Node* n) {
         n->run(act::sequence(
             {act::delay(0.5), mark("a"), act::delay(0.25), mark("b"), act::delay(5.66), mark("c")}));
       },
       400,
       {{31, "a"}, {46, "b"}, {386, "c"}}},
      {"left-over time carries into the next child",
       [&](Node* n) {
         n->run(act::sequence({act::delay(0.01), act::delay(0.01), act::delay(0.01), act::delay(0.01),
                               act::delay(0.01), mark("done")}));
       },
       10,
       {{4, "done"}}},
      {"a run of instant steps completes in one step, in order",
       [&](Node* n) {
         n->run(act::sequence({act::place({5, 5}), mark("a"), act::hide(),
                               act::call([&, n] { note(n->visible() ? "visible" : "hidden"); }),
                               act::delay(0), act::fade_to(0, 0), act::move_to(0, {100000000, 100000000}),
                               mark("parked"), act::delay(1.0 / 60), mark("next")}));
       },
       5,
       {{1, "a"}, {1, "hidden"}, {1, "parked"}, {2, "next"}}},
      {"zero counts complete at once and instant repeats run whole",
       [&](Node* n) {
         n->run(act::sequence({act::repeat(mark("never"), 0), act::repeat(mark("y"), 3), mark("z")}));
       },
       3,
       {{1, "y"}, {1, "y"}, {1, "y"}, {1, "z"}}},
      {"spawn children stop on their own lengths",
       [&](Node* n) {
         n->run(act::sequence(
             {act::together({Clip::create("short", 0.5, &marks_, &frame_),
                             Clip::create("long", 1.0, &marks_, &frame_), act::scale_to(0.5, 2)}),
              mark("end")}));
       },
       70,
       {{1, "start short"}, {1, "start long"}, {31, "stop short"}, {61, "stop long"}, {61, "end"}}},
      {"each repeat cycle starts and stops its action anew",
       [&](Node* n) {
         n->run(act::sequence({act::repeat(Clip::create("c", 0.25, &marks_, &frame_), 2), mark("end")}));
       },
       40,
       {{1, "start c"}, {16, "stop c"}, {16, "start c"}, {31, "stop c"}, {31, "end"}}},
      {"a forever of an instant step runs once per frame",
       [&](Node* n) { n->run(act::forever(mark("tick"))); },
       3,
       {{1, "tick"}, {2, "tick"}, {3, "tick"}}},
      {"stopping the node from a call-back ends the calling sequence and its siblings",
       [&](Node* n) {
         n->run(act::together(
             {Clip::create("c", 1.0, &marks_, &frame_),
              act::sequence({act::delay(0.2), act::call([n] { n->stop_all_actions(); }), mark("never")})}));
       },
       80,
       {{1, "start c"}, {13, "stop c"}}},
      {"first step: between frames at once, from a call-back or a timer next frame",
       [&](Node* n) {
         n->run(mark("input"));
         n->run(act::sequence({act::delay(1.0 / 60), mark("input + 1/60")}));
         n->run(act::call([this, n] { n->run(mark("from call-back")); }));
         n->once_after("t", 0, [this, n](float) {
           note("timer");
           n->run(mark("from timer"));
           n->run(act::sequence({act::delay(1.0 / 60), mark("from timer + 1/60")}));
         });
       },
       3,
       {{1, "input"},
        {1, "timer"},
        {2, "input + 1/60"},
        {2, "from call-back"},
        {2, "from timer"},
        {2, "from timer + 1/60"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    c.run(child());
    frames(c.frames);
    EXPECT_EQ(marks_, c.expected);
  }
}

TEST_F(TimelineTest, RemoveSelfInsideSequenceEndsItAndFreesTheNode) {
  Node* n = child();
  n->set_tag(7);
  n->run(act::sequence({act::delay(0.1), Clip::create("c", 1, &marks_, &frame_)}));
  n->run(act::sequence({act::delay(0.5), act::remove_self(), mark("after removal")}));
  frames(60);
  EXPECT_EQ(root()->child_by_tag(7), nullptr);
  EXPECT_EQ(marks_, (Marks{{7, "start c"}, {31, "stop c"}}));
}

TEST_F(TimelineTest, StopHooksRunExactlyOncePerStart) {
  Node* a = child();
  a->retain();
  a->run(act::forever(act::sequence({Clip::create("a", 0.25, &marks_, &frame_)})));
  Node* b = child();
  b->run(Clip::create("b", 1.0, &marks_, &frame_));
  Node* c = child();
  c->run(act::repeat(Clip::create("c", 0.5, &marks_, &frame_), 5));
  frames(20);
  a->stop_all_actions();  // between frames, as a touch handler would
  a->stop_all_actions();
  b->remove_from_parent(Cleanup::yes);  // freed here: the destructor must not stop again
  frames(10);
  c->remove_from_parent(Cleanup::yes);
  frames(5);
  a->remove_from_parent(Cleanup::yes);
  a->release();
  EXPECT_EQ(marks_, (Marks{{1, "start a"},
                           {1, "start b"},
                           {1, "start c"},
                           {16, "stop a"},
                           {16, "start a"},
                           {20, "stop a"},
                           {20, "stop b"},
                           {30, "stop c"}}));
}

TEST_F(TimelineTest, RepeatOfTheLargestCountKeepsExactTime) {
  Node* n = child();
  int calls = 0;
  Action* r =
      n->run(act::repeat(act::sequence({act::delay(0.01), act::call([&] { ++calls; })}), 4294967295u));
  EXPECT_EQ(r->duration(), Ticks(60000) * 4294967295);
  frames(1 + 120);  // 2.0 s after the first step
  EXPECT_EQ(calls, 200);
  frames(60 * 60);
  EXPECT_EQ(calls, 200 + 6000);
  EXPECT_EQ(n->running_actions(), 1);
}

}  // namespace
}  // namespace eng
