#pragma once
// What the platform does around the game: the clock the recorders stamp their entries with, the
// background and foreground adapters, and the reset of every service for a new simulated run.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ticks.h"

namespace eng {

class AppBase;

// Time stamps of every recorder (audio, store, message boxes, JNI, platform events), and "now" for the
// audio's clip lengths. Returns 0 until the director or the harness points it at its frame clock
// (`set_service_clock([] { return Director::get().now(); })`); an empty function restores that.
void set_service_clock(std::function<Ticks()> clock);
Ticks service_now();
// The number of the next recorded entry. Every recorder draws from this one counter, so entries that
// share a time stamp still show in which order they happened across the recorders.
std::uint64_t next_record_number();

struct PlatformEvent {
  enum class Kind { loop_stopped, loop_started, audio_paused, audio_resumed };
  Kind kind;
  Ticks at = 0;
  std::uint64_t number = 0;  // next_record_number()
};

class Platform {
 public:
  static Platform& get();

  // For the director (or the harness) when the frame loop stops or starts again.
  void note(PlatformEvent::Kind kind);

  const std::vector<PlatformEvent>& events() const { return events_; }
  int count(PlatformEvent::Kind kind) const;
  void clear() { events_.clear(); }
  void reset() { events_.clear(); }

 private:
  std::vector<PlatformEvent> events_;
};

// The app leaves the screen: the game's hook runs first, then all audio pauses so that music does not
// play on behind another app. The game's hooks never touch audio themselves.
void app_to_background(AppBase& app);
// The app comes back: audio resumes where it was paused, then the game's hook runs.
void app_to_foreground(AppBase& app);

// A new simulated process: audio state, message boxes, platform events, the JNI recorder and the
// random sources start over; the store keeps its file and reads it again.
void reset_services();

}  // namespace eng
