package tarmaclet.jvmtest;

import com.sdk.promoloft.PromoLoftRewardedAdmob;

// Drives the rewarded-ad natives the way the ad service does: from Java, on the library it loaded.
public final class RewardCaller {
  private static Thread worker;
  private static volatile Throwable failure;

  private RewardCaller() {}

  public static void load(String libraryPath) {
    System.load(libraryPath);
  }

  public static void callAll() {
    PromoLoftRewardedAdmob.PromoLoftOnRewardADLoaded();
    PromoLoftRewardedAdmob.PromoLoftOnRewardAdFailedToLoad();
    PromoLoftRewardedAdmob.PromoLoftOnUserEarnedReward();
  }

  // The three callbacks, `rounds` times over, on a Java thread of its own.
  public static synchronized void start(int rounds) {
    failure = null;
    worker = new Thread(() -> {
      try {
        for (int i = 0; i < rounds; ++i) {
          callAll();
          if (i % 64 == 0) Thread.yield();
        }
      } catch (Throwable t) {
        failure = t;
      }
    }, "ad-service");
    worker.start();
  }

  public static synchronized boolean running() {
    return worker != null && worker.isAlive();
  }

  // Waits for the thread; what it threw, or an empty text.
  public static synchronized String finish() throws InterruptedException {
    if (worker != null) worker.join();
    worker = null;
    return failure == null ? "" : failure.toString();
  }
}
