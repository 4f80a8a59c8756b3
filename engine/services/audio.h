#pragma once
// Background music and sound effects. Headless: nothing is heard; every call is recorded with the
// service clock's time (platform.h), and clip lengths from the manifest say when an effect has ended.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ticks.h"

namespace eng {

// Unique within a run, counting from 1; 0 is never issued, so it can mean "no clip".
using EffectId = std::uint32_t;

struct AudioCall {
  enum class Kind {
    music_play,
    music_stop,
    music_pause,
    music_resume,
    music_volume,
    effect_play,
    effect_stop,
    effects_stop_all,
    effects_pause_all,
    effects_resume_all,
    effect_volume,
  };
  Kind kind = Kind::effect_play;
  Ticks at = 0;
  std::uint64_t number = 0;  // next_record_number(): the order among all recorders' entries
  std::string file;          // music_play, effect_play
  bool loop = false;
  float pitch = 1, pan = 0, gain = 1;
  float volume = 0;  // the volume calls, as clamped
  EffectId id = 0;   // the id issued by effect_play, the id asked for by effect_stop
  bool hit = false;  // effect_stop: whether it ended a clip that was still playing
};

class Audio {
 public:
  static Audio& get();

  void music_play(std::string_view file, bool loop);
  void music_stop();
  void music_pause();
  void music_resume();
  void set_music_volume(float volume);  // 0..1, applied at once
  float music_volume() const { return music_volume_; }

  EffectId effect_play(std::string_view file, bool loop = false, float pitch = 1, float pan = 0,
                       float gain = 1);
  // 0, an unknown id or a clip that has already ended: nothing happens.
  void effect_stop(EffectId id);
  void effects_stop_all();
  void effects_pause_all();
  void effects_resume_all();
  // One factor over every effect, the ones playing now and the ones started later.
  void set_effect_volume(float volume);
  float effect_volume() const { return effect_volume_; }

  // State at the service clock's "now". A paused clip is still playing (it goes on when resumed).
  bool playing(EffectId id) const;
  bool paused(EffectId id) const;
  // What the listener hears of a clip: its gain times the effect volume; 0 once it has ended.
  float level(EffectId id) const;
  std::string music() const;  // the music that is on (paused or not); empty when none
  bool music_playing() const;
  bool music_paused() const;

  // The recording.
  const std::vector<AudioCall>& calls() const { return calls_; }
  std::vector<std::string> started() const;  // effect files in the order they were played
  int count_started(std::string_view file) const;
  bool is_playing(std::string_view file) const;                       // any clip of this file
  std::optional<AudioCall> last_effect(std::string_view file) const;  // its latest effect_play
  EffectId last_id() const { return next_id_ - 1; }
  void clear() { calls_.clear(); }
  // A new run: no music, no clips, volumes back to 1, ids from 1 again, recording emptied.
  void reset();

 private:
  struct Clip {
    std::string file;
    bool loop = false;
    float gain = 1;
    std::optional<Ticks> length;  // none: plays until stopped
    Ticks started = 0;
    Ticks paused_total = 0;
    std::optional<Ticks> paused_at;
  };
  static Clip make_clip(std::string_view file, bool loop, float gain);
  static bool ended(const Clip& clip, Ticks now);
  AudioCall& record(AudioCall::Kind kind);
  void drop_ended();

  std::optional<Clip> music_;
  std::map<EffectId, Clip> clips_;  // live clips only; ended ones are dropped as time goes by
  EffectId next_id_ = 1;
  float music_volume_ = 1;
  float effect_volume_ = 1;
  std::vector<AudioCall> calls_;
};

}  // namespace eng
