/*
 * Plays clips and music on simulated time and checks ids, clip ends, volume and pausing. No sound
 * is needed: the tests ask the audio service what is playing and at which level, and read its
 * record of starts and calls. Time moves only where a test calls advance, so the end of a clip can
 * be pinned to a hundredth of a second.
 */
#include "engine/services/audio.h"

#include <gtest/gtest.h>

#include "engine/director/app.h"
#include "engine/scene/manifest.h"
#include "services_fixture.h"

namespace eng {
namespace {

// Clip lengths of this file's own fixtures.
constexpr const char* one_second = "svc_one_second.mp3";
// No length is entered for this one here, so it stands for a clip that plays until it is stopped.
constexpr const char* endless = "svc_no_length.mp3";

class AudioTest : public ServicesTest {
 protected:
  // The base set-up goes first, so nothing it does to the shared manifest can undo the length
  // entered here.
  void SetUp() override {
    ServicesTest::SetUp();
    Manifest::get().set_sound(one_second, 1.0);
  }
  Audio& audio = Audio::get();
};

TEST_F(AudioTest, IdsCountFromOneAndAreNeverReusedWithinARun) {
  EffectId a = audio.effect_play(one_second);
  EffectId b = audio.effect_play("svc_loop.mp3", true);
  audio.effect_stop(b);
  // The first clip ends at 1 s and its id becomes idle, yet the next one started gets 3 and not 1.
  // An old id kept by a caller therefore cannot come to mean another clip.
  advance(2);  // a has ended
  EffectId c = audio.effect_play(one_second);
  audio.effects_stop_all();
  EffectId d = audio.effect_play(endless);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  EXPECT_EQ(d, 4u);

  const auto last = audio.last_effect(one_second);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->id, c);
  EXPECT_EQ(last->at, to_ticks(2));
  // Starts are counted, not clips still playing: both one-second clips are over by now, one ended
  // and one stopped.
  EXPECT_EQ(audio.count_started(one_second), 2);
  EXPECT_EQ(audio.started(), (std::vector<std::string>{one_second, "svc_loop.mp3", one_second, endless}));

  audio.reset();  // a new run may start again at 1
  EXPECT_EQ(audio.effect_play(endless), 1u);
}

TEST_F(AudioTest, AClipEndsAtItsLengthAndWithoutOneOnlyWhenStopped) {
  EffectId timed = audio.effect_play(one_second);
  EffectId open = audio.effect_play(endless);
  advance(0.99);
  EXPECT_TRUE(audio.playing(timed));
  // Brings the clip to exactly 1.0 s, and reaching the length already counts as the end.
  advance(0.01);
  EXPECT_FALSE(audio.playing(timed));
  EXPECT_FALSE(audio.is_playing(one_second));
  advance(600);
  EXPECT_TRUE(audio.playing(open));
}

TEST_F(AudioTest, StaleStopsNeverTouchAnotherClip) {
  EffectId finished = audio.effect_play(one_second);
  EffectId stopped = audio.effect_play(endless);
  audio.effect_stop(stopped);
  advance(1.5);
  EffectId loop = audio.effect_play("svc_loop.mp3", true);
  EffectId other = audio.effect_play(one_second);

  // Covers an id below the first one issued, a clip that ended, one that was stopped and an id not
  // issued yet. The stop is still recorded, with hit false.
  for (EffectId stale : {EffectId(0), finished, stopped, EffectId(999)}) {
    audio.effect_stop(stale);
    EXPECT_FALSE(audio.calls().back().hit) << stale;
    EXPECT_TRUE(audio.playing(loop)) << stale;
    EXPECT_TRUE(audio.playing(other)) << stale;
  }
  audio.effect_stop(other);
  EXPECT_TRUE(audio.calls().back().hit);
  EXPECT_FALSE(audio.playing(other));
  EXPECT_TRUE(audio.playing(loop));
}

TEST_F(AudioTest, VolumeAppliesAtOnceToPlayingLoopsAndToLaterClips) {
  EffectId loop = audio.effect_play("svc_loop.mp3", true, 1, 0, 0.5f);
  audio.music_play("svc_music.mp3", true);
  EXPECT_FLOAT_EQ(audio.level(loop), 0.5f);

  audio.set_effect_volume(0);
  audio.set_music_volume(0);
  EffectId later = audio.effect_play(endless);
  EXPECT_EQ(audio.level(loop), 0);
  EXPECT_EQ(audio.level(later), 0);
  EXPECT_TRUE(audio.playing(loop));  // muted, not stopped

  audio.set_effect_volume(0.2f);
  audio.set_music_volume(0.2f);
  // The level is the clip's own gain times the effect volume, 0.5 * 0.2 = 0.1. The gain outlives
  // the spell at volume 0, so the loop comes back in proportion.
  EXPECT_FLOAT_EQ(audio.level(loop), 0.1f);
  EXPECT_FLOAT_EQ(audio.level(later), 0.2f);
  EXPECT_FLOAT_EQ(audio.music_volume(), 0.2f);
  EXPECT_TRUE(audio.music_playing());

  audio.set_effect_volume(3);
  EXPECT_EQ(audio.effect_volume(), 1);
}

struct HookCounter : AppBase {
  bool on_launched() override { return true; }
  void on_background() override { ++background; }
  void on_foreground() override { ++foreground; }
  int background = 0, foreground = 0;
};

TEST_F(AudioTest, BackgroundPausesAllAudioAndTheClipGoesOnFromWhereItWas) {
  HookCounter app;
  EffectId clip = audio.effect_play(one_second);
  audio.music_play("svc_music.mp3", true);
  advance(0.5);
  app_to_background(app);
  EXPECT_TRUE(audio.paused(clip));
  EXPECT_TRUE(audio.music_paused());
  // The clip has used 0.5 s of its length. These 30 s do not count for it, so it ends after
  // another 0.49 + 0.01, while the event times do include them: 0.5 + 30 = 30.5.
  advance(30);
  app_to_foreground(app);
  EXPECT_FALSE(audio.paused(clip));
  advance(0.49);
  EXPECT_TRUE(audio.playing(clip));
  advance(0.01);
  EXPECT_FALSE(audio.playing(clip));

  EXPECT_EQ(app.background, 1);
  EXPECT_EQ(app.foreground, 1);
  const auto& events = Platform::get().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, PlatformEvent::Kind::audio_paused);
  EXPECT_EQ(events[0].at, to_ticks(0.5));
  EXPECT_EQ(events[1].kind, PlatformEvent::Kind::audio_resumed);
  EXPECT_EQ(events[1].at, to_ticks(30.5));
}

}  // namespace
}  // namespace eng
