#pragma once
// A scene: the root of a tree the director runs, window-sized and placed by its lower-left corner.

#include "engine/scene/node.h"

namespace eng {

class Scene : public Node {
 public:
  static Scene* create();
  Scene();
  bool init() override { return Node::init(); }
  bool corner_positioned() const override { return true; }
};

}  // namespace eng
