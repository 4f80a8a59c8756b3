// Level 4, plane 2: the engine button, the fan popup, the fans, screws and screwdriver, the level end.

#include "engine/scene/particles.h"
#include "levels/hangar/hangar_fixture.h"

namespace {

using hangar_test::HangarTest;
using hangar_test::parked;

// A held part's centre rides 45 above the finger: to bring a part to (418, 400) the finger goes to
// (418, 355).
constexpr eng::Vec2f kLift{0, 45};

class Hangar2Test : public HangarTest {
 public:
  void SetUp() override { enter(2); }
  Hangar_2* scene() const { return static_cast<Hangar_2*>(hangar); }

  // The engine armed and tapped, the popup at full size.
  void open_engine() {
    pumped();
    h.tap(window({203, 400}));
    h.step();
    wait(0.6);
    ASSERT_FLOAT_EQ(scene()->fan_popup->scale_x(), 1);
  }
  // Takes a part and moves it (its own centre) to a point in one move; the finger stays down.
  void take_to(int part, eng::Vec2f part_at) {
    h.touch_down(1, h.touch_point(scene()->fan_parts[part]));
    h.step();
    // Checked before the move, because a fitting slot takes the part as soon as it arrives, and
    // held_part is then 0 again.
    ASSERT_EQ(scene()->held_part, part);
    move_to(part_at - kLift);
  }
  void put(int part, eng::Vec2f part_at) {
    take_to(part, part_at);
    lift(part_at - kLift);
  }
  // Where the hint ends for a slot.
  eng::Vec2f onto(int slot) const { return scene()->part_slots[slot]->position() + eng::Vec2f{0, 20}; }
  // Part 1 goes first: it is the one that starts at full opacity, while parts 2 to 4 start dimmed
  // to 150.
  void fans_in() {
    put(1, onto(1));
    put(2, onto(2));
  }
  void screws_in() {
    for (int slot = 3; slot <= 8; ++slot) {
      // The same part 3 serves all six holes. It glides home after a fix and is back within 0.42
      // s, so this wait lets it arrive before it is taken again.
      wait(0.45);
      put(3, onto(slot));
    }
  }
  // Counts particle systems by their file among the scene's direct children. It sees those present
  // now, not those that have been and gone.
  int bursts(std::string_view plist) const {
    int n = 0;
    for (const eng::Node* child : hangar->children())
      if (auto* b = dynamic_cast<const eng::ParticleSystem*>(child); b != nullptr && b->file() == plist) ++n;
    return n;
  }
};

TEST_F(Hangar2Test, ThePopupWaitsWithItsPartsSlotsAndProbes) {
  Hangar_2* s = scene();
  EXPECT_EQ(s->engine_button->position(), (eng::Vec2f{203, 400}));
  EXPECT_FALSE(s->engine_button->visible());
  EXPECT_EQ(s->engine_button->opacity(), 255);
  EXPECT_GT(s->engine_button->arrival(), hangar->hint->arrival());
  EXPECT_EQ(s->fan_popup->arrival(), s->engine_button->arrival() + 1);
  EXPECT_TRUE(parked(s->fan_popup));
  EXPECT_FLOAT_EQ(s->fan_popup->scale_x(), 0);
  EXPECT_EQ(s->fan_parts[1]->opacity(), 255);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(s->fan_parts[k]->opacity(), 150) << k;
  // Slots 1 and 2 take the fans, 3 to 8 the screw and 9 to 14 the screwdriver. The probes of the
  // fan places are larger, 0.5 against 0.2.
  for (int k = 1; k <= 14; ++k) {
    EXPECT_FALSE(s->part_slots[k]->visible()) << k;
    EXPECT_FALSE(s->slot_probes[k]->visible()) << k;
    EXPECT_FLOAT_EQ(s->slot_probes[k]->scale_x(), k <= 2 ? 0.5f : 0.2f) << k;
  }
  EXPECT_EQ(s->slot_probes[1]->position(), (eng::Vec2f{410, 394}));
  EXPECT_EQ(s->slot_probes[2]->position(), (eng::Vec2f{588, 514}));
  // This screw hole lies just 13 to the right of fan 1's place, so position alone cannot tell
  // which slot a part belongs in; the part's kind has to decide.
  EXPECT_EQ(s->slot_probes[3]->position(), (eng::Vec2f{423, 393}));
  EXPECT_FLOAT_EQ(s->part_probe->scale_x(), 0.3f);
  EXPECT_EQ(s->part_z, 2);
}

TEST_F(Hangar2Test, TheEngineAnswersOnlyOnceItIsArmed) {
  Hangar_2* s = scene();
  until(2);
  const int taps = plays("tap button.mp3");
  h.tap(window({203, 400}));
  h.step();
  EXPECT_EQ(s->popup_open, 0);
  EXPECT_EQ(plays("tap button.mp3"), taps);

  pumped();
  const int taps_after = plays("tap button.mp3");
  // The opacity follows the button's state: 255 before it is armed, 150 once it answers, 145 after
  // the popup has been opened. The last value is checked again after a second tap to show that
  // nothing changed.
  EXPECT_EQ(s->engine_button->opacity(), 150);
  // The hint wiggles beside the button, turned.
  EXPECT_FLOAT_EQ(hangar->hint->rotation(), -45);
  EXPECT_TRUE(hangar->hint->visible());
  // The hint keeps moving, so x is checked against a range, from 203 - 45 = 158 up to 168.
  const float x = hangar->hint->position().x;
  EXPECT_GE(x, 203 - 45);
  EXPECT_LE(x, 203 - 45 + 10);
  EXPECT_FLOAT_EQ(hangar->hint->position().y, 420);

  h.tap(window({203, 400}));
  h.step();
  EXPECT_EQ(s->popup_open, 1);
  EXPECT_EQ(s->engine_button->opacity(), 145);
  EXPECT_FALSE(hangar->hint->visible());
  EXPECT_TRUE(Plane_Hangar2->gear_item->visible());
  EXPECT_EQ(s->fan_popup->position(), (eng::Vec2f{0, 0}));
  wait(0.25);
  EXPECT_GT(s->fan_popup->scale_x(), 0.3f);
  EXPECT_LT(s->fan_popup->scale_x(), 0.7f);
  wait(0.3);
  EXPECT_FLOAT_EQ(s->fan_popup->scale_x(), 1);
  // Then the hint runs from fan 1 to its place.
  EXPECT_FLOAT_EQ(hangar->hint->rotation(), 0);
  const eng::Vec2f from = s->part_homes[1] + eng::Vec2f{0, 20};
  EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == from; }, 2.1));
  wait(1);
  EXPECT_NEAR(hangar->hint->position().x, (from.x + onto(1).x) / 2, 3);
  // A second tap opens nothing more.
  h.tap(window({203, 400}));
  h.step();
  EXPECT_EQ(plays("tap button.mp3"), taps_after + 1);
  EXPECT_EQ(s->engine_button->opacity(), 145);
}

// What the first hidden slot under a held part does with it.
struct SlotCase {
  const char* name;
  int part;
  int slot;  // where the part is put (the slot's hint end)
  bool taken;
};
// The rows share one popup, so their order matters: a fan that fits is gone from then on, and the
// refused tries with it must come first. The screw comes last, after both fans are in.
const SlotCase kSlotCases[] = {
    {"fan 1 on fan 2's place", 1, 2, false}, {"fan 1 on a screw hole", 1, 8, false},
    {"fan 1 on its place", 1, 1, true},      {"fan 2 on a driver place", 2, 9, false},
    {"fan 2 on its place", 2, 2, true},      {"the screw on its first hole", 3, 3, true},
};

TEST_F(Hangar2Test, APartGoesOnlyIntoAPlaceOfItsOwnKind) {
  ASSERT_NO_FATAL_FAILURE(open_engine());
  Hangar_2* s = scene();
  const int bursts_before = bursts("Tool_Complit.plist");
  for (const SlotCase& c : kSlotCases) {
    SCOPED_TRACE(c.name);
    wait(0.4);
    const int sounds = plays("Put Sound.mp3") + plays("screw.mp3");
    take_to(c.part, onto(c.slot));
    // The finger is still down here, so held_part at 0 means that the slot has taken the part
    // without waiting for a lift.
    EXPECT_EQ(s->held_part == 0, c.taken);
    EXPECT_EQ(plays("Put Sound.mp3") + plays("screw.mp3"), sounds + (c.taken ? 1 : 0));
    lift(onto(c.slot));
    if (!c.taken) {
      wait(0.32);
      EXPECT_EQ(s->fan_parts[c.part]->position(), s->part_homes[c.part]);
    }
  }
  EXPECT_TRUE(parked(s->fan_parts[1]));
  EXPECT_TRUE(parked(s->fan_parts[2]));
  EXPECT_TRUE(s->part_slots[1]->visible());
  EXPECT_TRUE(s->part_slots[2]->visible());
  EXPECT_EQ(s->fan_parts[3]->opacity(), 255);
  // The three accepted rows add one burst each; the three refused ones add none.
  EXPECT_EQ(bursts("Tool_Complit.plist"), bursts_before + 3);
}

TEST_F(Hangar2Test, AScrewAcrossTwoHolesGoesIntoTheFirstAndTheFingerDragsNothingMore) {
  ASSERT_NO_FATAL_FAILURE(open_engine());
  Hangar_2* s = scene();
  fans_in();
  wait(0.4);
  // Holes 1 and 2 (slots 3 and 4) both lie under the screw here.
  take_to(3, {418, 400});
  EXPECT_EQ(s->held_part, 0);
  EXPECT_TRUE(s->part_slots[3]->visible());
  EXPECT_FALSE(s->part_slots[4]->visible());
  // The two fans do not count: after both of them and one screw the count is 1. Six screws and six
  // turns of the driver make the twelve that end the level.
  EXPECT_EQ(s->fix_count, 1);
  EXPECT_EQ(plays("screw.mp3"), 1);
  EXPECT_TRUE(Plane_Hangar2->gear_item->visible());
  // The finger leaves and comes back to the place where slot 4 was under the screw. Nothing is
  // held any more, so slot 4 stays empty.
  move_to({600, 300});
  move_to(eng::Vec2f{418, 400} - kLift);
  EXPECT_FALSE(s->part_slots[4]->visible());
  lift({418, 400});
  wait(0.42);
  EXPECT_EQ(s->fan_parts[3]->position(), s->part_homes[3]);
  // The hint points at the next hole.
  const eng::Vec2f from = s->part_homes[3] + eng::Vec2f{0, 50};
  EXPECT_TRUE(h.run_until([&] { return hangar->hint->position() == from; }, 2.1));
  wait(1);
  EXPECT_NEAR(hangar->hint->position().x, (from.x + onto(4).x) / 2, 3);
  EXPECT_NEAR(hangar->hint->position().y, (from.y + onto(4).y) / 2, 3);
}

TEST_F(Hangar2Test, TheScrewdriverTurnsEachScrewOnceAndComesBackLater) {
  ASSERT_NO_FATAL_FAILURE(open_engine());
  Hangar_2* s = scene();
  fans_in();
  screws_in();
  EXPECT_EQ(s->fix_count, 6);
  EXPECT_EQ(s->fan_parts[3]->opacity(), 150);
  EXPECT_EQ(s->fan_parts[4]->opacity(), 255);
  wait(0.45);
  const int z_before = s->fan_parts[3]->local_z();
  take_to(4, onto(9));
  EXPECT_GT(s->fan_parts[4]->local_z(), z_before);
  EXPECT_EQ(s->held_part, 0);
  EXPECT_EQ(s->fix_count, 7);
  EXPECT_FALSE(s->fan_parts[4]->visible());
  EXPECT_EQ(plays("screwdriver.mp3"), 1);
  lift(onto(9));
  // The driver cannot be taken while it is away, nor while it glides home.
  for (double at : {0.5, 1.3}) {
    // The waits add up to the times in the list: 0.5 s first, then 1.3 - 0.5 = 0.8 s more. The
    // first touch comes while the driver is away, the second while it glides home.
    wait(at - (at > 1 ? 0.5 : 0));
    h.touch_down(2, h.touch_point(s->fan_parts[4]));
    h.step();
    EXPECT_EQ(s->held_part, 0) << at;
    h.touch_up(2, {10, 10});
    h.step();
  }
  wait(1);
  // Driver place 9 belongs to the screw in slot 3, six lower, and turning there changes that
  // screw's picture.
  EXPECT_EQ(s->part_slots[3]->picture(), "Hangar_view_2_screw_4.png");
  EXPECT_TRUE(parked(s->part_slots[9]));
  EXPECT_TRUE(s->part_slots[9]->visible());
  EXPECT_EQ(s->fan_parts[4]->position(), s->part_homes[4]);
  // A used driver place (shown, and parked since its turns) is passed over: the next hidden one
  // under the driver takes it.
  const eng::Vec2f used{473, 458};
  take_to(4, used);
  EXPECT_EQ(s->held_part, 0);
  EXPECT_EQ(s->fix_count, 8);
  EXPECT_TRUE(s->part_slots[10]->visible());
  lift(used);
}

TEST_F(Hangar2Test, TheTwelfthFixShowsTheFanAndEndsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(open_engine());
  Hangar_2* s = scene();
  fans_in();
  screws_in();
  for (int slot = 9; slot <= 14; ++slot) {
    // After a turn the driver still cannot be taken at 1.3 s, so 1.7 s pass before the next one.
    wait(1.7);
    put(4, onto(slot));
  }
  const double last = h.now();
  EXPECT_EQ(s->fix_count, 12);
  EXPECT_EQ(hangar->plane->picture(), "Hangar_view_2_plane_with_fan.png");
  EXPECT_EQ(hangar->hint->opacity(), 0);
  EXPECT_EQ(s->fan_parts[4]->opacity(), 150);
  EXPECT_FALSE(h.store().get_bool("islevel5"));
  ASSERT_TRUE(h.run_until([&] { return plays("completion.mp3") == 1; }, 3));
  EXPECT_NEAR(h.now() - last, 2.5, 0.02);
  EXPECT_TRUE(parked(s->fan_popup));
  EXPECT_TRUE(h.store().get_bool("islevel5"));
  EXPECT_EQ(bursts("PhaseCompleteParticle.plist"), 1);
  // Unlike on plane 1, where about 5 s pass, the end popup follows the completion sound within
  // 0.21 s.
  EXPECT_EQ(Popup_show_Count, 0);
  wait(0.21);
  EXPECT_EQ(Popup_show_Count, 1);
  // The hint that the driver's return calls stays out of sight.
  wait(2);
  EXPECT_EQ(hangar->hint->opacity(), 0);
}

}  // namespace
