/*
 * Checks the random source, the C-style generator and the clock in seconds. Range tests draw
 * thousands of values and look at the extremes, while the others rely on queued values or a fixed
 * seed. Generator and clock are engine-wide, so tests put back what they replace.
 */
#include "engine/services/rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "services_fixture.h"

namespace eng {
namespace {

using RngTest = ServicesTest;

TEST_F(RngTest, IntegersReachBothEnds) {
  struct Range {
    int lo, hi;
  };
  for (Range r : {Range{1, 7}, Range{1, 4}, Range{-3, 3}, Range{5, 5}, Range{0, 1}}) {
    // Start at the opposite ends, so the first draw replaces both. With seven values, 5000 draws
    // practically cannot miss an end.
    int low = r.hi, high = r.lo;
    for (int i = 0; i < 5000; ++i) {
      int v = Rng::get().int_in(r.lo, r.hi);
      ASSERT_GE(v, r.lo);
      ASSERT_LE(v, r.hi);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_EQ(low, r.lo) << r.lo << ".." << r.hi;
    EXPECT_EQ(high, r.hi) << r.lo << ".." << r.hi;
  }
  int wide = Rng::get().int_in(-2147483647 - 1, 2147483647);  // the whole int range does not overflow
  (void)wide;
}

TEST_F(RngTest, RealsNeverReachTheUpperEnd) {
  struct Range {
    double lo, hi;
  };
  // The next double after 1.0, so 1.0 is the only value allowed in that range; scaling a fraction
  // could easily round up to the excluded end.
  const double tiny_hi = std::nextafter(1.0, 2.0);
  for (Range r : {Range{5.1, 5.2}, Range{1.5, 2.5}, Range{0, 1}, Range{1.0, tiny_hi}, Range{-1e300, 1e300}}) {
    double high = r.lo;
    for (int i = 0; i < 5000; ++i) {
      double v = Rng::get().real_in(r.lo, r.hi);
      ASSERT_GE(v, r.lo);
      ASSERT_LT(v, r.hi);
      high = std::max(high, v);
    }
    // Picks the ranges of width 0.1 and 1, leaving out the one too narrow and the one too wide for
    // this check.
    if (r.hi - r.lo > 1e-6 && r.hi - r.lo < 2) {  // the top of a usable range is reached
      EXPECT_GT(high, r.lo + (r.hi - r.lo) * 0.99) << r.lo;
    }
  }
  EXPECT_EQ(Rng::get().real_in(2.0, 2.0), 2.0);
}

TEST_F(RngTest, CRandStaysInItsRangeAndTheShuffleIndexInBounds) {
  c_srand(12345);
  std::vector<int> first;
  for (int i = 0; i < 10000; ++i) {
    int v = c_rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, c_rand_max);
    first.push_back(v);
    // The shuffle step for i = 0..n-2: j = i + rand() / (RAND_MAX / (n - i) + 1) must stay below n.
    const int n = 10, k = i % (n - 1);
    // The quotient stays below n - k. For k = 8 the divisor is c_rand_max / 2 + 1, so even the
    // largest v gives 1 and index 9.
    EXPECT_LT(k + v / (c_rand_max / (n - k) + 1), n);
  }
  EXPECT_GT(*std::max_element(first.begin(), first.end()), c_rand_max / 2);
  c_srand(12345);
  for (int expected : {first[0], first[1], first[2]}) EXPECT_EQ(c_rand(), expected);
}

TEST_F(RngTest, QueuedValuesComeFirstAndAsIs) {
  Rng& rng = Rng::get();
  rng.queue_int({7, 99});
  rng.queue_real({3.1});
  rng.queue_u32({4294967295u});
  EXPECT_EQ(rng.int_in(1, 7), 7);
  // Queued values skip the range check, so a test can force any result. Each kind has its own
  // queue, used up in order before real draws resume.
  EXPECT_EQ(rng.int_in(1, 7), 99);  // outside the range, still returned
  EXPECT_EQ(rng.real_in(2.5, 3.1), 3.1);
  EXPECT_EQ(rng.u32(), 4294967295u);
  EXPECT_EQ(rng.queued(), 0u);
  int drawn = rng.int_in(1, 7);
  EXPECT_TRUE(drawn >= 1 && drawn <= 7);

  rng.queue_int({5});
  rng.reset();  // a new run drops what was queued
  EXPECT_EQ(rng.queued(), 0u);
}

TEST_F(RngTest, TheSameSeedGivesTheSameRunAndResetComesBackToIt) {
  Rng& rng = Rng::get();
  rng.seed(42);
  std::vector<double> first = {double(rng.int_in(0, 1000)), rng.real_in(0, 1), double(rng.u32())};
  // Moves the generator on, so the reset has something to undo; it must return to seed 42.
  rng.int_in(0, 1000);
  rng.reset();
  std::vector<double> again = {double(rng.int_in(0, 1000)), rng.real_in(0, 1), double(rng.u32())};
  EXPECT_EQ(first, again);
  rng.seed(43);
  EXPECT_NE(first[2], double(rng.u32()));
}

TEST_F(RngTest, NowSecondsFollowsSimulatedTimeNotTheWallClock) {
  const std::int64_t start = now_seconds();
  advance(2.5);
  // The clock gives whole seconds, so the half is cut off.
  EXPECT_EQ(now_seconds(), start + 2);
  set_now_seconds([] { return std::int64_t(77); });
  EXPECT_EQ(now_seconds(), 77);
  // An empty function brings back simulated time, which kept its 2.5 s meanwhile.
  set_now_seconds({});
  EXPECT_EQ(now_seconds(), start + 2);
}

}  // namespace
}  // namespace eng
