#pragma once
// Level 4, plane 2: the hangar whose seventh step is the engine. After the pumping an invisible
// button over the engine is armed; a tap opens a popup with the engine's housing and four parts in a
// row: two fans, a screw and a screwdriver. The fans go into their places, the screw six times into
// six holes, the screwdriver six times onto the screws; then the plane shows its fan and the level
// ends.

#include "engine/scene/layer.h"
#include "levels/hangar/Hangar_base.h"

class Hangar_2 : public Hangar_base {
 public:
  static constexpr int kParts = 4;
  static constexpr int kSlots = 14;

  static eng::Scene* createScene();
  Hangar_2();

  // Its opacity is the step flag: 255 at the start, 150 armed, 145 once tapped.
  eng::Sprite* engine_button = nullptr;
  int popup_open = 0;
  eng::Layer* fan_popup = nullptr;
  eng::Sprite* fan_parts[kParts + 1] = {};  // 1 and 2 the fans, 3 the screw, 4 the screwdriver
  eng::Vec2f part_homes[kParts + 1];
  // 1 and 2 the fans' places, 3 to 8 the screw holes, 9 to 14 the screwdriver on screws 3 to 8.
  eng::Sprite* part_slots[kSlots + 1] = {};
  eng::Sprite* slot_probes[kSlots + 1] = {};
  eng::Sprite* part_probe = nullptr;
  int held_part = 0;
  int part_z = 2;
  int fix_count = 0;

 protected:
  void build_job() override;
  void job_began() override;
  void job_moved(eng::Touch* touch, eng::Event* event) override;
  void job_ended() override;
  void job_hint() override;
  void job_armed() override;

 private:
  void open_popup();
  void pick_part();
  void put_fan(int slot);
  void put_screw(int slot);
  void turn_screw(int slot);
  void end_sequence();
};
