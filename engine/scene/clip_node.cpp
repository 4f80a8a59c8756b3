/*
 * Decides whether a world point gets through clipping nodes, and keeps the stencil alive and
 * running. shown climbs the ancestors and asks each clipping node's shows, which tests the
 * stencil's boxes through hit_subtree. The stencil is retained while set, and one without a parent
 * is entered, exited and cleaned up along with this node.
 */
#include "engine/scene/clip_node.h"

#include "engine/core/make.h"

namespace eng {

namespace {

// p stays in the clipping node's space while the matrix grows with depth. A node whose matrix has
// no inverse cannot be hit itself, but its children are still tried.
bool hit_subtree(const Node* node, const Affine& to_clip, Vec2f p) {
  if (!node->visible()) return false;
  const Affine m = node->to_parent().then(to_clip);
  const Rect2f b = node->local_bounds();
  if (!b.empty()) {
    if (auto inv = m.inverse()) {
      if (b.contains(inv->apply(p))) return true;
    }
  }
  for (const Node* child : node->children())
    if (hit_subtree(child, m, p)) return true;
  return false;
}

}  // namespace

ClipNode* ClipNode::create(Node* stencil) {
  ClipNode* clip = make<ClipNode>();
  if (clip != nullptr && stencil != nullptr) clip->set_stencil(stencil);
  return clip;
}

ClipNode::ClipNode() = default;

ClipNode::~ClipNode() {
  if (stencil_ != nullptr) stencil_->release();
}

void ClipNode::set_stencil(Node* stencil) {
  if (stencil == stencil_) return;
  // Retained before the old one is released, which might hold the last other reference to it.
  if (stencil != nullptr) stencil->retain();
  Node* old = stencil_;
  stencil_ = stencil;
  if (old != nullptr) {
    if (old->parent() == nullptr && old->running()) old->exit();
    old->release();
  }
  if (stencil_ != nullptr && stencil_->parent() == nullptr && running() && !stencil_->running())
    stencil_->enter();
}

bool ClipNode::shows(Vec2f world) const {
  bool hit = false;
  if (stencil_ != nullptr) {
    if (auto p = try_to_local(world)) hit = hit_subtree(stencil_, Affine{}, *p);
  }
  // With no stencil nothing is hit, so a plain node shows nothing and an inverted one everything.
  return hit != inverted_;
}

bool ClipNode::shown(const Node* node, Vec2f world) {
  for (const Node* n = node == nullptr ? nullptr : node->parent(); n != nullptr; n = n->parent()) {
    if (auto* clip = dynamic_cast<const ClipNode*>(n); clip != nullptr && !clip->shows(world)) return false;
  }
  return true;
}

void ClipNode::on_enter() {
  if (stencil_ != nullptr && stencil_->parent() == nullptr && !stencil_->running()) stencil_->enter();
}

void ClipNode::on_exit() {
  if (stencil_ != nullptr && stencil_->parent() == nullptr && stencil_->running()) stencil_->exit();
}

void ClipNode::on_cleanup() {
  if (stencil_ != nullptr && stencil_->parent() == nullptr) stencil_->cleanup();
}

}  // namespace eng
