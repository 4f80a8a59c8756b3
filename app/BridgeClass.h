#pragma once
// The game's only door to the Java side: the host activity (exit dialog, rating page) and the ad
// service (banners, interstitial, more-apps page). Scenes call these and never touch JNI.

#include "engine/scene/layer.h"

class BridgeClass : public eng::Layer {
 public:
  // The vertical scale every scene layer keeps; the design fills the frame, so it is 1.
  static float scaleMyView();
  // Bottom banner (the rectangle banner goes away first).
  static void showAd();
  // Rectangle banner in place of the bottom banner, for the exit popup.
  static void showBoxAd();
  // Full-screen interstitial.
  static void admobFullAd();
  static void MoreGame();
  // The store's rating page, through the host activity.
  static void RateGame();
  // The app's exit dialog, through the host activity.
  static void exitGame();
};
