/*
 * Builds the star rating popup and handles its buttons. init() creates everything hidden,
 * open_popup() and close_popup() scale popup_root in and out, and onButtonClick() serves all seven
 * buttons by tag. Choosing a star stores the rating and unlocks the submit button; submitting or
 * cancelling closes the popup. is_rate_open tells the rest of the game that a popup is open, while
 * open_ remembers whether it is this one.
 */
#include "shell/rate_popup.h"

#include "app/BridgeClass.h"
#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/services/store.h"
#include "shell/SoundAction.h"
#include "shell/animation_functions.h"
#include "shell/globals.h"

namespace {

// Indexed by star number, so entry 0 is only a filler.
constexpr eng::Vec2f kStarPositions[6] = {{}, {286, 410}, {400, 410}, {505, 410}, {612, 410}, {736, 410}};
// The stars use tags 1 to 5 in the same callback, so these two must stay outside that range.
constexpr int kSubmitTag = 6;
constexpr int kCancelTag = 7;
constexpr int kButtonZ = 31;

}  // namespace

bool rate_popup::init() {
  if (!SceneFrame::init()) return false;
  const ScreenFactors f = screen_factors();

  popup_root = eng::Layer::create();
  add_child(popup_root);
  // Parked far away as well as scaled to 0, so the blocker cannot take touches before the popup
  // opens.
  popup_root->set_position(kParked);
  popup_root->set_scale(0);

  auto on_click = [this](eng::UiButton* sender, eng::ButtonEvent event) { onButtonClick(sender, event); };

  // No callback: the blocker is there only to take the touches around the popup.
  blocker = eng::UiButton::create("black_screen.png");
  blocker->set_position({512, 384});
  blocker->set_scale_x(f.fx);
  blocker->set_scale_y(f.fy);
  popup_root->add_child(blocker);

  popup_picture = eng::Sprite::create("rate_popup.png");
  popup_picture->set_position({512, 384});
  popup_picture->set_scale_x(f.fx);
  popup_picture->set_scale_y(f.fy);
  popup_root->add_child(popup_picture);

  for (int n = 1; n <= 5; ++n) {
    eng::UiButton* star = eng::UiButton::create(eng::format("rate_btn_%d.png", n));
    star->set_tag(n);
    star->set_enabled(true);
    star->set_scale(f.mean);
    star->set_position(kStarPositions[n]);
    star->on_touch(on_click);
    popup_root->add_child(star, kButtonZ);
    stars[n] = star;

    eng::Sprite* caption = eng::Sprite::create(eng::format("rate_text_%d.png", n));
    // In the star's own space: for a star 80 wide this is (40, -35), centred and below its lower
    // edge.
    caption->set_position({star->content_size().w / 2, -35});
    caption->set_scale_x(f.fx);
    caption->set_scale_y(f.fy);
    star->add_child(caption);
    star_captions[n] = caption;
  }

  submit_button = eng::UiButton::create("yes_btn.png");
  submit_button->set_tag(kSubmitTag);
  submit_button->set_enabled(false);  // nothing to submit before a star is chosen
  submit_button->set_scale(f.mean);
  submit_button->set_position({413, 264});
  submit_button->on_touch(on_click);
  popup_root->add_child(submit_button, kButtonZ);

  cancel_button = eng::UiButton::create("cancle_btn.png");
  cancel_button->set_tag(kCancelTag);
  cancel_button->set_enabled(true);
  cancel_button->set_scale(f.mean);
  cancel_button->set_position({614, 264});
  cancel_button->on_touch(on_click);
  popup_root->add_child(cancel_button, kButtonZ);

  // On the popup layer itself, so the root's pop-in scale does not shrink the burst.
  star_burst = eng::ParticleSystem::create("rate_screen.plist");
  star_burst->set_scale(f.mean);
  star_burst->set_position({614, 264});
  // Silent until a star is chosen; onButtonClick() then moves and restarts it.
  star_burst->stop();
  add_child(star_burst);

  once_after("KeyBackOn", 2, [this](float dt) { KeyBackOn(dt); });
  closing_frame(false);
  return true;
}

rate_popup::~rate_popup() {
  // Otherwise the next back key would try to close a popup that no longer exists, and never reach
  // the exit popup or the exit dialog.
  if (open_) is_rate_open = false;
}

// closing_frame() still sets the vertical scale once; the per-frame call then leaves it alone.
void rate_popup::viewScale(float) {}

void rate_popup::onKeyReleased(int, eng::Event*) {}

void rate_popup::open_popup() {
  is_rate_open = true;
  // More than one popup can exist, so the destructor needs this flag to avoid clearing
  // is_rate_open on behalf of another one.
  open_ = true;
  popup_root->set_position({0, 0});
  // Starts from nothing on every opening, so the pop-in always plays in full.
  popup_root->set_scale(0);
  popup_root->run(eng::act::together({eng::act::ease(eng::Ease::back_out, eng::act::scale_to(0.5, 1)),
                                      SoundAction::create("Panel Entry.mp3", 0.5)}));
}

// Both flags drop at once, while the picture still takes 0.5 s to shrink. The root stays at the
// origin with scale 0 and is not parked again.
void rate_popup::close_popup() {
  is_rate_open = false;
  open_ = false;
  popup_root->run(eng::act::together({eng::act::ease(eng::Ease::back_out, eng::act::scale_to(0.5, 0)),
                                      SoundAction::create("Panel Entry.mp3", 0.5)}));
  eng::log_debug("rate %d", is_rate_open);
}

void rate_popup::onButtonClick(eng::UiButton* sender, eng::ButtonEvent event) {
  // One press can report several events; acting on the end alone handles it once.
  if (event != eng::ButtonEvent::ended || sender == nullptr) return;
  last_tag = sender->tag();
  Tap_Sound();

  if (last_tag >= 1 && last_tag <= 5) {
    const int n = last_tag;
    // Every star goes back to its plain picture first, so that only the newly chosen one is lit.
    for (int i = 1; i <= 5; ++i) stars[i]->set_picture(eng::format("rate_btn_%d.png", i));
    submit_button->set_enabled(true);
    rating = n;
    eng::Audio::get().effect_play("tool_particle.mp3");
    // Star 3 gives "rate_btn_3_3.png", used both for the burst's particles and for the star
    // itself.
    const std::string lit = eng::format("rate_btn_%d_%d.png", n, n);
    star_burst->set_texture(lit);
    star_burst->restart();
    // The star's position is in popup_root's space and the burst's in the layer's. The two agree
    // because the open root stands at (0, 0).
    star_burst->set_position(stars[n]->position());
    stars[n]->set_picture(lit);
  }

  if (rating > 0 && last_tag == kSubmitTag) {
    // A rating of 4 or 5 is recorded, written out and passed on to RateGame(); a rating of 1 to 3
    // just closes the popup.
    if (rating >= 4) {
      eng::Store::get().set_bool("First_Time_Use", true);
      eng::Store::get().flush();
      BridgeClass::RateGame();
    }
    close_popup();
  }

  if (last_tag == kCancelTag) close_popup();
}
