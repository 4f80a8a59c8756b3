#include "app/jni_exports.h"

#include <atomic>

#include "app/AppDelegate.h"
#include "app/PromoLoftRewardListener.h"
#include "engine/core/log.h"
#include "engine/services/jni_util.h"
#include "shell/globals.h"

namespace {

// Android's debug priority.
constexpr int kLogDebug = 3;

// The callbacks come from a Java thread of the ad service, so the pointer is read atomically.
PromoLoftRewardListener* reward_listener() {
  return std::atomic_ref<PromoLoftRewardListener*>(promoLoftRewardListener).load();
}

}  // namespace

extern "C" {

JNIEXPORT void tarmaclet_app_init(JNIEnv* env) {
  eng::platform_log(kLogDebug, "main", "tarmaclet: creating the application");
  // The Java calls of this thread use it until the engine's own thread takes over.
  if (env != nullptr) eng::jni::set_env(env);
  AppDelegate::create_instance();
}

JNIEXPORT void JNICALL Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardADLoaded(JNIEnv*,
                                                                                               jclass) {
  if (PromoLoftRewardListener* listener = reward_listener()) listener->OnRewardADLoaded();
}

JNIEXPORT void JNICALL Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardAdFailedToLoad(JNIEnv*,
                                                                                                     jclass) {
  if (PromoLoftRewardListener* listener = reward_listener()) listener->OnRewardAdFailedToLoad();
}

JNIEXPORT void JNICALL Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnUserEarnedReward(JNIEnv*,
                                                                                                 jclass) {
  if (PromoLoftRewardListener* listener = reward_listener()) listener->OnUserEarnedReward();
}
}
