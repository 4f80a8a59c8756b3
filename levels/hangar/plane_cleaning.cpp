#include "levels/hangar/plane_cleaning.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/held.h"
#include "engine/core/make.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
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

// The tool panel waits off to the left until the tools' phase.
constexpr eng::Vec2f kPanelOut{-1500, 0};
constexpr double kPanelInSeconds = 1;

// The hints of the first two phases.
constexpr eng::Vec2f kClothHintEnd{513, 115};
constexpr eng::Vec2f kLitterHintEnd{510, 135};
constexpr int kHintAngle = 20;
constexpr float kHintDelay = 0.2f;
constexpr float kHintScale = 0.5f;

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

  // The tool panel; the closing frame, but touches only once the rest is built.
  createPanel();
  scale_frame();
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

eng::Sprite** plane_cleaning::dirt_of(int tool) {
  switch (tool) {
    case 1:
      return web_dirt;
    case 2:
      return towel_dirt;
    case 3:
      return floor_dirt;
    case 4:
      return sponge_dirt;
    default:
      return nullptr;
  }
}

void plane_cleaning::panel_in() {
  tool_panel->stop_all_actions();
  tool_panel->run(act::move_to(kPanelInSeconds, tool_panel_home));
}
