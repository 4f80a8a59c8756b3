/*
 * Shows three planes on a popup and opens the hangar that belongs to the one tapped. One table
 * ties each plane's place in the popup to its hangar's scene factory, and both the building of the
 * popup and the touch handling index it by the same number. A tap on a plane plays a burst and a
 * wobble, and the scene is replaced when the wobble ends; the back button leads to the level
 * screen in the same way, after its own short animation.
 */
#include "levels/hangar/Plane_selection_view.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/director/director.h"
#include "engine/scene/particles.h"
#include "engine/services/audio.h"
#include "levels/hangar/Hangar_1.h"
#include "levels/hangar/Hangar_2.h"
#include "levels/hangar/Hangar_3.h"
#include "shell/LevelScreen.h"
#include "shell/animation_functions.h"
#include "shell/globals.h"

namespace {

namespace act = eng::act;

constexpr Placed kBackground{"Hanger_view_bg.png", {512, 384}, 0};
constexpr Placed kPanel{"Hanger_view_popup.png", {512, 384}, 0};
constexpr double kPopupGrows = 0.5;

// Each plane over its ring, and the hangar it opens.
struct PlaneRow {
  // Both points are in the popup layer's coordinates.
  eng::Vec2f ring;
  eng::Vec2f plane;
  eng::Scene* (*hangar)();
};
constexpr const char* kRing = "plane_back_round.png";
constexpr const char* kPlanePicture = "Hanger_view_plane_selection_%d.png";
// The row order matters: row k takes picture number k + 1, so row 0 shows
// "Hanger_view_plane_selection_1.png" and opens Hangar_1.
constexpr PlaneRow kPlaneRows[Plane_selection_view::kPlanes] = {
    {{293, 501}, {333, 504}, &Hangar_1::createScene},
    {{684, 501}, {715, 513}, &Hangar_2::createScene},
    {{482, 232}, {495, 235}, &Hangar_3::createScene},
};

constexpr const char* kBackButton = "Setting_menu.png";
constexpr float kBackButtonY = 706;
constexpr int kBackButtonZ = 5;

constexpr double kChoiceLock = 3;
constexpr float kWobble = 15;
constexpr double kWobbleLeg = 0.3;
constexpr double kFlipSeconds = 1;
constexpr double kFadeToMap = 0.5;

}  // namespace

eng::Scene* Plane_selection_view::createScene() {
  return scene_with<Plane_selection_view>();
}

bool Plane_selection_view::init() {
  if (!SceneFrame::init()) return false;

  // No hint hand and no settings panel; the hangar sets its own how_open before it builds its panel.
  isadshown = false;
  isExitPopupVisible = false;
  how_open = 2;

  const ScreenFactors f = screen_factors();
  choice_background = place(this, kBackground);
  choice_background->set_scale_x(f.fx);
  choice_background->set_scale_y(f.fy);

  // The popup grows from its centre.
  choice_popup = eng::Layer::create();
  choice_popup->set_position(kParked);
  choice_popup->set_scale(0);
  add_child(choice_popup);
  // The layer is moved to the origin while its scale is still 0, then grows to full size in 0.5 s.
  choice_popup->run(act::sequence({act::place({0, 0}), act::scale_to(kPopupGrows, 1)}));

  choice_panel = place(choice_popup, kPanel);
  for (int k = 0; k < kPlanes; ++k) {
    plane_ring[k] = place(choice_popup, {kRing, kPlaneRows[k].ring, 0});
    plane_picture[k] =
        place(choice_popup, {eng::format(kPlanePicture, k + 1).c_str(), kPlaneRows[k].plane, 0});
    for (eng::Sprite* sprite : {plane_ring[k], plane_picture[k]}) {
      sprite->set_scale_x(f.fx);
      sprite->set_scale_y(f.fy);
    }
  }

  // Near the left edge of the screen once the layer is narrowed.
  back_button = place(this, {kBackButton, {56 - i5Width, kBackButtonY}, kBackButtonZ});

  if (isIphon5) set_scale_x(0.85f);
  closing_frame(false);
  return true;
}

bool Plane_selection_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  // The planes are children of the popup, so they are tested against a point in its space; the
  // back button hangs on the scene and uses touch_point instead.
  popup_touch_point = choice_popup->to_local(touch->location);
  SceneFrame::onTouchesBegan(touch, event);

  if (back_button->box().contains(touch_point)) {
    Touch_Disable();
    Tap_Sound();
    const float mean = screen_factors().mean;
    back_button->run(act::sequence({act::scale_to(0.1, 0.9f * mean), act::scale_to(0.4, 1.0f * mean),
                                    act::call([this] { Go_levelScreen(); })}));
  }
  for (int k = 0; k < kPlanes; ++k) {
    // A running action on the background means that a choice has been made.
    if (plane_picture[k]->box().contains(popup_touch_point) && choice_background->running_actions() == 0) {
      choose(k);
      break;
    }
  }
  return true;
}

void Plane_selection_view::choose(int k) {
  Tap_Sound();
  eng::Audio::get().effect_play("particle.mp3");
  const ScreenFactors f = screen_factors();
  eng::ParticleSystem* burst = eng::ParticleSystem::create("success.plist");
  burst->set_scale_x(f.fx);
  burst->set_scale_y(f.fy);
  burst->set_position(plane_picture[k]->position());
  add_child(burst);

  // This delay changes nothing on screen; it only keeps the background's action count above zero.
  choice_background->run(act::delay(kChoiceLock));
  eng::Scene* (*hangar)() = kPlaneRows[k].hangar;
  plane_picture[k]->run(
      act::sequence({act::rotate_to(kWobbleLeg, kWobble), act::rotate_to(kWobbleLeg, -kWobble),
                     act::rotate_to(kWobbleLeg, 0), act::call([hangar] {
                       // The hangar's scene is created here, after the 0.9 s wobble, not at the
                       // tap.
                       eng::Director::get().replace(hangar(), eng::Transition::flip(kFlipSeconds));
                     })}));
}

void Plane_selection_view::Go_levelScreen() {
  eng::Director::get().replace(LevelScreen::createScene(), eng::Transition::fade(kFadeToMap));
}
