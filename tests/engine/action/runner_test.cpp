// The runner's bookkeeping: counts, refusals, pauses, copies, one-action stops and a new run.

#include "engine/action/action.h"
#include "engine/time/loop_fixture.h"

namespace eng {
namespace {

class RunnerTest : public LoopTest {};

TEST_F(RunnerTest, CountsFromTheRunCallUntilThePassInWhichTheActionEnds) {
  Node* n = child();
  Node* kid = Node::create();
  n->add_child(kid);
  n->run(act::delay(0.5));
  n->run(act::forever(act::delay(1)));
  kid->run(act::delay(5));
  EXPECT_EQ(n->running_actions(), 2);  // before any step
  frames(30);
  EXPECT_EQ(n->running_actions(), 2);
  frames(1);  // the 0.5 s wait ends in this pass
  EXPECT_EQ(n->running_actions(), 1);
  Node* idle = Node::create();  // not running: its action waits but counts
  idle->retain();
  idle->run(act::delay(0));
  frames(3);
  EXPECT_EQ(idle->running_actions(), 1);
  idle->stop_all_actions();
  EXPECT_EQ(idle->running_actions(), 0);
  idle->release();
}

TEST_F(RunnerTest, AnActionRunsOnOneNodeAtATime) {
  Node* a = child();
  Node* b = child();
  Action* move = a->run(act::move_to(1, {60, 0}));
  LogSink::get().clear();
  b->run(move);
  Action* wait = act::delay(1);
  a->run(act::sequence({wait}));
  b->run(wait);  // held by a running sequence
  EXPECT_EQ(LogSink::get().lines().size(), 2u);
  EXPECT_EQ(b->running_actions(), 0);
  b->run(move->clone());
  frames(31);
  EXPECT_EQ(a->position(), Vec2f(30, 0));
  EXPECT_EQ(b->position(), Vec2f(30, 0));
}

TEST_F(RunnerTest, PausedNodesKeepTheirProgress) {
  Node* early = Node::create();  // set up before it runs, as a scene's init does
  early->retain();
  early->run(act::sequence({act::delay(0.5), mark("early")}));
  Node* n = child();
  n->run(act::sequence({act::delay(1), mark("paused")}));
  frames(30);
  n->exit();
  frames(50);
  root()->add_child(early);  // enters between frames 80 and 81
  n->enter();
  frames(60);
  early->release();
  // The early node counts from its entry: 30 frames. The paused one had 29 frames and needs 31 more.
  EXPECT_EQ(marks_, (Marks{{110, "early"}, {111, "paused"}}));
}

TEST_F(RunnerTest, StopOneActionAndRunAgainFromACallBack) {
  Node* n = child();
  Action* spin = n->run(act::forever(act::rotate_by(1, 90)));
  n->run(act::sequence({act::delay(0.1), act::call([this, n] {
                          n->stop_all_actions();
                          n->run(act::sequence({mark("restarted")}));
                        })}));
  frames(4);
  n->stop_action(spin);
  EXPECT_EQ(n->running_actions(), 1);
  frames(4);
  EXPECT_EQ(n->rotation(), 4.5f);
  EXPECT_EQ(marks_, (Marks{{8, "restarted"}}));
  EXPECT_EQ(n->running_actions(), 0);
}

TEST_F(RunnerTest, ResetDropsEverythingWithoutStopHooks) {
  Node* n = child();
  n->run(Clip::create("c", 1, &marks_, &frame_));
  frames(2);
  ActionRunner::get().reset();
  frames(100);
  EXPECT_EQ(n->running_actions(), 0);
  EXPECT_EQ(marks_, (Marks{{1, "start c"}}));
}

}  // namespace
}  // namespace eng
