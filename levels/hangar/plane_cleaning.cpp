#include "levels/hangar/plane_cleaning.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/held.h"
#include "engine/core/make.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/SoundAction.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

constexpr Placed kCabin{"plane_cleaning_bg.png", {512, 384}, 0};

// The basket and the dustbin wait below the screen and rise into place when their phase comes.
constexpr Placed kBasket{"washing_back_Part.png", {516, -300}, 2};
constexpr Placed kBasketFront{"washing_Front_Part.png", {78, 28}, 21};
constexpr eng::Vec2f kBasketUp{516, 83};
constexpr Placed kDustbin{"ZU_bin.png", {500, -300}, 2};
constexpr const char* kDustbinFront = "ZU_binFront.png";
constexpr int kDustbinFrontZ = 21;
constexpr eng::Vec2f kDustbinUp{500, 86};
constexpr const char* kEntrySound = "entry_Sound.mp3";
constexpr double kEntrySoundSeconds = 0.24;
constexpr double kBasketSeconds = 0.5;
constexpr double kDustbinInSeconds = 0.2;
constexpr double kDustbinOutSeconds = 0.5;
constexpr double kDustbinLeavesAfter = 0.4;

// The counter on the dustbin.
constexpr const char* kCounterFont = "GROBOLD.ttf";
constexpr float kCounterSize = 40;
constexpr float kCounterBelowMiddle = 35;
constexpr int kCounterZ = 30;
constexpr double kCounterGrowSeconds = 0.3;
constexpr double kCounterBackSeconds = 0.1;
constexpr float kCounterBump = 1.2f;

// Litter 1 to 7 and cloths 1 and 2, at their homes.
constexpr eng::Vec2f kLitterHomes[8] = {{},         {417, 223}, {606, 254}, {512, 251},
                                        {647, 118}, {680, 263}, {610, 186}, {376, 124}};
constexpr eng::Vec2f kClothHomes[3] = {{}, {59, 187}, {229, 187}};
constexpr int kLitterCount = 7;
constexpr int kClothCount = 2;

// The dirt of the four tools, in the order each tool meets its spots.
struct DirtKind {
  const char* picture;  // "%d" is the spot's number
  int spots;
  eng::Vec2f at[5];  // 1 to spots
};
constexpr DirtKind kDirt[5] = {
    {},
    {"web_dirt_%d.png", 4, {{}, {720, 714}, {306, 709}, {672, 532}, {235, 544}}},
    {"towel_dust_%d.png", 2, {{}, {740, 156}, {340, 243}}},
    {"floor_dirt_%d.png", 3, {{}, {497, 285}, {498, 200}, {497, 152}}},
    {"spoungh_dust_%d.png", 2, {{}, {785, 302}, {239, 302}}},
};

constexpr int kStageZ = 0;
constexpr int kHeldZ = 20;
constexpr int kInContainerZ = 20;  // below the container's front (21)
constexpr int kReturnedLitterZ = 1;
// A cloth or piece of litter that lies where it belongs.
constexpr int kDropped = 10;

// The pulse of what is waiting to be picked up.
constexpr float kPulseScale = 1.1f;
constexpr double kPulseHalf = 0.5;

// The drags: a cloth rides 20 above the finger, litter 60; a cloth's drop is tested with a square
// reaching up and right from its centre.
constexpr float kClothLift = 20;
constexpr float kLitterLift = 60;
constexpr float kClothDropSide = 35;

// Into the basket and the bin: dropped in at a fixed point, then a jump to a random landing point.
constexpr eng::Vec2f kIntoBasket{50, 80};
constexpr eng::Vec2f kIntoDustbin{63, 134};
struct Landing {
  eng::Vec2f base;
  unsigned spread_x, spread_y;  // the random part is u32 mod these
  float turn;
};
constexpr Landing kClothLanding{{50, 40}, 31, 11, 360};
constexpr Landing kLitterLanding{{40, 50}, 11, 51, 180};
constexpr double kLandingSeconds = 0.3;
constexpr float kLandingHeight = 20;
constexpr float kLandedScale = 0.5f;

// The bursts: at the basket from hand 2, at the bin from hand 1.
constexpr float kBasketBurstDelay = 0.1f;
constexpr eng::Vec2f kDustbinBurst{509, 155};
constexpr float kDustbinBurstDelay = 1.0f;

// After the second cloth: touches off while the basket leaves and the dustbin comes.
constexpr double kBasketInAfter = 1;
constexpr double kBasketOutAfter = 1.5;
constexpr double kDustbinInAfter = 2.5;
constexpr double kTouchBackAfter = 3;

// The tool panel waits off to the left until the tools' phase, and goes there again whenever a
// tool's hint opens.
constexpr eng::Vec2f kPanelOut{-1500, 0};
constexpr double kPanelInSeconds = 1;
constexpr double kPanelOutSeconds = 0.2;
constexpr Placed kPanelBackdrop{"black_transperent_image.png", kScreenCentre, 0};
constexpr Placed kPanelPicture{"cleaning_hint_panel.png", {512, 384}, 0};
constexpr Placed kPanelTitle{"Text_popup.png", {512, 700}, 0};
constexpr int kUsedToolZ = 20;
constexpr int kDoneToolOpacity = 150;

// Per tool: its sprites on the panel (in the panel's space), its working copy in the cabin, and the
// pictures its hint popup shows.
struct PanelTool {
  eng::Vec2f plate, box, mark, tool;
  eng::Vec2f used_home, used_anchor;
  eng::Vec2f hint_position;
  const char* hint_dirt;
  const char* hint_tool;
  const char* hint_text;
};
constexpr PanelTool kPanelTools[5] = {
    {},
    // the cobweb duster
    {{394, 502},
     {462, 464},
     {461, 464},
     {387, 510},
     {480, 196},
     {0.1f, 0.1f},
     {387, 383},
     "dirt_hint_img_1.png",
     "PanelTool_1.png",
     "hint_text_1.png"},
    // the towel
    {{628, 502},
     {694, 464},
     {692, 463},
     {621, 513},
     {480, 220},
     {0.5f, 0.5f},
     {386, 381},
     "dirt_hint_img_2.png",
     "PanelTool_2.png",
     "hint_text_2.png"},
    // the mop
    {{394, 254},
     {462, 185},
     {463, 185},
     {399, 276},
     {583, 410},
     {0.8f, 0.8f},
     {396, 386},
     "dirt_hint_img_3.png",
     "PanelTool_3.png",
     "hint_text_3.png"},
    // the sponge
    {{628, 254},
     {694, 185},
     {693, 185},
     {636, 260},
     {492, 216},
     {0.5f, 0.5f},
     {393, 375},
     "dirt_hint_img_4.png",
     "PanelTool_4.png",
     "hint_text_4.png"},
};

// The hint popup grows from the screen centre.
constexpr int kHintLayerZ = 1000;
constexpr Placed kHintBackdrop{"black_transperent_image.png", kScreenCentre, 99};
constexpr Placed kHintPicture{"hint_plane_cleaning_popup.png", kScreenCentre, 100};
constexpr Placed kHintText{"hint_text_1.png", {512, 479}, 100};
constexpr Placed kHintButton{"cleaning_hint_button.png", {748, 513}, 100};
constexpr float kHintButtonScale = 1.1f;
constexpr Placed kHintTool{"PanelTool_4.png", {0, 0}, 100};
constexpr Placed kHintDirt{"dirt_hint_img_1.png", {631, 369}, 100};
constexpr double kHintGrowSeconds = 0.5;
constexpr int kButtonWaiting = 253;
constexpr int kButtonPressed = 254;
constexpr double kTouchBackAfterOpen = 1;
constexpr double kTouchBackAfterClose = 1.3;
// The used tool's wiggle while it waits to be dragged.
constexpr float kWiggle = 5;
constexpr double kWiggleStep = 0.2;

// The tools at work. The marker's box is the working area; it, the tool and the particles follow the
// finger at their offsets.
constexpr const char* kMarkerPicture = "CloseNormal.png";
constexpr float kMarkerScaleX = 1.2f;
constexpr float kMarkerScaleY = 2.0f;
constexpr int kMarkerZ = 100;
constexpr float kSpotSquareSide = 10;
constexpr int kSpotGone = 10;  // a spot this faint or fainter vanishes
struct ToolWork {
  eng::Vec2f marker_offset, tool_offset, particle_offset;
  // The duster's rules: a spot's whole box counts and a wiped spot is passed over. The other tools
  // test a small square at the spot's centre, wiped or not.
  bool whole_spot;
  // Every spot under the marker in one move, not only the first.
  bool every_spot;
  int stroke;  // opacity taken off per move
  const char* sound;
  double gate;  // seconds before the sound may start again
  const char* particle;
  // When done, every sound stops (the duster stops only its own).
  bool stops_all_effects;
};
constexpr ToolWork kWork[5] = {
    {},
    {{25, 150}, {0, 0}, {25, 150}, true, false, 3, "Web_Clean.mp3", 2.0, "dust_particles_big.plist", false},
    {{0, 60},
     {0, 50},
     {0, 60},
     false,
     false,
     5,
     "cleaning with towel.mp3",
     0.43,
     "dust_particles_towel.plist",
     true},
    {{-40, -213}, {0, 0}, {-40, -213}, false, true, 5, "Web_Clean.mp3", 0.43, "mop_particle.plist", true},
    {{0, 60}, {0, 50}, {0, 50}, false, true, 5, "sponge.mp3", 0.43, "dust_particle.plist", true},
};

// The level end.
constexpr float kEndBurstDelay = 0.5f;
constexpr double kPopupAfter = 0.5;
constexpr int kNextLevel = 6;

// The hints of the first two phases.
constexpr eng::Vec2f kClothHintEnd{513, 115};
constexpr eng::Vec2f kLitterHintEnd{510, 135};
constexpr int kHintAngle = 20;
constexpr float kHintDelay = 0.2f;
constexpr float kHintScale = 0.5f;
// The tools' hint rubs over the spot.
constexpr float kToolHintReach = 30;
constexpr int kToolHintAngle = -25;

constexpr const char* kPutSound = "Put Sound.mp3";

// A square of the given side whose lower-left corner is the centre of the node's box.
eng::Action* pulse_forever() {
  return act::forever(
      act::sequence({act::scale_to(kPulseHalf, kPulseScale), act::scale_to(kPulseHalf, 1.0f)}));
}

// A container's rise or fall: eased, with the entry clip for the first part of it.
eng::Action* slide_with_sound(double seconds, eng::Vec2f to) {
  return act::together({act::ease(eng::Ease::back_out, act::move_to(seconds, to)),
                        SoundAction::create(kEntrySound, float(kEntrySoundSeconds))});
}

// Moves the node into the container: taken out with cleanup (its pulse ends), dropped in at `at`,
// then it jumps to a random landing point, turning and shrinking.
void drop_into(eng::Sprite* node, eng::Node* container, eng::Vec2f at, const Landing& landing) {
  eng::Held<eng::Sprite> keep(node);
  node->remove_from_parent(eng::Cleanup::yes);
  container->add_child(node, kInContainerZ);
  node->set_position(at);
  const float x = landing.base.x + float(eng::Rng::get().u32() % landing.spread_x);
  const float y = landing.base.y + float(eng::Rng::get().u32() % landing.spread_y);
  node->set_tag(kDropped);
  node->run(act::together({act::jump_to(kLandingSeconds, {x, y}, kLandingHeight, 1),
                           act::rotate_by(kLandingSeconds, landing.turn),
                           act::scale_to(kLandingSeconds, kLandedScale)}));
}

}  // namespace

eng::Scene* plane_cleaning::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (plane_cleaning* layer = create()) scene->add_child(layer);
  return scene;
}

plane_cleaning* plane_cleaning::create() {
  return eng::make<plane_cleaning>();
}

bool plane_cleaning::init() {
  if (!SceneFrame::init()) return false;

  // Four hint overlays: 1 points and fires the step and end bursts, 2 fires the basket's burst, 3 and 4
  // are never used. Then the flags, how_open and the settings panel.
  dustbin_count = kLitterCount;
  for (int k = 1; k <= 4; ++k) {
    hand_obj[k] = eng::make<Hand_Indication>();
    if (hand_obj[k] != nullptr) add_child(hand_obj[k], 100);
  }
  level_frame(true, false, nullptr, 0, 0, &plane_clean_setting, 101);

  build_stage();

  // The tool panel and the marker; the closing frame without touches; the hint popup and the cleaning
  // particles; only then the touches.
  createPanel();
  tool_marker = eng::Sprite::create(kMarkerPicture);
  tool_marker->set_visible(false);
  tool_marker->set_scale_x(kMarkerScaleX);
  tool_marker->set_scale_y(kMarkerScaleY);
  add_child(tool_marker, kMarkerZ);
  tool_marker->set_position(kParked);
  scale_frame();
  tool_hint_layer();
  for (int k = 1; k <= 4; ++k) {
    eng::ParticleSystem*& particle = particle_of(k);
    particle = eng::ParticleSystem::create(kWork[k].particle);
    add_child(particle, kStageZ);
    particle->stop();
  }
  listen_touches();

  once_after("basket_in", kBasketInAfter, [this](float dt) { basket_in(dt); });
  if (isIphon5) set_scale_x(0.85f);
  return true;
}

void plane_cleaning::build_stage() {
  cabin_background = place(this, kCabin);

  dustbin = place(this, kDustbin);
  const eng::Size2f bin = dustbin->content_size();
  dustbin_front = place(dustbin, {kDustbinFront, {bin.w / 2, bin.h / 2}, kDustbinFrontZ});
  dustbin_label = eng::Label::ttf(eng::format("%d", dustbin_count), kCounterFont, kCounterSize);
  dustbin_label->set_text_color({0, 0, 0});
  dustbin_label->set_position({bin.w / 2, bin.h / 2 - kCounterBelowMiddle});
  dustbin->add_child(dustbin_label, kCounterZ);

  washing_basket = place(this, kBasket);
  basket_front = place(washing_basket, kBasketFront);

  // Drawn in number order: litter k, then the dirt spots numbered k, then cloth k.
  for (int k = 1; k <= kLitterCount; ++k) {
    bin_object_home[k] = kLitterHomes[k];
    bin_object[k] = eng::Sprite::create(eng::format("dustbin_obj_%d.png", k));
    bin_object[k]->set_position(bin_object_home[k]);
    add_child(bin_object[k], kStageZ);
    for (int tool = 1; tool <= 4; ++tool) {
      const DirtKind& kind = kDirt[tool];
      if (k > kind.spots) continue;
      eng::Sprite* spot = eng::Sprite::create(eng::format(kind.picture, k));
      spot->set_position(kind.at[k]);
      add_child(spot, kStageZ);
      dirt_of(tool)[k] = spot;
    }
    if (k <= kClothCount) {
      cloth_home[k] = kClothHomes[k];
      cloth[k] = eng::Sprite::create(eng::format("bucket_dust_%d.png", k));
      cloth[k]->set_position(cloth_home[k]);
      add_child(cloth[k], kStageZ);
    }
  }
}

void plane_cleaning::createPanel() {
  tool_panel = eng::Layer::create();
  add_child(tool_panel, 100);
  tool_panel_home = tool_panel->position();
  tool_panel->set_position(kPanelOut);

  panel_backdrop = place(tool_panel, kPanelBackdrop);
  panel_picture = place(tool_panel, kPanelPicture);
  panel_title = place(tool_panel, kPanelTitle);

  // Each tool over its plate and box.
  for (int k = 1; k <= 4; ++k) {
    const PanelTool& t = kPanelTools[k];
    used_tool_home[k] = t.used_home;
    tool_plate[k] = place(tool_panel, {"tool_back_button.png", t.plate, 0});
    tool_box[k] = place(tool_panel, {"right_box.png", t.box, 0});
    tool_mark[k] = place(tool_panel, {"right_mark_sign.png", t.mark, 0});
    tool_mark[k]->set_visible(false);
    panel_tool[k] = eng::Sprite::create(eng::format("PanelTool_%d.png", k));
    panel_tool[k]->set_position(t.tool);
    tool_panel->add_child(panel_tool[k], 0);

    used_tool[k] = eng::Sprite::create(eng::format("UsedTool_%d.png", k));
    add_child(used_tool[k], kUsedToolZ);
    used_tool[k]->set_visible(false);
    used_tool[k]->set_position(used_tool_home[k]);
    used_tool[k]->set_anchor(t.used_anchor);
  }
}

void plane_cleaning::tool_hint_layer() {
  hint_layer = eng::Layer::create();
  add_child(hint_layer, kHintLayerZ);
  hint_layer->set_scale(0);
  hint_backdrop = place(hint_layer, kHintBackdrop);
  hint_picture = place(hint_layer, kHintPicture);
  hint_text = place(hint_layer, kHintText);
  hint_button = place(hint_layer, kHintButton);
  hint_button->set_scale(kHintButtonScale);
  hint_tool = place(hint_layer, kHintTool);
  hint_tool->set_position(hint_tool_position);
  hint_dirt = place(hint_layer, kHintDirt);
}

// ---- touches ----

bool plane_cleaning::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  panel_touch_point = tool_panel->to_local(touch->location);

  for (int k = 1; k <= kClothCount; ++k) {
    eng::Sprite* c = cloth[k];
    if (c->box().contains(touch_point) && c->visible() && c->tag() != kDropped) {
      pick_cloth(k);
      return true;
    }
  }

  // Also in the cloths' phase, while the dustbin waits below: the piece then always goes back home.
  for (int k = 1; k <= kLitterCount; ++k) {
    eng::Sprite* piece = bin_object[k];
    if (piece->box().contains(touch_point) && piece->tag() != kDropped && dustbin->running_actions() == 0) {
      pick_litter(k);
      break;
    }
  }

  // The button takes only a touch that began with the popup already open: where a panel tool and the
  // button overlap, the tap that opens the popup must not close it again at once.
  const bool hint_was_open = hint_open;

  // Every tool is tested: a selected one does not end the loop.
  for (int k = 1; k <= 4; ++k) {
    const bool selectable = panel_tool[k]->box().contains(panel_touch_point) && cloth_phase_done &&
                            bin_phase_done && tool_panel->running_actions() == 0 &&
                            panel_tool[k]->visible() && selected_tool == 0 && !tool_mark[k]->visible();
    if (selectable) {
      if (!hint_open) open_hint(k);
    } else if (used_tool[k]->box().contains(touch_point) && used_tool[k]->visible()) {
      pick_tool(k);
    }
  }

  if (hint_button->box().contains(touch_point) && hint_was_open && hint_open &&
      hint_button->opacity() == kButtonWaiting) {
    press_hint_button();
  }
  return true;
}

void plane_cleaning::pick_cloth(int k) {
  Tap_Sound();
  held_cloth = k;
  plane_clean_setting->Hide_Panal();
  held_cloth_z = cloth[k]->local_z();
  cloth[k]->set_local_z(kHeldZ);
  hand_obj[1]->HideHand();
}

void plane_cleaning::pick_litter(int k) {
  held_object = k;
  drag_active = true;
  selected_tool = 5;
  plane_clean_setting->Hide_Panal();
  // The piece jumps to the finger first; it rides above it once the finger moves.
  bin_object[k]->set_position(touch_point);
  bin_object[k]->set_local_z(kHeldZ);
  hand_obj[1]->HideHand();
  Tap_Sound();
}

void plane_cleaning::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (held_cloth != 0) cloth[held_cloth]->set_position(touch_point + eng::Vec2f{0, kClothLift});
  if (!drag_active) return;
  for (int k = 1; k <= 4; ++k) {
    if (selected_tool == k && !kind_done[k] && dragged_tool == k) stroke(k);
  }
  if (held_object != 0 && selected_tool == 5 && !bin_phase_done) {
    bin_object[held_object]->set_position(touch_point + eng::Vec2f{0, kLitterLift});
  }
}

void plane_cleaning::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  plane_clean_setting->Show_Panal();
  eng::Audio::get().effect_stop(clean_sound_id);

  if (held_cloth != 0) {
    eng::Sprite* c = cloth[held_cloth];
    if (drop_square(c, kClothDropSide).meets(washing_basket->box()) && c->tag() != kDropped) {
      cloth_action();
    } else {
      c->set_position(cloth_home[held_cloth]);
      c->set_local_z(held_cloth_z);
      checkIndication();
      held_cloth = 0;
    }
  } else if (held_object != 0) {
    eng::Sprite* piece = bin_object[held_object];
    if (piece->box().meets(dustbin->box()) && piece->tag() != kDropped) {
      drop_litter(held_object);
    } else {
      piece->set_local_z(kReturnedLitterZ);
      piece->set_position(bin_object_home[held_object]);
      hand_obj[1]->HideHand();
      checkIndication();
      held_object = 0;
    }
  } else if (dragged_tool != 0) {
    release_tool();
  }
}

// ---- the cloths ----

void plane_cleaning::basket_in(float) {
  washing_basket->run(slide_with_sound(kBasketSeconds, kBasketUp));
  for (int k = 1; k <= kClothCount; ++k) cloth[k]->run(pulse_forever());
  checkIndication();
}

void plane_cleaning::checkIndication() {
  Hand_Indication* hand = hand_obj[1];
  if (!cloth_phase_done) {
    for (int k = 1; k <= kClothCount; ++k) {
      if (cloth[k]->tag() == kDropped) continue;
      hand->OneWayMove(cloth_home[k], kClothHintEnd, kHintAngle, kHintDelay, kHintScale, -1);
      return;
    }
    return;
  }
  if (!bin_phase_done) {
    for (int k = 1; k <= kLitterCount; ++k) {
      if (bin_object[k]->tag() == kDropped) continue;
      hand->OneWayMove(bin_object_home[k], kLitterHintEnd, kHintAngle, kHintDelay, kHintScale, -1);
      return;
    }
    return;
  }
  if (selected_tool < 1 || selected_tool > 4) return;
  // Back and forth over the first spot of the tool's kind that is not gone yet.
  for (int i = 1; i <= kDirt[selected_tool].spots; ++i) {
    const eng::Sprite* spot = dirt_of(selected_tool)[i];
    if (spot->opacity() == 0) continue;
    const eng::Vec2f at = spot->position();
    hand->HideHand();
    hand->OneWayMove({at.x - kToolHintReach, at.y}, {at.x + kToolHintReach, at.y}, kToolHintAngle, kHintDelay,
                     kHintScale, -1);
    return;
  }
}

void plane_cleaning::cloth_action() {
  drop_into(cloth[held_cloth], washing_basket, kIntoBasket, kClothLanding);
  hand_obj[1]->HideHand();
  plane_clean_setting->Show_Panal();
  eng::Audio::get().effect_play(kPutSound);

  hand_obj[2]->Particle(washing_basket->position(), kBasketBurstDelay, false);
  checkIndication();
  drop_count += 1;
  if (drop_count == kClothCount) {
    // The basket leaves and the dustbin comes; nothing can be touched meanwhile.
    Touch_Disable();
    once_after("Touch_Enable", kTouchBackAfter, [](float dt) { Touch_Enable(dt); });
    once_after("basket_out", kBasketOutAfter, [this](float dt) { basket_out(dt); });
    once_after("dustbin_in", kDustbinInAfter, [this](float dt) { dustbin_in(dt); });
    drop_count = 0;
    appriciation();
    cloth_phase_done = true;
  }
  held_cloth = 0;
}

void plane_cleaning::basket_out(float) {
  washing_basket->run(slide_with_sound(kBasketSeconds, kBasket.position));
}

// ---- the litter ----

void plane_cleaning::dustbin_in(float) {
  dustbin->run(slide_with_sound(kDustbinInSeconds, kDustbinUp));
  for (int k = 1; k <= kLitterCount; ++k) bin_object[k]->run(pulse_forever());
  checkIndication();
}

void plane_cleaning::drop_litter(int k) {
  dustbin_count -= 1;
  dustbin_label->run(act::sequence(
      {act::scale_to(kCounterGrowSeconds, kCounterBump), act::scale_to(kCounterBackSeconds, 1.0f)}));
  dustbin_label->set_text(eng::format("%d", dustbin_count));

  drop_into(bin_object[k], dustbin, kIntoDustbin, kLitterLanding);
  drag_active = false;
  drop_count += 1;
  eng::Audio::get().effect_play(kPutSound);
  plane_clean_setting->Show_Panal();

  hand_obj[1]->Particle(kDustbinBurst, kDustbinBurstDelay, false);
  checkIndication();
  held_object = 0;

  if (drop_count >= kLitterCount) {
    // The tools' phase: the dustbin goes down and the tool panel slides in.
    bin_phase_done = true;
    appriciation();
    dustbin->run(act::sequence(
        {act::delay(kDustbinLeavesAfter), slide_with_sound(kDustbinOutSeconds, kDustbin.position)}));
    selected_tool = 0;
    panel_in();
  }
}

// ---- the tools ----

void plane_cleaning::panelOut() {
  tool_panel->stop_all_actions();
  tool_panel->run(act::move_to(kPanelOutSeconds, kPanelOut));
}

void plane_cleaning::open_hint(int k) {
  selected_tool = k;
  Tap_Sound();
  const PanelTool& t = kPanelTools[k];
  hint_tool_position = t.hint_position;
  hint_dirt->set_picture(t.hint_dirt);
  hint_tool->set_picture(t.hint_tool);
  hint_text->set_picture(t.hint_text);
  hint_tool->set_position(hint_tool_position);
  hint_layer->run(act::scale_to(kHintGrowSeconds, 1));
  panelOut();
  Touch_Disable();
  once_after("Touch_Enable", kTouchBackAfterOpen, [](float dt) { Touch_Enable(dt); });
  hint_open = true;
  hint_button->set_opacity(kButtonWaiting);
}

void plane_cleaning::press_hint_button() {
  Tap_Sound();
  hint_button->set_opacity(kButtonPressed);
  panel_tool[selected_tool]->set_visible(false);
  eng::Sprite* tool = used_tool[selected_tool];
  tool->set_visible(true);
  panelOut();
  tool->run(
      act::forever(act::sequence({act::rotate_to(kWiggleStep, -kWiggle), act::rotate_to(kWiggleStep, 0),
                                  act::rotate_to(kWiggleStep, kWiggle), act::rotate_to(kWiggleStep, 0)})));
  checkIndication();
  // A grow still under way would bring the closed popup back over the cabin.
  hint_layer->stop_all_actions();
  hint_layer->set_scale(0);
  hint_open = false;
  Touch_Disable();
  once_after("Touch_Enable", kTouchBackAfterClose, [](float dt) { Touch_Enable(dt); });
}

void plane_cleaning::pick_tool(int k) {
  drag_active = true;
  Tap_Sound();
  plane_clean_setting->Hide_Panal();
  dragged_tool = k;
}

bool plane_cleaning::hits(int k, const eng::Sprite* spot) const {
  const eng::Rect2f area = tool_marker->box();
  if (kWork[k].whole_spot) return spot->box().meets(area) && spot->opacity() != 0;
  return drop_square(spot, kSpotSquareSide).meets(area);
}

void plane_cleaning::stroke(int k) {
  const ToolWork& work = kWork[k];
  eng::ParticleSystem* particle = particle_of(k);
  tool_marker->set_position(touch_point + work.marker_offset);
  used_tool[k]->set_position(touch_point + work.tool_offset);
  particle->set_position(touch_point + work.particle_offset);

  for (int i = 1; i <= kDirt[k].spots; ++i) {
    eng::Sprite* spot = dirt_of(k)[i];
    if (!hits(k, spot)) continue;
    if (!clean_sound_gate) {
      clean_sound_gate = true;
      particle->restart();
      clean_sound_id = eng::Audio::get().effect_play(work.sound);
      once_after("resetSFX", work.gate, [this](float dt) { resetSFX(dt); });
    }
    if (spot->opacity() != 0) {
      spot->set_opacity(spot->opacity() - work.stroke);
      if (spot->opacity() <= kSpotGone) {
        particle->stop();
        cleaned_count[k] += 1;
        spot->set_opacity(0);
        hand_obj[1]->Particle(spot->position(), 0, false);
        hand_obj[1]->HideHand();
        checkIndication();
        if (eng::Rng::get().u32() % 2 == 1) appriciation();
      }
    }
    if (cleaned_count[k] >= kDirt[k].spots) {
      tool_done(k);
      // The tool has gone: a wiped spot still under the marker must not start its sound and
      // particles again.
      return;
    }
    if (!work.every_spot) return;
  }
}

void plane_cleaning::resetSFX(float) {
  clean_sound_gate = false;
}

void plane_cleaning::tool_done(int k) {
  particle_of(k)->stop();
  cleaned_count[k] = 0;
  drag_active = false;
  clean_sound_gate = false;
  kind_done[k] = true;
  if (kWork[k].stops_all_effects) eng::Audio::get().effects_stop_all();
  eng::Audio::get().effect_stop(clean_sound_id);

  used_tool[k]->stop_all_actions();
  used_tool[k]->set_visible(false);
  panel_tool[k]->set_visible(true);
  panel_tool[k]->set_opacity(kDoneToolOpacity);
  tool_mark[k]->set_visible(true);

  selected_tool = 0;
  panel_in();
  plane_clean_setting->Show_Panal();
  check_done();
}

void plane_cleaning::release_tool() {
  for (int k = 1; k <= 4; ++k) particle_of(k)->stop();
  eng::Sprite* tool = used_tool[dragged_tool];
  tool->stop_all_actions();
  hand_obj[1]->HideHand();
  tool->set_position(used_tool_home[dragged_tool]);
  dragged_tool = 0;
}

void plane_cleaning::check_done() {
  for (int k = 1; k <= 4; ++k) {
    if (!tool_mark[k]->visible()) return;
  }
  panelOut();
  hand_obj[1]->Particle(kScreenCentre, kEndBurstDelay, true);
  run(act::sequence({act::delay(kPopupAfter), act::call([] { plane_clean_setting->PopupShow(); })}));
  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}

eng::ParticleSystem*& plane_cleaning::particle_of(int tool) {
  eng::ParticleSystem** systems[5] = {&duster_particle, &duster_particle, &towel_particle, &mop_particle,
                                      &sponge_particle};
  return *systems[tool >= 1 && tool <= 4 ? tool : 1];
}

eng::Sprite** plane_cleaning::dirt_of(int tool) {
  eng::Sprite** spots[5] = {web_dirt, web_dirt, towel_dirt, floor_dirt, sponge_dirt};
  return spots[tool >= 1 && tool <= 4 ? tool : 1];
}

void plane_cleaning::panel_in() {
  tool_panel->stop_all_actions();
  tool_panel->run(act::move_to(kPanelInSeconds, tool_panel_home));
}
