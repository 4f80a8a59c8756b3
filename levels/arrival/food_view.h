#pragma once
// Level 10: food service. Four passengers sit in the cabin; one at a time a thinking bubble shows what
// one of them wants: food, a drink, a tablet or sleep. The player drags the matching item from the panel
// at the right onto the passenger or the bubble. Eighteen wishes come in an order fixed by two shuffles
// at start; a passenger put to sleep is never asked again. After the eighteenth the level ends.

#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class food_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void display_popup(float dt = 0);
  void give_item_to_character();
  void char_1_idel_animation(float dt = 0);
  void char_2_idel_animation(float dt = 0);
  void char_3_idel_animation(float dt = 0);
  void char_4_idel_animation(float dt = 0);

  // Seats, thinking bubbles and items are numbered 1 to 4; index 0 is unused.
  eng::SkeletonNode* seat_skeleton[5] = {};
  eng::Sprite* seat_area[5] = {};  // invisible drop areas
  eng::ParticleSystem* sleep_particle[5] = {};
  eng::Sprite* thinking_popup[5] = {};
  eng::Sprite* wish_picture[5] = {};  // tag: the wanted tool
  eng::Sprite* food_panel = nullptr;
  eng::Sprite* tool_back[5] = {};
  eng::Sprite* tool[5] = {};  // tag = number; opacity 255 ready, 254 just served
  eng::Vec2f tool_home[5];

  int rand_character[4] = {};  // seats in serving order
  int ch1_hint_store[3] = {};  // tools 1 to 3 in wish order
  int item_start = 0;
  int start_count = 0;
  int complete = 0;
  int held_tool = 0;
  int served_seat = 0;
  bool is_dragging = false;
  int drag_z = 100;

 private:
  void schedule_idle_timer(int k);
  void end_of_level();
};
