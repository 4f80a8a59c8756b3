#include "levels/departure/start_flight.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/make.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// ---- the stage ----
constexpr Placed kSky{"sky_bg.png", {512, 0}, 1};
constexpr Placed kRunway{"road_Background_1.png", {512, 499}, 2};
constexpr Placed kCockpit{"start_flight_Bg1.png", {512, 384}, 3};
// Button 2 sits under the cockpit's second copy and shows through its window; button 4 sits over the
// music notes.
constexpr Placed kButtons[5] = {{},
                                {"View_9_1.png", {521, 687}, 6},
                                {"View_9_2.png", {63, 301}, 3},
                                {"View_9_3.png", {950, 299}, 6},
                                {"View_9_4.png", {844, 159}, 8}};
// The buttons' hidden twins, behind everything.
constexpr int kButtonStageZ = -300;
constexpr Placed kGearLever{"gear_plane.png", {496, 247}, 6};
constexpr Placed kGearCover{"gear_up_part.png", {504, 44}, 7};
// Odd clouds are of the first kind, even ones of the second.
constexpr eng::Vec2f kClouds[11] = {{},         {489, 548}, {312, 506}, {513, 517}, {741, 481}, {715, 588},
                                    {501, 584}, {286, 564}, {311, 617}, {577, 621}, {811, 621}};
constexpr const char* kCloudPictures[2] = {"sky_Cloude_2.png", "sky_Cloude_1.png"};
constexpr int kCloudZ = 2;
constexpr const char* kMusicNotes = "Music_Notes_Particle.plist";
constexpr eng::Vec2f kMusicNotesAt[5] = {{}, {92, 418}, {917, 429}, {1070, 394}, {-63, 383}};
constexpr int kMusicNotesZ = 8;
constexpr eng::Vec2f kDirtAt[7] = {{}, {91, 513}, {457, 313}, {977, 548}, {465, 483}, {186, 662}, {815, 638}};
constexpr int kDirtZ = 5;
constexpr Placed kSponge{"UsedTool_4.png", {1500, 591}, 100};
constexpr const char* kBubbles = "bubblesSoap.plist";
constexpr eng::Vec2f kBubblesInSponge{35, 0};
constexpr int kBubblesZ = 100;
constexpr Placed kDial{"tempreture_clock.png", {66, 298}, 3};

// The second cockpit drawn over the first, with a window of button 2's shape.
constexpr int kMaskZ = 4;
constexpr int kMaskInnerZ = 100;
constexpr int kMaskContentZ = 4;
constexpr float kMaskAlphaThreshold = 0.05f;
constexpr eng::Vec2f kMaskWindowAt{205, 300};  // in the cockpit picture's own coordinates

// Stage flags of the buttons (their twins' opacity).
constexpr int kIdle = 250;
constexpr int kEnabled = 255;
constexpr int kOpen = 254;
constexpr int kDone = 252;

// ---- the sponge ----
constexpr double kSpongeDelay = 1;
constexpr double kSpongeIn = 0.5;
constexpr double kSpongeOut = 1;
constexpr float kSpongeLift = 40;  // the sponge rides above the finger
constexpr float kWipeSquare = 30;  // from the sponge's centre
constexpr int kWipeStep = 3;       // opacity taken off a spot by one move over it
constexpr int kWipedBelow = 50;    // a spot this faint is gone
constexpr int kWipedTag = 10;
constexpr double kWipeSoundGate = 0.42;
constexpr const char* kWipeSound = "Web_Clean.mp3";
constexpr int kSpots = 6;

// ---- the popups ----
constexpr eng::Vec2f kPopupParked{145263.0f, 145263.0f};
constexpr int kPopupZ = 10;
constexpr Placed kBackdrop{"black_transperent_image.png", kScreenCentre, 1};
constexpr double kPopupOpen = 1;
constexpr double kPopupLinger = 1;
constexpr double kPopupShrink = 0.5;
// Buttons 2 to 4 keep the player's fingers off while their popup comes in.
constexpr double kOpenTouchLock = 1.1;

// Popup 1: eight switches, two rows of four.
constexpr Placed kSwitchPanel{"on_off_panel.png", {494, 383}, 1};
constexpr const char* kSwitchOff = "switch_off.png";
constexpr const char* kSwitchOn = "switch_on.png";
constexpr eng::Vec2f kSwitchAt[9] = {{},         {331, 481}, {448, 482}, {557, 480}, {669, 482},
                                     {332, 255}, {447, 255}, {556, 257}, {669, 256}};
constexpr int kSwitchOffFlag = 255;
constexpr int kSwitchOnFlag = 254;
constexpr int kSwitches = 8;

// Popups 2 and 3: five symbols each, dragged from the shelf onto their own places on the map.
constexpr Placed kTemperatureMap{"popup_map.png", {502, 384}, 1};
constexpr Placed kTemperatureShelf{"popup_penal_tempreture.png", {96, 384}, 1};
constexpr Placed kLatitudeShelf{"popup_penal_tempreture.png", {96, 384}, 1};
constexpr Placed kLatitudeMap{"popup_lattitude.png", {492, 384}, 1};
constexpr eng::Vec2f kSymbolTargetAt[6] = {{}, {583, 409}, {482, 504}, {427, 294}, {697, 264}, {702, 497}};
constexpr eng::Rgb kLatitudeTargetTint{67, 92, 0};
constexpr eng::Rgb kHeldTint{255, 0, 0};
constexpr eng::Rgb kShelfTint{255, 255, 255};
constexpr int kSymbolZ = 1;
constexpr int kHeldSymbolZ = 100;
constexpr int kPlacedSymbol = 254;
constexpr float kSymbolLift = 50;  // the held symbol rides above the finger
constexpr int kSymbols = 5;

// Popup 4: four throttles, each with its lamp above it.
constexpr Placed kThrottlePanel{"on_off_panel.png", {492, 384}, 1};
constexpr const char* kSliderTrack = "Slider_Bg.png";
constexpr const char* kSliderThumb = "Slider_Thumb.png";
constexpr float kSliderMin = 0.2f;
constexpr float kSliderMax = 2.0f;
constexpr float kSliderStart = 0.4f;
constexpr float kSliderStopLow = 0.4f;
constexpr float kSliderStopHigh = 1.78f;
constexpr float kSliderUpright = -90;
// Compared as a double: the float nearest 1.77 lies just below it and does not count.
constexpr double kThrottleUp = 1.77;
constexpr eng::Vec2f kThrottleAt[5] = {{}, {313, 374}, {434, 374}, {554, 374}, {673, 374}};
constexpr eng::Vec2f kLampAt[5] = {{}, {309, 625}, {431, 625}, {551, 625}, {670, 625}};
constexpr int kThrottleZ = 10;
constexpr const char* kLampOff = "off_switch_slider.png";
constexpr const char* kLampOn = "on_switch_slider.png";
constexpr int kThrottleFresh = 255;
constexpr int kThrottleBurst = 254;
// Once the throttles are up, touches rest while the popup goes; then the runway starts to roll.
constexpr double kThrottleTouchLock = 3;
constexpr double kTakeOffRoll = 3.6;

// ---- the take-off ----
// Played over and over until the scene ends.
constexpr std::uint32_t kForever = 4294967295u;
constexpr const char* kRunwayFrames[] = {"road_Background_1.png", "road_Background_2.png",
                                         "road_Background_3.png"};
constexpr double kRunwayFrame = 0.2;
constexpr eng::Vec2f kLeverHint{496, 237};
constexpr double kLeverArming = 2;
constexpr int kLeverReady = 250;
constexpr int kLeverPulled = 251;
constexpr eng::Vec2f kRunwayDown{512, 99};
constexpr double kRunwayDrop = 3;
constexpr double kSkyDelay = 3;
constexpr eng::Vec2f kSkyUp{512, 768};
constexpr double kSkyClimb = 5;
constexpr eng::Vec2f kLeverPulledTo{495, 178};
constexpr double kLeverPull = 0.5;
constexpr double kCloudsFirst = 1.8;
constexpr double kCloudPauseLo = 0.5, kCloudPauseHi = 0.6;
constexpr double kCloudGrow = 1;
constexpr double kCloudHold = 0.1;
constexpr double kClimb = 6;
constexpr int kNextLevel = 10;

constexpr int kHintAngle = 45;
constexpr float kHintScale = 0.5f;
constexpr float kArrowScale = 0.4f;

eng::Layer* start_flight::*const kPopups[5] = {nullptr, &start_flight::switch_popup,
                                               &start_flight::temperature_popup,
                                               &start_flight::latitude_popup, &start_flight::throttle_popup};

// What each button's popup shows first: a blink on the first switch, else the way from the shelf to
// the map or up a throttle.
struct OpeningHint {
  bool blink;
  eng::Vec2f from, to;
  float delay;
  bool locks_touches;
};
constexpr OpeningHint kOpeningHints[5] = {{},
                                          {true, {333, 466}, {}, 1.0f, false},
                                          {false, {90, 531}, {571, 404}, 1.2f, true},
                                          {false, {98, 537}, {580, 407}, 1.2f, true},
                                          {false, {315, 263}, {315, 522}, 1.2f, true}};

// A finished popup: its button's done picture and burst once it has gone, and the hint at the next
// button at once (none after the throttles: the take-off follows).
struct Closing {
  const char* done_picture;
  eng::Vec2f burst;
  bool hide_hand;
  eng::Vec2f next_hint;
  float next_delay;
};
constexpr Closing kClosings[5] = {{},
                                  {"View_9_11.png", {523, 668}, false, {102, 348}, 2.0f},
                                  {"View_9_21.png", {66, 307}, true, {926, 339}, 1.6f},
                                  {"View_9_31.png", {948, 305}, true, {850, 155}, 1.6f},
                                  {"View_9_41.png", {488, 406}, false, {}, 0}};

}  // namespace

eng::Scene* start_flight::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (start_flight* layer = create()) scene->add_child(layer);
  return scene;
}

start_flight* start_flight::create() {
  return eng::make<start_flight>();
}

bool start_flight::init() {
  if (!SceneFrame::init()) return false;

  // 1-2. Flags, hint hand and settings panel.
  level_frame(true, false, &start_flight_hand, 1000, 2, &start_flight_setting, 1001);

  // 3. The cockpit.
  build_stage();

  // 4. The sponge slides in and the hand shows it to the first spot.
  sponge->run(act::sequence({act::delay(kSpongeDelay), act::move_to(kSpongeIn, sponge_home)}));
  start_flight_hand->OneWayMove(sponge_home, cockpit_dirt[1]->position(), 0, 1.5f, kHintScale, -1);

  // 5. Its bubbles, still until it wipes.
  sponge_bubbles = eng::ParticleSystem::create(kBubbles);
  sponge_bubbles->set_position(kBubblesInSponge);
  sponge->add_child(sponge_bubbles, kBubblesZ);
  sponge_bubbles->stop();

  // 6. The temperature dial never stops turning.
  temperature_dial->run(act::forever(act::rotate_by(0.5, 90)));

  // 7-8. Closing frame, then the four popups, closed.
  closing_frame(false);
  on_off_layer_open();
  tempreture_open();
  Latitude_layer_open();
  slider_layer_open();

  // 9-10. The narrowed layer, then the cockpit's mask.
  if (isIphon5) set_scale_x(0.85f);
  Mask_Image();
  return true;
}

void start_flight::build_stage() {
  sky_background = place(this, kSky);
  runway = place(this, kRunway);
  cockpit = place(this, kCockpit);
  for (int k = 1; k <= 4; ++k) cockpit_button[k] = place(this, kButtons[k]);
  gear_lever = place(this, kGearLever);
  gear_cover = place(this, kGearCover);
  for (int k = 1; k <= 10; ++k) {
    sky_cloud[k] = place(this, {kCloudPictures[k % 2], kClouds[k], kCloudZ});
    sky_cloud[k]->set_scale(0);
  }
  for (int k = 1; k <= 4; ++k) {
    button_stage[k] = place(this, {kButtons[k].picture, kButtons[k].position, kButtonStageZ});
    button_stage[k]->set_opacity(kIdle);
  }
  for (int k = 1; k <= 4; ++k) {
    music_notes[k] = eng::ParticleSystem::create(kMusicNotes);
    music_notes[k]->set_scale(1);
    music_notes[k]->set_position(kMusicNotesAt[k]);
    add_child(music_notes[k], kMusicNotesZ);
  }
  for (int k = 1; k <= kSpots; ++k) {
    const std::string picture = eng::format("spongue_dirt_%d.png", k);
    cockpit_dirt[k] = place(this, {picture.c_str(), kDirtAt[k], kDirtZ});
  }
  sponge = place(this, kSponge);
  temperature_dial = eng::Sprite::create(kDial.picture);
  temperature_dial->set_anchor({0, 0});
  temperature_dial->set_position(kDial.position);
  add_child(temperature_dial, kDial.z);
}

void start_flight::Mask_Image() {
  // A clipping node shows its children where its stencil draws: the whole cockpit picture here.
  eng::Sprite* stencil = eng::Sprite::create(kCockpit.picture);
  stencil->set_anchor({0, 0});
  cockpit_mask = eng::ClipNode::create(stencil);
  const eng::Size2f size = stencil->content_size();
  cockpit_mask->set_content_size({size.w * stencil->scale_x(), size.h * stencil->scale_y()});
  cockpit_mask->set_anchor({0.5f, 0.5f});
  cockpit_mask->set_position({content_size().w / 2, content_size().h / 2});
  add_child(cockpit_mask, kMaskZ);

  // Inside it the cockpit once more, everywhere but through a window of button 2's shape. A node has
  // one parent, so the copy is a picture of its own.
  eng::Node* window = eng::Node::create();
  eng::Sprite* window_shape = eng::Sprite::create(kButtons[2].picture);
  window_shape->set_position(kMaskWindowAt);
  window->add_child(window_shape);
  eng::ClipNode* cut = eng::ClipNode::create(window);
  cut->set_inverted(true);
  cut->set_alpha_threshold(kMaskAlphaThreshold);
  cockpit_mask->add_child(cut, kMaskInnerZ);
  eng::Sprite* copy = eng::Sprite::create(kCockpit.picture);
  copy->set_anchor({0, 0});
  cut->add_child(copy, kMaskContentZ);
  cut->add_child(eng::Node::create(), kMaskContentZ);
}

void start_flight::check_indication() {
  for (int k = 1; k <= kSpots; ++k) {
    if (cockpit_dirt[k]->tag() != kWipedTag) {
      start_flight_hand->ArrowHint(cockpit_dirt[k]->position(), 0, 0, kArrowScale, -1);
      return;
    }
  }
}

// ---- the popups, built closed ----

eng::Layer* start_flight::closed_popup() {
  eng::Layer* popup = eng::Layer::create();
  popup->set_scale(0);
  popup->set_position(kPopupParked);
  add_child(popup, kPopupZ);
  place(popup, kBackdrop);
  return popup;
}

void start_flight::on_off_layer_open() {
  switch_popup = closed_popup();
  switch_panel = place(switch_popup, kSwitchPanel);
  for (int j = 1; j <= kSwitches; ++j) toggle_switch[j] = place(switch_popup, {kSwitchOff, kSwitchAt[j], 1});
}

void start_flight::tempreture_open() {
  temperature_popup = closed_popup();
  temperature_map = place(temperature_popup, kTemperatureMap);
  temperature_shelf = place(temperature_popup, kTemperatureShelf);
  build_symbols(temperature_symbols(), "use_tempreture_%d.png");
}

void start_flight::Latitude_layer_open() {
  latitude_popup = closed_popup();
  latitude_shelf = place(latitude_popup, kLatitudeShelf);
  latitude_map = place(latitude_popup, kLatitudeMap);
  build_symbols(latitude_symbols(), "use_latitude_%d.png");
  for (int k = 1; k <= kSymbols; ++k) latitude_target[k]->set_color(kLatitudeTargetTint);
}

void start_flight::build_symbols(SymbolMap map, const char* picture_format) {
  for (int k = 1; k <= kSymbols; ++k) {
    const std::string picture = eng::format(picture_format, k);
    map.icon[k] = place(map.popup, {picture.c_str(), map.home[k], kSymbolZ});
    map.icon[k]->set_color(kShelfTint);
  }
  for (int k = 1; k <= kSymbols; ++k) {
    const std::string picture = eng::format(picture_format, k);
    map.target[k] = place(map.popup, {picture.c_str(), kSymbolTargetAt[k], kSymbolZ});
  }
}

void start_flight::slider_layer_open() {
  throttle_popup = closed_popup();
  throttle_panel = place(throttle_popup, kThrottlePanel);
  for (int k = 1; k <= 4; ++k) {
    eng::Slider* slider = eng::Slider::create(kSliderTrack, kSliderTrack, kSliderThumb);
    slider->set_minimum(kSliderMin);
    slider->set_maximum(kSliderMax);
    slider->set_value(kSliderStart);
    slider->set_allowed_min(kSliderStopLow);
    slider->set_allowed_max(kSliderStopHigh);
    slider->set_rotation(kSliderUpright);
    slider->set_position(kThrottleAt[k]);
    slider->on_value_changed([this](eng::Slider* sender) { valueChangedCallback(sender); });
    throttle_popup->add_child(slider, kThrottleZ);
    throttle_slider[k] = slider;
    throttle_lamp[k] = place(throttle_popup, {kLampOff, kLampAt[k], kThrottleZ});
  }
}

start_flight::SymbolMap start_flight::temperature_symbols() {
  return {2,
          temperature_popup,
          temperature_icon,
          temperature_target,
          temperature_icon_home,
          held_temperature_icon,
          temperature_count};
}

start_flight::SymbolMap start_flight::latitude_symbols() {
  return {3,
          latitude_popup,
          latitude_icon,
          latitude_target,
          latitude_icon_home,
          held_latitude_icon,
          latitude_count};
}

bool start_flight::popup_busy() const {
  for (int k = 1; k <= 4; ++k) {
    if ((this->*kPopups[k])->running_actions() > 0) return true;
  }
  return false;
}

// ---- touches ----

bool start_flight::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  if (popup_busy()) return true;

  // Every case is tried; a touch that opens a popup cannot also land on that popup's items, which lie
  // elsewhere.
  for (int k = 1; k <= 4; ++k) {
    if (button_stage[k]->box().contains(touch_point) && button_stage[k]->opacity() == kEnabled) open_popup(k);
  }
  for (int j = 1; j <= kSwitches; ++j) {
    if (toggle_switch[j]->box().contains(touch_point) && toggle_switch[j]->opacity() == kSwitchOffFlag &&
        button_stage[1]->opacity() == kOpen)
      turn_on(j);
  }
  // One symbol at the most, the temperature one before the latitude one of the same number.
  for (int k = 1; k <= kSymbols; ++k) {
    if (can_pick(temperature_symbols(), k)) {
      pick_symbol(temperature_symbols(), k);
      break;
    }
    if (can_pick(latitude_symbols(), k)) {
      pick_symbol(latitude_symbols(), k);
      break;
    }
  }
  if (sponge->box().contains(touch_point) && sponge->running_actions() == 0) {
    pick_sponge();
  } else {
    pull_lever();
  }
  return true;
}

void start_flight::pick_sponge() {
  Tap_Sound();
  sponge_held = true;
  check_indication();
  start_flight_hand->HideHand();
  start_flight_setting->Hide_Panal();
}

void start_flight::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (sponge_held) {
    sponge->set_position(touch_point + eng::Vec2f{0, kSpongeLift});
    const eng::Vec2f centre = sponge->box().centre();
    const eng::Rect2f square{centre.x, centre.y, kWipeSquare, kWipeSquare};
    for (int k = 1; k <= kSpots; ++k) {
      if (cockpit_dirt[k]->box().meets(square)) wipe(cockpit_dirt[k]);
    }
  }
  if (popup_busy()) return;
  drag_symbol(temperature_symbols());
  drag_symbol(latitude_symbols());
}

void start_flight::wipe(eng::Sprite* dirt) {
  // Every move over a spot, wiped or not, may start the sound, but not again before the gate is over.
  if (cockpit->running_actions() == 0) {
    wipe_sound_id = eng::Audio::get().effect_play(kWipeSound);
    cockpit->run(act::delay(kWipeSoundGate));
  }
  if (dirt->opacity() == 0) return;
  sponge_bubbles->restart();
  start_flight_hand->HideArrow();
  dirt->set_opacity(dirt->opacity() - kWipeStep);
  if (dirt->opacity() > kWipedBelow) return;

  appriciation();
  ++sponge_count;
  dirt->set_opacity(0);
  dirt->set_tag(kWipedTag);
  start_flight_hand->Particle(dirt->position(), 0, false);
  check_indication();
  if (sponge_count > kSpots - 1) sponge_done();
}

void start_flight::sponge_done() {
  sponge_bubbles->stop();
  eng::Audio::get().effect_stop(wipe_sound_id);
  start_flight_setting->Show_Panal();
  sponge->run(act::move_to(kSpongeOut, kSponge.position));
  button_stage[1]->set_opacity(kEnabled);
  start_flight_hand->Blink(cockpit_button[1]->position(), kHintAngle, 0.1f, kHintScale, -1);
  sponge_count = 0;
  sponge_held = false;
}

void start_flight::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  eng::Audio::get().effect_stop(wipe_sound_id);
  start_flight_setting->Show_Panal();
  if (popup_busy()) return;
  drop_symbol(temperature_symbols());
  drop_symbol(latitude_symbols());
  if (sponge_held) release_sponge();
}

void start_flight::release_sponge() {
  start_flight_hand->HideArrow();
  // Home at once, so it can be taken up again straight away.
  sponge->set_position(sponge_home);
  sponge_bubbles->stop();
  sponge_held = false;
}

// ---- opening and closing a popup ----

void start_flight::open_popup(int k) {
  Tap_Sound();
  start_flight_hand->HideHand();
  const OpeningHint& hint = kOpeningHints[k];
  if (hint.blink) {
    start_flight_hand->Blink(hint.from, kHintAngle, hint.delay, kHintScale, -1);
  } else {
    start_flight_hand->TowWayMove(hint.from, hint.to, kHintAngle, hint.delay, kHintScale, -1);
  }
  eng::Layer* popup = this->*kPopups[k];
  popup->set_position({0, 0});
  popup->run(act::ease(eng::Ease::back_out, act::scale_to(kPopupOpen, 1.0f)));
  button_stage[k]->set_opacity(kOpen);
  if (hint.locks_touches) {
    Touch_Disable();
    once_after("Touch_Enable", kOpenTouchLock, Touch_Enable);
  }
}

void start_flight::close_popup(int k) {
  appriciation();
  const Closing& closing = kClosings[k];
  (this->*kPopups[k])
      ->run(act::sequence({act::delay(kPopupLinger), act::scale_to(kPopupShrink, 0),
                           act::move_to(0, kPopupParked), act::call([this, k] {
                             cockpit_button[k]->set_picture(kClosings[k].done_picture);
                             start_flight_hand->Particle(kClosings[k].burst, 0, false);
                           })}));

  // The next step is armed now, not once the popup has gone.
  button_stage[k]->set_opacity(kDone);
  if (k == 4) return;
  button_stage[k + 1]->set_opacity(kEnabled);
  if (closing.hide_hand) start_flight_hand->HideHand();
  start_flight_hand->Blink(closing.next_hint, kHintAngle, closing.next_delay, kHintScale, -1);
}

// ---- popup 1: the switches ----

void start_flight::turn_on(int j) {
  Tap_Sound();
  toggle_switch[j]->set_opacity(kSwitchOnFlag);
  toggle_switch[j]->set_picture(kSwitchOn);
  start_flight_hand->Particle(toggle_switch[j]->position(), 0, false);
  start_flight_hand->HideHand();
  if (++switch_count == kSwitches) close_popup(1);
}

// ---- popups 2 and 3: the symbols ----

bool start_flight::can_pick(const SymbolMap& map, int k) const {
  return map.icon[k]->box().contains(touch_point) && button_stage[map.button]->opacity() == kOpen &&
         map.icon[k]->opacity() != kPlacedSymbol && map.popup->running_actions() == 0;
}

void start_flight::pick_symbol(SymbolMap map, int k) {
  start_flight_hand->HideHand();
  map.held = k;
  start_flight_setting->Hide_Panal();
  held_icon_z = map.icon[k]->local_z();
  map.icon[k]->set_local_z(kHeldSymbolZ);
  map.icon[k]->set_color(kHeldTint);
  Tap_Sound();
}

void start_flight::drag_symbol(SymbolMap map) {
  if (map.held == 0) return;
  map.icon[map.held]->set_position(touch_point + eng::Vec2f{0, kSymbolLift});
}

void start_flight::drop_symbol(SymbolMap map) {
  // A finger lifted with nothing held leaves every symbol alone.
  if (map.held == 0) return;
  eng::Sprite* icon = map.icon[map.held];
  eng::Sprite* target = map.target[map.held];
  if (!icon->box().meets(target->box())) {
    icon->set_position(map.home[map.held]);
    icon->set_local_z(held_icon_z);
    icon->set_color(kShelfTint);
    map.held = 0;
    return;
  }

  eng::Audio::get().effect_play("Put Sound.mp3");
  start_flight_setting->Show_Panal();
  // Placed: it stays red and takes its target's place.
  icon->set_opacity(kPlacedSymbol);
  icon->set_position(target->position());
  target->set_visible(false);
  icon->run(act::repeat(act::sequence({act::scale_to(0.2, 1.05f), act::scale_to(0.2, 1.0f)}), 2));
  start_flight_hand->Particle(target->position(), 0, false);
  map.held = 0;
  if (++map.count == kSymbols) close_popup(map.button);
}

// ---- popup 4: the throttles ----

void start_flight::valueChangedCallback(eng::Slider* sender) {
  start_flight_hand->HideHand();
  eng::log_debug("is_dot_value %.2f", double(sender->value()));

  int up = 0;
  for (int k = 1; k <= 4; ++k) {
    eng::Slider* slider = throttle_slider[k];
    if (double(slider->value()) >= kThrottleUp) {
      throttle_lamp[k]->set_picture(kLampOn);
      // One burst per throttle, however often it goes up.
      if (slider->opacity() == kThrottleFresh) {
        start_flight_hand->Particle(throttle_lamp[k]->position(), 0, false);
        slider->set_opacity(kThrottleBurst);
      }
      ++up;
    } else {
      throttle_lamp[k]->set_picture(kLampOff);
    }
  }

  // Once only: a value event after the end must not close the popup again or start a second take-off.
  if (up < 4 || button_stage[4]->opacity() != kOpen) return;
  close_popup(4);
  button_stage[4]->set_opacity(kDone);
  Touch_Disable();
  once_after("Touch_Enable", kThrottleTouchLock, Touch_Enable);
  once_after("flight_action", kTakeOffRoll, [this](float dt) { flight_action(dt); });
}

// ---- the take-off ----

void start_flight::flight_action(float) {
  runway->run(act::frames({std::begin(kRunwayFrames), std::end(kRunwayFrames)}, kRunwayFrame, kForever));
  start_flight_hand->Blink(kLeverHint, kHintAngle, 2.0f, kHintScale, -1);
  gear_lever->run(act::sequence({act::delay(kLeverArming), act::fade_to(0, kLeverReady)}));
}

void start_flight::pull_lever() {
  if (!gear_lever->box().contains(touch_point) || gear_lever->opacity() != kLeverReady) return;
  gear_lever->set_opacity(kLeverPulled);
  // The ground drops away while its frames keep rolling, and the sky climbs.
  runway->run(act::move_to(kRunwayDrop, kRunwayDown));
  sky_background->run(act::sequence({act::delay(kSkyDelay), act::move_to(kSkyClimb, kSkyUp)}));
  Tap_Sound();
  start_flight_hand->HideHand();
  gear_lever->run(act::move_to(kLeverPull, kLeverPulledTo));

  // Each cloud pops on a rhythm of its own.
  for (int k = 1; k <= 10; ++k) {
    const double pause = eng::Rng::get().real_in(kCloudPauseLo, kCloudPauseHi);
    sky_cloud[k]->run(
        act::sequence({act::delay(kCloudsFirst),
                       act::repeat(act::sequence({act::delay(pause), act::scale_to(kCloudGrow, 1.0f),
                                                  act::delay(kCloudHold), act::scale_to(0, 0)}),
                                   kForever)}));
  }

  start_flight_hand->Particle(kScreenCentre, float(kClimb), true);
  run(act::sequence({act::delay(kClimb), act::call([this] {
                       appriciation();
                       start_flight_setting->PopupShow();
                     })}));

  // Unlocked at the pull, so leaving during the climb keeps the next level open.
  eng::Store::get().set_bool(eng::format("islevel%d", kNextLevel), true);
  eng::Store::get().flush();
}
