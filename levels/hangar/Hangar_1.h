#pragma once
// Level 4, plane 1: the hangar whose seventh step is an x-ray lens over the plane and three broken
// wires to join. After the pumping the lens comes in at the left; under it the plane's skin is cut
// away and an x-ray picture shows through. When the lens reaches the fuel cap the wire popup opens;
// the third joined wire closes it and ends the level.

#include "engine/scene/clip_node.h"
#include "levels/hangar/Hangar_base.h"
#include "levels/hangar/Wire_popup.h"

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
  // Tag 10 once it has found the cap: its job is done.
  eng::Sprite* xray_lens = nullptr;
  int lens_held = 0;
  Wire_popup* wire_popup = nullptr;

 protected:
  void add_plane() override;
  void build_job() override;
  void job_began() override;
  void job_moved(eng::Touch* touch, eng::Event* event) override;
  void job_ended() override;
  void job_hint() override;
  void job_armed() override;

 private:
  void pick_lens();
  void move_lens();
  void found_cap();
  void popup_opened();
  void closing();
};
