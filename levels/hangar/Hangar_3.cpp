/*
 * Gives the shared hangar plane 3's pictures, places and timings and lays one more sprite over the
 * plane. The shared steps themselves run in Hangar_base, which works from kValues and calls
 * add_plane while it builds the stage.
 */
#include "levels/hangar/Hangar_3.h"

#include "shell/globals.h"

namespace {

// Bubble positions 1 to 31 on plane 3.
constexpr eng::Vec2f kBubbles[Hangar_base::kBubbles] = {
    {352, 497}, {308, 444}, {259, 376}, {257, 321}, {311, 298}, {388, 285}, {357, 375}, {411, 439},
    {500, 464}, {583, 440}, {655, 410}, {733, 382}, {822, 362}, {494, 378}, {581, 356}, {667, 329},
    {752, 297}, {437, 348}, {497, 298}, {574, 280}, {432, 497}, {813, 428}, {870, 443}, {858, 351},
    {640, 238}, {525, 258}, {588, 215}, {636, 188}, {453, 278}, {497, 243}, {678, 171},
};

// flat_tyre 1 picks the second row: the tyre at {407, 193}, drawn with picture 2 and changed to
// picture 1 when pumped. The pump icon stays where it is at the hit, hidden since it was picked;
// after the pumping it shows, slides out and then job_armed is called, about 0.6 s in all.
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

}  // namespace

eng::Scene* Hangar_3::createScene() {
  return scene_with<Hangar_3>();
}

Hangar_3::Hangar_3() : Hangar_base(kValues) {}

void Hangar_3::add_plane() {
  // The base call comes first so that the spot lies over the plane; the cap and the dirt are added
  // afterwards and lie over the spot.
  Hangar_base::add_plane();
  // Until the job arms it, a plain decoration at opacity 255.
  tap_spot = place(this, kTapSpot);
}
