#include "levels/checkin/boarding_pass.h"

#include <string_view>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/scene/particles.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/character_idles.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// A row of the desk: the picture and, where the scene keeps it, the member that holds it.
struct DeskPart {
  Placed placed;
  eng::Sprite* boarding_pass::*member;  // null for plain scenery
};

constexpr const char* kCoffeeMug = "coffie_mug.png";
constexpr const char* kCoffeeSteam = "IH38_COFFEE_STATIC(1).plist";

// The desk, back to front. The scanner and the printer each come as a back (z 6) and a front (z 8), so
// a pass at z 7 sinks into the one and comes out of the other.
constexpr DeskPart kStage[] = {
    {"backgroud_boarding_pass_back.png", {512, 630}, 1, nullptr},
    {"door_left.png", {136, 590}, 2, &boarding_pass::left_door},
    {"door_left.png", {249, 590}, 2, &boarding_pass::right_door},
    {"bg_up_boarding_pass.png", {512, 384}, 3, nullptr},
    {"bg_up_railing.png", {502, 242}, 5, nullptr},
    {"boaring_pass_table.png", {516, 182}, 5, nullptr},
    {kCoffeeMug, {648, 248}, 6, nullptr},
    {"Table_Teddy.png", {355, 265}, 6, &boarding_pass::teddy},
    {"Table_Paper.png", {340, 162}, 6, &boarding_pass::paper},
    {"scanner_down.png", {213, 182}, 6, nullptr},
    {"scanner_up.png", {212, 180}, 8, nullptr},
    {"printer_down.png", {790, 229}, 6, nullptr},
    {"printer_up.png", {790, 229}, 8, nullptr},
    {"printer_button_off.png", {868, 174}, 9, &boarding_pass::printer_button},
    {"boarding_pass_table.png", {781, 241}, 7, &boarding_pass::printed_pass},
    {"stamp_pad.png", {685, 343}, 6, nullptr},
    {"stamp.png", {689, 355}, 30, &boarding_pass::stamp},
    {"boarding_screen.png", {458, 209}, -10000, nullptr},
    {"boarding_pass_table.png", {505, 184}, 10, &boarding_pass::counter_pass},
    {"boarding_pass_1.png", {515, 340}, 10, &boarding_pass::passenger_pass},
};
constexpr eng::Vec2f kSteamInMug{31, 66};
constexpr eng::Vec2f kStampIconInPass{103, 29};
constexpr int kStampIconZ = 10;

// Where things rest and go.
constexpr eng::Vec2f kPassHome{515, 340};
constexpr eng::Vec2f kStampHome{689, 355};
constexpr eng::Vec2f kPaperHome{340, 162};
constexpr eng::Vec2f kLeftDoorShut{136, 590}, kLeftDoorOpen{22, 590};
constexpr eng::Vec2f kRightDoorShut{249, 590}, kRightDoorOpen{362, 590};
constexpr eng::Vec2f kInDoorway{195, 492};
constexpr eng::Vec2f kOutOfDoorway{240, 180};
constexpr eng::Vec2f kAtCounter{516, 122};
constexpr eng::Vec2f kFarRight{1566, 220};

// The scan.
constexpr float kPassLift = 50;  // the held pass rides above the finger
constexpr eng::Size2f kPassProbe{120, 120};
constexpr eng::Rect2f kScannerTarget{175, 170, 100, 60};
constexpr eng::Vec2f kScanTop{218, 204};
constexpr eng::Vec2f kScanBottom{218, 181};
constexpr int kHeldZ = 50;
constexpr int kInScannerZ = 7;

// The print: the pass comes out of the printer, turns and slides onto the counter.
constexpr eng::Vec2f kOutOfPrinter{803, 358};
constexpr eng::Vec2f kOntoCounter{484, 264};
constexpr eng::Size2f kPrintedScale{0.7f, 1};
constexpr float kPrintedRotation = -90;

// The stamp.
constexpr float kStampLift = 40;
constexpr eng::Size2f kStampProbe{30, 30};
constexpr eng::Rect2f kStampTarget{513, 168, 40, 35};
constexpr eng::Vec2f kStampDown{523, 180};
constexpr eng::Vec2f kStampUp{523, 195};
// The jump home after the stamping.
constexpr double kStampHomeSeconds = 0.5;
constexpr float kStampHomeHeight = 50;
constexpr int kStampHomeJumps = 1;

// The hand-back.
constexpr eng::Vec2f kIntoHand{510, 380};
constexpr float kHandedScale = 0.2f;
constexpr double kPopupDelay = 4;
constexpr int kNextLevel = 3;

// The hints.
constexpr eng::Vec2f kScannerHint{215, 196};
constexpr eng::Vec2f kScannerRing{219, 198};
constexpr eng::Vec2f kPrinterHint{864, 160};
constexpr eng::Vec2f kStampHint{687, 378};
constexpr eng::Vec2f kCounterHint{528, 172};
constexpr eng::Vec2f kStampDropHint{519, 169};
constexpr eng::Vec2f kStampedHint{499, 182};
constexpr int kHintAngle = 45;
constexpr float kHintScale = 0.5f;

// Step flags (opacities).
constexpr int kReady = 255;
constexpr int kArmed = 254;    // the pass: scanned; the printer button and the stamp: may be used
constexpr int kPressed = 253;  // the printer button
// The stamp mark, once the pass has gone back: the mark looks the same but the tap is spent.
constexpr int kHandedBack = 254;

const char* const kBagSlots[] = {"Bag_1", "Bag_2", "Bag_3", "Bag_4"};
const char* const kHiddenSlots[] = {"Tolls_1", "Side_1", "side_2", "bubble"};
const char* const kWalkOutSlots[] = {"Side_1", "side_2"};

// A square probe whose lower-left corner is the centre of the held thing's box.
eng::Rect2f probe(const eng::Node* held, eng::Size2f size) {
  const eng::Vec2f c = held->box().centre();
  return {c.x, c.y, size.w, size.h};
}

// Twice a small swell and back.
eng::Action* desk_pulse() {
  return act::repeat(act::sequence({act::scale_to(0.3, 1.1f), act::scale_to(0.3, 1)}), 2);
}

}  // namespace

eng::Scene* boarding_pass::createScene() {
  return scene_with<boarding_pass>();
}

bool boarding_pass::init() {
  if (!SceneFrame::init()) return false;

  // Flags, hint hand and settings panel (gear in the top-right row).
  level_frame(true, false, &boarding_pass_hand, 100, 3, &boarding_pass_setting, 101);

  // 2-4. The desk, its decorations and the passenger in the doorway.
  build_stage();
  decorate_desk();

  passenger = eng::SkeletonNode::from_files("character_1.json", "character_1.atlas", 1);
  passenger->set_position(kInDoorway);
  passenger->set_scale(0.24f);
  passenger->reset_to_setup_pose();
  add_child(passenger, 4);
  passenger->clear_tracks();
  passenger->set_track(0, "Idle", false);
  for (const char* slot : kBagSlots) passenger->set_slot_alpha(slot, 1);
  for (const char* slot : kHiddenSlots) passenger->set_slot_alpha(slot, 0);

  // Closing frame, the entry, then the narrowed layer.
  closing_frame(false);
  character_entry();
  if (isIphon5) set_scale_x(0.85f);
  return true;
}

void boarding_pass::build_stage() {
  for (const DeskPart& p : kStage) {
    eng::Sprite* picture = place(this, p.placed);
    if (p.member != nullptr) this->*p.member = picture;
    if (std::string_view(p.placed.picture) == kCoffeeMug) {
      eng::ParticleSystem* steam = eng::ParticleSystem::create(kCoffeeSteam);
      steam->set_position(kSteamInMug);
      picture->add_child(steam);
    }
  }

  // The printed pass waits inside the printer, turned on its side.
  printed_pass->set_scale_x(kPrintedScale.w);
  printed_pass->set_scale_y(kPrintedScale.h);
  printed_pass->set_rotation(kPrintedRotation);
  printed_pass->set_visible(false);

  // The pass on the counter and its stamp mark show only when their steps come.
  counter_pass->set_opacity(0);
  stamp_icon = eng::Sprite::create("stamp_icon.png");
  stamp_icon->set_position(kStampIconInPass);
  stamp_icon->set_opacity(0);
  counter_pass->add_child(stamp_icon, kStampIconZ);

  // The passenger's pass pops up once the passenger is at the counter.
  passenger_pass->set_scale(0);
}

void boarding_pass::decorate_desk() {
  // Each has its own pause, drawn once, so the two do not wobble in step.
  teddy_delay = eng::Rng::get().int_in(3, 4);
  teddy->run(act::forever(act::sequence({act::delay(teddy_delay), desk_pulse()})));

  paper_delay = eng::Rng::get().int_in(3, 4);
  paper->run(act::forever(act::sequence({act::delay(paper_delay), desk_pulse(), act::jump_by(1, {0, 5}, 5, 1),
                                         act::jump_by(1, {0, -5}, 5, 1), act::place(kPaperHome)})));
}

void boarding_pass::character_entry() {
  door_open();

  // Out of the doorway and growing, then sideways to the counter, where the passenger says hi.
  passenger->run(act::sequence({
      act::call([this] {
        passenger->clear_tracks();
        passenger->queue_on_track(0, "Walk_2", true);
      }),
      act::together({act::move_to(3, kOutOfDoorway), act::scale_to(3, 0.6f)}),
      act::delay(0.2),
      act::call([this] {
        passenger->clear_tracks();
        door_close();
        passenger->queue_on_track(0, "Side_Walk_2", true);
      }),
      act::move_to(2, kAtCounter),
      act::call([this] {
        passenger->clear_tracks();
        passenger->queue_on_track(0, "Tap_2_Hi", false);
        for (const char* slot : kBagSlots) passenger->set_slot_alpha(slot, 0);
      }),
  }));

  passenger_pass->run(act::sequence({act::delay(5), act::scale_to(0.5, 1)}));

  idle_interval = eng::Rng::get().real_in(5.1, 5.2);
  every("char_idel_animation", idle_interval, [this](float dt) { char_idel_animation(dt); });

  boarding_pass_hand->OneWayMove(kPassHome, kScannerHint, kHintAngle, 6, kHintScale, -1);
}

void boarding_pass::char_idel_animation(float) {
  const CharacterIdle& g = kCharacterIdles[eng::Rng::get().int_in(1, 5)];
  passenger->clear_tracks();
  passenger->set_track(0, g.once, false);
  passenger->queue_on_track(0, g.then, true);
}

void boarding_pass::door_open() {
  left_door->run(act::move_to(1, kLeftDoorOpen));
  right_door->run(act::move_to(1, kRightDoorOpen));
}

void boarding_pass::door_close() {
  left_door->run(act::move_to(1, kLeftDoorShut));
  right_door->run(act::move_to(1, kRightDoorShut));
}

bool boarding_pass::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);

  // Until it has popped up the pass has scale 0 and an empty box.
  if (passenger_pass->box().contains(touch_point) && passenger_pass->visible() &&
      passenger_pass->opacity() == kReady) {
    pick_pass();
  } else if (printer_button->box().contains(touch_point) && printer_button->opacity() == kArmed) {
    press_printer();
  } else if (stamp->box().contains(touch_point) && stamp->opacity() == kArmed &&
             stamp->running_actions() == 0) {
    pick_stamp();
  } else if (counter_pass->box().contains(touch_point) && stamp_icon->visible() && counter_pass->visible() &&
             stamp_icon->opacity() == kReady) {
    hand_back();
  }
  return true;
}

void boarding_pass::pick_pass() {
  Tap_Sound();
  drag_state = 1;
  passenger_pass->set_local_z(kHeldZ);
  boarding_pass_hand->HideHand();
  boarding_pass_setting->Hide_Panal();
  passenger_pass->set_position({touch_point.x, touch_point.y + kPassLift});
  boarding_pass_hand->Round1Indi1(kScannerRing, 0.1f, -1);
}

void boarding_pass::press_printer() {
  Tap_Sound();
  eng::Audio::get().effect_play("print.mp3");
  boarding_pass_hand->HideHand();
  printer_button->set_opacity(kPressed);

  printed_pass->run(act::sequence({act::show(), act::move_to(0.5, kOutOfPrinter), act::rotate_to(0.1, 0),
                                   act::call([this] { printed_pass->set_local_z(kHeldZ); }),
                                   act::move_to(0.5, kOntoCounter), act::hide()}));
  counter_pass->run(act::sequence({act::fade_to(0, 0), act::delay(1), act::fade_to(0.5, 255)}));

  appriciation();
  boarding_pass_hand->OneWayMove(kStampHint, kCounterHint, kHintAngle, 3, kHintScale, -1);
  stamp->run(act::sequence({act::delay(3.1), act::fade_to(0, kArmed)}));
}

void boarding_pass::pick_stamp() {
  Tap_Sound();
  drag_state = 2;
  boarding_pass_setting->Hide_Panal();
  boarding_pass_hand->HideHand();
  boarding_pass_hand->Blink(kStampDropHint, kHintAngle, 0.1f, kHintScale, -1);
}

void boarding_pass::hand_back() {
  Tap_Sound();
  boarding_pass_hand->HideHand();
  // The pass goes back once: a second tap while it flies into the passenger's hand must not end the
  // level again (a second popup would count twice towards the rating request).
  stamp_icon->set_opacity(kHandedBack);

  counter_pass->run(act::sequence(
      {act::together({act::move_to(0.5, kIntoHand), act::scale_to(0.5, kHandedScale)}), act::delay(0.1),
       act::hide(), act::delay(1), act::call([this] { character_Action(); })}));

  unschedule("char_idel_animation");
  passenger->clear_track(0);
  passenger->set_track(0, "Tap_6_Dance", false);

  boarding_pass_hand->Particle(kScreenCentre, 4, true);
  appriciation();

  once_after("PopupShow", kPopupDelay, [](float) { boarding_pass_setting->PopupShow(); });

  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}

void boarding_pass::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (drag_state == 1) {
    passenger_pass->set_position({touch_point.x, touch_point.y + kPassLift});
    if (probe(passenger_pass, kPassProbe).meets(kScannerTarget)) scan_pass();
  } else if (drag_state == 2) {
    stamp->set_position({touch_point.x, touch_point.y + kStampLift});
    if (probe(stamp, kStampProbe).meets(kStampTarget)) stamp_pass();
  }
}

void boarding_pass::scan_pass() {
  eng::Audio::get().effect_play("Put Sound.mp3");
  boarding_pass_hand->HideRound1();
  passenger_pass->set_opacity(kArmed);
  passenger_pass->set_position(kScanTop);
  passenger_pass->set_scale(0.5f);
  passenger_pass->set_local_z(kInScannerZ);
  passenger_pass->run(act::sequence({act::delay(0.1), act::move_to(0.8, kScanBottom), act::hide()}));

  counter_pass->run(act::sequence({act::delay(1.1), act::fade_to(0.5, 255)}));

  boarding_pass_hand->Particle(kScanTop, 1.1f, false);
  appriciation();
  boarding_pass_hand->Blink(kPrinterHint, kHintAngle, 2, kHintScale, -1);
  printer_button->run(act::sequence({act::delay(2), act::fade_to(0, kArmed)}));

  boarding_pass_setting->Show_Panal();
  drag_state = 0;
}

void boarding_pass::stamp_pass() {
  eng::Audio::get().effect_play("Put Sound.mp3");
  boarding_pass_hand->HideRound1();
  boarding_pass_hand->HideHand();

  // Pressed down on the pass, lifted, and back to its pad, resting (no longer armed).
  stamp->set_position(kStampDown);
  stamp->run(act::sequence({
      act::together({act::move_to(0.3, kStampUp), act::scale_to(0.3, 1.2f)}),
      act::together({act::move_to(0.3, kStampDown), act::scale_to(0.3, 1)}),
      act::delay(0.5),
      act::fade_to(0, kReady),
      act::jump_to(kStampHomeSeconds, kStampHome, kStampHomeHeight, kStampHomeJumps),
  }));

  appriciation();
  stamp_icon->run(act::sequence({act::delay(1), act::fade_to(0.2, 255), act::show()}));
  boarding_pass_hand->Blink(kStampedHint, kHintAngle, 1.3f, kHintScale, -1);

  boarding_pass_setting->Show_Panal();
  drag_state = 0;
}

void boarding_pass::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  boarding_pass_setting->Show_Panal();
  if (drag_state == 1) {
    passenger_pass->set_position(kPassHome);
  } else if (drag_state == 2) {
    boarding_pass_hand->HideHand();
    stamp->set_position(kStampHome);
  }
  if (drag_state == 1 || drag_state == 2) {
    boarding_pass_hand->HideRound1();
    drag_state = 0;
  }
}

void boarding_pass::character_Action() {
  for (const char* slot : kWalkOutSlots) passenger->set_slot_alpha(slot, 1);
  passenger->clear_tracks();
  passenger->set_track(0, "Side_Walk_2", true);
  passenger->run(act::move_to(5, kFarRight));
}
