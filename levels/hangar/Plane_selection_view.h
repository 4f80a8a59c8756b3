#pragma once
// Level 4's first scene: a popup with three planes grows on the hangar background; the plane the
// player taps wobbles and the scene flips over to that plane's hangar. A back button leads to the
// level map. The only level scene without a settings panel: the back key does nothing here.

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "shell/SceneFrame.h"

class Plane_selection_view : public SceneFrame {
 public:
  static constexpr int kPlanes = 3;

  static eng::Scene* createScene();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;

  void Go_levelScreen();

  // While it runs an action (the 3 s choice lock) no plane can be chosen.
  eng::Sprite* choice_background = nullptr;
  eng::Layer* choice_popup = nullptr;
  eng::Sprite* choice_panel = nullptr;
  eng::Sprite* plane_ring[kPlanes] = {};
  eng::Sprite* plane_picture[kPlanes] = {};
  eng::Sprite* back_button = nullptr;
  eng::Vec2f popup_touch_point;

 private:
  void choose(int plane);
};
