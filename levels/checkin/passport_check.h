#pragma once
// Level 3, first scene: four passengers come to the passport desk one after another. For each the
// player taps the card, types the name into the popup and drags the passenger's photo onto the card.
// After the fourth photo the scene fades to the security scanner.

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/text_field.h"
#include "shell/SceneFrame.h"

class passport_check : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void character_entry();
  void create_name_popup();
  void open_name_popup();
  void textFieldEvent(eng::TextField* field, eng::FieldEvent event);
  void Animatiom_play(eng::Node* character);
  void change_character(float dt = 0);
  void change_item(float dt = 0);
  void change_view_next(float dt = 0);

  int current_character = 1;
  int next_character = 1;
  eng::Node* passengers[5] = {};    // 1 to 4
  eng::Sprite* thumbnails[5] = {};  // 1 to 4; tag = passenger, 1000 once matched
  eng::Vec2f thumbnail_homes[5];    // 1 to 4
  int held_thumbnail = 0;
  int saved_z = 0;
  bool dragging = false;
  int popup_open = 0;
  int letter_count = 0;
  std::string kept_text;
  int found = 0;

  eng::Sprite* card = nullptr;
  eng::Sprite* card_photo = nullptr;  // tag: the passenger whose name was given
  eng::Label* card_label = nullptr;
  eng::Sprite* card_tap_area = nullptr;  // tag 10: ready for the name, 15: popup opened
  eng::Sprite* photo_spot = nullptr;
  eng::Sprite* background = nullptr;  // runs the 10 s pick lock after a match
  eng::Sprite* railing = nullptr;
  eng::Sprite* table = nullptr;  // runs the idle timer

  eng::Layer* name_popup = nullptr;
  eng::Sprite* ok_button = nullptr;  // opacity 150 greyed, 255 lit, 254 pressed
  eng::TextField* name_field = nullptr;
};
