#pragma once
// A clipping node: its children are drawn only where its stencil draws (or only where it does not,
// when inverted). The stencil is a kept reference, not a child, and is drawn in the clipping node's own
// space at the stencil's position, whoever its real parent is.

#include "engine/scene/node.h"

namespace eng {

class ClipNode : public Node {
 public:
  static ClipNode* create(Node* stencil = nullptr);
  ClipNode();
  ~ClipNode() override;

  void set_stencil(Node* stencil);
  Node* stencil() const { return stencil_; }
  void set_inverted(bool on) { inverted_ = on; }
  bool inverted() const { return inverted_; }
  // 1 counts the stencil's whole drawn area; lower values keep only its more opaque pixels.
  void set_alpha_threshold(float t) { alpha_threshold_ = t; }
  float alpha_threshold() const { return alpha_threshold_; }

  // Whether a world point lies in the area this node lets through, judged by the boxes of the
  // stencil's visible subtree (headless has no pixels).
  bool shows(Vec2f world) const;
  // Whether every clipping node above `node` lets the world point through.
  static bool shown(const Node* node, Vec2f world);

 protected:
  // A stencil with no parent of its own runs with the clipping node.
  void on_enter() override;
  void on_exit() override;
  void on_cleanup() override;

 private:
  Node* stencil_ = nullptr;
  bool inverted_ = false;
  float alpha_threshold_ = 1;
};

}  // namespace eng
