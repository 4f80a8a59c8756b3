#pragma once
// Level 5: the cabin cleaning. A washing basket rises and the player drags the two dirty cloths into
// it; then a dustbin with a counter comes up for the seven pieces of litter; then a panel of four
// cleaning tools slides in, and each tool, after its hint popup, wipes its own kind of dirt away.

#include "engine/scene/label.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "shell/SceneFrame.h"

class plane_cleaning : public SceneFrame {
 public:
  static eng::Scene* createScene();
  static plane_cleaning* create();
  bool init() override;

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  void basket_in(float dt = 0);
  void basket_out(float dt = 0);
  void dustbin_in(float dt = 0);
  void checkIndication();
  void cloth_action();
  void createPanel();
  void tool_hint_layer();
  void panelOut();
  void resetSFX(float dt = 0);
  void check_done();

  // The dirt spots of tool 1 to 4, indexed 1 to the kind's number of spots, and its particle system.
  eng::Sprite** dirt_of(int tool);
  eng::ParticleSystem*& particle_of(int tool);

  eng::Sprite* cabin_background = nullptr;
  eng::Sprite* washing_basket = nullptr;
  eng::Sprite* basket_front = nullptr;  // drawn over what lies in the basket
  eng::Sprite* dustbin = nullptr;
  eng::Sprite* dustbin_front = nullptr;
  eng::Label* dustbin_label = nullptr;
  int dustbin_count = 7;

  // Index 1 and 2, and 1 to 7: index 0 is unused, as the pieces are numbered in their pictures.
  eng::Sprite* cloth[3] = {};
  eng::Vec2f cloth_home[3];
  eng::Sprite* bin_object[8] = {};
  eng::Vec2f bin_object_home[8];

  // The dirt the tools wipe away, 1 to the kind's number of spots.
  eng::Sprite* web_dirt[5] = {};
  eng::Sprite* towel_dirt[3] = {};
  eng::Sprite* floor_dirt[4] = {};
  eng::Sprite* sponge_dirt[3] = {};

  int held_cloth = 0;  // 0 none, else the cloth being dragged
  int held_cloth_z = 0;
  int held_object = 0;  // 0 none, else the piece of litter being dragged
  // 0 none; 1 to 4 the tool whose hint was opened; 5 from the first litter pick-up to the end of the
  // dustbin phase.
  int selected_tool = 0;
  int drop_count = 0;  // cloths in the basket, then litter in the bin
  // While false the move handler moves nothing but a held cloth.
  bool drag_active = false;
  bool cloth_phase_done = false;
  bool bin_phase_done = false;
  eng::Vec2f panel_touch_point;  // the last began touch in the tool panel's space

  // The tool panel and the used tools, index 1 to 4.
  eng::Layer* tool_panel = nullptr;
  eng::Vec2f tool_panel_home;  // where the panel stands when it is in
  eng::Sprite* panel_backdrop = nullptr;
  eng::Sprite* panel_picture = nullptr;
  eng::Sprite* panel_title = nullptr;
  eng::Sprite* tool_plate[5] = {};
  eng::Sprite* tool_box[5] = {};
  eng::Sprite* tool_mark[5] = {};  // shown once the tool's dirt is all gone
  eng::Sprite* panel_tool[5] = {};
  eng::Sprite* used_tool[5] = {};  // in the cabin, shown once the tool's hint popup is closed
  eng::Vec2f used_tool_home[5];

  // The hint popup: scale 0 while closed.
  eng::Layer* hint_layer = nullptr;
  eng::Sprite* hint_backdrop = nullptr;
  eng::Sprite* hint_picture = nullptr;
  eng::Sprite* hint_text = nullptr;
  // Opacity 253 while the open popup waits for it, 254 once pressed.
  eng::Sprite* hint_button = nullptr;
  eng::Sprite* hint_tool = nullptr;
  eng::Vec2f hint_tool_position;
  eng::Sprite* hint_dirt = nullptr;
  bool hint_open = false;

  // The cleaning.
  int dragged_tool = 0;  // 0 none, else the used tool being dragged
  // Never drawn: its box is where the dragged tool works.
  eng::Sprite* tool_marker = nullptr;
  eng::ParticleSystem* duster_particle = nullptr;
  eng::ParticleSystem* towel_particle = nullptr;
  eng::ParticleSystem* mop_particle = nullptr;
  eng::ParticleSystem* sponge_particle = nullptr;
  bool kind_done[5] = {};
  int cleaned_count[5] = {};
  // The cleaning sound a tool started last; every lifted finger stops it.
  eng::EffectId clean_sound_id = 0;
  // Set when a cleaning sound starts; no other starts until resetSFX clears it.
  bool clean_sound_gate = false;

 private:
  void build_stage();
  void pick_cloth(int k);
  void pick_litter(int k);
  void drop_litter(int k);
  void open_hint(int k);
  void press_hint_button();
  void pick_tool(int k);
  void stroke(int k);
  bool hits(int k, const eng::Sprite* spot) const;
  void tool_done(int k);
  void release_tool();
  // The panel slides back to its home over the cabin.
  void panel_in();
};
