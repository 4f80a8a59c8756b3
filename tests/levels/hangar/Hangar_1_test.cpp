// Level 4, plane 1: the plane inside its clipping nodes, with the x-ray picture under it.

#include "engine/scene/clip_node.h"
#include "engine/scene/particles.h"
#include "levels/hangar/hangar_fixture.h"

namespace {

using hangar_test::HangarTest;
using hangar_test::parked;

// The lens's centre rides 100 above the finger, so lens_to subtracts this to find where the finger
// must go. For a lens at (618, 334) the finger is at (618, 234), which is where popup_open lifts
// it.
constexpr eng::Vec2f kLensLift{0, 100};

// The helpers build on one another: lens_ready brings the lens in, popup_open needs that lens, and
// the wire helpers need the open popup. An ASSERT inside a helper returns from that helper alone,
// so the tests wrap lens_ready and popup_open in ASSERT_NO_FATAL_FAILURE to stop there as well.
class Hangar1Test : public HangarTest {
 public:
  void SetUp() override { enter(1); }
  Hangar_1* scene() const { return static_cast<Hangar_1*>(hangar); }
  Wire_popup* wires() const { return scene()->wire_popup; }

  // Steps 1 to 6 done and the lens in, at rest.
  void lens_ready() {
    pumped();
    wait(1);
    ASSERT_TRUE(scene()->xray_lens->visible());
  }
  // Takes the lens and brings it (its centre) to a point of the layer; the finger stays down.
  void lens_to(eng::Vec2f lens_at, int id = 1) {
    h.touch_down(id, h.touch_point(scene()->xray_lens));
    h.step();
    move_to(lens_at - kLensLift, id);
  }
  // The lens on the cap, and the popup open 1.3 s later.
  void popup_open() {
    lens_to({618, 334});
    // Tag 10 marks the lens as having hit the cap. It is set during the move, before the finger is
    // lifted, so a miss is reported here and not later as a popup that fails to open.
    ASSERT_EQ(scene()->xray_lens->tag(), 10);
    lift({618, 234});
    wait(1.35);
    ASSERT_FLOAT_EQ(wires()->scale_x(), 1);
  }
  eng::Sprite* end(bool left, int wire) const {
    return left ? wires()->wire_lefts[wire - 1] : wires()->wire_rights[wire - 1];
  }
  // Finger down on an end, one move onto another end, still down.
  void wire_from_to(eng::Sprite* from, eng::Sprite* to, int id = 1) {
    h.touch_down(id, h.touch_point(from));
    h.step();
    h.touch_move(id, h.touch_point(to));
    h.step();
  }
  void join_all() {
    for (int wire = 1; wire <= 3; ++wire) {
      wire_from_to(end(true, wire), end(false, wire));
      h.touch_up(1, {10, 10});
      h.step();
    }
  }
};

// The plane is clipped twice. The outer node uses the plane itself as its stencil and keeps what
// lies inside the outline; the inner one is inverted, so its stencil takes a piece out. Moving the
// lens stencil therefore opens a hole in the plane, through which the x-ray picture shows.
TEST_F(Hangar1Test, ThePlaneIsDrawnInsideItsClippingNodesOverTheXRayPicture) {
  Hangar_1* s = scene();
  EXPECT_EQ(s->plane->parent(), s->lens_clip);
  EXPECT_EQ(s->lens_clip->parent(), s->plane_clip);
  EXPECT_EQ(s->plane_clip->parent(), s);
  EXPECT_EQ(s->plane_clip->stencil(), s->plane);
  EXPECT_EQ(s->lens_clip->stencil(), s->lens_stencil);
  EXPECT_TRUE(s->lens_clip->inverted());
  EXPECT_FLOAT_EQ(s->lens_clip->alpha_threshold(), 0.05f);
  EXPECT_FALSE(s->plane_clip->inverted());
  EXPECT_EQ(s->plane_clip->content_size(), (eng::Size2f{840, 402}));
  EXPECT_EQ(s->plane_clip->position(), (eng::Vec2f{512, 384}));
  EXPECT_TRUE(parked(s->lens_stencil));
  // The plane comes out at about (591, 358) of the layer, the x-ray picture under it and hidden.
  const eng::Vec2f plane_at = s->to_local(s->lens_clip->to_world(s->plane->position()));
  // The plane's position is in the space of the inner clip node, so it was taken to the world and
  // back into the layer before this comparison.
  EXPECT_NEAR(plane_at.x, 591, 0.5f);
  EXPECT_NEAR(plane_at.y, 358, 0.5f);
  EXPECT_FALSE(s->xray_image->visible());
  EXPECT_EQ(s->xray_image->position(), (eng::Vec2f{586, 363}));
  EXPECT_LT(s->xray_image->arrival(), s->plane_clip->arrival());
}

TEST_F(Hangar1Test, ThePlaneIsCutAwayWhereTheLensStencilStands) {
  Hangar_1* s = scene();
  const eng::Vec2f middle = h.touch_point(s->plane);
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, middle));
  // Outside its own outline nothing of the plane is drawn.
  EXPECT_FALSE(eng::ClipNode::shown(s->plane, s->to_world({100, 700})));
  s->lens_stencil->set_position(s->plane->position());
  EXPECT_FALSE(eng::ClipNode::shown(s->plane, middle));
  const eng::Vec2f wing = s->to_world({591 + 350, 358});
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, wing));
  s->lens_stencil->set_position(kParked);
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, middle));
}

TEST_F(Hangar1Test, TheLensAndTheWirePopupWaitAfterTheHint) {
  Hangar_1* s = scene();
  EXPECT_GT(wires()->arrival(), hangar->hint->arrival());
  EXPECT_LT(wires()->arrival(), wires()->wire_probe->arrival());
  EXPECT_LT(wires()->wire_probe->arrival(), wires()->wire_spark->arrival());
  EXPECT_LT(wires()->wire_spark->arrival(), s->xray_lens->arrival());
  EXPECT_LT(s->xray_lens->arrival(), hangar->tool_icons[1]->arrival());
  EXPECT_TRUE(parked(wires()));
  EXPECT_FLOAT_EQ(wires()->scale_x(), 0);
  EXPECT_EQ(wires()->wire_probe->position(), (eng::Vec2f{512, 384}));
  EXPECT_FALSE(wires()->wire_probe->visible());
  EXPECT_TRUE(parked(wires()->wire_spark));
  EXPECT_EQ(s->xray_lens->position(), (eng::Vec2f{160, 348}));
  EXPECT_FLOAT_EQ(s->xray_lens->scale_x(), 0);
  EXPECT_FLOAT_EQ(s->xray_lens->scale_y(), 0.5f);
  EXPECT_FALSE(s->xray_lens->visible());
  for (int wire = 1; wire <= 3; ++wire) {
    EXPECT_FLOAT_EQ(wires()->wire_fulls[wire - 1]->scale_x(), 0);
    EXPECT_FLOAT_EQ(end(true, wire)->scale_x(), 1);
  }
  EXPECT_EQ(end(true, 1)->position(), (eng::Vec2f{285, 529}));
  EXPECT_EQ(end(false, 3)->position(), (eng::Vec2f{745, 527}));
}

TEST_F(Hangar1Test, TheLensComesInAfterThePumpingAndCannotBeTakenBeforeItRests) {
  Hangar_1* s = scene();
  washed();
  refuelled();
  pump_on();
  lift({100, 700});
  ASSERT_TRUE(
      h.run_until([&] { return hangar->flat_tyre()->picture() == "Hangar_view_Plane_Tyre_1.png"; }, 2));
  const double done = h.now();
  // Icon 5 shows 0.3 s later; the lens grows from 0.65 s and shows at 0.95 s.
  until(t() + 0.31);
  EXPECT_TRUE(hangar->tool_icons[5]->visible());
  EXPECT_FLOAT_EQ(s->xray_lens->scale_x(), 0);
  ASSERT_TRUE(h.run_until([&] { return s->xray_lens->scale_x() > 0.3f; }, 1));
  h.touch_down(1, window({160, 348}));
  h.step();
  EXPECT_EQ(s->lens_held, 0);
  lift({160, 348});
  ASSERT_TRUE(h.run_until([&] { return s->xray_lens->visible(); }, 1));
  EXPECT_NEAR(h.now() - done, 0.95, 0.02);
  EXPECT_TRUE(s->xray_image->visible());
  EXPECT_FLOAT_EQ(s->xray_lens->scale_x(), 1);
  // The hint runs from above the lens to over the plane.
  const eng::Vec2f from = s->xray_lens->position() + eng::Vec2f{-20, 150};
  EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == from; }, 2.1));
  wait(1);
  // One second is half of the hint's run. With the lens at x 160 the run starts at 140, and half
  // way to 549 is 344.5.
  EXPECT_NEAR(hangar->hint->position().x, (from.x + 549) / 2, 3);
  EXPECT_NEAR(hangar->hint->position().y, (from.y + 245) / 2, 3);
}

TEST_F(Hangar1Test, TheLensCutsThePlaneWhereItGoesAndComesBackElsewhereWhenLetGo) {
  ASSERT_NO_FATAL_FAILURE(lens_ready());
  Hangar_1* s = scene();
  lens_to({420, 380});
  EXPECT_EQ(s->lens_held, 1);
  EXPECT_FALSE(Plane_Hangar1->gear_item->visible());
  EXPECT_FALSE(hangar->hint->visible());
  EXPECT_EQ(s->xray_lens->position(), (eng::Vec2f{420, 380}));
  // The plane is cut away under the lens: the x-ray picture shows there.
  EXPECT_FALSE(eng::ClipNode::shown(s->plane, window({420, 380})));
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, window({800, 380})));
  lift({420, 280});
  EXPECT_EQ(s->lens_held, 0);
  EXPECT_EQ(s->xray_lens->position(), (eng::Vec2f{160, 384}));
  EXPECT_EQ(s->lens_stencil->position(), (eng::Vec2f{68, 19}));
  EXPECT_TRUE(Plane_Hangar1->gear_item->visible());
  EXPECT_TRUE(hangar->hint->visible());
  // It is taken again from where it now rests.
  lens_to({300, 400});
  EXPECT_EQ(s->lens_held, 1);
}

// The hit happens in the middle of the drag: the lens is let go, snaps to the cap and gets tag 10,
// all while the finger is still down. The rest of the test checks that neither this finger nor
// another can take it afterwards, before or after the popup opens.
TEST_F(Hangar1Test, TheCapFiresOnceAndTheLensIsDoneFromThen) {
  ASSERT_NO_FATAL_FAILURE(lens_ready());
  Hangar_1* s = scene();
  lens_to({618, 334});
  const double hit = h.now();
  EXPECT_EQ(s->xray_lens->tag(), 10);
  EXPECT_EQ(s->lens_held, 0);
  EXPECT_FALSE(hangar->petrol_cap->visible());
  EXPECT_EQ(s->xray_lens->position(), (eng::Vec2f{634, 323}));
  // The stencil's position is in the clip nodes' space, so it differs from the lens's. (634, 323)
  // minus (542, 142) is (92, 181), close to (92, 183), the lower left corner of an 840 by 402 box
  // centred on (512, 384).
  EXPECT_EQ(s->lens_stencil->position(), (eng::Vec2f{542, 142}));
  EXPECT_FALSE(eng::ClipNode::shown(s->plane, window({634, 323})));
  EXPECT_EQ(plays("x_ray_revel.mp3"), 1);
  EXPECT_TRUE(Plane_Hangar1->gear_item->visible());
  move_to({640, 230});
  EXPECT_EQ(plays("x_ray_revel.mp3"), 1);
  lift({640, 230});
  // At rest on the cap after its wobble, the lens is not taken again.
  until(t() + 1.0 - (h.now() - hit));
  // One second after the hit the wobble is over and the popup is still 0.3 s away. With no action
  // running, the touch refused below is refused because the lens is done, not because it is in
  // motion.
  EXPECT_EQ(s->xray_lens->running_actions(), 0);
  EXPECT_FLOAT_EQ(s->xray_lens->scale_x(), 1);
  // Finger 2 stays down until after the popup has opened. Its move at that time must not fetch the
  // parked lens or its stencil back.
  h.touch_down(2, h.touch_point(s->xray_lens));
  h.step();
  EXPECT_EQ(s->lens_held, 0);
  EXPECT_TRUE(parked(wires()));
  // The popup opens at full size at once, 1.3 s after the hit, with the lens and its stencil gone.
  ASSERT_TRUE(h.run_until([&] { return wires()->position() == eng::Vec2f(0, 0); }, 1));
  EXPECT_NEAR(h.now() - hit, 1.3, 0.02);
  EXPECT_FLOAT_EQ(wires()->scale_x(), 1);
  EXPECT_TRUE(hangar->petrol_cap->visible());
  EXPECT_FALSE(s->xray_lens->visible());
  EXPECT_TRUE(parked(s->xray_lens));
  EXPECT_TRUE(parked(s->lens_stencil));
  EXPECT_TRUE(s->xray_image->visible());
  h.touch_move(2, window({300, 300}));
  h.step();
  h.touch_up(2, window({300, 300}));
  h.step();
  EXPECT_TRUE(parked(s->lens_stencil));
  EXPECT_TRUE(parked(s->xray_lens));
  // Where a dropped lens would rest there is nothing to take.
  h.touch_down(1, window({160, 384}));
  h.step();
  move_to({400, 380});
  EXPECT_EQ(s->lens_held, 0);
  EXPECT_TRUE(parked(s->lens_stencil));
  lift({400, 380});
  EXPECT_TRUE(parked(s->xray_lens));
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, window({591, 358})));
}

// A drag from an end of a wire, and whether it joins.
struct JoinCase {
  const char* name;
  bool from_left;
  int from_wire;
  bool to_left;
  int to_wire;
  bool joins;
};
// The rows run in one game and build on one another. The first two use up wires 1 and 2, so the
// two refused drags start from wire 3, which must stay free for the check after the loop.
const JoinCase kJoinCases[] = {
    {"left to right", true, 1, false, 1, true},
    {"right to left", false, 2, true, 2, true},
    {"onto another wire's end", true, 3, false, 1, false},
    {"onto its own end", true, 3, true, 3, false},
};

TEST_F(Hangar1Test, AWireJoinsOnlyBetweenItsOwnTwoEnds) {
  ASSERT_NO_FATAL_FAILURE(lens_ready());
  ASSERT_NO_FATAL_FAILURE(popup_open());
  for (const JoinCase& c : kJoinCases) {
    SCOPED_TRACE(c.name);
    eng::Sprite* from = end(c.from_left, c.from_wire);
    eng::Sprite* to = end(c.to_left, c.to_wire);
    const int clicks = plays("click_wires.mp3");
    wire_from_to(from, to);
    EXPECT_EQ(plays("click_wires.mp3"), clicks + (c.joins ? 1 : 0));
    EXPECT_EQ(parked(from), c.joins);
    EXPECT_EQ(wires()->wire_fulls[c.from_wire - 1]->scale_x() == 1, c.joins);
    // A join stops the drag sound at once, while after a miss it goes on until the finger is
    // lifted.
    EXPECT_EQ(looping("wire1.mp3"), !c.joins);
    lift({10, 10});
    EXPECT_FALSE(looping("wire1.mp3"));
    EXPECT_EQ(wires()->wire_held, 0);
    for (int wire = 1; wire <= 3; ++wire) {
      EXPECT_EQ(end(true, wire)->tag(), 0);
      EXPECT_EQ(end(false, wire)->tag(), 0);
    }
  }
  // After the lift the drag must start again: a finger that comes down elsewhere joins nothing.
  h.touch_down(1, window({512, 700}));
  h.step();
  h.touch_move(1, h.touch_point(end(false, 3)));
  h.step();
  EXPECT_FALSE(parked(end(false, 3)));
  lift({10, 10});
  // A joined wire cannot be grabbed again.
  const int taps = plays("tap button.mp3");
  h.touch_down(1, window({512, 384}));
  h.step();
  EXPECT_EQ(wires()->wire_held, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);
  lift({10, 10});
}

TEST_F(Hangar1Test, OnlyALeftEndHidesThePanelAndACancelledWireDragStopsItsSound) {
  ASSERT_NO_FATAL_FAILURE(lens_ready());
  ASSERT_NO_FATAL_FAILURE(popup_open());
  // A right end can be held and hides the hint, but it leaves the gear button visible; the left
  // end taken further down hides the button too. On plane 3 a right end hides it as well.
  h.touch_down(1, h.touch_point(end(false, 2)));
  h.step();
  EXPECT_EQ(wires()->wire_held, 1);
  EXPECT_TRUE(Plane_Hangar1->gear_item->visible());
  EXPECT_FALSE(hangar->hint->visible());
  EXPECT_EQ(wires()->wire_probe->position(), hangar->to_local(h.touch_point(end(false, 2))));
  lift({10, 10});
  h.touch_down(1, h.touch_point(end(true, 2)));
  h.step();
  EXPECT_FALSE(Plane_Hangar1->gear_item->visible());
  EXPECT_TRUE(looping("wire1.mp3"));
  // A cancel has to tidy up just like a lift: stop the looping sound, clear the hold, park the
  // spark and bring the button back.
  h.touch_cancel(1);
  h.step();
  EXPECT_FALSE(looping("wire1.mp3"));
  EXPECT_EQ(wires()->wire_held, 0);
  EXPECT_TRUE(parked(wires()->wire_spark));
  EXPECT_TRUE(Plane_Hangar1->gear_item->visible());
}

// Both grabs start the looping sound, so it is played twice. Finger 2 joins its wire and finger 1
// just lets go, and neither way of ending a drag may leave the loop running.
TEST_F(Hangar1Test, TwoFingersOnTwoWiresLeaveNoWireSoundPlaying) {
  ASSERT_NO_FATAL_FAILURE(lens_ready());
  ASSERT_NO_FATAL_FAILURE(popup_open());
  h.touch_down(1, h.touch_point(end(true, 1)));
  h.step();
  h.touch_down(2, h.touch_point(end(true, 2)));
  h.step();
  EXPECT_EQ(plays("wire1.mp3"), 2);
  h.touch_move(2, h.touch_point(end(false, 2)));
  h.step();
  EXPECT_TRUE(parked(end(false, 2)));
  lift({10, 10}, 2);
  lift({10, 10}, 1);
  EXPECT_FALSE(looping("wire1.mp3"));
  wait(3);
  EXPECT_FALSE(looping("wire1.mp3"));
}

TEST_F(Hangar1Test, TheThirdWireClosesThePopupAndEndsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(lens_ready());
  ASSERT_NO_FATAL_FAILURE(popup_open());
  // The hint points at wire 1 while the popup is open.
  const eng::Vec2f from = end(true, 1)->position() + eng::Vec2f{0, 20};
  EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == from; }, 2.1));
  const int praised = praises();
  join_all();
  // join_all takes one more step after the third join, for the lift, so that step is subtracted.
  // Dividing by 6e6 turns ticks into seconds.
  const double joined = h.now() - h.dt_ticks() / 6e6;
  EXPECT_TRUE(wires()->all_joined());

  EXPECT_EQ(praises(), praised + 1);
  // The unlock is not stored at the join. It is there once the completion sound plays, 1.6 s after
  // the join, when the popup has already closed at 1.3 s.
  EXPECT_FALSE(h.store().get_bool("islevel5"));
  ASSERT_TRUE(h.run_until([&] { return parked(wires()); }, 2));
  EXPECT_NEAR(h.now() - joined, 1.3, 0.03);
  EXPECT_FLOAT_EQ(wires()->scale_x(), 0);
  ASSERT_TRUE(h.run_until([&] { return plays("completion.mp3") == 1; }, 1));
  EXPECT_NEAR(h.now() - joined, 1.6, 0.03);
  EXPECT_TRUE(h.store().get_bool("islevel5"));
  // The two waits bracket the end popup: it is not there 4.9 s after the completion sound and is
  // there at 5.05 s.
  wait(4.9);
  EXPECT_EQ(Popup_show_Count, 0);
  wait(0.15);
  EXPECT_EQ(Popup_show_Count, 1);
}

}  // namespace
