#pragma once
// Level 4, plane 3: the hangar whose seventh step is a damaged fan: a tap on a spot of the plane
// opens the wire popup, a tap on the fan mends it and brings out three broken wires to join.

#include "levels/hangar/Hangar_base.h"
#include "levels/hangar/Wire_popup.h"

class Hangar_3 : public Hangar_base {
 public:
  static eng::Scene* createScene();
  Hangar_3();

  // Its opacity is the step flag: 255 a plain decoration, 254 armed, 253 tapped.
  eng::Sprite* tap_spot = nullptr;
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
  void tap_the_spot();
  void mend_the_fan();
  void closing();
};
