/*
 * Scrolls the apron under a standing vehicle while the arrow is held, and detects the arrival.
 * build_apron comes first: it stores the column that build_arrow and every step read, and creates
 * the world_layer that build_plane needs. press_arrow then runs check_isrun at once and on a
 * timer, each step changing distance and sliding world_layer to it, until release_arrow pauses the
 * drive or arrived() hands over to the scene's arrive(). The arrow doubles as state: opacity 255
 * means it may be pressed, and standing at kParked means the drive is over.
 */
#include "levels/departure/hold_to_drive_road.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/services/rng.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/sound_gate.h"

namespace {

namespace act = eng::act;

// The apron, in world coordinates: the pictures follow each other every 1300 units.
constexpr Placed kApronPictures[] = {
    {"level_7_bg_1.png", {-5988, 384}, 0}, {"level_7_bg_2.png", {-4688, 384}, 0},
    {"level_7_bg_3.png", {-3388, 384}, 0}, {"level_7_bg_2.png", {-2088, 384}, 0},
    {"level_7_bg_3.png", {-788, 384}, 0},  {"level_7_bg_4.png", {512, 384}, 0},
};

// Cloud i starts at (-7500 + 500 i, 700 + r), r from 0 to 60; the first drifts for 750 s, each next one
// 50 s less.
constexpr float kCloudFirstX = -7500;
constexpr float kCloudSpacing = 500;
constexpr float kCloudBaseY = 700;
constexpr std::uint32_t kCloudRise = 61;
constexpr double kCloudFirstSeconds = 750;
// With fifteen clouds the last one (i = 14) starts at x -500 and gets 750 - 700 = 50 s. A
// sixteenth would be left with 0 s, so kCloudCount cannot grow without changing this.
constexpr double kCloudSecondsLess = 50;

constexpr const char* kPlanePicture = "level_6_plane_use.png";
constexpr float kPoliceScale = 0.45f;
constexpr int kPoliceIdleMin = 3;
constexpr int kPoliceIdleMax = 5;

// Shorter than the 0.15 s between steps, so each slide has ended before the next one starts.
constexpr double kWorldStepSeconds = 0.1;

}  // namespace

// Animation_6 stands at 1 and 5, so it comes up in two of five draws and the others in one each.
const char* const kApronPoliceGestures[6] = {
    "", "Animation_6", "Animation_3", "Animation_4", "Animation_5", "Animation_6"};

DriveColumn drive_column(int level) {
  const float far_end = 5988 - 2 * i5Width;
  // Levels 6 and 7 drive towards the plane, level 11 back from it.
  const DriveColumn luggage{int(far_end), {far_end, 0}, -80, "distance %.2d",   i5Width + 110,
                            {955, 450},   false,        2,   2 * i5Width + 2000};
  const DriveColumn bus_out{int(far_end), {far_end, 0}, -80, "distance %d",     i5Width + 1040,
                            {955, 190},   false,        2,   2 * i5Width + 2000};
  // From 1024 in steps of 80, the 50th step gives 5024 and the 51st 5104, which passes 5074. That
  // is about 7.5 s of holding, as the first step comes without a wait.
  const DriveColumn bus_back{1024, {2 * i5Width, 0}, 80, "distance %d", 5074, {69, 190}, true, 0, 2000};
  switch (level) {
    case 7:
      return bus_out;
    case 11:
      return bus_back;
    default:
      return luggage;
  }
}

void hold_to_drive_road::build_apron(const DriveColumn& column) {
  column_ = column;
  // While this empty sprite runs its delay, the engine sound counts as still playing.
  sound_timer = make_sound_timer(this);

  world_layer = eng::Layer::create();
  add_child(world_layer, 1);
  world_layer->set_position(column.world_start);

  for (const Placed& p : kApronPictures) place(world_layer, p);

  for (int i = 0; i < kCloudCount; ++i) {
    const float r = float(eng::Rng::get().u32() % kCloudRise);
    // Dividing by the largest 32-bit value gives 0 to 1 with both ends included, so the scale
    // below runs from 0.5 to 1.
    const double u = double(eng::Rng::get().u32()) / 4294967295.0;
    const float y = kCloudBaseY + r;
    clouds[i] = eng::Sprite::create("Main_Cloud.png");
    clouds[i]->set_position({kCloudFirstX + kCloudSpacing * float(i), y});
    clouds[i]->set_scale(float(0.5 + 0.5 * u));
    world_layer->add_child(clouds[i], column.cloud_z);
    clouds[i]->run(act::move_to(kCloudFirstSeconds - kCloudSecondsLess * i, {column.cloud_end_x, y}));
  }
}

void hold_to_drive_road::build_arrow() {
  arrow_button = eng::Sprite::create("arrow_button.png");
  arrow_button->set_position(column_.arrow_at);
  if (column_.arrow_mirrored) arrow_button->set_scale_x(-1);
  add_child(arrow_button, 2);
  arrow_button->set_opacity(0);
}

eng::Sprite* hold_to_drive_road::build_plane(const PlaneLayout& layout) {
  plane_layer = eng::Layer::create();
  world_layer->add_child(plane_layer, 3);
  place(plane_layer, {kPlanePicture, layout.plane_at, 2});
  eng::Sprite* door = place(plane_layer, {layout.door_picture, layout.door_at, 3});

  police = eng::SkeletonNode::from_files("Airpot_Police.json", "Airpot_Police.atlas", 1);
  police->set_position(layout.police_at);
  police->set_scale(kPoliceScale);
  police->reset_to_setup_pose();
  police->set_track(0, "Animation_1", true);
  plane_layer->add_child(police, 3);
  return door;
}

bool hold_to_drive_road::press_arrow(Hand_Indication* hand) {
  // The is_driving test keeps a second finger on the arrow from starting the vehicle and the timer
  // twice.
  if (!arrow_button->box().contains(touch_point) || arrow_button->opacity() != 255 || is_driving != 0)
    return false;
  is_driving = 1;
  hand->HideHand();
  vehicle_starts();
  // The engine sound starts again from its beginning in the first step.
  restart_car_sound(sound_timer, car_sound_id);
  Tap_Sound();
  // is_driving is set before this step because the step may already arrive, and end_drive must
  // have the last word on it.
  check_isrun();
  every("check_isrun", kDriveStepSeconds, [this](float dt) { check_isrun(dt); });
  return true;
}

void hold_to_drive_road::check_isrun(float) {
  // Needed when the first step of a press arrives: press_arrow still starts the timer after
  // end_drive has removed it, and those ticks must do nothing.
  if (arrow_parked()) return;

  // Not looped: played again only once its own length has run out.
  keep_car_sound(sound_timer, car_sound_id);

  distance += column_.step;
  eng::log_debug(column_.log_format, distance);
  // The target is the absolute distance, not a shift by one step, so a slide cut short by a
  // release is made up by the next step.
  world_layer->run(act::move_to(kWorldStepSeconds, {float(distance), 0}));

  if (arrived() && !arrow_parked()) arrive();
}

bool hold_to_drive_road::arrived() const {
  // Compared in the direction of travel and not for equality, since steps of 80 usually jump past
  // the end value.
  const float at = float(distance);
  return column_.step < 0 ? at <= column_.arrive_at : at >= column_.arrive_at;
}

bool hold_to_drive_road::arrow_parked() const {
  return arrow_button->position() == kParked;
}

void hold_to_drive_road::release_arrow() {
  // Any lifted finger silences the engine, held arrow or not.
  eng::Audio::get().effect_stop(car_sound_id);
  // After an arrival is_driving is already 0, so lifting the finger ends here and does not make
  // the parked arrow opaque again.
  if (is_driving != 1) return;
  is_driving = 0;
  unschedule("check_isrun");
  // The apron stays where the interrupted move left it; the next press goes on from distance.
  world_layer->stop_all_actions();
  arrow_button->set_opacity(255);
  vehicle_stops();
}

// Does not call vehicle_stops, and the later release will not either, so the scene's arrive()
// decides how long the vehicle keeps moving.
void hold_to_drive_road::end_drive() {
  eng::Audio::get().effect_stop(car_sound_id);
  is_driving = 0;
  Touch_Disable();
  unschedule("check_isrun");
  // Stopped first, so that a fade still running on the arrow cannot overwrite the opacity set
  // next.
  arrow_button->stop_all_actions();
  arrow_button->set_opacity(0);
  arrow_button->set_position(kParked);
}

void hold_to_drive_road::schedule_police_idle(std::function<void()> tick) {
  // Drawn once per call: the interval then stays the same for as long as the timer runs.
  const int every_seconds = eng::Rng::get().int_in(kPoliceIdleMin, kPoliceIdleMax);
  every("piolot_idel_animation", every_seconds, [tick = std::move(tick)](float) { tick(); });
}

void hold_to_drive_road::police_gesture(const char* const gestures[6]) {
  const int gesture = eng::Rng::get().int_in(1, 5);
  // Drops the endless idle loop, so the gesture starts at once; the loop is queued again behind
  // it.
  police->clear_tracks();
  police->set_track(0, gestures[gesture], false);
  police->queue_on_track(0, "Animation_1", true);
}
