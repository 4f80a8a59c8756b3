// Parking: the runway and its planes, the arrow to the right house, parks and send-offs, the count from
// twenty and the last level's end with the rate request.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/format.h"
#include "engine/services/rng.h"
#include "levels/arrival/arrival_fixture.h"
#include "levels/arrival/parking_view.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

// What a player sees of each house: its door, the arrow that points to it, the road a plane drives in on.
struct HouseRow {
  // Doors are given by two positions, since a door opens by moving: house 1's goes from x 138 to
  // 116, house 2's from 886 to 910.
  eng::Vec2f door_closed, door_open;
  bool door_flipped;
  eng::Rgb arrow_colour;
  eng::Vec2f arrow_from, arrow_to;
  bool arrow_flipped;
  eng::Vec2f road_start, road_end;
};
// The index is the house number and also the kind of plane that belongs there, so row 0 stays
// empty. Houses 2 and 4 stand on the right: their arrows run to the right unflipped and their
// roads end at x 1074, while 1 and 3 run left to -150.
const HouseRow kHouse[5] = {
    {},
    {{138, 620}, {116, 624}, false, {255, 0, 0}, {360, 660}, {200, 660}, true, {373, 622}, {-150, 622}},
    {{886, 625}, {910, 630}, true, {255, 255, 0}, {639, 660}, {790, 660}, false, {580, 622}, {1074, 622}},
    {{138, 136}, {116, 137}, false, {1, 223, 225}, {364, 175}, {200, 175}, true, {405, 140}, {-150, 140}},
    {{887, 136}, {910, 146}, true, {125, 218, 53}, {639, 175}, {800, 175}, false, {580, 140}, {1074, 140}},
};

// A plane's node name equals its picture's file name, which lets a test tell a plane's kind from
// its name.
std::string plane_picture(int kind) {
  return eng::format("level_14_plane_%d.png", kind);
}

class ParkingTest : public arrival_test::SceneTest<parking_view> {
 protected:
  ParkingTest() : SceneTest(14) {}
  void SetUp() override { enter(); }

  // Tags are spawn numbers, counted from 1. A parked plane has its tag set to -1 and a plane that
  // has left the runway is removed, so both give null here, and so must be checked before use.
  eng::Sprite* plane(int tag) const { return dynamic_cast<eng::Sprite*>(view->child_by_tag(tag)); }
  // After a park the background runs an action for about 1.1 s, and during that time no plane can
  // be picked up. A send-off starts no such wait.
  bool busy() const { return view->background->running_actions() > 0; }
  // A fatal assertion here returns only from this helper, so callers that must stop on a timeout
  // wrap the call in ASSERT_NO_FATAL_FAILURE.
  void until_free() {
    ASSERT_TRUE(h.run_until([&] { return !busy(); }, 3));
  }
  // Releasing a held plane logs one line with this prefix, so an unchanged count shows that a
  // release was ignored altogether.
  int touch_logs() {
    int n = 0;
    for (const std::string& line : h.logs().lines())
      if (line.rfind("Vec2(POSX*", 0) == 0) ++n;
    return n;
  }

  // Whether a finger on the plane's middle would find no newer plane there.
  bool alone(const eng::Sprite* p) const {
    // Newer planes have higher tags and win the pick when two overlap, so only the tags above this
    // one can steal the touch.
    for (int t = p->tag() + 1; t <= view->spawn_count; ++t) {
      const eng::Sprite* q = plane(t);
      if (q != nullptr && q->box().contains(p->box().centre())) return false;
    }
    return true;
  }
  // A plane of this kind onto the runway, far enough in to be touched, with no other under its middle.
  eng::Sprite* spawn(int kind) {
    // The level's own timer may drop a plane on top of the wanted one; then another is made. Each
    // try raises spawn_count, so tests read the count after spawning rather than assume it.
    for (int tries = 0; tries < 5; ++tries) {
      // The number must be queued before the call, because create_airplane draws the plane's kind
      // from it.
      eng::Rng::get().queue_int({kind});
      view->create_airplane();
      eng::Sprite* p = plane(view->spawn_count);
      EXPECT_EQ(p->name(), plane_picture(kind));
      // A plane covers 2700 units in 5.5 s, about 491 a second, so after 0.9 s it has come from x
      // 1300 to about 858.
      h.advance(0.9);
      if (plane(p->tag()) == p && alone(p)) return p;
    }
    // The non-fatal form is needed because fatal assertions do not compile in a function that
    // returns a value. The null is caught by the ASSERT_NE in take.
    ADD_FAILURE() << "no plane of kind " << kind << " to take";
    return nullptr;
  }

  // Finger down on the plane; it is held.
  void take(eng::Sprite* p) {
    ASSERT_NE(p, nullptr);
    // A touch sent during a transition or while the dispatcher is off would be lost, and the
    // checks below would then fail for the wrong reason.
    ASSERT_TRUE(h.run_until([&] { return h.dispatcher_enabled() && !h.in_transition(); }, 2));
    h.touch_down(1, h.touch_point(p));
    h.step();
    ASSERT_TRUE(view->is_dragging);
    ASSERT_EQ(view->held_tag, p->tag());
  }
  // The held plane, which sits at the finger, brought to a point of the layer and let go.
  void drop_at(eng::Vec2f at) {
    // The layer is scaled, so its points have to be turned into window points before they are used
    // as touches.
    const eng::Vec2f finger = window_of(at);
    // The move gets a frame of its own, so that the plane already stands at the point when the
    // finger lifts.
    h.touch_move(1, finger);
    h.step();
    h.touch_up(1, finger);
    h.step();
  }
  // A plane of the house's kind parked on its apron.
  eng::Sprite* park(int house) {
    // Without this wait a second park in a row would fail in take, as the pick is refused while
    // the last park settles.
    until_free();
    eng::Sprite* p = spawn(house);
    take(p);
    drop_at(view->apron[house]->position());
    // The changed tag is the sign that the release counted as a park and not as a send-off.
    EXPECT_EQ(p->tag(), -1);
    return p;
  }
};

// ---- the stage ----

TEST_F(ParkingTest, BuiltOnTheLevelFrame) {
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  ASSERT_NE(parking_hand, nullptr);
  ASSERT_NE(parking_setting, nullptr);
  EXPECT_EQ(parking_hand->local_z(), 100);
  EXPECT_EQ(parking_setting->local_z(), 101);
  EXPECT_FLOAT_EQ(view->scale_x(), 0.85f);
  EXPECT_EQ(view->anchor(), eng::Vec2f(0.5f, 1));
  EXPECT_EQ(view->background->local_z(), 1);
  EXPECT_EQ(view->planes_left, 20);

  for (eng::Sprite* t : view->tree) {
    EXPECT_FLOAT_EQ(t->scale_x(), 0.7f);
    EXPECT_EQ(t->anchor(), eng::Vec2f(0.3f, 0.2f));
    EXPECT_EQ(t->local_z(), 4);
    EXPECT_GT(t->running_actions(), 0);
  }
  EXPECT_EQ(view->tree[0]->position(), eng::Vec2f(-49, 254));
  EXPECT_EQ(view->tree[13]->position(), eng::Vec2f(1053, 494));

  // Houses count from 1, as in kHouse and in the picture names.
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(view->house_door[k]->position(), kHouse[k].door_closed);
    EXPECT_EQ(view->house_door[k]->flip_x(), kHouse[k].door_flipped);
    EXPECT_EQ(view->house_door[k]->local_z(), 3);
    EXPECT_EQ(view->house_label[k]->picture(), eng::format("house_level_%d.png", k));
    EXPECT_EQ(view->house_label[k]->local_z(), 4);
    EXPECT_FLOAT_EQ(view->apron[k]->scale_x(), 1.4f);
    EXPECT_FLOAT_EQ(view->apron[k]->scale_y(), 1.0f);
    EXPECT_EQ(view->apron[k]->local_z(), -4);
    // No apron meets another.
    for (int j = k + 1; j <= 4; ++j) EXPECT_FALSE(view->apron[k]->box().meets(view->apron[j]->box())) << j;
  }

  EXPECT_EQ(view->score_label->text(), "20");
  EXPECT_EQ(view->score_label->font(), "GROBOLD.ttf");
  EXPECT_FLOAT_EQ(view->score_label->font_size(), 55);
  EXPECT_EQ(view->score_label->text_color(), (eng::Rgb{99, 196, 26}));
  EXPECT_EQ(view->score_label->outline_color(), (eng::Rgb{43, 127, 0}));
  EXPECT_EQ(view->score_label->outline_alpha(), 255);
  EXPECT_EQ(view->score_label->outline_width(), 3);
  EXPECT_EQ(view->score_label->position(), eng::Vec2f(530, 725));

  // One plane at once.
  ASSERT_EQ(view->spawn_count, 1);
  eng::Sprite* first = plane(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position(), eng::Vec2f(1300, 395));
  EXPECT_EQ(first->local_z(), 3);
  // The first plane's kind is random here, so its name is compared with its own picture and not
  // with a fixed file.
  EXPECT_EQ(first->name(), first->picture());
}

TEST_F(ParkingTest, TheInstructionSpeaksAtTwoSeconds) {
  const char* voice = "park the air craft at appropreat aprron.mp3";
  until(1.95);
  EXPECT_EQ(plays(voice), 0);
  until(2.05);
  EXPECT_EQ(plays(voice), 1);
}

// Replaces the random waits of the fourteen trees with known ones: 1.5 s for tree 0, 1.55 s for
// tree 1, up to 2.15 s for tree 13. They are queued through enter so that they are ready when the
// trees draw them.
class SwayTest : public ParkingTest {
 protected:
  void SetUp() override {
    enter([] {
      for (int i = 0; i < 14; ++i) eng::Rng::get().queue_real({1.5 + 0.05 * i});
    });
  }
};

TEST_F(SwayTest, EachTreeWaitsItsOwnDelayBeforeEverySway) {
  // An empty queue shows that the scene has drawn all fourteen waits.
  EXPECT_EQ(eng::Rng::get().queued(), 0u);
  eng::Sprite* first = view->tree[0];
  eng::Sprite* second = view->tree[1];
  // Tree 0 waits 1.5 s and turns for 2 s, so it reaches 5 degrees at 3.5 s. Tree 1 would get there
  // at 3.55 s, so at 3.52 s it must still be short of it.
  until(3.52);
  EXPECT_NEAR(first->rotation(), 5, 0.2);
  EXPECT_LT(second->rotation(), 5);
  until(5.52);
  EXPECT_NEAR(first->rotation(), 0, 0.2);
  until(7.52);
  EXPECT_NEAR(first->rotation(), -2, 0.2);
  // The same wait again, then the next sway from where the last one stopped.
  until(8.98);
  EXPECT_FLOAT_EQ(first->rotation(), -2);
  // The second wait ends at 9.0 s and the turn at 11.0 s. Turns are relative: 5 degrees added to
  // the -2 left from the last sway gives 3, not 5.
  until(11.02);
  EXPECT_NEAR(first->rotation(), 3, 0.2);
}

// ---- the runway ----

TEST_F(ParkingTest, PlanesSpawnEveryThreeAndAHalfSecondsAndLeaveAtTheEnd) {
  eng::Sprite* first = plane(1);
  until(2.75);  // halfway from 1300 to -1400
  EXPECT_NEAR(first->position().x, -50, 1);
  EXPECT_EQ(first->position().y, 395);
  // Spawns fall at 0, 3.5 and 7 s, each checked 0.05 s before or after. The first plane's flight
  // ends at 5.5 s, so two planes share the runway for a while.
  until(3.45);
  EXPECT_EQ(view->spawn_count, 1);
  until(3.55);
  EXPECT_EQ(view->spawn_count, 2);
  until(5.45);
  EXPECT_EQ(plane(1), first);
  until(5.55);
  EXPECT_EQ(plane(1), nullptr);
  until(7.05);
  EXPECT_EQ(view->spawn_count, 3);
}

TEST_F(ParkingTest, AHeldPlaneStopsTheSpawningAndAParkRestartsIt) {
  eng::Sprite* p = spawn(2);
  take(p);
  EXPECT_EQ(p->running_actions(), 0);
  EXPECT_EQ(p->local_z(), 101);
  EXPECT_FALSE(view->scheduled("create_airplane"));
  const int spawned = view->spawn_count;
  // Eight seconds would hold at least two spawns at the usual 3.5 s, so an unchanged count shows
  // that the timer is really stopped.
  h.advance(8);
  EXPECT_EQ(view->spawn_count, spawned);
  // The plane sits at the finger.
  const eng::Vec2f at{400, 450};
  h.touch_move(1, window_of(at));
  h.step();
  EXPECT_NEAR(p->position().x, at.x, 0.01);
  EXPECT_NEAR(p->position().y, at.y, 0.01);

  drop_at(view->apron[2]->position());
  const double parked = t();
  // A park brings one plane after 1 s and starts the 3.5 s rhythm from there, so the next is due
  // at 4.5 s.
  until(parked + 0.95);
  EXPECT_EQ(view->spawn_count, spawned);
  until(parked + 1.05);
  EXPECT_EQ(view->spawn_count, spawned + 1);
  // The tolerance covers the 0.05 s already flown, about 25 units.
  EXPECT_NEAR(plane(spawned + 1)->position().x, 1300, 30);
  until(parked + 4.45);
  EXPECT_EQ(view->spawn_count, spawned + 1);
  until(parked + 4.55);
  EXPECT_EQ(view->spawn_count, spawned + 2);
}

TEST_F(ParkingTest, TheDecoyCannotBeTakenAndTaxisThrough) {
  // Kind 5 has no house, hence the decoy.
  eng::Sprite* decoy = spawn(5);
  ASSERT_NE(decoy, nullptr);
  const int taps = plays("tap button.mp3");
  h.touch_down(1, h.touch_point(decoy));
  h.step();
  EXPECT_FALSE(view->is_dragging);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  EXPECT_GT(decoy->running_actions(), 0);
  h.touch_up(1, h.touch_point(decoy));
  h.step();
  const int tag = decoy->tag();
  // With the 0.9 s spent in spawn this passes the 5.5 s of a full flight, so the touch has neither
  // stopped nor slowed the plane.
  h.advance(5);
  EXPECT_EQ(plane(tag), nullptr);
}

TEST_F(ParkingTest, ThePickCutsTheVoicesAndTapsTwice) {
  eng::Sprite* p = spawn(1);
  const std::size_t before = h.audio().calls().size();
  take(p);
  const auto& calls = h.audio().calls();
  // The exact count matters as much as the order: the stop comes first, since after the taps it
  // would cut them off too.
  ASSERT_EQ(calls.size(), before + 3);
  EXPECT_EQ(calls[before].kind, eng::AudioCall::Kind::effects_stop_all);
  EXPECT_EQ(calls[before + 1].file, "tap button.mp3");
  EXPECT_EQ(calls[before + 2].file, "tap button.mp3");
  EXPECT_FALSE(parking_setting->gear_item->visible());
}

TEST_F(ParkingTest, OfTwoPlanesUnderTheFingerTheNewerIsTaken) {
  until(1);
  // Both planes are made in the same frame and so fly at the same place; only their age can decide
  // which one is taken.
  eng::Rng::get().queue_int({1, 3});
  view->create_airplane();
  view->create_airplane();
  const int newer = view->spawn_count;
  h.advance(1);
  ASSERT_EQ(plane(newer)->position(), plane(newer - 1)->position());
  h.touch_down(1, h.touch_point(plane(newer)));
  h.step();
  EXPECT_EQ(view->held_tag, newer);
  // The older plane must keep moving: one touch picks up one plane.
  EXPECT_GT(plane(newer - 1)->running_actions(), 0);
}

TEST_F(ParkingTest, NothingIsTakenOrLetGoInTheSecondAfterAPark) {
  park(1);
  const double parked = t();
  // A plane on the runway while the park settles.
  eng::Rng::get().queue_int({3});
  view->create_airplane();
  eng::Sprite* next = plane(view->spawn_count);
  // Half a second is well inside the 1.1 s in which picks are refused.
  h.advance(0.5);
  const int logs = touch_logs();
  h.touch_down(1, h.touch_point(next));
  h.step();
  EXPECT_FALSE(view->is_dragging);
  h.touch_up(1, h.touch_point(next));
  h.step();
  EXPECT_EQ(touch_logs(), logs);  // the release did nothing at all
  until(parked + 1.15);
  take(next);
  drop_at(view->apron[3]->position());
  EXPECT_EQ(view->planes_left, 18);
  // The same release does log once the wait is over, which shows that the unchanged count above
  // meant something.
  EXPECT_EQ(touch_logs(), logs + 1);
}

// ---- the arrow ----

TEST_F(ParkingTest, TheArrowPointsToTheHeldPlanesHouse) {
  // In turn, so the flip goes on and off again on the one sprite.
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NO_FATAL_FAILURE(until_free());
    eng::Sprite* p = spawn(k);
    take(p);
    eng::Sprite* arrow = parking_hand->hand;
    EXPECT_EQ(arrow->picture(), "parking_hand_arrow.png");
    EXPECT_EQ(arrow->color(), kHouse[k].arrow_colour);
    EXPECT_EQ(arrow->flip_x(), kHouse[k].arrow_flipped);
    EXPECT_EQ(arrow->position(), kHouse[k].arrow_from);
    EXPECT_FLOAT_EQ(arrow->rotation(), 0);
    EXPECT_FLOAT_EQ(arrow->scale_x(), 1);
    // The arrow blinks as it travels: unseen at 0.06 s and fully seen at 0.12 s.
    h.advance(0.06);
    EXPECT_EQ(arrow->opacity(), 0);
    h.advance(0.06);
    EXPECT_EQ(arrow->opacity(), 255);
    // This brings the time since the pick to 1.1 s, when the arrow is near the end of its way;
    // hence the tolerance of 5 units.
    h.advance(0.98);
    EXPECT_NEAR(arrow->position().x, kHouse[k].arrow_to.x, 5);
    EXPECT_NEAR(arrow->position().y, kHouse[k].arrow_to.y, 5);
    drop_at(view->apron[k]->position());
    EXPECT_EQ(arrow->position(), kParked);
  }
  EXPECT_EQ(view->planes_left, 16);
}

// ---- releases ----

struct Release {
  const char* name;
  // One of 1 to 4, and also the number of the plane's own house.
  int kind;
  // Where the plane is let go: an apron (1 to 4), a point of the layer (0), or where it was taken (-1).
  int apron;
  eng::Vec2f at;
  bool parks;
};

// GoogleTest finds this overload by itself and prints the case's name on a failure instead of the
// struct's bytes.
void PrintTo(const Release& r, std::ostream* out) {
  *out << r.name;
}

class ParkingReleaseTest : public ParkingTest, public ::testing::WithParamInterface<Release> {};

TEST_P(ParkingReleaseTest, ThePlaneGoesWhereTheReleaseSays) {
  const Release& r = GetParam();
  eng::Sprite* p = spawn(r.kind);
  take(p);
  const int praise = praises(), wrong = wrongs();
  const int tag = p->tag();
  // For -1 the plane's present place is used and no move is sent, so the release follows the pick
  // directly.
  const eng::Vec2f at = r.apron > 0 ? view->apron[r.apron]->position() : r.apron == 0 ? r.at : p->position();
  if (r.apron >= 0) {
    h.touch_move(1, window_of(at));
    h.step();
  }
  // Read before the release, because a park at once puts the plane at the start of the road, and
  // the send-off's distance and time are worked out from this x.
  const float x = p->position().x;  // where it was let go
  h.touch_up(1, window_of(at));
  h.step();
  const double let_go = t();
  EXPECT_FALSE(view->is_dragging);
  EXPECT_TRUE(parking_setting->gear_item->visible());
  EXPECT_EQ(parking_hand->hand->position(), kParked);

  if (r.parks) {
    const int k = r.kind;
    // The right-hand houses are driven to facing the other way, which shows as a negative x scale
    // that must survive the shrinking to 0.4.
    const bool mirrored = k == 2 || k == 4;
    EXPECT_EQ(p->position(), kHouse[k].road_start);
    EXPECT_EQ(p->local_z(), 1);
    EXPECT_EQ(p->scale_x(), mirrored ? -1.0f : 1.0f);
    EXPECT_EQ(view->planes_left, 19);
    EXPECT_EQ(view->score_label->text(), "19");
    EXPECT_EQ(praises(), praise + 1);
    EXPECT_EQ(wrongs(), wrong);
    EXPECT_TRUE(busy());
    // The times in order: door open by 0.4 s, plane at the road's end by 1.0 s, picks allowed
    // again from about 1.1 s, door closed by 1.8 s.
    until(let_go + 0.42);
    EXPECT_EQ(view->house_door[k]->position(), kHouse[k].door_open);
    until(let_go + 1.02);
    EXPECT_EQ(p->position(), kHouse[k].road_end);
    EXPECT_FLOAT_EQ(p->scale_x(), mirrored ? -0.4f : 0.4f);
    EXPECT_FLOAT_EQ(p->scale_y(), 0.4f);
    until(let_go + 1.08);
    EXPECT_TRUE(busy());
    until(let_go + 1.15);
    EXPECT_FALSE(busy());
    until(let_go + 1.38);
    EXPECT_EQ(view->house_door[k]->position(), kHouse[k].door_open);
    until(let_go + 1.82);
    EXPECT_EQ(view->house_door[k]->position(), kHouse[k].door_closed);
    EXPECT_EQ(plane(tag), nullptr);  // no longer found by a pick
    EXPECT_EQ(p->parent(), view);    // but still drawn
  } else {
    // Sent off along the runway and out to the left.
    const double d = x * 1400.0 / 1300, secs = std::max(0.0, x * 5.5 / 1300);
    // Let go at x 500, the plane heads for -538.46 in 2.12 s. At x -50 both values turn negative,
    // -53.85 and -0.21 s, so the waits below use 0 s instead.
    EXPECT_EQ(p->position().y, 395);
    EXPECT_EQ(view->planes_left, 20);
    // Unlike a parked plane, one sent off keeps its tag.
    EXPECT_EQ(plane(tag), p);
    EXPECT_EQ(wrongs(), wrong + 1);
    EXPECT_EQ(praises(), praise);
    EXPECT_FALSE(busy());
    // The raw distance and time, negative ones too.
    bool logged_d = false, logged_t = false;
    for (const std::string& line : h.logs().lines()) {
      logged_d = logged_d || line == eng::format("%.2f", d);
      logged_t = logged_t || line == eng::format("times %.2f", x * 5.5 / 1300);
    }
    EXPECT_TRUE(logged_d);
    EXPECT_TRUE(logged_t);
    const int spawned = view->spawn_count;
    until(let_go + secs + 0.01);
    EXPECT_NEAR(p->position().x, -d, 12);
    // The next plane comes one second after the send-off has run its course, not one second after
    // the release.
    until(let_go + secs + 0.98);
    EXPECT_EQ(view->spawn_count, spawned);
    until(let_go + secs + 1.05);
    EXPECT_EQ(p->position(), eng::Vec2f(-500, 395));
    EXPECT_EQ(view->spawn_count, spawned + 1);
    EXPECT_TRUE(view->scheduled("create_airplane"));
    h.advance(5);
    EXPECT_EQ(p->position(), eng::Vec2f(-500, 395));  // and stays there
  }
}

// Each house gets a right park. The send-offs cover a wrong apron, open ground, a release without
// a move, and a negative x, where distance and time change sign.
INSTANTIATE_TEST_SUITE_P(
    Releases, ParkingReleaseTest,
    ::testing::Values(Release{"ParkAtHouse1", 1, 1, {}, true}, Release{"ParkAtHouse2", 2, 2, {}, true},
                      Release{"ParkAtHouse3", 3, 3, {}, true}, Release{"ParkAtHouse4", 4, 4, {}, true},
                      Release{"AnotherHousesApron", 1, 2, {}, false},
                      Release{"AwayFromEveryApron", 3, 0, {500, 300}, false},
                      Release{"NotMovedAtAll", 4, -1, {}, false},
                      Release{"LeftOfTheLayersEdge", 2, 0, {-50, 395}, false}),
    [](const ::testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });

// ---- the two mends ----

TEST_F(ParkingTest, AParkedPlaneCannotBeTakenAgain) {
  // Only these two roads end on the right, where the parked plane stays within the window and can
  // still be touched.
  for (int k : {2, 4}) {
    SCOPED_TRACE(k);
    eng::Sprite* p = park(k);
    // Longer than the 1.1 s wait after a park, so that wait cannot be what refuses the touch
    // below.
    h.advance(1.5);
    const eng::Vec2f on_it = h.touch_point(p);
    ASSERT_LT(on_it.x, 1024);  // it ends inside the window, by its house's label
    const int taps = plays("tap button.mp3");
    h.touch_down(1, on_it);
    h.step();
    EXPECT_FALSE(view->is_dragging);
    EXPECT_EQ(plays("tap button.mp3"), taps);
    h.touch_up(1, on_it);
    h.step();
  }
  EXPECT_EQ(view->planes_left, 18);
}

class ParkingEndTest : public ParkingTest {
 protected:
  // Nineteen parks, the last one left to the test.
  void park_nineteen() {
    // The houses are taken in turn as 2, 3, 4, 1, so the run does not depend on one house alone.
    for (int n = 1; n <= 19; ++n) ASSERT_NE(park(1 + n % 4), nullptr) << n;
    ASSERT_EQ(view->planes_left, 1);
    ASSERT_NO_FATAL_FAILURE(until_free());
  }
};

TEST_F(ParkingEndTest, TheTwentiethParkEndsTheLevelWithTheRateRequest) {
  ASSERT_NO_FATAL_FAILURE(park_nineteen());
  // Counted just before the last park, so that any key written by the level's end would show.
  const std::size_t writes = h.store().log().size();
  park(3);
  const double parked = t();
  EXPECT_EQ(view->score_label->text(), "0");
  EXPECT_FALSE(view->scheduled("create_airplane"));
  // The popup is due one second after the last park, so it is looked for on both sides of that
  // moment.
  until(parked + 0.95);
  EXPECT_EQ(parking_setting->end_popup->position(), kParked);
  until(parked + 1.05);
  EXPECT_EQ(parking_setting->end_popup->position(), eng::Vec2f(0, 0));
  until(parked + 1.6);
  // Not rated yet: only the rate button and its text.
  EXPECT_EQ(parking_setting->rate_button->position(), eng::Vec2f(515, 285));
  EXPECT_EQ(parking_setting->rate_label->position(), eng::Vec2f(529, 470));
  EXPECT_FLOAT_EQ(parking_setting->end_panel->scale_x(), 0.6f);
  for (eng::Node* b :
       {parking_setting->home_button, parking_setting->next_button, parking_setting->restart_button})
    EXPECT_EQ(b->position(), kParked);
  until(parked + 2.1);
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  // The last level unlocks nothing.
  EXPECT_EQ(h.store().log().size(), writes);
}

TEST_F(ParkingEndTest, NothingIsParkedOrSpawnedAfterTheEnd) {
  ASSERT_NO_FATAL_FAILURE(park_nineteen());
  // A plane that will still be on the runway after the last park.
  eng::Sprite* late = spawn(1);
  ASSERT_NE(late, nullptr);
  // The pointer may outlive its plane, so later checks look the plane up by this tag.
  const int late_tag = late->tag();  // the plane goes once it has left the runway
  park(2);
  const int spawned = view->spawn_count;
  ASSERT_NE(plane(late_tag), nullptr);
  until_free();
  h.touch_down(1, h.touch_point(late));
  h.step();
  EXPECT_FALSE(view->is_dragging);
  h.touch_up(1, h.touch_point(late));
  h.step();
  EXPECT_EQ(view->planes_left, 0);

  // The rate button leaves the player in the scene: still nothing to take, nothing new on the runway.
  ASSERT_TRUE(h.run_until([&] { return parking_setting->end_popup->scale_x() == 1.0f; }, 3));
  h.tap(h.touch_point(parking_setting->rate_button));
  h.step();
  ASSERT_TRUE(h.run_until([&] { return h.jni().count("launchMarket") == 1; }, 2));
  h.advance(1);
  ASSERT_NE(h.running_scene(), nullptr);
  EXPECT_EQ(scene<parking_view>(), view);
  // More than a second has passed since the last lookup, so the plane may have gone; it is touched
  // only if the tag still finds it.
  eng::Sprite* still_there = plane(late_tag);
  if (still_there != nullptr) {
    h.touch_down(1, h.touch_point(still_there));
    h.step();
    EXPECT_FALSE(view->is_dragging);
    h.touch_up(1, h.touch_point(still_there));
    h.step();
  }
  // Long enough for five spawns at 3.5 s and for any plane to finish its flight.
  h.advance(20);
  EXPECT_EQ(view->spawn_count, spawned);
  EXPECT_EQ(view->score_label->text(), "0");
  EXPECT_EQ(plane(late_tag), nullptr);  // it taxied on and left
}

TEST_F(ParkingEndTest, APlaneSentOffBeforeTheEndBringsNoNewOne) {
  ASSERT_NO_FATAL_FAILURE(park_nineteen());
  eng::Sprite* first = spawn(1);
  eng::Sprite* second = spawn(4);
  // The first goes off from far right (several seconds on the runway), the second parks meanwhile.
  take(first);
  // From x 950 the send-off takes 950 * 5.5 / 1300, about 4.02 s, and would bring a new plane a
  // second later, at about 5.02 s.
  drop_at({950, 395});
  // A send-off does not hold up the next pick, so the second plane can be taken at once.
  take(second);
  drop_at(view->apron[4]->position());
  ASSERT_EQ(view->planes_left, 0);
  const int spawned = view->spawn_count;
  // Runs past the 5.02 s at which the first plane's send-off would have brought a new one, had the
  // level not ended meanwhile.
  h.advance(8);
  EXPECT_EQ(first->position(), eng::Vec2f(-500, 395));
  EXPECT_EQ(view->spawn_count, spawned);
  EXPECT_FALSE(view->scheduled("create_airplane"));
}

// The same nineteen parks, but with the stored flag that makes the popup treat the player as
// having rated.
class RatedParkingTest : public ParkingEndTest {
 protected:
  void SetUp() override {
    // Stored through enter, as the popup's choice of buttons depends on it.
    enter([this] { h.store().set_bool("First_Time_Use", true); });
  }
};

TEST_F(RatedParkingTest, ARatedPlayerGetsTheUsualButtonsWithTheMapAsNext) {
  ASSERT_NO_FATAL_FAILURE(park_nineteen());
  park(1);
  // The popup comes at 1 s; the rest lets it settle before the buttons are read.
  h.advance(1.6);
  EXPECT_EQ(parking_setting->end_popup->position(), eng::Vec2f(0, 0));
  EXPECT_EQ(parking_setting->rate_button->position(), kParked);
  EXPECT_NE(parking_setting->home_button->position(), kParked);
  // The last level has no next one, so this button carries the map's picture.
  EXPECT_EQ(parking_setting->next_button->picture(), "Setting_menu.png");
}

}  // namespace
