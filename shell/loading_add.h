#pragma once
// The loading screen between the shell and the levels. Its first showing fills the character skeleton
// cache and hands over to the title screen; every later one asks for an interstitial and hands over to
// the level router.

#include "shell/SceneFrame.h"

namespace eng {
class Label;
class ProgressBar;
class Sprite;
}  // namespace eng

class loading_add : public SceneFrame {
 public:
  static eng::Scene* createScene();
  bool init() override;

  // Fills the character skeleton cache ("character_1" to "character_4").
  void PreLoad(float dt = 0);
  // The title screen, at once and without a transition.
  void ReplaceToMainScreen(float dt = 0);
  // The level router: a 1 s fade to the first scene of the level in redirect_view; nothing for any
  // other value.
  void ReplaceScene(float dt = 0);

  eng::Label* loading_label = nullptr;
  eng::ProgressBar* bar = nullptr;
  eng::Sprite* background = nullptr;
  eng::Sprite* bar_frame = nullptr;
};
