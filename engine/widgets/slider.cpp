/*
 * Turns a finger's position along the track into a value. A touch that lands on the slider is
 * claimed and sets the value at once, and later moves set it again, both through one function that
 * maps, limits, stores and then calls the listener. The setters share the limiting step but call
 * nobody.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/make.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/manifest.h"
#include "engine/widgets/ui_button.h"

namespace eng {

Slider* Slider::create(std::string_view background, std::string_view progress, std::string_view thumb) {
  return make<Slider>(background, progress, thumb);
}

bool Slider::init(std::string_view background, std::string_view progress, std::string_view thumb) {
  if (!Node::init()) return false;
  set_anchor({0.5f, 0.5f});
  background_ = std::string(background);
  progress_ = std::string(progress);
  thumb_ = std::string(thumb);
  set_content_size(Manifest::get().picture_size(background));
  TouchHandlers h;
  h.swallow = true;
  h.began = [this](Touch* t, Event*) {
    if (!widget_hit(*this, enabled_, t->location)) return false;
    follow(t->location);
    return true;
  };
  h.moved = [this](Touch* t, Event*) {
    // A finger still down while the slider's popup closes (scale 0, hidden) pushes nothing through.
    // The finger may leave the thin track while it drags; only the slider's own state counts here.
    if (widget_touchable(*this, enabled_)) follow(t->location);
  };
  EventDispatcher::get().add_touch(this, std::move(h));
  return true;
}

void Slider::set_minimum(float v) {
  min_ = v;
  value_ = clamped(value_);
}

void Slider::set_maximum(float v) {
  max_ = v;
  value_ = clamped(value_);
}

void Slider::set_allowed_min(float v) {
  allowed_min_ = v;
  value_ = clamped(value_);
}

void Slider::set_allowed_max(float v) {
  allowed_max_ = v;
  value_ = clamped(value_);
}

// The range in force now decides: 150 under the default maximum of 100 is stored as 100, and
// raising the maximum later does not bring it back, so set the range first.
void Slider::set_value(float v) {
  value_ = clamped(v);
}

float Slider::clamped(float v) const {
  const float lo = std::max(min_, allowed_min());
  const float hi = std::min(max_, allowed_max());
  // std::clamp needs lo <= hi, so a crossed range, like a NaN or infinite value, gives the lower
  // end.
  if (!(lo <= hi) || !std::isfinite(v)) return lo;
  return std::clamp(v, lo, hi);
}

void Slider::follow(Vec2f world) {
  const float length = track_length();
  const std::optional<Vec2f> local = try_to_local(world);
  if (!local || !(length > 0)) return;
  // On a track 200 wide with range 0 to 100, x = 50 gives 25.
  value_ = clamped(min_ + (local->x / length) * (max_ - min_));
  if (!callback_) return;
  Callback fn = callback_;
  fn(this);
}

}  // namespace eng
