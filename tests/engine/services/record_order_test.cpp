// The recorders share one record counter, so entries of one frame keep the order they were made in.

#include <gtest/gtest.h>

#include "engine/headless/fake_jni.h"
#include "engine/services/audio.h"
#include "engine/services/jni_util.h"
#include "engine/services/message_box.h"
#include "engine/services/platform.h"
#include "engine/services/store.h"
#include "services_fixture.h"

namespace eng {
namespace {

class RecordOrderTest : public ServicesTest {};

TEST_F(RecordOrderTest, EntriesOfOneMomentKeepTheOrderTheyWereMadeIn) {
  advance(1);
  Store::get().set_bool("isFirst", true);
  jni::call_static("org/example/host/Activity", "bannerAdBottom");
  Audio::get().music_play("background_music.mp3", true);
  message_box("text", "title");
  Platform::get().note(PlatformEvent::Kind::loop_stopped);
  Store::get().flush();

  const std::uint64_t numbers[] = {
      Store::get().log().front().number,       FakeJni::get().calls().front().number,
      Audio::get().calls().front().number,     MessageBoxes::get().calls().front().number,
      Platform::get().events().front().number, Store::get().log().back().number,
  };
  for (std::size_t i = 1; i < std::size(numbers); ++i) EXPECT_LT(numbers[i - 1], numbers[i]) << i;
  // All at the same time stamp: only the numbers tell the order.
  EXPECT_EQ(Store::get().log().front().at, Audio::get().calls().front().at);
}

}  // namespace
}  // namespace eng
