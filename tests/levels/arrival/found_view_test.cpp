// Lost and found: the shuffle, the items popping onto the counter, the drops on the bubble and the
// owner, the four owners in turn, the level end and a long wait at the counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "levels/arrival/arrival_fixture.h"
#include "levels/arrival/found_view.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

constexpr float kLift = 50;
constexpr eng::Vec2f kGiveSpot{762, 645};

class LostAndFoundTest : public arrival_test::SceneTest<found_view> {
 protected:
  LostAndFoundTest() : SceneTest(13) {}
  void SetUp() override { enter(); }
  void TearDown() override { eng::set_now_seconds({}); }

  eng::Sprite* item(int k) const { return view->thumb[k]; }
  int wanted() const { return view->want_picture->tag(); }
  // Some item the bubble does not ask for.
  int unwanted() const { return wanted() == 1 ? 2 : 1; }
  eng::Rect2f target_box(int i) const { return view->drop_target[i]->box(); }
  bool still() const {
    return view->counter_table->running_actions() == 0 && view->want_bubble->running_actions() == 0;
  }
  void until_ready() {
    ASSERT_TRUE(h.run_until([&] { return still() && h.dispatcher_enabled(); }, 10));
  }

  void press(int k) {
    h.touch_down(1, h.touch_point(item(k)));
    h.step();
  }
  // Presses the item, slides it so that its centre comes onto `centre` (layer space), lets go.
  void release_at(int k, eng::Vec2f centre) {
    press(k);
    const eng::Vec2f finger = window_of({centre.x, centre.y - kLift});
    h.touch_move(1, finger);
    h.step();
    h.touch_up(1, finger);
    h.step();
  }
  // The wanted item into the bubble, once the counter and the bubble are still.
  void give(int n) {
    ASSERT_NO_FATAL_FAILURE(until_ready());
    release_at(wanted(), view->drop_target[0]->position());
    ASSERT_EQ(view->found_count, n);
    dropped_at = t();
  }

  eng::SkeletonNode* owner(int k) const { return passenger::skeleton(view->owner[k]); }

  double dropped_at = 0;  // when the latest right item was dropped
};

// ---- the stage ----

TEST_F(LostAndFoundTest, BuiltOnTheLevelFrame) {
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  ASSERT_NE(found_hand, nullptr);
  ASSERT_NE(found_setting, nullptr);
  EXPECT_EQ(found_hand->parent(), view);
  EXPECT_EQ(found_hand->local_z(), 100);
  EXPECT_EQ(found_setting->local_z(), 101);
  EXPECT_FLOAT_EQ(view->scale_x(), 0.85f);
  EXPECT_EQ(view->anchor(), eng::Vec2f(0.5f, 1));

  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  EXPECT_EQ(view->want_bubble->anchor(), eng::Vec2f(0.2f, 0.1f));
  EXPECT_EQ(view->want_picture->parent(), view->want_bubble);
  EXPECT_EQ(view->want_picture->position(), eng::Vec2f(147, 196));
  // The first wanted item shows its held picture.
  EXPECT_EQ(wanted(), view->item_order[0]);
  EXPECT_EQ(view->want_picture->picture(), eng::format("found_use_%d.png", view->item_order[0]));

  EXPECT_EQ(view->drop_target[0]->position(), eng::Vec2f(752, 642));
  EXPECT_EQ(view->drop_target[1]->position(), eng::Vec2f(505, 456));
  EXPECT_FLOAT_EQ(view->drop_target[1]->scale_x(), 0.6f);
  EXPECT_FALSE(view->drop_target[1]->visible());
  for (eng::Sprite* target : view->drop_target) EXPECT_EQ(target->local_z(), -3);

  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(item(k)->tag(), k);
    EXPECT_EQ(item(k)->local_z(), 5);
    EXPECT_EQ(item(k)->scale_x(), 0);
    EXPECT_EQ(item(k)->position(), view->thumb_slot[k]);
    EXPECT_EQ(item(k)->picture(), eng::format("found_thumb_%d.png", k));
  }
  EXPECT_EQ(view->thumb_slot[5], eng::Vec2f(292, 222));
  EXPECT_EQ(view->thumb_slot[12], eng::Vec2f(70, 230));

  arrival_test::expect_waiting(view->owner, {-500, 50}, 0.7f, 2);
}

TEST_F(LostAndFoundTest, NoTwoItemsShareATouchBox) {
  until(7);
  for (int a = 1; a <= 12; ++a) {
    for (int b = a + 1; b <= 12; ++b) EXPECT_FALSE(item(a)->box().meets(item(b)->box())) << a << " " << b;
    // An item released where it lies reaches no target.
    const eng::Rect2f square{view->thumb_slot[a].x, view->thumb_slot[a].y, 50, 50};
    EXPECT_FALSE(square.meets(target_box(0))) << a;
    EXPECT_FALSE(square.meets(target_box(1))) << a;
  }
  // The wanted picture and the hint's end lie on target A.
  EXPECT_TRUE(target_box(0).contains(view->to_local(view->want_picture->to_world({0, 0}))));
  EXPECT_TRUE(target_box(0).contains({756, 635}));
}

class ShuffleTest : public LostAndFoundTest {
 protected:
  void SetUp() override {
    enter([] { eng::set_now_seconds([] { return std::int64_t(1700000000); }); });
  }
};

TEST_F(ShuffleTest, TheOrderIsAPermutationPrintedLineByLine) {
  std::vector<int> order(view->item_order, view->item_order + 12);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(sorted[k - 1], k);

  std::vector<std::string> printed;
  for (const std::string& line : h.logs().lines())
    if (line.find(",,,") != std::string::npos) printed.push_back(line);
  ASSERT_EQ(printed.size(), 12u);
  for (int j = 0; j < 12; ++j) EXPECT_EQ(printed[j], eng::format("%d,,,%d\n", j, order[j])) << j;

  // The clock seeds it: the same second gives the same order, another second another one.
  view->generate_random(12);
  EXPECT_EQ(std::vector<int>(view->item_order, view->item_order + 12), order);
  eng::set_now_seconds([] { return std::int64_t(1700000001); });
  view->generate_random(12);
  EXPECT_NE(std::vector<int>(view->item_order, view->item_order + 12), order);
}

// ---- the start ----

TEST_F(LostAndFoundTest, ItemsPopInOneByOneEachWithItsSound) {
  until(0.45);
  EXPECT_EQ(item(1)->scale_x(), 0);
  EXPECT_EQ(plays("Panel Entry.mp3"), 0);
  until(0.55);
  EXPECT_GT(item(1)->scale_x(), 0);
  EXPECT_EQ(item(2)->scale_x(), 0);
  EXPECT_EQ(plays("Panel Entry.mp3"), 1);
  // The back-out ease overshoots and settles on 1.
  float highest = 0;
  while (t() < 1.05) {
    h.step();
    highest = std::max(highest, item(1)->scale_x());
  }
  EXPECT_GT(highest, 1.0f);
  EXPECT_EQ(item(1)->scale_x(), 1.0f);
  until(6.55);
  EXPECT_EQ(plays("Panel Entry.mp3"), 12);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(item(k)->scale_x(), 1.0f) << k;
  // Each sound lasts as long as its grow.
  int cut = 0;
  for (const eng::AudioCall& call : h.audio().calls())
    if (call.kind == eng::AudioCall::Kind::effect_stop && call.hit) ++cut;
  EXPECT_EQ(cut, 12);
}

TEST_F(LostAndFoundTest, TheFirstOwnerArrivesThenTheBubbleAndTheHint) {
  until(4.95);
  EXPECT_NE(view->owner[1]->position(), eng::Vec2f(512, 50));
  until(5.05);
  EXPECT_EQ(view->owner[1]->position(), eng::Vec2f(512, 50));
  EXPECT_FALSE(owner(1)->current(0)->animation == "Side_Walk_2");
  until(5.95);
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  EXPECT_EQ(found_hand->hand->opacity(), 0);
  until(6.05);
  EXPECT_EQ(found_hand->hand->opacity(), 255);
  EXPECT_FLOAT_EQ(found_hand->hand->rotation(), 90);
  // Out to the bubble and back, from the first wanted item.
  const eng::Vec2f from = view->thumb_slot[wanted()];
  const eng::Vec2f to{756, 635};
  const double out = 6;
  until(out + 0.99);
  EXPECT_NEAR(found_hand->hand->position().x, to.x, 6);
  EXPECT_NEAR(found_hand->hand->position().y, to.y, 6);
  until(out + 1.99);
  EXPECT_NEAR(found_hand->hand->position().x, from.x, 6);
  EXPECT_NEAR(found_hand->hand->position().y, from.y, 6);
}

TEST_F(LostAndFoundTest, NothingIsPickedBeforeTheBubbleHasGrown) {
  until(6.4);
  press(wanted());
  EXPECT_FALSE(view->is_dragging);
  h.touch_up(1, h.touch_point(item(wanted())));
  h.step();
  until(6.55);
  const int taps = plays("tap button.mp3");
  press(wanted());
  EXPECT_TRUE(view->is_dragging);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(item(wanted())->picture(), eng::format("found_use_%d.png", wanted()));
  EXPECT_EQ(item(wanted())->local_z(), 100);
  EXPECT_FALSE(found_setting->gear_item->visible());
  EXPECT_EQ(found_hand->hand->opacity(), 0);
}

TEST_F(LostAndFoundTest, TheHintHandGoesAtTheFirstPickAndNeverComesBack) {
  until(6.6);
  release_at(unwanted(), {300, 650});
  EXPECT_EQ(found_hand->hand->position(), kParked);
  for (int n = 1; n <= 4; ++n) {
    ASSERT_NO_FATAL_FAILURE(give(n));
    EXPECT_EQ(found_hand->hand->position(), kParked);
  }
  h.advance(8);
  EXPECT_EQ(found_hand->hand->position(), kParked);
}

// ---- picks and drops ----

TEST_F(LostAndFoundTest, PicksWaitForTheCounterAndTheBubble) {
  until(6.6);
  // Any item may be taken; a wrong one keeps the counter busy for 1 s.
  release_at(unwanted(), {300, 650});
  const double wrong_at = t();
  until(wrong_at + 0.9);
  press(wanted());
  EXPECT_FALSE(view->is_dragging);
  h.touch_up(1, h.touch_point(item(wanted())));
  h.step();
  until(wrong_at + 1.05);
  press(unwanted());
  EXPECT_TRUE(view->is_dragging);
  h.touch_up(1, h.touch_point(item(unwanted())));
  h.step();

  // After a right item: the counter for 1 s, then the bubble until it has grown again (2.3 s).
  ASSERT_NO_FATAL_FAILURE(give(1));
  for (double at : {0.5, 1.2, 1.6, 2.0, 2.25}) {
    until(dropped_at + at);
    press(wanted());
    EXPECT_FALSE(view->is_dragging) << at;
    h.touch_up(1, h.touch_point(item(wanted())));
    h.step();
  }
  until(dropped_at + 2.35);
  press(wanted());
  EXPECT_TRUE(view->is_dragging);
}

TEST_F(LostAndFoundTest, ASecondFingerTakesNothingWhileAnItemIsHeld) {
  until(6.6);
  const int first = unwanted(), second = first == 1 ? 3 : 1;
  const int taps = plays("tap button.mp3");
  press(first);
  h.touch_move(1, window_of({600, 400}));
  h.step();
  h.touch_down(2, h.touch_point(item(second)));
  h.step();
  EXPECT_EQ(view->held_thumb, first);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  h.touch_up(2, h.touch_point(item(second)));
  h.step();
  h.touch_up(1, window_of({600, 400}));
  h.step();
  // Both fingers gone: every item is back on its place, none left lying held in the middle.
  h.advance(1.5);
  EXPECT_EQ(view->held_thumb, 0);
  EXPECT_FALSE(view->is_dragging);
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(item(k)->position(), view->thumb_slot[k]) << k;
    EXPECT_EQ(item(k)->local_z(), 5) << k;
    EXPECT_EQ(item(k)->picture(), eng::format("found_thumb_%d.png", k)) << k;
  }
}

struct Drop {
  const char* name;
  bool wanted_item;
  std::function<eng::Vec2f(const eng::Rect2f& a, const eng::Rect2f& b)> centre;
  int lands_on;  // 0 A, 1 B, -1 back to its slot
};

void PrintTo(const Drop& d, std::ostream* out) {
  *out << d.name;
}

class LostAndFoundDropTest : public LostAndFoundTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(LostAndFoundDropTest, TheItemEndsWhereTheDropSays) {
  const Drop& d = GetParam();
  until(6.6);
  const int k = d.wanted_item ? wanted() : unwanted();
  const eng::Vec2f centre = d.centre(target_box(0), target_box(1));
  const int puts = plays("Put Sound.mp3"), bursts = plays("tool_particle.mp3"), praise = praises();
  release_at(k, centre);
  const double dropped = t();
  EXPECT_FALSE(view->is_dragging);
  EXPECT_TRUE(found_setting->gear_item->visible());
  EXPECT_GT(view->counter_table->running_actions(), 0);

  if (d.lands_on >= 0) {
    EXPECT_EQ(view->found_count, 1);
    EXPECT_EQ(view->held_thumb, 0);
    EXPECT_EQ(plays("Put Sound.mp3"), puts + 1);
    EXPECT_EQ(praises(), praise + 1);
    const eng::Vec2f b = view->drop_target[1]->position();
    const eng::Vec2f end = d.lands_on == 0 ? kGiveSpot : eng::Vec2f{b.x, b.y - 90};
    if (d.lands_on == 1) {
      EXPECT_EQ(item(k)->position(), b);  // it jumps there first
    }
    until(dropped + 0.35);
    EXPECT_EQ(plays("tool_particle.mp3"), bursts);
    until(dropped + 0.45);
    EXPECT_EQ(plays("tool_particle.mp3"), bursts + 1);
    until(dropped + 0.55);
    EXPECT_EQ(item(k)->position(), end);
    EXPECT_EQ(item(k)->scale_x(), 0);
    EXPECT_FLOAT_EQ(item(k)->rotation(), 180);
    // Given away: it stays at scale 0 and no finger finds it there.
    until(dropped + 3);
    EXPECT_TRUE(item(k)->box().empty());
    EXPECT_EQ(item(k)->parent(), view);
  } else {
    EXPECT_EQ(view->found_count, 0);
    EXPECT_EQ(plays("Put Sound.mp3"), puts);
    EXPECT_EQ(praises(), praise);
    // It wiggles where it was let go, still held by number, then goes home as a thumbnail.
    EXPECT_EQ(view->held_thumb, k);
    until(dropped + 0.15);
    EXPECT_NE(item(k)->rotation(), 0);
    EXPECT_NE(item(k)->position(), view->thumb_slot[k]);
    until(dropped + 0.55);
    EXPECT_EQ(view->held_thumb, 0);
    EXPECT_EQ(item(k)->rotation(), 0);
    EXPECT_EQ(item(k)->position(), view->thumb_slot[k]);
    EXPECT_EQ(item(k)->local_z(), 5);
    EXPECT_EQ(item(k)->picture(), eng::format("found_thumb_%d.png", k));
    // With its thumbnail's box again.
    EXPECT_FLOAT_EQ(item(k)->box().w, item(k == 1 ? 2 : 1)->box().w);
    EXPECT_EQ(plays("tool_particle.mp3"), bursts);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, LostAndFoundDropTest,
    ::testing::Values(
        Drop{"WantedOnA", true, [](const eng::Rect2f& a, const eng::Rect2f&) { return a.centre(); }, 0},
        Drop{"WantedOnB", true,
             [](const eng::Rect2f&, const eng::Rect2f& b) {
               return eng::Vec2f{b.x + 5, b.y + 5};
             },
             1},
        Drop{"WantedOnBothAFirst", true,
             [](const eng::Rect2f&, const eng::Rect2f& b) {
               return eng::Vec2f{b.max_x() - 3, b.max_y() - 3};
             },
             0},
        Drop{"WantedOutsideBoth", true,
             [](const eng::Rect2f&, const eng::Rect2f&) {
               return eng::Vec2f{300, 650};
             },
             -1},
        Drop{"WrongOnA", false, [](const eng::Rect2f& a, const eng::Rect2f&) { return a.centre(); }, -1}),
    [](const ::testing::TestParamInfo<Drop>& info) { return std::string(info.param.name); });

TEST_F(LostAndFoundTest, TheDropCasesHitTheTargetsTheyName) {
  const eng::Rect2f a = target_box(0), b = target_box(1);
  const auto square = [](eng::Vec2f c) { return eng::Rect2f{c.x, c.y, 50, 50}; };
  EXPECT_FALSE(square({b.x + 5, b.y + 5}).meets(a));
  EXPECT_TRUE(square({b.x + 5, b.y + 5}).meets(b));
  EXPECT_TRUE(square({b.max_x() - 3, b.max_y() - 3}).meets(a));
  EXPECT_TRUE(square({b.max_x() - 3, b.max_y() - 3}).meets(b));
  EXPECT_FALSE(square({300, 650}).meets(a));
  EXPECT_FALSE(square({300, 650}).meets(b));
}

// ---- owners in turn ----

TEST_F(LostAndFoundTest, LaterItemsAreAskedForByTheirThumbnails) {
  ASSERT_NO_FATAL_FAILURE(give(1));
  // The bubble closes 1.3 s to 1.5 s after the drop, changes its picture and is open again at 2.3 s.
  until(dropped_at + 1.25);
  EXPECT_FLOAT_EQ(view->want_bubble->scale_x(), 1.0f);
  until(dropped_at + 1.45);
  EXPECT_EQ(wanted(), view->item_order[0]);
  until(dropped_at + 1.55);
  EXPECT_EQ(wanted(), view->item_order[1]);
  EXPECT_EQ(view->want_picture->picture(), eng::format("found_thumb_%d.png", view->item_order[1]));
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  until(dropped_at + 1.75);
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  until(dropped_at + 2.35);
  EXPECT_FLOAT_EQ(view->want_bubble->scale_x(), 1.0f);
  EXPECT_TRUE(still());
}

TEST_F(LostAndFoundTest, AnOwnersThirdItemBringsTheNextOwner) {
  for (int n = 1; n <= 3; ++n) ASSERT_NO_FATAL_FAILURE(give(n));
  const double d = dropped_at;
  // The dance at once, touches off.
  EXPECT_TRUE(arrival_test::is_dance(owner(1)->current(0)->animation));
  EXPECT_FALSE(h.dispatcher_enabled());
  until(d + 1.45);
  EXPECT_EQ(view->owner[1]->opacity(), 255);
  EXPECT_EQ(view->next_character, 1);
  until(d + 1.55);
  // The owner leaves; its idle loop ends; the next one walks in.
  EXPECT_EQ(view->owner[1]->opacity(), 254);
  EXPECT_EQ(view->next_character, 2);
  EXPECT_EQ(owner(1)->current(0)->animation, "Side_Walk_2");
  EXPECT_GT(view->owner[2]->running_actions(), 0);
  until(d + 4.45);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(wanted(), view->item_order[2]);
  until(d + 4.55);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(view->owner[2]->position(), eng::Vec2f(533, 50));
  EXPECT_EQ(view->owner[1]->position(), eng::Vec2f(1566, 50));
  EXPECT_EQ(wanted(), view->item_order[3]);
  EXPECT_EQ(view->want_picture->picture(), eng::format("found_thumb_%d.png", view->item_order[3]));
  until(d + 4.75);
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  until(d + 5.25);
  EXPECT_FALSE(still());
  until(d + 5.35);
  EXPECT_TRUE(still());
  EXPECT_FLOAT_EQ(view->want_bubble->scale_x(), 1.0f);

  // Only the owner at the counter idles now.
  const std::size_t walked = owner(1)->queued_count(0);
  h.advance(6);
  EXPECT_EQ(owner(1)->queued_count(0), walked);
  EXPECT_EQ(owner(1)->current(0)->animation, "Side_Walk_2");
  EXPECT_NE(owner(2)->current(0)->animation, "Side_Walk_2");
}

TEST_F(LostAndFoundTest, TwelveItemsForFourOwnersEndTheLevel) {
  for (int n = 1; n <= 12; ++n) {
    ASSERT_NO_FATAL_FAILURE(give(n));
    // Owner k is at the counter for items 3(k-1)+1 to 3k.
    EXPECT_EQ(view->next_character, (n - 1) / 3 + 1) << n;
  }
  const double d = dropped_at;
  EXPECT_EQ(view->current_character, 4);
  EXPECT_FALSE(h.store().get_bool("islevel14"));
  until(d + 1.45);
  EXPECT_FALSE(h.store().get_bool("islevel14"));
  until(d + 1.55);
  EXPECT_TRUE(h.store().get_bool("islevel14"));
  ASSERT_FALSE(h.store().log().empty());
  EXPECT_EQ(h.store().log().back().kind, eng::StoreEntry::Kind::flush);
  EXPECT_EQ(view->next_character, 5);
  EXPECT_FALSE(view->scheduled("change_item"));
  until(d + 2.45);
  EXPECT_EQ(found_setting->end_popup->position(), kParked);
  EXPECT_EQ(plays("ending particle.mp3"), 0);
  until(d + 2.55);
  EXPECT_EQ(found_setting->end_popup->position(), eng::Vec2f(0, 0));
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  until(d + 4.45);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(d + 4.55);
  EXPECT_TRUE(h.dispatcher_enabled());
  // Nothing is left to pick.
  for (int k = 1; k <= 12; ++k) EXPECT_TRUE(item(k)->box().empty()) << k;
  EXPECT_EQ(view->owner[4]->position(), eng::Vec2f(1566, 50));
}

class LostAndFoundWithoutAnOwnerTest : public LostAndFoundTest {
 protected:
  void SetUp() override {
    enter([] { CharacterSkeleRendererCache.erase("character_2"); });
  }
};

TEST_F(LostAndFoundWithoutAnOwnerTest, TheLevelGoesOnWithoutIt) {
  EXPECT_EQ(owner(2), nullptr);
  for (int n = 1; n <= 12; ++n) ASSERT_NO_FATAL_FAILURE(give(n));
  until(dropped_at + 2.6);
  EXPECT_TRUE(h.store().get_bool("islevel14"));
  EXPECT_EQ(found_setting->end_popup->position(), eng::Vec2f(0, 0));
}

// Idle clips far longer than the loop's 2 s: the owner at the counter waits for many minutes.
class LongWaitTest : public LostAndFoundTest {
 protected:
  void SetUp() override {
    eng::SkeletonInfo& first = h.assets().skeleton("character_1.json");
    for (const char* clip : {"Down", "Happy", "Idle", "Left", "Right", "Idle_EB"})
      first.animations[clip] = 7.0;
    enter();
  }
};

TEST_F(LongWaitTest, TheIdleQueueStaysBoundedAndKeepsPlaying) {
  until(10);
  std::size_t most = 0;
  int late_starts = 0;  // clips that came on in the last minute
  double previous = 0;
  while (t() < 20 * 60) {
    h.step();
    most = std::max(most, owner(1)->queued_count(0));
    const double now = owner(1)->current(0) ? owner(1)->current(0)->time : 0;
    if (now < previous && t() > 19 * 60) ++late_starts;
    previous = now;
  }
  // The queue filled up to the engine's cap and no further, and new clips still come on.
  EXPECT_EQ(most, eng::SkeletonNode::max_queued);
  EXPECT_GE(late_starts, 8);
  EXPECT_GT(view->background->running_actions(), 0);
  // The dropped clips are logged now and then, not every time.
  int warnings = 0;
  for (const std::string& line : h.logs().lines())
    if (line.find("queue is full") != std::string::npos) ++warnings;
  EXPECT_GT(warnings, 0);
  EXPECT_LT(warnings, 10);
}

}  // namespace
