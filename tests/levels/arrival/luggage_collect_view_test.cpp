// Baggage claim: the belt and its bags, the releases on the bubble and the traveller, the four
// travellers in turn and the level end.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "levels/arrival/arrival_fixture.h"
#include "levels/arrival/luggage_collect_view.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

constexpr eng::Vec2f kAtBelt{490, 115};
constexpr float kLift = 60;

std::string bag_picture(int kind) {
  return eng::format("ch_bag_%d.png", kind);
}

class BaggageClaimTest : public arrival_test::SceneTest<luggage_collect_view> {
 protected:
  BaggageClaimTest() : SceneTest(12) {}
  void SetUp() override { enter(); }

  eng::Sprite* bag(int tag) const { return dynamic_cast<eng::Sprite*>(view->child_by_tag(tag)); }
  eng::Vec2f target(int i) const { return view->drop_target[i]->position(); }
  eng::Rect2f target_box(int i) const { return view->drop_target[i]->box(); }

  // The next bag to spawn comes as this kind (spawns fall at 5 s and every 2 s after). An idle draw in
  // the same moment may take the value first; the spawn after that is tried then.
  eng::Sprite* spawn(int kind) {
    for (int tries = 0; tries < 4; ++tries) {
      const double next = 5 + 2.0 * view->spawn_count;
      until(next - 0.05);
      eng::Rng::get().queue_int({kind});
      until(next + 0.05);
      EXPECT_EQ(eng::Rng::get().queued(), 0u);
      eng::Sprite* b = bag(view->spawn_count);
      if (b != nullptr && b->name() == bag_picture(kind)) return b;
    }
    ADD_FAILURE() << "no bag of kind " << kind << " spawned";
    return nullptr;
  }
  // Until the bag has come up the chute, where a finger reaches it.
  void until_reachable(eng::Sprite* b) {
    ASSERT_TRUE(h.run_until([&] { return b->position().y >= 178; }, 4));
  }

  // Presses the bag, slides it so that its centre comes onto `centre` (layer space), lets go.
  void release_at(eng::Sprite* b, eng::Vec2f centre) {
    h.touch_down(1, h.touch_point(b));
    h.step();
    const eng::Vec2f finger = window_of({centre.x, centre.y - kLift});
    h.touch_move(1, finger);
    h.step();
    h.touch_up(1, finger);
    h.step();
  }

  // The bag the bubble asks for now, given on target A once touches are on. `in_flight` runs between
  // the release and give_item.
  void deliver(int n, const std::function<void()>& in_flight = {}) {
    ASSERT_TRUE(h.run_until(
        [&] { return view->want_picture->name() == bag_picture(n) && h.dispatcher_enabled(); }, 15));
    eng::Sprite* b = spawn(n);
    ASSERT_NE(b, nullptr);
    ASSERT_NO_FATAL_FAILURE(until_reachable(b));
    ASSERT_TRUE(h.dispatcher_enabled());
    release_at(b, target(0));
    ASSERT_TRUE(view->is_delivering) << n;
    if (in_flight) in_flight();
    ASSERT_TRUE(h.run_until([&] { return view->wanted_bag == n + 1; }, 2)) << n;
    delivered_at = h.now() - entered;
  }

  eng::SkeletonNode* traveller(int k) const { return passenger::skeleton(view->traveller[k]); }

  double delivered_at = 0;  // when the latest give_item ran
};

// ---- the stage ----

TEST_F(BaggageClaimTest, BuiltOnTheLevelFrame) {
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 3);
  ASSERT_NE(luggage_collect_hand, nullptr);
  ASSERT_NE(luggage_collect_setting, nullptr);
  EXPECT_EQ(luggage_collect_hand->parent(), view);
  EXPECT_EQ(luggage_collect_hand->local_z(), 100);
  EXPECT_EQ(luggage_collect_setting->local_z(), 101);
  EXPECT_FLOAT_EQ(view->scale_x(), 0.85f);
  EXPECT_EQ(view->anchor(), eng::Vec2f(0.5f, 1));

  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  EXPECT_EQ(view->want_bubble->anchor(), eng::Vec2f(0.2f, 0.1f));
  EXPECT_EQ(view->want_picture->parent(), view->want_bubble);
  EXPECT_EQ(view->want_picture->name(), "ch_bag_1.png");
  EXPECT_EQ(view->want_picture->picture(), "ch_bag_1.png");
  EXPECT_EQ(view->want_picture->position(), eng::Vec2f(137, 196));

  // Both drop areas lie behind the hall.
  EXPECT_EQ(target(0), eng::Vec2f(664, 662));
  EXPECT_EQ(target(1), eng::Vec2f(472, 427));
  EXPECT_FLOAT_EQ(view->drop_target[1]->scale_x(), 0.6f);
  for (eng::Sprite* target : view->drop_target) EXPECT_EQ(target->local_z(), -30);

  ASSERT_NE(view->belt, nullptr);
  EXPECT_EQ(view->belt->position(), eng::Vec2f(-90, -5));
  EXPECT_FLOAT_EQ(view->belt->time_scale(), 0.15f);
  EXPECT_EQ(view->belt->current(0)->animation, "Idle");

  arrival_test::expect_waiting(view->traveller, {-500, 140}, 0.6f, 4);
}

TEST_F(BaggageClaimTest, TheFirstTravellerReachesTheBeltAndTheBubbleOpens) {
  until(4.9);
  EXPECT_EQ(view->belt->current(0)->animation, "Idle");
  until(5.05);
  EXPECT_EQ(view->traveller[1]->position(), kAtBelt);
  EXPECT_EQ(traveller(1)->current(0)->animation, "Idle");
  EXPECT_TRUE(traveller(1)->current(0)->loop);
  EXPECT_EQ(view->belt->current(0)->animation, "Animation");
  until(5.95);
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  until(6.55);
  EXPECT_FLOAT_EQ(view->want_bubble->scale_x(), 1.0f);
  EXPECT_EQ(view->want_picture->name(), "ch_bag_1.png");
}

TEST_F(BaggageClaimTest, TheIdleTimerPlaysAGestureAndSettles) {
  until(5.06);  // past the first bag's draw
  eng::Rng::get().queue_int({4});
  ASSERT_TRUE(h.run_until([&] { return traveller(1)->current(0)->animation == "Left_Cross_Down"; }, 6));
  EXPECT_GE(t(), 5.1);
  EXPECT_LT(t(), 5.25);
  EXPECT_EQ(traveller(1)->queued(0), std::vector<std::string>{"Idle_EB"});
  // The tracks are cleared at every tick, so nothing piles up however long the traveller waits.
  until(90);
  EXPECT_LE(traveller(1)->queued_count(0), 1u);
}

// ---- the belt ----

TEST_F(BaggageClaimTest, BagsSpawnFromFiveSecondsEveryTwoAndRideTheBelt) {
  until(4.95);
  EXPECT_EQ(view->spawn_count, 0);
  until(5.05);
  ASSERT_EQ(view->spawn_count, 1);
  eng::Sprite* first = bag(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->local_z(), 7);
  EXPECT_EQ(first->name(), first->picture());
  const int kind = first->picture()[7] - '0';
  EXPECT_FLOAT_EQ(first->scale_x(), kind <= 3 ? 1.3f : 1.0f);
  until(6.95);
  EXPECT_EQ(view->spawn_count, 1);
  until(7.05);
  EXPECT_EQ(view->spawn_count, 2);
  EXPECT_NE(bag(2), nullptr);

  until(8.0);  // first bag: 2 s up the chute, 1 s to the turn
  EXPECT_NEAR(first->position().x, 663, 0.5);
  EXPECT_NEAR(first->position().y, 218, 0.5);
  until(15.25);  // half the long leg
  EXPECT_NEAR(first->position().x, (663 - 1336) / 2.0, 1);
  until(22.45);
  EXPECT_EQ(bag(1), first);
  until(22.55);
  EXPECT_EQ(bag(1), nullptr);  // 17.5 s after its spawn
  EXPECT_NE(bag(2), nullptr);
}

TEST_F(BaggageClaimTest, APickedBagLeavesTheBeltAndIsNeverRemoved) {
  until(8);
  eng::Sprite* b = bag(1);
  ASSERT_NE(b, nullptr);
  h.touch_down(1, h.touch_point(b));
  h.step();
  EXPECT_TRUE(view->is_dragging);
  EXPECT_EQ(view->held_tag, 1);
  EXPECT_EQ(b->local_z(), 101);
  EXPECT_EQ(b->running_actions(), 0);
  const eng::Vec2f finger = window_of({300, 500});
  h.touch_move(1, finger);
  h.step();
  EXPECT_NEAR(b->position().x, 300, 0.1);
  EXPECT_NEAR(b->position().y, 500 + kLift, 0.1);
  until(30);
  EXPECT_EQ(bag(1), b);
}

TEST_F(BaggageClaimTest, ThePickCutsAVoiceBeforeItsTap) {
  until(8);
  const std::size_t before = h.audio().calls().size();
  h.touch_down(1, h.touch_point(bag(1)));
  h.step();
  ASSERT_TRUE(view->is_dragging);
  const auto& calls = h.audio().calls();
  ASSERT_EQ(calls.size(), before + 2);
  EXPECT_EQ(calls[before].kind, eng::AudioCall::Kind::effects_stop_all);
  EXPECT_EQ(calls[before + 1].file, "tap button.mp3");
  EXPECT_EQ(luggage_collect_setting->gear_item->visible(), false);
}

TEST_F(BaggageClaimTest, ATouchOnNoBagDoesNothing) {
  until(8);
  const int taps = plays("tap button.mp3");
  h.tap(window_of({300, 600}));
  h.step();
  EXPECT_FALSE(view->is_dragging);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_TRUE(h.dispatcher_enabled());
}

class WideBagsTest : public BaggageClaimTest {
 protected:
  // Bags wide enough that two neighbours on the belt overlap.
  void SetUp() override {
    enter([this] {
      for (int k = 1; k <= 5; ++k) h.assets().set_picture(bag_picture(k), {600, 110});
    });
  }
};

TEST_F(WideBagsTest, OfTwoBagsUnderTheFingerTheNewerIsPicked) {
  until(10);
  eng::Sprite* older = bag(1);
  eng::Sprite* newer = bag(2);
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newer, nullptr);
  const eng::Rect2f both{std::max(older->box().min_x(), newer->box().min_x()), 218,
                         std::min(older->box().max_x(), newer->box().max_x()), 0};
  const eng::Vec2f at{(both.x + both.w) / 2, 218};
  ASSERT_TRUE(older->box().contains(at));
  ASSERT_TRUE(newer->box().contains(at));
  h.touch_down(1, window_of(at));
  h.step();
  EXPECT_EQ(view->held_tag, 2);
  EXPECT_EQ(newer->running_actions(), 0);
  EXPECT_GT(older->running_actions(), 0);  // still on the belt
}

// ---- releases ----

struct Release {
  const char* name;
  bool right_kind;
  // Where the bag's centre comes down, from the two targets' boxes.
  std::function<eng::Vec2f(const eng::Rect2f& a, const eng::Rect2f& b)> centre;
  int lands_on;  // 0 A, 1 B, -1 falls off
};

void PrintTo(const Release& r, std::ostream* out) {
  *out << r.name;
}

class BaggageReleaseTest : public BaggageClaimTest, public ::testing::WithParamInterface<Release> {};

TEST_P(BaggageReleaseTest, TheBagGoesWhereTheReleaseSays) {
  const Release& r = GetParam();
  eng::Sprite* b = spawn(r.right_kind ? 1 : 3);
  ASSERT_NE(b, nullptr);
  ASSERT_NO_FATAL_FAILURE(until_reachable(b));
  const eng::Vec2f centre = r.centre(target_box(0), target_box(1));
  const int praise = praises(), wrong = wrongs();
  release_at(b, centre);
  const double released = t();
  // The gear comes back with give_item after a right release, at once after a wrong one.
  EXPECT_EQ(luggage_collect_setting->gear_item->visible(), r.lands_on < 0);

  if (r.lands_on >= 0) {
    // The bag flies into the target, then give_item.
    EXPECT_TRUE(view->is_dragging);
    EXPECT_TRUE(h.dispatcher_enabled());
    until(released + 0.35);
    EXPECT_EQ(b->position(), target(r.lands_on));
    EXPECT_EQ(b->scale_x(), 0);
    EXPECT_TRUE(b->box().empty());
    EXPECT_EQ(view->wanted_bag, 1);
    until(released + 0.85);
    EXPECT_EQ(view->wanted_bag, 2);
    EXPECT_FALSE(view->is_dragging);
    EXPECT_EQ(praises(), praise + 1);
    EXPECT_EQ(wrongs(), wrong);
    EXPECT_TRUE(luggage_collect_setting->gear_item->visible());
    EXPECT_EQ(bag(b->tag()), b);  // stays in the scene at scale 0
  } else {
    EXPECT_FALSE(view->is_dragging);
    EXPECT_FALSE(h.dispatcher_enabled());
    EXPECT_EQ(wrongs(), wrong + 1);
    EXPECT_TRUE(luggage_collect_setting->gear_item->visible());
    const float finger_x = b->position().x;
    until(released + 0.75);
    EXPECT_NEAR(b->position().x, finger_x, 0.01);
    EXPECT_EQ(b->position().y, -500);
    EXPECT_EQ(b->rotation(), 5);
    until(released + 0.95);
    EXPECT_FALSE(h.dispatcher_enabled());
    until(released + 1.05);
    EXPECT_TRUE(h.dispatcher_enabled());
    until(released + 3);
    EXPECT_EQ(view->wanted_bag, 1);
    EXPECT_EQ(praises(), praise);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, BaggageReleaseTest,
    ::testing::Values(Release{"RightBagOnA", true,
                              [](const eng::Rect2f& a, const eng::Rect2f&) { return a.centre(); }, 0},
                      Release{"RightBagOnB", true,
                              [](const eng::Rect2f&, const eng::Rect2f& b) {
                                return eng::Vec2f{b.x + 5, b.y + 5};
                              },
                              1},
                      Release{"RightBagOnBothAWins", true,
                              [](const eng::Rect2f&, const eng::Rect2f& b) {
                                return eng::Vec2f{b.max_x() - 5, b.max_y() - 5};
                              },
                              0},
                      Release{"RightBagOutsideBoth", true,
                              [](const eng::Rect2f&, const eng::Rect2f&) {
                                return eng::Vec2f{150, 650};
                              },
                              -1},
                      Release{"WrongBagOnA", false,
                              [](const eng::Rect2f& a, const eng::Rect2f&) { return a.centre(); }, -1},
                      Release{"WrongBagOnB", false,
                              [](const eng::Rect2f&, const eng::Rect2f& b) {
                                return eng::Vec2f{b.x + 5, b.y + 5};
                              },
                              -1}),
    [](const ::testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });

TEST_F(BaggageClaimTest, TheReleaseCasesHitTheTargetsTheyName) {
  // B's lower-left corner reaches B only, B's upper-right corner both; a bag riding the belt neither.
  const eng::Rect2f a = target_box(0), b = target_box(1);
  const auto square = [](eng::Vec2f c) { return eng::Rect2f{c.x, c.y, 120, 120}; };
  EXPECT_FALSE(square({b.x + 5, b.y + 5}).meets(a));
  EXPECT_TRUE(square({b.max_x() - 5, b.max_y() - 5}).meets(a));
  EXPECT_TRUE(square({b.max_x() - 5, b.max_y() - 5}).meets(b));
  for (float x = -700; x <= 1040; x += 10) {
    EXPECT_FALSE(square({x, 218}).meets(a)) << x;
    EXPECT_FALSE(square({x, 218}).meets(b)) << x;
  }
  // The wanted picture shows over target A.
  until(7);
  EXPECT_TRUE(a.contains(view->to_local(view->want_picture->to_world({0, 0}))));
}

TEST_F(BaggageClaimTest, ABagOfTheShownKindCountsWhileTheBubbleIsClosed) {
  // Traveller 1's first bag, then within the 1.5 s before the picture changes another of kind 1.
  eng::Sprite* first = spawn(1);
  eng::Sprite* second = spawn(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NO_FATAL_FAILURE(until_reachable(second));
  release_at(first, target(0));
  ASSERT_TRUE(h.run_until([&] { return view->wanted_bag == 2; }, 1));
  const double given = t();
  h.advance(0.2);
  EXPECT_EQ(view->want_picture->name(), "ch_bag_1.png");
  release_at(second, target(0));
  ASSERT_TRUE(h.run_until([&] { return view->wanted_bag == 3; }, 1));
  EXPECT_LT(t(), given + 1.5);
  // That was traveller 1's second bag: the change follows.
  EXPECT_EQ(traveller(1)->current(0)->animation.rfind("Tap_", 0), 0u);
  EXPECT_FALSE(h.dispatcher_enabled());
}

// ---- travellers in turn ----

TEST_F(BaggageClaimTest, TheFirstTravellerWantsTwoBagsThenTheNextComes) {
  ASSERT_NO_FATAL_FAILURE(deliver(1));
  EXPECT_TRUE(view->scheduled("char_idel_animation"));
  double d = delivered_at;
  until(d + 0.65);
  EXPECT_FLOAT_EQ(view->want_bubble->scale_x(), 1.0f);
  until(d + 0.95);
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  until(d + 1.45);
  EXPECT_EQ(view->want_picture->name(), "ch_bag_1.png");
  until(d + 1.55);
  EXPECT_EQ(view->want_picture->name(), "ch_bag_2.png");
  EXPECT_EQ(view->want_picture->picture(), "ch_bag_2.png");
  until(d + 2.55);
  EXPECT_FLOAT_EQ(view->want_bubble->scale_x(), 1.0f);

  ASSERT_NO_FATAL_FAILURE(deliver(2));
  d = delivered_at;
  // The dance at once, the idle timer off, touches off.
  EXPECT_TRUE(arrival_test::is_dance(traveller(1)->current(0)->animation));
  EXPECT_FALSE(view->scheduled("char_idel_animation"));
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(view->current_character, 1);
  until(d + 1.95);
  EXPECT_EQ(view->next_character, 1);
  EXPECT_EQ(view->traveller[1]->position(), kAtBelt);
  until(d + 2.05);
  // Traveller 1 walks off with the carried bag showing; traveller 2 walks in.
  EXPECT_EQ(view->next_character, 2);
  EXPECT_EQ(traveller(1)->current(0)->animation, "Side_Walk_2");
  EXPECT_EQ(traveller(1)->slot_alpha("side_2"), 1.0f);
  EXPECT_EQ(traveller(1)->slot_alpha("Side_1"), 0.0f);
  EXPECT_GT(view->traveller[1]->running_actions(), 0);
  EXPECT_GT(view->traveller[2]->running_actions(), 0);
  EXPECT_TRUE(view->scheduled("char_idel_animation"));
  until(d + 5.95);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(d + 6.05);
  EXPECT_TRUE(h.dispatcher_enabled());
  until(d + 6.95);
  EXPECT_EQ(view->want_picture->name(), "ch_bag_2.png");
  until(d + 7.05);
  EXPECT_EQ(view->want_picture->name(), "ch_bag_3.png");
  EXPECT_EQ(view->traveller[2]->position(), kAtBelt);
  EXPECT_EQ(view->traveller[1]->position(), eng::Vec2f(1566, 115));
  until(d + 7.45);
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  until(d + 7.75);
  EXPECT_GT(view->want_bubble->scale_x(), 0);
  EXPECT_LT(view->want_bubble->scale_x(), 1);
  until(d + 8.05);
  EXPECT_FLOAT_EQ(view->want_bubble->scale_x(), 1.0f);
  // The bubble opened once: no second grow is pending.
  EXPECT_FALSE(view->scheduled("change_item"));
  EXPECT_EQ(view->want_bubble->running_actions(), 0);

  // The idle timer acts on the traveller at the belt now.
  const auto gesturing = [&](int k) {
    const std::string now = traveller(k)->current(0)->animation;
    return now == "Down" || now == "Left" || now == "Right" || now == "Left_Cross_Down" ||
           now == "Right_Cross_Up" || now == "Idle_EB";
  };
  ASSERT_TRUE(h.run_until([&] { return gesturing(2); }, 6));
  EXPECT_EQ(traveller(1)->current(0)->animation, "Side_Walk_2");
}

// The whole level: every traveller in turn, then the end.
TEST_F(BaggageClaimTest, FiveBagsForFourTravellersEndTheLevel) {
  for (int n = 1; n <= 5; ++n) {
    ASSERT_NO_FATAL_FAILURE(deliver(n));
    const int served = n <= 2 ? 1 : n - 1;
    EXPECT_EQ(view->current_character, served) << n;
  }
  const double d = delivered_at;
  EXPECT_FALSE(h.store().get_bool("islevel13"));
  EXPECT_GT(view->spawn_count, 0);
  until(d + 1.95);
  EXPECT_FALSE(h.store().get_bool("islevel13"));
  EXPECT_TRUE(view->scheduled("create_beg"));
  until(d + 2.05);
  // The last traveller leaves with its bag, nobody comes, the belt stops and so does the spawning.
  EXPECT_TRUE(h.store().get_bool("islevel13"));
  ASSERT_FALSE(h.store().log().empty());
  EXPECT_EQ(h.store().log().back().kind, eng::StoreEntry::Kind::flush);
  EXPECT_EQ(traveller(4)->slot_alpha("Side_1"), 1.0f);
  EXPECT_EQ(view->belt->current(0)->animation, "Idle");
  EXPECT_FALSE(view->scheduled("create_beg"));
  EXPECT_FALSE(view->scheduled("change_item"));
  EXPECT_FALSE(view->want_bubble->visible());
  EXPECT_EQ(view->want_bubble->scale_x(), 0);
  until(d + 2.95);
  EXPECT_EQ(luggage_collect_setting->end_popup->position(), kParked);
  until(d + 3.05);
  EXPECT_EQ(luggage_collect_setting->end_popup->position(), eng::Vec2f(0, 0));
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  until(d + 5.95);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(d + 6.05);
  EXPECT_TRUE(h.dispatcher_enabled());
  const int spawned = view->spawn_count;
  until(d + 30);
  EXPECT_EQ(view->spawn_count, spawned);
}

// A second finger while a right bag flies: the tap picks nothing and its lift changes nothing; a drag
// leaves the flying bag on its way. Each bag counts once, so the level still ends.
struct InFlight {
  const char* name;
  int on_bag;
  bool drag;
};

void PrintTo(const InFlight& c, std::ostream* out) {
  *out << c.name;
}

class BaggageInFlightTest : public BaggageClaimTest, public ::testing::WithParamInterface<InFlight> {};

TEST_P(BaggageInFlightTest, EachBagCountsOnceAndTheLevelEnds) {
  const InFlight& c = GetParam();
  for (int n = 1; n <= 5; ++n) {
    auto meddle = [&] {
      if (n != c.on_bag) return;
      const int taps = plays("tap button.mp3");
      // Right where the bag is flying, so a second release there would meet the target again.
      const eng::Vec2f at = window_of({target(0).x, target(0).y - kLift});
      h.touch_down(2, at);
      h.step();
      EXPECT_EQ(plays("tap button.mp3"), taps);
      if (c.drag) {
        const eng::Vec2f far = window_of({150, 650});
        h.touch_move(2, far);
        h.step();
        EXPECT_NE(bag(view->held_tag)->position(), eng::Vec2f(150, 650 + kLift));
        h.touch_move(2, at);
        h.step();
      }
      h.touch_up(2, at);
      h.step();
      EXPECT_TRUE(view->is_dragging);
      EXPECT_TRUE(h.dispatcher_enabled());
    };
    ASSERT_NO_FATAL_FAILURE(deliver(n, meddle));
    h.advance(1);
    EXPECT_EQ(view->wanted_bag, n + 1) << n;
  }
  until(delivered_at + 3.1);
  EXPECT_TRUE(h.store().get_bool("islevel13"));
  EXPECT_EQ(luggage_collect_setting->end_popup->position(), eng::Vec2f(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    SecondFinger, BaggageInFlightTest,
    ::testing::Values(InFlight{"TapOnTheFirstBag", 1, false}, InFlight{"TapOnTheSecondBag", 2, false},
                      InFlight{"TapOnTheFourthBag", 4, false}, InFlight{"DragOnTheFirstBag", 1, true},
                      InFlight{"DragOnTheSecondBag", 2, true}, InFlight{"DragOnTheFourthBag", 4, true}),
    [](const ::testing::TestParamInfo<InFlight>& info) { return std::string(info.param.name); });

TEST_F(BaggageClaimTest, AfterTheFifthBagNoReleaseIsRight) {
  for (int n = 1; n <= 5; ++n) ASSERT_NO_FATAL_FAILURE(deliver(n));
  const double d = delivered_at;
  // The picture still names bag 5; one of that kind rides the belt when touches come back.
  EXPECT_EQ(view->want_picture->name(), "ch_bag_5.png");
  eng::Sprite* late = spawn(5);
  ASSERT_NE(late, nullptr);
  until(d + 6.1);
  ASSERT_TRUE(h.dispatcher_enabled());
  ASSERT_NE(bag(late->tag()), nullptr);
  ASSERT_NO_FATAL_FAILURE(until_reachable(late));
  const int praise = praises(), wrong = wrongs();
  release_at(late, target(0));
  EXPECT_FALSE(view->is_dragging);
  EXPECT_FALSE(view->is_delivering);
  EXPECT_EQ(wrongs(), wrong + 1);
  h.advance(1.5);
  EXPECT_EQ(late->position().y, -500);
  EXPECT_EQ(view->wanted_bag, 6);
  EXPECT_EQ(praises(), praise);
  EXPECT_EQ(view->next_character, 5);
}

class BaggageWithoutATravellerTest : public BaggageClaimTest {
 protected:
  void SetUp() override {
    enter([] { CharacterSkeleRendererCache.erase("character_3"); });
  }
};

TEST_F(BaggageWithoutATravellerTest, TheLevelGoesOnWithoutIt) {
  ASSERT_NE(view->traveller[3], nullptr);
  EXPECT_EQ(traveller(3), nullptr);
  for (int n = 1; n <= 5; ++n) ASSERT_NO_FATAL_FAILURE(deliver(n));
  until(delivered_at + 3.1);
  EXPECT_TRUE(h.store().get_bool("islevel13"));
}

}  // namespace
