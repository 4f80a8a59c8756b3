#pragma once
// A timed action that plays a sound effect from its start until it stops, so a clip lasts exactly as
// long as the movement it is spawned with (or less, when the clip itself is shorter).

#include <string>

#include "engine/action/action.h"
#include "engine/services/audio.h"

class SoundAction : public eng::IntervalAction {
 public:
  // Null when the interval cannot be set up.
  static SoundAction* create(const std::string& file, float duration);

  bool init(const std::string& file, float duration);

  const std::string& getFileName() const { return file_name_; }
  unsigned int getID() const { return effect_id_; }

  eng::Action* clone() const override;
  // The reverse of a sound is the same sound.
  eng::Action* reverse() const override;

 protected:
  void start(eng::Node* target) override;
  void stop() override;

 private:
  std::string file_name_;
  eng::EffectId effect_id_ = 0;
  float duration_ = 0;
};
