/*
 * Holds the touch test shared by the widgets and a picture button built on it. The button claims a
 * touch that begins on it, then reports each later stage of that touch to one listener. Its
 * picture sets the content size, and that size is the area tested.
 */
#include "engine/widgets/ui_button.h"

#include "engine/core/make.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/manifest.h"

namespace eng {

bool widget_touchable(const Node& widget, bool enabled) {
  const Size2f size = widget.content_size();
  // Edges count as hits, so an empty rectangle would still be hit at its corner without the size
  // check.
  return enabled && size.w > 0 && size.h > 0 && widget.visible_in_tree() &&
         widget.to_world_affine().inverse().has_value();
}

bool widget_hit(const Node& widget, bool enabled, Vec2f world) {
  if (!widget_touchable(widget, enabled)) return false;
  const std::optional<Vec2f> local = widget.try_to_local(world);
  const Size2f size = widget.content_size();
  return local && Rect2f{0, 0, size.w, size.h}.contains(*local);
}

UiButton* UiButton::create(std::string_view picture) {
  return make<UiButton>(picture);
}

bool UiButton::init(std::string_view picture) {
  if (!Node::init()) return false;
  set_anchor({0.5f, 0.5f});
  set_picture(picture);
  TouchHandlers h;
  h.swallow = true;
  h.began = [this](Touch* t, Event*) {
    if (!widget_hit(*this, enabled_, t->location)) return false;
    fire(ButtonEvent::began);
    return true;
  };
  h.moved = [this](Touch*, Event*) { fire(ButtonEvent::moved); };
  h.ended = [this](Touch* t, Event*) {
    // Tested again at release, so a button disabled or hidden during the press reports cancelled
    // even with the finger still on it. Moves are reported without any test.
    fire(widget_hit(*this, enabled_, t->location) ? ButtonEvent::ended : ButtonEvent::cancelled);
  };
  h.cancelled = [this](Touch*, Event*) { fire(ButtonEvent::cancelled); };
  EventDispatcher::get().add_touch(this, std::move(h));
  return true;
}

void UiButton::set_picture(std::string_view file) {
  picture_ = std::string(file);
  set_content_size(Manifest::get().picture_size(file));
}

void UiButton::fire(ButtonEvent e) {
  // A copy: the callback may replace itself or release the button's last owner.
  if (!callback_) return;
  Callback fn = callback_;
  fn(this, e);
}

}  // namespace eng
