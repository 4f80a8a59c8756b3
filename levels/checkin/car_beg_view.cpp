#include "levels/checkin/car_beg_view.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/director/director.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// The boot's state lives in the dummy's opacity; a bag's in its own.
constexpr int kBootShut = 250;  // closed again: the scene is finishing
constexpr int kBootOpen = 254;
constexpr int kBootReady = 255;  // closed, a tap opens it
constexpr int kBagWaiting = 250;
constexpr int kBagPlaced = 254;
constexpr int kBagDraggable = 255;

constexpr eng::Vec2f kBootClosedAt{539, 417};
constexpr eng::Vec2f kBootLidAt{534, 570};  // the raised lid
constexpr eng::Vec2f kBootHint{530, 445};
constexpr eng::Vec2f kLidHint{530, 621};
constexpr eng::Vec2f kCloseBurst{521, 431};

constexpr eng::Vec2f kBagHomes[4] = {{}, {454, 422}, {530, 420}, {623, 413}};
constexpr eng::Vec2f kBagTargets[3] = {{}, {402, 160}, {528, 160}};
constexpr float kBagScale = 0.8f;
constexpr float kBagPulseScale = 0.9f;
constexpr int kBagZ = 21;
constexpr int kHeldZ = 100;
constexpr float kLift = 40;  // the held bag rides above the finger

// Two clouds cross the sky, the second one slower and farther left.
constexpr int kCloudCount = 2;
constexpr float kCloudStartX = -400;
constexpr float kCloudGapX = 200;
constexpr float kCloudBaseY = 730;
constexpr float kCloudEndX = 1500;
constexpr double kCloudSeconds = 60;
constexpr double kCloudExtraSeconds = 30;

const char* const kCharacterHiddenSlots[] = {"Bag_1",  "Bag_2", "Tolls_1", "bubble",
                                             "Side_1", "Bag_3", "Bag_4",   "side_2"};

}  // namespace

eng::Scene* car_beg_view::createScene() {
  return scene_with<car_beg_view>();
}

bool car_beg_view::init() {
  if (!SceneFrame::init()) return false;

  // Flags, hint hand and settings panel (gear in the left column).
  level_frame(false, false, &car_beg_hand, 23, 1, &car_beg_setting, 99);

  // Sky.
  eng::Sprite* sky = eng::Sprite::create("car_view_sky.png");
  sky->set_position({506, 632});
  add_child(sky, 0);

  // Clouds: across, then back to a start height drawn once here.
  for (int k = 0; k < kCloudCount; ++k) {
    const float start_x = kCloudStartX - kCloudGapX * float(k);
    const float y = kCloudBaseY + float(eng::Rng::get().int_in(0, 20));
    const float y_again = kCloudBaseY + float(eng::Rng::get().int_in(0, 20));
    eng::Sprite* cloud = eng::Sprite::create("Main_Cloud.png");
    cloud->set_scale(0.6f);
    cloud->set_position({start_x, y});
    add_child(cloud, 0);
    cloud->run(
        act::forever(act::sequence({act::move_to(kCloudSeconds + kCloudExtraSeconds * k, {kCloudEndX, y}),
                                    act::place({start_x, y_again})})));
  }

  // The kerb and the rear of the taxi.
  eng::Sprite* kerb = eng::Sprite::create("car_beg_view.png");
  kerb->set_position({512, 384});
  add_child(kerb, 0);
  car_sprite = eng::Sprite::create("car_close.png");
  car_sprite->set_position({529, 495});
  add_child(car_sprite, 0);

  // The boot's touch box.
  boot_dummy = eng::Sprite::create("dummy_for_plane.png");
  boot_dummy->set_position(kBootClosedAt);
  boot_dummy->set_scale_x(1.8f);
  boot_dummy->set_scale_y(0.8f);
  add_child(boot_dummy, 0);
  boot_dummy->set_opacity(kBootReady);
  boot_dummy->set_visible(false);

  // The bags, out of sight in the closed boot; the third one is a different bag, turned round.
  for (int i = 1; i <= 3; ++i) {
    bag_homes[i] = kBagHomes[i];
    bags[i] = eng::Sprite::create(eng::format("ch_bag_%d.png", i));
    bags[i]->set_position(bag_homes[i]);
    bags[i]->set_scale(kBagScale);
    add_child(bags[i], kBagZ);
    bags[i]->set_visible(false);
    bags[i]->set_opacity(kBagWaiting);
  }
  for (int i = 1; i <= 2; ++i) bag_targets[i] = kBagTargets[i];
  bags[3]->set_scale(0.6f);
  bags[3]->set_flip_x(true);
  bags[3]->set_picture("ch_bag_5.png");

  // The first bag to take pulses.
  pulse(bags[1]);

  // The traveller waits on the kerb, bags not in hand yet.
  character = eng::SkeletonNode::from_files("character_1.json", "character_1.atlas", 1);
  character->set_position({151, 108});
  character->set_scale(0.5f);
  character->reset_to_setup_pose();
  add_child(character, -40);
  character->set_track(0, "Idle", false);
  for (const char* slot : kCharacterHiddenSlots) character->set_slot_alpha(slot, 0);

  // Closing frame, narrowed.
  closing_frame(true);

  // The hand points at the boot.
  car_beg_hand->Blink(kBootHint, 45, 0.1f, 0.5f, -1);
  return true;
}

void car_beg_view::pulse(eng::Sprite* bag) {
  bag->run(act::forever(act::sequence({act::scale_to(0.4, kBagPulseScale), act::scale_to(0.4, kBagScale)})));
}

bool car_beg_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);

  // The boot first: open it, or close it once both bags are out.
  const bool on_boot = boot_dummy->box().contains(touch_point);
  if (on_boot && boot_dummy->opacity() == kBootReady) {
    Tap_Sound();
    boot_dummy->set_opacity(kBootOpen);
    boot_dummy->set_position(kBootLidAt);
    car_sprite->set_picture("car_open.png");
    for (int i = 1; i <= 3; ++i) bags[i]->set_visible(true);
    // Not on this same tap: the first bag can be taken a moment later.
    bags[1]->run(act::sequence({act::delay(0.2), act::fade_to(0, kBagDraggable)}));
    car_beg_hand->HideHand();
    car_beg_hand->TowWayMove(bag_homes[1], bag_targets[1], 45, 1, 0.5f, -1);
  } else if (on_boot && boot_dummy->opacity() == kBootOpen && placed_count == 2) {
    bags[3]->set_visible(false);
    Tap_Sound();
    car_sprite->set_picture("car_close.png");
    car_beg_hand->HideHand();
    boot_dummy->set_opacity(kBootShut);
    car_beg_hand->Particle(kCloseBurst, 0, false);
    car_beg_hand->Particle(kScreenCentre, 1, true);
    once_after("view_hide", 3.5, [this](float dt) { view_hide(dt); });
  }

  // Then the pick-up: only the bag whose turn it is answers.
  int taken = 0;
  for (int i = 1; i <= 2 && taken == 0; ++i) {
    if (bags[i]->box().contains(touch_point) && bags[i]->opacity() == kBagDraggable) taken = i;
  }
  if (taken == 0) return true;
  Tap_Sound();
  car_beg_setting->Hide_Panal();
  car_beg_hand->HideHand();
  selected_bag = taken;
  bags[taken]->set_local_z(kHeldZ);
  bags[taken]->stop_all_actions();
  car_beg_hand->Round1Indi1(bag_targets[taken], 0, -1);
  return true;
}

void car_beg_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (selected_bag < 1) return;
  bags[selected_bag]->set_position({touch_point.x, touch_point.y + kLift});

  // A bag lands the moment it covers its spot, finger still down or not.
  for (int i = 1; i <= 2; ++i) {
    if (bags[i]->box().contains(bag_targets[i]) && bags[i]->opacity() == kBagDraggable) {
      place_bag(i);
      return;
    }
  }
}

void car_beg_view::place_bag(int i) {
  eng::Sprite* bag = bags[i];
  eng::Audio::get().effect_play("Put Sound.mp3");
  car_beg_hand->HideRound1();
  bag->set_local_z(kBagZ);
  bag->set_position(bag_targets[i]);
  bag->set_opacity(kBagPlaced);
  car_beg_hand->Particle(bag_targets[i], 0.2f, false);
  car_beg_setting->Show_Panal();
  appriciation();
  placed_count += 1;
  selected_bag = 0;
  if (i == 1) {
    bags[2]->set_opacity(kBagDraggable);
    pulse(bags[2]);
  }
  if (placed_count == 2) car_beg_hand->Blink(kLidHint, 45, 0.1f, 0.5f, -1);
}

void car_beg_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  if (selected_bag < 1) return;
  // Let go away from its spot: back into the boot, pulsing again.
  eng::Sprite* bag = bags[selected_bag];
  car_beg_setting->Show_Panal();
  car_beg_hand->HideRound1();
  pulse(bag);
  bag->set_position(bag_homes[selected_bag]);
  bag->set_local_z(kBagZ);
  selected_bag = 0;
}

void car_beg_view::view_hide(float) {
  is_luggage_done = 1;
  eng::Director::get().pop();
}
