#pragma once
// A horizontal slider over a background picture: the finger's x along the track sets the value.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

class Slider : public Node {
 public:
  using Callback = std::function<void(Slider*)>;

  static Slider* create(std::string_view background, std::string_view progress, std::string_view thumb);
  bool init(std::string_view background, std::string_view progress, std::string_view thumb);

  const std::string& background_picture() const { return background_; }
  const std::string& progress_picture() const { return progress_; }
  const std::string& thumb_picture() const { return thumb_; }
  std::string_view picture_file() const override { return background_; }

  void set_minimum(float v);
  float minimum() const { return min_; }
  void set_maximum(float v);
  float maximum() const { return max_; }
  // The thumb stops at the allowed range; unset ends follow the minimum and maximum.
  void set_allowed_min(float v);
  float allowed_min() const { return allowed_min_.value_or(min_); }
  void set_allowed_max(float v);
  float allowed_max() const { return allowed_max_.value_or(max_); }

  // From code: clamped, no event.
  void set_value(float v);
  float value() const { return value_; }
  // The track runs along the background picture's width.
  float track_length() const { return content_size().w; }

  void set_enabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Fired on the touch that starts a drag and on every move, whether or not the value changed.
  void on_value_changed(Callback fn) { callback_ = std::move(fn); }

 private:
  float clamped(float v) const;
  void follow(Vec2f world);

  std::string background_;
  std::string progress_;
  std::string thumb_;
  float min_ = 0;
  float max_ = 100;
  std::optional<float> allowed_min_;
  std::optional<float> allowed_max_;
  float value_ = 0;
  bool enabled_ = true;
  Callback callback_;
};

}  // namespace eng
