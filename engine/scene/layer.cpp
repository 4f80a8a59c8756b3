/*
 * Gives a new layer the design window's size and a central pivot.
 */
#include "engine/scene/layer.h"

#include "engine/core/make.h"

namespace eng {

Layer* Layer::create() {
  return make<Layer>();
}

Layer::Layer() {
  set_anchor({0.5f, 0.5f});
  set_content_size(window_content_size);
}

}  // namespace eng
