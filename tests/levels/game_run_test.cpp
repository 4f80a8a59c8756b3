#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/headless/harness.h"
#include "engine/services/rng.h"
#include "levels/arrival/parking_view.h"
#include "levels/departure/ticket_view.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/level_3.h"
#include "shell/globals.h"
#include "shell/level_router.h"
#include "shell/setting_panel.h"

namespace {

constexpr eng::Vec2f kParked{100000000, 100000000};

// The scripted player's whole run, as the player program makes it: every level that can be played,
// from the title screen, each next level through the level-end popup's next button.
class GameRunTest : public ::testing::Test {
 protected:
  GameRunTest() {
    static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
    (void)registered;
  }
  static std::vector<int> playable() {
    std::vector<int> levels;
    for (const player::LevelScript& script : player::level_scripts()) levels.push_back(script.level);
    return levels;
  }
  static bool consecutive(const std::vector<int>& levels) {
    for (std::size_t i = 1; i < levels.size(); ++i) {
      if (levels[i] != levels[i - 1] + 1) return false;
    }
    return !levels.empty() && levels.front() == 1;
  }
};

// What a run showed along the way, taken frame by frame.
struct RunLook {
  std::vector<int> rating_popups;  // the level-end showing each rating popup came with
  std::vector<std::string> ticket_names;
  std::vector<std::size_t> cached_characters;  // at each level's first frames
  bool was_rate_open = false;

  void frame(player::Player& p) {
    if (is_rate_open && !was_rate_open) rating_popups.push_back(Popup_show_Count);
    was_rate_open = is_rate_open;
    if (auto* tickets = p.h().scene_as<ticket_view>()) {
      const std::string name = tickets->ticket_labels[1]->text();
      if (ticket_names.empty() || ticket_names.back() != name) ticket_names.push_back(name);
    }
    if (p.entries().size() > cached_characters.size())
      cached_characters.push_back(CharacterSkeleRendererCache.size());
  }
};

// The store's writes after the first-run block (which ends with "isFirst").
std::vector<std::string> writes_after_first_run(eng::test::Harness& h) {
  std::vector<std::string> out;
  bool past = false;
  const auto& log = h.store().log();
  for (std::size_t i = 0; i < log.size(); ++i) {
    const eng::StoreEntry& entry = log[i];
    if (entry.kind != eng::StoreEntry::Kind::write) continue;
    if (!past) {
      past = entry.key == "isFirst";
      continue;
    }
    const bool flushed = i + 1 < log.size() && log[i + 1].kind == eng::StoreEntry::Kind::flush;
    out.push_back(entry.key + (entry.value ? "=true" : "=false") + (flushed ? "" : " (not flushed)"));
  }
  return out;
}

class WholeRunTest : public GameRunTest, public ::testing::WithParamInterface<int> {
 protected:
  ~WholeRunTest() override { eng::set_now_seconds({}); }
};

TEST_P(WholeRunTest, EveryPlayableLevelIsFinishedInOneRunAndStaysUnlockedForTheNext) {
  eng::test::HarnessConfig config;
  config.seed = std::uint64_t(GetParam());
  config.c_seed = unsigned(GetParam());
  eng::test::Harness h(config);
  // The seed moves the clock the shuffles read, as the player's --seed does.
  eng::set_now_seconds([seed = GetParam()] {
    return std::int64_t(1767225600) + seed * 86400 +
           std::int64_t(eng::to_seconds(eng::Director::get().now()));
  });
  const std::vector<int> levels = playable();
  ASSERT_FALSE(levels.empty());
  RunLook look;
  int showings = 0;
  {
    player::Player p(h, /*quiet=*/true);
    p.watch([&] { look.frame(p); });
    EXPECT_EQ(player::play_game(p, levels), int(levels.size()));
    EXPECT_TRUE(p.failures().empty()) << p.failures().front();
    showings = Popup_show_Count;

    // Each level through the loading screen, one interstitial each, a single scene on the stack.
    EXPECT_EQ(h.jni().count("interstitialAd"), int(levels.size()));
    ASSERT_EQ(p.entries().size(), levels.size());
    for (const auto& entry : p.entries()) {
      SCOPED_TRACE(entry.level);
      EXPECT_EQ(entry.scene, level_scene_name(entry.level));
      EXPECT_EQ(entry.depth, 1u);
      // From the map only the first; every later level by the last one's next button.
      EXPECT_EQ(entry.by_next, entry.level != levels.front());
    }
    // The level-end popup once per level; the rating popup with every second one while unrated.
    EXPECT_EQ(showings, int(levels.size()));
    std::vector<int> even;
    for (int n = 2; n <= showings; n += 2) even.push_back(n);
    EXPECT_EQ(look.rating_popups, even);
    // The tickets show the names typed at the passport desk earlier in the run, passenger 1's then 4's.
    if (consecutive(levels) && levels.size() >= 8) {
      EXPECT_EQ(look.ticket_names, (std::vector<std::string>{kLevel3Names[1], kLevel3Names[4]}));
    }
    // The character cache still serves the late levels.
    for (std::size_t cached : look.cached_characters) EXPECT_EQ(cached, 4u);

    // The last level's popup asks only for a rating.
    if (levels.back() == 14) {
      setting_panel* panel = player::shown_end_popup(p);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->rate_button->position(), eng::Vec2f(515, 285));
      EXPECT_EQ(panel->rate_label->position(), eng::Vec2f(529, 470));
      EXPECT_FLOAT_EQ(panel->end_panel->scale_x(), 0.6f);
      EXPECT_EQ(panel->home_button->position(), kParked);
      EXPECT_EQ(panel->next_button->position(), kParked);
      EXPECT_EQ(panel->restart_button->position(), kParked);
    }
  }

  // After the first-run block: each finished level's next unlock key, true and flushed, once, and
  // nothing else (the last level writes none).
  std::vector<std::string> expected;
  for (int level : levels) {
    if (level < 14) expected.push_back(eng::format("islevel%d=true", level + 1));
  }
  if (consecutive(levels)) {
    EXPECT_EQ(writes_after_first_run(h), expected);
  }
  // Each played level opened the next; the last one, which opens none, asked for a rating instead.
  for (int level : levels) {
    if (level < 14) {
      EXPECT_TRUE(h.store().get_bool(eng::format("islevel%d", level + 1))) << level;
    } else {
      EXPECT_FALSE(h.store().has("islevel15"));
      EXPECT_EQ(h.jni().count("launchMarket"), 0);
    }
  }
  EXPECT_TRUE(h.store().get_bool("isFirst"));
  // The rating popups were cancelled: nothing was rated.
  EXPECT_FALSE(h.store().get_bool("First_Time_Use"));

  // A second process on the same store writes nothing at start and opens the levels the run opened,
  // so the last one can be picked on the map straight away.
  h.new_run();
  const std::size_t store_log = h.store().log().size();
  player::Player p(h, /*quiet=*/true);
  EXPECT_EQ(player::play_game(p, {levels.back()}), 1);
  EXPECT_TRUE(p.failures().empty()) << p.failures().front();
  for (int level : levels) EXPECT_TRUE(islevelOpen[level]) << level;
  // Nothing at start; the level played writes its own unlock key again, if any.
  std::vector<std::string> written;
  for (std::size_t i = store_log; i < h.store().log().size(); ++i) {
    const eng::StoreEntry& entry = h.store().log()[i];
    if (entry.kind == eng::StoreEntry::Kind::write) written.push_back(entry.key);
  }
  std::vector<std::string> own;
  if (levels.back() < 14) own.push_back(eng::format("islevel%d", levels.back() + 1));
  EXPECT_EQ(written, own);
  if (levels.back() == 14) {
    setting_panel* panel = player::shown_end_popup(p);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rate_button->position(), eng::Vec2f(515, 285));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeRunTest, ::testing::Values(1, 2, 3));

TEST_F(GameRunTest, ARatingGivenMidwayEndsTheRatingRequests) {
  const std::vector<int> levels = playable();
  if (levels.size() < 3) GTEST_SKIP() << "needs three levels";
  eng::test::Harness h;
  RunLook look;
  player::Player p(h, /*quiet=*/true);
  p.stars_to_give = 5;
  p.watch([&] { look.frame(p); });
  EXPECT_EQ(player::play_game(p, levels), int(levels.size()));
  EXPECT_TRUE(p.failures().empty()) << p.failures().front();
  EXPECT_TRUE(h.store().get_bool("First_Time_Use"));
  EXPECT_EQ(look.rating_popups, std::vector<int>{2});
  EXPECT_EQ(h.jni().count("launchMarket"), 1);
  if (levels.back() == 14) {
    // Rated: the last level keeps its usual buttons, next showing the level map.
    setting_panel* panel = player::shown_end_popup(p);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->home_button->position(), kParked);
    EXPECT_EQ(panel->next_button->picture(), "Setting_menu.png");
  }
}

TEST_F(GameRunTest, TheRateButtonAtTheEndAsksForTheRatingPageAndTheParkingStops) {
  const std::vector<int> levels = playable();
  if (!consecutive(levels) || levels.back() != 14) GTEST_SKIP() << "needs the whole game";
  eng::test::Harness h;
  player::Player p(h, /*quiet=*/true);
  // The run cancels the rating popup of the 14th showing and ends at the popup's rate request.
  ASSERT_EQ(player::play_game(p, levels), 14);
  setting_panel* panel = player::shown_end_popup(p);
  ASSERT_NE(panel, nullptr);
  auto* parking = h.scene_as<parking_view>();
  ASSERT_NE(parking, nullptr);
  const int market = h.jni().count("launchMarket");
  ASSERT_TRUE(p.tap(panel->rate_button, "rate on the level-end popup"));
  h.advance(1);
  EXPECT_EQ(h.jni().count("launchMarket"), market + 1);
  EXPECT_EQ(panel->end_popup->position(), kParked);
  EXPECT_EQ(h.scene_as<parking_view>(), parking);
  EXPECT_FALSE(h.in_transition());
  // Whatever comes down the runway now, nothing can be parked any more.
  int drags = 0;
  for (int tries = 0; tries < 40; ++tries) {
    for (eng::Node* plane : h.by_picture("level_14_plane_1.png")) {
      if (!player::Player::seen(plane)) continue;
      p.drag(plane, h.touch_point(parking->apron[1]), "a plane onto an apron");
      ++drags;
      break;
    }
    h.advance(0.5);
  }
  EXPECT_GT(drags, 0);
  EXPECT_EQ(parking->planes_left, 0);
  EXPECT_EQ(parking->score_label->text(), "0");
  EXPECT_EQ(h.jni().count("launchMarket"), market + 1);
}

TEST_F(GameRunTest, ALockedLevelIsReportedAndNotPlayed) {
  eng::test::Harness h;
  player::Player p(h, /*quiet=*/true);
  EXPECT_EQ(player::play_game(p, {2}), 0);
  ASSERT_FALSE(p.failures().empty());
  EXPECT_FALSE(h.store().get_bool("islevel3"));
}

TEST_F(GameRunTest, ALevelThatDoesNotFollowTheLastOneIsRefused) {
  eng::test::Harness h;
  h.store().set_bool("isFirst", true);
  for (int n = 1; n <= 3; ++n) h.store().set_bool(eng::format("islevel%d", n), true);
  h.store().flush();
  player::Player p(h, /*quiet=*/true);
  EXPECT_EQ(player::play_game(p, {1, 3}), 1);
  ASSERT_FALSE(p.failures().empty());
}

}  // namespace
