// The loading screen's two timelines, the character cache and its dead touches.

#include <sstream>
#include <string>

#include "engine/core/make.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "shell/MainScreen.h"
#include "shell/game_fixture.h"
#include "shell/loading_add.h"

namespace {

using game_test::GameTest;

// Looks up only these four keys, so the result is 0 to 4 whatever else the cache may hold.
int cached_characters() {
  int n = 0;
  for (const char* key : {"character_1", "character_2", "character_3", "character_4"})
    n += CharacterSkeleRendererCache.contains(key) ? 1 : 0;
  return n;
}

TEST_F(GameTest, FirstShowingFillsTheCacheAtThreeAndShowsTheTitleAtSeven) {
  launch();
  loading_add* loading = scene<loading_add>();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(isFirstTimeLoad);
  EXPECT_EQ(h.jni().count("interstitialAd"), 0);
  EXPECT_FALSE(h.dispatcher_enabled());

  // Each moment within a frame of its time.
  h.advance(2.95);
  EXPECT_EQ(cached_characters(), 0);
  // Subtracting h.now() turns an absolute moment into the time still to go, so small overshoots of
  // earlier advances do not add up. The extra sixtieth of a second lets the frame that does the 3
  // s work finish.
  h.advance(3.0 + 1.0 / 60 - h.now());
  EXPECT_EQ(cached_characters(), 4);
  h.advance(3.5 - h.now());
  // The bar fills evenly over the 7 s timeline, so 3.5 s is half of it.
  EXPECT_NEAR(loading->bar->percent(), 50, 0.5);

  h.advance(6.95 - h.now());
  EXPECT_EQ(scene<loading_add>(), loading);
  h.advance(7.0 + 1.0 / 60 - h.now());
  EXPECT_NE(scene<MainScreen>(), nullptr);
  // On this first showing the title replaces the loading screen with a plain cut; the later
  // showing below leaves by a fade.
  EXPECT_FALSE(h.in_transition());
  // The title switches touches on itself, a little later.
  EXPECT_FALSE(h.dispatcher_enabled());
  h.advance(0.35);
  EXPECT_TRUE(h.dispatcher_enabled());
  // The cache outlives the loading screen.
  EXPECT_EQ(cached_characters(), 4);
}

TEST_F(GameTest, LaterShowingAsksForAnAdAtOnceAndRoutesAfterTwoSeconds) {
  launch_to_title();
  // Drops the calls made on the way to the title, so the counts below belong to this showing
  // alone.
  h.jni().clear();
  open_level(5);
  // Checked before any frame is stepped: the ad is asked for while open_level itself runs, not
  // when the screen has faded in.
  EXPECT_EQ(h.jni().count("interstitialAd"), 1);
  h.step();
  ASSERT_TRUE(h.in_transition());
  // The 2 s timeline is measured from here, where the fade into the loading screen begins, and not
  // from the fade's end. So 1.95 s gives a bar of 1.95 / 2 = 97.5 percent, the next fade starts at
  // 2.0 s and is over at 3.0 s.
  const double entry = h.now();

  h.advance(1.1);
  loading_add* loading = scene<loading_add>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(h.in_transition());
  h.advance(entry + 1.95 - h.now());
  EXPECT_FALSE(h.in_transition());
  EXPECT_NEAR(loading->bar->percent(), 97.5, 1);
  h.advance(entry + 2.0 - h.now());
  EXPECT_TRUE(h.in_transition());
  h.advance(entry + 3.0 - h.now());
  EXPECT_FALSE(h.in_transition());
  EXPECT_TRUE(showing_level(5));
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(h.jni().count("interstitialAd"), 1);
}

// What a touch or the back key could have changed.
std::string footprint(eng::test::Harness& h) {
  // Mostly counts, plus the transition state and the address of the running scene, so one more
  // sound, Java call, store write or message box changes the text. Compare two footprints of the
  // same run only, as the address means nothing in another.
  std::ostringstream out;
  out << h.audio().calls().size() << " " << h.jni().calls().size() << " " << h.store().log().size() << " "
      << h.message_boxes().size() << " " << h.in_transition() << " " << h.running_scene();
  return out.str();
}

TEST_F(GameTest, TouchesAndTheBackKeyDoNothingOnTheFirstLoadingScreen) {
  launch();
  // One second in, neither the cache fill at 3 s nor the change to the title at 7 s is near, so
  // the footprint can change only through the input.
  h.advance(1);
  const std::string before = footprint(h);
  h.tap({512, 384});
  h.back_key();
  h.step(2);
  EXPECT_EQ(footprint(h), before);
  // Switched off: not even the template handler heard it.
  EXPECT_EQ(scene<loading_add>()->touch_point, (eng::Vec2f{0, 0}));
}

TEST_F(GameTest, TouchesOnALaterLoadingScreenReachOnlyItsTemplateHandlers) {
  launch_to_title();
  open_level(2);
  // Falls between the end of the 1 s fade and the routing at 2 s; outside that gap a transition
  // would change the footprint by itself.
  h.advance(1.2);
  loading_add* loading = scene<loading_add>();
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(h.dispatcher_enabled());
  const std::string before = footprint(h);
  h.tap({300, 200});
  h.back_key();
  h.step(2);
  EXPECT_EQ(footprint(h), before);
  // The point equals the window position because this layer is not narrowed.
  EXPECT_EQ(loading->touch_point, (eng::Vec2f{300, 200}));
}

TEST_F(GameTest, ALevelOutsideTheTableLeavesTheLoadingScreenWithAFullBar) {
  launch_to_title();
  open_level(15);
  // Well past the 2 s at which a known level would be opened. For 15 create_level_scene gives
  // null, so no transition follows and the bar stays at its end.
  h.advance(6);
  loading_add* loading = scene<loading_add>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(h.in_transition());
  EXPECT_FLOAT_EQ(loading->bar->percent(), 100);
}

TEST_F(GameTest, LoadingLayoutAndFrame) {
  launch();
  loading_add* loading = scene<loading_add>();
  EXPECT_EQ(loading->background->picture(), "loading_bg.png");
  EXPECT_EQ(loading->background->position(), (eng::Vec2f{512, 384}));
  EXPECT_EQ(loading->bar_frame->position(), (eng::Vec2f{512, 240}));
  EXPECT_EQ(loading->bar->position(), (eng::Vec2f{512, 240}));
  // A midpoint at x 0 and a rate of 1 in x and 0 in y: the bar grows from its left edge and keeps
  // its full height.
  EXPECT_EQ(loading->bar->midpoint(), (eng::Vec2f{0, 1}));
  EXPECT_EQ(loading->bar->rate(), (eng::Vec2f{1, 0}));
  EXPECT_EQ(loading->bar->local_z(), 3);
  EXPECT_EQ(loading->loading_label->text(), "Loading...");
  EXPECT_EQ(loading->loading_label->local_z(), 20);
  EXPECT_EQ(loading->anchor(), (eng::Vec2f{0.5f, 1}));
  // Not narrowed.
  EXPECT_FLOAT_EQ(loading->scale_x(), 1);
  EXPECT_TRUE(loading->scheduled("viewScale"));
}

// The four characters, with the third one's files missing.
class CacheTest : public GameTest {
 protected:
  void SetUp() override {
    std::ostringstream kept;
    std::istringstream all(read_manifest());
    for (std::string line; std::getline(all, line);)
      if (line.find("character_3.json") == std::string::npos) kept << line << "\n";
    // Cleared first so that nothing of the full manifest remains beside the kept lines.
    h.assets().clear();
    ASSERT_TRUE(h.assets().load_text(kept.str()));
    loading = eng::make<loading_add>();
    ASSERT_NE(loading, nullptr);
  }
  static std::string read_manifest() {
    std::ostringstream text;
    // gtest's fatal asserts need a void function, so a manifest that cannot be opened comes back
    // as empty text instead.
    FILE* file = fopen(eng::default_manifest_path().c_str(), "r");
    if (file == nullptr) return {};
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.write(buffer, std::streamsize(n));
    fclose(file);
    return text.str();
  }
  // Joins no scene, and this is a bare pointer. The pool may let the layer go once a frame is
  // stepped, so use it before any step.
  loading_add* loading = nullptr;
};

TEST_F(CacheTest, ACharacterThatDoesNotLoadIsLeftOutAndTriedAgainLater) {
  loading->PreLoad();
  EXPECT_EQ(CharacterSkeleRendererCache.size(), 3u);
  EXPECT_FALSE(CharacterSkeleRendererCache.contains("character_3"));
  // For a missing key the cache's at gives null, where a standard map would throw.
  EXPECT_EQ(CharacterSkeleRendererCache.at("character_3"), nullptr);
  eng::SkeletonNode* first = CharacterSkeleRendererCache.at("character_1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->data()->has_animation("Side_Walk_2"));

  // The files turn up: the next fill adds the missing one and keeps the others.
  h.assets().skeleton("character_3.json").animations["Idle"] = 2;
  // A second fill must only close the gap: the same pointer for character_1 shows that the nodes
  // already handed out are not replaced.
  loading->PreLoad();
  EXPECT_EQ(CharacterSkeleRendererCache.size(), 4u);
  EXPECT_EQ(CharacterSkeleRendererCache.at("character_1"), first);
  EXPECT_NE(CharacterSkeleRendererCache.at("character_3"), nullptr);
}

}  // namespace
