#pragma once
// Free helpers shared by the shell's scenes: the hit test of the level map and the screen factors.

#include "engine/core/geometry.h"

namespace eng {
class Node;
}

// Whether point (in container's node space) lies inside node's box, edges included. A direct child of
// the container is tested with its full bounding box; a deeper node with its unscaled content size
// around its position. A node without a parent (or a null argument) is never hit.
bool Object_Touch(eng::Node* container, eng::Node* node, eng::Vec2f point);

// Layout factors of the design screen: fx and fy per axis and their mean (all 1.0 at 1024 x 768).
struct ScreenFactors {
  float fx = 1;
  float fy = 1;
  float mean = 1;
};
ScreenFactors screen_factors();
