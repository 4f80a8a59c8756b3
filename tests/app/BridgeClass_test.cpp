// The Java bridge: which static Java method each operation calls, a missing method, and the
// rewarded-video callbacks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/BridgeClass.h"
#include "app/PromoLoftRewardListener.h"
#include "app/Promoloft.h"
#include "app/jni_exports.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"

namespace {

using game_test::GameTest;

// One Java call as the bridge should make it; arg is empty for ()V methods and holds the int for
// (I)V ones.
struct Expected {
  const char* class_path;
  const char* method;
  const char* signature;
  std::optional<int> arg;
};

struct BridgeCase {
  const char* name;
  std::function<void()> call;
  // In call order, since the calls are compared by position.
  std::vector<Expected> java;
};

std::vector<BridgeCase> bridge_cases() {
  return {
      {"showAd",
       BridgeClass::showAd,
       {{PromoloftClassName, "rectangleBannerHide", "()V", {}},
        {PromoloftClassName, "bannerAdBottom", "()V", {}}}},
      {"showBoxAd",
       BridgeClass::showBoxAd,
       {{PromoloftClassName, "showRectangleBanner", "(I)V", 4},
        {PromoloftClassName, "hideBanner", "()V", {}}}},
      {"admobFullAd", BridgeClass::admobFullAd, {{PromoloftClassName, "interstitialAd", "()V", {}}}},
      {"MoreGame", BridgeClass::MoreGame, {{PromoloftClassName, "moreApps", "()V", {}}}},
      {"RateGame", BridgeClass::RateGame, {{AppActivityClassName, "launchMarket", "()V", {}}}},
      {"exitGame", BridgeClass::exitGame, {{AppActivityClassName, "popup1", "()V", {}}}},
  };
}

// Position counts: for showBoxAd the rectangle must be requested before the bottom banner is
// hidden.
TEST_F(GameTest, EachBridgeOperationCallsItsJavaMethods) {
  for (const BridgeCase& c : bridge_cases()) {
    SCOPED_TRACE(c.name);
    h.jni().clear();
    c.call();
    const auto& calls = h.jni().calls();
    // Stops here when the counts differ, because the loop below indexes c.java by the number of
    // recorded calls.
    ASSERT_EQ(calls.size(), c.java.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].class_path, c.java[i].class_path);
      EXPECT_EQ(calls[i].method, c.java[i].method);
      EXPECT_EQ(calls[i].signature, c.java[i].signature);
      EXPECT_EQ(calls[i].arg, c.java[i].arg);
    }
    EXPECT_EQ(h.jni().live_local_refs(), 0);
    EXPECT_TRUE(h.jni().faults().empty());
  }
}

TEST_F(GameTest, BoxAdMarksTheAdShownAndTheViewScaleIsOne) {
  // Checked first, so that the true below can only come from showBoxAd.
  EXPECT_FALSE(adShown);
  BridgeClass::showBoxAd();
  EXPECT_TRUE(adShown);
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
}

TEST_F(GameTest, AMissingJavaMethodLeavesTheCallWithoutEffect) {
  h.jni().set_missing(AppActivityClassName, "launchMarket");
  BridgeClass::RateGame();
  EXPECT_EQ(h.jni().count("launchMarket"), 0);
  // In JNI a failed method lookup leaves an exception pending, so the bridge has to clear it and
  // still release its local references.
  EXPECT_FALSE(h.jni().exception_pending());
  EXPECT_EQ(h.jni().live_local_refs(), 0);
  // The other method of the same class still works.
  BridgeClass::exitGame();
  EXPECT_EQ(h.jni().count("popup1"), 1);
}

// A Java method that throws must not leave its exception pending for the next Java call of the game.
TEST_F(GameTest, AJavaMethodThatThrowsLeavesTheNextCallWorking) {
  for (const BridgeCase& c : bridge_cases()) {
    SCOPED_TRACE(c.name);
    h.jni().reset();
    // Only the operation's first method throws. For showAd and showBoxAd the count of 2 below
    // therefore proves that the second method is called in spite of it.
    h.jni().set_throwing(c.java[0].class_path, c.java[0].method);
    c.call();
    EXPECT_FALSE(h.jni().exception_pending());
    // Each Java method of the operation was reached, and a later operation still reaches its own.
    EXPECT_EQ(h.jni().calls().size(), c.java.size());
    // In the MoreGame case this calls the throwing method a second time; the last recorded call is
    // moreApps either way.
    BridgeClass::MoreGame();
    EXPECT_EQ(h.jni().calls().back().method, "moreApps");
    EXPECT_EQ(h.jni().live_local_refs(), 0);
    EXPECT_TRUE(h.jni().faults().empty()) << h.jni().faults().front();
  }
}

// Writes down each callback as a word, so one comparison of the vector covers which were heard,
// how often and in what order.
struct CountingListener : PromoLoftRewardListener {
  std::vector<std::string> heard;
  void OnRewardADLoaded() override { heard.push_back("loaded"); }
  void OnRewardAdFailedToLoad() override { heard.push_back("failed"); }
  void OnUserEarnedReward() override { heard.push_back("earned"); }
};

// Calls the exported functions directly, in a fixed order that the listener test relies on; the
// class argument is null.
void all_three_callbacks(JNIEnv* env) {
  Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardADLoaded(env, nullptr);
  Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardAdFailedToLoad(env, nullptr);
  Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnUserEarnedReward(env, nullptr);
}

TEST_F(GameTest, RewardCallbacksDoNothingWithoutAListener) {
  // A listener left registered by an earlier test would make the rest meaningless, so the test
  // stops here.
  ASSERT_EQ(promoLoftRewardListener, nullptr);
  all_three_callbacks(h.jni().env());
  EXPECT_TRUE(h.jni().calls().empty());
}

TEST_F(GameTest, RewardCallbacksForwardToARegisteredListener) {
  CountingListener listener;
  promoLoftRewardListener = &listener;
  all_three_callbacks(h.jni().env());
  // listener lives on this function's stack, so the global must let go of it before the test
  // returns.
  promoLoftRewardListener = nullptr;
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded", "failed", "earned"}));
}

}  // namespace
