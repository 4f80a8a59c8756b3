#pragma once
// The cross-promotion overlay. Built parked below the screen; nothing in the game opens it, but its
// owners test its flag and may close it.

#include "shell/SceneFrame.h"

class More_Game : public SceneFrame {
 public:
  bool init() override;

  void MoreAppClose();
  // The overlay answers no key.
  void onKeyReleased(int key, eng::Event* event) override;
  void viewScale(float dt) override;

  eng::Layer* promo_container = nullptr;
};
