#pragma once
// Engine time: integer ticks of 1/6,000,000 s, so 1/60 s is exactly 100,000 ticks.

#include <cstdint>

namespace eng {

using Ticks = std::int64_t;
inline constexpr Ticks ticks_per_second = 6'000'000;
inline constexpr Ticks frame_ticks = ticks_per_second / 60;

// Negative and non-finite durations become 0 (with a log line).
Ticks to_ticks(double seconds);
inline double to_seconds(Ticks t) {
  return double(t) / double(ticks_per_second);
}

}  // namespace eng
