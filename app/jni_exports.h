#pragma once
// The library's entries from the Java side, with C linkage and the names the Java classes bind to.

#include <jni.h>

extern "C" {

// Called by the host activity once the library is loaded, before the engine starts: makes the
// application object.
JNIEXPORT void tarmaclet_app_init(JNIEnv* env);

// The ad service's rewarded video; each forwards to the registered reward listener, if any.
JNIEXPORT void JNICALL Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardADLoaded(JNIEnv* env,
                                                                                               jclass cls);
JNIEXPORT void JNICALL
Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnRewardAdFailedToLoad(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_sdk_promoloft_PromoLoftRewardedAdmob_PromoLoftOnUserEarnedReward(JNIEnv* env,
                                                                                                 jclass cls);
}
