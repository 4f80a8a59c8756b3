// The cabin cleaning's third phase: the tool panel, the hint popup, the tools wiping their dirt, and the
// level end.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/scene/manifest.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "levels/hangar/plane_cleaning_fixture.h"

namespace {

using game_test::PlaneCleaningTest;

// Where each tool's working area sits from the finger.
const eng::Vec2f kMarkerOffset[5] = {{}, {25, 150}, {0, 60}, {-40, -213}, {0, 60}};
::testing::AssertionResult close_to(eng::Vec2f a, eng::Vec2f b) {
  // The difference on each axis must be strictly under 0.01, and a miss reports both points. The
  // macro-friendly result type lets a caller write EXPECT_TRUE and still see the values.
  if (std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}
// Indexed by tool number from 1, with entry 0 as a blank. Tools 1 and 3 share one clip, so a play
// count of Web_Clean.mp3 doesn't tell the two apart; tests compare it with a count taken
// beforehand.
const char* const kToolSounds[5] = {"", "Web_Clean.mp3", "cleaning with towel.mp3", "Web_Clean.mp3",
                                    "sponge.mp3"};

// The helpers build on each other in a fixed order: tools_phase, use_tool, take_tool, then
// move_to, rub or wipe, and lift at the end. An ASSERT inside a helper only leaves that helper, so
// callers wrap those that assert in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class PlaneCleaningToolsTest : public PlaneCleaningTest {
 protected:
  // Returns right after the tap, while the popup has yet to grow and touches are still off. A
  // caller that wants to press the button has to wait first.
  void open_popup(int k) {
    tap(cabin->panel_tool[k]);
    ASSERT_TRUE(cabin->hint_open);
    ASSERT_EQ(cabin->selected_tool, k);
  }
  // The popup for tool k, then its button once touches are back: the used tool lies in the cabin.
  void use_tool(int k) {
    ASSERT_NO_FATAL_FAILURE(open_popup(k));
    // Touches come back between 0.9 and 1.05 s after the opening. A tap on the button before that
    // would be lost.
    wait(1.05);
    tap(cabin->hint_button);
    ASSERT_TRUE(cabin->used_tool[k]->visible());
    ASSERT_FALSE(cabin->hint_open);
    // Closing the popup turns touches off a second time, and they are back by 1.35 s. Without this
    // wait the touch in take_tool would not reach the tool.
    wait(1.35);
    ASSERT_TRUE(h.dispatcher_enabled());
  }
  // Presses on the tool's own touch point, turned into cabin coordinates, and doesn't move yet. No
  // dirt is worn down until the first move_to, which keeps the move counts in the tests exact.
  void take_tool(int k) {
    finger_ = cabin->to_local(h.touch_point(cabin->used_tool[k]));
    h.touch_down(1, window_of(finger_));
    h.step();
    ASSERT_EQ(cabin->dragged_tool, k);
  }
  // One move is sent and one step run per call, so a loop of calls gives one hit per move. The
  // point is stored for the lift, which has to release the touch where it last was.
  void move_to(eng::Vec2f finger) {
    finger_ = finger;
    h.touch_move(1, window_of(finger));
    h.step();
  }
  void lift() {
    h.touch_up(1, window_of(finger_));
    h.step();
  }
  // The inverse of the marker offset: with the finger here, the working area is centred on the
  // spot. For tool 3 and the point (502, 181) the finger goes to (542, 394).
  static eng::Vec2f finger_for(int k, eng::Vec2f spot) { return spot - kMarkerOffset[k]; }
  // Small moves to and fro around the finger point until `gone` holds; the moves it took.
  int rub(eng::Vec2f finger, const std::function<bool()>& gone, int most = 200) {
    int moves = 0;
    // The condition is tested before each move, so a spot already gone gives 0 moves. The cap ends
    // a rub that never succeeds; with a condition that is always false it simply becomes the exact
    // number of moves.
    while (!gone() && moves < most) {
      // The finger alternates between two points 1 apart, so successive moves differ while the
      // working area stays practically in place.
      move_to(finger + eng::Vec2f{moves % 2 == 0 ? 0.0f : 1.0f, 0});
      ++moves;
    }
    return moves;
  }
  // Spot numbers start at 1, like the tool numbers. A wiped spot is recognised by opacity 0, its
  // sprite still being there to ask.
  int wipe(int k, int spot_index) {
    const eng::Sprite* spot = cabin->dirt_of(k)[spot_index];
    return rub(finger_for(k, spot->position()), [spot] { return spot->opacity() == 0; });
  }
  // Every spot of the kind, one after the other with the finger down, then the lift.
  void clean(int k) {
    ASSERT_NO_FATAL_FAILURE(use_tool(k));
    ASSERT_NO_FATAL_FAILURE(take_tool(k));
    // The number of spots for tools 1 to 4. The loop below skips spots that are already gone,
    // because the mop can take spot 3 along while it works on spot 2.
    const int spots[5] = {0, 4, 2, 3, 2};
    for (int i = 1; i <= spots[k]; ++i)
      if (cabin->dirt_of(k)[i]->opacity() != 0) wipe(k, i);
    // The kind is done as soon as its last spot vanishes, but the tool counts as dragged until
    // this lift, so the touch must end before another tool is taken.
    lift();
    ASSERT_TRUE(cabin->kind_done[k]);
  }
  // After a tool: the panel back home.
  void panel_home() {
    // The panel needs about one second to slide back. A tap on one of its tools during the slide
    // is refused, so a test has to pass through here before it opens the next popup.
    wait(1.05);
    ASSERT_EQ(cabin->tool_panel->position(), cabin->tool_panel_home);
  }

  eng::Vec2f hand_position() const { return hand_obj[1]->hand->position(); }

  // The last finger position in cabin coordinates, shared by take_tool, move_to and lift. It is
  // converted to window coordinates only when a touch is sent.
  eng::Vec2f finger_;
};

// ---- the panel, the popup, the marker ----

TEST_F(PlaneCleaningToolsTest, ThePanelHoldsEachToolOverItsPlateAndBox) {
  eng::Layer* panel = cabin->tool_panel;
  std::vector<std::string> pictures;
  for (const eng::Node* child : panel->children()) pictures.emplace_back(child->picture_file());
  std::vector<std::string> expected = {"black_transperent_image.png", "cleaning_hint_panel.png",
                                       "Text_popup.png"};
  // Four pictures per tool follow the three common ones, 3 + 4 * 4 = 19 children. Comparing whole
  // vectors checks their order as well as their presence.
  for (int k = 1; k <= 4; ++k) {
    for (const char* p : {"tool_back_button.png", "right_box.png", "right_mark_sign.png"})
      expected.emplace_back(p);
    expected.push_back("PanelTool_" + std::to_string(k) + ".png");
  }
  EXPECT_EQ(pictures, expected);

  const eng::Vec2f plate[5] = {{}, {394, 502}, {628, 502}, {394, 254}, {628, 254}};
  const eng::Vec2f box[5] = {{}, {462, 464}, {694, 464}, {462, 185}, {694, 185}};
  const eng::Vec2f mark[5] = {{}, {461, 464}, {692, 463}, {463, 185}, {693, 185}};
  const eng::Vec2f tool[5] = {{}, {387, 510}, {621, 513}, {399, 276}, {636, 260}};
  const eng::Vec2f home[5] = {{}, {480, 196}, {480, 220}, {583, 410}, {492, 216}};
  const eng::Vec2f anchor[5] = {{}, {0.1f, 0.1f}, {0.5f, 0.5f}, {0.8f, 0.8f}, {0.5f, 0.5f}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(cabin->tool_plate[k]->position(), plate[k]) << k;
    EXPECT_EQ(cabin->tool_box[k]->position(), box[k]) << k;
    EXPECT_EQ(cabin->tool_mark[k]->position(), mark[k]) << k;
    EXPECT_FALSE(cabin->tool_mark[k]->visible()) << k;
    EXPECT_EQ(cabin->panel_tool[k]->position(), tool[k]) << k;
    EXPECT_TRUE(cabin->panel_tool[k]->visible()) << k;
    eng::Sprite* used = cabin->used_tool[k];
    EXPECT_EQ(used->picture(), "UsedTool_" + std::to_string(k) + ".png");
    // The used tool hangs on the cabin and not on the panel, so it stays in place when the panel
    // slides out to x = -1500.
    EXPECT_EQ(used->parent(), cabin) << k;
    EXPECT_EQ(used->local_z(), 20) << k;
    EXPECT_FALSE(used->visible()) << k;
    EXPECT_EQ(used->position(), home[k]) << k;
    EXPECT_EQ(cabin->used_tool_home[k], home[k]) << k;
    EXPECT_EQ(used->anchor(), anchor[k]) << k;
  }
  EXPECT_EQ(cabin->panel_backdrop->position(), eng::Vec2f(512, 384));
  EXPECT_EQ(cabin->panel_title->position(), eng::Vec2f(512, 700));
}

TEST_F(PlaneCleaningToolsTest, TheHintPopupWaitsClosedWithItsFirstPictures) {
  eng::Layer* popup = cabin->hint_layer;
  EXPECT_EQ(popup->parent(), cabin);
  EXPECT_EQ(popup->local_z(), 1000);
  // Closed means a scale of 0, not hidden sprites. The other tests therefore read the scale to
  // tell whether the popup can be seen, and hint_open to tell whether it is logically open.
  EXPECT_FLOAT_EQ(popup->scale_x(), 0);
  const std::vector<eng::Sprite*> order = {cabin->hint_backdrop, cabin->hint_picture, cabin->hint_text,
                                           cabin->hint_button,   cabin->hint_tool,    cabin->hint_dirt};
  // The sizes must match before the loop indexes the children, or it could read past the end.
  ASSERT_EQ(popup->children().size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(popup->children()[i], order[i]) << i;
  EXPECT_EQ(cabin->hint_backdrop->local_z(), 99);
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i]->local_z(), 100) << i;
  EXPECT_EQ(cabin->hint_picture->picture(), "hint_plane_cleaning_popup.png");
  EXPECT_EQ(cabin->hint_text->picture(), "hint_text_1.png");
  EXPECT_EQ(cabin->hint_text->position(), eng::Vec2f(512, 479));
  EXPECT_EQ(cabin->hint_button->position(), eng::Vec2f(748, 513));
  EXPECT_FLOAT_EQ(cabin->hint_button->scale_x(), 1.1f);
  // Tool 4 at the origin together with the dirt picture of tool 1 is just the starting state;
  // opening the popup replaces pictures and position with those of the chosen tool.
  EXPECT_EQ(cabin->hint_tool->picture(), "PanelTool_4.png");
  EXPECT_EQ(cabin->hint_tool->position(), eng::Vec2f(0, 0));
  EXPECT_EQ(cabin->hint_dirt->picture(), "dirt_hint_img_1.png");
  EXPECT_EQ(cabin->hint_dirt->position(), eng::Vec2f(631, 369));
  EXPECT_FALSE(cabin->hint_open);
}

TEST_F(PlaneCleaningToolsTest, TheMarkerIsNeverDrawnAndTheParticlesStartStopped) {
  eng::Sprite* marker = cabin->tool_marker;
  EXPECT_EQ(marker->picture(), "CloseNormal.png");
  // The marker is invisible, yet its box is what the dirt boxes are tested against. Its scale
  // therefore sets the size of the working area, and changing it changes which spots a tool
  // reaches.
  EXPECT_FALSE(marker->visible());
  EXPECT_FLOAT_EQ(marker->scale_x(), 1.2f);
  EXPECT_FLOAT_EQ(marker->scale_y(), 2.0f);
  EXPECT_EQ(marker->local_z(), 100);
  EXPECT_EQ(marker->position(), kParked);
  const eng::ParticleSystem* particles[5] = {nullptr, cabin->duster_particle, cabin->towel_particle,
                                             cabin->mop_particle, cabin->sponge_particle};
  const char* files[5] = {"", "dust_particles_big.plist", "dust_particles_towel.plist", "mop_particle.plist",
                          "dust_particle.plist"};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(particles[k]->file(), files[k]) << k;
    EXPECT_EQ(particles[k]->parent(), cabin) << k;
    EXPECT_EQ(particles[k]->local_z(), 0) << k;
    EXPECT_FALSE(particles[k]->active()) << k;
  }
}

// ---- selecting a tool ----

struct Guard {
  // Also serves as the suffix of the test's name, so it has to be unique in the list and made of
  // characters gtest accepts there.
  const char* name;
  // Brings the cabin into the state in which the tap on panel tool 1 must do nothing.
  std::function<void(PlaneCleaningToolsTest&)> setup;
  // gtest finds this by argument lookup and prints the name in its messages instead of the raw
  // bytes of the struct.
  friend void PrintTo(const Guard& g, std::ostream* os) { *os << g.name; }
};

// The setups are lambdas outside the class and can't reach the fixture's protected members, so
// this class offers the needed ones publicly. Guard has to be complete before this class, which is
// why a setup takes the base type and casts down; the cast holds because the test passes itself.
class PlaneCleaningGuard : public PlaneCleaningToolsTest, public ::testing::WithParamInterface<Guard> {
 public:
  plane_cleaning* scene() { return cabin; }
  void phases_done() { tools_phase(); }
  void step_time(double s) { wait(s); }
};

TEST_P(PlaneCleaningGuard, ATapOnThePanelToolDoesNothing) {
  GetParam().setup(*this);
  // A fatal failure inside the setup only ends the function it happened in. Without this check the
  // tap would be tried on a half-prepared cabin.
  if (HasFatalFailure()) return;
  const int taps = plays("tap button.mp3");
  // Compared with its earlier value and not with 0, because one of the setups leaves tool 3
  // selected.
  const int selected = cabin->selected_tool;
  tap(cabin->panel_tool[1]);
  EXPECT_EQ(cabin->selected_tool, selected);
  EXPECT_FLOAT_EQ(cabin->hint_layer->scale_x(), 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);
}

// Each setup puts one obstacle in the way and leaves the rest of the cabin ready, so a refusal can
// be put down to that one condition.
INSTANTIATE_TEST_SUITE_P(
    Guards, PlaneCleaningGuard,
    ::testing::Values(
        // Before the dustbin phase ends the panel is off screen; brought in by hand it still refuses.
        Guard{"PhasesNotDone",
              [](PlaneCleaningToolsTest& t) {
                auto& g = static_cast<PlaneCleaningGuard&>(t);
                g.step_time(1.6);
                g.scene()->tool_panel->set_position(g.scene()->tool_panel_home);
              }},
        Guard{"ThePanelStillSlidesIn",
              [](PlaneCleaningToolsTest& t) {
                auto& g = static_cast<PlaneCleaningGuard&>(t);
                g.phases_done();
                // The slide is started by hand with a length of 1 s and looked at after 0.9 s. The
                // panel is then a tenth of the way short of home and its move is still running.
                g.scene()->tool_panel->set_position({-100, 0});
                g.scene()->tool_panel->run(eng::act::move_to(1, g.scene()->tool_panel_home));
                g.step_time(0.9);
              }},
        Guard{"TheCheckMarkShows",
              [](PlaneCleaningToolsTest& t) {
                auto& g = static_cast<PlaneCleaningGuard&>(t);
                g.phases_done();
                g.scene()->tool_mark[1]->set_visible(true);
              }},
        Guard{"AnotherToolIsSelected",
              [](PlaneCleaningToolsTest& t) {
                auto& g = static_cast<PlaneCleaningGuard&>(t);
                g.phases_done();
                g.scene()->selected_tool = 3;
              }},
        Guard{"ThePopupIsOpen",
              [](PlaneCleaningToolsTest& t) {
                auto& g = static_cast<PlaneCleaningGuard&>(t);
                g.phases_done();
                // Only the flag is set; the layer keeps its scale of 0, which the test then
                // expects unchanged.
                g.scene()->hint_open = true;
              }}),
    [](const ::testing::TestParamInfo<Guard>& info) { return std::string(info.param.name); });

TEST_F(PlaneCleaningToolsTest, ATapOnAToolOpensItsPopupWhichGrowsWhileTouchesAreOff) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  const int taps = plays("tap button.mp3");
  ASSERT_NO_FATAL_FAILURE(open_popup(3));
  const double opened = t();
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(cabin->hint_dirt->picture(), "dirt_hint_img_3.png");
  EXPECT_EQ(cabin->hint_tool->picture(), "PanelTool_3.png");
  EXPECT_EQ(cabin->hint_text->picture(), "hint_text_3.png");
  EXPECT_EQ(cabin->hint_tool_position, eng::Vec2f(396, 386));
  EXPECT_EQ(cabin->hint_tool->position(), eng::Vec2f(396, 386));
  // The button's opacity doubles as its state: 253 while it waits for a press, 254 once it has
  // been pressed. The two look alike on screen, so a change to either number alters behaviour and
  // not just looks.
  EXPECT_EQ(cabin->hint_button->opacity(), 253);
  EXPECT_FALSE(h.dispatcher_enabled());

  // Times are absolute from the opening, not added up, so rounding to whole frames doesn't pile
  // up. Halfway through the growth of about 0.5 s the scale must lie strictly between 0 and 1.
  until(opened + 0.25);
  EXPECT_GT(cabin->hint_layer->scale_x(), 0);
  EXPECT_LT(cabin->hint_layer->scale_x(), 1);
  EXPECT_EQ(cabin->tool_panel->position(), eng::Vec2f(-1500, 0));
  until(opened + 0.52);
  EXPECT_FLOAT_EQ(cabin->hint_layer->scale_x(), 1);
  // Taps on the button while touches are off do nothing.
  tap(cabin->hint_button);
  EXPECT_EQ(cabin->hint_button->opacity(), 253);
  // The popup has its full size by 0.52 s, but touches stay off well past that. The checks at 0.9
  // and 1.05 s bracket the moment they return.
  until(opened + 0.9);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(opened + 1.05);
  EXPECT_TRUE(h.dispatcher_enabled());
}

TEST_F(PlaneCleaningToolsTest, TheButtonClosesThePopupAtOnceAndPutsTheToolInTheCabinWiggling) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(open_popup(3));
  wait(1.05);
  const int taps = plays("tap button.mp3");
  tap(cabin->hint_button);
  const double closed = t();
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(cabin->hint_button->opacity(), 254);
  // The scale is already 0 right after the tap: closing is a jump, unlike the gradual opening.
  EXPECT_FLOAT_EQ(cabin->hint_layer->scale_x(), 0);
  EXPECT_FALSE(cabin->hint_open);
  EXPECT_FALSE(cabin->panel_tool[3]->visible());
  EXPECT_TRUE(cabin->used_tool[3]->visible());
  EXPECT_EQ(cabin->used_tool[3]->position(), eng::Vec2f(583, 410));
  EXPECT_FALSE(h.dispatcher_enabled());

  // The wiggle: to -5, 0, 5 and 0 degrees, 0.2 s each, again and again.
  until(closed + 0.2);
  // The tool turns 5 degrees in 0.2 s, 25 degrees per second, so a tolerance of 0.5 degrees allows
  // the check to come 0.02 s early or late.
  EXPECT_NEAR(cabin->used_tool[3]->rotation(), -5, 0.5);
  until(closed + 0.6);
  EXPECT_NEAR(cabin->used_tool[3]->rotation(), 5, 0.5);
  // One round takes 4 * 0.2 = 0.8 s, so 1.0 s is 0.2 s into the second round and the angle is back
  // at -5. This shows that the wiggle repeats.
  until(closed + 1.0);
  EXPECT_NEAR(cabin->used_tool[3]->rotation(), -5, 0.5);
  // The hand rubs over the first floor spot.
  EXPECT_TRUE(hand_shown());
  EXPECT_FLOAT_EQ(hand_obj[1]->hand->rotation(), -25);
  until(closed + 1.2);
  EXPECT_FALSE(h.dispatcher_enabled());
  until(closed + 1.35);
  EXPECT_TRUE(h.dispatcher_enabled());

  // The button answers once per opening: its place in the closed popup does nothing.
  tap_at({748, 513});
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_FALSE(cabin->hint_open);
}

TEST_F(PlaneCleaningToolsTest, TheToolHintMovesBackAndForthOverTheFirstSpotLeft) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(1));
  ASSERT_TRUE(h.run_until([&] { return hand_position() == eng::Vec2f(750, 714); }, 1.5));
  ASSERT_NO_FATAL_FAILURE(take_tool(1));
  // The finger stays down after this, so the hand checked next moves on to cobweb 2 in the middle
  // of a drag.
  EXPECT_EQ(wipe(1, 1), 82);
  // The next cobweb, from 30 left of it to 30 right.
  ASSERT_TRUE(h.run_until([&] { return hand_position() == eng::Vec2f(336, 709); }, 1.5));
  const double at_end = t();
  // From the right end at x = 336 the hand has to pass 300, which is 36 of the 60 units of its
  // path. Seeing both sides of the spot within 0.6 s shows a stroke and not a jump to a fixed
  // place.
  ASSERT_TRUE(h.run_until([&] { return hand_shown() && hand_position().x < 300; }, 1));
  EXPECT_LT(t() - at_end, 0.6);
}

// Where a panel tool's box and the button's box overlap, the tap that opens the popup is not also a
// tap on the button: the popup stays open and waits, and the button answers the next tap.
TEST_F(PlaneCleaningToolsTest, TheTapThatOpensThePopupDoesNotCloseIt) {
  // The tool's picture is made 400 wide so that its box reaches under the button. The size must be
  // set before the cabin is built, hence the callback to enter.
  enter([] { eng::Manifest::get().set_picture("PanelTool_2.png", {400, 100}); });
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  const eng::Rect2f tool = cabin->panel_tool[2]->box();
  const eng::Rect2f button = cabin->hint_button->box();
  // Without an overlap the tap below could not hit both boxes and the test would prove nothing.
  ASSERT_TRUE(tool.meets(button));
  // The middle of the overlap: on each axis the larger minimum and the smaller maximum are
  // averaged. Spans of 400 to 800 and 700 to 790, for instance, give 745.
  const eng::Vec2f both{
      (std::max(tool.min_x(), button.min_x()) + std::min(tool.max_x(), button.max_x())) / 2,
      (std::max(tool.min_y(), button.min_y()) + std::min(tool.max_y(), button.max_y())) / 2};
  tap_at(both);
  EXPECT_TRUE(cabin->hint_open);
  // Still 253, so the opening tap was not taken as a press as well.
  EXPECT_EQ(cabin->hint_button->opacity(), 253);
  EXPECT_FALSE(cabin->used_tool[2]->visible());
  wait(1.05);
  EXPECT_FLOAT_EQ(cabin->hint_layer->scale_x(), 1);
  tap(cabin->hint_button);
  EXPECT_FALSE(cabin->hint_open);
  EXPECT_FLOAT_EQ(cabin->hint_layer->scale_x(), 0);
  EXPECT_TRUE(cabin->used_tool[2]->visible());
}

// A close while the popup still grows ends the growing: the closed popup stays closed.
TEST_F(PlaneCleaningToolsTest, AClosedPopupDoesNotGrowBackOverTheCabin) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(open_popup(2));
  // At 0.2 s the popup is in the middle of its growth of about 0.5 s.
  wait(0.2);
  // Touches would normally stay off until the growth is over, so they are turned on by hand to
  // make a close during the growth possible.
  SceneFrame::Touch_Enable();
  tap_at({748, 513});
  ASSERT_FALSE(cabin->hint_open);
  // This reaches 0.7 s after the opening, past the time at which a growth left running would have
  // brought the scale to 1.
  wait(0.5);
  EXPECT_FLOAT_EQ(cabin->hint_layer->scale_x(), 0);
}

// ---- the strokes ----

struct Stroke {
  const char* name;
  // Tool and spot are both numbered from 1. The two offsets below are measured from the finger,
  // like kMarkerOffset, but needn't equal it: the sponge's particles sit at 50 and its working
  // area at 60.
  int tool;
  int spot;
  int moves;  // hit moves until the spot is gone
  eng::Vec2f tool_offset, particle_offset;
  friend void PrintTo(const Stroke& s, std::ostream* os) { *os << s.name; }
};

class PlaneCleaningStroke : public PlaneCleaningToolsTest, public ::testing::WithParamInterface<Stroke> {};

TEST_P(PlaneCleaningStroke, ASpotFadesByItsStrokeUntilItVanishesWithABurst) {
  const Stroke& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(c.tool));
  ASSERT_NO_FATAL_FAILURE(take_tool(c.tool));
  const eng::Sprite* spot = cabin->dirt_of(c.tool)[c.spot];
  const eng::Vec2f finger = finger_for(c.tool, spot->position());
  move_to(finger);
  // The finger goes through the window and back, so allow for rounding.
  EXPECT_TRUE(close_to(cabin->tool_marker->position(), finger + kMarkerOffset[c.tool]));
  EXPECT_TRUE(close_to(cabin->used_tool[c.tool]->position(), finger + c.tool_offset));
  EXPECT_TRUE(close_to(cabin->particle_of(c.tool)->position(), finger + c.particle_offset));
  EXPECT_TRUE(cabin->particle_of(c.tool)->active());
  // The first move already counts as a hit. The duster takes 3 off, leaving 252; the other tools
  // take 5, leaving 250.
  EXPECT_EQ(spot->opacity(), 255 - (c.tool == 1 ? 3 : 5));

  const std::size_t bursts_before = bursts(hand_obj[1]).size();
  // The 1 stands for the move made above, before the rub.
  const int moves = 1 + rub(finger, [spot] { return spot->opacity() == 0; });
  EXPECT_EQ(moves, c.moves);
  EXPECT_EQ(cabin->cleaned_count[c.tool], 1);
  const auto after = bursts(hand_obj[1]);
  // Checked as fatal because back() on an empty list would be undefined.
  ASSERT_EQ(after.size(), bursts_before + 1);
  EXPECT_EQ(after.back()->position(), spot->position());
  EXPECT_EQ(after.back()->file(), "ToolComplete.plist");
  // The particles stop when the spot vanishes, though the finger is still down.
  EXPECT_FALSE(cabin->particle_of(c.tool)->active());
  // More moves over the wiped spot take nothing more off it and fire no burst.
  rub(
      finger, [] { return false; }, 6);
  EXPECT_EQ(spot->opacity(), 0);
  EXPECT_EQ(bursts(hand_obj[1]).size(), bursts_before + 1);
  lift();
}

// A spot vanishes before its opacity has been counted down to 0. After 81 duster hits 255 - 243 =
// 12 is left, and the 82nd would leave 9 but gives 0. For the others 48 hits leave 15, and the
// 49th would leave 10 but gives 0. Straight counting would need 85 and 51 moves.
INSTANTIATE_TEST_SUITE_P(Tools, PlaneCleaningStroke,
                         ::testing::Values(Stroke{"DusterOnACobweb", 1, 2, 82, {0, 0}, {25, 150}},
                                           Stroke{"TowelOnItsSpot", 2, 1, 49, {0, 50}, {0, 60}},
                                           Stroke{"MopOnAFloorSpot", 3, 1, 49, {0, 0}, {-40, -213}},
                                           Stroke{"SpongeOnItsSpot", 4, 2, 49, {0, 50}, {0, 50}}),
                         [](const ::testing::TestParamInfo<Stroke>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PlaneCleaningToolsTest, TheDusterWipesOnlyTheFirstCobwebUnderIt) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(1));
  ASSERT_NO_FATAL_FAILURE(take_tool(1));
  // Between cobwebs 1 and 3, the working area touches both.
  const eng::Vec2f between{696, 623};
  move_to(between - kMarkerOffset[1]);
  // Both overlaps are preconditions. If the working area missed cobweb 3, its untouched opacity
  // further down would say nothing about the order.
  ASSERT_TRUE(cabin->web_dirt[1]->box().meets(cabin->tool_marker->box()));
  ASSERT_TRUE(cabin->web_dirt[3]->box().meets(cabin->tool_marker->box()));
  rub(
      between - kMarkerOffset[1], [] { return false; }, 20);
  // One move_to and 20 moves of the rub make 21 hits, 255 - 63 = 192. Cobweb 3 is under the duster
  // for the same moves and loses nothing.
  EXPECT_EQ(cabin->web_dirt[1]->opacity(), 255 - 21 * 3);
  EXPECT_EQ(cabin->web_dirt[3]->opacity(), 255);
  // Once the first is gone the next in order under the duster is taken.
  rub(between - kMarkerOffset[1], [&] { return cabin->web_dirt[1]->opacity() == 0; });
  move_to(between - kMarkerOffset[1]);
  // 252 is exactly one hit, so the move that finished cobweb 1 did not also wear down cobweb 3.
  EXPECT_EQ(cabin->web_dirt[3]->opacity(), 252);
}

TEST_F(PlaneCleaningToolsTest, TheMopWipesEveryFloorSpotUnderIt) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(3));
  ASSERT_NO_FATAL_FAILURE(take_tool(3));
  // Between floor spots 2 and 3, 48 apart.
  const eng::Vec2f between{502, 181};
  rub(
      between - kMarkerOffset[3], [] { return false; }, 10);
  EXPECT_EQ(cabin->floor_dirt[1]->opacity(), 255);
  // Ten moves at 5 each take 50 off both spots, so one move is charged in full to each spot it
  // covers and not shared between them.
  EXPECT_EQ(cabin->floor_dirt[2]->opacity(), 255 - 50);
  EXPECT_EQ(cabin->floor_dirt[3]->opacity(), 255 - 50);
  rub(between - kMarkerOffset[3], [&] { return cabin->floor_dirt[3]->opacity() == 0; });
  EXPECT_EQ(cabin->floor_dirt[2]->opacity(), 0);
  // Both spots lose the same amount per move and so vanish in the same move, each counted once.
  // Spot 1 is left, so the kind isn't done and the count isn't yet reset.
  EXPECT_EQ(cabin->cleaned_count[3], 2);
}

struct Gate {
  const char* name;
  int tool;
  // How long after a start of the sound further hits leave it alone. The duster's 2.0 s is much
  // longer than the 0.43 s of the other tools.
  double seconds;
  friend void PrintTo(const Gate& g, std::ostream* os) { *os << g.name; }
};

class PlaneCleaningGate : public PlaneCleaningToolsTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(PlaneCleaningGate, TheCleaningSoundStartsOncePerGateAndStopsAtTheLift) {
  const Gate& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(c.tool));
  ASSERT_NO_FATAL_FAILURE(take_tool(c.tool));
  const char* sound = kToolSounds[c.tool];
  const int before = plays(sound);
  // Off the dirt: no sound.
  move_to({100, 100});
  EXPECT_EQ(plays(sound), before);
  const eng::Vec2f finger = finger_for(c.tool, cabin->dirt_of(c.tool)[1]->position());
  move_to(finger);
  const double first = t();
  EXPECT_EQ(plays(sound), before + 1);
  EXPECT_TRUE(cabin->clean_sound_gate);
  // A hit just before the gate time starts nothing; one just after starts the sound again.
  move_to(finger);
  // The margins of 0.05 s on both sides bracket the gate: for the duster a hit at 1.95 s starts
  // nothing and one at 2.05 s does.
  until(first + c.seconds - 0.05);
  move_to(finger);
  EXPECT_EQ(plays(sound), before + 1);
  until(first + c.seconds + 0.05);
  // The gate opens by time alone, before the next hit arrives.
  EXPECT_FALSE(cabin->clean_sound_gate);
  move_to(finger);
  EXPECT_EQ(plays(sound), before + 2);
  ASSERT_TRUE(h.audio().playing(cabin->clean_sound_id));
  // The id is copied first so that the check after the lift asks about this very sound, whatever
  // the lift does to the field.
  const eng::EffectId id = cabin->clean_sound_id;
  lift();
  EXPECT_FALSE(h.audio().playing(id));
}

INSTANTIATE_TEST_SUITE_P(Tools, PlaneCleaningGate,
                         ::testing::Values(Gate{"Duster", 1, 2.0}, Gate{"Towel", 2, 0.43},
                                           Gate{"Mop", 3, 0.43}, Gate{"Sponge", 4, 0.43}),
                         [](const ::testing::TestParamInfo<Gate>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PlaneCleaningToolsTest, TheLiftSendsTheToolHomeStillAndTheNextDragGoesOnFromWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(4));
  ASSERT_NO_FATAL_FAILURE(take_tool(4));
  const eng::Sprite* spot = cabin->sponge_dirt[1];
  rub(
      finger_for(4, spot->position()), [] { return false; }, 10);
  ASSERT_EQ(spot->opacity(), 205);
  ASSERT_TRUE(cabin->sponge_particle->active());
  lift();
  EXPECT_EQ(cabin->dragged_tool, 0);
  // The tool is home right after the lift, without a slide back.
  EXPECT_EQ(cabin->used_tool[4]->position(), eng::Vec2f(492, 216));
  EXPECT_EQ(cabin->used_tool[4]->running_actions(), 0);
  // The wiggle is stopped at whatever angle it had, so the angle is compared with itself 0.3 s
  // later and not with 0.
  const float angle = cabin->used_tool[4]->rotation();
  wait(0.3);
  EXPECT_FLOAT_EQ(cabin->used_tool[4]->rotation(), angle);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(cabin->particle_of(k)->active()) << k;
  EXPECT_FALSE(hand_shown());
  EXPECT_TRUE(plane_clean_setting->gear_item->visible());

  ASSERT_NO_FATAL_FAILURE(take_tool(4));
  EXPECT_FALSE(plane_clean_setting->gear_item->visible());
  move_to(finger_for(4, spot->position()));
  // The earlier ten hits left 205 and one more gives 200: the spot keeps its wear between drags.
  EXPECT_EQ(spot->opacity(), 200);
  lift();
}

// ---- a tool done ----

TEST_F(PlaneCleaningToolsTest, ADoneToolGoesBackToThePanelWithItsCheckMark) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(2));
  ASSERT_NO_FATAL_FAILURE(take_tool(2));
  wipe(2, 1);
  EXPECT_FALSE(cabin->kind_done[2]);
  EXPECT_EQ(cabin->selected_tool, 2);
  wipe(2, 2);
  const double done = t();
  EXPECT_TRUE(cabin->kind_done[2]);
  // The count goes back to 0 when the kind is done, so kind_done and not the count tells that a
  // tool has finished.
  EXPECT_EQ(cabin->cleaned_count[2], 0);
  // Two states part here: drag_active ends with the last spot, while dragged_tool keeps the number
  // until the lift. Moves in between have to be ignored, which the rub below checks.
  EXPECT_FALSE(cabin->drag_active);
  EXPECT_FALSE(cabin->clean_sound_gate);
  EXPECT_EQ(cabin->selected_tool, 0);
  EXPECT_FALSE(cabin->used_tool[2]->visible());
  EXPECT_EQ(cabin->used_tool[2]->running_actions(), 0);
  EXPECT_TRUE(cabin->panel_tool[2]->visible());
  EXPECT_EQ(cabin->panel_tool[2]->opacity(), 150);
  EXPECT_TRUE(cabin->tool_mark[2]->visible());
  // Still dragged until the lift; further moves do nothing.
  EXPECT_EQ(cabin->dragged_tool, 2);
  const int sounds = plays("cleaning with towel.mp3");
  rub(
      finger_for(2, cabin->towel_dirt[2]->position()), [] { return false; }, 5);
  EXPECT_EQ(plays("cleaning with towel.mp3"), sounds);
  lift();
  EXPECT_EQ(cabin->dragged_tool, 0);

  until(done + 1.02);
  EXPECT_EQ(cabin->tool_panel->position(), cabin->tool_panel_home);
  // The checked tool stays on the panel and cannot be chosen again; another one can.
  tap(cabin->panel_tool[2]);
  EXPECT_FALSE(cabin->hint_open);
  // Shows that the refusal above belongs to the checked tool and that the panel as a whole still
  // answers.
  ASSERT_NO_FATAL_FAILURE(open_popup(4));
}

// The last spot's praise, drawn one time in two: the towel, mop and sponge silence every sound when
// they are done, the praise just started included; the duster stops only its own sound.
struct LastPraise {
  const char* name;
  int tool;
  bool heard;
  friend void PrintTo(const LastPraise& c, std::ostream* os) { *os << c.name; }
};

class PlaneCleaningLastPraise : public PlaneCleaningToolsTest,
                                public ::testing::WithParamInterface<LastPraise> {};

TEST_P(PlaneCleaningLastPraise, APraiseAtTheLastSpot) {
  const LastPraise& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(c.tool));
  ASSERT_NO_FATAL_FAILURE(take_tool(c.tool));
  // The mop's spot 2 comes last: wiping it also wipes spot 3 below it.
  const int order[5][4] = {{}, {1, 2, 3, 4}, {1, 2}, {1, 3, 2}, {1, 2}};
  const int spots[5] = {0, 4, 2, 3, 2};
  // Wipes all spots but the last of the order. For the mop that is 1 and 3, which leaves 2.
  for (int i = 0; i + 1 < spots[c.tool]; ++i) wipe(c.tool, order[c.tool][i]);
  const eng::Sprite* last = cabin->dirt_of(c.tool)[order[c.tool][spots[c.tool] - 1]];
  const eng::Vec2f finger = finger_for(c.tool, last->position());
  // Up to a move or two before the end, then an odd draw for the praise and the last moves.
  rub(finger, [last] { return last->opacity() <= 15; });
  // At 15 the duster needs two more moves, 12 and then gone, and the others one. Above 10 the spot
  // is sure to be there still, so the praise is yet to be drawn.
  ASSERT_GT(last->opacity(), 10);
  // Queued only now so that the draws for earlier spots can't use up the value.
  eng::Rng::get().queue_u32({1});
  const int praise = praises();
  // Only calls logged from here on are searched, so a praise for an earlier spot can't be mistaken
  // for the last one.
  const std::size_t calls = h.audio().calls().size();
  while (last->opacity() != 0) move_to(finger);
  ASSERT_TRUE(cabin->kind_done[c.tool]);
  ASSERT_EQ(praises(), praise + 1);
  // 0 stands for not found. The assertion after the loop catches it before the id is used.
  eng::EffectId praise_id = 0;
  for (std::size_t i = calls; i < h.audio().calls().size(); ++i) {
    const eng::AudioCall& call = h.audio().calls()[i];
    for (int n = 1; n <= 7; ++n)
      if (call.kind == eng::AudioCall::Kind::effect_play && call.file == kPraiseClips[n]) praise_id = call.id;
  }
  ASSERT_NE(praise_id, 0u);
  EXPECT_EQ(h.audio().playing(praise_id), c.heard);
  lift();
}

INSTANTIATE_TEST_SUITE_P(Tools, PlaneCleaningLastPraise,
                         ::testing::Values(LastPraise{"Duster", 1, true}, LastPraise{"Towel", 2, false},
                                           LastPraise{"Mop", 3, false}, LastPraise{"Sponge", 4, false}),
                         [](const ::testing::TestParamInfo<LastPraise>& info) {
                           return std::string(info.param.name);
                         });

// The mop finishes on floor spot 2 while it also covers spot 3, wiped before and later in order: no
// sound and no particles start again once the tool has gone.
TEST_F(PlaneCleaningToolsTest, AToolDoneInAMoveTouchesNoMoreSpots) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  ASSERT_NO_FATAL_FAILURE(use_tool(3));
  ASSERT_NO_FATAL_FAILURE(take_tool(3));
  wipe(3, 1);
  // Spot 3 alone: the working area below spot 2.
  const eng::Vec2f spot3_only{502, 130};
  // With the working area 51 lower than the midpoint of the two spots, the mop reaches spot 3 and
  // leaves spot 2 at 255, as the next check confirms.
  rub(spot3_only - kMarkerOffset[3], [&] { return cabin->floor_dirt[3]->opacity() == 0; });
  ASSERT_EQ(cabin->floor_dirt[2]->opacity(), 255);
  ASSERT_EQ(cabin->cleaned_count[3], 2);
  // Past the sound's gate, so the next hit may start it.
  wait(0.5);
  const eng::Vec2f both{502, 181};
  const eng::Vec2f finger = both - kMarkerOffset[3];
  move_to(finger);
  // The small square at spot 3's centre lies in the working area.
  ASSERT_TRUE(cabin->tool_marker->box().meets({497, 152, 10, 10}));
  while (!cabin->kind_done[3]) move_to(finger);
  const int sounds = plays("Web_Clean.mp3");
  EXPECT_FALSE(cabin->mop_particle->active());
  EXPECT_FALSE(h.audio().is_playing("Web_Clean.mp3"));
  EXPECT_FALSE(cabin->clean_sound_gate);
  // Again longer than the gate, so a late start of particles or sound would show up here too.
  wait(0.5);
  EXPECT_FALSE(cabin->mop_particle->active());
  EXPECT_EQ(plays("Web_Clean.mp3"), sounds);
  lift();
}

// ---- the level end ----

TEST_F(PlaneCleaningToolsTest, TheFourthToolInAnyOrderEndsTheLevelOnce) {
  ASSERT_NO_FATAL_FAILURE(tools_phase());
  // The mop is left for the end and handled step by step below, because the moment of its last hit
  // is needed and clean would already have lifted the finger.
  for (int k : {4, 2, 1}) {
    ASSERT_NO_FATAL_FAILURE(clean(k));
    ASSERT_NO_FATAL_FAILURE(panel_home());
  }
  EXPECT_FALSE(h.store().get_bool("islevel6"));
  EXPECT_EQ(Popup_show_Count, 0);
  // Counts the logged writes of a true value. The stored flag alone couldn't show a second write,
  // since it would read the same.
  auto writes = [&] {
    int n = 0;
    for (const eng::StoreEntry& e : h.store().log())
      if (e.kind == eng::StoreEntry::Kind::write && e.key == "islevel6" && e.value) ++n;
    return n;
  };
  ASSERT_NO_FATAL_FAILURE(use_tool(3));
  ASSERT_NO_FATAL_FAILURE(take_tool(3));
  for (int i = 1; i <= 3; ++i)
    if (cabin->floor_dirt[i]->opacity() != 0) wipe(3, i);
  const double done = t();
  ASSERT_TRUE(cabin->kind_done[3]);
  EXPECT_EQ(writes(), 1);
  EXPECT_TRUE(h.store().get_bool("islevel6"));
  // The panel came in for the check mark and goes out at once.
  until(done + 0.25);
  EXPECT_EQ(cabin->tool_panel->position(), eng::Vec2f(-1500, 0));

  const auto ends = [&] {
    int n = 0;
    for (eng::ParticleSystem* b : bursts(hand_obj[1]))
      if (b->file() == "fallingstar.plist") ++n;
    return n;
  };
  // Having exactly one also means that the loop below finds a single match and end_burst isn't
  // null.
  ASSERT_EQ(ends(), 1);
  eng::ParticleSystem* end_burst = nullptr;
  for (eng::ParticleSystem* b : bursts(hand_obj[1]))
    if (b->file() == "fallingstar.plist") end_burst = b;
  EXPECT_EQ(end_burst->position(), eng::Vec2f(512, 384));
  until(done + 0.45);
  // The burst exists from the moment the tool is done but is started about 0.5 s later, together
  // with the sound and the popup count. The checks at 0.45 and 0.55 s bracket that moment.
  EXPECT_EQ(end_burst->restart_count(), 0);
  EXPECT_EQ(Popup_show_Count, 0);
  until(done + 0.55);
  EXPECT_EQ(end_burst->restart_count(), 1);
  EXPECT_EQ(plays("ending particle.mp3"), 1);
  EXPECT_EQ(Popup_show_Count, 1);
  until(done + 1.1);
  EXPECT_FLOAT_EQ(plane_clean_setting->end_popup->scale_x(), 1);

  // The finger has been down since before the level ended. Neither lifting it now nor the 2 s that
  // follow may trigger a second write or popup.
  lift();
  wait(2);
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(Popup_show_Count, 1);
}

}  // namespace
