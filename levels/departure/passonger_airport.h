#pragma once
// Level 7: the travelling passenger walks up to the apron bus and boards at the player's tap on the
// door; the player holds the arrow to drive the bus along the apron to the plane. A tap on the door
// lets the passenger out, the view pans to the plane, a tap on the thought hands the boarding pass over
// and a tap on the passenger sends the passenger up into the plane.

#include "engine/scene/sprite.h"
#include "levels/departure/apron_bus.h"

class passonger_airport : public apron_bus {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void create_bus();
  void create_plane();
  // A passenger's idle loop while its opacity is 255.
  void Animatiom_play(eng::SkeletonNode* skeleton);
  void piolot_idel_animation(float dt = 0);
  void character_out(float dt = 0);
  void character_gotoplane(float dt = 0);

  eng::Sprite* plane_door = nullptr;
  // Tag 5000 at first, 10 once the passenger waits by the plane, 55 once handed over.
  eng::Sprite* pass_picture = nullptr;
  eng::Sprite* thinking_popup = nullptr;

 protected:
  void arrive() override;
};
