/*
 * The delay running on the timer sprite is what marks the clip as still playing, so both calls
 * need the same sprite.
 */
#include "shell/sound_gate.h"

#include "engine/action/action.h"
#include "shell/SceneFrame.h"

eng::Sprite* make_sound_timer(eng::Node* parent) {
  eng::Sprite* timer = eng::Sprite::create_empty();
  timer->set_position(kParked);
  parent->add_child(timer, -50);
  return timer;
}

void restart_car_sound(eng::Sprite* sound_timer, eng::EffectId car_sound_id) {
  sound_timer->stop_all_actions();
  eng::Audio::get().effect_stop(car_sound_id);
}

void keep_car_sound(eng::Sprite* sound_timer, eng::EffectId& car_sound_id) {
  if (sound_timer->running_actions() != 0) return;
  // Written back through the reference, so that a later restart_car_sound stops this playback.
  car_sound_id = eng::Audio::get().effect_play("car_run.mp3");
  sound_timer->run(eng::act::delay(kCarSoundSeconds));
}
