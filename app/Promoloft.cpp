/*
 * Turns each ad operation into one static Java call, found by method name on the class in
 * PromoloftClassName; no state is kept and no result comes back.
 */
#include "app/Promoloft.h"

#include "engine/services/jni_util.h"

#ifndef TARMACLET_PROMO_CLASS
// Applies only when the build has not defined the macro.
#define TARMACLET_PROMO_CLASS "com/sdk/promoloft/PromoLoftBridge"
#endif

const char* const PromoloftClassName = TARMACLET_PROMO_CLASS;

void Promoloft::showMoreApps() {
  eng::jni::call_static(PromoloftClassName, "moreApps");
}

void Promoloft::showInterstitialAds() {
  eng::jni::call_static(PromoloftClassName, "interstitialAd");
}

void Promoloft::showBannerAdsBottom() {
  eng::jni::call_static(PromoloftClassName, "bannerAdBottom");
}

void Promoloft::hideBannerAds() {
  eng::jni::call_static(PromoloftClassName, "hideBanner");
}

void Promoloft::showRectangleBanner(rectangleBannerPostion position) {
  // The enum travels as a plain int, so Java receives 4 for code_4.
  eng::jni::call_static(PromoloftClassName, "showRectangleBanner", int(position));
}

void Promoloft::hideRectangleBanner() {
  eng::jni::call_static(PromoloftClassName, "rectangleBannerHide");
}
