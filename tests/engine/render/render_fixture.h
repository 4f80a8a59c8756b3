#pragma once
// Shared pieces for the renderer tests: colour checks with a small tolerance for antialiasing and
// rounding, and window (design) points turned into canvas pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/geometry.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"

namespace render_test {

// The pixel a window point falls in, on a canvas that shows the whole 1024 x 768 design area.
inline eng::Pixel at(const eng::Canvas& canvas, eng::Vec2f window) {
  const int x = int(std::floor(window.x * canvas.width() / 1024.0));
  const int y = int(std::floor((768.0 - window.y) * canvas.height() / 768.0));
  return canvas.pixel(x, y);
}

inline eng::Rgb blend(eng::Rgb under, eng::Rgb over, double alpha) {
  auto mix = [alpha](int u, int o) { return std::uint8_t(std::lround(u * (1 - alpha) + o * alpha)); };
  return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

inline ::testing::AssertionResult looks(eng::Pixel got, eng::Rgb want, int tolerance = 3) {
  const bool close = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                     std::abs(got.b - want.b) <= tolerance && got.a == 255;
  if (close) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

inline const eng::Rgb black{0, 0, 0};

}  // namespace render_test
