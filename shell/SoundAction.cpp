/*
 * Plays an effect for the span of a timed action: start() keeps the id of the effect it began, and
 * stop() uses that id to end this one sound and leave others playing.
 */
#include "shell/SoundAction.h"

#include "engine/core/make.h"

SoundAction* SoundAction::create(const std::string& file, float duration) {
  return eng::make<SoundAction>(file, duration);
}

bool SoundAction::init(const std::string& file, float duration) {
  if (!init_interval(duration)) return false;
  // Kept so that clone() and reverse() can build a fresh action from the same two arguments.
  file_name_ = file;
  duration_ = duration;
  return true;
}

eng::Action* SoundAction::clone() const {
  return create(file_name_, duration_);
}

eng::Action* SoundAction::reverse() const {
  return create(file_name_, duration_);
}

void SoundAction::start(eng::Node* target) {
  eng::IntervalAction::start(target);
  effect_id_ = eng::Audio::get().effect_play(file_name_);
}

void SoundAction::stop() {
  eng::IntervalAction::stop();
  eng::Audio::get().effect_stop(effect_id_);
}
