#pragma once
// Level 4, after the plane choice: one of three hangars. They share one design: the stage with its
// ambient animation, a shelf of five tools at the right edge (shampoo, shower, sponge, fuel nozzle,
// tyre pump) plus the towel that comes in from the right, a hint sprite of the scene's own that loops
// between the next tool and its target, and six steps: shampoo, shower, towel, sponge, refuelling,
// pumping. A seventh step of each hangar's own ends the level. What differs between the three is in
// their HangarValues row; Hangar_1 to Hangar_3 add the seventh step through the hooks below.

#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "shell/SceneFrame.h"

class setting_panel;

// How a current tool's icon pulses on the shelf: to (sx, sy) in `seconds` and back to 1 by 1 in as
// long. No seconds: it does not pulse.
struct IconPulse {
  float sx, sy;
  double seconds;
};

struct TyreRow {
  int number;  // fills the scene's tyre picture format
  eng::Vec2f position;
};

// What happens after the pump-done call in each hangar, before its seventh step is armed.
enum class AfterPump {
  arm_at_once,          // the arming follows at once
  show_icon,            // icon 5 waits 0.3 s and shows, then the arming
  show_icon_slide_out,  // icon 5 waits 0.3 s, shows, slides out in 0.3 s, then the arming
};

struct HangarValues {
  int how_open;
  setting_panel** panel;  // the scene's panel global
  Placed shadow;
  eng::Vec2f tool_homes[6];  // 1 to 5
  double icon1_entry;        // icon 1's slide onto the shelf at the start
  bool icons_with_copies;    // the icons are built with the copies, not after the stage
  bool icon_air_needle;      // the shelf pump shows a needle too
  const char* tyre_picture;  // "%d" format
  TyreRow tyres[3];
  int tyre_count;
  int flat_tyre;  // 0-based in tyres
  const char* pumped_picture;
  Placed plane;
  Placed big_dust;
  const char* dust_picture;  // "%d" format, 1 to 5
  eng::Vec2f dust_spots[5];
  Placed petrol_cap;
  eng::Vec2f cap_probe;
  const char* open_cap_picture;  // null: the cap is hidden while the fuel flows
  double fuel_wait;              // after the fuel needle
  eng::Vec2f nozzle_park;
  bool nozzle_back_off_shelf;  // the nozzle copy glides to its home + (800, 0), not its home
  eng::Vec2f pump_park;
  bool icon5_slides_out_at_hit;
  AfterPump after_pump;
  bool shower_limit_at_pickup;
  IconPulse pulses[6];        // icons 1 to 5
  const eng::Vec2f* bubbles;  // 31
};

class Hangar_base : public SceneFrame {
 public:
  static constexpr int kTools = 5;
  static constexpr int kBubbles = 31;
  static constexpr int kDustSpots = 5;

  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void Hint_Function();
  void start_smoke();

  // A looping clip whose id goes into `id`; the clip the member still held is stopped first, so no
  // loop is ever left that nothing can stop.
  static void start_loop(eng::EffectId& id, const char* file);

  const HangarValues& values() const { return values_; }
  setting_panel* panel() const { return *values_.panel; }
  eng::Sprite* flat_tyre() const { return tyres[values_.flat_tyre]; }

  eng::Sprite* hangar_bg = nullptr;
  eng::Sprite* light = nullptr;
  eng::Sprite* shadow = nullptr;
  eng::Sprite* roof_drip = nullptr;
  eng::ParticleSystem* drip_splash = nullptr;
  eng::Sprite* smoke_puff = nullptr;
  eng::Sprite* garage_plates[2] = {};
  eng::ParticleSystem* garage_smokes[4] = {};
  eng::Sprite* tool_icons[6] = {};   // 1 to 5
  eng::Sprite* tool_copies[6] = {};  // 1 to 5
  eng::Vec2f tool_homes[6];          // 1 to 5
  int held_tool = 0;
  int towel_held = 0;
  int step_count = 0;
  eng::Sprite* towel = nullptr;
  eng::Sprite* tool_probe = nullptr;
  eng::Sprite* tyres[3] = {};
  eng::Sprite* plane = nullptr;
  eng::Sprite* petrol_cap = nullptr;
  eng::Sprite* big_dust = nullptr;
  eng::Sprite* small_dusts[kDustSpots] = {};
  eng::Sprite* bubbles[kBubbles] = {};
  eng::Sprite* drops[kBubbles] = {};
  eng::ParticleSystem* shower_spray = nullptr;
  eng::ParticleSystem* soap_foam = nullptr;
  eng::ParticleSystem* sponge_foam = nullptr;
  eng::Sprite* cap_probe = nullptr;
  eng::Sprite* fuel_meter = nullptr;
  eng::Sprite* fuel_needle = nullptr;
  eng::Sprite* air_needle = nullptr;
  eng::Sprite* icon_air_needle = nullptr;
  eng::Sprite* hint = nullptr;
  eng::EffectId shower_sound_id = 0;
  eng::EffectId rub_sound_id = 0;
  eng::EffectId towel_sound_id = 0;

  // Drawn once at initialisation: the roof drip's pause between two drops.
  int drip_pause = 0;

 protected:
  explicit Hangar_base(const HangarValues& values) : values_(values) {}

  // Step 4.10's plane, with what the scene adds right after it; the plain plane by default.
  virtual void add_plane();
  // Step 4.14: the seventh step's nodes.
  virtual void build_job() {}
  // The seventh step's part of each touch handler, after the shared part.
  virtual void job_began() {}
  virtual void job_moved(eng::Touch*, eng::Event*) {}
  virtual void job_ended() {}
  // Row 7 of the hint: tested when none of the shared rows matched.
  virtual void job_hint() {}
  // The end of the pumping arms the seventh step.
  virtual void job_armed() {}

  // The hint's loop: [move to `to` in 2 s; place at `from`], forever.
  void hint_between(eng::Vec2f from, eng::Vec2f to);
  // "particle.mp3" and the "success.plist" burst over the middle of the plane.
  void step_complete();
  // A burst on the scene layer, at z-order 0; it stays when it has played.
  void burst_at(const char* plist, eng::Vec2f at);
  // The level's end: "completion.mp3" and the level-complete burst, level 5 unlocked and flushed at
  // once, and the panel's level-end popup after the delay.
  void level_end(double popup_delay);

 private:
  void build_stage();
  void add_tool(int i);
  void add_icon(int i);
  void add_icon_air_needle();
  void bring_first_tool();
  void start_pulse(int i);
  void slide_out(int i);
  void slide_in(int i);
  bool pick_tool(int i);
  void pick_towel();

  // The steps, each driven by the moves of the finger that holds its tool.
  void shampoo_step(eng::Touch* touch, eng::Event* event);
  void shower_step(eng::Touch* touch, eng::Event* event);
  void towel_step();
  void sponge_step(eng::Touch* touch, eng::Event* event);
  void nozzle_step();
  void fuel_done();
  void pump_step();
  void pump_done();

  const HangarValues& values_;
};
