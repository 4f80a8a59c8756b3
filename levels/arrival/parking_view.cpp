#include "levels/arrival/parking_view.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

constexpr Placed kBackground{"level_14_bg.png", {512, 384}, 1};

// The trees sway about their foot.
constexpr eng::Vec2f kTrees[14] = {{-49, 254}, {90, 251},   {502, 130}, {394, 276}, {615, 270},
                                   {912, 259}, {1056, 258}, {-45, 493}, {96, 494},  {389, 485},
                                   {494, 596}, {616, 482},  {912, 496}, {1053, 494}};
constexpr const char* kTreePicture = "parking_tree.png";
constexpr eng::Vec2f kTreeAnchor{0.3f, 0.2f};
constexpr float kTreeScale = 0.7f;
constexpr int kTreeZ = 4;
constexpr double kSwayDelayFrom = 1.5, kSwayDelayTo = 2.5, kSwaySeconds = 2;

// The four houses in the corners, each with its door, label, apron, the arrow that points to it while
// one of its planes is held, and the road a parked plane drives in along.
struct House {
  eng::Vec2f door_closed, door_open;
  bool door_flipped;
  eng::Vec2f label, apron;
  eng::Rgb arrow_colour;
  eng::Vec2f arrow_from, arrow_to;
  bool arrow_flipped;
  eng::Vec2f road_start, road_end;
};
constexpr House kHouses[5] = {
    {},
    {{138, 620},
     {116, 624},
     false,
     {7, 623},
     {298, 631},
     {255, 0, 0},
     {360, 660},
     {200, 660},
     true,
     {373, 622},
     {-150, 622}},
    {{886, 625},
     {910, 630},
     true,
     {1017, 628},
     {727, 628},
     {255, 255, 0},
     {639, 660},
     {790, 660},
     false,
     {580, 622},
     {1074, 622}},
    {{138, 136},
     {116, 137},
     false,
     {7, 136},
     {303, 150},
     {1, 223, 225},
     {364, 175},
     {200, 175},
     true,
     {405, 140},
     {-150, 140}},
    {{887, 136},
     {910, 146},
     true,
     {1018, 140},
     {725, 151},
     {125, 218, 53},
     {639, 175},
     {800, 175},
     false,
     {580, 140},
     {1074, 140}},
};
constexpr int kDoorZ = 3, kLabelZ = 4, kApronZ = -4;
constexpr float kApronScaleX = 1.4f;
constexpr double kDoorSeconds = 0.4, kDoorOpenFor = 1;

constexpr Placed kScorePanel{"score_panel.png", {510, 727}, 1};
constexpr eng::Vec2f kScoreAt{530, 725};
constexpr int kScoreZ = 2;
constexpr float kScoreSize = 55;
constexpr eng::Rgb kScoreColour{99, 196, 26};
constexpr eng::Rgb kScoreOutline{43, 127, 0};

// The runway: planes come in on the right and leave on the left.
constexpr eng::Vec2f kRunwayStart{1300, 395};
constexpr float kRunwayY = 395;
constexpr float kRunwayLength = 1400;
constexpr double kRunwaySeconds = 5.5;
constexpr float kSentOffTo = -500;
constexpr double kSpawnEvery = 3.5;
constexpr int kPlaneZ = 3, kHeldZ = 101, kParkedZ = 1;
constexpr float kDropSquare = 100;
constexpr double kDriveInSeconds = 1;
constexpr float kParkedScale = 0.4f;
constexpr double kBusySeconds = 1.1, kRespawnAfterPark = 1;
constexpr const char* kDecoy = "level_14_plane_5.png";
// A parked plane stays as it is drawn, but with the engine's default tag the pick never finds it again.
constexpr int kUntagged = -1;

std::string plane_picture(int kind) {
  return eng::format("level_14_plane_%d.png", kind);
}

}  // namespace

eng::Scene* parking_view::createScene() {
  return scene_with<parking_view>();
}

bool parking_view::init() {
  if (!SceneFrame::init()) return false;

  level_frame(true, false, &parking_hand, 100, 0, &parking_setting, 101);
  planes_left = 20;

  background = place(this, kBackground);

  for (int i = 0; i < 14; ++i) {
    eng::Sprite* t = eng::Sprite::create(kTreePicture);
    t->set_scale(kTreeScale);
    t->set_anchor(kTreeAnchor);
    t->set_position(kTrees[i]);
    add_child(t, kTreeZ);
    // Each tree waits its own while before every sway, so they never sway together.
    const double wait = eng::Rng::get().real_in(kSwayDelayFrom, kSwayDelayTo);
    t->run(act::forever(act::sequence({act::delay(wait), act::rotate_by(kSwaySeconds, 5),
                                       act::rotate_by(kSwaySeconds, -5), act::rotate_to(kSwaySeconds, -2)})));
    tree[i] = t;
  }

  for (int k = 1; k <= 4; ++k) {
    const House& house = kHouses[k];
    door_closed[k] = house.door_closed;
    door_open[k] = house.door_open;
    house_door[k] = place(this, {"house_door.png", door_closed[k], kDoorZ});
    house_door[k]->set_flip_x(house.door_flipped);
    house_label[k] = eng::Sprite::create(eng::format("house_level_%d.png", k));
    house_label[k]->set_position(house.label);
    add_child(house_label[k], kLabelZ);
    apron[k] = place(this, {"dummy_for_plane.png", house.apron, kApronZ});
    apron[k]->set_scale_x(kApronScaleX);
    apron[k]->set_scale_y(1);
  }

  place(this, kScorePanel);
  score_label = eng::Label::ttf(eng::format("%d", planes_left), "GROBOLD.ttf", kScoreSize);
  score_label->set_text_color(kScoreColour);
  score_label->set_outline(kScoreOutline, 255, 3);
  score_label->set_position(kScoreAt);
  add_child(score_label, kScoreZ);

  closing_frame(true);

  create_airplane();
  every("create_airplane", kSpawnEvery, [this](float dt) { create_airplane(dt); });
  once_after("sound_start", 2, [this](float dt) { sound_start(dt); });
  return true;
}

eng::Sprite* parking_view::plane(int tag) const {
  return dynamic_cast<eng::Sprite*>(child_by_tag(tag));
}

int parking_view::house_of(const eng::Node* p) {
  for (int k = 1; k <= 4; ++k)
    if (p->name() == plane_picture(k)) return k;
  return 0;
}

bool parking_view::busy() const {
  return background->running_actions() > 0;
}

void parking_view::sound_start(float) {
  eng::Audio::get().effect_play("park the air craft at appropreat aprron.mp3");
}

void parking_view::create_airplane(float) {
  spawn_count += 1;
  const int kind = eng::Rng::get().int_in(1, 5);
  eng::Sprite* p = eng::Sprite::create(plane_picture(kind));
  p->set_position(kRunwayStart);
  add_child(p, kPlaneZ);
  p->set_tag(spawn_count);
  p->set_name(plane_picture(kind));
  p->run(act::sequence(
      {act::move_to(kRunwaySeconds, {position().x - kRunwayLength, kRunwayY}), act::remove_self()}));
}

void parking_view::restart_spawning() {
  // Once the last plane is parked the runway only empties.
  if (planes_left <= 0) return;
  create_airplane();
  every("create_airplane", kSpawnEvery, [this](float dt) { create_airplane(dt); });
}

bool parking_view::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  // Nothing is taken while the last park settles, nor once all twenty are parked.
  if (busy() || planes_left <= 0) return true;
  // Newest first: of two planes under the finger the later one is taken.
  for (int t = spawn_count; t >= 1; --t) {
    eng::Sprite* p = plane(t);
    if (p == nullptr || !p->box().contains(touch_point) || !p->visible() || p->name() == kDecoy ||
        is_dragging)
      continue;
    p->stop_all_actions();
    eng::Audio::get().effects_stop_all();
    Tap_Sound();
    held_tag = t;
    parking_setting->Hide_Panal();
    is_dragging = true;
    parking_hand->HideHand();
    hand_indication();
    p->set_local_z(kHeldZ);
    Tap_Sound();
    unschedule("create_airplane");
  }
  return true;
}

void parking_view::hand_indication() {
  eng::Sprite* p = plane(held_tag);
  const int k = p != nullptr ? house_of(p) : 0;
  if (k == 0) return;
  const House& house = kHouses[k];
  // The same sprite serves every house, so the flip is set either way each time.
  eng::Sprite* arrow = parking_hand->hand;
  arrow->set_picture("parking_hand_arrow.png");
  arrow->set_color(house.arrow_colour);
  arrow->set_flip_x(house.arrow_flipped);
  parking_hand->TowWayMove(house.arrow_from, house.arrow_to, 0, 0.1f, 1, -1);
}

void parking_view::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (busy() || spawn_count <= 0 || !is_dragging) return;
  if (eng::Sprite* p = plane(held_tag)) p->set_position(touch_point);
}

void parking_view::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  if (busy()) return;
  if (spawn_count > 0 && is_dragging) {
    if (eng::Sprite* p = plane(held_tag)) {
      const eng::Rect2f square = drop_square(p, kDropSquare);
      int house = 0;
      for (int k = 1; k <= 4 && house == 0; ++k) {
        if (square.meets(apron[k]->box()) && p->name() == plane_picture(k)) house = k;
      }
      if (house != 0) {
        park(p, house);
      } else {
        send_off(p);
      }
    } else {
      is_dragging = false;
    }
  }
  eng::log_debug("Vec2(POSX*%.0f,POSY*%.0f);", touch_point.x, touch_point.y);
}

void parking_view::park(eng::Sprite* p, int k) {
  const House& house = kHouses[k];
  house_door[k]->run(act::sequence({act::move_to(kDoorSeconds, door_open[k]), act::delay(kDoorOpenFor),
                                    act::move_to(kDoorSeconds, door_closed[k])}));
  parking_setting->Show_Panal();
  p->set_position(house.road_start);
  // The right-hand houses face the other way.
  const bool mirrored = k == 2 || k == 4;
  if (mirrored) p->set_scale_x(-1);
  p->run(
      act::together({act::move_to(kDriveInSeconds, house.road_end),
                     act::scale_to(kDriveInSeconds, mirrored ? -kParkedScale : kParkedScale, kParkedScale)}));
  p->set_local_z(kParkedZ);
  p->set_tag(kUntagged);
  is_dragging = false;
  background->run(act::delay(kBusySeconds));
  appriciation();
  check_plant_count();
}

void parking_view::send_off(eng::Sprite* p) {
  parking_setting->Show_Panal();
  is_dragging = false;
  parking_hand->HideHand();
  // On at the runway's own speed from where it was let go, then off to the left.
  const float x = p->position().x;
  const double d = double(x) * kRunwayLength / 1300;
  const double t = double(x) * kRunwaySeconds / 1300;
  eng::log_debug("%.2f", d);
  eng::log_debug("times %.2f", t);
  p->set_position({x, kRunwayY});
  // Let go left of the layer's edge, the time would be negative: the plane is there at once.
  p->run(act::sequence({act::move_to(std::max(0.0, t), {float(-d), kRunwayY}),
                        act::move_to(1, {kSentOffTo, kRunwayY}), act::call([this] { restart_spawning(); })}));
  wrong_appriciation();
}

void parking_view::check_plant_count() {
  parking_hand->HideHand();
  planes_left -= 1;
  score_label->set_text(eng::format("%d", planes_left));
  if (planes_left > 0) {
    run(act::sequence({act::delay(kRespawnAfterPark), act::call([this] { restart_spawning(); })}));
    return;
  }
  // The last plane: no key to write, the popup asks for a rating instead.
  unschedule("create_airplane");
  parking_hand->Particle(kScreenCentre, 1, true);
  run(act::sequence({act::delay(1), act::call([] {
                       parking_setting->PopupShow();
                       parking_setting->Text_with_rateUs();
                     })}));
}
