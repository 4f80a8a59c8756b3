/*
 * Checks the tracks, queues, slots and box of a skeleton node against a skeleton described in the
 * manifest, so no real animation data is needed. Nodes hang under a root that has been entered,
 * since time passes only for running nodes, and the clock moves only when a test steps the timed
 * nodes. Most tests set a clip, queue others behind it, step the time and compare the playing
 * clip, its time and the waiting names. The manifest, log, pool and timed nodes are shared by the
 * whole process, so the fixture clears them around each test.
 */
#include "engine/skeleton/skeleton_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/held.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/manifest.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

using Names = std::vector<std::string>;

class SkeletonTest : public ::testing::Test {
 protected:
  // The manifest entry has to be in place before a node is made from "hero.json"; without it the
  // node would get an empty skeleton.
  void SetUp() override {
    Manifest::get().clear();
    LogSink::get().clear();
    TimedNodes::get().reset();
    SkeletonInfo& hero = Manifest::get().skeleton("hero.json");
    // Lengths are in seconds. "Blink" has none, to test clips that end the moment they start, and
    // "Long" outlasts the pace at which the idle test queues clips.
    hero.animations = {{"Idle", 1.0}, {"Wave", 3.0}, {"Walk", 0.5}, {"Blink", 0.0}, {"Long", 30.0}};
    hero.slots = {"Side_1", "side_2", "Bag/1"};
    // Left, bottom, width, height: x runs from -20 to 80 and y from 0 to 200 around the skeleton's
    // origin.
    hero.box = {-20, 0, 100, 200};
    root_ = Held<Node>(Node::create());
    root_->enter();
  }

  // The root is let go and the pool drained before the tables are cleared, so nodes held only by
  // the pool go while the tables are still filled.
  void TearDown() override {
    root_->exit();
    root_ = Held<Node>();
    Pool::get().drain();
    TimedNodes::get().reset();
    Manifest::get().clear();
    LogSink::get().clear();
  }

  // The root holds the node, so the pointer is good until the node is removed and the pool
  // drained.
  SkeletonNode* spawn(const char* json = "hero.json") {
    SkeletonNode* node = SkeletonNode::from_files(json, "hero.atlas", 1);
    root_->add_child(node);
    return node;
  }

  // One single step, however long, so it can cross the ends of several clips at once; run_frames
  // covers the same time in many small steps.
  static void run_for(double seconds) { TimedNodes::get().advance_all(to_ticks(seconds)); }
  static void run_frames(int frames) {
    for (int i = 0; i < frames; ++i) TimedNodes::get().advance_all(frame_ticks);
  }
  static std::size_t log_lines() { return LogSink::get().lines().size(); }

  Held<Node> root_;
};

// A failed ASSERT leaves this helper only, and the calling test goes on.
void expect_current(const SkeletonNode* node, int track, const char* name, double time) {
  auto now = node->current(track);
  ASSERT_TRUE(now.has_value()) << "track " << track << " is empty";
  EXPECT_EQ(now->animation, name);
  EXPECT_NEAR(now->time, time, 1e-9);
}

struct QueueCase {
  const char* what;
  bool first_loops;  // "Idle" (1 s) plays first, looping or once
  double add_at;     // when "Wave" is queued after it
  double then;       // how long the skeleton runs after the add, in one step
  const char* playing;
  // Time is not wrapped at the end of a pass: a looping 1 s clip reads 2.75 after 2.75 s, not
  // 0.75.
  double time;
  Names waiting;
};

TEST_F(SkeletonTest, QueuedEntryStartsWhenTheOneBeforeItEnds) {
  const QueueCase cases[] = {
      {"looping, added mid-pass: waits for that pass", true, 2.25, 0.5, "Idle", 2.75, {"Wave"}},
      {"looping, added mid-pass: the left-over carries", true, 2.25, 1.0, "Wave", 0.25, {}},
      {"looping, added on a pass boundary: one more pass", true, 2.0, 0.99, "Idle", 2.99, {"Wave"}},
      {"once, still playing: at its end, with carry", false, 0.5, 0.75, "Wave", 0.25, {}},
      {"once, already over: at once", false, 2.5, 0, "Wave", 0, {}},
      {"once, already over: runs from the add", false, 2.5, 0.5, "Wave", 0.5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SkeletonNode* s = spawn();
    s->set_track(0, "Idle", c.first_loops);
    run_for(c.add_at);
    s->queue_on_track(0, "Wave", false);
    run_for(c.then);
    expect_current(s, 0, c.playing, c.time);
    EXPECT_EQ(s->queued(0), c.waiting);
    // Takes the node off the running root so that it no longer advances during later cases.
    s->remove_from_parent();
  }
}

TEST_F(SkeletonTest, WaitingLoopPlaysOneFullPassBeforeTheNextEntry) {
  SkeletonNode* s = spawn();
  s->set_track(0, "Wave", false);
  s->queue_on_track(0, "Idle", true);
  s->queue_on_track(0, "Walk", true);
  EXPECT_EQ(s->queued(0), (Names{"Idle", "Walk"}));
  // Wave takes 3 s, which leaves 0.5 s for Idle.
  run_for(3.5);
  expect_current(s, 0, "Idle", 0.5);
  run_for(0.7);  // Idle started at 3 s, so Walk starts at 4 s
  expect_current(s, 0, "Walk", 0.2);
  EXPECT_TRUE(s->current(0)->loop);
  // One long step crosses several entries at once.
  s->set_track(0, "Walk", false);
  s->queue_on_track(0, "Idle", false);
  s->queue_on_track(0, "Wave", false);
  run_for(2.0);  // Walk 0.5 + Idle 1.0, then 0.5 into Wave
  expect_current(s, 0, "Wave", 0.5);
}

// A clip of length zero could be passed over endlessly within one step, so these cases must end as
// well as give the right times.
TEST_F(SkeletonTest, EntriesOfNoLengthNeverSpin) {
  SkeletonNode* s = spawn();
  s->set_track(0, "Blink", true);
  run_for(10);
  expect_current(s, 0, "Blink", 10);
  s->queue_on_track(0, "Walk", false);  // a loop with no pass to finish gives way at once
  expect_current(s, 0, "Walk", 0);
  s->queue_on_track(0, "Blink", true);
  s->queue_on_track(0, "Blink", true);
  s->queue_on_track(0, "Idle", false);
  // Walk takes 0.5 s, both Blinks take nothing, and the 0.25 s left goes to Idle.
  run_for(0.75);
  expect_current(s, 0, "Idle", 0.25);
  EXPECT_TRUE(s->queued(0).empty());
}

TEST_F(SkeletonTest, SetReplacesAndDropsTheQueueWhileClearLeavesNothing) {
  SkeletonNode* s = spawn();
  s->set_track(0, "Idle", true);
  s->queue_on_track(0, "Wave", false);
  s->queue_on_track(0, "Walk", false);
  run_for(0.4);
  s->set_track(0, "Walk", false);
  expect_current(s, 0, "Walk", 0);
  EXPECT_TRUE(s->queued(0).empty());
  run_for(5);
  expect_current(s, 0, "Walk", 5);  // nothing took over

  s->set_slot_alpha("Side_1", 0);
  // Walk ended long ago, so Wave takes over at once, and clear_track then has to remove a playing
  // clip.
  s->queue_on_track(0, "Wave", false);
  s->clear_track(0);
  EXPECT_FALSE(s->current(0).has_value());
  EXPECT_TRUE(s->queued(0).empty());
  EXPECT_EQ(s->slot_alpha("Side_1"), 0.0f);  // the pose stays as it was
  run_for(10);
  EXPECT_FALSE(s->current(0).has_value());
  s->queue_on_track(0, "Idle", true);  // an empty track starts at once
  expect_current(s, 0, "Idle", 0);
}

TEST_F(SkeletonTest, DroppingTheQueueLeavesWhatPlays) {
  SkeletonNode* s = spawn();
  s->set_track(0, "Wave", false);
  s->queue_on_track(0, "Walk", false);
  s->queue_on_track(0, "Idle", true);
  run_for(1);
  s->drop_queued(0);
  s->drop_queued(5);  // a track never used: nothing
  expect_current(s, 0, "Wave", 1);
  EXPECT_TRUE(s->queued(0).empty());
  // The start is worked out from Wave alone: 1 s has run, 2 s remain, and the dropped entries add
  // nothing. A step that ends exactly on the boundary already shows the next clip at time 0.
  s->queue_on_track(0, "Idle", true);  // after the clip that plays, as before
  run_for(2);
  expect_current(s, 0, "Idle", 0);
}

TEST_F(SkeletonTest, TracksRunIndependently) {
  SkeletonNode* s = spawn();
  s->set_track(0, "Idle", true);
  s->set_track(1, "Walk", true);
  s->queue_on_track(1, "Wave", false);
  run_for(0.25);
  // Track 0 is 0.25 s into its pass, so Long is due at 1.0 s, while the last check of that track
  // comes at 0.75 s.
  s->queue_on_track(0, "Long", false);
  run_for(0.5);  // track 1 switched at 0.5 s, track 0 still in its first pass
  expect_current(s, 0, "Idle", 0.75);
  EXPECT_EQ(s->queued(0), Names{"Long"});
  expect_current(s, 1, "Wave", 0.25);
  s->clear_track(0);
  EXPECT_FALSE(s->current(0).has_value());
  expect_current(s, 1, "Wave", 0.25);
  s->clear_tracks();
  EXPECT_FALSE(s->current(1).has_value());
  EXPECT_FALSE(s->current(7).has_value());  // never used
}

TEST_F(SkeletonTest, UnknownNamesAreNoOpsWithOneLogLine) {
  SkeletonNode* s = spawn();
  s->set_track(0, "Idle", true);
  s->queue_on_track(0, "Wave", false);
  s->set_slot_alpha("side_2", 0.5f);
  struct Case {
    const char* name;
    // Calls that return nothing use the comma operator to yield true, so both kinds fit one table.
    std::function<bool()> call;  // the return value, where there is one
    bool returns;
  };
  const Case cases[] = {
      {"idle", [&] { return s->set_track(0, "idle", false), true; }, true},
      {"Nope", [&] { return s->queue_on_track(0, "Nope", true), true; }, true},
      {"side_1", [&] { return s->set_slot_alpha("side_1", 0); }, false},  // exact case only
      {"Side_2", [&] { return s->set_slot_color("Side_2", 1, 0, 0, 1); }, false},
      {"Bag/2", [&] { return s->set_slot_alpha("Bag/2", 1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = log_lines();
    EXPECT_EQ(c.call(), c.returns);
    // An ASSERT, because the next line reads the last log line and needs it to belong to this
    // call.
    ASSERT_EQ(log_lines(), before + 1);
    EXPECT_NE(LogSink::get().lines().back().find(c.name), std::string::npos);
    expect_current(s, 0, "Idle", 0);
    EXPECT_EQ(s->queued(0), Names{"Wave"});
    EXPECT_EQ(s->slot_alpha("side_2"), 0.5f);
    EXPECT_EQ(s->slot_alpha("Side_1"), 1.0f);
  }
  // An unknown slot reads as no value, which tells it apart from a slot with alpha 0.
  EXPECT_FALSE(s->slot_alpha("side_1").has_value());
  EXPECT_TRUE(s->set_slot_alpha("Bag/1", 0));
}

TEST_F(SkeletonTest, MissingFileGivesAnEmptySkeletonNamedInOneLine) {
  const std::size_t before = log_lines();
  SkeletonNode* s = spawn("no_such.json");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(log_lines(), before + 1);
  EXPECT_NE(LogSink::get().lines().back().find("no_such.json"), std::string::npos);
  EXPECT_TRUE(s->data()->empty());
  // The box an empty skeleton falls back to, not the one of "hero.json".
  EXPECT_EQ(s->box(), (Rect2f{-50, 0, 100, 200}));
  s->set_track(0, "Idle", true);
  EXPECT_FALSE(s->current(0).has_value());
  EXPECT_FALSE(s->set_slot_alpha("Side_1", 0));
  run_for(1);
  s->reset_to_setup_pose();
  // Null data gives a node too, never a null pointer.
  EXPECT_NE(SkeletonNode::from_data(nullptr), nullptr);
}

TEST_F(SkeletonTest, NodesShareDataButKeepTheirOwnState) {
  SkeletonNode* a = spawn();
  SkeletonNode* b = SkeletonNode::from_data(a->data());
  root_->add_child(b);
  EXPECT_EQ(b->data(), a->data());
  // A hold of the test's own, so the data can still be examined after both nodes are gone.
  Held<SkeletonData> data(a->data());

  a->set_track(0, "Idle", true);
  a->set_slot_alpha("Side_1", 0);
  a->set_scale_x(-0.3f);
  run_for(0.5);
  b->set_track(0, "Wave", false);
  b->set_time_scale(2);
  run_for(0.5);
  // Both read 1.0 by different routes: a ran 0.5 s twice at normal speed, b ran 0.5 s once at
  // double speed.
  expect_current(a, 0, "Idle", 1.0);
  expect_current(b, 0, "Wave", 1.0);
  EXPECT_EQ(b->slot_alpha("Side_1"), 1.0f);
  EXPECT_EQ(b->scale_x(), 1.0f);
  EXPECT_EQ(a->time_scale(), 1.0f);

  a->set_slot_color("side_2", 0.5f, 0.25f, 0, 0);
  a->reset_to_setup_pose();
  EXPECT_EQ(a->slot_color("Side_1"), SlotColor{});
  EXPECT_EQ(a->slot_color("side_2"), SlotColor{});

  a->remove_from_parent();
  b->remove_from_parent();
  Pool::get().drain();  // both nodes are gone; the data lives on for whoever still holds it
  EXPECT_EQ(data->ref_count(), 1);
  EXPECT_TRUE(data->duration("Wave").has_value());
}

TEST_F(SkeletonTest, TimeScaleSpeedsTheTracksOnly) {
  struct Case {
    float scale;
    float kept;
    double after_one_second;
  };
  // A negative scale is kept as 0, so a track can stand still but not run backwards.
  const Case cases[] = {{1, 1, 1}, {0.08f, 0.08f, 0.08}, {1.3f, 1.3f, 1.3}, {0, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    SkeletonNode* s = spawn();
    s->set_time_scale(c.scale);
    EXPECT_EQ(s->time_scale(), c.kept);
    s->set_track(0, "Long", false);
    // Sixty frames make 1 s; many small steps would let rounding of the scaled time add up and
    // show.
    run_frames(60);
    EXPECT_NEAR(s->current(0)->time, c.after_one_second, 1e-6);
    s->remove_from_parent();
  }
  // Queue timing follows the scaled clock: at half speed a 1 s pass takes 2 s.
  SkeletonNode* s = spawn();
  s->set_time_scale(0.5f);
  s->set_track(0, "Idle", true);
  s->queue_on_track(0, "Wave", false);
  // 1.9 s at half speed is 0.95 s of Idle; 0.2 s later the scaled time is 1.05 s, which puts Wave
  // at 0.05 s.
  run_for(1.9);
  expect_current(s, 0, "Idle", 0.95);
  run_for(0.2);
  expect_current(s, 0, "Wave", 0.05);
}

TEST_F(SkeletonTest, NoTimePassesWhileTheNodeIsNotRunning) {
  SkeletonNode* s = spawn();
  s->set_track(0, "Idle", true);
  // Keeps the node alive while it has no parent.
  Held<SkeletonNode> keep(s);
  s->remove_from_parent(Cleanup::no);
  run_for(1);
  // Even a direct call does nothing while the node is not running.
  s->advance(to_ticks(1));
  expect_current(s, 0, "Idle", 0);
  root_->add_child(s);
  run_for(0.5);
  expect_current(s, 0, "Idle", 0.5);
}

struct IdleCase {
  const char* clip;
  std::size_t expected_max;  // the most entries ever waiting
  double length;             // the clip's length in the fixture
};

// Ten minutes at one clip per 2 s make 300 requests. Wave lasts 3 s, so about 200 get played and
// some 100 are left waiting. Long lasts 30 s, so about 20 get played and the rest would pile up
// without the limit.
TEST_F(SkeletonTest, IdleLoopQueueStaysBoundedOverTenMinutes) {
  // An idle loop that queues a clip every 2 s: clips longer than that make the queue grow.
  const IdleCase cases[] = {{"Wave", 100, 3.0}, {"Long", SkeletonNode::max_queued, 30.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    const std::size_t before = log_lines();
    SkeletonNode* s = spawn();
    s->set_track(0, "Idle", true);
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
      // 120 frames are 2 s.
      if (frame % 120 == 0) s->queue_on_track(0, c.clip, false);
      run_frames(1);
      most = std::max(most, s->queued_count(0));
      ASSERT_LE(s->queued_count(0), SkeletonNode::max_queued);
      // A full queue still moves: the clip on show never outlives its own length.
      if (s->current(0)->animation == c.clip) {
        // The leeway of 0.05 s is three frames.
        ASSERT_LE(s->current(0)->time, c.length + 0.05) << frame;
      }
    }
    EXPECT_NEAR(double(most), double(c.expected_max), 1.0);
    EXPECT_LE(log_lines() - before, 2u);  // drops are logged lightly
    EXPECT_EQ(s->current(0)->animation, c.clip);
    s->remove_from_parent();
  }
}

struct BoxCase {
  float creation_scale;
  float sx, sy, rotation;
  Rect2f expected;
};

// The second case by numbers: x from -20 to 80 times -0.5 gives 10 to -40, and at position 300
// that is 260 to 310, so the width is 50. For the quarter turn, the height of 200 becomes the
// width, and x from -20 to 80 becomes y from 20 down to -80, so the box starts at 100 - 80 = 20.
TEST_F(SkeletonTest, BoxIsTheSetupPoseBoxThroughTheNodeTransform) {
  const BoxCase cases[] = {
      {1, 1, 1, 0, {280, 100, 100, 200}},
      {1, -0.5f, 0.5f, 0, {260, 100, 50, 100}},  // mirrored about the anchor, width stays positive
      {1, 1, 1, 90, {300, 20, 200, 100}},        // clockwise: up becomes right
      {2, -1, 1, 0, {140, 100, 200, 400}},
      {1, 0, 1, 0, {300, 100, 0, 200}},  // empty at the pivot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.rotation);
    SkeletonNode* s = SkeletonNode::from_files("hero.json", "hero.atlas", c.creation_scale);
    EXPECT_EQ(s->anchor(), Vec2f(0.5f, 0.5f));
    // With no content size the anchor shifts nothing, so the node's position is the skeleton's own
    // origin.
    EXPECT_EQ(s->content_size(), Size2f{});
    s->set_position({300, 100});
    s->set_scale_x(c.sx);
    s->set_scale_y(c.sy);
    s->set_rotation(c.rotation);
    s->set_track(0, "Wave", true);  // animations do not move the box
    const Rect2f box = s->box();
    EXPECT_NEAR(box.x, c.expected.x, 1e-3);
    EXPECT_NEAR(box.y, c.expected.y, 1e-3);
    EXPECT_NEAR(box.w, c.expected.w, 1e-3);
    EXPECT_NEAR(box.h, c.expected.h, 1e-3);
  }
}

}  // namespace
}  // namespace eng
