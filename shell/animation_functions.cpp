#include "shell/animation_functions.h"

#include "engine/director/director.h"
#include "engine/scene/node.h"

bool Object_Touch(eng::Node* container, eng::Node* node, eng::Vec2f point) {
  // A node that was removed (or never added) has no place on screen, so nothing can touch it.
  if (container == nullptr || node == nullptr || node->parent() == nullptr) return false;
  eng::Node* parent = node->parent();
  if (parent == container) return node->box().contains(point);
  // Deeper nodes: only their position is carried across the spaces; scale and anchor are left out.
  const eng::Vec2f c = container->to_local(parent->to_world(node->position()));
  const eng::Size2f size = node->content_size();
  const eng::Rect2f box{c.x - size.w / 2, c.y - size.h / 2, size.w, size.h};
  return box.contains(point);
}

ScreenFactors screen_factors() {
  const eng::Size2f win = eng::Director::get().window_size();
  ScreenFactors f;
  f.fx = win.w / (win.h > win.w ? 768.0f : 1024.0f);
  f.fy = win.h / (win.w > win.h ? 768.0f : 1024.0f);
  f.mean = (f.fx + f.fy) / 2;
  return f;
}
