#pragma once
// Level 12: baggage claim. Bags of five kinds ride in on the belt, a new one every 2 s. Four travellers
// come to the belt in turn, and a bubble shows the bag the one at the belt wants; the player drags that
// bag off the belt into the bubble or onto the traveller. A wrong bag, or one dropped elsewhere, falls
// off the bottom of the screen. After the fifth right bag the last traveller leaves and the level ends.

#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class luggage_collect_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void character_entry();
  void char_idel_animation(float dt = 0);
  void create_beg(float dt = 0);
  void give_item();
  void change_item(float dt = 0);
  void change_character(float dt = 0);

  eng::Node* traveller[5] = {};  // 1 to 4; a stand-in node when the cache lacks one
  eng::SkeletonNode* belt = nullptr;
  eng::Sprite* want_bubble = nullptr;
  eng::Sprite* want_picture = nullptr;  // its node name is the wanted bag's picture
  eng::Sprite* drop_target[2] = {};     // A, B: only their boxes are used
  int spawn_count = 0;
  int wanted_bag = 1;
  int current_character = 1;
  int next_character = 1;
  int held_tag = 0;
  bool is_dragging = false;
  // From a right release until its give_item the bag flies to the target: the finger has let go of it.
  bool is_delivering = false;

 private:
  // The bag with this tag, still a child of the layer; null once it removed itself.
  eng::Sprite* bag(int tag) const;
  void schedule_idle();
  void level_end();
};
