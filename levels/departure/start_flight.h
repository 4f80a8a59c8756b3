#pragma once
// Level 9: the cockpit before take-off, seen from the pilot's seat. The player wipes six dirt spots off
// with a sponge, then works the four cockpit buttons in turn, each opening a popup with a task (eight
// switches, five temperature symbols on a map, five latitude symbols on a map, four throttle sliders),
// and finally pulls the gear lever as the plane takes off.

#include "engine/scene/clip_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/widgets/slider.h"
#include "shell/SceneFrame.h"

class start_flight : public SceneFrame {
 public:
  static eng::Scene* createScene();
  static start_flight* create();
  bool init() override;

  void Mask_Image();
  void check_indication();

  // The popups of buttons 1 to 4, built closed.
  void on_off_layer_open();
  void tempreture_open();
  void Latitude_layer_open();
  void slider_layer_open();

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  // Button k's popup opens over the cockpit.
  void open_popup(int k);
  // Popup k's task is done: the next step is armed at once, the popup closes, and the button shows its
  // done picture once it has gone.
  void close_popup(int k);

  // Whether any popup is opening or closing; the scene's touches wait for it.
  bool popup_busy() const;

  // The throttles' value-changed handler.
  void valueChangedCallback(eng::Slider* sender);
  // The take-off roll: the runway rolls and the gear lever is armed.
  void flight_action(float dt = 0);

  // ---- the stage ----
  eng::Sprite* sky_background = nullptr;
  eng::Sprite* runway = nullptr;
  // A running action on it (the 0.42 s gate) keeps the wiping sound from starting again too soon.
  eng::Sprite* cockpit = nullptr;
  eng::Sprite* cockpit_button[5] = {};  // 1 to 4: the visible buttons
  // 1 to 4: hidden twins of the buttons; the opacity is the button's stage, the box its touch area.
  eng::Sprite* button_stage[5] = {};
  eng::Sprite* gear_lever = nullptr;  // 250 once it may be pulled, 251 once pulled
  eng::Sprite* gear_cover = nullptr;
  eng::Sprite* sky_cloud[11] = {};           // 1 to 10
  eng::ParticleSystem* music_notes[5] = {};  // 1 to 4
  eng::Sprite* cockpit_dirt[7] = {};         // 1 to 6; tag 10 once wiped
  eng::Sprite* sponge = nullptr;
  eng::Vec2f sponge_home{800, 591};
  eng::ParticleSystem* sponge_bubbles = nullptr;
  bool sponge_held = false;
  int sponge_count = 0;
  eng::EffectId wipe_sound_id = 0;
  eng::Sprite* temperature_dial = nullptr;
  eng::ClipNode* cockpit_mask = nullptr;

  // ---- popup 1: the switches ----
  eng::Layer* switch_popup = nullptr;
  eng::Sprite* switch_panel = nullptr;
  eng::Sprite* toggle_switch[9] = {};  // 1 to 8; opacity 255 off, 254 on
  int switch_count = 0;

  // ---- popup 2: the temperature map ----
  eng::Layer* temperature_popup = nullptr;
  eng::Sprite* temperature_map = nullptr;
  eng::Sprite* temperature_shelf = nullptr;
  eng::Sprite* temperature_icon[6] = {};  // 1 to 5 on the shelf; opacity 254 once placed
  eng::Vec2f temperature_icon_home[6] = {{}, {103, 540}, {103, 463}, {103, 393}, {103, 314}, {103, 244}};
  eng::Sprite* temperature_target[6] = {};  // 1 to 5 on the map
  int held_temperature_icon = 0;
  int temperature_count = 0;

  // ---- popup 3: the latitude map ----
  eng::Layer* latitude_popup = nullptr;
  eng::Sprite* latitude_shelf = nullptr;
  eng::Sprite* latitude_map = nullptr;
  eng::Sprite* latitude_icon[6] = {};
  eng::Vec2f latitude_icon_home[6] = {{}, {98, 540}, {98, 463}, {98, 393}, {98, 314}, {98, 244}};
  eng::Sprite* latitude_target[6] = {};
  int held_latitude_icon = 0;
  int latitude_count = 0;
  // The held symbol's z-order before it was picked, for either map.
  int held_icon_z = 0;

  // ---- popup 4: the throttles ----
  eng::Layer* throttle_popup = nullptr;
  eng::Sprite* throttle_panel = nullptr;
  eng::Slider* throttle_slider[5] = {};  // 1 to 4; opacity 254 once its burst has fired
  eng::Sprite* throttle_lamp[5] = {};

 private:
  // The temperature and the latitude maps work alike.
  struct SymbolMap {
    int button;
    eng::Layer* popup;
    eng::Sprite** icon;
    eng::Sprite** target;
    const eng::Vec2f* home;
    int& held;
    int& count;
  };
  SymbolMap temperature_symbols();
  SymbolMap latitude_symbols();
  void build_symbols(SymbolMap map, const char* picture_format);

  void build_stage();
  eng::Layer* closed_popup();
  void pick_sponge();
  void wipe(eng::Sprite* dirt);
  void sponge_done();
  void release_sponge();
  void turn_on(int j);
  bool can_pick(const SymbolMap& map, int k) const;
  void pick_symbol(SymbolMap map, int k);
  void drag_symbol(SymbolMap map);
  void drop_symbol(SymbolMap map);
  void pull_lever();
};
