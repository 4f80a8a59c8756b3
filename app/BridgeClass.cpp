/*
 * Forwards the game's requests to the ad service's wrappers or, for rating and exit, to static
 * Java methods of the host activity; showing either kind of banner also hides the other.
 */
#include "app/BridgeClass.h"

#include "app/Promoloft.h"
#include "engine/services/jni_util.h"
#include "shell/globals.h"

float BridgeClass::scaleMyView() {
  return 1.0f;
}

void BridgeClass::showAd() {
  Promoloft::hideRectangleBanner();
  Promoloft::showBannerAdsBottom();
}

void BridgeClass::showBoxAd() {
  adShown = true;
  Promoloft::showRectangleBanner(Promoloft::code_4);
  Promoloft::hideBannerAds();
}

void BridgeClass::admobFullAd() {
  Promoloft::showInterstitialAds();
}

void BridgeClass::MoreGame() {
  Promoloft::showMoreApps();
}

void BridgeClass::RateGame() {
  eng::jni::call_static(AppActivityClassName, "launchMarket");
}

void BridgeClass::exitGame() {
  eng::jni::call_static(AppActivityClassName, "popup1");
}
