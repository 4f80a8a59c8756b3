#pragma once
// The rating popup: five stars, submit and cancel, over a full-screen blocker that keeps it modal.
// Four or five stars mark the player as having rated and open the store's rating page.

#include "engine/widgets/ui_button.h"
#include "shell/SceneFrame.h"

namespace eng {
class Sprite;
class ParticleSystem;
}  // namespace eng

class rate_popup : public SceneFrame {
 public:
  bool init() override;
  // Destroyed while open (its scene was replaced under it): nobody is left to close it.
  ~rate_popup() override;

  void open_popup();
  void close_popup();
  void onButtonClick(eng::UiButton* sender, eng::ButtonEvent event);
  // The popup listens for keys only so that nothing else has to; it answers none of them.
  void onKeyReleased(int key, eng::Event* event) override;
  void viewScale(float dt) override;

  bool is_open() const { return open_; }

  eng::Layer* popup_root = nullptr;
  eng::UiButton* blocker = nullptr;
  eng::Sprite* popup_picture = nullptr;
  eng::UiButton* stars[6] = {};  // 1 to 5
  eng::Sprite* star_captions[6] = {};
  int last_tag = 0;
  int rating = 0;
  eng::UiButton* submit_button = nullptr;
  eng::UiButton* cancel_button = nullptr;
  eng::ParticleSystem* star_burst = nullptr;

 private:
  bool open_ = false;
};
