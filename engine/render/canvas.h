#pragma once
// A picture in memory, in frame pixels (y down), that the renderer draws into and that can be saved as
// a PNG file. Desktop builds only: the library a Java host loads has no renderer.
//
//   eng::Canvas canvas({1024, 768});
//   eng::Renderer().draw_screen(canvas);
//   canvas.save_png("title.png");

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/geometry.h"

namespace eng {

struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend bool operator==(Pixel, Pixel) = default;
};

inline std::ostream& operator<<(std::ostream& out, Pixel p) {
  return out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

class Canvas {
 public:
  // Sizes below one pixel become one pixel; the canvas starts transparent black.
  explicit Canvas(Size2f pixels);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&&) noexcept;
  Canvas& operator=(Canvas&&) noexcept;

  // A PNG file read back; none (and one log line) when it cannot be read.
  static std::optional<Canvas> from_png(const std::string& path);

  int width() const;
  int height() const;
  // Opaque black everywhere.
  void clear();
  // Colour at a pixel (from the top-left corner), not premultiplied; transparent outside the canvas.
  Pixel pixel(int x, int y) const;
  // False (and one log line) when the file cannot be written.
  bool save_png(const std::string& path) const;
  // Draws this canvas scaled into a rectangle of another one (pixels, from its top-left corner).
  void draw_into(Canvas& target, Rect2f where) const;

  // The renderer's handle on the picture (a cairo_surface_t).
  void* surface() const;

 private:
  struct Surface;
  std::unique_ptr<Surface> surface_;
};

}  // namespace eng
