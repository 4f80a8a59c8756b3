/*
 * Runs a wire-joining puzzle in which an end taken by touch must be dragged to its partner. The
 * state lives in the sprites themselves: a tag marks the end a drag started from, a full wire's
 * width tells whether it is joined, and a joined wire's ends sit at kParked. pick starts a hold,
 * drag moves the probe and may call join, and drop clears the hold and the tags. The owning
 * scene's panel and hint are driven from here too.
 */
#include "levels/hangar/Wire_popup.h"

#include "engine/core/format.h"
#include "engine/core/make.h"
#include "levels/hangar/Hangar_base.h"
#include "shell/setting_panel.h"

namespace {

constexpr Placed kBack[] = {
    {"black_transperent_image.png", {512, 384}, 0},
    {"Hangar_wire_popup_Back.png", {512, 384}, 0},
};
constexpr Placed kFront{"Hangar_wire_popup_Front.png", {512, 384}, 0};
constexpr Placed kDamagedFan{"Hangar_view_Wire_damage_fan.png", {512, 375}, 0};
constexpr float kFanScale = 0.9f;
constexpr const char* kLeftEnd = "Hangar_wire_popup_wire_left_%d.png";
constexpr const char* kRightEnd = "Hangar_wire_popup_wire_right_%d.png";
constexpr const char* kFullWire = "Hangar_wire_popup_wire_full_%d.png";
// Ends pair by index, not by height: wire 1 runs from y 529 on the left to y 251 on the right,
// wire 3 from 234 up to 527.
constexpr eng::Vec2f kLefts[Wire_popup::kWires] = {{285, 529}, {289, 389}, {265, 234}};
constexpr eng::Vec2f kRights[Wire_popup::kWires] = {{759, 251}, {766, 392}, {745, 527}};
constexpr const char* kProbe = "Hanger_view_panel_button.png";
constexpr float kProbeScale = 0.5f;
constexpr const char* kSpark = "Blue_Wire.plist";
constexpr int kFrom = 1;  // the tag of the end a drag started from

}  // namespace

Wire_popup* Wire_popup::add_to(Hangar_base* scene, const Options& options) {
  Wire_popup* popup = eng::make<Wire_popup>(scene, options);
  if (popup == nullptr) return nullptr;
  scene->add_child(popup);
  popup->wire_probe = place(scene, {kProbe, options.probe_at, 0});
  popup->wire_probe->set_scale(kProbeScale);
  // Though hidden, the probe still matters: its box decides in drag whether an end has been
  // reached.
  popup->wire_probe->set_visible(false);
  popup->wire_spark = eng::ParticleSystem::create(kSpark);
  popup->wire_spark->set_position(kParked);
  scene->add_child(popup->wire_spark);
  return popup;
}

bool Wire_popup::init(Hangar_base* scene, const Options& options) {
  if (!eng::Layer::init()) return false;
  scene_ = scene;
  options_ = options;
  set_scale(0);
  set_position(kParked);

  for (const Placed& row : kBack) place(this, row);
  const float end_width = options.ends_start_closed ? 0.0f : 1.0f;
  for (int i = 0; i < kWires; ++i) {
    // The formatted name lasts only until this statement ends, so its pointer must not be kept.
    // Index 0 gives picture 1.
    wire_lefts[i] = place(this, {eng::format(kLeftEnd, i + 1).c_str(), kScreenCentre, 0});
    wire_rights[i] = place(this, {eng::format(kRightEnd, i + 1).c_str(), kScreenCentre, 0});
    wire_fulls[i] = place(this, {eng::format(kFullWire, i + 1).c_str(), kScreenCentre, 0});
    for (eng::Sprite* end : {wire_lefts[i], wire_rights[i]}) {
      end->set_tag(0);
      end->set_scale_x(end_width);
    }
    // Zero width means "not joined"; pick relies on it to refuse wires already done.
    wire_fulls[i]->set_scale_x(0);
  }
  for (int i = 0; i < kWires; ++i) {
    wire_lefts[i]->set_position(kLefts[i]);
    wire_rights[i]->set_position(kRights[i]);
  }
  place(this, kFront);
  if (options.damaged_fan) {
    damaged_fan = place(this, kDamagedFan);
    damaged_fan->set_scale(kFanScale);
  }
  return true;
}

bool Wire_popup::pick(eng::Vec2f touch_point) {
  // The popup starts at scale 0, so no end can be taken until it has been grown to exactly 1 and
  // its actions are over.
  if (scale_x() != 1 || running_actions() != 0) return false;
  for (int i = 0; i < kWires; ++i) {
    for (eng::Sprite* end : {wire_lefts[i], wire_rights[i]}) {
      if (!end->box().contains(touch_point) || wire_fulls[i]->scale_x() != 0) continue;
      if (options_.ends_start_closed && end->scale_x() != 1) continue;
      const bool left = end == wire_lefts[i];
      if (left || options_.right_end_hides_panel) scene_->panel()->Hide_Panal();
      scene_->Tap_Sound();
      scene_->hint->set_visible(false);
      end->set_tag(kFrom);
      wire_probe->set_position(touch_point);
      wire_spark->set_position(touch_point);
      wire_held = 1;
      // A second finger on an end must not leave the first loop playing with no id to stop it.
      Hangar_base::start_loop(wire_sound_id, "wire1.mp3");
      return true;
    }
  }
  return false;
}

bool Wire_popup::drag(eng::Vec2f touch_point) {
  if (wire_held != 1) return false;
  wire_probe->set_position(touch_point);
  wire_spark->set_position(touch_point);
  const eng::Rect2f probe = wire_probe->box();
  for (int i = 0; i < kWires; ++i) {
    // Only the partner of the tagged end counts: a drag from left 2 joins at right 2, while
    // crossing right 1 does nothing.
    const bool to_left = probe.meets(wire_lefts[i]->box()) && wire_rights[i]->tag() == kFrom;
    const bool to_right = probe.meets(wire_rights[i]->box()) && wire_lefts[i]->tag() == kFrom;
    if (!to_left && !to_right) continue;
    join(i);
    // join has just cleared wire_held, so later moves return false at the top and completion is
    // reported once.
    return all_joined();
  }
  return false;
}

void Wire_popup::join(int wire) {
  wire_lefts[wire]->set_position(kParked);
  wire_rights[wire]->set_position(kParked);
  wire_fulls[wire]->set_scale(1);
  scene_->panel()->Show_Panal();
  wire_spark->set_position(kParked);
  eng::Audio::get().effect_play("click_wires.mp3");
  eng::Audio::get().effect_stop(wire_sound_id);
  wire_held = 0;
}

bool Wire_popup::all_joined() const {
  // Checking the right ends is enough, because join parks both ends of a wire together.
  for (const eng::Sprite* end : wire_rights)
    if (end->position() != kParked) return false;
  return true;
}

void Wire_popup::drop() {
  eng::Audio::get().effect_stop(wire_sound_id);
  for (int i = 0; i < kWires; ++i) {
    // join leaves the tags set, so they are cleared here; a stale one would let a later drag join
    // that wire from the wrong end.
    wire_lefts[i]->set_tag(0);
    wire_rights[i]->set_tag(0);
  }
  wire_held = 0;
  wire_spark->set_position(kParked);
}
