#include "levels/hangar/Hangar_2.h"

#include "shell/globals.h"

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

}  // namespace

eng::Scene* Hangar_2::createScene() {
  return scene_with<Hangar_2>();
}

Hangar_2::Hangar_2() : Hangar_base(kValues) {}
