/*
 * Plays plane 2's engine job: a popup in which two fans, six screws and the screwdriver go in one
 * after another. build_job lays out parts, slots and probes while the popup is parked at scale 0;
 * job_armed makes the engine button tappable and open_popup brings the popup in. Then pick_part,
 * job_moved and job_ended carry one part at a time in held_part, and put_fan, put_screw or
 * turn_screw takes it when its probe meets a hidden slot. Opacity says whose turn it is and a
 * slot's visibility says it is filled. fix_count reaching 12 starts end_sequence.
 */
#include "levels/hangar/Hangar_2.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/services/audio.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

// Bubble positions 1 to 31 on plane 2.
constexpr eng::Vec2f kBubbles[Hangar_base::kBubbles] = {
    {235.455429f, 428.92746f},
    {295.357056f, 449.893036f},
    {370.23407f, 449.893036f},
    {425.14389f, 458.878296f},
    {222.476761f, 375.016022f},
    {268.401337f, 335.081604f},
    {333.294769f, 369.025879f},
    {420.1521f, 381.006195f},
    {321.314423f, 313.117645f},
    {385.209503f, 309.124207f},
    {440.119324f, 294.148834f},
    {488.040588f, 274.18161f},
    {540.953735f, 264.197998f},
    {594.865173f, 265.196381f},
    {638.79303f, 259.206207f},
    {511.002899f, 334.083221f},
    {565.91272f, 365.03244f},
    {578.891418f, 409.958618f},
    {626.812683f, 359.042267f},
    {673.735657f, 335.081604f},
    {738.629028f, 334.083221f},
    {788.547058f, 352.053711f},
    {804.520813f, 397.978271f},
    {837.466736f, 447.896332f},
    {842.458496f, 400.973389f},
    {840.461792f, 349.058624f},
    {876.402771f, 323.101288f},
    {836, 478},
    {325, 200},
    {346.273468f, 236.243942f},
    {563, 164},
};

// With after_pump set to arm_at_once the shelf pump is not shown again; the button is armed in the
// same call that swaps the tyre picture. No open_cap_picture means the cap is hidden during
// refuelling instead of changing its picture.
constexpr HangarValues kValues{
    .how_open = 3,
    .panel = &Plane_Hangar2,
    .shadow = {"Hanger_2_shadow.png", {475, 181}, 0},
    .tool_homes = {{}, {912, 553}, {934, 234}, {938, 557}, {1200, 513}, {1500, 429}},
    .icon1_entry = 1,
    .icons_with_copies = true,
    .icon_air_needle = false,
    .tyre_picture = "Hangar_view_2_plane_tyre_%d.png",
    .tyres = {{1, {315, 193}}, {2, {355, 181}}, {3, {561, 167}}},
    .tyre_count = 3,
    .flat_tyre = 0,
    .pumped_picture = "Hangar_view_2_plane_tyre_3.png",
    .plane = {"Hangar_view_2_plane.png", {562, 338}, 0},
    .big_dust = {"Hangar_plane_2_big_dust.png", {562, 337}, 0},
    .dust_picture = "Hangar_plane_2_small_dust_%d.png",
    .dust_spots = {{830, 350}, {604, 243}, {318, 456}, {332, 300}, {839, 449}},
    .petrol_cap = {"plane_2_close_petrol_Cap.png", {714, 321}, 0},
    .cap_probe = {716, 317},
    .open_cap_picture = nullptr,
    .fuel_wait = 0.1,
    .nozzle_park = {1192, 151},
    .nozzle_back_off_shelf = true,
    .pump_park = {953, -9},
    .icon5_slides_out_at_hit = true,
    .after_pump = AfterPump::arm_at_once,
    .shower_limit_at_pickup = false,
    .pulses = {{},
               {1.01f, 1.01f, 0.3},
               {1.01f, 1.01f, 0.3},
               {1.01f, 1.01f, 0.3},
               {1.01f, 1.01f, 0.3},
               {1.01f, 1.01f, 0.3}},
    .bubbles = kBubbles,
};

namespace act = eng::act;

constexpr Placed kEngineButton{"Hanger_view_panel_button.png", {203, 400}, 0};
constexpr int kArmed = 150;
constexpr int kTapped = 145;
constexpr eng::Vec2f kEngineHint{-45, 20};
constexpr float kWiggleAngle = -45;
constexpr eng::Vec2f kWiggle{10, 0};

// The popup, back to front.
constexpr Placed kPopupBack[] = {
    {"black_transperent_image.png", {512, 384}, 0},
    {"Hangar_view_2_popup.png", {512, 384}, 0},
    {"Hangar_view_2_roller.png", {512, 450}, 0},
};
constexpr const char* kPartPicture = "Hangar_view_2_panel_%d.png";
constexpr eng::Vec2f kPartHomes[Hangar_2::kParts + 1] = {{}, {255, 135}, {456, 130}, {621, 133}, {771, 160}};
// Opacity marks the turn of the parts: pick_part accepts 255 alone, and the order fan 1, fan 2,
// screw, screwdriver comes from raising the next one.
constexpr int kWaiting = 150;
constexpr int kNext = 255;

constexpr int kFan1 = 1, kFan2 = 2, kScrew = 3, kDriver = 4;
constexpr int kFirstScrewSlot = 3, kLastScrewSlot = 8;
constexpr int kFirstDriverSlot = 9;
constexpr int kDriverToScrew = 6;  // driver slot k turns the screw in slot k - 6
struct Slot {
  const char* picture;
  eng::Vec2f position;
  // Scales the hidden button picture whose box is the slot's target. Screw holes get a small one
  // as they lie close together: slots 3 and 4 are about 17 units apart.
  float probe_scale;
};
constexpr Slot kSlotRows[Hangar_2::kSlots + 1] = {
    {},
    {"Hangar_view_2_fan_1.png", {345, 334}, 0.5f},
    {"Hangar_view_2_fan_2.png", {667, 569}, 0.5f},
    {"Hangar_view_2_screw_1.png", {423, 393}, 0.2f},
    {"Hangar_view_2_screw_1.png", {413, 407}, 0.2f},
    {"Hangar_view_2_screw_1.png", {435, 412}, 0.2f},
    {"Hangar_view_2_screw_1.png", {560, 503}, 0.2f},
    {"Hangar_view_2_screw_1.png", {571, 523}, 0.2f},
    {"Hangar_view_2_screw_1.png", {583, 509}, 0.2f},
    {"Hangar_view_screw_driver_1.png", {473, 438}, 0.2f},
    {"Hangar_view_screw_driver_1.png", {460, 451}, 0.2f},
    {"Hangar_view_screw_driver_1.png", {482, 456}, 0.2f},
    {"Hangar_view_screw_driver_1.png", {613, 547}, 0.2f},
    {"Hangar_view_screw_driver_1.png", {623, 570}, 0.2f},
    {"Hangar_view_screw_driver_1.png", {639, 554}, 0.2f},
};
// The fans' probes lie off their drawn places.
constexpr eng::Vec2f kFanProbes[3] = {{}, {410, 394}, {588, 514}};
constexpr const char* kProbe = "Hanger_view_panel_button.png";
constexpr float kPartProbeScale = 0.3f;
constexpr eng::Vec2f kPartLift{0, 45};
constexpr eng::Vec2f kAbovePart{0, 20};
constexpr eng::Vec2f kAboveTool{0, 50};
constexpr eng::Vec2f kAboveSlot{0, 20};
constexpr eng::Vec2f kDriverBurst{-45, -15};
constexpr double kPartHome = 0.4;
constexpr double kDropHome = 0.3;
const char* const kScrewTurn[] = {"Hangar_view_2_screw_2.png", "Hangar_view_2_screw_3.png",
                                  "Hangar_view_2_screw_4.png"};
const char* const kDriverTurn[] = {"Hangar_view_screw_driver_1.png", "Hangar_view_screw_driver_2.png"};
constexpr double kFrameSeconds = 0.2;
constexpr int kDriverTurns = 3;
// Two frames of 0.2 s played three times take 1.2 s; the part comes back just after the turning
// picture has been parked.
constexpr double kDriverBack = 1.22;
// Six screws put in plus six tightened; the fans are not counted.
constexpr int kFixes = 12;
constexpr int kScrewsIn = 6;

constexpr const char* kPlaneWithFan = "Hangar_view_2_plane_with_fan.png";
constexpr double kPopupStays = 2;
constexpr double kPopupCloses = 0.5;
constexpr double kEndPopupDelay = 0.2;

}  // namespace

eng::Scene* Hangar_2::createScene() {
  return scene_with<Hangar_2>();
}

Hangar_2::Hangar_2() : Hangar_base(kValues) {}

void Hangar_2::build_job() {
  engine_button = place(this, kEngineButton);
  engine_button->set_visible(false);

  fan_popup = eng::Layer::create();
  fan_popup->set_scale(0);
  fan_popup->set_position(kParked);
  add_child(fan_popup);
  for (const Placed& row : kPopupBack) place(fan_popup, row);
  for (int k = 1; k <= kParts; ++k) {
    part_homes[k] = kPartHomes[k];
    fan_parts[k] = place(fan_popup, {eng::format(kPartPicture, k).c_str(), part_homes[k], 0});
    fan_parts[k]->set_opacity(kWaiting);
  }
  fan_parts[kFan1]->set_opacity(kNext);
  for (int k = 1; k <= kSlots; ++k) {
    part_slots[k] = place(fan_popup, {kSlotRows[k].picture, kSlotRows[k].position, 0});
    part_slots[k]->set_visible(false);
  }
  for (int k = 1; k <= kSlots; ++k) {
    slot_probes[k] = place(fan_popup, {kProbe, kSlotRows[k].position, 0});
    slot_probes[k]->set_visible(false);
    slot_probes[k]->set_scale(kSlotRows[k].probe_scale);
  }
  slot_probes[kFan1]->set_position(kFanProbes[kFan1]);
  slot_probes[kFan2]->set_position(kFanProbes[kFan2]);
  part_probe = place(fan_popup, {kProbe, {}, 0});
  part_probe->set_scale(kPartProbeScale);
  part_probe->set_visible(false);
}

void Hangar_2::job_armed() {
  engine_button->set_opacity(kArmed);
  Hint_Function();
}

void Hangar_2::job_hint() {
  if (engine_button->opacity() == kArmed) {
    hint->set_position(engine_button->position() + kEngineHint);
    hint->set_rotation(kWiggleAngle);
    // Starting at {158, 420}, the hint goes 10 to the right in one second and back in the next.
    hint->run(act::forever(act::sequence({act::move_by(1, kWiggle), act::move_by(1, kWiggle * -1)})));
    return;
  }
  if (popup_open != 1 || fan_popup->scale_x() != 1) return;
  // Holes may be filled in any order, so the hint points at the lowest-numbered slot still empty,
  // or gets null when the range is full.
  auto first_hidden = [this](int from, int to) -> eng::Sprite* {
    for (int k = from; k <= to; ++k)
      if (!part_slots[k]->visible()) return part_slots[k];
    return nullptr;
  };
  // A fitted fan keeps opacity 255 and is told apart by its parked position.
  auto waiting = [this](int part) {
    return fan_parts[part]->opacity() == kNext && fan_parts[part]->position() != kParked;
  };
  if (waiting(kFan1)) {
    hint->set_rotation(0);
    hint_between(fan_parts[kFan1]->position() + kAbovePart, part_slots[kFan1]->position() + kAboveSlot);
  } else if (waiting(kFan2)) {
    hint->set_rotation(0);
    hint_between(fan_parts[kFan2]->position() + kAbovePart, part_slots[kFan2]->position() + kAboveSlot);
  } else if (eng::Sprite* hole = first_hidden(kFirstScrewSlot, kLastScrewSlot);
             fan_parts[kScrew]->opacity() == kNext && hole != nullptr) {
    hint_between(fan_parts[kScrew]->position() + kAboveTool, hole->position() + kAboveSlot);
  } else if (eng::Sprite* screw = first_hidden(kFirstDriverSlot, kSlots);
             fan_parts[kDriver]->opacity() == kNext && screw != nullptr) {
    hint_between(fan_parts[kDriver]->position() + kAboveTool, screw->position() + kAboveSlot);
  }
}

// The tap that opens the popup cannot also pick a part: the popup is still at scale 0 when the
// second test runs. At scale 1 and position {0, 0} the popup's space matches the scene's, so
// touch_point can be compared with the boxes of its children.
void Hangar_2::job_began() {
  if (engine_button->opacity() == kArmed && engine_button->box().contains(touch_point) &&
      fan_popup->running_actions() == 0) {
    open_popup();
  }
  if (popup_open == 1 && fan_popup->scale_x() == 1) pick_part();
}

void Hangar_2::open_popup() {
  // The gear stays shown for this tap.
  Tap_Sound();
  popup_open = 1;
  engine_button->set_opacity(kTapped);
  hint->set_visible(false);
  fan_popup->run(act::sequence(
      {act::together({act::scale_to(0.5, 1), act::place({0, 0})}), act::call([this] { Hint_Function(); })}));
}

void Hangar_2::pick_part() {
  for (int k = 1; k <= kParts; ++k) {
    eng::Sprite* part = fan_parts[k];
    // Refuses parts out of turn, still gliding home, or hidden, as the screwdriver is while it
    // turns a screw.
    if (!part->box().contains(touch_point) || part->opacity() != kNext || part->running_actions() != 0 ||
        !part->visible())
      continue;
    Tap_Sound();
    panel()->Hide_Panal();
    hint->set_visible(false);
    // job_ended raises part_z at each touch end, so a part picked later lies above those picked
    // before.
    part->set_local_z(part_z);
    part->set_position(touch_point + kPartLift);
    held_part = k;
    return;
  }
}

void Hangar_2::job_moved(eng::Touch*, eng::Event*) {
  if (held_tool != 0 || towel_held != 0 || held_part == 0) return;
  const eng::Vec2f at = touch_point + kPartLift;
  fan_parts[held_part]->set_position(at);
  part_probe->set_position(at);
  // Filled slots are passed over. By the time the screwdriver has its turn slots 1 to 8 are all
  // visible, so it can meet 9 to 14 only.
  for (int k = 1; k <= kSlots; ++k) {
    if (part_slots[k]->visible() || !slot_probes[k]->box().meets(part_probe->box())) continue;
    // The first hidden slot under the part decides, whether it takes the part or not.
    if (k <= kFan2) {
      if (held_part == k) put_fan(k);
    } else if (k <= kLastScrewSlot) {
      if (held_part == kScrew) put_screw(k);
    } else if (held_part == kDriver) {
      turn_screw(k);
    }
    return;
  }
}

// A fan's slot has the fan's own number, and the part after it gets the turn: slot 1 wakes fan 2,
// slot 2 wakes the screw. Clearing held_part keeps job_ended from gliding the parked fan back to
// the row.
void Hangar_2::put_fan(int slot) {
  eng::Audio& audio = eng::Audio::get();
  if (slot == kFan2) appriciation(panel());
  audio.effect_play("particle.mp3");
  burst_at("Tool_Complit.plist", part_slots[slot]->position());
  audio.effect_play("Put Sound.mp3");
  fan_parts[slot]->set_position(kParked);
  part_slots[slot]->set_visible(true);
  fan_parts[slot + 1]->set_opacity(kNext);
  held_part = 0;
  Hint_Function();
  if (slot == kFan1) appriciation(panel());
}

// The one screw in the row stands for all six: the slot picture shows the fitted screw and the
// part returns home in 0.4 s for the next hole. At the sixth its turn passes to the screwdriver
// before the delayed Hint_Function runs, so the hint already shows the new tool.
void Hangar_2::put_screw(int slot) {
  eng::Audio::get().effect_play("particle.mp3");
  burst_at("Tool_Complit.plist", part_slots[slot]->position());
  eng::Audio::get().effect_play("screw.mp3");
  fan_parts[kScrew]->run(
      act::sequence({act::move_to(kPartHome, part_homes[kScrew]), act::call([this] { Hint_Function(); })}));
  part_slots[slot]->set_visible(true);
  ++fix_count;
  panel()->Show_Panal();
  if (fix_count == kScrewsIn) {
    appriciation(panel());
    fan_parts[kScrew]->set_opacity(kWaiting);
    fan_parts[kDriver]->set_opacity(kNext);
  }
  held_part = 0;
}

// Slot 9 turns the screw in slot 3, slot 14 the one in slot 8. The part is hidden while the slot's
// own screwdriver picture plays, then shown and sent home.
void Hangar_2::turn_screw(int slot) {
  eng::Audio::get().effect_play("particle.mp3");
  burst_at("Tool_Complit.plist", part_slots[slot]->position() + kDriverBurst);
  eng::Audio::get().effect_play("screwdriver.mp3");
  // The screw keeps its last frame: tightened.
  part_slots[slot - kDriverToScrew]->run(
      act::frames({kScrewTurn[0], kScrewTurn[1], kScrewTurn[2]}, kFrameSeconds));
  eng::Sprite* driver = fan_parts[kDriver];
  driver->set_visible(false);
  // Ends parked, not hidden: a visible slot counts as done, and hiding it would let job_moved take
  // the same screw again.
  part_slots[slot]->run(act::sequence(
      {act::frames({kDriverTurn[0], kDriverTurn[1]}, kFrameSeconds, kDriverTurns), act::place(kParked)}));
  driver->run(
      act::sequence({act::delay(kDriverBack), act::show(), act::move_to(kPartHome, part_homes[kDriver]),
                     act::call([this] { Hint_Function(); })}));
  part_slots[slot]->set_visible(true);
  ++fix_count;
  panel()->Show_Panal();
  if (fix_count == kFixes) end_sequence();
  held_part = 0;
}

void Hangar_2::end_sequence() {
  appriciation(panel());
  plane->set_picture(kPlaneWithFan);
  // The last turn_screw still has a Hint_Function waiting, which makes the hint visible; at
  // opacity 0 it stays unseen.
  hint->set_opacity(0);
  fan_parts[kDriver]->set_opacity(kWaiting);
  // The popup stays for 2 s and shrinks in 0.5 s, so level_end comes after 2.5 s and the end panel
  // 0.2 s later.
  fan_popup->run(act::sequence({act::delay(kPopupStays), act::scale_to(kPopupCloses, 0), act::place(kParked),
                                act::call([this] { level_end(kEndPopupDelay); })}));
}

// A part that was fitted has already cleared held_part, so what is left here was dropped away from
// a matching slot and glides home in 0.3 s; until then its running action keeps pick_part off it.
void Hangar_2::job_ended() {
  ++part_z;
  if (held_part == 0) return;
  fan_parts[held_part]->run(act::sequence(
      {act::move_to(kDropHome, part_homes[held_part]), act::call([this] { Hint_Function(); })}));
  held_part = 0;
}
