#pragma once
// Level 1: the taxi brings the traveller to the airport while the player holds the arrow, then the
// fare and the bags are settled in two pushed sub-scenes and the traveller walks into the terminal.

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class taxi_airport_road : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  // The end of the taxi's arrival: the traveller is seated and the arrow comes up.
  void pick_up_traveller();
  // One drive step: every 0.1 s while the arrow is held, and once at the press.
  void check_isrun(float dt = 0);
  void check_complete(float dt = 0);
  void character_enter();
  void door_open();
  void door_close();

  eng::Layer* world_layer = nullptr;
  int distance = 0;
  int display_km = 0;
  int is_driving = 0;
  eng::EffectId car_sound_id = 0;
  eng::Sprite* sound_timer = nullptr;
  eng::SkeletonNode* taxi = nullptr;
  eng::SkeletonNode* traveller = nullptr;
  eng::Sprite* arrow_button = nullptr;
  eng::Sprite* clouds[7] = {};
  eng::Sprite* airport_doors[4] = {};
  eng::Sprite* door_up_part = nullptr;
  eng::Sprite* meter_dummy = nullptr;
  eng::Sprite* boot_dummy = nullptr;
  int is_meter_tapped = 0;
  int is_boot_tapped = 0;
  bool is_level_done = false;

 private:
  // The ride's last step: the taxi pulls up at the kerb and the meter waits for its tap.
  void arrive_at_airport();
  void show_meter_digit(int digit);
};
