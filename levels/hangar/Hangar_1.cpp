#include "levels/hangar/Hangar_1.h"

#include "shell/globals.h"

namespace {

// Bubble positions 1 to 31 on plane 1.
constexpr eng::Vec2f kBubbles[Hangar_base::kBubbles] = {
    {308, 498}, {256, 443}, {208, 368}, {255, 328}, {311, 389}, {363, 453}, {365, 507}, {447, 503},
    {444, 418}, {399, 345}, {347, 295}, {445, 278}, {505, 349}, {547, 461}, {548, 410}, {594, 205},
    {528, 244}, {587, 320}, {626, 421}, {640, 320}, {717, 347}, {791, 392}, {716, 431}, {819, 454},
    {807, 509}, {870, 490}, {413, 211}, {496, 296}, {695, 337}, {953, 467}, {496, 496},
};

constexpr HangarValues kValues{
    .how_open = 2,
    .panel = &Plane_Hangar1,
    .shadow = {"Hanger_1_shadow.png", {476, 215}, 0},
    .tool_homes = {{}, {652, 629}, {934, 234}, {938, 557}, {1200, 513}, {1500, 429}},
    .icon1_entry = 0.5,
    .icons_with_copies = false,
    .icon_air_needle = true,
    .tyre_picture = "Hangar_view_Plane_Tyre_%d.png",
    .tyres = {{2, {365, 229}}},
    .tyre_count = 1,
    .flat_tyre = 0,
    .pumped_picture = "Hangar_view_Plane_Tyre_1.png",
    .plane = {"Hangar_view_1_Plane.png", {499, 175}, 0},
    .big_dust = {"Hangar_view_1_dust.png", {586, 362}, 0},
    .dust_picture = "Hanger_view_1_small_dust_%d.png",
    .dust_spots = {{265, 473}, {855, 468}, {537, 288}, {459, 346}, {547, 487}},
    .petrol_cap = {"plane_1_close_petrol_Cap.png", {714, 321}, 0},
    .cap_probe = {714, 318},
    .open_cap_picture = "plane_1_open_petrol_Cap.png",
    .fuel_wait = 0,
    .nozzle_park = {1192, 151},
    .nozzle_back_off_shelf = false,
    .pump_park = {1013, 20},
    .icon5_slides_out_at_hit = true,
    .after_pump = AfterPump::show_icon,
    .shower_limit_at_pickup = false,
    .pulses = {{}, {1.01f, 1.01f, 0.3}, {1.01f, 1.01f, 0.3}, {1.01f, 1.01f, 0.3}, {1.01f, 1.01f, 0.3}, {}},
    .bubbles = kBubbles,
};

constexpr Placed kXray{"Hangar_view_plane_xray.png", {586, 363}, 0};
constexpr const char* kLensGlass = "xray_dumyy1.png";
constexpr float kLensThreshold = 0.05f;

}  // namespace

eng::Scene* Hangar_1::createScene() {
  return scene_with<Hangar_1>();
}

Hangar_1::Hangar_1() : Hangar_base(kValues) {}

void Hangar_1::add_plane() {
  // The x-ray picture lies under the plane; it shows wherever the lens cuts the plane away.
  xray_image = place(this, kXray);
  xray_image->set_visible(false);
  plane = eng::Sprite::create(kValues.plane.picture);
  plane->set_position(kValues.plane.position);
  Mask_Image();
}

void Hangar_1::Mask_Image() {
  plane_clip = eng::ClipNode::create(plane);
  const eng::Size2f size = plane->content_size();
  plane_clip->set_content_size({size.w * plane->scale_x(), size.h * plane->scale_y()});
  plane_clip->set_anchor({0.5f, 0.5f});
  plane_clip->set_position({content_size().w / 2, content_size().h / 2});

  lens_clip = eng::ClipNode::create();
  lens_clip->set_inverted(true);
  lens_clip->set_alpha_threshold(kLensThreshold);
  lens_clip->add_child(plane);
  lens_clip->set_position({0, 0});

  lens_stencil = eng::Node::create();
  lens_stencil->add_child(eng::Sprite::create(kLensGlass));
  lens_clip->set_stencil(lens_stencil);

  plane_clip->add_child(lens_clip);
  add_child(plane_clip);
  lens_stencil->set_position(kParked);
}
