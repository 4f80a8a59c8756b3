#pragma once
// A bar-type progress display over a sprite's picture: the covered part grows from the midpoint along
// the change rate as the percentage goes from 0 to 100. Headless keeps the values; drawing covers the rest.

#include <string_view>

#include "engine/scene/node.h"

namespace eng {

class Sprite;

class ProgressBar : public Node {
 public:
  // The sprite is kept (not as a child); its picture gives the bar its size. A null sprite gives an
  // empty bar and one log line.
  static ProgressBar* create(Sprite* sprite);
  static ProgressBar* create(std::string_view picture);
  ProgressBar();
  ~ProgressBar() override;

  // Clamped to 0..100; starts at 0.
  void set_percent(float percent);
  float percent() const { return percent_; }
  void set_midpoint(Vec2f m) { midpoint_ = m; }
  Vec2f midpoint() const { return midpoint_; }
  void set_rate(Vec2f r) { rate_ = r; }
  Vec2f rate() const { return rate_; }
  Sprite* sprite() const { return sprite_; }
  std::string_view picture_file() const override;

 private:
  void set_sprite(Sprite* sprite);

  Sprite* sprite_ = nullptr;
  float percent_ = 0;
  Vec2f midpoint_{0.5f, 0.5f};
  Vec2f rate_{1, 1};
};

}  // namespace eng
