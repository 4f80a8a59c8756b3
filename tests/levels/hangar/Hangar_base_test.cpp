// Level 4, what the three hangars share: the stage, the shelf, picking a tool up and dropping it, and
// the hint.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/scene/particles.h"
#include "levels/hangar/hangar_fixture.h"

namespace {

using hangar_test::HangarTest;
using hangar_test::kPlanes;
using hangar_test::parked;

// Idle icons wait this far right of their homes in layer units: with its home at (652, 629), icon
// 1 of hangar 1 would wait at (1452, 629).
constexpr eng::Vec2f kOffShelf{800, 0};

// Where each hangar keeps its own values, as a player would see them after the entry.
struct StartCase {
  int plane;
  int how_open;
  // Address of the global panel pointer, not its value. The table is built before a hangar is
  // entered, so the test dereferences it only after enter() to get that run's panel.
  setting_panel** panel;
  const char* shadow;
  eng::Vec2f shadow_at;
  eng::Vec2f icon1_home;
  const char* plane_picture;
  // How many entries of the scene's tyre array are not null; the other slots must stay null.
  int tyres;
};
const StartCase kStartCases[] = {
    {1, 2, &Plane_Hangar1, "Hanger_1_shadow.png", {476, 215}, {652, 629}, "Hangar_view_1_Plane.png", 1},
    {2, 3, &Plane_Hangar2, "Hanger_2_shadow.png", {475, 181}, {912, 553}, "Hangar_view_2_plane.png", 3},
    {3, 2, &Plane_Hangar3, "Hanger_3_shadow.png", {475, 194}, {912, 553}, "Hangar_view_3_Plane.png", 2},
};

// The picture a child shows, or the plist of a particle system.
std::string what(const eng::Node* node) {
  // The cast comes first so that a particle system is told apart by its type. The "plist " prefix
  // keeps its file name from being taken for a sprite's picture.
  if (auto* burst = dynamic_cast<const eng::ParticleSystem*>(node)) return "plist " + burst->file();
  // Copied into a string so that rfind with position 0 can serve as a starts-with test, which
  // folds the numbered light frames into the one name "light".
  const std::string picture(node->picture_file());
  // The light flickers through its frames.
  return picture.rfind("light_anim_", 0) == 0 ? "light" : picture;
}

// The index of the first child of the layer from `from` on that shows `picture`, or -1.
int index_of(const eng::Node* layer, std::string_view picture, int from = 0) {
  // Passing one past the last match as `from` lets a picture that occurs twice, such as the garage
  // plate, be matched to two different children.
  const auto& children = layer->children();
  for (int i = from; i < int(children.size()); ++i)
    if (what(children[i]) == picture) return i;
  // Also the result when the picture exists only before `from`, which is how a caller notices a
  // wrong order.
  return -1;
}

// The helpers are public because the lambdas in the case tables get the fixture as
// HangarBaseTest&. Inside a test's own derived class, C++ would refuse protected members reached
// through that base type.
class HangarBaseTest : public HangarTest {
 public:
  // The shelf as a finished step leaves it: every icon idle off the shelf but `tool`, current at home.
  void make_current(int tool) {
    // A tool of 0 matches no icon, so all five go idle off the shelf; the towel's hint row is
    // arranged that way.
    for (int i = 1; i <= 5; ++i) {
      eng::Sprite* icon = hangar->tool_icons[i];
      // Must come before the position is set: a slide still running on the icon would move it away
      // again on the next step.
      icon->stop_all_actions();
      // Opacity is what marks an icon as current: 255 can be picked up, 150 cannot. The "icon not
      // current" guard case changes nothing else and the pick-up is refused.
      icon->set_opacity(i == tool ? 255 : 150);
      icon->set_position(i == tool ? hangar->tool_homes[i] : hangar->tool_homes[i] + kOffShelf);
      icon->set_visible(true);
    }
  }
  // Runs the hint from where it stands; true when it is placed at `from` within one leg.
  bool hint_reaches(eng::Vec2f from) {
    // A leg of the hint lasts 2 s, so 2.1 s covers the rest of whichever leg is running plus a
    // little slack. The comparison is exact because the hint is placed on its start point, not
    // moved towards it.
    return h.run_until([&] { return hangar->hint->position() == from; }, 2.1);
  }
  eng::Vec2f hint_at() const { return hangar->hint->position(); }
};

TEST_F(HangarBaseTest, EachHangarStartsWithItsOwnValuesOnTheSharedStage) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.plane);
    enter(c.plane);
    // Late enough for icon 1 in all three hangars: its slide takes 0.5 s in hangar 1 and 1.0 s in
    // hangars 2 and 3. Earlier, the check against icon1_home would meet a moving icon.
    until(1.1);
    EXPECT_EQ(how_open, c.how_open);
    EXPECT_TRUE(isadshown);
    EXPECT_FALSE(isExitPopupVisible);
    ASSERT_NE(*c.panel, nullptr);
    EXPECT_EQ((*c.panel)->parent(), hangar);
    EXPECT_EQ((*c.panel)->local_z(), 100);
    EXPECT_EQ(hangar->anchor(), (eng::Vec2f{0.5f, 1}));
    EXPECT_FLOAT_EQ(hangar->scale_x(), 0.85f);
    EXPECT_FLOAT_EQ(hangar->scale_y(), 1);
    // No hint hand: the hint is a sprite of the scene's own, waiting at the hidden position.
    EXPECT_EQ(h.by_picture("Hand_Indication.png", hangar).size(), 0u);
    EXPECT_EQ(hangar->hint->local_z(), 10);
    EXPECT_EQ(hangar->hint->opacity(), 255);

    EXPECT_EQ(hangar->shadow->picture(), c.shadow);
    EXPECT_EQ(hangar->shadow->position(), c.shadow_at);
    EXPECT_EQ(hangar->plane->picture(), c.plane_picture);
    int tyres = 0;
    // Adds 1 for each slot that is not null, so hangar 1 gives 1 and hangar 2 gives 3.
    for (eng::Sprite* tyre : hangar->tyres) tyres += tyre != nullptr;
    EXPECT_EQ(tyres, c.tyres);

    // Icon 1 is on the shelf and current; the rest wait off it, idle; the copies are parked.
    EXPECT_EQ(hangar->tool_icons[1]->position(), c.icon1_home);
    EXPECT_EQ(hangar->tool_icons[1]->opacity(), 255);
    for (int i = 2; i <= 5; ++i) {
      EXPECT_EQ(hangar->tool_icons[i]->position(), hangar->tool_homes[i] + kOffShelf) << i;
      EXPECT_EQ(hangar->tool_icons[i]->opacity(), 150) << i;
    }
    for (int i = 1; i <= 5; ++i) {
      EXPECT_TRUE(parked(hangar->tool_copies[i])) << i;
      EXPECT_EQ(hangar->tool_copies[i]->local_z(), 5) << i;
      EXPECT_EQ(hangar->tool_copies[i]->opacity(), 255) << i;
      EXPECT_EQ(hangar->tool_copies[i]->picture(), eng::format("Hangar_view_use_%d.png", i)) << i;
    }
    // The towel waits visible right of the screen, the probe invisible beside it.
    EXPECT_EQ(hangar->towel->position(), (eng::Vec2f{1500, 126}));
    EXPECT_EQ(hangar->towel->local_z(), 2);
    EXPECT_TRUE(hangar->towel->visible());
    EXPECT_EQ(hangar->tool_probe->position(), (eng::Vec2f{1500, 126}));
    EXPECT_FALSE(hangar->tool_probe->visible());
    EXPECT_FLOAT_EQ(hangar->tool_probe->scale_x(), 0.5f);
    EXPECT_FALSE(hangar->cap_probe->visible());
    EXPECT_FLOAT_EQ(hangar->cap_probe->scale_x(), 0.4f);
    h.new_run();
  }
}

// Checks relative order only. Each search starts after the previous match, so other children may
// stand between the listed ones, but a listed child added too early is not found again and ends
// the test with its picture's name.
TEST_F(HangarBaseTest, TheStageIsAddedInItsOrder) {
  for (const auto& plane : kPlanes) {
    SCOPED_TRACE(plane.number);
    // There is no until() after this, so the order and the z-orders are read as enter() leaves
    // them. By 1.1 s the test above finds the tool copies at z-order 5.
    enter(plane.create);
    std::vector<std::string> order = {"Hanger_view_bg.png",
                                      "light",
                                      eng::format("Hanger_%d_shadow.png", plane.number),
                                      "bath_drop.png",
                                      "plist water_particle.plist",
                                      "smoke_image.png",
                                      "garrage_plate.png",
                                      "plist garrage_smoke.plist",
                                      "garrage_plate.png",
                                      "plist garrage_smoke.plist",
                                      "plist garrage_smoke.plist",
                                      "plist garrage_smoke.plist"};
    // The place of the five tool pictures differs by hangar: before the tool probe in hangars 2
    // and 3, after the cap probe in hangar 1. At equal z-order that decides what they are drawn
    // over.
    if (plane.number != 1) {
      for (int i = 1; i <= 5; ++i) order.push_back(eng::format("Hangar_view_use_%d.png", i));
    }
    order.push_back("Hanger_view_panel_button.png");  // the tool probe
    order.push_back(hangar->tyres[0]->picture());
    // In hangar 1 the x-ray picture is what follows the first tyre; the plane's own picture is not
    // part of the list there.
    if (plane.number == 1) {
      order.push_back("Hangar_view_plane_xray.png");
    } else {
      order.push_back(hangar->plane->picture());
    }
    if (plane.number == 3) order.push_back("Hanger_view_1_small_dust_1.png");  // the tap spot
    order.push_back(hangar->petrol_cap->picture());
    order.push_back(hangar->big_dust->picture());
    for (eng::Sprite* spot : hangar->small_dusts) order.push_back(spot->picture());
    order.push_back("Hanger_view_panel_button.png");  // the cap probe
    if (plane.number == 1) {
      for (int i = 1; i <= 5; ++i) order.push_back(eng::format("Hangar_view_use_%d.png", i));
    }
    // The layer's children at z-order 0 are drawn in the order they were added.
    int at = 0;
    for (const std::string& picture : order) {
      const int found = index_of(hangar, picture, at);
      ASSERT_GE(found, 0) << picture;
      EXPECT_EQ(hangar->children()[found]->local_z(), 0) << picture;
      // Without the +1 the second garage plate, or a second spot with the same picture, would
      // match the child just found.
      at = found + 1;
    }
    // The plate on the right is mirrored.
    EXPECT_FALSE(hangar->garage_plates[0]->flip_x());
    EXPECT_TRUE(hangar->garage_plates[1]->flip_x());
    h.new_run();
  }
}

TEST_F(HangarBaseTest, IconOneSlidesOntoTheShelfInTheHangarsEntryTimeAndPulses) {
  for (const auto& [plane, entry] : {std::pair{1, 0.5}, std::pair{2, 1.0}, std::pair{3, 1.0}}) {
    SCOPED_TRACE(plane);
    enter(plane);
    // The flip is over at 1 s; in hangar 1 the icon has arrived halfway through it.
    const eng::Vec2f home = hangar->tool_homes[1];
    if (entry < 1) {
      EXPECT_EQ(hangar->tool_icons[1]->position(), home);
    }
    until(entry + 0.02);
    EXPECT_EQ(hangar->tool_icons[1]->position(), home);
    // The pulse: up to 1.01 in 0.3 s and back in as long, from the start.
    until(1.5);
    // One pulse takes 0.6 s, so from the start its peaks fall at 0.3, 0.9 and 1.5 s and it is back
    // to 1.0 at 1.8 s. The tolerance is a tenth of the 0.01 swing, enough to tell the two ends
    // apart.
    EXPECT_NEAR(hangar->tool_icons[1]->scale_x(), 1.01f, 1e-3);
    EXPECT_NEAR(hangar->tool_icons[1]->scale_y(), 1.01f, 1e-3);
    until(1.8);
    EXPECT_NEAR(hangar->tool_icons[1]->scale_x(), 1.0f, 1e-3);
    h.new_run();
  }
}

TEST_F(HangarBaseTest, TheRoofDripsEveryTwoSecondsAndAQuarterPlusItsPause) {
  enter(2);
  // The pause is 1 or 2 and is read from the scene, so the expected times follow whichever value
  // this run has.
  const int d = hangar->drip_pause;
  ASSERT_GE(d, 1);
  ASSERT_LE(d, 2);
  // 2 s until the drop lands plus 0.24 s of clip, then the pause. With a pause of 1 the period is
  // 3.24 s and the landings come at 2.0, 5.24 and 8.48 s; the run to 10.22 s takes in all three.
  const double period = 2.24 + d;
  until(3 * period + 0.5);
  std::vector<double> starts, stops;
  for (const eng::AudioCall& call : h.audio().calls()) {
    // Calls carry the harness clock; taking off the entry time puts them on the same scale as
    // until().
    const double at = eng::to_seconds(call.at) - entered_;
    if (call.kind == eng::AudioCall::Kind::effect_play && call.file == "Glue_Drop.mp3") starts.push_back(at);
    // The file is not checked here, so stops[0] belongs to the drip only as long as no other
    // effect is stopped with `hit` set before 2.24 s.
    if (call.kind == eng::AudioCall::Kind::effect_stop && call.hit) stops.push_back(at);
  }
  ASSERT_GE(starts.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // It reaches the floor 2 s into each cycle; the clip is cut after 0.24 s.
    EXPECT_NEAR(starts[k], 2.0 + double(k) * period, 0.02) << k;
  }
  ASSERT_FALSE(stops.empty());
  EXPECT_NEAR(stops[0], 2.24, 0.02);
  // The splash restarts when the drop lands.
  EXPECT_GE(hangar->drip_splash->restart_count(), 3);
  EXPECT_EQ(hangar->roof_drip->anchor(), (eng::Vec2f{0.5f, 1}));
}

// The four smokes form two pairs with different turns: 0 and 1 swap after 7 s, 2 and 3 after 8 s.
// Each sample is taken 0.1 s past a swap, and at 7.1 s smoke 2 must still be on, which shows that
// the pairs do not share a timer.
TEST_F(HangarBaseTest, TheGarageSmokesTakeTurns) {
  enter(1);
  until(0.1);
  EXPECT_TRUE(hangar->garage_smokes[0]->active());
  EXPECT_FALSE(hangar->garage_smokes[1]->active());
  EXPECT_TRUE(hangar->garage_smokes[2]->active());
  EXPECT_FALSE(hangar->garage_smokes[3]->active());
  until(7.1);
  EXPECT_FALSE(hangar->garage_smokes[0]->active());
  EXPECT_TRUE(hangar->garage_smokes[1]->active());
  EXPECT_TRUE(hangar->garage_smokes[2]->active());
  until(8.1);
  EXPECT_FALSE(hangar->garage_smokes[2]->active());
  EXPECT_TRUE(hangar->garage_smokes[3]->active());
  until(14.1);
  EXPECT_TRUE(hangar->garage_smokes[0]->active());
  EXPECT_FALSE(hangar->garage_smokes[1]->active());
  // The light flickers between its two pictures.
  EXPECT_EQ(hangar->light->anchor(), (eng::Vec2f{0.5f, 0.5f}));
  const std::string now = hangar->light->picture();
  // With only two pictures, an even number of changes would end on the same one, so the wait has
  // to span an odd number of them.
  wait(0.2);
  EXPECT_NE(hangar->light->picture(), now);
}

// Each tool's copy takes its place at the pick-up, with its sound.
struct PickCase {
  int tool;
  // Offset of the copy from the finger in layer units, as it is at the pick-up.
  eng::Vec2f from_finger;
  // The looping clip that runs while the tool is held, or null for a tool that starts none.
  const char* loop;
};
const PickCase kPickCases[] = {
    {1, {0, 0}, nullptr},     {2, {0, -150}, "Shower.mp3"}, {3, {0, 0}, "sponge rub.mp3"},
    {4, {380, -40}, nullptr}, {5, {580, -100}, nullptr},
};

TEST_F(HangarBaseTest, APickedToolLeavesTheShelfForTheFinger) {
  for (const PickCase& c : kPickCases) {
    SCOPED_TRACE(c.tool);
    enter(1);
    until(1);
    // Puts the tool on the shelf directly, so that tools 2 to 5 can be tested without playing the
    // steps before them.
    make_current(c.tool);
    const int taps = plays("tap button.mp3");
    const eng::Vec2f finger = on_screen(hangar->tool_icons[c.tool]);
    h.touch_down(1, finger);
    h.step();
    EXPECT_EQ(hangar->held_tool, c.tool);
    EXPECT_EQ(plays("tap button.mp3"), taps + 1);
    EXPECT_FALSE(hangar->tool_icons[c.tool]->visible());
    EXPECT_FALSE(hangar->hint->visible());
    EXPECT_FALSE(Plane_Hangar1->gear_item->visible());
    eng::Sprite* copy = hangar->tool_copies[c.tool];
    EXPECT_TRUE(copy->visible());
    // The finger is a window point, while the layer is scaled to 0.85 across. It has to be
    // converted first; adding the offset in window units would miss the copy's place.
    const eng::Vec2f expected = hangar->to_local(finger) + c.from_finger;
    EXPECT_NEAR(copy->position().x, expected.x, 0.01f);
    EXPECT_NEAR(copy->position().y, expected.y, 0.01f);
    if (c.loop != nullptr) {
      EXPECT_TRUE(looping(c.loop));
      h.touch_up(1, finger);
      h.step();
      EXPECT_FALSE(looping(c.loop));
    }
    h.new_run();
  }
}

TEST_F(HangarBaseTest, HangarThreeHoldsTheShowerBelowThreeHundredAndFiftyFromThePickUp) {
  for (int plane : {1, 3}) {
    SCOPED_TRACE(plane);
    enter(plane);
    until(1);
    make_current(2);
    // The shower's handle on the shelf, at (935, 572): 150 below is above the limit.
    h.touch_down(1, window({935, 572}));
    h.step();
    ASSERT_EQ(hangar->held_tool, 2);
    // 572 - 150 = 422. Hangar 3 cuts that to 350 already at the pick-up, while hangar 1 leaves it
    // at 422 until the finger moves, when the same limit holds there too.
    EXPECT_NEAR(hangar->tool_copies[2]->position().y, plane == 3 ? 350 : 422, 0.01f);
    h.new_run();
  }
}

// What keeps a touch on the current tool's icon from picking it up.
struct GuardCase {
  const char* name;
  // Brings a freshly entered hangar into the state under test. It returns void because the lambdas
  // use ASSERT macros, and a failed one leaves only the lambda, not the test.
  std::function<void(HangarBaseTest&, Hangar_base*)> arrange;
};

TEST_F(HangarBaseTest, AToolIsPickedOnlyWhenItIsCurrentAtRestAndNothingIsHeld) {
  const GuardCase cases[] = {
      {"icon not current", [](HangarBaseTest&, Hangar_base* s) { s->tool_icons[1]->set_opacity(150); }},
      {"icon hidden", [](HangarBaseTest&, Hangar_base* s) { s->tool_icons[1]->set_visible(false); }},
      {"copy still gliding home",
       [](HangarBaseTest& t, Hangar_base* s) {
         t.press_tool(1);
         t.move_to({400, 400});
         t.lift({400, 400});
         // A third of the way into the 0.3 s glide, so the copy is still under way when the test
         // presses the icon.
         t.wait(0.1);
         ASSERT_GT(s->tool_copies[1]->running_actions(), 0);
         // The icon has come back early here, so only the copy's glide holds the finger off.
         s->tool_icons[1]->set_visible(true);
       }},
      {"a tool already held", [](HangarBaseTest& t, Hangar_base* s) {
         t.make_current(3);
         // Uses finger 2, which leaves finger 1 free for the press that the test itself makes.
         t.press_tool(3, 2);
         ASSERT_EQ(s->held_tool, 3);
         // make_current(3) sent icon 1 off the shelf. Making it current and at home again leaves
         // the held sponge as the only reason to refuse the press.
         s->tool_icons[1]->set_opacity(255);
         s->tool_icons[1]->set_position(s->tool_homes[1]);
       }}};
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    enter(1);
    until(1);
    c.arrange(*this, hangar);
    // 0 in the first three cases and 3 in the last, so one comparison after the press fits all of
    // them.
    const int held = hangar->held_tool;
    const int taps = plays("tap button.mp3");
    press_tool(1);
    EXPECT_EQ(hangar->held_tool, held);
    EXPECT_EQ(plays("tap button.mp3"), taps);
    // The second half is for the gliding case, where the copy is rightly still on its way home.
    EXPECT_TRUE(parked(hangar->tool_copies[1]) || hangar->tool_copies[1]->running_actions() > 0);
    h.new_run();
  }
}

// Tools 1 and 3 glide home, while 2, 4 and 5 jump there within the step that lifts the finger. The
// icon must not show while its copy is still gliding, or the tool would be seen twice.
TEST_F(HangarBaseTest, ADroppedToolGoesHomeAtOnceOrGlidesDependingOnTheTool) {
  for (int tool : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(tool);
    enter(2);
    until(1.5);
    make_current(tool);
    press_tool(tool);
    ASSERT_EQ(hangar->held_tool, tool);
    move_to({150, 700});
    Plane_Hangar2->Hide_Panal();
    lift({150, 700});
    EXPECT_EQ(hangar->held_tool, 0);
    EXPECT_TRUE(Plane_Hangar2->gear_item->visible());
    eng::Sprite* copy = hangar->tool_copies[tool];
    eng::Sprite* icon = hangar->tool_icons[tool];
    if (tool == 1 || tool == 3) {
      // It glides home in 0.3 s; the icon shows again once it is there, and the hint runs.
      EXPECT_TRUE(copy->visible());
      EXPECT_FALSE(icon->visible());
      // 0.2 s is still inside the 0.3 s glide; the further 0.12 s makes 0.32 s, just past its end.
      wait(0.2);
      EXPECT_FALSE(icon->visible());
      wait(0.12);
    } else {
      EXPECT_FALSE(copy->visible());
      EXPECT_EQ(copy->position(), hangar->tool_homes[tool]);
      // The jump itself is done at the lift, but the icon and the hint are only looked at one step
      // later.
      h.step();
    }
    EXPECT_FALSE(copy->visible());
    EXPECT_EQ(copy->position(), hangar->tool_homes[tool]);
    EXPECT_TRUE(icon->visible());
    EXPECT_TRUE(hangar->hint->visible());
    EXPECT_GT(hangar->hint->running_actions(), 0);
    h.new_run();
  }
}

TEST_F(HangarBaseTest, ACancelledTouchEndsTheDragLikeALiftedFinger) {
  enter(3);
  until(1);
  make_current(3);
  press_tool(3);
  move_to({400, 400});
  // Makes sure the loop really runs, as otherwise finding it silent after the cancel would prove
  // nothing.
  ASSERT_TRUE(looping("sponge rub.mp3"));
  Plane_Hangar3->Hide_Panal();
  h.touch_cancel(1);
  h.step();
  EXPECT_FALSE(looping("sponge rub.mp3"));
  EXPECT_EQ(hangar->held_tool, 0);
  EXPECT_TRUE(Plane_Hangar3->gear_item->visible());
  wait(0.35);
  EXPECT_EQ(hangar->tool_copies[3]->position(), hangar->tool_homes[3]);
  EXPECT_TRUE(hangar->tool_icons[3]->visible());
}

TEST_F(HangarBaseTest, TheTowelIsTakenFromWhereItCameInAndGoesBackThere) {
  enter(1);
  until(1);
  // The towel as the shower's end brings it in.
  hangar->towel->set_position({918, 126});
  h.touch_down(1, window({918, 126}));
  h.step();
  EXPECT_EQ(hangar->towel_held, 1);
  EXPECT_TRUE(looping("towel RUB.mp3"));
  EXPECT_FALSE(Plane_Hangar1->gear_item->visible());
  lift({500, 400});
  EXPECT_EQ(hangar->towel_held, 0);
  EXPECT_FALSE(looping("towel RUB.mp3"));
  wait(0.32);
  EXPECT_EQ(hangar->towel->position(), (eng::Vec2f{918, 126}));
  EXPECT_TRUE(hangar->hint->visible());
}

TEST_F(HangarBaseTest, TwoFingersOnTheTowelLeaveNoRubbingLoopPlaying) {
  enter(1);
  until(1);
  hangar->towel->set_position({918, 126});
  h.touch_down(1, window({918, 126}));
  h.step();
  h.touch_down(2, window({920, 130}));
  h.step();
  // Each finger started a loop of its own, so both have to be stopped by the time the second
  // finger is lifted. Stopping just one would leave the other rubbing on with nothing held.
  EXPECT_EQ(plays("towel RUB.mp3"), 2);
  lift({500, 400}, 1);
  lift({500, 400}, 2);
  EXPECT_FALSE(looping("towel RUB.mp3"));
  wait(5);
  EXPECT_FALSE(looping("towel RUB.mp3"));
}

TEST_F(HangarBaseTest, TheHintFirstShowsAtThreeSecondsFromIconOnesHome) {
  for (const auto& plane : kPlanes) {
    SCOPED_TRACE(plane.number);
    enter(plane.create);
    // Started at 1 s from the hidden position, its first leg runs off the screen.
    until(1.05);
    EXPECT_TRUE(hangar->hint->visible());
    EXPECT_GT(hint_at().x, 1e6f);
    until(2.95);
    // The hint stays right of the screen up to the end of its first 2 s leg and is then put on
    // icon 1's home, which is why it seems to appear suddenly at 3 s.
    EXPECT_GT(hint_at().x, 1024);
    ASSERT_TRUE(h.run_until([&] { return hint_at() == hangar->tool_homes[1]; }, 0.2));
    EXPECT_NEAR(t(), 3.0, 0.02);
    // Then from icon 1 to above the dirt, over and over.
    wait(1);
    const eng::Vec2f end = hangar->big_dust->position() + eng::Vec2f{0, 50};
    const eng::Vec2f mid = (hangar->tool_homes[1] + end) * 0.5f;
    EXPECT_NEAR(hint_at().x, mid.x, 3);
    EXPECT_NEAR(hint_at().y, mid.y, 3);
    h.new_run();
  }
}

// Each row of the hint: the scene state, where the hint starts and where it goes.
struct HintCase {
  const char* name;
  std::function<void(HangarBaseTest&, Hangar_base*)> arrange;
  // Start and target are functions because they depend on the hangar and on what `arrange`
  // changed; they are worked out only after it has run.
  std::function<eng::Vec2f(Hangar_base*)> from;
  std::function<eng::Vec2f(Hangar_base*)> to;
};

TEST_F(HangarBaseTest, TheHintRowsPointFromTheNextToolToItsTarget) {
  const HintCase cases[] = {
      {"shampoo", [](HangarBaseTest&, Hangar_base*) {},
       [](Hangar_base* s) { return s->tool_icons[1]->position(); },
       [](Hangar_base* s) {
         return s->big_dust->position() + eng::Vec2f{0, 50};
       }},
      {"towel come in", [](HangarBaseTest& t, Hangar_base*) { t.make_current(0); },
       [](Hangar_base*) {
         return eng::Vec2f{918, 126};
       },
       [](Hangar_base* s) {
         return s->big_dust->position() + eng::Vec2f{50, 70};
       }},
      {"shower", [](HangarBaseTest& t, Hangar_base*) { t.make_current(2); },
       [](Hangar_base*) {
         return eng::Vec2f{935, 572};
       },
       [](Hangar_base* s) {
         return s->big_dust->position() + eng::Vec2f{50, 70};
       }},
      {"sponge, first spot wiped",
       [](HangarBaseTest& t, Hangar_base* s) {
         t.make_current(3);
         s->towel->set_visible(false);
         // With spot 0 wiped the hint must aim at spot 1, the first one still visible.
         s->small_dusts[0]->set_visible(false);
       },
       [](Hangar_base* s) {
         return s->tool_icons[3]->position() + eng::Vec2f{0, 20};
       },
       [](Hangar_base* s) {
         return s->small_dusts[1]->position() + eng::Vec2f{0, 20};
       }},
      {"nozzle",
       [](HangarBaseTest& t, Hangar_base* s) {
         t.make_current(4);
         s->towel->set_visible(false);
       },
       [](Hangar_base*) {
         return eng::Vec2f{757, 655};
       },
       [](Hangar_base* s) {
         return s->cap_probe->position() + eng::Vec2f{0, 20};
       }},
      {"pump",
       [](HangarBaseTest& t, Hangar_base* s) {
         t.make_current(5);
         s->towel->set_visible(false);
       },
       [](Hangar_base*) {
         return eng::Vec2f{853, 628};
       },
       [](Hangar_base* s) { return s->flat_tyre()->position(); }},
  };
  for (const auto& plane : kPlanes) {
    for (const HintCase& c : cases) {
      SCOPED_TRACE(eng::format("hangar %d, %s", plane.number, c.name));
      enter(plane.create);
      until(1.5);
      c.arrange(*this, hangar);
      hangar->Hint_Function();
      const eng::Vec2f from = c.from(hangar), to = c.to(hangar);
      // The hint may still have to finish a leg. Without reaching the start point first, the
      // midpoint check a second later would mean nothing, hence the ASSERT.
      ASSERT_TRUE(hint_reaches(from));
      wait(1);
      EXPECT_NEAR(hint_at().x, (from.x + to.x) / 2, 3);
      EXPECT_NEAR(hint_at().y, (from.y + to.y) / 2, 3);
      h.new_run();
    }
  }
}

TEST_F(HangarBaseTest, WithNoSpotLeftTheSpongeHintStaysWhereItIs) {
  enter(1);
  // By 4 s the hint is past its hidden first leg and halfway along a visible one, so staying where
  // it is can be told from being parked off the screen.
  until(4);
  make_current(3);
  hangar->towel->set_visible(false);
  for (eng::Sprite* spot : hangar->small_dusts) spot->set_visible(false);
  // Hidden first, so that finding it visible afterwards shows that Hint_Function turned it on,
  // even though it has no target to move to.
  hangar->hint->set_visible(false);
  const eng::Vec2f before = hint_at();
  hangar->Hint_Function();
  EXPECT_TRUE(hangar->hint->visible());
  EXPECT_EQ(hangar->hint->running_actions(), 0);
  wait(1);
  EXPECT_EQ(hint_at(), before);
}

}  // namespace

namespace {

eng::test::HarnessConfig strict() {
  eng::test::HarnessConfig config;
  config.strict_assets = true;
  return config;
}

class HangarAssetsTest : public hangar_test::HangarTest {
 public:
  HangarAssetsTest() : HangarTest(strict()) {}
};

TEST_F(HangarAssetsTest, EveryFileAHangarLoadsIsInTheManifest) {
  for (const auto& plane : hangar_test::kPlanes) {
    SCOPED_TRACE(plane.number);
    enter(plane.create);
    // Long enough to take in the first drips and the smoke swaps at 7 and 8 s, so files first used
    // after the entry are covered too.
    until(12);
    // front() on an empty list would be undefined, but the streamed message is evaluated only when
    // the check fails, and then the list has an entry.
    EXPECT_TRUE(h.unknown_assets().empty()) << h.unknown_assets().front();
    h.new_run();
  }
}

}  // namespace

// ---- the washing, refuelling and tyre steps ----

namespace {

using hangar_test::HangarTest;
using hangar_test::kPlanes;
using hangar_test::parked;

// Counts direct children of the layer only. Finished effects still count while they remain
// children, which is why the steps test can expect the success effects to add up from 1 to 4.
int bursts(const eng::Node* layer, std::string_view plist) {
  int n = 0;
  for (const eng::Node* child : layer->children())
    if (auto* burst = dynamic_cast<const eng::ParticleSystem*>(child);
        burst != nullptr && burst->file() == plist)
      ++n;
  return n;
}

float turned(float degrees) {
  // fmod keeps the sign of its argument, so one pass is not enough for negative angles: -75 stays
  // -75, becomes 285 with the 360 added, and the outer fmod leaves it. 364 becomes 4.
  return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

class HangarStepsTest : public HangarTest {};

TEST_F(HangarStepsTest, TheBubblesDropsFoamsAndMetersWaitOnTheStage) {
  for (const auto& plane : kPlanes) {
    SCOPED_TRACE(plane.number);
    enter(plane.create);
    for (int k = 0; k < 31; ++k) {
      EXPECT_FALSE(hangar->bubbles[k]->visible()) << k;
      EXPECT_EQ(hangar->bubbles[k]->tag(), 0) << k;
      EXPECT_EQ(hangar->bubbles[k]->position(), hangar->values().bubbles[k]) << k;
      EXPECT_FALSE(hangar->drops[k]->visible()) << k;
      EXPECT_GT(hangar->drops[k]->running_actions(), 0) << k;
    }
    // The spray, the foams and the needles are children of what they belong to, so they move with
    // it and their positions are relative to it.
    EXPECT_EQ(hangar->shower_spray->parent(), hangar->tool_copies[2]);
    EXPECT_EQ(hangar->shower_spray->position(), (eng::Vec2f{50, 725}));
    EXPECT_EQ(hangar->shower_spray->local_z(), -1);
    EXPECT_EQ(hangar->soap_foam->parent(), hangar->tool_copies[1]);
    EXPECT_EQ(hangar->sponge_foam->parent(), hangar->tool_copies[3]);
    EXPECT_EQ(hangar->sponge_foam->position(), (eng::Vec2f{35, 0}));
    EXPECT_FALSE(hangar->fuel_meter->visible());
    EXPECT_EQ(hangar->fuel_needle->parent(), hangar->fuel_meter);
    EXPECT_EQ(hangar->fuel_needle->anchor(), (eng::Vec2f{0.5f, 0}));
    EXPECT_FLOAT_EQ(hangar->fuel_needle->rotation(), 285);
    EXPECT_EQ(hangar->air_needle->parent(), hangar->tool_copies[5]);
    EXPECT_EQ(hangar->air_needle->position(), (eng::Vec2f{33, 431}));
    EXPECT_FLOAT_EQ(hangar->air_needle->rotation(), 280);
    if (plane.number == 2) {
      EXPECT_EQ(hangar->icon_air_needle, nullptr);
    } else {
      ASSERT_NE(hangar->icon_air_needle, nullptr);
      EXPECT_EQ(hangar->icon_air_needle->parent(), hangar->tool_icons[5]);
      EXPECT_FLOAT_EQ(hangar->icon_air_needle->rotation(), 280);
    }
    // A drop runs its drip from the start, at its own pace, unseen until it is shown.
    const eng::Vec2f before = hangar->drops[0]->position();
    wait(0.5);
    // y grows upwards on the layer, so a smaller y means that the drop has fallen, although it is
    // not visible yet.
    EXPECT_LT(hangar->drops[0]->position().y, before.y);
    h.new_run();
  }
}

// Follows the count through one sitting: 0 away from the bubbles, then 1, 2 and 3 with one bubble
// for each move. It is still 3 after dropping and picking up the bottle, and 4 on the next move.
TEST_F(HangarStepsTest, OneShampooMoveShowsOneBubbleAndNoneWhereNoneIsHidden) {
  enter(1);
  until(1.1);
  press_tool(1);
  // Nowhere near a bubble: nothing counts and nothing sounds.
  move_to({100, 700});
  EXPECT_EQ(hangar->step_count, 0);
  EXPECT_EQ(plays("soap_and_shampoo_rubbing.mp3"), 0);
  // Bubbles 1 and 7 both lie under the copy here; one move shows one.
  move_to({330, 500});
  EXPECT_EQ(hangar->step_count, 1);
  EXPECT_TRUE(hangar->bubbles[0]->visible());
  EXPECT_FALSE(hangar->bubbles[6]->visible());
  EXPECT_EQ(plays("soap_and_shampoo_rubbing.mp3"), 1);
  move_to({332, 500});
  EXPECT_EQ(hangar->step_count, 2);
  // The rubbing clip does not start again within 1.96 s, but comes back after.
  EXPECT_EQ(plays("soap_and_shampoo_rubbing.mp3"), 1);
  wait(1.97);
  move_to(hangar->bubbles[2]->position());
  EXPECT_EQ(plays("soap_and_shampoo_rubbing.mp3"), 2);
  // Lifting keeps what is done: the count and the bubbles stay.
  lift({100, 700});
  wait(0.4);
  press_tool(1);
  EXPECT_EQ(hangar->step_count, 3);
  EXPECT_TRUE(hangar->bubbles[0]->visible());
  move_to(hangar->bubbles[3]->position());
  EXPECT_EQ(hangar->step_count, 4);
}

TEST_F(HangarStepsTest, EachStepEndsOnceAndTheHintTakesTheNextRow) {
  for (const auto& plane : kPlanes) {
    SCOPED_TRACE(plane.number);
    enter(plane.create);
    eng::Audio& audio = h.audio();

    shampoo_all();
    // The count runs on through the three washing steps without a reset, 31 moves for each: 31, 62
    // and 93.
    EXPECT_EQ(hangar->step_count, 31);
    EXPECT_EQ(audio.count_started("particle.mp3"), 1);
    EXPECT_EQ(bursts(hangar, "success.plist"), 1);
    EXPECT_EQ(praises(), 1);
    EXPECT_FALSE(audio.is_playing("soap_and_shampoo_rubbing.mp3"));
    EXPECT_FALSE(hangar->big_dust->visible());
    EXPECT_EQ(hangar->tool_icons[1]->opacity(), 150);
    EXPECT_EQ(hangar->tool_icons[2]->opacity(), 255);
    EXPECT_EQ(hangar->held_tool, 0);
    wait(0.6);
    EXPECT_EQ(hangar->tool_icons[2]->position(), hangar->tool_homes[2]);
    EXPECT_EQ(hangar->tool_icons[1]->position(), (hangar->tool_homes[1] + eng::Vec2f{800, 0}));
    EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == eng::Vec2f(935, 572); }, 2.1));

    shower_all();
    EXPECT_EQ(hangar->step_count, 62);
    EXPECT_EQ(audio.count_started("particle.mp3"), 2);
    EXPECT_EQ(praises(), 2);
    EXPECT_FALSE(audio.is_playing("Shower.mp3"));
    EXPECT_FALSE(hangar->shower_spray->active());
    for (const eng::Sprite* drop : hangar->drops) EXPECT_TRUE(drop->visible());
    // The shower's end must leave the shared probe at the scale and angle that the later tools
    // expect.
    EXPECT_FLOAT_EQ(hangar->tool_probe->scale_x(), 0.5f);
    EXPECT_FLOAT_EQ(hangar->tool_probe->scale_y(), 0.5f);
    EXPECT_FLOAT_EQ(hangar->tool_probe->rotation(), 130);
    EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == eng::Vec2f(918, 126); }, 2.1));
    EXPECT_EQ(hangar->towel->position(), (eng::Vec2f{918, 126}));

    towel_all();
    EXPECT_EQ(hangar->step_count, 93);
    EXPECT_EQ(audio.count_started("particle.mp3"), 3);
    EXPECT_EQ(praises(), 3);
    EXPECT_FALSE(audio.is_playing("towel RUB.mp3"));
    EXPECT_EQ(hangar->towel_held, 0);
    EXPECT_EQ(hangar->tool_icons[3]->opacity(), 255);
    wait(0.7);
    EXPECT_FALSE(hangar->towel->visible());
    EXPECT_EQ(hangar->towel->position(), (eng::Vec2f{1500, 126}));
    const eng::Vec2f sponge_from = hangar->tool_homes[3] + eng::Vec2f{0, 20};
    EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == sponge_from; }, 2.1));

    sponge_all();
    EXPECT_EQ(bursts(hangar, "Tool_Complit.plist"), 5);
    EXPECT_EQ(praises(), 4);
    EXPECT_EQ(hangar->tool_icons[3]->opacity(), 150);
    EXPECT_EQ(hangar->tool_icons[4]->opacity(), 255);
    // Only the completion effect waits 0.3 s.
    EXPECT_EQ(bursts(hangar, "success.plist"), 3);
    wait(0.32);
    EXPECT_EQ(bursts(hangar, "success.plist"), 4);
    EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == eng::Vec2f(757, 655); }, 2.1));

    refuelled();
    EXPECT_EQ(praises(), 5);
    EXPECT_EQ(hangar->tool_icons[5]->opacity(), 255);
    wait(0.6);
    EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == eng::Vec2f(853, 628); }, 2.1));
    // The counts in this loop are absolute, so the next pass depends on the new run starting with
    // an empty audio log and no praises.
    h.new_run();
  }
}

TEST_F(HangarStepsTest, TheSpongeTakesSeventeenMovesPerSpotWithABurstForEach) {
  enter(2);
  shampoo_all();
  shower_all();
  towel_all();
  wait(0.7);
  press_tool(3);
  eng::Sprite* spot = hangar->small_dusts[0];
  const int praised = praises();
  // A move takes 15 off the opacity: 255 - 16 * 15 = 15, and the 17th brings it to 0 and hides the
  // spot. Swinging between +1 and -1 gives each move a new position.
  for (int k = 0; k < 16; ++k) move_to(spot->position() + eng::Vec2f{k % 2 == 0 ? 1.0f : -1.0f, 0});
  EXPECT_EQ(spot->opacity(), 15);
  EXPECT_TRUE(spot->visible());
  EXPECT_EQ(bursts(hangar, "Tool_Complit.plist"), 0);
  move_to(spot->position());
  EXPECT_EQ(spot->opacity(), 0);
  EXPECT_FALSE(spot->visible());
  EXPECT_EQ(bursts(hangar, "Tool_Complit.plist"), 1);
  // One clean spot earns only its own burst; praise comes once all the spots are gone.
  EXPECT_EQ(praises(), praised);
  // Lifting keeps the opacities of the spots.
  move_to(hangar->small_dusts[1]->position());
  lift({100, 700});
  wait(0.4);
  EXPECT_EQ(hangar->small_dusts[1]->opacity(), 240);
  EXPECT_EQ(hangar->held_tool, 0);
}

TEST_F(HangarStepsTest, TheShowerNeverRisesAboveThreeHundredAndFifty) {
  enter(1);
  shampoo_all();
  wait(0.6);
  press_tool(2);
  for (float y : {100.0f, 480.0f, 700.0f, 520.0f}) {
    move_to({500, y});
    EXPECT_LE(hangar->tool_copies[2]->position().y, 350);
    // Only the copy is limited, not the probe: with the finger at (500, 700) the copy stays at 350
    // or lower, while the probe stands at (360, 740). The washing can therefore reach higher than
    // the picture of the shower does.
    EXPECT_EQ(hangar->tool_probe->position(), (eng::Vec2f{360, y + 40}));
  }
  // A cancelled touch ends the shower like a lifted finger: loop and spray stop, the copy goes home.
  EXPECT_TRUE(looping("Shower.mp3"));
  EXPECT_TRUE(hangar->shower_spray->active());
  h.touch_cancel(1);
  h.step();
  EXPECT_FALSE(looping("Shower.mp3"));
  EXPECT_FALSE(hangar->shower_spray->active());
  EXPECT_EQ(hangar->tool_copies[2]->position(), hangar->tool_homes[2]);
}

TEST_F(HangarStepsTest, LeftOfTheirLimitsTheNozzleAndThePumpStayWhileTheirProbesFollow) {
  enter(3);
  washed();
  wait(0.6);
  press_tool(4);
  move_to({200, 600});
  // The pick-up offset would give 200 + 380 = 580 across, below the nozzle's limit of 688. With
  // the finger at 400 it gives 780, so the limit no longer acts.
  EXPECT_EQ(hangar->tool_copies[4]->position(), (eng::Vec2f{688, 560}));
  EXPECT_EQ(hangar->tool_probe->position(), (eng::Vec2f{110, 700}));
  move_to({400, 600});
  EXPECT_EQ(hangar->tool_copies[4]->position(), (eng::Vec2f{780, 560}));
  // Into the cap: the copy is parked in it and stays there when the finger lifts.
  move_to(hangar->cap_probe->position() + eng::Vec2f{90, -100});
  // The nozzle is let go as soon as it touches the cap, before the finger lifts. The later lift
  // must therefore not send it home.
  EXPECT_EQ(hangar->held_tool, 0);
  EXPECT_EQ(hangar->tool_copies[4]->position(), (eng::Vec2f{1237, 123}));
  lift({300, 300});
  EXPECT_EQ(hangar->tool_copies[4]->position(), (eng::Vec2f{1237, 123}));
  EXPECT_TRUE(hangar->tool_copies[4]->visible());
  EXPECT_EQ(hangar->tool_copies[4]->opacity(), 255);
  // Covers the 4.1 s of refuelling in this hangar and the pump icon's slide onto the shelf after
  // it.
  wait(4.7);
  press_tool(5);
  move_to({200, 600});
  EXPECT_EQ(hangar->tool_copies[5]->position(), (eng::Vec2f{830, 500}));
  EXPECT_EQ(hangar->tool_probe->position(), (eng::Vec2f{130, 700}));
  // The good tyre does not take the pump.
  move_to(hangar->tyres[0]->position() + eng::Vec2f{70, -100});
  EXPECT_EQ(hangar->held_tool, 5);
  move_to(hangar->flat_tyre()->position() + eng::Vec2f{70, -100});
  EXPECT_EQ(hangar->held_tool, 0);
  lift({300, 300});
  EXPECT_EQ(hangar->tool_copies[5]->position(), (eng::Vec2f{1057, -19}));
  EXPECT_TRUE(hangar->tool_copies[5]->visible());
}

// The refuelling and the pumping in each hangar.
struct ServiceCase {
  int plane;
  double fuel_seconds;
  // True where the cap opens by changing its picture; false where it is hidden while the fuel
  // runs.
  bool cap_by_picture;
  eng::Vec2f nozzle_back;  // from its home
  bool pump_pulse;
  eng::Vec2f pump_park;
  // Whether icon 5 has already left the shelf 0.32 s after the pump is attached, well before the
  // pumping ends at 1.41 s.
  bool icon5_out_at_hit;
};
const ServiceCase kServiceCases[] = {
    {1, 4.0, true, {0, 0}, false, {1013, 20}, true},
    {2, 4.1, false, {800, 0}, true, {953, -9}, true},
    {3, 4.1, false, {800, 0}, true, {1057, -19}, false},
};

TEST_F(HangarStepsTest, RefuellingAndPumpingEndInTheirDoneCalls) {
  for (const ServiceCase& c : kServiceCases) {
    SCOPED_TRACE(c.plane);
    enter(c.plane);
    washed();
    nozzle_in();
    const double hit = h.now();
    EXPECT_EQ(plays("fueling.mp3"), 1);
    EXPECT_TRUE(hangar->fuel_meter->visible());
    if (c.cap_by_picture) {
      EXPECT_EQ(hangar->petrol_cap->picture(), "plane_1_open_petrol_Cap.png");
    } else {
      EXPECT_FALSE(hangar->petrol_cap->visible());
    }
    lift({300, 300});
    // The needle turns the short way, clockwise, and the done call follows.
    wait(2);
    // From 285 the short way to 83 is 83 + 360 - 285 = 158 degrees, and after half of the 4 s the
    // needle has turned 79. That is 364, or 4 once wrapped, far enough from 0 for the tolerance of
    // 1.
    EXPECT_NEAR(turned(hangar->fuel_needle->rotation()), turned(285 + 79), 1);
    const int particles = plays("particle.mp3");
    ASSERT_TRUE(h.run_until([&] { return plays("particle.mp3") > particles; }, 3));
    EXPECT_NEAR(h.now() - hit, c.fuel_seconds, 0.02);
    // Compared without turned(): at the end the needle must read 83 itself, not the 443 that it
    // reaches by turning clockwise.
    EXPECT_FLOAT_EQ(hangar->fuel_needle->rotation(), 83);
    EXPECT_FALSE(hangar->fuel_meter->visible());
    EXPECT_TRUE(hangar->petrol_cap->visible());
    EXPECT_EQ(hangar->petrol_cap->picture(), hangar->values().petrol_cap.picture);
    wait(0.35);
    EXPECT_FALSE(hangar->tool_copies[4]->visible());
    EXPECT_EQ(hangar->tool_copies[4]->position(), (hangar->tool_homes[4] + c.nozzle_back));
    EXPECT_TRUE(hangar->tool_icons[4]->visible());
    wait(0.2);
    EXPECT_EQ(hangar->tool_icons[5]->position(), hangar->tool_homes[5]);
    const float s1 = hangar->tool_icons[5]->scale_x();
    // The scale is read twice 0.15 s apart: a pulsing icon has changed in between and a still one
    // has not.
    wait(0.15);
    EXPECT_EQ(hangar->tool_icons[5]->scale_x() != s1, c.pump_pulse);

    pump_on();
    const double pumped = h.now();
    EXPECT_EQ(plays("pumping_air.mp3"), 1);
    EXPECT_EQ(hangar->tool_copies[5]->position(), c.pump_park);
    EXPECT_EQ(hangar->tool_icons[5]->opacity(), 150);
    lift({300, 300});
    wait(0.32);
    EXPECT_EQ(hangar->tool_icons[5]->position() == (hangar->tool_homes[5] + eng::Vec2f{800, 0}),
              c.icon5_out_at_hit);
    EXPECT_EQ(hangar->tool_copies[5]->position(), c.pump_park);
    EXPECT_TRUE(hangar->tool_copies[5]->visible());
    const int before = plays("particle.mp3");
    // The count was taken just before, so this waits for the sound of the pumping's end and not
    // for the one that closed the refuelling. The time is measured from the hit, so the 0.32 s
    // already waited is part of the 1.41 s.
    ASSERT_TRUE(h.run_until([&] { return plays("particle.mp3") > before; }, 2));
    EXPECT_NEAR(h.now() - pumped, 1.41, 0.02);
    EXPECT_FLOAT_EQ(hangar->air_needle->rotation(), 89);
    EXPECT_EQ(hangar->flat_tyre()->picture(), hangar->values().pumped_picture);
    wait(0.32);
    EXPECT_FALSE(hangar->tool_copies[5]->visible());
    EXPECT_EQ(hangar->tool_copies[5]->position(), hangar->tool_homes[5]);
    h.new_run();
  }
}

}  // namespace
