#include "engine/services/rng.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/platform.h"

namespace eng {
namespace {

// splitmix64: tiny, fast and good enough for a game; the same seed gives the same run everywhere.
constexpr std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The 32-bit source runs on its own stream so that queueing or drawing one never shifts the other.
constexpr std::uint64_t u32_stream = 0x5851f42d4c957f2dull;

constexpr std::uint64_t c_seed_state(unsigned seed) {
  std::uint64_t mixed = seed;
  return splitmix(mixed);
}

std::uint64_t c_state = c_seed_state(1);

std::function<std::int64_t()>& now_source() {
  static std::function<std::int64_t()> source;
  return source;
}

// A fixed moment (14 Nov 2023), so shuffles seeded by the time differ over a run but not between runs.
constexpr std::int64_t base_seconds = 1'700'000'000;

}  // namespace

Rng& Rng::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Rng& rng = *new Rng();
  return rng;
}

void Rng::seed(std::uint64_t n) {
  seed_ = n;
  state_ = n;
  u32_state_ = n ^ u32_stream;
}

std::uint64_t Rng::next64() {
  return splitmix(state_);
}

int Rng::int_in(int lo, int hi) {
  if (!ints_.empty()) {
    int value = ints_.front();
    ints_.pop_front();
    if (value < std::min(lo, hi) || value > std::max(lo, hi))
      log_debug("scripted integer %d is outside [%d, %d]; returned as queued", value, lo, hi);
    return value;
  }
  if (lo > hi) {
    log_debug("integer range [%d, %d] is reversed; drawing from [%d, %d]", lo, hi, hi, lo);
    std::swap(lo, hi);
  }
  std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
  // Rejection keeps every value equally likely.
  std::uint64_t threshold = (0 - span) % span;
  std::uint64_t x = next64();
  while (x < threshold) x = next64();
  return int(std::int64_t(lo) + std::int64_t(x % span));
}

double Rng::real_in(double lo, double hi) {
  if (!reals_.empty()) {
    double value = reals_.front();
    reals_.pop_front();
    return value;
  }
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    log_debug("real range [%f, %f) is not usable; returning 0", lo, hi);
    return 0;
  }
  if (lo > hi) {
    log_debug("real range [%f, %f) is reversed; drawing from [%f, %f)", lo, hi, hi, lo);
    std::swap(lo, hi);
  }
  if (lo == hi) return lo;
  double unit = double(next64() >> 11) * 0x1.0p-53;  // [0, 1)
  double value = lo + (hi - lo) * unit;
  // Rounding can land on hi itself; hi is never drawn.
  if (value >= hi) value = std::nextafter(hi, lo);
  return value;
}

std::uint32_t Rng::u32() {
  if (!u32s_.empty()) {
    std::uint32_t value = u32s_.front();
    u32s_.pop_front();
    return value;
  }
  return std::uint32_t(splitmix(u32_state_) >> 32);
}

void Rng::reset() {
  ints_.clear();
  reals_.clear();
  u32s_.clear();
  seed(seed_);
  c_srand(1);
}

int c_rand() {
  return int(splitmix(c_state) >> 33);
}

void c_srand(unsigned seed) {
  c_state = c_seed_state(seed);
}

std::int64_t now_seconds() {
  if (now_source()) return now_source()();
  Ticks now = service_now();
  return base_seconds + (now >= 0 ? now / ticks_per_second : 0);
}

void set_now_seconds(std::function<std::int64_t()> source) {
  now_source() = std::move(source);
}

}  // namespace eng
