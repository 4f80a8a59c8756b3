/*
 * Wraps a sprite as the source of a bar's size and picture name, and keeps the percentage in
 * range. Both create overloads meet in the one that takes a sprite, so a null sprite is handled
 * there.
 */
#include "engine/scene/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/make.h"
#include "engine/scene/sprite.h"

namespace eng {

ProgressBar* ProgressBar::create(Sprite* sprite) {
  ProgressBar* bar = make<ProgressBar>();
  if (bar == nullptr) return nullptr;
  if (sprite == nullptr)
    log_debug("progress bar: no sprite given; the bar is empty");
  else
    bar->set_sprite(sprite);
  return bar;
}

ProgressBar* ProgressBar::create(std::string_view picture) {
  return create(Sprite::create(picture));
}

ProgressBar::ProgressBar() {
  set_anchor({0.5f, 0.5f});
}

ProgressBar::~ProgressBar() {
  if (sprite_ != nullptr) sprite_->release();
}

void ProgressBar::set_sprite(Sprite* sprite) {
  // The sprite must not be null; create checks that. Retaining first keeps it alive if it is
  // already the current one.
  sprite->retain();
  if (sprite_ != nullptr) sprite_->release();
  sprite_ = sprite;
  set_content_size(sprite->content_size());
}

void ProgressBar::set_percent(float percent) {
  // A NaN would pass through clamp, so non-finite input becomes 0, even positive infinity.
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

std::string_view ProgressBar::picture_file() const {
  return sprite_ == nullptr ? std::string_view{} : sprite_->picture_file();
}

}  // namespace eng
