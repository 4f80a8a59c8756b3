package com.sdk.promoloft;

// The ad service's rewarded video: it reports to the game through these natives.
public final class PromoLoftRewardedAdmob {
  private PromoLoftRewardedAdmob() {}

  public static native void PromoLoftOnRewardADLoaded();

  public static native void PromoLoftOnRewardAdFailedToLoad();

  public static native void PromoLoftOnUserEarnedReward();
}
