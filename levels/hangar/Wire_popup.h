#pragma once
// The popup with three broken wires that hangars 1 and 3 open: each wire is joined by dragging from
// one of its loose ends to the other. The popup drives the scene's wire probe and spark, which follow
// the finger on the scene layer, and the looping wire sound.

#include "engine/scene/layer.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"

class Hangar_base;

class Wire_popup : public eng::Layer {
 public:
  static constexpr int kWires = 3;

  struct Options {
    eng::Vec2f probe_at;  // where `wire_probe` waits, hidden
    // Hangar 3: the ends start 0 wide and can be taken only at full width, a right end hides the
    // panel's buttons too, and the damaged fan lies over the middle.
    bool ends_start_closed;
    bool right_end_hides_panel;
    bool damaged_fan;
  };

  // Adds the popup (scale 0, at the hidden position) to the scene's layer, then `wire_probe` and
  // `wire_spark`, in that order.
  static Wire_popup* add_to(Hangar_base* scene, const Options& options);

  using eng::Layer::init;
  bool init(Hangar_base* scene, const Options& options);

  // At full size and at rest: takes the first loose end under the touch (left 1, right 1, left 2, ...);
  // true when one was taken.
  bool pick(eng::Vec2f touch_point);
  // While an end is held: the probe and the spark follow the finger, and a wire joins when the probe
  // meets its other end. True when this move joined the third wire.
  bool drag(eng::Vec2f touch_point);
  // Every touch end: no end is held any more.
  void drop();
  bool all_joined() const;

  eng::Sprite* wire_lefts[kWires] = {};
  eng::Sprite* wire_rights[kWires] = {};  // tag 1 marks the end a drag started from
  eng::Sprite* wire_fulls[kWires] = {};   // 0 wide until joined
  eng::Sprite* damaged_fan = nullptr;
  eng::Sprite* wire_probe = nullptr;
  eng::ParticleSystem* wire_spark = nullptr;
  int wire_held = 0;
  eng::EffectId wire_sound_id = 0;

 private:
  void join(int wire);

  Hangar_base* scene_ = nullptr;
  Options options_{};
};
