#pragma once
// Placeholder until the skeleton runtime lands.
#include "engine/scene/node.h"
namespace eng {
class SkeletonNode : public Node {};
}  // namespace eng
