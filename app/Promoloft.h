#pragma once
// The ad and cross-promotion service's Java bridge class, one static call per operation.

#include "app/PromoLoftRewardListener.h"

class Promoloft {
 public:
  // Where the service puts its rectangle banner; the game only ever asks for 4.
  enum rectangleBannerPostion : int { code_4 = 4 };

  Promoloft() = delete;

  static void showMoreApps();
  static void showInterstitialAds();
  static void showBannerAdsBottom();
  static void hideBannerAds();
  static void showRectangleBanner(rectangleBannerPostion position);
  static void hideRectangleBanner();
};

// The JNI class path of the service's bridge class (a build setting).
extern const char* const PromoloftClassName;
