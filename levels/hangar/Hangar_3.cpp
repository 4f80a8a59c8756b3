#include "levels/hangar/Hangar_3.h"

#include "engine/action/action.h"
#include "engine/services/audio.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

// Bubble positions 1 to 31 on plane 3.
constexpr eng::Vec2f kBubbles[Hangar_base::kBubbles] = {
    {352, 497}, {308, 444}, {259, 376}, {257, 321}, {311, 298}, {388, 285}, {357, 375}, {411, 439},
    {500, 464}, {583, 440}, {655, 410}, {733, 382}, {822, 362}, {494, 378}, {581, 356}, {667, 329},
    {752, 297}, {437, 348}, {497, 298}, {574, 280}, {432, 497}, {813, 428}, {870, 443}, {858, 351},
    {640, 238}, {525, 258}, {588, 215}, {636, 188}, {453, 278}, {497, 243}, {678, 171},
};

constexpr HangarValues kValues{
    .how_open = 2,
    .panel = &Plane_Hangar3,
    .shadow = {"Hanger_3_shadow.png", {475, 194}, 0},
    .tool_homes = {{}, {912, 553}, {934, 234}, {938, 557}, {1200, 513}, {1500, 429}},
    .icon1_entry = 1,
    .icons_with_copies = true,
    .icon_air_needle = true,
    .tyre_picture = "Hangar_view_Plane_Tyre_%d.png",
    .tyres = {{1, {561, 177}}, {2, {407, 193}}},
    .tyre_count = 2,
    .flat_tyre = 1,
    .pumped_picture = "Hangar_view_Plane_Tyre_1.png",
    .plane = {"Hangar_view_3_Plane.png", {562, 338}, 0},
    .big_dust = {"Hangar_view_3_dust.png", {561, 338}, 0},
    .dust_picture = "Hanger_view_3_small_dust_%d.png",
    .dust_spots = {{329, 417}, {605, 238}, {468, 402}, {349, 302}, {500, 480}},
    .petrol_cap = {"plane_3_close_petrol_Cap.png", {756, 291}, 0},
    .cap_probe = {767, 285},
    .open_cap_picture = nullptr,
    .fuel_wait = 0.1,
    .nozzle_park = {1237, 123},
    .nozzle_back_off_shelf = true,
    .pump_park = {1057, -19},
    .icon5_slides_out_at_hit = false,
    .after_pump = AfterPump::show_icon_slide_out,
    .shower_limit_at_pickup = true,
    // Its sponge and nozzle pulse in their own ways.
    .pulses = {{},
               {1.01f, 1.01f, 0.3},
               {1.01f, 1.01f, 0.3},
               {1.03f, 1.03f, 0.3},
               {1.01f, 1, 0.5},
               {1.01f, 1.01f, 0.3}},
    .bubbles = kBubbles,
};

constexpr Placed kTapSpot{"Hanger_view_1_small_dust_1.png", {488, 218}, 0};

namespace act = eng::act;

constexpr int kArmed = 254;
constexpr int kTapped = 253;
constexpr Wire_popup::Options kWires{{512, 380}, true, true, true};
constexpr double kPopupGrows = 0.3;
constexpr double kHintAfterTap = 0.4;
constexpr const char* kMendedFan = "Hangar_view_Wire_Perfect_fan.png";
constexpr float kWiggleAngle = -45;
constexpr eng::Vec2f kSpotHint{433, 230};
constexpr eng::Vec2f kSideways{10, 0};
constexpr eng::Vec2f kFanHint{500, 481};
constexpr eng::Vec2f kUpAndDown{0, 10};
constexpr eng::Vec2f kAboveEnd{0, 20};
constexpr double kWiresFade = 1;
constexpr double kFanShows = 1;
constexpr double kPopupStays = 2;
constexpr double kPopupShrinks = 1;
constexpr double kEndWait = 0.3;
constexpr double kEndPopupDelay = 0.2;

}  // namespace

eng::Scene* Hangar_3::createScene() {
  return scene_with<Hangar_3>();
}

Hangar_3::Hangar_3() : Hangar_base(kValues) {}

void Hangar_3::add_plane() {
  Hangar_base::add_plane();
  // Until the job arms it, a plain decoration at opacity 255.
  tap_spot = place(this, kTapSpot);
}

void Hangar_3::build_job() {
  wire_popup = Wire_popup::add_to(this, kWires);
}

void Hangar_3::job_armed() {
  tap_spot->set_opacity(kArmed);
  Hint_Function();
}

void Hangar_3::job_hint() {
  const bool popup_up = wire_popup->scale_x() == 1;
  eng::Sprite* fan = wire_popup->damaged_fan;
  if (tap_spot->opacity() == kArmed) {
    hint_wiggle(kSpotHint, kWiggleAngle, kSideways);
  } else if (fan->visible() && popup_up) {
    hint_wiggle(kFanHint, 0, kUpAndDown);
  } else if (!fan->visible() && popup_up) {
    hint->set_rotation(0);
    hint_between(wire_popup->wire_lefts[0]->position() + kAboveEnd,
                 wire_popup->wire_rights[0]->position() + kAboveEnd);
  }
}

void Hangar_3::job_began() {
  if (tap_spot->box().contains(touch_point) && wire_popup->scale_x() == 0 && tap_spot->opacity() == kArmed) {
    tap_the_spot();
  }
  if (wire_popup->scale_x() != 1 || wire_popup->running_actions() != 0) return;
  if (wire_popup->damaged_fan->box().contains(touch_point) && wire_popup->damaged_fan->visible())
    mend_the_fan();
  // The same touch may take a wire end too.
  wire_popup->pick(touch_point);
}

void Hangar_3::tap_the_spot() {
  // The gear stays shown for this tap.
  Tap_Sound();
  tap_spot->set_visible(false);
  tap_spot->set_opacity(kTapped);
  hint->set_visible(false);
  wire_popup->run(act::together({act::scale_to(kPopupGrows, 1), act::place({0, 0})}));
  run(act::sequence({act::delay(kHintAfterTap), act::call([this] { Hint_Function(); })}));
}

void Hangar_3::mend_the_fan() {
  // The whole fan stays hidden until the wires are joined.
  Tap_Sound();
  eng::Sprite* fan = wire_popup->damaged_fan;
  fan->set_visible(false);
  fan->set_picture(kMendedFan);
  for (int i = 0; i < Wire_popup::kWires; ++i) {
    wire_popup->wire_lefts[i]->set_scale(1);
    wire_popup->wire_rights[i]->set_scale(1);
  }
  Hint_Function();
}

void Hangar_3::job_moved(eng::Touch*, eng::Event*) {
  if (wire_popup->drag(touch_point)) closing();
}

void Hangar_3::closing() {
  for (eng::Sprite* wire : wire_popup->wire_fulls)
    wire->run(act::sequence({act::delay(kWiresFade), act::fade_to(0.2, 0)}));
  wire_popup->damaged_fan->run(act::sequence({act::delay(kFanShows), act::show()}));
  appriciation(Plane_Hangar3);
  step_complete();
  wire_popup->run(
      act::sequence({act::delay(kPopupStays), act::scale_to(kPopupShrinks, 0), act::place(kParked),
                     act::delay(kEndWait), act::call([this] { level_end(kEndPopupDelay); })}));
}

void Hangar_3::job_ended() {
  wire_popup->drop();
}
