#pragma once
// Level 3, second scene: the security scanner. The four passengers put their bags on the belt and
// queue; one at a time the bags ride into the bag machine and the passenger steps into the body
// scanner, the player taps the scan button and drags the two items found into the basket, and the
// passenger collects the bags and leaves. After the fourth the level ends.

#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class luggage_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  static luggage_view* create();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void character1_entry(float dt = 0);
  void character2_entry(float dt = 0);
  void character3_entry(float dt = 0);
  void character4_entry(float dt = 0);
  void green_light_animation();
  void red_light_animation();
  void Animatiom_play(eng::Node* character);
  void beg_enter(float dt = 0);
  void machine_enter();
  void machine_exit(float dt = 0);
  void character_out_with_beg();
  void char_1_idel_animation(float dt = 0);
  void char_2_idel_animation(float dt = 0);
  void char_3_idel_animation(float dt = 0);
  void char_4_idel_animation(float dt = 0);

  int scan_index = 1;
  eng::Node* passengers[5] = {};    // 1 to 4
  eng::Sprite* bags[6] = {};        // 1 to 5: passenger 1 owns 1 and 2, passengers 2 to 4 one each
  eng::Sprite* bag_items[5] = {};   // 1 to 4: what the bag machine finds
  eng::Sprite* body_items[5] = {};  // 1 to 4: what the body scanner finds
  int held_bag_item = 0;
  int held_body_item = 0;
  int saved_z = 0;
  int placed = 0;

  eng::Sprite* background = nullptr;  // carries the idle loops
  eng::SkeletonNode* belt = nullptr;
  eng::Sprite* button = nullptr;  // opacity 255 armed, 254 not
  eng::Sprite* bag_panel = nullptr;
  eng::Sprite* body_panel = nullptr;
  eng::Sprite* red_lights[3] = {};    // 1, 2
  eng::Sprite* green_lights[3] = {};  // 1, 2
  eng::Sprite* basket_back = nullptr;
  eng::Sprite* basket_front = nullptr;

 private:
  void character_entry(int k);
  // Passenger n's extra idle: one of five pairs, the first once and the second looping after it.
  void idle_pair(int n);
  void schedule_idle_timer(int n, double interval);
  // The held item of one side follows the finger and drops into the basket once it touches it.
  void drag_item(eng::Sprite* item, int& held);
  void return_item(eng::Sprite* item, int& held, eng::Vec2f home);
  bool take_item(eng::Sprite* item, int& held);
  void show_carried_bag(int k, float alpha);
};
