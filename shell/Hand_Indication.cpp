/*
 * Shows the hints that lie over a scene: a hand, a ring, an arrow and particle bursts with a
 * sound. init creates the three sprites once, transparent and parked, and each hint call then
 * places its sprite and runs one sequence of delay, repeated movement and parking. The Hide
 * methods cut such a sequence short and leave the sprite in the same parked state.
 */
#include "shell/Hand_Indication.h"

#include <cstdint>

#include "engine/action/action.h"
#include "engine/director/director.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"

namespace {

namespace act = eng::act;

// The layout factors; both are 1 under the fixed design resolution.
float fx() {
  // The longer side is measured against 1024 and the shorter against 768, whichever way the window
  // is turned: 2048 by 1536 gives 2 for both factors, and so does 1536 by 2048.
  eng::Size2f w = eng::Director::get().window_size();
  return w.w / (w.h > w.w ? 768.0f : 1024.0f);
}
float fy() {
  eng::Size2f w = eng::Director::get().window_size();
  return w.h / (w.w > w.h ? 768.0f : 1024.0f);
}
float mean_factor() {
  return (fx() + fy()) / 2;
}

// The scenes pass -1 for "until hidden", which as a count is 4294967295 passes.
std::uint32_t passes(int times) {
  // At one second a pass, as in Blink, that count lasts some 136 years, so the parking step behind
  // it is not reached and the scene has to call the Hide method.
  return static_cast<std::uint32_t>(times);
}

eng::Action* park() {
  return act::sequence({act::fade_to(0, 0), act::move_to(0, kParked)});
}

// Without set_anchor the sprite keeps its own default and the anchor argument is ignored. A scale
// of 0 will do for the hand and the arrow because their hint calls set one; the ring's call does
// not, so it needs a real scale from the start.
eng::Sprite* hint_sprite(const char* picture, eng::Vec2f anchor, bool set_anchor, float scale_x,
                         float scale_y) {
  eng::Sprite* sprite = eng::Sprite::create(picture);
  if (set_anchor) sprite->set_anchor(anchor);
  sprite->set_scale_x(scale_x);
  sprite->set_scale_y(scale_y);
  sprite->set_position(kParked);
  sprite->set_opacity(0);
  return sprite;
}

void hide(eng::Sprite* sprite) {
  // Must come first: an action still running would set the opacity and position again on a later
  // frame.
  sprite->stop_all_actions();
  sprite->set_opacity(0);
  sprite->set_position(kParked);
}

}  // namespace

bool Hand_Indication::init() {
  if (!SceneFrame::init()) return false;
  // The fingertip is the hand's position, the foot the arrow's.
  hand = hint_sprite("Hand_Indication.png", {0.3f, 1}, true, 0, 0);
  add_child(hand, 0);
  round1 = hint_sprite("Round_indication.png", {}, false, fx(), fy());
  add_child(round1, 0);
  arrow = hint_sprite("arrow.png", {0.5f, 0}, true, 0, 0);
  add_child(arrow, 0);
  listen_touches();
  return true;
}

// The hand stands at the start during the delay but remains transparent if it was parked before. A
// pass takes 1.5 s: it appears, glides for 1 s, fades for 0.5 s and jumps back unseen. With a
// delay of 2 and 3 times, the hand is parked after 6.5 s.
void Hand_Indication::OneWayMove(eng::Vec2f start, eng::Vec2f end, int angle, float delay, float scale,
                                 int times) {
  hand->set_position(start);
  hand->set_rotation(float(angle));
  hand->set_scale(mean_factor() * scale);
  hand->run(act::sequence({act::delay(double(delay)),
                           act::repeat(act::sequence({act::fade_to(0, 255), act::move_to(1, end),
                                                      act::fade_to(0.5, 0), act::move_to(0, start)}),
                                       passes(times)),
                           park()}));
}

// The hand appears once, before the repeat, and stays visible while it goes to b and back, 2 s a
// pass.
void Hand_Indication::TowWayMove(eng::Vec2f a, eng::Vec2f b, int angle, float delay, float scale, int times) {
  hand->set_position(a);
  hand->set_rotation(float(angle));
  hand->set_scale(mean_factor() * scale);
  hand->run(act::sequence(
      {act::delay(double(delay)), act::fade_to(0, 255),
       act::repeat(act::sequence({act::move_to(1, b), act::move_to(1, a)}), passes(times)), park()}));
}

void Hand_Indication::Blink(eng::Vec2f pos, int angle, float delay, float scale, int times) {
  hand->stop_all_actions();
  hand->set_position(pos);
  hand->set_rotation(float(angle));
  hand->set_scale(mean_factor() * scale);
  hand->run(act::sequence(
      {act::delay(double(delay)),
       act::repeat(act::sequence({act::fade_to(0.5, 255), act::fade_to(0.5, 0)}), passes(times)), park()}));
}

void Hand_Indication::Round1Indi1(eng::Vec2f pos, float delay, int times) {
  const float m = mean_factor();
  round1->set_position(pos);
  // Each pass swells the ring to 1.1 and shrinks it to 0.9 of the layout factor in 0.8 s. The
  // first starts from whatever scale the ring has, since hiding does not reset it.
  round1->run(
      act::sequence({act::delay(double(delay)), act::fade_to(0.1, 255),
                     act::repeat(act::sequence({act::scale_to(0.4, m * 1.1f), act::scale_to(0.4, m * 0.9f)}),
                                 passes(times)),
                     park()}));
}

void Hand_Indication::ArrowHint(eng::Vec2f pos, int angle, float delay, float scale, int times) {
  arrow->stop_all_actions();
  arrow->set_position(pos);
  arrow->set_rotation(float(angle));
  arrow->set_scale(mean_factor() * scale);
  // The jump has no offset, so the arrow's foot is back on pos after each half-second pass and
  // does not wander.
  arrow->run(act::sequence({act::delay(double(delay)), act::fade_to(0.1, 255),
                            act::repeat(act::jump_by(0.5, {0, 0}, 5, 2), passes(times)), park()}));
}

void Hand_Indication::HideHand() {
  hide(hand);
}

void Hand_Indication::HideRound1() {
  hide(round1);
}

void Hand_Indication::HideArrow() {
  hide(arrow);
}

// The flag chooses picture and sound together. The delay runs on the overlay and not on a hint
// sprite, so the Hide methods do not cancel a burst, and several bursts can wait side by side.
void Hand_Indication::Particle(eng::Vec2f pos, float delay, bool ending) {
  eng::ParticleSystem* burst =
      eng::ParticleSystem::create(ending ? "fallingstar.plist" : "ToolComplete.plist");
  burst->set_scale(mean_factor());
  burst->set_position(pos);
  // Nothing shows until the delay is over.
  burst->stop();
  add_child(burst, 0);
  const char* sound = ending ? "ending particle.mp3" : "tool_particle.mp3";
  // The burst stays a child of the overlay until the scene ends, so the pointer outlives the call-back.
  run(act::sequence({act::delay(double(delay)), act::call([burst, sound] {
                       burst->restart();
                       eng::Audio::get().effect_play(sound);
                     })}));
}
