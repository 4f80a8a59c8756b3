#pragma once
// Level 1's fare: the meter's display counts up while the player drops four coins into the slot;
// three seconds after the last one the scene reports is_coin_done and pops back to the taxi.

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "shell/SceneFrame.h"

class coin_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void fare_change(float dt = 0);
  void view_hide(float dt = 0);

  float fare = 53.0f;
  float left_value = 4.0f;
  eng::Label* fare_label = nullptr;
  eng::Label* left_label = nullptr;
  eng::Label* digit_label = nullptr;
  eng::Sprite* coins[5] = {};  // 1 to 4
  eng::Vec2f coin_homes[5];    // 1 to 4
  int selected_coin = 0;
  int paid_count = 0;
};
