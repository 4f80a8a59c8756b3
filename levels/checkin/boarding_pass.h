#pragma once
// Level 2: the boarding-pass desk. A passenger walks in to the counter and holds out a pass; the
// player scans it, presses the printer button, stamps the printed pass and hands it back, and the
// passenger dances off.

#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class boarding_pass : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void character_entry();
  void char_idel_animation(float dt = 0);
  void door_open();
  void door_close();
  void character_Action();

  eng::SkeletonNode* passenger = nullptr;
  eng::Sprite* left_door = nullptr;
  eng::Sprite* right_door = nullptr;
  eng::Sprite* passenger_pass = nullptr;
  eng::Sprite* printer_button = nullptr;
  eng::Sprite* printed_pass = nullptr;
  eng::Sprite* counter_pass = nullptr;
  eng::Sprite* stamp_icon = nullptr;
  eng::Sprite* stamp = nullptr;
  eng::Sprite* teddy = nullptr;
  eng::Sprite* paper = nullptr;
  // 0 nothing held, 1 the passenger's pass, 2 the stamp.
  int drag_state = 0;

  // Drawn once when the scene is built.
  int teddy_delay = 0;
  int paper_delay = 0;
  double idle_interval = 0;

 private:
  void build_stage();
  void decorate_desk();
  void pick_pass();
  void press_printer();
  void pick_stamp();
  void hand_back();
  void scan_pass();
  void stamp_pass();
};
