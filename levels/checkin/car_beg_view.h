#pragma once
// Level 1's bags: the player opens the taxi's boot, drags the two bags onto the kerb and closes the
// boot; three and a half seconds later the scene reports is_luggage_done and pops back to the taxi.

#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class car_beg_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void view_hide(float dt = 0);

  eng::Sprite* car_sprite = nullptr;
  // Invisible: its box is the boot's touch box and its opacity the boot's state (see the .cpp).
  eng::Sprite* boot_dummy = nullptr;
  eng::Sprite* bags[4] = {};  // 1 and 2 are dragged; 3 stays in the boot
  eng::Vec2f bag_homes[4];    // 1 to 3
  eng::Vec2f bag_targets[3];  // 1 and 2
  int selected_bag = 0;
  int placed_count = 0;
  eng::SkeletonNode* character = nullptr;

 private:
  void place_bag(int i);
  void pulse(eng::Sprite* bag);
};
