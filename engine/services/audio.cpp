/*
 * Simulates playback by arithmetic on the service clock instead of producing sound. Commands
 * append an entry to the recording and update the clip state; nothing runs in the background, so
 * whether a clip has ended is worked out from its times whenever someone asks. Music is a single
 * optional clip, effects are a map by id, and both use the same pause bookkeeping. clear() empties
 * the recording without stopping a clip.
 */
#include "engine/services/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/manifest.h"
#include "engine/services/platform.h"

namespace eng {
namespace {

float clamp_volume(float volume, float old, const char* what) {
  // NaN fails both comparisons below and std::clamp would pass it on, so it has to be caught
  // first; infinities are refused here too.
  if (!std::isfinite(volume)) {
    log_debug("%s volume %f is not a number; keeping %.2f", what, volume, old);
    return old;
  }
  if (volume < 0 || volume > 1) log_debug("%s volume %.2f is outside 0..1; clamped", what, volume);
  return std::clamp(volume, 0.0f, 1.0f);
}

std::optional<Ticks> clip_length(std::string_view file) {
  // Pitch does not change the length here: the game always plays at pitch 1.
  if (auto seconds = Manifest::get().sound_length(file)) return to_ticks(*seconds);
  return std::nullopt;
}

}  // namespace

Audio& Audio::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Audio& audio = *new Audio();
  return audio;
}

bool Audio::ended(const Clip& clip, Ticks now) {
  if (clip.loop || !clip.length) return false;
  // Play time is the time since the start less all pauses, the open one included. Started at 100,
  // earlier pauses 20, paused at 130, now 200: 200 - 100 - 20 = 80, less 70 for the open pause,
  // gives 10, and it stays 10 until resumed.
  Ticks played = now - clip.started - clip.paused_total;
  if (clip.paused_at) played -= now - *clip.paused_at;
  return played >= *clip.length;
}

Audio::Clip Audio::make_clip(std::string_view file, bool loop, float gain) {
  Clip clip;
  clip.file = file;
  clip.loop = loop;
  clip.gain = gain;
  clip.length = clip_length(file);
  clip.started = service_now();
  return clip;
}

// The reference points into calls_ and may dangle once the vector grows, so callers fill in the
// entry before anything else is recorded.
AudioCall& Audio::record(AudioCall::Kind kind) {
  AudioCall call;
  call.kind = kind;
  call.at = service_now();
  call.number = next_record_number();
  return calls_.emplace_back(std::move(call));
}

void Audio::drop_ended() {
  Ticks now = service_now();
  // Only tidies the map: the queries test ended() themselves, so a clip that lingers here is not
  // reported as playing.
  std::erase_if(clips_, [now](const auto& entry) { return ended(entry.second, now); });
}

void Audio::music_play(std::string_view file, bool loop) {
  AudioCall& call = record(AudioCall::Kind::music_play);
  call.file = file;
  call.loop = loop;
  music_ = make_clip(file, loop, 1);
}

void Audio::music_stop() {
  record(AudioCall::Kind::music_stop);
  music_.reset();
}

void Audio::music_pause() {
  record(AudioCall::Kind::music_pause);
  // A second pause keeps the first moment; moving it forward would count part of the pause as play
  // time.
  if (music_ && !music_->paused_at && !ended(*music_, service_now())) music_->paused_at = service_now();
}

void Audio::music_resume() {
  record(AudioCall::Kind::music_resume);
  if (!music_ || !music_->paused_at) return;
  music_->paused_total += service_now() - *music_->paused_at;
  music_->paused_at.reset();
}

void Audio::set_music_volume(float volume) {
  music_volume_ = clamp_volume(volume, music_volume_, "music");
  record(AudioCall::Kind::music_volume).volume = music_volume_;
}

std::string Audio::music() const {
  return music_ ? music_->file : std::string();
}

bool Audio::music_playing() const {
  return music_ && !ended(*music_, service_now());
}

bool Audio::music_paused() const {
  return music_playing() && music_->paused_at.has_value();
}

EffectId Audio::effect_play(std::string_view file, bool loop, float pitch, float pan, float gain) {
  drop_ended();
  EffectId id = next_id_++;
  AudioCall& call = record(AudioCall::Kind::effect_play);
  call.file = file;
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.id = id;
  clips_[id] = make_clip(file, loop, gain);
  return id;
}

void Audio::effect_stop(EffectId id) {
  AudioCall& call = record(AudioCall::Kind::effect_stop);
  call.id = id;
  auto it = clips_.find(id);
  if (it == clips_.end()) return;
  // The map may still hold a clip that ran out earlier, so being found is not enough for a hit.
  call.hit = !ended(it->second, service_now());
  clips_.erase(it);
}

void Audio::effects_stop_all() {
  record(AudioCall::Kind::effects_stop_all);
  clips_.clear();
}

void Audio::effects_pause_all() {
  record(AudioCall::Kind::effects_pause_all);
  drop_ended();
  for (auto& [id, clip] : clips_) {
    if (!clip.paused_at) clip.paused_at = service_now();
  }
}

void Audio::effects_resume_all() {
  record(AudioCall::Kind::effects_resume_all);
  for (auto& [id, clip] : clips_) {
    if (!clip.paused_at) continue;
    clip.paused_total += service_now() - *clip.paused_at;
    clip.paused_at.reset();
  }
}

void Audio::set_effect_volume(float volume) {
  effect_volume_ = clamp_volume(volume, effect_volume_, "effect");
  record(AudioCall::Kind::effect_volume).volume = effect_volume_;
}

bool Audio::playing(EffectId id) const {
  auto it = clips_.find(id);
  return it != clips_.end() && !ended(it->second, service_now());
}

bool Audio::paused(EffectId id) const {
  // playing() has already found the id, so at() cannot throw.
  return playing(id) && clips_.at(id).paused_at.has_value();
}

float Audio::level(EffectId id) const {
  // The volume is applied when asked, not stored in the clip, so a change reaches clips already
  // playing: gain 0.5 at volume 0.4 gives 0.2.
  return playing(id) ? clips_.at(id).gain * effect_volume_ : 0.0f;
}

std::vector<std::string> Audio::started() const {
  std::vector<std::string> files;
  for (const auto& call : calls_) {
    if (call.kind == AudioCall::Kind::effect_play) files.push_back(call.file);
  }
  return files;
}

int Audio::count_started(std::string_view file) const {
  return int(std::count_if(calls_.begin(), calls_.end(), [file](const AudioCall& call) {
    return call.kind == AudioCall::Kind::effect_play && call.file == file;
  }));
}

bool Audio::is_playing(std::string_view file) const {
  Ticks now = service_now();
  return std::any_of(clips_.begin(), clips_.end(), [&](const auto& entry) {
    return entry.second.file == file && !ended(entry.second, now);
  });
}

std::optional<AudioCall> Audio::last_effect(std::string_view file) const {
  // Searches from the back, so the first match is the latest one; the copy returned outlives later
  // growth of calls_.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->kind == AudioCall::Kind::effect_play && it->file == file) return *it;
  }
  return std::nullopt;
}

void Audio::reset() {
  *this = Audio();
}

}  // namespace eng
