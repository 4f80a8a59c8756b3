#pragma once
// A plain layer: a window-sized container placed by its lower-left corner; scale and rotation pivot
// about its anchor (the centre unless set). Game layers derive from it and override init.

#include "engine/scene/node.h"

namespace eng {

// The design window every scene and layer covers.
inline constexpr Size2f window_content_size{1024, 768};

class Layer : public Node {
 public:
  static Layer* create();
  Layer();
  // Derived layers call Layer::init() first.
  bool init() override { return Node::init(); }
  bool corner_positioned() const override { return true; }
};

}  // namespace eng
