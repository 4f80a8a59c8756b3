#pragma once
// Level 4, plane 2: the hangar whose seventh step is the engine: two fans, six screws and the
// screwdriver, placed in a popup over the engine.

#include "levels/hangar/Hangar_base.h"

class Hangar_2 : public Hangar_base {
 public:
  static eng::Scene* createScene();
  Hangar_2();
};
