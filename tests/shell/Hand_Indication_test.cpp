// The hint overlay: what shows when, for each operation, and how the operations combine.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/make.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "shell/Hand_Indication.h"
#include "shell/game_fixture.h"

namespace {

// Each test gets a new overlay in a scene that is already running, so actions started on its
// sprites move on as the test advances the clock.
class HandTest : public game_test::GameTest {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use hint without checking
  // it for null.
  void SetUp() override {
    eng::Scene* scene = eng::Scene::create();
    hint = eng::make<Hand_Indication>();
    ASSERT_NE(hint, nullptr);
    scene->add_child(hint, 100);
    eng::Director::get().run(scene);
  }

  // Not the opposite of parked: a sprite that waits out its delay already stands at its place with
  // zero opacity, so it neither shows nor is parked.
  static bool shows(const eng::Sprite* s) { return s->opacity() > 0 && s->position() != kParked; }
  static bool parked(const eng::Sprite* s) { return s->opacity() == 0 && s->position() == kParked; }
  // Advances to `seconds` after the operation was called.
  void at(double seconds) { h.advance(seconds - (h.now() - start_)); }
  // Must come right before the operation is called, since at() counts from here. Later at() times
  // must ascend, because the clock is moved by the difference.
  void begin() { start_ = h.now(); }

  Hand_Indication* hint = nullptr;
  double start_ = 0;
};

// The hand and the arrow start at scale 0 but the ring at 1, so the scales are checked one by one.
TEST_F(HandTest, RightAfterCreationNothingShows) {
  for (eng::Sprite* s : {hint->hand, hint->round1, hint->arrow}) EXPECT_TRUE(parked(s));
  EXPECT_FLOAT_EQ(hint->hand->scale_x(), 0);
  EXPECT_FLOAT_EQ(hint->hand->scale_y(), 0);
  EXPECT_FLOAT_EQ(hint->arrow->scale_x(), 0);
  EXPECT_FLOAT_EQ(hint->round1->scale_x(), 1);
  EXPECT_EQ(hint->hand->anchor(), (eng::Vec2f{0.3f, 1}));
  EXPECT_EQ(hint->arrow->anchor(), (eng::Vec2f{0.5f, 0}));
  EXPECT_EQ(hint->hand->picture(), "Hand_Indication.png");
  EXPECT_EQ(hint->round1->picture(), "Round_indication.png");
  EXPECT_EQ(hint->arrow->picture(), "arrow.png");
}

// The overlay differs from test to test, so a case holds functions that take it, not a sprite. The
// delay must repeat the one passed inside call.
struct ShowCase {
  const char* name;
  std::function<void(Hand_Indication*)> call;
  std::function<eng::Sprite*(Hand_Indication*)> node;
  double delay;
  double showing;  // seconds from the end of the delay until the node is parked again
};

// The showing time is the count times one pass, 1.5 s for a one-way move, plus a 0.1 s lead-in for
// the ring and the arrow: two ring rounds give 0.1 + 2 * 0.8 = 1.7 s.
std::vector<ShowCase> show_cases() {
  auto hand = [](Hand_Indication* x) { return x->hand; };
  return {
      {"OneWayMove x2",
       [](Hand_Indication* x) {
         x->OneWayMove({100, 100}, {300, 300}, 30, 1, 1, 2);
       },
       hand, 1, 2 * 1.5},
      {"TowWayMove x1",
       [](Hand_Indication* x) {
         x->TowWayMove({100, 100}, {300, 300}, 0, 0.5, 1.2f, 1);
       },
       hand, 0.5, 2},
      {"Blink x3",
       [](Hand_Indication* x) {
         x->Blink({200, 200}, 0, 0.5, 1, 3);
       },
       hand, 0.5, 3},
      {"Round1Indi1 x2",
       [](Hand_Indication* x) {
         x->Round1Indi1({200, 200}, 0.2, 2);
       },
       [](Hand_Indication* x) { return x->round1; }, 0.2, 0.1 + 2 * 0.8},
      {"ArrowHint x3",
       [](Hand_Indication* x) {
         x->ArrowHint({200, 200}, 90, 0, 1, 3);
       },
       [](Hand_Indication* x) { return x->arrow; }, 0, 0.1 + 3 * 0.5},
  };
}

// The cases share one overlay and the first three share the hand, so each must end parked before
// the next begins. OneWayMove is looked at 0.95, 1.05, 3.95 and 4.05 s after its call.
TEST_F(HandTest, EachShowOperationShowsAfterItsDelayForItsCountThenParks) {
  for (const ShowCase& c : show_cases()) {
    SCOPED_TRACE(c.name);
    eng::Sprite* s = c.node(hint);
    begin();
    c.call(hint);
    // With no delay, as for the arrow, there is no moment before the show to look at.
    if (c.delay > 0.05) {
      at(c.delay - 0.05);
      EXPECT_FALSE(shows(s));
    }
    at(c.delay + 0.05);
    EXPECT_TRUE(shows(s));
    at(c.delay + c.showing - 0.05);
    EXPECT_TRUE(shows(s));
    at(c.delay + c.showing + 0.05);
    EXPECT_TRUE(parked(s));
    EXPECT_EQ(s->running_actions(), 0);
  }
}

// The clock is not advanced here, so the place, angle and scale must be set by the call itself and
// not when the delay ends.
TEST_F(HandTest, ShowOperationsSetPlaceAngleAndScaleAtOnce) {
  hint->TowWayMove({120, 340}, {500, 340}, 45, 2, 1.2f, -1);
  EXPECT_EQ(hint->hand->position(), (eng::Vec2f{120, 340}));
  EXPECT_FLOAT_EQ(hint->hand->rotation(), 45);
  EXPECT_FLOAT_EQ(hint->hand->scale_x(), 1.2f);
  EXPECT_FLOAT_EQ(hint->hand->scale_y(), 1.2f);
  hint->ArrowHint({700, 200}, -90, 1, 0.8f, -1);
  EXPECT_EQ(hint->arrow->position(), (eng::Vec2f{700, 200}));
  EXPECT_FLOAT_EQ(hint->arrow->rotation(), -90);
  EXPECT_FLOAT_EQ(hint->arrow->scale_x(), 0.8f);
}

TEST_F(HandTest, CountMinusOneShowsUntilHidden) {
  hint->OneWayMove({100, 100}, {300, 300}, 0, 0, 1, -1);
  hint->Round1Indi1({400, 400}, 0, -1);
  hint->ArrowHint({500, 500}, 0, 0, 1, -1);
  // At 1.5 s a pass this is 40 whole passes of the hand and 0.7 s of the next, so the look falls
  // in the middle of a movement.
  h.advance(60.7);
  EXPECT_TRUE(shows(hint->hand));
  EXPECT_TRUE(shows(hint->round1));
  EXPECT_TRUE(shows(hint->arrow));
  hint->HideHand();
  hint->HideRound1();
  hint->HideArrow();
  for (eng::Sprite* s : {hint->hand, hint->round1, hint->arrow}) {
    EXPECT_TRUE(parked(s));
    EXPECT_EQ(s->running_actions(), 0);
  }
  // A loop that outlived the hiding would bring its sprite back within this time.
  h.advance(3);
  for (eng::Sprite* s : {hint->hand, hint->round1, hint->arrow}) EXPECT_TRUE(parked(s));
}

TEST_F(HandTest, BlinkReplacesAMovementInProgress) {
  hint->OneWayMove({100, 100}, {300, 300}, 0, 0, 1, -1);
  h.advance(0.5);
  hint->Blink({600, 200}, 0, 0, 1, -1);
  // One action, where a second OneWayMove would make two: Blink stops what the hand was doing. A
  // movement left running would also pull the hand off its new place.
  EXPECT_EQ(hint->hand->running_actions(), 1);
  EXPECT_EQ(hint->hand->position(), (eng::Vec2f{600, 200}));
  h.advance(1.2);
  EXPECT_EQ(hint->hand->position(), (eng::Vec2f{600, 200}));
}

TEST_F(HandTest, TwoMovementsWithoutHideRunTogetherAndBothEndParked) {
  hint->OneWayMove({100, 100}, {300, 300}, 0, 0, 1, 2);
  hint->OneWayMove({500, 100}, {700, 300}, 0, 0.5, 1, 1);
  EXPECT_EQ(hint->hand->running_actions(), 2);
  // The second movement ends first, at 0.5 + 1.5 = 2 s, and the first at 2 * 1.5 = 3 s. The hand
  // must be parked once both are over.
  h.advance(2.05);
  EXPECT_EQ(hint->hand->running_actions(), 1);
  h.advance(1);
  EXPECT_EQ(hint->hand->running_actions(), 0);
  EXPECT_TRUE(parked(hint->hand));
}

TEST_F(HandTest, HideDuringTheDelayCancelsBeforeAnythingShows) {
  hint->OneWayMove({100, 100}, {300, 300}, 0, 2, 1, -1);
  h.advance(1);
  hint->HideHand();
  // The delay would have run out 1 s into these 5 s, so a hand that was merely parked and not
  // stopped would be caught.
  EXPECT_FALSE(h.run_until([&] { return shows(hint->hand); }, 5));
}

struct BurstCase {
  bool ending;
  const char* plist;
  const char* sound;
};

TEST_F(HandTest, ParticleBurstsAfterItsDelayWithItsSoundOnce) {
  for (const BurstCase& c : {BurstCase{false, "ToolComplete.plist", "tool_particle.mp3"},
                             BurstCase{true, "fallingstar.plist", "ending particle.mp3"}}) {
    SCOPED_TRACE(c.plist);
    // The first burst stays a child, so the second round starts from a higher count and finds its
    // own burst at the back.
    const std::size_t before = hint->children().size();
    hint->Particle({300, 400}, 1.5f, c.ending);
    ASSERT_EQ(hint->children().size(), before + 1);
    auto* burst = dynamic_cast<eng::ParticleSystem*>(hint->children().back());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->file(), c.plist);
    EXPECT_EQ(burst->position(), (eng::Vec2f{300, 400}));
    EXPECT_FALSE(burst->active());
    // The two looks, at 1.45 and 1.55 s, close in on the 1.5 s delay from both sides.
    h.advance(1.45);
    EXPECT_FALSE(burst->active());
    EXPECT_EQ(h.audio().count_started(c.sound), 0);
    h.advance(0.1);
    EXPECT_TRUE(burst->active());
    EXPECT_EQ(burst->restart_count(), 1);
    EXPECT_EQ(h.audio().count_started(c.sound), 1);
    h.advance(5);
    // Spent, but still a child of the overlay.
    EXPECT_EQ(burst->parent(), hint);
    EXPECT_EQ(h.audio().count_started(c.sound), 1);
  }
}

}  // namespace
