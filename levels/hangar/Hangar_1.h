#pragma once
// Level 4, plane 1: the hangar whose seventh step is an x-ray lens over the plane and three broken
// wires to join. Under the lens the plane's skin is cut away and an x-ray picture shows through.

#include "engine/scene/clip_node.h"
#include "levels/hangar/Hangar_base.h"

class Hangar_1 : public Hangar_base {
 public:
  static eng::Scene* createScene();
  Hangar_1();

  // The plane drawn only inside its own outline and only where the lens stencil is not.
  void Mask_Image();

  eng::Sprite* xray_image = nullptr;
  eng::ClipNode* plane_clip = nullptr;
  eng::ClipNode* lens_clip = nullptr;
  eng::Node* lens_stencil = nullptr;

 protected:
  void add_plane() override;
};
