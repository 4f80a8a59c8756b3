#pragma once
// What the ad service's rewarded video reports back. The game registers no listener.

class PromoLoftRewardListener {
 public:
  virtual ~PromoLoftRewardListener() = default;
  virtual void OnRewardADLoaded() = 0;
  virtual void OnRewardAdFailedToLoad() = 0;
  virtual void OnUserEarnedReward() = 0;
};
