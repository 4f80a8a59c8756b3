/*
 * Small value types for layout and colour, with memberwise equality and stream output for readable
 * messages. Rect2f stores an origin and a size and works out its far edges on demand. Its hit and
 * overlap tests both check for emptiness first, so a rectangle without area matches nothing.
 */
#pragma once
// Value types for points, sizes, rectangles and colours.

#include <cstdint>
#include <ostream>

namespace eng {

struct Vec2f {
  constexpr Vec2f() = default;
  constexpr Vec2f(float x_, float y_) : x(x_), y(y_) {}
  float x = 0;
  float y = 0;
  // Compares floats exactly, with no tolerance, so results reached by different arithmetic may
  // differ.
  friend bool operator==(Vec2f, Vec2f) = default;
  friend Vec2f operator+(Vec2f a, Vec2f b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2f operator-(Vec2f a, Vec2f b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2f operator*(Vec2f a, float s) { return {a.x * s, a.y * s}; }
};

struct Size2f {
  float w = 0;
  float h = 0;
  friend bool operator==(Size2f, Size2f) = default;
};

// Edges count as inside; a rectangle with no width or height is empty and holds nothing.
struct Rect2f {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  float min_x() const { return x; }
  float max_x() const { return x + w; }
  float min_y() const { return y; }
  float max_y() const { return y + h; }
  // Written as a negated test so that a NaN size counts as empty, as zero and negative sizes do.
  bool empty() const { return !(w > 0) || !(h > 0); }
  // With x 0 and w 10, both 0 and 10 are inside horizontally, so a point on an edge shared by two
  // rectangles belongs to both.
  bool contains(Vec2f p) const {
    return !empty() && p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y();
  }
  // Touching is enough: spans 0 to 10 and 10 to 20 meet when the vertical spans do too.
  bool meets(const Rect2f& o) const {
    return !empty() && !o.empty() && min_x() <= o.max_x() && o.min_x() <= max_x() && min_y() <= o.max_y() &&
           o.min_y() <= max_y();
  }
  Vec2f centre() const { return {x + w / 2, y + h / 2}; }
  friend bool operator==(const Rect2f&, const Rect2f&) = default;
};

// Starts as white, full in each channel.
struct Rgb {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  friend bool operator==(Rgb, Rgb) = default;
};

inline std::ostream& operator<<(std::ostream& out, Vec2f v) {
  return out << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, Size2f s) {
  return out << "(" << s.w << " x " << s.h << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Rect2f& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}
inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  // Without the casts the stream would print the bytes as characters, not numbers.
  return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

}  // namespace eng
