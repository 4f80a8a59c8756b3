/*
 * Plays plane 1's x-ray job on top of the shared hangar steps. While the stage is built, add_plane
 * and Mask_Image nest the plane in two clip nodes so that a moving stencil can cut a hole in it,
 * and build_job adds the hidden lens and the wire popup. After the pumping job_armed brings the
 * lens; the touch hooks then carry it and its stencil together until it meets the cap area, where
 * found_cap opens the popup. closing ends the level once drag returns true. lens_held tells
 * whether a finger has the lens.
 */
#include "levels/hangar/Hangar_1.h"

#include "engine/action/action.h"
#include "engine/services/audio.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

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

namespace act = eng::act;

// The lens.
constexpr Placed kLens{"Hangar_view_Xray.png", {160, 348}, 0};
constexpr eng::Vec2f kLensDropped{160, 384};
constexpr eng::Vec2f kStencilDropped{68, 19};
constexpr eng::Vec2f kLensAboveFinger{0, 100};
// The stencil lives in the clipping node's space: this puts it right under the lens.
constexpr eng::Vec2f kStencilFromFinger{-92, -83};
// The whole box of the lens is tested against this area, so the find comes as soon as an edge
// reaches it. It spans x 603 to 633, left of the cap at x 714.
constexpr eng::Rect2f kCapArea{603, 319, 30, 30};
constexpr eng::Vec2f kLensOnCap{634, 323};
constexpr eng::Vec2f kStencilOnCap{542, 142};
constexpr int kFoundCap = 10;
constexpr double kLensWait = 0.35;
constexpr double kLensGrows = 0.3;
constexpr eng::Vec2f kLensHint{-20, 150};
constexpr eng::Vec2f kOverPlane{50, 70};
constexpr eng::Vec2f kAboveEnd{0, 20};
constexpr double kPopupWait = 1;
constexpr double kPopupGrows = 0.3;
constexpr eng::Vec2f kPlaneMiddle{547, 351};
constexpr double kPopupShrinks = 0.3;
constexpr double kEndWait = 0.3;
constexpr double kEndPopupDelay = 5;

constexpr Wire_popup::Options kWires{{512, 384}, false, false, false};

}  // namespace

eng::Scene* Hangar_1::createScene() {
  return scene_with<Hangar_1>();
}

Hangar_1::Hangar_1() : Hangar_base(kValues) {}

// Replaces the base version without calling it, so it must set plane itself. The plane gets no
// parent here because Mask_Image puts it inside lens_clip.
void Hangar_1::add_plane() {
  // The x-ray picture lies under the plane; it shows wherever the lens cuts the plane away.
  xray_image = place(this, kXray);
  xray_image->set_visible(false);
  plane = eng::Sprite::create(kValues.plane.picture);
  plane->set_position(kValues.plane.position);
  Mask_Image();
}

// The plane serves twice: as the stencil of plane_clip and as the drawn child of lens_clip within
// it. The lens stencil starts parked, so at first nothing is cut out and the plane hides the x-ray
// picture.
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

void Hangar_1::build_job() {
  wire_popup = Wire_popup::add_to(this, kWires);
  xray_lens = place(this, kLens);
  xray_lens->set_scale_x(0);
  xray_lens->set_scale_y(0.5f);
  xray_lens->set_visible(false);
  xray_lens->set_tag(0);
}

void Hangar_1::job_armed() {
  // The lens grows while hidden, so it appears at full size after 0.35 + 0.3 = 0.65 s. job_began
  // takes it only at scale 1, and job_hint needs it visible before Hint_Function is called.
  xray_lens->run(act::sequence({act::delay(kLensWait), act::scale_to(kLensGrows, 1, 1), act::call([this] {
                                  xray_image->set_visible(true);
                                  xray_lens->set_visible(true);
                                  Hint_Function();
                                })}));
}

void Hangar_1::job_hint() {
  if (xray_lens->visible()) {
    hint_between(xray_lens->position() + kLensHint, plane->position() + kOverPlane);
  } else if (wire_popup->scale_x() == 1) {
    hint_between(wire_popup->wire_lefts[0]->position() + kAboveEnd,
                 wire_popup->wire_rights[0]->position() + kAboveEnd);
  }
}

void Hangar_1::job_began() {
  // Only at full size and at rest, and never again once it has found the cap.
  if (xray_lens->box().contains(touch_point) && xray_lens->scale_x() == 1 && wire_popup->wire_held == 0 &&
      xray_lens->running_actions() == 0 && xray_lens->tag() != kFoundCap) {
    pick_lens();
  }
  wire_popup->pick(touch_point);
}

void Hangar_1::pick_lens() {
  Tap_Sound();
  Plane_Hangar1->Hide_Panal();
  hint->set_visible(false);
  // With the finger at {600, 300} the lens goes to {600, 400} and the stencil to {508, 217};
  // move_lens uses the same offsets, so the hole keeps step with the lens.
  xray_lens->set_position(touch_point + kLensAboveFinger);
  lens_stencil->set_position(touch_point + kStencilFromFinger);
  lens_held = 1;
}

void Hangar_1::job_moved(eng::Touch*, eng::Event*) {
  if (lens_held == 1) move_lens();
  if (wire_popup->drag(touch_point)) closing();
}

void Hangar_1::move_lens() {
  xray_lens->set_position(touch_point + kLensAboveFinger);
  lens_stencil->set_position(touch_point + kStencilFromFinger);
  if (xray_lens->box().meets(kCapArea) && xray_lens->tag() != kFoundCap) found_cap();
}

// The cap is a sprite of its own above the plane and is not cut by the stencil, so it is hidden
// while the lens shows what lies beneath; popup_opened brings it back 1.3 s later.
void Hangar_1::found_cap() {
  petrol_cap->set_visible(false);
  xray_lens->set_position(kLensOnCap);
  xray_lens->run(act::repeat(act::sequence({act::scale_to(0.2, 1.05f, 1), act::scale_to(0.2, 1, 1)}), 2));
  xray_lens->set_tag(kFoundCap);
  Plane_Hangar1->Show_Panal();
  eng::Audio::get().effect_play("x_ray_revel.mp3");
  lens_stencil->set_position(kStencilOnCap);
  // It grows while still parked, so it shows up at full size at once.
  wire_popup->run(act::sequence({act::delay(kPopupWait), act::scale_to(kPopupGrows, 1), act::place({0, 0}),
                                 act::call([this] { popup_opened(); })}));
  // Cleared while the finger may still be down: otherwise the next move would drag the lens off
  // the cap and job_ended would put it back at its resting place.
  lens_held = 0;
}

// The stencil must leave with the lens, or the hole would stay in the plane. Hiding the lens comes
// before Hint_Function, since job_hint turns to the wires only when the lens is invisible.
void Hangar_1::popup_opened() {
  petrol_cap->set_visible(true);
  xray_lens->set_visible(false);
  xray_lens->set_position(kParked);
  lens_stencil->set_position(kParked);
  Hint_Function();
}

void Hangar_1::job_ended() {
  if (lens_held == 1) {
    lens_stencil->set_position(kStencilDropped);
    xray_lens->set_position(kLensDropped);
    Hint_Function();
    lens_held = 0;
  }
  wire_popup->drop();
}

// The popup is gone after 1 + 0.3 s and level_end follows 0.3 s later; its own delay of 5 s puts
// the end panel at about 6.6 s after the last wire.
void Hangar_1::closing() {
  appriciation(Plane_Hangar1);
  eng::Audio::get().effect_play("particle.mp3");
  burst_at("success.plist", kPlaneMiddle);
  wire_popup->run(act::sequence({act::delay(kPopupWait), act::scale_to(kPopupShrinks, 0), act::place(kParked),
                                 act::delay(kEndWait), act::call([this] { level_end(kEndPopupDelay); })}));
}
