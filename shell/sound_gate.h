#pragma once
// "car_run.mp3" while a vehicle drives: the clip is not looped but played again, at a drive step, only
// once a delay as long as the clip, run on an empty parked sprite, has run out. A press starts it afresh.
//
//   sound_timer = make_sound_timer(this);          // in init
//   restart_car_sound(sound_timer, car_sound_id);  // at the press
//   keep_car_sound(sound_timer, car_sound_id);     // at every drive step

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"

// The clip's own length.
inline constexpr double kCarSoundSeconds = 13.68;

// The empty sprite that carries the delay, parked and added to the parent at z-order -50.
eng::Sprite* make_sound_timer(eng::Node* parent);
// Stops the delay and the clip, so that the next drive step plays the clip from its beginning.
void restart_car_sound(eng::Sprite* sound_timer, eng::EffectId car_sound_id);
// Plays the clip, keeping its id, when the delay has run out (or never ran), and starts the delay again.
void keep_car_sound(eng::Sprite* sound_timer, eng::EffectId& car_sound_id);
