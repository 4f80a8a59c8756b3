#pragma once
// Level 4, plane 3: the hangar whose seventh step is a damaged fan: a tap on a spot of the plane
// opens the wire popup, a tap on the fan mends it and brings out three broken wires to join.

#include "levels/hangar/Hangar_base.h"

class Hangar_3 : public Hangar_base {
 public:
  static eng::Scene* createScene();
  Hangar_3();

  // Its opacity is the step flag: 255 a plain decoration, 254 armed, 253 tapped.
  eng::Sprite* tap_spot = nullptr;

 protected:
  void add_plane() override;
};
