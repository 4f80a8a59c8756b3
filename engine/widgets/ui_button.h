#pragma once
// A picture button that reports began, moved, ended (released on it) and cancelled (released off it).

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

// Whether a widget can take touches at all: enabled, visible with all its ancestors, a non-empty content
// rectangle and a world transform that can be inverted (a popup parked at scale 0 takes nothing).
bool widget_touchable(const Node& widget, bool enabled);
// The hit test every widget shares: touchable, and the point lies in its content rectangle (edges count).
bool widget_hit(const Node& widget, bool enabled, Vec2f world);

enum class ButtonEvent { began, moved, ended, cancelled };

class UiButton : public Node {
 public:
  using Callback = std::function<void(UiButton*, ButtonEvent)>;

  static UiButton* create(std::string_view picture);
  bool init(std::string_view picture);

  // The content size follows the new picture.
  void set_picture(std::string_view file);
  const std::string& picture() const { return picture_; }
  std::string_view picture_file() const override { return picture_; }

  void set_enabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Without a callback the button still takes the touches that land on it (a modal blocker).
  void on_touch(Callback fn) { callback_ = std::move(fn); }

 private:
  void fire(ButtonEvent e);

  std::string picture_;
  bool enabled_ = true;
  Callback callback_;
};

}  // namespace eng
