// The sound action: a clip that lasts as long as its action, and no longer.

#include "shell/SoundAction.h"
#include "engine/action/action.h"
#include "engine/core/make.h"
#include "engine/scene/sprite.h"
#include "shell/game_fixture.h"

namespace {

// Gives each test a running scene with one empty sprite to carry actions, and clips of known
// length, so that a clip cut by its action can be told from one that simply ended.
class SoundActionTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    h.assets().set_sound("long_clip.mp3", 2.0);
    h.assets().set_sound("short_clip.mp3", 0.3);
    h.assets().set_sound("other_clip.mp3", 5.0);
    eng::Scene* scene = eng::Scene::create();
    node = eng::Sprite::create_empty();
    scene->add_child(node);
    eng::Director::get().run(scene);
  }

  // The id of the last clip of this file that was started, or 0.
  eng::EffectId last_id(const char* file) {
    // With no clip started yet the optional is empty and 0 stands for it, the same value getID
    // gives before a start.
    const auto call = h.audio().last_effect(file);
    return call ? call->id : 0;
  }

  eng::Sprite* node = nullptr;
};

TEST_F(SoundActionTest, BesideAScaleTheClipIsCutWhenTheDurationEnds) {
  // The clip is 2 s long and the action 0.5 s, so silence at about 0.55 s can come only from the
  // action. The scale lasts as long as the sound, so both end together.
  node->run(eng::act::together({eng::act::scale_to(0.5, 2), SoundAction::create("long_clip.mp3", 0.5f)}));
  h.step();
  const eng::EffectId id = last_id("long_clip.mp3");
  ASSERT_NE(id, 0u);
  const auto play = h.audio().last_effect("long_clip.mp3");
  ASSERT_TRUE(play.has_value());
  EXPECT_FALSE(play->loop);
  EXPECT_FLOAT_EQ(play->pitch, 1);
  EXPECT_FLOAT_EQ(play->pan, 0);
  EXPECT_FLOAT_EQ(play->gain, 1);
  h.advance(0.45);
  EXPECT_TRUE(h.audio().playing(id));
  h.advance(0.1);
  EXPECT_FALSE(h.audio().playing(id));
  EXPECT_EQ(h.audio().count_started("long_clip.mp3"), 1);
}

TEST_F(SoundActionTest, BesideALongerMoveItStopsAtItsOwnDuration) {
  node->run(eng::act::together({eng::act::move_to(2, {300, 0}), SoundAction::create("long_clip.mp3", 0.5f)}));
  h.step();
  const eng::EffectId id = last_id("long_clip.mp3");
  h.advance(0.6);
  EXPECT_FALSE(h.audio().playing(id));
  // The 2 s move is still going; the sound's end must not take it along.
  EXPECT_EQ(node->running_actions(), 1);
}

TEST_F(SoundActionTest, StoppingTheNodesActionsStopsTheClipAtOnce) {
  node->run(eng::act::sequence({eng::act::delay(0.2), SoundAction::create("long_clip.mp3", 1.5f)}));
  // After the 0.2 s delay the sound is about 0.3 s into its 1.5 s.
  h.advance(0.5);
  const eng::EffectId id = last_id("long_clip.mp3");
  ASSERT_TRUE(h.audio().playing(id));
  node->stop_all_actions();
  EXPECT_FALSE(h.audio().playing(id));
}

TEST_F(SoundActionTest, ReplacingTheSceneStopsTheClipAtOnce) {
  node->run(SoundAction::create("long_clip.mp3", 1.5f));
  h.step(10);
  const eng::EffectId id = last_id("long_clip.mp3");
  ASSERT_TRUE(h.audio().playing(id));
  eng::Director::get().replace(eng::Scene::create(), eng::Transition::fade(1));
  h.step();
  // The 1 s fade to the new scene has only just begun, but the old scene's clip must already be
  // silent.
  EXPECT_FALSE(h.audio().playing(id));
}

// A pushed scene only pauses the one below: its clip plays on, and after the pop its action runs out
// the time it had left and stops the clip then (the taxi's engine sound under the fare scene).
TEST_F(SoundActionTest, UnderAPushedSceneTheClipPlaysOnAndStopsAtTheRemainingTimeAfterThePop) {
  node->run(SoundAction::create("other_clip.mp3", 1.5f));
  h.step();
  const eng::EffectId id = last_id("other_clip.mp3");
  const double started = h.now();
  h.advance(0.5 - (h.now() - started));
  eng::Director::get().push(eng::Scene::create());
  h.step();
  const double pushed = h.now();
  // The time under the pushed scene does not count for the action: pushed after about 0.5 s, it
  // has 1 s left after the pop. The clip thus plays for about 2.2 s in all, longer than the 2 s
  // clip would last but well within this one's 5 s.
  h.advance(0.7);
  EXPECT_TRUE(h.audio().playing(id));
  EXPECT_EQ(node->running_actions(), 1);
  eng::Director::get().pop();
  h.step();
  const double left = 1.5 - (pushed - started);
  const double popped = h.now();
  h.advance(left - 0.05 - (h.now() - popped));
  EXPECT_TRUE(h.audio().playing(id));
  h.advance(0.1);
  EXPECT_FALSE(h.audio().playing(id));
  EXPECT_EQ(node->running_actions(), 0);
  EXPECT_EQ(h.audio().count_started("other_clip.mp3"), 1);
}

TEST_F(SoundActionTest, AShortClipEndsOnItsOwnAndTheLateStopCutsNoOtherClip) {
  node->run(SoundAction::create("short_clip.mp3", 1.0f));
  h.step();
  const eng::EffectId id = last_id("short_clip.mp3");
  h.advance(0.4);
  EXPECT_FALSE(h.audio().playing(id));
  const eng::EffectId other = h.audio().effect_play("other_clip.mp3");
  // The action ends at 1 s, and this runs to about 1.1 s from its start. Its stop goes to a clip
  // that ended at 0.3 s, and the clip started meanwhile must play on.
  h.advance(0.7);
  EXPECT_EQ(node->running_actions(), 0);
  EXPECT_TRUE(h.audio().playing(other));
}

TEST_F(SoundActionTest, EveryCycleOfARepeatPlaysTheClipAnew) {
  SoundAction* sound = SoundAction::create("long_clip.mp3", 0.2f);
  node->run(eng::act::repeat(sound, 3));
  // Three rounds of 0.2 s take 0.6 s, so at 0.7 s the last one has stopped too.
  h.advance(0.7);
  EXPECT_EQ(h.audio().count_started("long_clip.mp3"), 3);
  EXPECT_FALSE(h.audio().playing(last_id("long_clip.mp3")));
}

TEST_F(SoundActionTest, CloneAndReverseAreTheSameSound) {
  SoundAction* sound = SoundAction::create("long_clip.mp3", 0.75f);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->getFileName(), "long_clip.mp3");
  EXPECT_EQ(sound->getID(), 0u);
  for (eng::Action* copy : {sound->clone(), sound->reverse()}) {
    auto* same = dynamic_cast<SoundAction*>(copy);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->getFileName(), "long_clip.mp3");
    EXPECT_EQ(same->duration(), sound->duration());
  }
  EXPECT_EQ(sound->duration(), eng::to_ticks(0.75));
  // The id is that of the clip it started.
  node->run(sound);
  h.step();
  EXPECT_EQ(sound->getID(), last_id("long_clip.mp3"));
}

}  // namespace
