/*
 * Runs the washing, dusting, refuelling and pumping that the hangars share, then hands over to the
 * job hooks. init builds the stage from values_; a touch picks the current tool or the towel, each
 * move runs that tool's step, and the step that sees its work finished passes the turn on. The
 * turn is kept in the icons' opacity, the finger's load in held_tool and towel_held, and the
 * washing progress in step_count, which runs on through three steps. fuel_done and pump_done are
 * reached by timed actions, and job_armed follows the last of them.
 */
#include "levels/hangar/Hangar_base.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/SoundAction.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// The ambient stage.
constexpr Placed kBackground{"Hanger_view_bg.png", {512, 384}, 0};
constexpr Placed kLight{"light_anim_1.png", {424, 726}, 0};
const char* const kLightFrames[] = {"light_anim_1.png", "light_anim_2.png"};
constexpr double kLightFrameSeconds = 0.2;

constexpr Placed kRoofDrip{"bath_drop.png", {98, 704}, 0};
constexpr eng::Vec2f kRoofDripAnchor{0.5f, 1};
constexpr eng::Vec2f kDripFloor{101, 279};
constexpr const char* kDripSplash = "water_particle.plist";
constexpr eng::Vec2f kDripSplashAt{102, 269};
constexpr const char* kDripSound = "Glue_Drop.mp3";
constexpr float kDripSoundSeconds = 0.24f;

constexpr Placed kSmokePuff{"smoke_image.png", {107, 701}, 0};
constexpr eng::Vec2f kSmokePuffAnchor{0.1f, 0.95f};
constexpr int kSmokeWobbles = 20;

// The floor plates and the garage smokes, in the order they are added.
constexpr const char* kPlate = "garrage_plate.png";
constexpr eng::Vec2f kPlates[2] = {{40, 255}, {990, 259}};
constexpr const char* kGarageSmoke = "garrage_smoke.plist";
constexpr eng::Vec2f kGarageSmokes[4] = {{57, 247}, {26, 267}, {971, 256}, {998, 275}};
constexpr double kSmokeSwap12 = 7;
constexpr double kSmokeSwap34 = 8;

// The shelf.
constexpr const char* kToolPicture = "Hangar_view_use_%d.png";
// An icon's opacity is its step flag: pick_tool takes an icon at 255 only, and Hint_Function finds
// the current step by it. Fading an icon for looks would therefore change the game's state.
constexpr int kCurrent = 255;
constexpr int kIdle = 150;
// Icons wait 800 to the right of their homes: one with home {934, 234} starts at {1734, 234}.
constexpr eng::Vec2f kOffShelf{800, 0};
constexpr double kSlideOut = 0.3;
constexpr double kSlideIn = 0.5;
constexpr int kCopyZ = 5;

// Tools 1 to 5.
constexpr int kShampoo = 1;
constexpr int kShower = 2;
constexpr int kSponge = 3;
constexpr int kNozzle = 4;
constexpr int kPump = 5;
constexpr eng::Vec2f kShowerBelowFinger{0, -150};
// Upper limit for the shower copy: a finger at y 600 gives 600 - 150 = 450, which is cut to 350.
constexpr float kShowerTop = 350;
constexpr eng::Vec2f kNozzleFromFinger{380, -40};
constexpr eng::Vec2f kPumpFromFinger{580, -100};
constexpr double kGlideHome = 0.3;

// The towel comes in from the right edge, not from the shelf.
constexpr const char* kTowel = "Hangar_view_Towel.png";
constexpr eng::Vec2f kTowelOut{1500, 126};
constexpr eng::Vec2f kTowelIn{918, 126};
constexpr int kTowelZ = 2;

constexpr const char* kProbe = "Hanger_view_panel_button.png";
constexpr float kToolProbeScale = 0.5f;
constexpr float kCapProbeScale = 0.4f;

// The hint.
constexpr const char* kHintPicture = "Hint_2.png";
constexpr int kHintZ = 10;
constexpr double kHintMove = 2;
constexpr double kFirstHint = 1;
constexpr eng::Vec2f kToBigDust{0, 50};
constexpr eng::Vec2f kToWetPlane{50, 70};
constexpr eng::Vec2f kShowerHint{935, 572};
constexpr eng::Vec2f kAboveSponge{0, 20};
constexpr eng::Vec2f kAboveSpot{0, 20};
constexpr eng::Vec2f kNozzleHint{757, 655};
constexpr eng::Vec2f kAboveCap{0, 20};
constexpr eng::Vec2f kPumpHint{853, 628};

constexpr int kPanelZ = 100;

// The washing.
constexpr const char* kBubble = "ShampooBubble.png";
constexpr const char* kDrop = "Water_Drop.png";
constexpr eng::Vec2f kDropFall{0, -30};
constexpr int kWashed = 50;  // a bubble's tag once the shower has washed it
constexpr const char* kShowerSpray = "shower_view1_particle1.plist";
constexpr eng::Vec2f kSprayInShower{50, 725};
constexpr const char* kFoam = "bubblesSoap.plist";
constexpr eng::Vec2f kFoamInCopy{35, 0};
constexpr int kBehindCopy = -1;
constexpr double kRubbingClip = 1.96;  // the shampoo's rubbing clip starts again only after this
constexpr eng::Vec2f kShowerProbeFromFinger{-140, 40};
constexpr float kShowerProbeRotation = 130;
// Totals of the one step_count, which is not reset between the steps: 31 bubbles made, 31 washed,
// 31 drops dried. A change of kBubbles must be carried into all three.
constexpr int kShampooDone = 31;
constexpr int kShowerDone = 62;
constexpr int kTowelDone = 93;
// 255 / 15 = 17 moves clear a spot. The value must divide 255, because sponge_step tests for
// exactly 0.
constexpr int kSpongeWipe = 15;
constexpr double kSpongeEffectWait = 0.3;
constexpr eng::Vec2f kPlaneMiddle{547, 351};

// Refuelling and pumping.
constexpr Placed kFuelMeter{"Hangar_view_fuel_meter.png", {824, 610}, 0};
constexpr Placed kFuelNeedle{"Hangar_view_fuel_meter_clock_fork.png", {70, 62}, 0};
constexpr float kFuelEmpty = 285;
constexpr float kFuelFull = 83;
constexpr double kFuelSeconds = 4;
constexpr Placed kAirNeedle{"Tyre_Air_meter_clock_fork.png", {33, 431}, 0};
constexpr float kAirEmpty = 280;
constexpr float kAirFull = 89;
constexpr double kPumpSeconds = 1.41;
constexpr eng::Vec2f kNeedleAnchor{0.5f, 0};
constexpr eng::Vec2f kNozzleProbeFromFinger{-90, 100};
// The pin meets the free range without a jump: at x 308 the copy stands at 308 + 380 = 688. The
// pump works alike, with 250 + 580 = 830.
constexpr float kNozzlePinX = 308;  // left of this the nozzle copy stays at x 688
constexpr float kNozzlePinnedAt = 688;
constexpr eng::Vec2f kPumpProbeFromFinger{-70, 100};
constexpr float kPumpPinX = 250;  // left of this the pump copy stays at x 830
constexpr float kPumpPinnedAt = 830;
constexpr double kIconShowWait = 0.3;

// The rectangle at the centre of a node's box, 0.5 by 0.5: a tool touches the node when its box meets it.
eng::Rect2f centre_box(const eng::Node* node) {
  // A tiny box instead of the node's own means the tool has to reach the node's middle; brushing
  // its edge does not count.
  const eng::Vec2f c = node->box().centre();
  return {c.x, c.y, 0.5f, 0.5f};
}

// A needle on a meter: turning about its foot.
eng::Sprite* add_needle(eng::Node* parent, const Placed& row, float rotation) {
  eng::Sprite* needle = place(parent, row);
  needle->set_anchor(kNeedleAnchor);
  needle->set_rotation(rotation);
  return needle;
}

eng::ParticleSystem* add_burst(eng::Node* parent, const char* plist, eng::Vec2f at, int z = 0) {
  eng::ParticleSystem* burst = eng::ParticleSystem::create(plist);
  burst->set_position(at);
  parent->add_child(burst, z);
  return burst;
}

constexpr int kNextLevel = 5;

}  // namespace

bool Hangar_base::init() {
  // 1-3. The frame: flags, how_open and the panel; the hangars move a hint of their own, no hand.
  if (!SceneFrame::init()) return false;
  level_frame(true, false, nullptr, 0, values_.how_open, values_.panel, kPanelZ);

  // 4. The stage.
  build_stage();

  // 5. Narrowed.
  if (isIphon5) set_scale_x(0.85f);

  // 6. The shelf.
  if (!values_.icons_with_copies) {
    // Added after the stage, these icons lie above it; with icons_with_copies set they are added
    // inside build_stage, beneath the plane. The needle hangs on icon 5 and so comes last.
    for (int i = 1; i <= kTools; ++i) add_icon(i);
    if (values_.icon_air_needle) add_icon_air_needle();
  }
  bring_first_tool();

  // 7-9.
  once_after("Hint_Function", kFirstHint, [this](float) { Hint_Function(); });
  closing_frame(false);
  start_smoke();
  return true;
}

// Sprites with the same z stack in the order they are added, so the order of these blocks is the
// picture's depth. Some blocks also need earlier ones: the spray and foams hang on the tool
// copies, the fuel needle on its meter.
void Hangar_base::build_stage() {
  // 4.1-4.2
  hangar_bg = place(this, kBackground);
  light = place(this, kLight);
  light->run(act::forever(act::frames({kLightFrames[0], kLightFrames[1]}, kLightFrameSeconds)));

  // 4.3
  shadow = place(this, values_.shadow);

  // 4.4-4.5: a drop falls from the roof, splashes with a sound, and the next follows after a pause.
  roof_drip = place(this, kRoofDrip);
  roof_drip->set_anchor(kRoofDripAnchor);
  // Drawn once, so each round of the loop waits the same time.
  drip_pause = eng::Rng::get().int_in(1, 2);
  drip_splash = eng::ParticleSystem::create(kDripSplash);
  drip_splash->set_position(kDripSplashAt);
  drip_splash->stop();
  // The drop shrinks to nothing on the floor before it is put back on the roof, so the jump is not
  // seen; it grows again at the start of the next round.
  roof_drip->run(act::forever(act::sequence({
      act::scale_to(0.5, 1),
      act::delay(0.5),
      act::move_to(1, kDripFloor),
      SoundAction::create(kDripSound, kDripSoundSeconds),
      act::call([this] { drip_splash->restart(); }),
      act::scale_to(0, 0),
      act::place(kRoofDrip.position),
      act::delay(drip_pause),
  })));
  add_child(drip_splash);

  // 4.6
  smoke_puff = place(this, kSmokePuff);
  smoke_puff->set_anchor(kSmokePuffAnchor);
  smoke_puff->set_scale(0);
  smoke_puff->run(act::forever(act::sequence({
      act::scale_to(0.5, 1),
      act::repeat(act::sequence({act::rotate_by(0.1, 2), act::rotate_by(0.1, -2)}), kSmokeWobbles),
      act::scale_to(0.5, 0),
  })));

  // 4.7: plate 1, smoke 1, plate 2, smokes 2 to 4.
  auto add_plate = [this](int k) { garage_plates[k] = place(this, {kPlate, kPlates[k], 0}); };
  auto add_smoke = [this](int k) {
    garage_smokes[k] = eng::ParticleSystem::create(kGarageSmoke);
    garage_smokes[k]->set_position(kGarageSmokes[k]);
    // Quiet until start_smoke begins the turns.
    garage_smokes[k]->stop();
    add_child(garage_smokes[k]);
  };
  add_plate(0);
  add_smoke(0);
  add_plate(1);
  garage_plates[1]->set_flip_x(true);
  for (int k = 1; k < 4; ++k) add_smoke(k);

  // 4.8: the dragged copies (and in some hangars the icons, each just before its copy).
  for (int i = 1; i <= kTools; ++i) {
    // Set before add_icon, which reads the home to place the icon.
    tool_homes[i] = values_.tool_homes[i];
    if (values_.icons_with_copies) add_icon(i);
    add_tool(i);
  }
  if (values_.icons_with_copies && values_.icon_air_needle) add_icon_air_needle();

  // 4.9
  towel = place(this, {kTowel, kTowelOut, kTowelZ});
  // An unseen sprite whose box stands for the working end of the tool in hand; the shower, towel,
  // nozzle and pump steps move it and test with it.
  tool_probe = place(this, {kProbe, kTowelOut, 0});
  tool_probe->set_scale(kToolProbeScale);
  tool_probe->set_visible(false);

  // 4.10: the tyres, the plane, the cap and the dirt.
  for (int k = 0; k < values_.tyre_count; ++k) {
    const TyreRow& row = values_.tyres[k];
    tyres[k] = place(this, {eng::format(values_.tyre_picture, row.number).c_str(), row.position, 0});
  }
  add_plane();
  petrol_cap = place(this, values_.petrol_cap);
  big_dust = place(this, values_.big_dust);
  for (int k = 0; k < kDustSpots; ++k) {
    small_dusts[k] =
        place(this, {eng::format(values_.dust_picture, k + 1).c_str(), values_.dust_spots[k], 0});
  }

  // 4.11: the bubbles, the drops that follow them, the spray and the foams.
  for (int k = 0; k < kBubbles; ++k) {
    bubbles[k] = place(this, {kBubble, values_.bubbles[k], 0});
    bubbles[k]->set_visible(false);
    bubbles[k]->set_tag(0);
    // The wobble runs from the start although the bubble is hidden, so shampoo_step has only to
    // show it.
    bubbles[k]->run(
        act::forever(act::sequence({act::scale_to(0.7, 0.95f, 1.1f), act::scale_to(0.7, 1.1f, 0.95f)})));
  }
  for (int k = 0; k < kBubbles; ++k) {
    drops[k] = place(this, {kDrop, values_.bubbles[k], 0});
    drops[k]->set_visible(false);
    drops[k]->set_opacity(0);
    // Each drips at its own pace; it runs from the start and shows once its bubble is washed.
    const double r = double(eng::Rng::get().u32()) / 4294967295.0;
    // r lies between 0 and 1, so a fall of 30 takes 1 to 2 s, 1.5 s for r = 0.5. Opacity blinks
    // with the loop, which leaves visibility free as the flag that towel_step counts by.
    drops[k]->run(act::forever(act::sequence({act::fade_to(0, 255), act::move_by(1 + r, kDropFall),
                                              act::fade_to(0, 0), act::place(values_.bubbles[k])})));
  }
  // As children of the copies these move with the tool; z -1 puts them behind its picture.
  shower_spray = add_burst(tool_copies[kShower], kShowerSpray, kSprayInShower, kBehindCopy);
  soap_foam = add_burst(tool_copies[kShampoo], kFoam, kFoamInCopy, kBehindCopy);
  sponge_foam = add_burst(tool_copies[kSponge], kFoam, kFoamInCopy, kBehindCopy);

  // 4.12: the fuel meter, the cap's probe and the pump's needle.
  fuel_meter = place(this, kFuelMeter);
  fuel_meter->set_visible(false);
  fuel_needle = add_needle(fuel_meter, kFuelNeedle, kFuelEmpty);
  cap_probe = place(this, {kProbe, values_.cap_probe, 0});
  cap_probe->set_scale(kCapProbeScale);
  cap_probe->set_visible(false);
  air_needle = add_needle(tool_copies[kPump], kAirNeedle, kAirEmpty);

  // 4.13: the hint waits at the hidden position, moved only.
  hint = place(this, {kHintPicture, kParked, kHintZ});

  // 4.14
  build_job();
}

// Called between the tyres and the cap, so what an override adds lies between them. Hangar_1
// replaces it, Hangar_3 extends it; either way plane must be set afterwards.
void Hangar_base::add_plane() {
  plane = place(this, values_.plane);
}

void Hangar_base::add_tool(int i) {
  tool_copies[i] = place(this, {eng::format(kToolPicture, i).c_str(), kParked, kCopyZ});
}

void Hangar_base::add_icon(int i) {
  tool_icons[i] = place(this, {eng::format(kToolPicture, i).c_str(), tool_homes[i] + kOffShelf, 0});
  tool_icons[i]->set_opacity(kIdle);
}

void Hangar_base::add_icon_air_needle() {
  // It never moves: the shelf pump's meter at rest.
  icon_air_needle = add_needle(tool_icons[kPump], kAirNeedle, kAirEmpty);
}

// The icon is current at once and can be picked while it still slides in, since pick_tool looks at
// the copy's actions, not the icon's.
void Hangar_base::bring_first_tool() {
  tool_icons[1]->set_opacity(kCurrent);
  start_pulse(1);
  tool_icons[1]->run(act::move_to(values_.icon1_entry, tool_homes[1]));
}

// A row without a positive time leaves the icon still, which also avoids an endless loop of zero
// length. The scaling runs beside the slide, on the same icon.
void Hangar_base::start_pulse(int i) {
  const IconPulse& pulse = values_.pulses[i];
  if (!(pulse.seconds > 0)) return;
  tool_icons[i]->run(act::forever(
      act::sequence({act::scale_to(pulse.seconds, pulse.sx, pulse.sy), act::scale_to(pulse.seconds, 1, 1)})));
}

void Hangar_base::slide_out(int i) {
  tool_icons[i]->run(act::move_to(kSlideOut, tool_homes[i] + kOffShelf));
}

void Hangar_base::slide_in(int i) {
  tool_icons[i]->run(act::move_to(kSlideIn, tool_homes[i]));
}

void Hangar_base::start_smoke() {
  // Each pair takes turns: the first emits while the second rests, then the other way round.
  auto alternate = [this](int first, int second, double seconds) {
    eng::ParticleSystem* a = garage_smokes[first];
    eng::ParticleSystem* b = garage_smokes[second];
    // Both halves run on the first smoke's node, so one action drives the pair: 7 s each way for
    // smokes 0 and 1, 8 s for 2 and 3.
    a->run(act::forever(act::sequence({
        act::call([a, b] {
          a->restart();
          b->stop();
        }),
        act::delay(seconds),
        act::call([a, b] {
          b->restart();
          a->stop();
        }),
        act::delay(seconds),
    })));
  };
  alternate(0, 1, kSmokeSwap12);
  alternate(2, 3, kSmokeSwap34);
}

// Stops the clip stored under the id first; overwriting the id of a running loop would leave
// nothing to stop it with.
void Hangar_base::start_loop(eng::EffectId& id, const char* file) {
  eng::Audio::get().effect_stop(id);
  id = eng::Audio::get().effect_play(file, true);
}

void Hangar_base::step_complete() {
  eng::Audio::get().effect_play("particle.mp3");
  add_burst(this, "success.plist", kPlaneMiddle);
}

void Hangar_base::burst_at(const char* plist, eng::Vec2f at) {
  add_burst(this, plist, at);
}

// Plays the finish at once and shows the panel after popup_delay. The unlock is stored without
// waiting for that, so it holds even if the scene is left during the delay.
void Hangar_base::level_end(double popup_delay) {
  eng::Audio::get().effect_play("completion.mp3");
  add_burst(this, "PhaseCompleteParticle.plist", kPlaneMiddle);
  run(act::sequence({act::delay(popup_delay), act::call([this] { panel()->PopupShow(); })}));
  // Level 5 opens at once, before the popup shows.
  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}

// The loop ends at the first tool picked. The towel and the job are tested on each touch as well,
// so job_began needs conditions of its own.
bool Hangar_base::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  for (int i = 1; i <= kTools; ++i) {
    if (pick_tool(i)) break;
  }
  if (towel->box().contains(touch_point) && towel->running_actions() == 0 && towel->visible()) pick_towel();
  job_began();
  return true;
}

// Swaps the icon for its copy under the finger. It refuses when the copy is still gliding home,
// when another tool is held, or when the icon is hidden or out of turn; the state changes only
// after all these tests.
bool Hangar_base::pick_tool(int i) {
  eng::Sprite* icon = tool_icons[i];
  eng::Sprite* copy = tool_copies[i];
  if (!icon->box().contains(touch_point) || copy->running_actions() != 0 || held_tool != 0 ||
      icon->opacity() != kCurrent || !icon->visible())
    return false;
  Tap_Sound();
  panel()->Hide_Panal();
  hint->set_visible(false);
  held_tool = i;
  icon->set_visible(false);
  copy->set_position(touch_point);
  copy->set_visible(true);
  switch (i) {
    case kShower: {
      start_loop(shower_sound_id, "Shower.mp3");
      eng::Vec2f at = touch_point + kShowerBelowFinger;
      // With the flag unset the limit comes in at the first move, in shower_step.
      if (values_.shower_limit_at_pickup && at.y > kShowerTop) at.y = kShowerTop;
      copy->set_position(at);
      shower_spray->restart();
      break;
    }
    case kSponge:
      start_loop(rub_sound_id, "sponge rub.mp3");
      break;
    case kNozzle:
      copy->set_position(touch_point + kNozzleFromFinger);
      break;
    case kPump:
      copy->set_position(touch_point + kPumpFromFinger);
      break;
    default:
      break;
  }
  return true;
}

void Hangar_base::pick_towel() {
  Tap_Sound();
  panel()->Hide_Panal();
  hint->set_visible(false);
  towel_held = 1;
  towel->set_position(touch_point);
  start_loop(towel_sound_id, "towel RUB.mp3");
}

void Hangar_base::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  // At most one tool step runs per move: a finished step clears held_tool and none of them sets it
  // to another tool.
  if (held_tool == kShower) shower_step(touch, event);
  if (held_tool == kShampoo) shampoo_step(touch, event);
  if (towel_held == 1) towel_step();
  if (held_tool == kPump) pump_step();
  if (held_tool == kNozzle) nozzle_step();
  if (held_tool == kSponge) sponge_step(touch, event);
  job_moved(touch, event);
}

// Shows at most one bubble per move, the first hidden one whose middle the copy covers. On the
// 31st it hands the turn to the shower.
void Hangar_base::shampoo_step(eng::Touch* touch, eng::Event* event) {
  tool_copies[kShampoo]->set_position(touch_point);
  for (eng::Sprite* bubble : bubbles) {
    if (bubble->visible() || !tool_copies[kShampoo]->box().meets(centre_box(bubble))) continue;
    // The background's wait keeps the rubbing clip from starting again while it plays.
    if (hangar_bg->running_actions() == 0) {
      hangar_bg->stop_all_actions();
      hangar_bg->run(act::delay(kRubbingClip));
      rub_sound_id = eng::Audio::get().effect_play("soap_and_shampoo_rubbing.mp3");
    }
    bubble->set_visible(true);
    ++step_count;
    break;
  }
  if (step_count != kShampooDone) return;
  eng::Audio::get().effect_play("particle.mp3");
  eng::Audio::get().effect_stop(rub_sound_id);
  add_burst(this, "success.plist", kPlaneMiddle);
  appriciation(panel());
  slide_out(kShampoo);
  start_pulse(kShower);
  slide_in(kShower);
  tool_icons[kShampoo]->set_opacity(kIdle);
  tool_icons[kShower]->set_opacity(kCurrent);
  big_dust->set_visible(false);
  // Ends the hold although the finger may still be down. With held_tool at 0 the next move cannot
  // enter this step again while the count still stands at 31.
  onTouchesEnded(touch, event);
}

void Hangar_base::shower_step(eng::Touch* touch, eng::Event* event) {
  eng::Vec2f at = touch_point + kShowerBelowFinger;
  if (at.y > kShowerTop) at.y = kShowerTop;
  tool_copies[kShower]->set_position(at);
  tool_probe->set_scale_x(2);
  tool_probe->set_scale_y(1);
  tool_probe->set_rotation(kShowerProbeRotation);
  tool_probe->set_position(touch_point + kShowerProbeFromFinger);
  for (int k = 0; k < kBubbles; ++k) {
    eng::Sprite* bubble = bubbles[k];
    // The tag and not visibility marks a washed bubble, since the bubble stays visible during its
    // 0.4 s fade and would be counted twice.
    if (bubble->tag() == kWashed || !tool_probe->box().meets(centre_box(bubble))) continue;
    bubble->set_tag(kWashed);
    bubble->run(act::sequence({act::fade_to(0.4, 0), act::hide()}));
    drops[k]->set_visible(true);
    ++step_count;
    break;
  }
  if (step_count != kShowerDone) return;
  eng::Audio::get().effect_stop(shower_sound_id);
  step_complete();
  // Its rotation stays: the larger box is what the towel, the nozzle and the pump test with.
  tool_probe->set_scale(kToolProbeScale);
  appriciation(panel());
  onTouchesEnded(touch, event);
  tool_icons[kShower]->set_opacity(kIdle);
  slide_out(kShower);
  // The towel cannot be picked until this slide is over, because onTouchesBegan wants it without
  // running actions.
  towel->run(act::move_to(kSlideOut, kTowelIn));
}

void Hangar_base::towel_step() {
  towel->set_position(touch_point);
  tool_probe->set_position(touch_point);
  for (eng::Sprite* drop : drops) {
    if (!drop->visible() || !drop->box().meets(tool_probe->box())) continue;
    drop->set_visible(false);
    ++step_count;
    break;
  }
  if (step_count != kTowelDone) return;
  eng::Audio::get().effect_stop(towel_sound_id);
  step_complete();
  appriciation(panel());
  towel->run(act::sequence({act::delay(kGlideHome), act::move_to(kSlideOut, kTowelOut), act::hide(),
                            act::call([this] { Hint_Function(); })}));
  tool_icons[kSponge]->set_opacity(kCurrent);
  start_pulse(kSponge);
  slide_in(kSponge);
  // Cleared here without calling onTouchesEnded: at the real touch end a held towel would be sent
  // back to kTowelIn, against the slide out started above.
  towel_held = 0;
}

void Hangar_base::sponge_step(eng::Touch* touch, eng::Event* event) {
  eng::Sprite* sponge = tool_copies[kSponge];
  sponge->set_position(touch_point);
  for (eng::Sprite* spot : small_dusts) {
    if (spot->opacity() == 0 || !sponge->box().meets(centre_box(spot))) continue;
    spot->set_opacity(spot->opacity() - kSpongeWipe);
    break;
  }
  int wiped = 0;
  for (eng::Sprite* spot : small_dusts) {
    if (spot->opacity() != 0) continue;
    ++wiped;
    // A cleared spot keeps opacity 0 and is counted again on later moves; hiding it makes its
    // burst play once.
    if (!spot->visible()) continue;
    spot->set_visible(false);
    eng::Audio::get().effect_play("particle.mp3");
    add_burst(this, "Tool_Complit.plist", spot->position());
  }
  if (wiped != kDustSpots) return;
  run(act::sequence({act::delay(kSpongeEffectWait), act::call([this] { step_complete(); })}));
  appriciation(panel());
  slide_out(kSponge);
  start_pulse(kNozzle);
  slide_in(kNozzle);
  tool_icons[kSponge]->set_opacity(kIdle);
  tool_icons[kNozzle]->set_opacity(kCurrent);
  onTouchesEnded(touch, event);
}

// Once the probe meets the cap the step runs by itself: the copy is parked, the needle turns for 4
// s plus fuel_wait, and fuel_done continues. The icon goes idle at the hit, so no tool can be
// taken meanwhile.
void Hangar_base::nozzle_step() {
  tool_probe->set_position(touch_point + kNozzleProbeFromFinger);
  eng::Sprite* nozzle = tool_copies[kNozzle];
  nozzle->set_position(touch_point.x >= kNozzlePinX
                           ? touch_point + kNozzleFromFinger
                           : eng::Vec2f{kNozzlePinnedAt, touch_point.y + kNozzleFromFinger.y});
  if (!tool_probe->box().meets(cap_probe->box())) return;
  eng::Audio::get().effect_play("fueling.mp3");
  panel()->Show_Panal();
  if (values_.open_cap_picture != nullptr) {
    petrol_cap->set_picture(values_.open_cap_picture);
  } else {
    petrol_cap->set_visible(false);
  }
  nozzle->set_position(values_.nozzle_park);
  fuel_meter->set_visible(true);
  fuel_needle->run(act::sequence({act::rotate_to(kFuelSeconds, kFuelFull), act::delay(values_.fuel_wait),
                                  act::call([this] { fuel_done(); })}));
  // The touch end that follows leaves the parked copy alone.
  held_tool = 0;
  tool_icons[kNozzle]->set_opacity(kIdle);
  slide_out(kNozzle);
}

void Hangar_base::fuel_done() {
  step_complete();
  if (values_.open_cap_picture != nullptr) {
    petrol_cap->set_picture(values_.petrol_cap.picture);
  } else {
    petrol_cap->set_visible(true);
  }
  appriciation(panel());
  fuel_meter->set_visible(false);
  tool_icons[kPump]->set_opacity(kCurrent);
  slide_in(kPump);
  start_pulse(kPump);
  // The icon has slid off the shelf by now; with the flag set the copy glides out after it,
  // otherwise to its old home. Both ways it is hidden at the end.
  const eng::Vec2f back = tool_homes[kNozzle] + (values_.nozzle_back_off_shelf ? kOffShelf : eng::Vec2f{});
  tool_copies[kNozzle]->run(act::sequence({act::move_to(kGlideHome, back), act::hide()}));
  tool_icons[kNozzle]->run(
      act::sequence({act::delay(kIconShowWait), act::show(), act::call([this] { Hint_Function(); })}));
}

void Hangar_base::pump_step() {
  tool_probe->set_position(touch_point + kPumpProbeFromFinger);
  eng::Sprite* pump = tool_copies[kPump];
  pump->set_position(touch_point.x >= kPumpPinX
                         ? touch_point + kPumpFromFinger
                         : eng::Vec2f{kPumpPinnedAt, touch_point.y + kPumpFromFinger.y});
  if (!tool_probe->box().meets(flat_tyre()->box())) return;
  panel()->Show_Panal();
  eng::Audio::get().effect_play("pumping_air.mp3");
  pump->set_position(values_.pump_park);
  air_needle->run(
      act::sequence({act::rotate_to(kPumpSeconds, kAirFull), act::call([this] { pump_done(); })}));
  // Keeps the touch end from moving the parked pump; pump_done sends it home.
  held_tool = 0;
  tool_icons[kPump]->set_opacity(kIdle);
  if (values_.icon5_slides_out_at_hit) slide_out(kPump);
}

// Hands over to the job in one of three ways: job_armed at once with the icon left hidden, after
// 0.3 s once the icon shows, or after 0.3 + 0.3 = 0.6 s once it has also slid out.
void Hangar_base::pump_done() {
  flat_tyre()->set_picture(values_.pumped_picture);
  step_complete();
  appriciation(panel());
  tool_copies[kPump]->run(act::sequence({act::move_to(kGlideHome, tool_homes[kPump]), act::hide()}));
  eng::Sprite* icon = tool_icons[kPump];
  switch (values_.after_pump) {
    case AfterPump::arm_at_once:
      job_armed();
      break;
    case AfterPump::show_icon:
      icon->run(act::sequence({act::delay(kIconShowWait), act::show(), act::call([this] { job_armed(); })}));
      break;
    case AfterPump::show_icon_slide_out:
      icon->run(act::sequence({act::delay(kIconShowWait), act::show(),
                               act::move_to(kSlideOut, tool_homes[kPump] + kOffShelf),
                               act::call([this] { job_armed(); })}));
      break;
  }
}

// Called for a real touch end and also by steps that finish under the finger. The real end then
// comes a second time with nothing held, so apart from sounds, panel and job_ended it must find
// nothing to do.
void Hangar_base::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  eng::Audio& audio = eng::Audio::get();
  audio.effect_stop(shower_sound_id);
  audio.effect_stop(rub_sound_id);
  audio.effect_stop(towel_sound_id);
  panel()->Show_Panal();

  // These copies jump home and vanish at once; the shampoo and sponge glide for 0.3 s, and their
  // icons show just as the copies arrive.
  if (held_tool == kShower || held_tool == kNozzle || held_tool == kPump) {
    shower_spray->stop();
    eng::Sprite* copy = tool_copies[held_tool];
    copy->set_position(tool_homes[held_tool]);
    copy->set_visible(false);
    tool_icons[held_tool]->run(
        act::sequence({act::delay(0), act::show(), act::call([this] { Hint_Function(); })}));
  } else if (held_tool == kShampoo || held_tool == kSponge) {
    tool_copies[held_tool]->run(
        act::sequence({act::move_to(kGlideHome, tool_homes[held_tool]), act::hide()}));
    tool_icons[held_tool]->run(
        act::sequence({act::delay(kGlideHome), act::show(), act::call([this] { Hint_Function(); })}));
  }
  // Only now, since both branches use held_tool as their index.
  held_tool = 0;

  if (towel_held == 1) {
    towel->run(act::sequence({act::move_to(kGlideHome, kTowelIn), act::call([this] { Hint_Function(); })}));
    towel_held = 0;
  }
  job_ended();
}

// Finds the current step from the flags and starts the matching hint. Earlier actions are stopped
// first, or two loops would pull the hint at once.
void Hangar_base::Hint_Function() {
  hint->stop_all_actions();
  hint->set_visible(true);
  const eng::Vec2f dust = big_dust->position();
  if (tool_icons[1]->opacity() == kCurrent) {
    hint_between(tool_icons[1]->position(), dust + kToBigDust);
  } else if (towel_held == 0 && tool_icons[1]->opacity() == kIdle && tool_icons[2]->opacity() == kIdle &&
             towel->visible()) {
    // After the washing icons 1 and 2 are both idle, and this branch holds until towel_step has
    // hidden the towel. It stands before the sponge's test, whose icon turns current while the
    // towel is still sliding out.
    hint_between(kTowelIn, dust + kToWetPlane);
  } else if (tool_icons[2]->opacity() == kCurrent) {
    hint_between(kShowerHint, dust + kToWetPlane);
  } else if (tool_icons[3]->opacity() == kCurrent) {
    for (eng::Sprite* spot : small_dusts) {
      if (!spot->visible()) continue;
      hint_between(tool_icons[3]->position() + kAboveSponge, spot->position() + kAboveSpot);
      break;
    }
  } else if (tool_icons[4]->opacity() == kCurrent) {
    hint_between(kNozzleHint, cap_probe->position() + kAboveCap);
  } else if (tool_icons[5]->opacity() == kCurrent) {
    hint_between(kPumpHint, flat_tyre()->position());
  } else {
    // No icon is current while fuel or air runs in either, so job_hint has to check for itself
    // whether the job is armed.
    job_hint();
  }
}

// Each trip takes 2 s and then starts again at from. The first one sets out from wherever the hint
// stands.
void Hangar_base::hint_between(eng::Vec2f from, eng::Vec2f to) {
  hint->run(act::forever(act::sequence({act::move_to(kHintMove, to), act::place(from)})));
}
