#include "shell/More_Game.h"

#include "app/BridgeClass.h"
#include "shell/globals.h"

namespace {

// Below the screen: the overlay's resting place while closed.
constexpr float kClosedY = -1200.0f;

}  // namespace

bool More_Game::init() {
  if (!SceneFrame::init()) return false;
  isPromotionOpen = false;

  // Nothing opens the overlay, so its container stays empty: there is no list to fill or show.
  promo_container = eng::Layer::create();
  add_child(promo_container);
  promo_container->set_position({0, kClosedY});

  once_after("KeyBackOn", 2, [this](float dt) { KeyBackOn(dt); });
  closing_frame(false);
  return true;
}

void More_Game::viewScale(float) {}

void More_Game::onKeyReleased(int, eng::Event*) {}

void More_Game::MoreAppClose() {
  isPromotionOpen = false;
  promo_container->set_position({0, kClosedY});
  BridgeClass::showAd();
}
