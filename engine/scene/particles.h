#pragma once
// A particle system from a plist file. It starts emitting when created; a system with a finite
// duration turns inactive when the duration ends and stays where it is (nothing removes it).

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

class Texture;

class ParticleSystem : public Node {
 public:
  // An unknown plist gives one log line and an empty, inactive system, never null.
  static ParticleSystem* create(std::string_view plist);
  ParticleSystem();
  ~ParticleSystem() override;

  // Emission stops; what is shown fades out.
  void stop();
  // From the beginning: active again, time back to 0.
  void restart();
  bool active() const { return active_; }
  int restart_count() const { return restarts_; }
  // Seconds; -1 for an endless system, nullopt for one whose plist is unknown.
  std::optional<double> duration() const { return duration_; }
  // Emitting time since creation or the last restart.
  Ticks elapsed() const { return elapsed_; }
  const std::string& file() const { return file_; }

  // Replaces the particles' picture; empty means the plist's own.
  void set_texture(std::string_view picture);
  const std::string& texture() const { return texture_name_; }

  bool has_own_time() const override { return true; }
  void advance(Ticks dt) override;

 private:
  void load(std::string_view plist);
  bool endless() const { return duration_ && *duration_ < 0; }

  std::string file_;
  std::optional<double> duration_;
  Ticks duration_ticks_ = 0;
  Ticks elapsed_ = 0;
  bool active_ = false;
  int restarts_ = 0;
  std::string texture_name_;
  Texture* texture_ = nullptr;
};

}  // namespace eng
