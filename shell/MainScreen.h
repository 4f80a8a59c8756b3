#pragma once
// The title screen: an animated airport backdrop, the Play button that leads to the level map,
// and the sound, more-games and rate buttons.

#include "shell/SceneFrame.h"

namespace eng {
class Sprite;
class ParticleSystem;
class SkeletonNode;
}  // namespace eng

class MainScreen : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  // Moves and ends only note the touch point (the frame's template handlers).
  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onKeyReleased(int key, eng::Event* event) override;

  void Title_Sound(float dt = 0);
  void touch_on(float dt = 0);
  void char_1_idel_animation(float dt = 0);
  void ReplaceScene(float dt = 0);
  void MoreAppCall();

  eng::ParticleSystem* tap_burst = nullptr;
  eng::Sprite* background = nullptr;
  eng::Sprite* play_button = nullptr;
  eng::Sprite* more_button = nullptr;
  eng::Sprite* sound_button = nullptr;
  eng::Sprite* rate_us_button = nullptr;
  eng::Sprite* plane_1 = nullptr;
  eng::Sprite* plane_2 = nullptr;
  eng::Sprite* plane_3 = nullptr;
  eng::Sprite* rays = nullptr;
  eng::Sprite* cloud_1 = nullptr;
  eng::Sprite* cloud_2 = nullptr;
  eng::Sprite* bag_1 = nullptr;
  eng::Sprite* bag_2 = nullptr;
  eng::SkeletonNode* character = nullptr;
  eng::Sprite* title_sprite = nullptr;
};
