#pragma once
// Level 11: the bus back to the terminal. At the player's tap on the plane door the passenger comes
// out and walks to the bus waiting out of view, which the view pans to; a tap on the bus door lets the
// passenger board. The player holds the arrow to drive the mirrored bus the other way along the apron
// to the terminal; a tap on the door lets the passenger out, the bus drives off and the passenger walks
// in through the sliding doors.

#include "engine/scene/sprite.h"
#include "levels/departure/apron_bus.h"

class passonger_back_airport : public apron_bus {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void create_bus();
  void create_plane();
  // A seated passenger's idle loop; it runs on arrow_button, so the arrival ends it.
  void Animatiom_play(eng::SkeletonNode* skeleton);
  void piolot_idel_animation(float dt = 0);
  void character_gotobus(float dt = 0);
  void change_character_parent(float dt = 0);
  void change_bus_parent(float dt = 0);
  void character_out(float dt = 0);
  void enter_airport(float dt = 0);
  void chage_airport_enter_character_parent(float dt = 0);
  void airport_door_open();
  void airport_door_close();

  // The first two slide.
  eng::Sprite* airport_doors[4] = {};
  eng::Sprite* door_up_part = nullptr;
  eng::Sprite* terminal_back = nullptr;
  eng::Sprite* terminal_front = nullptr;
  // Opacity 255 until tapped.
  eng::Sprite* plane_door = nullptr;

 protected:
  void arrive() override;
};
