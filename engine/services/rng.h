#pragma once
// Random sources, one generator each, shared by the whole game: the engine's uniform integers and reals,
// an unsigned 32-bit source standing in for the phone's arc4random, and a C-style rand/srand. All are
// seedable and deterministic; tests can also queue the next values outright.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>

namespace eng {

class Rng {
 public:
  static Rng& get();
  Rng() { seed(1); }

  // Both ends included.
  int int_in(int lo, int hi);
  // lo included, hi excluded.
  double real_in(double lo, double hi);
  std::uint32_t u32();

  // Seeds the integer/real generator and the 32-bit source; reset() comes back to this seed.
  void seed(std::uint64_t n);
  std::uint64_t seed_value() const { return seed_; }

  // Scripted values: each call takes the front of its queue as is (even outside the asked range)
  // before falling back to the generator.
  void queue_int(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
  void queue_real(std::initializer_list<double> values) { reals_.insert(reals_.end(), values); }
  void queue_u32(std::initializer_list<std::uint32_t> values) { u32s_.insert(u32s_.end(), values); }
  std::size_t queued() const { return ints_.size() + reals_.size() + u32s_.size(); }

  // A new run: queues emptied, every source reseeded as at start (the C-style one with 1).
  void reset();

 private:
  std::uint64_t next64();

  std::uint64_t seed_ = 1;
  std::uint64_t state_ = 0;
  std::uint64_t u32_state_ = 0;
  std::deque<int> ints_;
  std::deque<double> reals_;
  std::deque<std::uint32_t> u32s_;
};

// 0..2147483647, like the C library's rand with that RAND_MAX; srand(1) until seeded.
inline constexpr int c_rand_max = 2147483647;
int c_rand();
void c_srand(unsigned seed);

// "The current time in seconds" for the game's srand(time) before a shuffle. Never the wall clock: by
// default a fixed moment plus the service clock's seconds (platform.h), so it moves with simulated time.
std::int64_t now_seconds();
// An empty function restores the default.
void set_now_seconds(std::function<std::int64_t()> source);

}  // namespace eng
