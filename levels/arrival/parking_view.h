#pragma once
// Level 14, the last: parking. Planes of five kinds taxi along the runway from right to left, a new one
// every 3.5 s. The player drags a plane of kind 1 to 4 onto the apron of the house with its number,
// where it drives in; kind 5 cannot be taken, and a plane dropped anywhere else taxis off. A panel counts
// the twenty planes down; at 0 the level ends with the rate request. No level is unlocked after it.

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "shell/SceneFrame.h"

class parking_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void create_airplane(float dt = 0);
  void sound_start(float dt = 0);
  void hand_indication();
  void check_plant_count();

  eng::Sprite* background = nullptr;  // runs the 1.1 s delay that marks the scene busy after a park
  eng::Sprite* tree[14] = {};
  // Houses 1 to 4 (index 0 unused).
  eng::Vec2f door_closed[5];
  eng::Vec2f door_open[5];
  eng::Sprite* house_door[5] = {};
  eng::Sprite* house_label[5] = {};
  eng::Sprite* apron[5] = {};  // only their boxes are used
  int spawn_count = 0;
  int planes_left = 20;
  eng::Label* score_label = nullptr;
  int held_tag = 0;
  bool is_dragging = false;

 private:
  // The plane with this tag, still a child of the layer; null once it removed itself.
  eng::Sprite* plane(int tag) const;
  // The house a plane belongs to by its picture's name (1 to 4), 0 for the decoy or anything else.
  static int house_of(const eng::Node* plane);
  bool busy() const;
  // One plane now, then one every 3.5 s; nothing once the last plane is parked.
  void restart_spawning();
  void park(eng::Sprite* plane, int house);
  void send_off(eng::Sprite* plane);
};
