/*
 * Supplies the behaviour that scene layers and overlays inherit: vertical scaling, touch and key
 * listeners, feedback sounds and shared setup steps. closing_frame() ties these together by
 * setting anchor and scale, scheduling viewScale() and registering the touch listener. The timer
 * and the listeners call virtual methods, so a derived class changes what happens by overriding
 * those. The default touch handlers only record touch_point in the layer's own space.
 */
#include "shell/SceneFrame.h"

#include "app/BridgeClass.h"
#include "engine/action/action.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

const char* const kPraiseClips[8] = {"",           "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                     "owsome.mp3", "perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3"};
const char* const kWrongClips[5] = {"", "No.mp3", "ohono.mp3", "wrong_ans123.mp3", "girl-oops-try-again.mp3"};

eng::Sprite* place(eng::Node* parent, const Placed& row) {
  eng::Sprite* sprite = eng::Sprite::create(row.picture);
  sprite->set_position(row.position);
  parent->add_child(sprite, row.z);
  return sprite;
}

// With the box's centre at (300, 200) and a side of 50, the square spans 300 to 350 across and 200
// to 250 up.
eng::Rect2f drop_square(const eng::Node* held, float side) {
  const eng::Vec2f centre = held->box().centre();
  return {centre.x, centre.y, side, side};
}

// bump(1.2, 0.1) takes 0.2 s in all, and `then` starts only after that. The node ends at scale 1
// whatever its scale was before, so this suits nodes that rest at 1.
eng::Action* bump(float to, double each, eng::Action* then) {
  std::vector<eng::Action*> steps{eng::act::scale_to(each, to), eng::act::scale_to(each, 1.0f)};
  if (then != nullptr) steps.push_back(then);
  return eng::act::sequence(steps);
}

void set_sound_volumes(bool on) {
  eng::Audio::get().set_effect_volume(on ? 1.0f : 0.0f);
  eng::Audio::get().set_music_volume(on ? 0.2f : 0.0f);
}

void SceneFrame::viewScale(float) {
  set_scale_y(BridgeClass::scaleMyView());
}

// Acts on the one global dispatcher, so it gives touches back to the whole game and not just to
// the layer that called it.
void SceneFrame::Touch_Enable(float) {
  eng::EventDispatcher::get().set_enabled(true);
}

void SceneFrame::Touch_Disable() {
  eng::EventDispatcher::get().set_enabled(false);
}

void SceneFrame::KeyBackOn(float) {
  // Handlers added twice would answer one key press twice.
  if (key_listener != 0) return;
  eng::KeyHandlers keys;
  keys.released = [this](int key, eng::Event* event) { onKeyReleased(key, event); };
  key_listener = eng::EventDispatcher::get().add_keys(this, keys);
}

void SceneFrame::Tap_Sound() {
  eng::Audio::get().effect_play("tap button.mp3");
}

void SceneFrame::appriciation() {
  eng::Audio::get().effect_play(kPraiseClips[eng::Rng::get().int_in(1, 7)]);
}

// A null panel is accepted: the clip still plays.
void SceneFrame::appriciation(setting_panel* panel) {
  if (panel != nullptr) panel->Show_Panal();
  appriciation();
}

void SceneFrame::wrong_appriciation() {
  eng::Audio::get().effect_play(kWrongClips[eng::Rng::get().int_in(1, 4)]);
}

// The layer is anchored at the top and rescaled, so a raw touch location does not match its
// children's coordinates; the converted point does.
eng::Vec2f SceneFrame::layer_point(const eng::Touch* touch) const {
  return to_local(touch->location);
}

bool SceneFrame::onTouchesBegan(eng::Touch* touch, eng::Event*) {
  touch_point = layer_point(touch);
  return true;
}

void SceneFrame::onTouchesMoved(eng::Touch* touch, eng::Event*) {
  touch_point = layer_point(touch);
}

void SceneFrame::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  touch_point = layer_point(touch);
}

void SceneFrame::onKeyReleased(int, eng::Event*) {}

// Both results go out through the caller's pointers. hand may be null, but panel is written
// unconditionally and must not be. When an object cannot be made, its pointer is left null and
// nothing is added to the layer.
void SceneFrame::level_frame(bool ad_shown, bool exit_visible, Hand_Indication** hand, int hand_z, int how,
                             setting_panel** panel, int panel_z) {
  isadshown = ad_shown;
  isExitPopupVisible = exit_visible;
  if (hand != nullptr) {
    *hand = eng::make<Hand_Indication>();
    if (*hand != nullptr) add_child(*hand, hand_z);
  }
  how_open = how;
  *panel = eng::make<setting_panel>();
  if (*panel != nullptr) add_child(*panel, panel_z);
}

void SceneFrame::listen_touches() {
  eng::TouchHandlers handlers;
  handlers.began = [this](eng::Touch* t, eng::Event* e) { return onTouchesBegan(t, e); };
  handlers.moved = [this](eng::Touch* t, eng::Event* e) { onTouchesMoved(t, e); };
  handlers.ended = [this](eng::Touch* t, eng::Event* e) { onTouchesEnded(t, e); };
  // A cancelled touch ends like a lifted finger, so a drag never leaves a held object or a looping sound.
  handlers.cancelled = handlers.ended;
  touch_listener = eng::EventDispatcher::get().add_touch(this, handlers);
}

void SceneFrame::scale_frame() {
  set_anchor({0.5f, 1});
  set_scale_y(BridgeClass::scaleMyView());
  // The lambda calls the virtual method, so an overlay with an empty viewScale gets only the
  // single scale set above.
  every_frame("viewScale", [this](float dt) { viewScale(dt); });
}

void SceneFrame::closing_frame(bool narrow) {
  scale_frame();
  listen_touches();
  // Lasts because the base viewScale() rewrites only the vertical scale. Both conditions must
  // hold; isIphon5 starts out false.
  if (narrow && isIphon5) set_scale_x(0.85f);
}
