// Food service: the cabin and the item panel, the two shuffles and the eighteen wishes they give, the
// pick, the drag and the drop, a serve's timeline, sleep, and the end of the level.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/services/rng.h"
#include "levels/arrival/food_view.h"
#include "shell/Hand_Indication.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/loading_add.h"
#include "shell/setting_panel.h"

namespace {

constexpr float kLift = 40;

class FoodViewTest : public game_test::GameTest {
 protected:
  void TearDown() override { eng::set_now_seconds({}); }

  // As the map does it: the loading screen, then the router's fade. The clock the shuffles read is set
  // first; `before` runs once the loading screen stands alone, just before the router builds the scene.
  void enter(std::int64_t clock = 1767225600, const std::function<void()>& before = {}) {
    eng::set_now_seconds([clock] { return clock; });
    launch_to_title();
    open_level(10);
    ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 5));
    if (before) before();
    ASSERT_TRUE(h.run_until([&] { return scene<food_view>() != nullptr; }, 5));
    food = scene<food_view>();
    entered = h.now();
  }

  // Seconds since the scene's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }
  eng::Vec2f window_of(eng::Vec2f in_layer) const { return food->to_world(in_layer); }

  // The seat whose bubble shows, or 0.
  int asking() const {
    for (int k = 1; k <= 4; ++k)
      if (food->thinking_popup[k]->visible()) return k;
    return 0;
  }
  int wish() const { return asking() == 0 ? 0 : food->wish_picture[asking()]->tag(); }
  // A wish stands, fully grown, and touches are on.
  void until_wish() {
    ASSERT_TRUE(h.run_until(
        [&] {
          const int s = asking();
          return s != 0 && food->thinking_popup[s]->scale_x() == 1.0f &&
                 food->thinking_popup[s]->running_actions() == 0 && h.dispatcher_enabled();
        },
        10));
  }

  // Finger down on item k, then up where the item's centre lands on the layer point.
  void press(int k) {
    h.touch_down(1, h.touch_point(food->tool[k]));
    h.step();
  }
  void release_at(eng::Vec2f centre) {
    const eng::Vec2f finger = window_of({centre.x, centre.y - kLift});
    h.touch_move(1, finger);
    h.step();
    h.touch_up(1, finger);
    h.step();
  }
  void drop(int k, eng::Vec2f centre) {
    press(k);
    release_at(centre);
  }

  // The 130 square the drop is tested against, from the lower-left corner of the bubble's box.
  eng::Rect2f bubble_square(int s) const {
    const eng::Rect2f box = food->thinking_popup[s]->box();
    return {box.x, box.y, 130, 130};
  }
  static eng::Rect2f drop_rect(eng::Vec2f centre) { return {centre.x, centre.y, 30, 30}; }
  // The first centre on a grid over `within` whose drop square meets `hit` and none of `miss`.
  static eng::Vec2f centre_where(eng::Rect2f within, eng::Rect2f hit, const std::vector<eng::Rect2f>& miss) {
    for (float x = within.x; x <= within.max_x(); x += 4)
      for (float y = within.y; y <= within.max_y(); y += 4) {
        const eng::Rect2f r = drop_rect({x, y});
        bool clear = r.meets(hit);
        for (const eng::Rect2f& m : miss) clear = clear && !r.meets(m);
        if (clear) return {x, y};
      }
    ADD_FAILURE() << "no such spot";
    return {};
  }

  // The wish that stands now, served on its bubble.
  void serve() {
    ASSERT_NO_FATAL_FAILURE(until_wish());
    const int s = asking();
    const int before = food->complete;
    drop(wish(), food->thinking_popup[s]->box().centre());
    ASSERT_EQ(food->complete, before + 1);
  }

  food_view* food = nullptr;
  double entered = 0;
};

// ---- the stage ----

TEST_F(FoodViewTest, TheCabinAndThePanelAreBuiltOnTheLevelFrame) {
  // The four idle intervals, each a whole 3 or 4.
  enter(1767225600, [] { eng::Rng::get().queue_int({3, 4, 3, 4}); });
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  ASSERT_NE(food_hand, nullptr);
  ASSERT_NE(food_setting, nullptr);
  EXPECT_EQ(food_hand->local_z(), 1000);
  EXPECT_EQ(food_setting->local_z(), 101);
  EXPECT_FLOAT_EQ(food->scale_x(), 0.85f);
  EXPECT_EQ(food->item_start, 0);
  EXPECT_EQ(food->start_count, 0);
  EXPECT_EQ(food->complete, 0);
  EXPECT_EQ(food->drag_z, 100);

  struct Seat {
    const char* json;
    eng::Vec2f at;
    int z;
    eng::Vec2f area, sleep, bubble;
  };
  const Seat seats[5] = {
      {},
      {"character_1.json", {238, 86}, 4, {240, 225}, {282, 302}, {267, 304}},
      {"character_4.json", {57, 83}, 4, {59, 223}, {92, 302}, {72, 309}},
      {"character_2.json", {146, 165}, 2, {146, 301}, {186, 390}, {163, 390}},
      {"character_3.json", {766, 81}, 4, {769, 223}, {808, 294}, {739, 291}},
  };
  const eng::Vec2f homes[5] = {{}, {1035, 586}, {1034, 455}, {1036, 324}, {1035, 196}};
  const eng::Vec2f plates[5] = {{}, {1033, 588}, {1033, 458}, {1033, 328}, {1033, 198}};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    eng::SkeletonNode* s = food->seat_skeleton[k];
    EXPECT_EQ(s->data()->json_file(), seats[k].json);
    EXPECT_EQ(s->position(), seats[k].at);
    EXPECT_EQ(s->local_z(), seats[k].z);
    EXPECT_FLOAT_EQ(s->scale_x(), -0.3f);
    EXPECT_FLOAT_EQ(s->scale_y(), 0.3f);
    EXPECT_EQ(s->current(0)->animation, "Sitting_Happy");
    EXPECT_TRUE(s->current(0)->loop);
    for (const char* slot : {"Bag_1", "Bag_2", "Tolls_1", "bubble", "Side_1"})
      EXPECT_EQ(s->slot_alpha(slot), 0.0f);
    EXPECT_EQ(s->slot_alpha("side_2"), k == 1 ? 0.0f : 1.0f);

    EXPECT_EQ(food->seat_area[k]->picture(), "use_tool_3.png");
    EXPECT_FALSE(food->seat_area[k]->visible());
    EXPECT_EQ(food->seat_area[k]->local_z(), -4);
    EXPECT_FLOAT_EQ(food->seat_area[k]->scale_x(), 1.1f);
    EXPECT_FLOAT_EQ(food->seat_area[k]->scale_y(), 3.8f);
    EXPECT_EQ(food->seat_area[k]->position(), seats[k].area);

    EXPECT_EQ(food->sleep_particle[k]->file(), "SleapParticle.plist");
    EXPECT_FALSE(food->sleep_particle[k]->active());
    EXPECT_EQ(food->sleep_particle[k]->position(), seats[k].sleep);
    EXPECT_EQ(food->sleep_particle[k]->local_z(), 1000);

    eng::Sprite* bubble = food->thinking_popup[k];
    EXPECT_EQ(bubble->position(), seats[k].bubble);
    EXPECT_FALSE(bubble->visible());
    EXPECT_EQ(bubble->scale_x(), 0);
    EXPECT_EQ(bubble->local_z(), 5);
    EXPECT_EQ(bubble->anchor(), (k == 4 ? eng::Vec2f(0.8f, 0.2f) : eng::Vec2f(0.2f, 0.2f)));
    EXPECT_EQ(bubble->flip_x(), k == 4);
    EXPECT_EQ(food->wish_picture[k]->parent(), bubble);
    EXPECT_EQ(food->wish_picture[k]->tag(), k);
    EXPECT_EQ(food->wish_picture[k]->position(),
              eng::Vec2f(bubble->content_size().w * 0.5f, bubble->content_size().h * 0.5f + 15));

    EXPECT_EQ(food->tool[k]->picture(), eng::format("use_tool_%d.png", k));
    EXPECT_EQ(food->tool[k]->tag(), k);
    EXPECT_EQ(food->tool[k]->position(), homes[k]);
    EXPECT_EQ(food->tool_home[k], homes[k]);
    EXPECT_EQ(food->tool[k]->scale_x(), 0);
    EXPECT_EQ(food->tool_back[k]->position(), plates[k]);
    EXPECT_EQ(food->tool_back[k]->scale_x(), 0);
    EXPECT_TRUE(food->scheduled(eng::format("char_%d_idel_animation", k)));
  }

  // The panel slides in from 0.5 s, the plates grow from 1.1 s and the items from 1.2 s.
  until(0.45);
  EXPECT_EQ(food->food_panel->position(), eng::Vec2f(1300, 400));
  until(1.05);
  EXPECT_EQ(food->food_panel->position(), eng::Vec2f(1032, 397));
  until(1.75);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FLOAT_EQ(food->tool_back[k]->scale_x(), 1) << k;
    EXPECT_FLOAT_EQ(food->tool[k]->scale_x(), 1) << k;
  }
  // Seats 1 and 3 fidget at 3 s, seats 2 and 4 at 4 s.
  until(3.05);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(food->seat_skeleton[k]->queued(0).size(), k % 2 == 1 ? 1u : 0u) << k;
  until(4.05);
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(food->seat_skeleton[k]->queued(0), std::vector<std::string>{"Sitting_Idle"});
}

TEST_F(FoodViewTest, BoxesFitTheirUses) {
  enter();
  until(2.0);
  for (int k = 1; k <= 4; ++k) food->thinking_popup[k]->set_scale(1);
  // No two pick boxes meet.
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b) EXPECT_FALSE(food->tool[a]->box().meets(food->tool[b]->box())) << a << b;
  // Seat 1's area reaches the passenger's feet.
  EXPECT_TRUE(food->seat_area[1]->box().contains({238, 86}));
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const eng::Rect2f bubble = food->thinking_popup[k]->box();
    EXPECT_LE(bubble.h, 140);
    EXPECT_GE(bubble.h, food->tool[k]->box().h + 30);
    // The wish picture lies inside the bubble, and a finger on it holds the item's centre in the square.
    const eng::Rect2f wish = h.world_box(food->wish_picture[k]);
    const eng::Vec2f finger = food->to_local(wish.centre());
    EXPECT_TRUE(bubble.contains(food->to_local({wish.x, wish.y})));
    EXPECT_TRUE(bubble.contains(food->to_local({wish.max_x(), wish.max_y()})));
    EXPECT_TRUE(bubble_square(k).contains({finger.x, finger.y + kLift}));
  }
}

// ---- the shuffles and the eighteen wishes ----

// The forward pass with the divisors written out, for the expected orders.
std::vector<int> shuffled(std::int64_t clock, std::vector<int> work, const std::vector<int>& divisors) {
  eng::c_srand(unsigned(clock));
  for (std::size_t i = 0; i < divisors.size(); ++i) std::swap(work[i], work[i + eng::c_rand() / divisors[i]]);
  for (int& v : work) v += 1;
  return work;
}

TEST_F(FoodViewTest, TheShufflesArePrintedAsTheyComeForASetClock) {
  const std::int64_t clock = 1700000000;
  testing::internal::CaptureStdout();
  enter(clock);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::vector<int> r = shuffled(clock, {0, 1, 2, 3}, {536870912, 715827883, 1073741824});
  const std::vector<int> hs = shuffled(clock, {0, 1, 2}, {715827883, 1073741824});
  std::string expected;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(food->rand_character[k], r[std::size_t(k)]) << k;
    expected += eng::format("rand_character===%d,,,%d\n", k, r[std::size_t(k)]);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(food->ch1_hint_store[k], hs[std::size_t(k)]) << k;
    expected += eng::format("ch1_hint_store===%d,,,%d\n", k, hs[std::size_t(k)]);
  }
  EXPECT_NE(printed.find(expected), std::string::npos) << printed;
}

TEST_F(FoodViewTest, EighteenWishesComeInTheOrderTheShufflesGive) {
  for (std::int64_t clock :
       {std::int64_t(1000), std::int64_t(1700000000), std::int64_t(1767225600), std::int64_t(2000000007)}) {
    SCOPED_TRACE(clock);
    if (food != nullptr) h.new_run();
    enter(clock);
    const int* r = food->rand_character;
    const int* hs = food->ch1_hint_store;
    std::vector<std::pair<int, int>> expected, shown;
    for (int n = 0; n < 18; ++n) {
      const int seat = n == 16 ? r[1] : n == 17 ? r[3] : r[n % 4];
      const bool sleep = n == 12 || n == 14 || n == 16 || n == 17;
      expected.emplace_back(seat, sleep ? 4 : hs[n % 3]);
    }
    std::vector<int> slept;
    for (int n = 0; n < 18; ++n) {
      ASSERT_NO_FATAL_FAILURE(until_wish());
      const int s = asking();
      shown.emplace_back(s, wish());
      if (wish() == 4) slept.push_back(s);
      ASSERT_NO_FATAL_FAILURE(serve());
    }
    EXPECT_EQ(shown, expected);
    // Each passenger falls asleep once, in the order R[0], R[2], R[1], R[3].
    EXPECT_EQ(slept, (std::vector<int>{r[0], r[2], r[1], r[3]}));
    EXPECT_EQ(food->complete, 18);
    EXPECT_TRUE(h.store().get_bool("islevel11"));
    // No nineteenth wish.
    h.advance(5);
    EXPECT_EQ(asking(), 0);
  }
}

// ---- pick, drag and drop ----

TEST_F(FoodViewTest, AnItemIsPickedOnlyOnceGrownAndNotWhileItsOwnBubbleMoves) {
  enter();
  // Touches come back with the end of the entry fade, though the scene switched them off.
  until(0.5);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(1.05);
  ASSERT_TRUE(h.dispatcher_enabled());
  // Still at scale 0: no box, no pick.
  h.touch_down(1, window_of(food->tool_home[1]));
  h.step();
  EXPECT_FALSE(food->is_dragging);
  h.touch_up(1, window_of(food->tool_home[1]));
  h.step();

  // While the first bubble grows, its own item cannot be picked; another can.
  until(2.5);
  const int s = asking();
  ASSERT_NE(s, 0);
  ASSERT_GT(food->thinking_popup[s]->running_actions(), 0);
  press(s);
  EXPECT_FALSE(food->is_dragging);
  release_at(food->tool_home[s]);
  const int other = s % 4 + 1;
  const int taps = eng::Audio::get().count_started("tap button.mp3");
  press(other);
  EXPECT_TRUE(food->is_dragging);
  EXPECT_EQ(food->held_tool, other);
  EXPECT_EQ(eng::Audio::get().count_started("tap button.mp3"), taps + 1);
  EXPECT_FALSE(food_setting->gear_item->visible());
  EXPECT_EQ(food->tool[other]->local_z(), food->drag_z);
  // The item rides 40 above the finger.
  h.touch_move(1, window_of({500, 300}));
  h.step();
  EXPECT_EQ(food->tool[other]->position(), eng::Vec2f(500, 340));
  h.touch_up(1, window_of({500, 300}));
  h.step();
  EXPECT_EQ(food->tool[other]->position(), food->tool_home[other]);
  EXPECT_FALSE(food->is_dragging);
}

TEST_F(FoodViewTest, ATouchOnEmptyGroundBeforeAnyPickOnlyShowsThePanel) {
  enter();
  until(1.5);
  ASSERT_EQ(food->held_tool, 0);
  food_setting->Hide_Panal();
  const int z = food->drag_z;
  h.tap(window_of({500, 600}));
  h.step();
  // Nothing held: the panel comes back, the z-order counter moves on, and no item is touched.
  EXPECT_TRUE(food_setting->gear_item->visible());
  EXPECT_EQ(food->drag_z, z + 1);
  EXPECT_FALSE(food->is_dragging);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(food->tool[k]->position(), food->tool_home[k]) << k;
    EXPECT_EQ(food->tool[k]->local_z(), 4) << k;
  }
}

TEST_F(FoodViewTest, ASecondFingerTakesNothingWhileAnItemIsHeld) {
  enter();
  until(1.8);
  const int picks = h.audio().count_started("tap button.mp3");
  h.touch_down(1, h.touch_point(food->tool[3]));
  h.step();
  h.touch_move(1, window_of({700, 420}));
  h.step();
  h.touch_down(2, h.touch_point(food->tool[1]));
  h.step();
  EXPECT_EQ(h.audio().count_started("tap button.mp3"), picks + 1);
  EXPECT_EQ(food->held_tool, 3);
  h.touch_up(2, h.touch_point(food->tool[1]));
  h.step();
  h.touch_up(1, window_of({700, 420}));
  h.step();
  // Both items end at home, none left lying where a finger let it go.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(food->tool[k]->position(), food->tool_home[k]) << k;
}

TEST_F(FoodViewTest, AnItemReleasedBeforeTheFirstWishGoesHome) {
  enter();
  until(1.8);
  const int first = food->rand_character[0];
  drop(food->ch1_hint_store[0], food->seat_area[first]->box().centre());
  EXPECT_EQ(food->complete, 0);
  EXPECT_EQ(food->tool[food->ch1_hint_store[0]]->position(), food->tool_home[food->ch1_hint_store[0]]);
  EXPECT_EQ(food->tool[food->ch1_hint_store[0]]->opacity(), 255);
}

enum class Spot { bubble_alone, seat_area_alone, hidden_bubble_seat, wrong_item_on_seat };
struct DropCase {
  const char* name;
  Spot spot;
  bool served;
};

class FoodDropTest : public FoodViewTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(FoodDropTest, TheDropIsTestedAgainstTheShownBubbleAndItsSeat) {
  const DropCase c = GetParam();
  enter();
  ASSERT_NO_FATAL_FAILURE(until_wish());
  const int s = asking();
  const int w = wish();
  const eng::Rect2f square = bubble_square(s);
  const eng::Rect2f area = food->seat_area[s]->box();
  int item = w;
  eng::Vec2f at;
  switch (c.spot) {
    case Spot::bubble_alone:
      at = centre_where(square, square, {area});
      break;
    case Spot::seat_area_alone:
      at = centre_where(area, area, {square});
      break;
    case Spot::hidden_bubble_seat: {
      // Another seat's area, clear of the asking seat's.
      const int other = s == 4 ? 1 : 4;
      const eng::Rect2f their = food->seat_area[other]->box();
      at = centre_where(their, their, {square, area});
      break;
    }
    case Spot::wrong_item_on_seat:
      item = w % 3 + 1;
      at = area.centre();
      break;
  }
  const int praise_before = [&] {
    int n = 0;
    for (int i = 1; i <= 7; ++i) n += eng::Audio::get().count_started(kPraiseClips[i]);
    return n;
  }();
  drop(item, at);
  int praised = -praise_before;
  for (int i = 1; i <= 7; ++i) praised += eng::Audio::get().count_started(kPraiseClips[i]);

  if (c.served) {
    EXPECT_EQ(food->complete, 1);
    EXPECT_EQ(food->served_seat, s);
    EXPECT_EQ(food->tool[item]->opacity(), 254);
    EXPECT_EQ(praised, 1);
  } else {
    EXPECT_EQ(food->complete, 0);
    EXPECT_EQ(food->tool[item]->opacity(), 255);
    EXPECT_EQ(praised, 0);
    EXPECT_TRUE(food->thinking_popup[s]->visible());
  }
  EXPECT_EQ(food->tool[item]->position(), food->tool_home[item]);
  EXPECT_EQ(food->tool[item]->local_z(), 4);
  EXPECT_FALSE(food->is_dragging);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, FoodDropTest,
    ::testing::Values(DropCase{"OnTheBubbleAlone", Spot::bubble_alone, true},
                      DropCase{"OnTheSeatAreaAlone", Spot::seat_area_alone, true},
                      DropCase{"OnASeatWhoseBubbleIsHidden", Spot::hidden_bubble_seat, false},
                      DropCase{"TheWrongItemOnTheAskingSeat", Spot::wrong_item_on_seat, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// ---- a serve and its timeline ----

TEST_F(FoodViewTest, AServeLocksTouchesUntilTheNextWishHasStood) {
  enter();
  ASSERT_NO_FATAL_FAILURE(until_wish());
  const int s = asking();
  const int w = wish();
  drop(w, food->thinking_popup[s]->box().centre());
  const double served = t();
  ASSERT_EQ(food->complete, 1);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(food->item_start, 1);
  EXPECT_EQ(food->start_count, 1);
  const char* clips[4] = {"", "Sitting_Burger", "Sitting_Water_Bottale", "Sitting_Ipad"};
  EXPECT_EQ(food->seat_skeleton[s]->current(0)->animation, clips[w]);
  EXPECT_FALSE(food->seat_skeleton[s]->current(0)->loop);
  EXPECT_TRUE(food->scheduled(eng::format("char_%d_idel_animation", s)));
  EXPECT_EQ(eng::Audio::get().count_started("tool_particle.mp3"), 0);

  // The wish picture turns twice and ends upright; the bubble waits a second, then shrinks away.
  until(served + 0.45);
  EXPECT_FLOAT_EQ(food->wish_picture[s]->rotation(), 360);
  until(served + 1.05);
  EXPECT_EQ(eng::Audio::get().count_started("tool_particle.mp3"), 1);
  EXPECT_TRUE(food->thinking_popup[s]->visible());
  until(served + 1.25);
  EXPECT_FALSE(food->thinking_popup[s]->visible());
  EXPECT_EQ(food->thinking_popup[s]->scale_x(), 0);

  until(served + 1.25);
  EXPECT_EQ(asking(), 0);
  until(served + 1.35);
  const int next = food->rand_character[1];
  EXPECT_EQ(asking(), next);
  EXPECT_EQ(wish(), food->ch1_hint_store[1]);
  EXPECT_EQ(food->tool[w]->opacity(), 255);
  until(served + 2.25);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(served + 2.35);
  EXPECT_TRUE(h.dispatcher_enabled());
}

TEST_F(FoodViewTest, ASleepingPassengerStaysAsleepForGood) {
  enter();
  for (int n = 0; n < 12; ++n) ASSERT_NO_FATAL_FAILURE(serve());
  ASSERT_NO_FATAL_FAILURE(until_wish());
  const int s = asking();
  ASSERT_EQ(s, food->rand_character[0]);
  ASSERT_EQ(wish(), 4);
  ASSERT_EQ(food->wish_picture[s]->picture(), "use_tool_4.png");
  ASSERT_NO_FATAL_FAILURE(serve());

  eng::SkeletonNode* sleeper = food->seat_skeleton[s];
  EXPECT_EQ(sleeper->current(0)->animation, "Sitting_EyeClose");
  EXPECT_TRUE(sleeper->current(0)->loop);
  EXPECT_EQ(sleeper->slot_alpha("Tolls_1"), 1.0f);
  EXPECT_EQ(sleeper->slot_alpha("bubble"), 1.0f);
  EXPECT_TRUE(food->sleep_particle[s]->active());
  EXPECT_EQ(food->sleep_particle[s]->restart_count(), 1);
  EXPECT_FALSE(food->scheduled(eng::format("char_%d_idel_animation", s)));
  // Through the rest of the wishes nothing wakes it.
  for (int n = 13; n < 18; ++n) ASSERT_NO_FATAL_FAILURE(serve());
  h.advance(10);
  EXPECT_EQ(sleeper->current(0)->animation, "Sitting_EyeClose");
  EXPECT_FALSE(food->scheduled(eng::format("char_%d_idel_animation", s)));
}

// ---- the end ----

TEST_F(FoodViewTest, TheEighteenthServeEndsTheLevel) {
  enter();
  for (int n = 0; n < 17; ++n) ASSERT_NO_FATAL_FAILURE(serve());
  h.store().clear_log();
  ASSERT_NO_FATAL_FAILURE(serve());
  const double ended = t();

  // At once: the unlock key, flushed; touches on; items and plates gone; the panel on its way out.
  EXPECT_EQ(h.store().log_lines(), (std::vector<std::string>{"islevel11=true", "flush"}));
  EXPECT_TRUE(h.dispatcher_enabled());
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(food->tool[k]->scale_x(), 0) << k;
    EXPECT_EQ(food->tool_back[k]->scale_x(), 0) << k;
  }
  EXPECT_FALSE(food->scheduled("display_popup"));
  until(ended + 0.25);
  EXPECT_EQ(food->food_panel->position(), eng::Vec2f(1500, 397));
  EXPECT_EQ(food_setting->end_popup->position(), kParked);
  EXPECT_EQ(eng::Audio::get().count_started("ending particle.mp3"), 0);
  until(ended + 0.55);
  EXPECT_EQ(food_setting->end_popup->position(), eng::Vec2f(0, 0));
  EXPECT_EQ(eng::Audio::get().count_started("ending particle.mp3"), 1);
  until(ended + 1.1);
  EXPECT_FLOAT_EQ(food_setting->end_popup->scale_x(), 1);
  EXPECT_TRUE(h.dispatcher_enabled());

  relaunch();
  EXPECT_TRUE(islevelOpen[11]);
}

}  // namespace
