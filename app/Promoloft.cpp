#include "app/Promoloft.h"

#include "app/java_call.h"

#ifndef TARMACLET_PROMO_CLASS
#define TARMACLET_PROMO_CLASS "com/sdk/promoloft/PromoLoftBridge"
#endif

const char* const PromoloftClassName = TARMACLET_PROMO_CLASS;

void Promoloft::showMoreApps() {
  call_static_void(PromoloftClassName, "moreApps", "()V");
}

void Promoloft::showInterstitialAds() {
  call_static_void(PromoloftClassName, "interstitialAd", "()V");
}

void Promoloft::showBannerAdsBottom() {
  call_static_void(PromoloftClassName, "bannerAdBottom", "()V");
}

void Promoloft::hideBannerAds() {
  call_static_void(PromoloftClassName, "hideBanner", "()V");
}

void Promoloft::showRectangleBanner(rectangleBannerPostion position) {
  call_static_void(PromoloftClassName, "showRectangleBanner", "(I)V", int(position));
}

void Promoloft::hideRectangleBanner() {
  call_static_void(PromoloftClassName, "rectangleBannerHide", "()V");
}
