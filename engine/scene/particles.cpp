/*
 * Runs the clock of a particle system: load looks up its duration in the manifest, and advance
 * adds up ticks until that duration is reached. The active flag gates the clock, so time stands
 * still after stop() until restart() sets it back to 0.
 */
#include "engine/scene/particles.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/make.h"
#include "engine/scene/manifest.h"
#include "engine/scene/textures.h"

namespace eng {

ParticleSystem* ParticleSystem::create(std::string_view plist) {
  ParticleSystem* system = make<ParticleSystem>();
  if (system != nullptr) system->load(plist);
  return system;
}

ParticleSystem::ParticleSystem() {
  set_anchor({0.5f, 0.5f});
}

ParticleSystem::~ParticleSystem() {
  if (texture_ != nullptr) texture_->release();
}

void ParticleSystem::load(std::string_view plist) {
  file_ = std::string(plist);
  duration_ = Manifest::get().particle_duration(plist);
  if (!duration_ || !std::isfinite(*duration_)) {
    // One line naming the file; the system stays empty and inactive.
    Manifest::get().note_unknown("particle system", plist);
    duration_.reset();
    active_ = false;
    return;
  }
  // An endless system leaves the tick limit unset, since advance checks endless() before reading
  // it.
  if (!endless()) duration_ticks_ = to_ticks(*duration_);
  active_ = true;
  elapsed_ = 0;
}

void ParticleSystem::stop() {
  active_ = false;
}

void ParticleSystem::restart() {
  ++restarts_;
  elapsed_ = 0;
  // An empty system has nothing to emit, so it stays inactive.
  active_ = duration_.has_value();
}

void ParticleSystem::set_texture(std::string_view picture) {
  Texture* next = picture.empty() ? nullptr : Textures::get().load(picture);
  // Retained before the old one is released, so setting the same texture again cannot free it in
  // between.
  if (next != nullptr) next->retain();
  if (texture_ != nullptr) texture_->release();
  texture_ = next;
  texture_name_ = std::string(picture);
}

void ParticleSystem::advance(Ticks dt) {
  if (!active_ || dt <= 0) return;
  elapsed_ += dt;
  // The elapsed time is not cut to the limit: with a limit of 100, a step of 20 from 90 leaves
  // 110.
  if (!endless() && elapsed_ >= duration_ticks_) active_ = false;
}

}  // namespace eng
