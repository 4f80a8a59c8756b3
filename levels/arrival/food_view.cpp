#include "levels/arrival/food_view.h"

#include <cstdio>
#include <string>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/seated_fidget.h"
#include "shell/setting_panel.h"
#include "shell/time_shuffle.h"

namespace {

namespace act = eng::act;

constexpr Placed kBackground{"ticket_view_door_close_bg.png", {512, 384}, 1};
constexpr Placed kChairs{"ticket_Chair.png", {509, 226}, 3};

// Seats 1 to 4: who sits there, where, and where its drop area, sleep particles and bubble go.
struct SeatRow {
  const char* character;
  eng::Vec2f at;
  int z;
  eng::Vec2f area;
  eng::Vec2f sleep;
  eng::Vec2f bubble;
};
constexpr SeatRow kSeats[5] = {
    {},
    {"character_1", {238, 86}, 4, {240, 225}, {282, 302}, {267, 304}},
    {"character_4", {57, 83}, 4, {59, 223}, {92, 302}, {72, 309}},
    // Behind the seat row.
    {"character_2", {146, 165}, 2, {146, 301}, {186, 390}, {163, 390}},
    {"character_3", {766, 81}, 4, {769, 223}, {808, 294}, {739, 291}},
};
// Mirrored: the passengers face left.
constexpr float kSeatedScale = 0.3f;
constexpr const char* kHiddenSlots[] = {"Bag_1", "Bag_2", "Tolls_1", "bubble", "Side_1"};
// Character 1 carries more in the other scenes.
constexpr const char* kFirstHiddenSlots[] = {"Bag_3", "Bag_4", "side_2"};
// A tall, invisible copy of the tablet picture covers each passenger from the feet up.
constexpr const char* kSeatAreaPicture = "use_tool_3.png";
constexpr float kSeatAreaScaleX = 1.1f;
constexpr float kSeatAreaScaleY = 3.8f;
constexpr int kSeatAreaZ = -4;
constexpr const char* kSleepParticles = "SleapParticle.plist";
constexpr int kSleepZ = 1000;

constexpr eng::Vec2f kPanelStart{1300, 400};
constexpr int kPanelZ = 3;
constexpr eng::Vec2f kPanelGone{1500, 397};
// Items 1 to 4 and their plates, x after the i5Width margin.
constexpr eng::Vec2f kPanelAt{944, 397};
constexpr eng::Vec2f kToolHomes[5] = {{}, {947, 586}, {946, 455}, {948, 324}, {947, 196}};
constexpr eng::Vec2f kPlates[5] = {{}, {945, 588}, {945, 458}, {945, 328}, {945, 198}};
constexpr int kPlateZ = 3;
constexpr int kToolZ = 4;
constexpr int kBubbleZ = 5;
constexpr float kWishAbove = 15;  // the wish picture sits a little above the bubble's middle

// What serving each tool does to the passenger.
struct Serve {
  const char* animation;
  bool loop;
};
constexpr Serve kServes[5] = {{},
                              {"Sitting_Burger", false},
                              {"Sitting_Water_Bottale", false},
                              {"Sitting_Ipad", false},
                              {"Sitting_EyeClose", true}};
constexpr int kSleep = 4;

constexpr int kReady = 255;
constexpr int kServed = 254;
constexpr float kLift = 40;        // the held item rides above the finger
constexpr float kDropSquare = 30;  // from the held item's centre
constexpr float kBubbleSquare = 130;

constexpr int kWishes = 18;
constexpr double kFirstWish = 2;
constexpr double kNextWish = 1.3;
constexpr double kTouchAfterWish = 1;
constexpr double kPopupAfterEnd = 0.5;
constexpr int kNextLevel = 11;

std::string idle_timer_key(int k) {
  return eng::format("char_%d_idel_animation", k);
}

// Sleep comes at these counts whatever the shuffles gave: each passenger falls asleep once.
bool sleep_wish(int complete) {
  return complete == 12 || complete == 14 || complete == 16 || complete == 17;
}

}  // namespace

eng::Scene* food_view::createScene() {
  return scene_with<food_view>();
}

bool food_view::init() {
  if (!SceneFrame::init()) return false;

  item_start = 0;
  start_count = 0;
  drag_z = 100;
  level_frame(true, false, &food_hand, 1000, 0, &food_setting, 101);

  place(this, kBackground);
  place(this, kChairs);

  for (int k = 1; k <= 4; ++k) {
    const SeatRow& row = kSeats[k];
    eng::SkeletonNode* s = eng::SkeletonNode::from_files(eng::format("%s.json", row.character),
                                                         eng::format("%s.atlas", row.character), 1);
    add_child(s, 4);
    s->reset_to_setup_pose();
    for (const char* slot : kHiddenSlots) s->set_slot_alpha(slot, 0);
    seat_skeleton[k] = s;

    seat_area[k] = eng::Sprite::create(kSeatAreaPicture);
    seat_area[k]->set_scale_x(kSeatAreaScaleX);
    seat_area[k]->set_scale_y(kSeatAreaScaleY);
    seat_area[k]->set_visible(false);
    add_child(seat_area[k], kSeatAreaZ);

    sleep_particle[k] = eng::ParticleSystem::create(kSleepParticles);
    add_child(sleep_particle[k], kSleepZ);
    sleep_particle[k]->stop();
    sleep_particle[k]->set_position(row.sleep);
  }
  for (const char* slot : kFirstHiddenSlots) seat_skeleton[1]->set_slot_alpha(slot, 0);
  for (int k = 1; k <= 4; ++k) {
    eng::SkeletonNode* s = seat_skeleton[k];
    s->set_local_z(kSeats[k].z);
    s->set_track(0, "Sitting_Happy", true);
    s->set_scale_x(-kSeatedScale);
    s->set_scale_y(kSeatedScale);
    s->set_position(kSeats[k].at);
    seat_area[k]->set_position(kSeats[k].area);
  }

  food_panel = place(this, {"food_view_panel.png", kPanelStart, kPanelZ});
  food_panel->run(act::sequence({act::delay(0.5), act::move_to(0.5, {i5Width + kPanelAt.x, kPanelAt.y})}));

  for (int k = 1; k <= 4; ++k) tool_home[k] = {i5Width + kToolHomes[k].x, kToolHomes[k].y};
  for (int k = 1; k <= 4; ++k) {
    tool_back[k] = eng::Sprite::create("panel_back_button.png");
    tool_back[k]->set_scale(0);
    add_child(tool_back[k], kPlateZ);
    tool_back[k]->run(act::sequence({act::delay(1.1), act::scale_to(0.5, 1)}));

    const std::string picture = eng::format("use_tool_%d.png", k);
    tool[k] = eng::Sprite::create(picture);
    tool[k]->set_position(tool_home[k]);
    tool[k]->set_scale(0);
    tool[k]->set_tag(k);
    add_child(tool[k], kToolZ);
    tool[k]->run(act::sequence({act::delay(1.2), act::scale_to(0.5, 1)}));

    thinking_popup[k] = eng::Sprite::create("food_thinking_popup.png");
    thinking_popup[k]->set_scale(0);
    thinking_popup[k]->set_anchor({0.2f, 0.2f});
    thinking_popup[k]->set_visible(false);
    add_child(thinking_popup[k], kBubbleZ);

    const eng::Size2f bubble = thinking_popup[k]->content_size();
    wish_picture[k] = eng::Sprite::create(picture);
    wish_picture[k]->set_tag(k);
    wish_picture[k]->set_position({bubble.w * 0.5f, bubble.h * 0.5f + kWishAbove});
    thinking_popup[k]->add_child(wish_picture[k], kBubbleZ);
  }
  // The right-hand passenger thinks towards the middle.
  thinking_popup[4]->set_anchor({0.8f, 0.2f});
  thinking_popup[4]->set_flip_x(true);
  for (int k = 1; k <= 4; ++k) thinking_popup[k]->set_position(kSeats[k].bubble);
  for (int k = 1; k <= 4; ++k) tool_back[k]->set_position({i5Width + kPlates[k].x, kPlates[k].y});

  closing_frame(true);

  for (int k = 1; k <= 4; ++k) schedule_idle_timer(k);

  // The serving order of the four seats, then the order of the three everyday wishes.
  int seats[4] = {0, 1, 2, 3};
  time_shuffle(seats);
  for (int k = 0; k < 4; ++k) {
    rand_character[k] = seats[k] + 1;
    eng::std_out("rand_character===%d,,,%d\n", k, rand_character[k]);
  }
  int wishes[3] = {0, 1, 2};
  time_shuffle(wishes);
  for (int k = 0; k < 3; ++k) {
    ch1_hint_store[k] = wishes[k] + 1;
    eng::std_out("ch1_hint_store===%d,,,%d\n", k, ch1_hint_store[k]);
  }

  once_after("display_popup", kFirstWish, [this](float dt) { display_popup(dt); });
  // The entry fade switches touches on again when it ends.
  Touch_Disable();
  return true;
}

// ---- touches: pick, drag, drop ----

bool food_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  // A second finger takes nothing while an item is held: the scene sends only the held item home, so
  // the first would be left lying wherever it was let go.
  if (is_dragging) return true;
  for (int k = 1; k <= 4; ++k) {
    // An item still at scale 0 has no box, so nothing is picked before the panel has grown in.
    if (!tool[k]->box().contains(touch_point) || thinking_popup[k]->running_actions() > 0) continue;
    is_dragging = true;
    Tap_Sound();
    held_tool = k;
    food_setting->Hide_Panal();
    tool[k]->set_local_z(drag_z);
    eng::log_debug("Use tool tag is %d", tool[k]->tag());
    break;
  }
  return true;
}

void food_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (!is_dragging) return;
  tool[held_tool]->set_position({touch_point.x, touch_point.y + kLift});
}

void food_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  food_setting->Show_Panal();
  drag_z += 1;
  // A touch that picked nothing ends here: there is no held item to test or send home.
  if (!is_dragging) return;

  eng::Sprite* held = tool[held_tool];
  const eng::Vec2f centre = held->box().centre();
  const eng::Rect2f drop{centre.x, centre.y, kDropSquare, kDropSquare};
  for (int j = 1; j <= 4; ++j) {
    const eng::Rect2f bubble_box = thinking_popup[j]->box();
    const eng::Rect2f bubble_square{bubble_box.x, bubble_box.y, kBubbleSquare, kBubbleSquare};
    if (!thinking_popup[j]->visible() || wish_picture[j]->tag() != held->tag() ||
        !(drop.meets(bubble_square) || drop.meets(seat_area[j]->box())))
      continue;
    served_seat = j;
    eng::log_debug("%d is", wish_picture[j]->tag());
    eng::log_debug("%d is", held->tag());
    give_item_to_character();
    break;
  }

  // Not served: home again, without a sound.
  if (held->opacity() == kReady) {
    held->set_position(tool_home[held_tool]);
    held->set_local_z(kToolZ);
    is_dragging = false;
  }
}

// ---- timed steps, in the order they run ----

void food_view::display_popup(float) {
  // The two passengers put to sleep at 12 and 14 are skipped for the last two wishes.
  if (complete == 16) item_start = 1;
  if (complete == 17) item_start = 3;

  const int s = rand_character[item_start];
  thinking_popup[s]->set_visible(true);
  thinking_popup[s]->run(act::scale_to(1, 1));

  const int w = ch1_hint_store[start_count];
  wish_picture[s]->set_picture(eng::format("use_tool_%d.png", w));
  wish_picture[s]->set_tag(w);
  eng::log_debug("Popup hint tag %d", wish_picture[s]->tag());
  if (sleep_wish(complete)) {
    wish_picture[s]->set_picture(eng::format("use_tool_%d.png", kSleep));
    wish_picture[s]->set_tag(kSleep);
  }

  for (int k = 1; k <= 4; ++k) tool[k]->set_opacity(kReady);
  once_after("Touch_Enable", kTouchAfterWish, Touch_Enable);
}

void food_view::give_item_to_character() {
  const int s = served_seat;
  food_hand->Particle(thinking_popup[s]->position(), 1, false);

  eng::SkeletonNode* passenger = seat_skeleton[s];
  unschedule(idle_timer_key(s));
  if (held_tool == kSleep) {
    // Asleep for the rest of the scene: no fidget ever again.
    passenger->set_slot_alpha("Tolls_1", 1);
    passenger->set_slot_alpha("bubble", 1);
    passenger->clear_tracks();
    passenger->set_track(0, kServes[kSleep].animation, kServes[kSleep].loop);
    sleep_particle[s]->restart();
  } else {
    schedule_idle_timer(s);
    passenger->clear_tracks();
    passenger->set_track(0, kServes[held_tool].animation, kServes[held_tool].loop);
  }

  item_start += 1;
  start_count += 1;
  eng::log_debug("item_start %d", item_start);
  eng::log_debug("start_count %d", start_count);
  if (item_start == 4) item_start = 0;
  if (start_count == 3) start_count = 0;
  complete += 1;
  eng::log_debug("complete is %d", complete);

  thinking_popup[s]->run(act::sequence({act::delay(1), act::scale_to(0.2, 0), act::hide()}));
  wish_picture[s]->run(act::sequence({act::rotate_by(0.2, 180), act::rotate_by(0.2, 180)}));

  Touch_Disable();
  eng::Sprite* held = tool[held_tool];
  held->set_position(tool_home[held_tool]);
  held->set_opacity(kServed);
  food_setting->Show_Panal();
  held->set_local_z(kToolZ);

  if (complete < kWishes) {
    once_after("display_popup", kNextWish, [this](float dt) { display_popup(dt); });
  } else {
    end_of_level();
  }

  appriciation();
  is_dragging = false;
}

void food_view::end_of_level() {
  food_panel->run(act::move_to(0.2, kPanelGone));
  for (int k = 1; k <= 4; ++k) {
    tool_back[k]->set_scale(0);
    tool[k]->set_scale(0);
  }
  // Touches stay on for the level-end popup.
  Touch_Enable();
  food_hand->Particle(kScreenCentre, 0.5f, true);
  run(act::sequence({act::delay(kPopupAfterEnd), act::call([] { food_setting->PopupShow(); })}));
  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}

void food_view::schedule_idle_timer(int k) {
  void (food_view::*fidget)(float) = nullptr;
  switch (k) {
    case 1:
      fidget = &food_view::char_1_idel_animation;
      break;
    case 2:
      fidget = &food_view::char_2_idel_animation;
      break;
    case 3:
      fidget = &food_view::char_3_idel_animation;
      break;
    default:
      fidget = &food_view::char_4_idel_animation;
      break;
  }
  // A whole number of seconds, 3 or 4, drawn anew at every start.
  every(idle_timer_key(k), eng::Rng::get().int_in(3, 4), [this, fidget](float dt) { (this->*fidget)(dt); });
}

void food_view::char_1_idel_animation(float) {
  seated_fidget(seat_skeleton[1]);
}
void food_view::char_2_idel_animation(float) {
  seated_fidget(seat_skeleton[2]);
}
void food_view::char_3_idel_animation(float) {
  seated_fidget(seat_skeleton[3]);
}
void food_view::char_4_idel_animation(float) {
  seated_fidget(seat_skeleton[4]);
}
