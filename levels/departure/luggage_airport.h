#pragma once
// Level 6: the luggage car drives along the apron while the player holds the arrow, until a belt
// loader rolls up to the plane's open hold. The five bags are dragged from the car onto the belt, in
// any order; after the fifth the hold closes, the car drives off and the level ends.

#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "levels/departure/hold_to_drive_road.h"

class luggage_airport : public hold_to_drive_road {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void create_bus();
  void create_plane();
  void piolot_idel_animation(float dt = 0);

  eng::SkeletonNode* luggage_car = nullptr;
  eng::Sprite* plane_hole = nullptr;
  eng::SkeletonNode* belt_loader = nullptr;
  // Invisible: only its box counts, as the bags' drop target.
  eng::Sprite* drop_area = nullptr;
  // 1 to 5. Tag 10 once they may be picked; opacity 255 on the car, 254 delivered.
  eng::Sprite* bags[6] = {};
  eng::Vec2f bag_homes[6];
  int selected_bag = 0;
  // 1 at the start, one more for each delivered bag: the level ends at 6.
  int bag_count = 1;

 protected:
  void vehicle_starts() override;
  void vehicle_stops() override;
  void arrive() override;

 private:
  void pick_bag(eng::Vec2f at);
  void drop_bag();
  void level_end();
};
