#include "levels/checkin/coin_view.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/services/audio.h"
#include "shell/Hand_Indication.h"
#include "shell/SoundAction.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// The basket and the slot each come as a back and a front, so a coin at z 21 sits between them.
constexpr Placed kBasketAndSlot[] = {
    {"coin_basket_Back.png", {895, 156}, 20},
    {"coin_basket_front.png", {895, 156}, 22},
    {"coin_drop_1.png", {97, 144}, 20},
    {"coin_drop_2.png", {97, 144}, 22},
};
constexpr Placed kTextCover{"text_up_part.png", {469, 462}, 0};

// The coins rest 57 units apart in the basket.
constexpr float kFirstHomeX = 811;
constexpr float kHomeSpacing = 57;
constexpr float kHomeY = 167;
constexpr float kFallHeight = 1500;
constexpr int kCoinZ = 21;
constexpr int kHeldZ = 100;
constexpr float kLift = 60;  // the held coin rides above the finger

// A dropped coin counts when its box meets this rectangle at the slot.
constexpr eng::Rect2f kSlotTarget{48, 115, 80, 60};
constexpr eng::Vec2f kSlotEntry{103, 147};
constexpr eng::Vec2f kSlotInside{50, 147};
constexpr eng::Vec2f kSlotRing{101, 147};

// The two lines of the meter's display scroll under the cover, each from a start to an end.
struct Scroller {
  const char* picture;
  eng::Vec2f from, to;
};
constexpr Scroller kScrollers[2] = {
    {"text_home_1.png", {248, 462}, {483, 460}},
    {"text_home_2.png", {510, 458}, {727, 458}},
};
constexpr double kScrollSeconds = 5;

constexpr const char* kFont = "digital_7.ttf";
constexpr float kFontSize = 80;
constexpr double kMeterTick = 0.01;
constexpr double kFareEnd = 54.99;

eng::Label* display_label(const char* text, eng::Vec2f position) {
  eng::Label* label = eng::Label::ttf(text, kFont, kFontSize);
  label->set_text_color({255, 255, 255});
  label->set_position(position);
  return label;
}

}  // namespace

eng::Scene* coin_view::createScene() {
  return scene_with<coin_view>();
}

bool coin_view::init() {
  if (!SceneFrame::init()) return false;

  // Flags, hint hand and settings panel (gear in the left column).
  level_frame(false, false, &coin_hand, 100, 1, &coin_setting, 101);

  // Background.
  eng::Sprite* background = eng::Sprite::create("coin_view_bg.png");
  background->set_position({512, 384});
  add_child(background, 0);

  // The coins fall one after another into the basket, bounce and clink.
  for (int i = 1; i <= 4; ++i) {
    coin_homes[i] = {kFirstHomeX + kHomeSpacing * float(i - 1), kHomeY};
    coins[i] = eng::Sprite::create(eng::format("coin_name_%d.png", i));
    coins[i]->set_position({coin_homes[i].x, coin_homes[i].y + kFallHeight});
    add_child(coins[i], kCoinZ);
    coins[i]->run(act::sequence(
        {act::delay(0.2 * i), act::jump_to(1, coin_homes[i], 50, 2),
         act::together({act::move_to(0.3, coin_homes[i]), SoundAction::create("Put Sound.mp3", 0.29f)})}));
  }

  // Basket and slot.
  for (const Placed& p : kBasketAndSlot) {
    eng::Sprite* picture = eng::Sprite::create(p.picture);
    picture->set_position(p.position);
    add_child(picture, p.z);
  }

  // The meter's display.
  fare = 53.0f;
  left_value = 4.0f;
  fare_label = display_label("53.00", {633, 589});
  add_child(fare_label, 0);
  left_label = display_label("6.10", {320, 589});
  add_child(left_label, 0);
  digit_label = display_label("3", {835, 584});
  add_child(digit_label, 0);

  // The scrolling lines, then the cover that hides their ends.
  for (const Scroller& s : kScrollers) {
    eng::Sprite* picture = eng::Sprite::create(s.picture);
    picture->set_position(s.from);
    add_child(picture, 0);
    picture->run(act::forever(act::sequence({act::place(s.from), act::move_to(kScrollSeconds, s.to)})));
  }
  eng::Sprite* cover = eng::Sprite::create(kTextCover.picture);
  cover->set_position(kTextCover.position);
  add_child(cover, kTextCover.z);

  // Closing frame, narrowed.
  closing_frame(true);

  // The hand shows the way from the first coin to the slot.
  coin_hand->OneWayMove(coin_homes[1], kSlotEntry, 45, 2, 0.5f, -1);

  // The meter runs for the whole life of the scene.
  every("fare_change", kMeterTick, [this](float dt) { fare_change(dt); });
  return true;
}

bool coin_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  for (int i = 1; i <= 4; ++i) {
    eng::Sprite* coin = coins[i];
    // A coin still falling, one already paid or a second finger is refused.
    if (!coin->box().contains(touch_point) || !coin->visible() || coin->running_actions() > 0 ||
        selected_coin != 0)
      continue;
    Tap_Sound();
    coin_hand->HideHand();
    selected_coin = i;
    coin_setting->Hide_Panal();
    coin->set_local_z(kHeldZ);
    coin->stop_all_actions();
    coin_hand->Round1Indi1(kSlotRing, 0, -1);
    break;
  }
  return true;
}

void coin_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (selected_coin < 1) return;
  coins[selected_coin]->set_position({touch_point.x, touch_point.y + kLift});
}

void coin_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  if (selected_coin < 1) return;
  eng::Sprite* coin = coins[selected_coin];

  if (!coin->box().meets(kSlotTarget)) {
    // Missed: straight back to the basket, without a word.
    coin_setting->Show_Panal();
    coin_hand->HideRound1();
    coin->set_position(coin_homes[selected_coin]);
    coin->set_local_z(kCoinZ);
    selected_coin = 0;
    return;
  }

  eng::Audio::get().effect_play("Put Sound.mp3");
  coin_hand->HideRound1();
  coin->set_local_z(kCoinZ);
  coin_setting->Show_Panal();
  // Into the slot, between its back and front.
  coin->set_position(kSlotEntry);
  coin->run(act::sequence({act::move_to(0.5, kSlotInside), act::hide()}));
  coin_hand->Particle(kSlotInside, 0.2f, false);
  appriciation();
  selected_coin = 0;
  paid_count += 1;
  if (paid_count == 4) {
    coin_hand->Particle(kScreenCentre, 1, true);
    once_after("view_hide", 3, [this](float dt) { view_hide(dt); });
  }
}

void coin_view::fare_change(float) {
  // The sums run in double and are stored back as float, so the display ends at 55.00 and 6.00.
  if (double(fare) >= kFareEnd) return;
  fare = float(double(fare) + 0.01);
  eng::log_debug("%.2f", double(fare));
  fare_label->set_text(eng::format("%.2f", double(fare)));
  left_value = float(double(left_value) + 0.01);
  eng::log_debug("%.2f", double(left_value));
  left_label->set_text(eng::format("%.2f", double(left_value)));
}

void coin_view::view_hide(float) {
  is_coin_done = 1;
  eng::Director::get().pop();
}
