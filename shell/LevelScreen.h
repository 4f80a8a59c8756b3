#pragma once
// The scrolling level map: fourteen level markers with numbered plates on an animated airport.
// Open levels lead through the loading screen to their first scene; locked ones show a message.

#include "shell/SceneFrame.h"

namespace eng {
class Sprite;
class Label;
class ParticleSystem;
class SkeletonNode;
}  // namespace eng

class LevelScreen : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;
  void onKeyReleased(int key, eng::Event* event) override;

  void touch_on(float dt = 0);
  void homeScreen();
  void selectScreen(float dt = 0);

  // True once a level tap, the home button or the back key has started the hand-over to another
  // scene; from then on the map answers nothing and keeps touches off.
  bool leaving() const { return leaving_; }

  eng::SkeletonNode* building[4] = {};  // 1 to 3
  eng::SkeletonNode* water = nullptr;
  eng::Sprite* plane_without_shadow = nullptr;
  eng::Sprite* plane_with_shadow = nullptr;
  eng::Sprite* bucket[2] = {};
  eng::Sprite* tree_1[15] = {};
  eng::Sprite* tree_2[5] = {};
  eng::Sprite* tree_3[15] = {};
  eng::Vec2f touch_began_point;
  eng::Vec2f touch_ended_point;
  eng::Vec2f marker_position[15];  // 1 to 14
  eng::Sprite* level_overlay[15] = {};
  eng::Sprite* level_base[15] = {};
  eng::Sprite* level_plate[15] = {};
  eng::Sprite* home_button = nullptr;
  eng::Label* level_label[15] = {};
  eng::Layer* map_layer = nullptr;
  eng::ParticleSystem* burst = nullptr;
  int right_margin = 0;
  int bottom_margin = 0;
  eng::Sprite* map_background = nullptr;

 private:
  bool leaving_ = false;
};
