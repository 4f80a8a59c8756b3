// The rewarded-ad natives called from Java on the shared library the build makes, loaded by its path.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/PromoLoftRewardListener.h"
#include "app/jni_exports.h"
#include "engine/headless/harness.h"
#include "jvm/java_host.h"
#include "player/scripts/game_flow.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"

namespace {

// Counts callbacks that may come from a Java thread while the test's thread reads the totals,
// hence the atomic counters. The order list is guarded by the lock.
struct CountingListener : PromoLoftRewardListener {
  std::atomic<long long> loaded{0}, failed{0}, earned{0};
  std::mutex order_lock;
  std::vector<std::string> order;

  void OnRewardADLoaded() override { note(loaded, "loaded"); }
  void OnRewardAdFailedToLoad() override { note(failed, "failed to load"); }
  void OnUserEarnedReward() override { note(earned, "earned"); }

 private:
  void note(std::atomic<long long>& count, const char* what) {
    ++count;
    std::lock_guard<std::mutex> hold(order_lock);
    // Sixteen entries are enough to check the order of a round, and the cap keeps thousands of
    // rounds from growing the list.
    if (order.size() < 16) order.push_back(what);
  }
};

// The callbacks read the pointer atomically; the test writes it the same way while they run.
void set_listener(PromoLoftRewardListener* listener) {
  std::atomic_ref<PromoLoftRewardListener*>(promoLoftRewardListener).store(listener);
}

class RewardedAdTest : public ::testing::Test {
 protected:
  RewardedAdTest() {
    // The comma expression turns the registration into a value for the static, so the reset is
    // registered once per process and not once per test.
    static const bool registered = (eng::test::Harness::on_new_run(reset_game_globals), true);
    (void)registered;
    jvm_test::load_game_library();
  }
  // The listeners live on the test's stack, so the global pointer must not outlast the test.
  ~RewardedAdTest() override { set_listener(nullptr); }
};

TEST_F(RewardedAdTest, EachNativeReachesTheListener) {
  CountingListener listener;
  set_listener(&listener);
  jvm_test::call_void(jvm_test::kRewardCaller, "callAll", "()V");
  EXPECT_EQ(listener.order, (std::vector<std::string>{"loaded", "failed to load", "earned"}));
}

TEST_F(RewardedAdTest, WithoutAListenerTheNativesDoNothing) {
  CountingListener listener;
  set_listener(nullptr);
  jvm_test::call_void(jvm_test::kRewardCaller, "callAll", "()V");
  EXPECT_TRUE(listener.order.empty());
  EXPECT_EQ(promoLoftRewardListener, nullptr);
  EXPECT_FALSE(jvm_test::env()->ExceptionCheck());
}

TEST_F(RewardedAdTest, CallbacksFromAnotherJavaThreadWhileTheGameSteps) {
  eng::test::Harness h;
  player::Player p(h, true);
  tarmaclet_app_init(jvm_test::env());
  ASSERT_TRUE(h.launch(*AppDelegate::instance()));
  ASSERT_TRUE(player::reach_title(p));

  CountingListener listener;
  jvm_test::call_void(jvm_test::kRewardCaller, "start", "()V");
  // The listener comes and goes every frame while the title screen runs (and calls Java itself).
  int frames = 0;
  for (; frames < 20000; ++frames) {
    // Even frames set the listener and odd frames take it away, so callbacks meet both states and
    // the change between them.
    set_listener(frames % 2 == 0 ? &listener : nullptr);
    h.step();
    // Runs at least 121 frames, and then until Java has done 2000 rounds; the loop's limit of
    // 20000 ends the test even if the rounds never come.
    if (frames >= 120 && jvm_test::call_long(jvm_test::kRewardCaller, "rounds") >= 2000) break;
  }
  set_listener(nullptr);
  EXPECT_EQ(jvm_test::call_string(jvm_test::kRewardCaller, "finish"), "");
  const long long rounds = jvm_test::call_long(jvm_test::kRewardCaller, "rounds");
  EXPECT_GE(rounds, 2000) << "after " << frames << " frames";
  // Rounds that meet a null pointer are not counted, so the number of rounds is an upper bound and
  // no exact total can be expected.
  for (const auto* count : {&listener.loaded, &listener.failed, &listener.earned})
    EXPECT_LE(count->load(), rounds);
  EXPECT_NE(h.scene_as<MainScreen>(), nullptr);
  EXPECT_TRUE(p.failures().empty());

  // Afterwards one more round from this thread reaches the listener once each.
  const long long before = listener.loaded + listener.failed + listener.earned;
  // The totals so far depend on thread timing, so only the difference is checked: one callback of
  // each kind makes 3.
  set_listener(&listener);
  jvm_test::call_void(jvm_test::kRewardCaller, "callAll", "()V");
  EXPECT_EQ(listener.loaded + listener.failed + listener.earned, before + 3);
  // Empties the record of what the title screen called, so that a later test does not find it.
  jvm_test::take_java_calls();
}

}  // namespace
