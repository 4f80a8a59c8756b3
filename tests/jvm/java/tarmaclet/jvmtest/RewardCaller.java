package tarmaclet.jvmtest;

import com.sdk.promoloft.PromoLoftRewardedAdmob;

// Drives the rewarded-ad natives the way the ad service does: from Java, on the library it loaded.
public final class RewardCaller {
  private static Thread worker;
  private static volatile Throwable failure;
  private static volatile boolean stop;
  private static volatile long rounds;

  private RewardCaller() {}

  public static void load(String libraryPath) {
    System.load(libraryPath);
  }

  public static void callAll() {
    PromoLoftRewardedAdmob.PromoLoftOnRewardADLoaded();
    PromoLoftRewardedAdmob.PromoLoftOnRewardAdFailedToLoad();
    PromoLoftRewardedAdmob.PromoLoftOnUserEarnedReward();
  }

  // The three callbacks over and over on a Java thread of its own, until finish().
  public static synchronized void start() {
    failure = null;
    stop = false;
    rounds = 0;
    worker = new Thread(() -> {
      try {
        while (!stop) {
          callAll();
          rounds = rounds + 1;  // only this thread writes it
          if (rounds % 64 == 0) Thread.yield();
        }
      } catch (Throwable t) {
        failure = t;
      }
    }, "ad-service");
    worker.start();
  }

  // Rounds of the three callbacks made so far.
  public static long rounds() {
    return rounds;
  }

  // Stops the thread and waits for it; what it threw, or an empty text.
  public static synchronized String finish() throws InterruptedException {
    stop = true;
    if (worker != null) worker.join();
    worker = null;
    return failure == null ? "" : failure.toString();
  }
}
