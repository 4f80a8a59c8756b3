/*
 * Runs the luggage check: four passengers queue with their bags, and each in turn is scanned, then
 * sent off once two found items have been dragged into the basket. scan_index picks the passenger,
 * bags and items a step works on. The cycle goes from beg_enter, which arms the button, through a
 * tap to machine_enter and machine_exit, then two drops to character_out_with_beg, which raises
 * scan_index and schedules beg_enter again. Timers and action delays link these steps, so their
 * lengths depend on each other.
 */
#include "levels/checkin/luggage_view.h"

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/make.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/character_idles.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

constexpr Placed kBackground{"passport_Check_bg.png", {512, 384}, 1};
constexpr Placed kLightBack{"light_back.png", {524, 357}, 2};
constexpr Placed kLightStand{"light_stand.png", {522, 314}, 11};
constexpr eng::Vec2f kBeltAt{272, 0};
constexpr int kBeltZ = 9;
constexpr float kBeltSpeed = 0.8f;
constexpr Placed kMachines[] = {
    {"Bag_machine.png", {302, 301}, 10},
    {"human_machine.png", {766, 328}, 10},
};
constexpr Placed kButton{"luggage_button_off.png", {518, 335}, 12};
constexpr Placed kRedLights[3] = {
    {}, {"red_light_glow_1.png", {248, 537}, 11}, {"red_light_glow_1.png", {734, 581}, 11}};
constexpr Placed kGreenLights[3] = {
    {}, {"green_light_glow_1.png", {319, 537}, 11}, {"green_light_glow_1.png", {802, 581}, 11}};
constexpr Placed kBagPanel{"scaner_panel.png", {-443, 402}, 60};
constexpr Placed kBodyPanel{"character_scaner.png", {782, 599}, 60};
constexpr Placed kBasketBack{"luaggage_bascket.png", {550, 109}, 20};
constexpr Placed kBasketFront{"luaggage_bascket_up.png", {550, 109}, 22};
constexpr float kBasketScale = 0.6f;

// The button's opacity doubles as its state. 254 looks practically the same as 255, but
// onTouchesBegan starts a scan only at exactly 255.
constexpr int kArmed = 255;
constexpr int kNotArmed = 254;

// The panels sweep from their start to the first end point, then back and forth for as long as the
// scan runs.
constexpr eng::Vec2f kBagPanelEnds[2] = {{115, 310}, {115, 150}};
constexpr double kBagPanelLeg = 0.5;
constexpr eng::Vec2f kBodyPanelEnds[2] = {{782, 120}, {782, 520}};
constexpr double kBodyPanelLeg = 1;
constexpr eng::Vec2f kBagPanelOut{-443, 370};
constexpr double kScanSeconds = 5;

// Passengers.
constexpr eng::Vec2f kPassengerStart{-300, 161};
constexpr int kPassengerZ = 4;
constexpr float kPassengerScale = 0.4f;
// belt_stop comes first, then queue_spot after the pause; scanner_spot is used later, by
// beg_enter. queue_z falls from 8 to 5, so an earlier passenger is drawn in front of a later one.
struct Arrival {
  eng::Vec2f belt_stop;
  double pause;
  eng::Vec2f queue_spot;
  int queue_z;
  eng::Vec2f scanner_spot;
};
constexpr Arrival kArrivals[5] = {
    {},
    {{308, 165}, 0.1, {774, 151}, 8, {774, 76}},
    {{308, 190}, 0.1, {685, 192}, 7, {771, 72}},
    {{308, 146}, 0.2, {858, 182}, 6, {770, 66}},
    {{308, 223}, 0.2, {775, 244}, 5, {766, 65}},
};
constexpr double kWalkToBelt = 3;
constexpr double kWalkToQueue = 3;
constexpr double kIntoMachines = 1.33;
constexpr int kInMachineZ = 11;
constexpr eng::Vec2f kExitDoor{778, 4};
constexpr eng::Vec2f kExitAway{1200, 4};
constexpr double kIdleEvery = 2;

// Bags 1 to 5: where each stops on the belt, where it waits inside the bag machine.
struct Bag {
  eng::Vec2f stop;
  int z;
  eng::Vec2f in_machine;
  // Above the machines' z of 10, while the plain z stays under the belt's 9: a bag is drawn behind
  // the belt at first and in front of the machine afterwards.
  int machine_z;
};
constexpr Bag kBags[6] = {
    {},
    {{299, 266}, 8, {282, 160}, 12},
    {{254, 268}, 7, {280, 208}, 11},
    {{316, 276}, 6, {277, 156}, 12},
    {{230, 274}, 5, {268, 207}, 12},
    {{327, 295}, 4, {283, 200}, 12},
};
constexpr float kBagRise = 50;  // the bags come up onto the belt from below
constexpr eng::Vec2f kBagsOut{778, 163};
constexpr int kBagsOutZ = 50;

// The items found on each passenger, "character_dirt_%d.png".
constexpr int kBagItemPicture[5] = {0, 1, 2, 3, 4};
// Indexed by passenger like the bag items. The pairs come out as 1 and 5, 2 and 3, 3 and 1, 4 and
// 2, so nobody shows the same picture twice.
constexpr int kBodyItemPicture[5] = {0, 5, 3, 1, 2};
constexpr eng::Vec2f kBagItemHome{288, 160};
constexpr eng::Vec2f kBodyItemHome{776, 230};
constexpr int kItemZ = 50;
constexpr int kHeldZ = 1000;
constexpr float kLift = 40;
constexpr eng::Rect2f kBasketTarget{535, 109, 10, 10};
constexpr float kDropY = 112;
constexpr int kDropXMin = 520;
constexpr int kDropXMax = 573;
constexpr int kPlacedZ = 21;  // between the basket's back and front
// take_item accepts only opacity 255, so this value keeps a dropped item in the basket without a
// visible change.
constexpr int kPlacedOpacity = 254;
constexpr eng::Rgb kScannedTint{100, 100, 100};

struct Interval {
  double lo, hi;
};
constexpr Interval kFirstIdleIntervals[5] = {{}, {2.5, 3.1}, {1.6, 3.2}, {1.7, 3.3}, {1.8, 3.4}};
constexpr Interval kLaterIdleInterval{1.6, 3.2};

constexpr int kNextLevel = 4;

// Passenger 1 brings two bags, the others one each.
int first_bag(int k) {
  // With last_bag this gives an inclusive range: 1 to 2 for passenger 1, 3 to 3 for passenger 2, 5
  // to 5 for passenger 4.
  return k == 1 ? 1 : k + 1;
}
int last_bag(int k) {
  return k == 1 ? 2 : k + 1;
}

// Starting and unscheduling a timer must use the same key, so both build it here; 3 gives
// "char_3_idel_animation".
std::string idle_timer_key(int n) {
  return eng::format("char_%d_idel_animation", n);
}

}  // namespace

eng::Scene* luggage_view::createScene() {
  eng::Scene* scene = eng::Scene::create();
  // If create() gives null, the scene is still returned, just without this layer.
  if (luggage_view* layer = create()) scene->add_child(layer);
  return scene;
}

luggage_view* luggage_view::create() {
  return eng::make<luggage_view>();
}

bool luggage_view::init() {
  if (!SceneFrame::init()) return false;

  level_frame(false, false, &luaggage_view_hand, 100, 0, &luaggage_view_setting, 101);

  background = place(this, kBackground);
  place(this, kLightBack);
  place(this, kLightStand);

  belt = eng::SkeletonNode::from_files("luagge_Belt.json", "luagge_Belt.atlas", 1);
  belt->set_position(kBeltAt);
  add_child(belt, kBeltZ);
  belt->reset_to_setup_pose();
  belt->queue_on_track(0, "Idle", true);
  belt->set_time_scale(kBeltSpeed);

  for (const Placed& p : kMachines) place(this, p);
  button = place(this, kButton);
  button->set_opacity(kNotArmed);
  for (int i = 1; i <= 2; ++i) red_lights[i] = place(this, kRedLights[i]);
  for (int i = 1; i <= 2; ++i) green_lights[i] = place(this, kGreenLights[i]);
  bag_panel = place(this, kBagPanel);
  body_panel = place(this, kBodyPanel);
  body_panel->set_visible(false);

  // Each passenger carries a bag at the side until it is on the belt.
  for (int k = 1; k <= 4; ++k) {
    eng::Node* p = passenger::from_cache(k);
    p->set_position(kPassengerStart);
    p->set_scale(kPassengerScale);
    add_child(p, kPassengerZ);
    passenger::reset_pose(p);
    passenger::clear(p);
    passenger::add(p, 0, "Side_Walk_2_Bag", true);
    for (const char* slot : {"Bag_1", "Bag_2", "Tolls_1", "bubble"}) passenger::slot_alpha(p, slot, 0);
    passenger::slot_alpha(p, "Side_1", 1);
    if (k == 1) {
      passenger::slot_alpha(p, "side_2", 1);
      passenger::slot_alpha(p, "Bag_3", 0);
      passenger::slot_alpha(p, "Bag_4", 0);
    }
    passengers[k] = p;
  }

  for (int k = 1; k <= 4; ++k) {
    bag_items[k] = place(this, {"character_dirt_1.png", kBagItemHome, kItemZ});
    bag_items[k]->set_picture(eng::format("character_dirt_%d.png", kBagItemPicture[k]));
    bag_items[k]->set_visible(false);
  }
  for (int k = 1; k <= 4; ++k) {
    body_items[k] = place(this, {"character_dirt_1.png", kBodyItemHome, kItemZ});
    body_items[k]->set_picture(eng::format("character_dirt_%d.png", kBodyItemPicture[k]));
    body_items[k]->set_visible(false);
  }
  for (int b = 1; b <= 5; ++b) {
    bags[b] = eng::Sprite::create(eng::format("ch_bag_%d.png", b));
    // Bag 1, for example, starts hidden at y 216 and jumps up to its stop at 266 in
    // character_entry.
    bags[b]->set_position({kBags[b].stop.x, kBags[b].stop.y - kBagRise});
    bags[b]->set_visible(false);
    add_child(bags[b], kBags[b].z);
  }
  basket_back = place(this, kBasketBack);
  basket_back->set_scale(kBasketScale);
  basket_front = place(this, kBasketFront);
  basket_front->set_scale(kBasketScale);

  character1_entry();
  once_after("character2_entry", 1.5, [this](float dt) { character2_entry(dt); });
  once_after("character3_entry", 2.5, [this](float dt) { character3_entry(dt); });
  once_after("character4_entry", 3.5, [this](float dt) { character4_entry(dt); });
  // Passenger 4 sets off at 3.5 and needs 3 + 0.2 + 3 seconds, so the queue is complete at 9.7.
  // With longer walks this delay must grow too, or the idle timers that the first beg_enter starts
  // for all four would reach someone still walking.
  once_after("beg_enter", 10, [this](float dt) { beg_enter(dt); });

  closing_frame(true);
  green_light_animation();
  return true;
}

bool luggage_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);

  // The scan, once the button is armed.
  if (button->box().contains(touch_point) && button->opacity() == kArmed) {
    // Disarmed before anything else, so a second tap cannot start another scan on top of this one.
    button->set_opacity(kNotArmed);
    button->set_picture("luggage_button_on.png");
    luaggage_view_hand->HideHand();
    machine_enter();
    eng::Audio::get().effect_play("ultrasound_scan.mp3");
    // machine_exit is what ends the endless panel sweeps. The scan has to outlast the 2 seconds
    // machine_enter waits before showing the items.
    once_after("machine_exit", kScanSeconds, [this](float dt) { machine_exit(dt); });
  }

  const int n = scan_index;
  // One touch takes at most one item: the body item is tried only when the bag item was not taken.
  if (!take_item(bag_items[n], held_bag_item)) take_item(body_items[n], held_body_item);
  return true;
}

bool luggage_view::take_item(eng::Sprite* item, int& held) {
  // A hidden item has not been found yet, opacity 254 means it is already in the basket, and a
  // non-zero held means one of this kind is in hand.
  if (!item->box().contains(touch_point) || !item->visible() || item->opacity() != 255 || held != 0)
    return false;
  Tap_Sound();
  luaggage_view_hand->HideHand();
  luaggage_view_setting->Hide_Panal();
  // The passenger's number, not a mere flag: the move and end handlers use it as the index of the
  // item.
  held = scan_index;
  // One field serves both kinds of item, since both rest at kItemZ.
  saved_z = item->local_z();
  item->set_local_z(kHeldZ);
  // The pulse ends for good.
  item->stop_all_actions();
  return true;
}

void luggage_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  // Looked up by the held number because a drop inside drag_item can raise scan_index.
  if (held_bag_item != 0) drag_item(bag_items[held_bag_item], held_bag_item);
  if (held_body_item != 0) drag_item(body_items[held_body_item], held_body_item);
}

void luggage_view::drag_item(eng::Sprite* item, int& held) {
  item->set_position({touch_point.x, touch_point.y + kLift});
  // It drops in the moment it touches the basket, without the finger lifting.
  if (!item->box().meets(kBasketTarget)) return;
  luaggage_view_setting->Show_Panal();
  const eng::Vec2f landing{float(eng::Rng::get().int_in(kDropXMin, kDropXMax)), kDropY};
  item->set_position(landing);
  luaggage_view_hand->Particle(landing, 0, false);
  appriciation();
  item->set_opacity(kPlacedOpacity);
  item->set_local_z(kPlacedZ);
  placed += 1;
  // Every passenger has two items and scan_index moves on only after both are in, so an even count
  // (2, 4, 6, 8) means the current one is done.
  if (placed % 2 == 0) character_out_with_beg();
  // held refers to the member itself, so clearing it stops later moves from dragging the item and
  // leaves onTouchesEnded nothing to send home.
  held = 0;
}

void luggage_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  luaggage_view_setting->Show_Panal();
  if (held_bag_item != 0) return_item(bag_items[held_bag_item], held_bag_item, kBagItemHome);
  if (held_body_item != 0) return_item(body_items[held_body_item], held_body_item, kBodyItemHome);
}

// The opacity stays 255, so a returned item can be picked up again.
void luggage_view::return_item(eng::Sprite* item, int& held, eng::Vec2f home) {
  item->set_position(home);
  item->set_local_z(saved_z);
  held = 0;
}

// ---- timed steps, in the order they run ----

void luggage_view::character1_entry(float) {
  character_entry(1);
}
void luggage_view::character2_entry(float) {
  character_entry(2);
}
void luggage_view::character3_entry(float) {
  character_entry(3);
}
void luggage_view::character4_entry(float) {
  character_entry(4);
}

void luggage_view::character_entry(int k) {
  const Arrival& a = kArrivals[k];
  eng::Node* p = passengers[k];
  // Passenger 1 reaches the belt at 3 seconds, where the carried bags vanish, and the queue at
  // 6.1. The queue z is set only on arrival.
  p->run(
      act::sequence({act::move_to(kWalkToBelt, a.belt_stop), act::call([this, k] { show_carried_bag(k, 0); }),
                     act::delay(a.pause), act::move_to(kWalkToQueue, a.queue_spot), act::call([this, p, a] {
                       p->set_local_z(a.queue_z);
                       passenger::clear(p);
                       Animatiom_play(p);
                     })}));
  // The bags come up onto the belt as the passenger puts them down.
  for (int b = first_bag(k); b <= last_bag(k); ++b) {
    // Only passenger 1 has bag 2, which follows bag 1 by 0.1 seconds. These delays run beside the
    // walk and must match kWalkToBelt, or the bag on the belt and the carried one would be out of
    // step.
    const bool second = b == 2;
    bags[b]->run(act::sequence({act::delay(second ? 3.1 : 3.0), act::show(),
                                act::jump_to(0.5, kBags[b].stop, second ? 22 : 20, 1)}));
  }
}

void luggage_view::show_carried_bag(int k, float alpha) {
  passenger::slot_alpha(passengers[k], "Side_1", alpha);
  if (k == 1) passenger::slot_alpha(passengers[k], "side_2", alpha);
}

void luggage_view::green_light_animation() {
  // When character_out_with_beg calls this again, machine_enter has already stopped the earlier
  // loop, so loops do not pile up on a light.
  for (int i = 1; i <= 2; ++i)
    green_lights[i]->run(
        act::forever(act::frames({"green_light_glow_1.png", "green_light_glow_2.png"}, 0.5)));
}

void luggage_view::red_light_animation() {
  for (int i = 1; i <= 2; ++i)
    red_lights[i]->run(act::forever(act::frames({"red_light_glow_1.png", "red_light_glow_2.png"}, 0.1)));
}

void luggage_view::Animatiom_play(eng::Node* character) {
  passenger::add_random_idle(character);
  // Each call queues the next one, so a chain keeps itself going. The chains run on the background
  // node, apart from the passengers' own moves.
  background->run(
      act::sequence({act::delay(kIdleEvery), act::call([this, character] { Animatiom_play(character); })}));
}

void luggage_view::beg_enter(float) {
  const int n = scan_index;
  luaggage_view_hand->Blink(kButton.position, 45, 1, 0.5f, -1);
  // Arming takes 2 seconds, longer than the 1.33 the passenger and bags need to reach the
  // machines, so a scan cannot start before they are in place.
  button->run(act::sequence({act::delay(2), act::fade_to(0, kArmed)}));
  button->set_picture("luggage_button_off.png");
  belt->queue_on_track(0, "Animation", false);
  belt->queue_on_track(0, "Idle", true);

  for (int b = first_bag(n); b <= last_bag(n); ++b) {
    bags[b]->set_local_z(kBags[b].machine_z);
    bags[b]->run(act::move_to(kIntoMachines, kBags[b].in_machine));
  }

  eng::Node* p = passengers[n];
  passenger::clear(p);
  passenger::set(p, 1, "Walk_2", true);
  p->set_local_z(kInMachineZ);
  p->run(act::sequence({act::move_to(kIntoMachines, kArrivals[n].scanner_spot), act::call([p] {
                          passenger::clear(p);
                          passenger::add(p, 1, "Idle", true);
                        })}));

  // The first turn starts all four idle timers. On later turns passenger n already has one, so it
  // is replaced by one with a newly drawn interval.
  if (n == 1) {
    for (int k = 1; k <= 4; ++k) {
      schedule_idle_timer(k, eng::Rng::get().real_in(kFirstIdleIntervals[k].lo, kFirstIdleIntervals[k].hi));
    }
  } else {
    unschedule(idle_timer_key(n));
    schedule_idle_timer(n, eng::Rng::get().real_in(kLaterIdleInterval.lo, kLaterIdleInterval.hi));
  }
}

void luggage_view::schedule_idle_timer(int n, double interval) {
  // n is captured by value, so a timer keeps serving its own passenger after scan_index has moved
  // on.
  every(idle_timer_key(n), interval, [this, n](float dt) {
    switch (n) {
      case 1:
        char_1_idel_animation(dt);
        break;
      case 2:
        char_2_idel_animation(dt);
        break;
      case 3:
        char_3_idel_animation(dt);
        break;
      default:
        char_4_idel_animation(dt);
        break;
    }
  });
}

void luggage_view::machine_enter() {
  const int n = scan_index;
  bag_panel->run(
      act::sequence({act::move_to(kBagPanelLeg, kBagPanelEnds[0]),
                     act::forever(act::sequence({act::move_to(kBagPanelLeg, kBagPanelEnds[1]),
                                                 act::move_to(kBagPanelLeg, kBagPanelEnds[0])}))}));
  // machine_exit hides this panel wherever its sweep had got to, so a later scan starts its first
  // leg from there.
  body_panel->run(
      act::sequence({act::delay(0.5), act::show(), act::move_to(kBodyPanelLeg, kBodyPanelEnds[0]),
                     act::forever(act::sequence({act::move_to(kBodyPanelLeg, kBodyPanelEnds[1]),
                                                 act::move_to(kBodyPanelLeg, kBodyPanelEnds[0])}))}));
  red_light_animation();
  for (int i = 1; i <= 2; ++i) {
    green_lights[i]->stop_all_actions();
    green_lights[i]->set_picture("green_light_glow_1.png");
  }
  for (eng::Sprite* item : {bag_items[n], body_items[n]}) {
    // The items appear grey 2 seconds into the scan and get their full colour back in
    // machine_exit, 3 seconds later.
    item->set_color(kScannedTint);
    item->run(act::sequence({act::delay(2), act::show()}));
  }
  Touch_Disable();
}

void luggage_view::machine_exit(float) {
  const int n = scan_index;
  for (eng::Sprite* item : {bag_items[n], body_items[n]}) {
    item->set_color({255, 255, 255});
    item->run(
        act::sequence({act::delay(1), act::show(),
                       act::forever(act::sequence({act::scale_to(0.2, 0.9f), act::scale_to(0.2, 1.0f)}))}));
  }
  bag_panel->stop_all_actions();
  bag_panel->run(act::move_to(0.5, kBagPanelOut));
  body_panel->stop_all_actions();
  body_panel->set_visible(false);
  luaggage_view_hand->OneWayMove(kBagItemHome, kBasketBack.position, 45, 1.2f, 0.5f, -1);
  // By then the items have been pulsing for 0.2 seconds; counted from the tap on the button it is
  // 6.2 seconds.
  once_after("Touch_Enable", 1.2, Touch_Enable);
}

void luggage_view::character_out_with_beg() {
  // A copy, because scan_index goes up below while the call that shows the carried bag runs 1.1
  // seconds later and still needs the leaving passenger.
  const int n = scan_index;
  green_light_animation();
  for (int i = 1; i <= 2; ++i) {
    red_lights[i]->stop_all_actions();
    red_lights[i]->set_picture("red_light_glow_1.png");
  }
  unschedule(idle_timer_key(n));

  for (int b = first_bag(n); b <= last_bag(n); ++b) {
    bags[b]->set_local_z(kBagsOutZ);
    // The bag disappears after 1 + 0.1 seconds, just when the passenger's own sequence shows the
    // carried one. Change both sequences together.
    bags[b]->run(act::sequence({act::move_to(1, kBagsOut), act::delay(0.1), act::hide()}));
  }

  eng::Node* p = passengers[n];
  passenger::clear(p);
  passenger::set(p, 1, "Walk_2", false);
  passenger::add(p, 1, "Side_Walk_2_Bag", true);
  p->set_local_z(kInMachineZ);
  p->run(act::sequence({act::move_to(1, kExitDoor), act::delay(0.1),
                        act::call([this, n] { show_carried_bag(n, 1); }), act::move_to(2.5, kExitAway),
                        act::hide()}));

  if (n < 4) {
    scan_index += 1;
    // The next passenger starts at 3 seconds, while the last one is still walking off until 3.6.
    // Touches return at 4 and the button is armed at 5.
    once_after("beg_enter", 3, [this](float dt) { beg_enter(dt); });
    Touch_Disable();
    once_after("Touch_Enable", 4, Touch_Enable);
    return;
  }

  // The level's end: the scan index stays 4 and touches stay on.
  luaggage_view_hand->Particle(kScreenCentre, 2, true);
  run(act::sequence({act::delay(3), act::call([] { luaggage_view_setting->PopupShow(); })}));
  // Stored at once and not with the popup 3 seconds later, so the flag does not depend on the
  // player waiting for it.
  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}

void luggage_view::idle_pair(int n) {
  // One draw picks the whole entry, so once and then always belong together.
  const CharacterIdle& pair = kCharacterIdles[eng::Rng::get().int_in(1, 5)];
  passenger::add_idle_pair(passengers[n], pair.once, pair.then);
}

void luggage_view::char_1_idel_animation(float) {
  idle_pair(1);
}
void luggage_view::char_2_idel_animation(float) {
  idle_pair(2);
}
void luggage_view::char_3_idel_animation(float) {
  idle_pair(3);
}
void luggage_view::char_4_idel_animation(float) {
  idle_pair(4);
}
