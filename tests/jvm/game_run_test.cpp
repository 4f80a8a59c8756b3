// A run of the game on the host's Java side: the calls the stand-in classes on a real VM record must be
// the ones the fake environment records for the same run, step by step.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Promoloft.h"
#include "app/jni_exports.h"
#include "engine/headless/harness.h"
#include "jvm/java_host.h"
#include "player/scripts/game_flow.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

struct JavaCall {
  const char* class_path;
  const char* method;
  const char* signature;
  std::optional<int> arg;
};

struct RunStep {
  const char* what;
  std::function<bool(player::Player&, JNIEnv*)> run;
  std::vector<JavaCall> java;
};

bool play_level_to_end(player::Player& p, int level) {
  const player::LevelScript* script = player::script_for(level);
  return script != nullptr && script->play(p) &&
         p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 30, "the level-end popup");
}

// The level-end popup's home button, tried again while a closing rating popup still holds the touches.
bool home_to_title(player::Player& p) {
  setting_panel* panel = player::shown_end_popup(p);
  if (panel == nullptr) return false;
  eng::Node* home = p.find_under(panel->end_popup, "Setting_Home.png");
  return p.tap_until(
             home, [&] { return p.h().in_transition() || home->running_actions() > 0; },
             "home on the level-end popup") &&
         player::reach_title(p);
}

// The back key, once the title screen takes keys (2 s after it opens) and its one-second latch (its
// backdrop's delay) is over.
bool back_key_on_title(player::Player& p) {
  auto* title = p.h().scene_as<MainScreen>();
  p.wait(2.5);
  if (title == nullptr ||
      !p.wait_for([&] { return title->background->running_actions() == 0; }, 3, "the title to settle"))
    return false;
  p.h().back_key();
  p.h().step();
  return true;
}

// The back key in a level scene, once its panel's one-second key latch is over: the exit popup opens
// (or closes again).
bool level_back_key(player::Player& p, bool opens) {
  p.wait(1.1);
  p.h().back_key();
  p.h().step();
  return p.wait_for([&] { return isExitPopupVisible == opens; }, 1, "the exit popup");
}

// The run and what the Java side hears at each step. The rating popup opens at every second level end.
std::vector<RunStep> run_steps() {
  const char* const activity = AppActivityClassName;
  const char* const promo = PromoloftClassName;
  return {
      {"launch",
       [](player::Player& p, JNIEnv* env) {
         tarmaclet_app_init(env);
         return p.h().launch(*AppDelegate::instance());
       },
       {{promo, "rectangleBannerHide", "()V", {}}, {promo, "bannerAdBottom", "()V", {}}}},
      {"title screen",
       [](player::Player& p, JNIEnv*) { return player::reach_title(p); },
       {{promo, "rectangleBannerHide", "()V", {}}, {promo, "bannerAdBottom", "()V", {}}}},
      {"level map", [](player::Player& p, JNIEnv*) { return player::title_to_map(p); }, {}},
      {"level 1 from the map",
       [](player::Player& p, JNIEnv*) { return player::map_to_level(p, 1); },
       {{promo, "interstitialAd", "()V", {}}}},
      {"back key in level 1: the exit popup opens",
       [](player::Player& p, JNIEnv*) { return level_back_key(p, true); },
       {{promo, "showRectangleBanner", "(I)V", 4}, {promo, "hideBanner", "()V", {}}}},
      {"back key again: the exit popup closes",
       [](player::Player& p, JNIEnv*) { return level_back_key(p, false); },
       {{promo, "rectangleBannerHide", "()V", {}}, {promo, "bannerAdBottom", "()V", {}}}},
      {"level 1 to its end", [](player::Player& p, JNIEnv*) { return play_level_to_end(p, 1); }, {}},
      {"level 2 by the next button",
       [](player::Player& p, JNIEnv*) { return player::end_popup_to_next(p); },
       {{promo, "interstitialAd", "()V", {}}}},
      {"level 2 to its end", [](player::Player& p, JNIEnv*) { return play_level_to_end(p, 2); }, {}},
      {"five stars on the rating popup",
       [](player::Player& p, JNIEnv*) {
         p.stars_to_give = 5;
         return is_rate_open && player::decline_rating(p);
       },
       {{activity, "launchMarket", "()V", {}}}},
      {"home to the title screen",
       [](player::Player& p, JNIEnv*) { return home_to_title(p); },
       {{promo, "rectangleBannerHide", "()V", {}}, {promo, "bannerAdBottom", "()V", {}}}},
      {"more games on the title screen",
       [](player::Player& p, JNIEnv*) {
         auto* title = p.h().scene_as<MainScreen>();
         if (title == nullptr || !p.tap(title->more_button, "more games")) return false;
         p.wait(0.5);
         return true;
       },
       {{promo, "moreApps", "()V", {}}}},
      {"back key on the title screen",
       [](player::Player& p, JNIEnv*) { return back_key_on_title(p); },
       {{activity, "popup1", "()V", {}}}},
  };
}

std::vector<std::string> as_lines(const std::vector<JavaCall>& calls) {
  std::vector<std::string> out;
  for (const JavaCall& call : calls) {
    out.push_back(std::string(call.class_path) + "|" + call.method + "|" + call.signature + "|" +
                  (call.arg ? std::to_string(*call.arg) : std::string()));
  }
  return out;
}

class JavaRunTest : public ::testing::Test {
 protected:
  JavaRunTest() {
    static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
    (void)registered;
  }

  // Runs every step on the given environment; `recorded` reads what the Java side got since the last read.
  void run_on(JNIEnv* env, const std::function<std::vector<std::string>()>& recorded) {
    eng::test::Harness h;
    player::Player p(h, getenv("JVM_VERBOSE") == nullptr);
    for (const RunStep& step : run_steps()) {
      SCOPED_TRACE(step.what);
      ASSERT_TRUE(step.run(p, env)) << "the run stopped";
      EXPECT_EQ(recorded(), as_lines(step.java));
      EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_TRUE(p.failures().empty());
  }
};

TEST_F(JavaRunTest, TheFakeEnvironmentHearsTheTable) {
  std::size_t seen = 0;
  run_on(eng::FakeJni::get().env(), [&] {
    std::vector<std::string> calls = jvm_test::fake_calls(seen);
    seen = eng::FakeJni::get().calls().size();
    return calls;
  });
  EXPECT_TRUE(eng::FakeJni::get().faults().empty());
  EXPECT_EQ(eng::FakeJni::get().live_local_refs(), 0);
}

TEST_F(JavaRunTest, TheRealVmHearsTheSameTable) {
  JNIEnv* env = jvm_test::env();
  jvm_test::take_java_calls();
  run_on(env, jvm_test::take_java_calls);
}

}  // namespace
