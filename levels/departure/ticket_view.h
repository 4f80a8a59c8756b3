#pragma once
// Level 8: seating by ticket. Two passengers already sit in the cabin; two travellers come in one after
// the other, each with a ticket that names a seat and carries the name typed for that passenger at the
// passport desk. The player taps the seat on the ticket and the traveller sits down there. After the
// second the cabin door closes and the level ends.

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/SceneFrame.h"

class ticket_view : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void character_entry();
  void check_done(float dt = 0);
  void Animatiom_play(eng::SkeletonNode* traveller);
  void char_1_idel_animation(float dt = 0);
  void char_2_idel_animation(float dt = 0);
  void char_3_idel_animation(float dt = 0);
  void char_4_idel_animation(float dt = 0);

  // 1 and 2 the travellers, 3 and 4 the passengers already seated; opacity 255 while a traveller may
  // idle standing, 254 once its seat was tapped.
  eng::SkeletonNode* characters[5] = {};
  // The traveller at the ticket: 1, then 2, then 3 once both are seated.
  int traveller = 1;
  // The seat (1 to 4) each traveller's ticket names, index 1 and 2.
  int traveller_seat[3] = {};
  // Area k lies on traveller k's seat: opacity 0 not yet armed, 255 armed, 254 done.
  eng::Sprite* seat_area[3] = {};
  eng::Sprite* ticket = nullptr;
  eng::Label* ticket_labels[3] = {};  // 1, 2
  eng::Sprite* background = nullptr;  // carries the standing idle loop

 private:
  // What both seat taps do: the burst, the next traveller index, the walk to the aisle and the sit,
  // then `after_sit`; the ticket leaves and the seated fidget starts.
  void take_seat(int k, eng::Action* after_sit);
};
