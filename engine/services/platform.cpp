/*
 * Supplies the clock and the entry counter shared by the recorders, and drives the other services
 * when the app changes state or a run starts over. The app functions combine the game's hook,
 * audio and a platform event in a fixed order, with the hook first on leaving and last on
 * returning.
 */
#include "engine/services/platform.h"

#include <algorithm>

#include "engine/director/app.h"
#include "engine/headless/fake_jni.h"
#include "engine/services/audio.h"
#include "engine/services/jni_util.h"
#include "engine/services/message_box.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"

namespace eng {
namespace {

std::function<Ticks()>& clock() {
  // Built on first use, so it is ready even for a call made while other globals are being set up.
  static std::function<Ticks()> fn;
  return fn;
}

}  // namespace

void set_service_clock(std::function<Ticks()> fn) {
  clock() = std::move(fn);
}

Ticks service_now() {
  // Calling an empty std::function throws, hence the test.
  return clock() ? clock()() : 0;
}

std::uint64_t next_record_number() {
  // Not touched by reset_services(), so numbers keep rising across runs; the first is 1.
  static std::uint64_t next = 0;
  return ++next;
}

Platform& Platform::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Platform& platform = *new Platform();
  return platform;
}

void Platform::note(PlatformEvent::Kind kind) {
  events_.push_back({kind, service_now(), next_record_number()});
}

int Platform::count(PlatformEvent::Kind kind) const {
  return int(std::count_if(events_.begin(), events_.end(),
                           [kind](const PlatformEvent& e) { return e.kind == kind; }));
}

void app_to_background(AppBase& app) {
  app.on_background();
  Audio::get().music_pause();
  Audio::get().effects_pause_all();
  Platform::get().note(PlatformEvent::Kind::audio_paused);
}

void app_to_foreground(AppBase& app) {
  Audio::get().music_resume();
  Audio::get().effects_resume_all();
  Platform::get().note(PlatformEvent::Kind::audio_resumed);
  app.on_foreground();
}

void reset_services() {
  Audio::get().reset();
  Store::get().reset();
  Rng::get().reset();
  MessageBoxes::get().reset();
  Platform::get().reset();
  FakeJni::get().reset();
  jni::reset();
}

}  // namespace eng
