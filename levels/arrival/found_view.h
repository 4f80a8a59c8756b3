#pragma once
// Level 13: lost and found. Twelve lost items lie on the counter. Four owners come in turn, each wanting
// three of them one at a time; a bubble shows the item wanted now, and the player drags it from the
// counter into the bubble or onto the owner. A wrong item wiggles and goes back to its place. The order
// of the twelve is shuffled at start; after the twelfth item the last owner leaves and the level ends.

#include "engine/scene/sprite.h"
#include "shell/SceneFrame.h"

class found_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void generate_random(int n);
  void character_entry();
  void Animatiom_play(eng::Node* character);
  void give_action();
  void change_item(float dt = 0);
  void change_character(float dt = 0);

  eng::Node* owner[5] = {};              // 1 to 4; a stand-in node when the cache lacks one
  eng::Sprite* background = nullptr;     // runs the owner idle loop's 2 s delays
  eng::Sprite* counter_table = nullptr;  // runs the 1 s delay that marks the counter busy after a drop
  eng::Sprite* want_bubble = nullptr;
  eng::Sprite* want_picture = nullptr;  // tag: the wanted item
  eng::Sprite* drop_target[2] = {};     // A, B: only their boxes are used
  eng::Sprite* thumb[13] = {};          // 1 to 12; tag = item number
  eng::Vec2f thumb_slot[13];            // 1 to 12
  int item_order[12] = {};              // the items in the order they are wanted
  int found_count = 0;
  int current_character = 1;
  int next_character = 1;
  int held_thumb = 0;
  bool is_dragging = false;

 private:
  void put_back(int k);
  void level_end();
};
