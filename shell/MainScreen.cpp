/*
 * Builds the title screen out of independently timed actions and answers its buttons through one
 * chain of box tests. init starts the entrances and idles side by side, so many delays are chosen
 * to begin only after another action on the same sprite has ended. State is partly kept in the
 * nodes: an opacity just below 255 marks Play or the title as already tapped, and a running delay
 * on the background holds back the More and Rate buttons and the back key. Play leads to the level
 * map once its bump is over, while More, Rate and leaving the game are passed to BridgeClass.
 */
#include "shell/MainScreen.h"

#include "app/BridgeClass.h"
#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/scene/textures.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/LevelScreen.h"
#include "shell/More_Game.h"
#include "shell/animation_functions.h"
#include "shell/character_idles.h"
#include "shell/globals.h"
#include "shell/rate_popup.h"

namespace {

namespace act = eng::act;

// Shared by the button's placement and its idle, which puts it back on this spot after every hop.
constexpr eng::Vec2f kPlayPosition{464.08f, 192.37f};

// The walk-in hides what the character carries in the levels.
constexpr const char* kHiddenSlots[] = {"Bag_1", "Bag_2", "Tolls_1", "bubble", "Side_1"};

// Three hops of height 5 within one second, with no net movement.
eng::Action* hop_in_place() {
  return act::jump_by(1, {0, 0}, 5, 3);
}

// A button's idle: every few seconds it hops, then lands back on its spot.
eng::Action* hop_forever(int wait, eng::Vec2f home) {
  // The wait must not be shorter than the button's fly-in, or the hop would pull against it. The
  // sound button lands after 1 s and waits at least 1; the rate button lands after 2 s and waits
  // at least 2.
  return act::forever(act::sequence({act::delay(wait), hop_in_place(), act::place(home)}));
}

eng::Sprite* add_sprite(eng::Node* parent, const char* picture, eng::Vec2f at, const ScreenFactors& f,
                        int z = 0) {
  eng::Sprite* sprite = eng::Sprite::create(picture);
  sprite->set_position(at);
  sprite->set_scale_x(f.fx);
  sprite->set_scale_y(f.fy);
  parent->add_child(sprite, z);
  return sprite;
}

}  // namespace

eng::Scene* MainScreen::createScene() {
  return scene_with<MainScreen>();
}

bool MainScreen::init() {
  if (!SceneFrame::init()) return false;
  const ScreenFactors f = screen_factors();
  eng::Rng& rng = eng::Rng::get();
  isBannerAdCNT += 1;  // counted, never read

  eng::Textures::get().remove_unused();

  // Both popups may come back null, which is why onKeyReleased tests them again before use. Their
  // high z keeps them above everything else on this screen.
  RVF = eng::make<rate_popup>();
  if (RVF != nullptr) add_child(RVF, 1500);
  MoreApp_Call = eng::make<More_Game>();
  if (MoreApp_Call != nullptr) add_child(MoreApp_Call, 1000);

  background = add_sprite(this, "Main_BG.png", {512, 384}, f);

  cloud_1 = add_sprite(this, "Main_Cloud.png", {-200, 711.46f}, f);
  cloud_1->run(act::forever(
      act::sequence({act::move_to(20, {1200, 711}), act::delay(6), act::place({-200, 711.46f})})));

  cloud_2 = add_sprite(this, "Main_Cloud.png", {-200, 702.48f}, f);
  // This cloud starts 6 s after the first and its round takes 32 s against 26, so the two keep
  // changing their distance.
  cloud_2->run(act::forever(act::sequence(
      {act::delay(6), act::move_to(20, {1200, 702.48f}), act::delay(6), act::place({-200, 702.48f})})));

  plane_1 = add_sprite(this, "Main_Plane1.png", {1600, 214.28f}, f);
  plane_1->run(act::sequence({act::delay(2), act::move_to(1.5, {1050, 214.28f})}));

  // Each plane's pause is drawn once per showing, so all its flights keep the same rhythm.
  plane_2 = add_sprite(this, "Main_Plane2.png", {1600, 512}, f);
  const double d2 = rng.real_in(1.5, 2.5);
  // The place at the head of each round jumps the plane back to its start, so the first position
  // given above is replaced as soon as the action begins.
  plane_2->run(
      act::forever(act::sequence({act::place({1250, 512}), act::delay(d2), act::move_to(1.5, {512, 900})})));

  plane_3 = add_sprite(this, "Main_Plane3.png", {-500, 512}, f);
  const double d3 = rng.real_in(2.5, 3.5);
  plane_3->run(
      act::forever(act::sequence({act::place({-300, 512}), act::delay(d3), act::move_to(1.5, {512, 900})})));

  title_sprite = add_sprite(this, "Main_Title.png", {484.05f, 1500}, f);
  title_sprite->run(act::ease(eng::Ease::back_out, act::move_to(1, {484.05f, 613.62f})));
  const int title_wait = rng.int_in(2, 3);
  // Runs beside the one-second drop above. Its first wait is at least 2 s, so the hops start only
  // after the title has landed.
  title_sprite->run(act::forever(act::sequence({act::delay(title_wait), hop_in_place(), act::delay(2)})));

  character = eng::SkeletonNode::from_files(eng::format("character_%d.json", 4),
                                            eng::format("character_%d.atlas", 4), 1);
  character->set_position({-300, 17.6f});
  character->set_scale(0.45f);
  character->reset_to_setup_pose();
  add_child(character, 2);
  character->clear_tracks();
  character->set_track(0, "Side_Walk_2", true);
  for (const char* slot : kHiddenSlots) character->set_slot_alpha(slot, 0);
  // Called 6 s after the start: 3 s of walking and 3 s of waiting. The wave plays once and the
  // queued idle then loops, until the timed idle below replaces them.
  auto greet = [this] {
    character->clear_tracks();
    character->queue_on_track(0, "Tap_2_Hi", false);
    character->queue_on_track(0, "Idle", true);
  };
  character->run(act::sequence({act::move_to(3, {169.56f, 17.6f}), act::delay(3), act::call(greet)}));

  bag_1 = add_sprite(this, "Main_Bag1.png", {72.72f, 98.47f}, f, 5);
  bag_2 = add_sprite(this, "Main_Bag2.png", {239.45f, 113.45f}, f, 5);
  for (eng::Sprite* bag : {bag_1, bag_2}) {
    bag->set_visible(false);
    // The bags appear 0.3 s after the walk ends, on either side of the character, and at z 5 they
    // are drawn in front of it.
    bag->run(act::sequence({act::delay(3.3), act::show()}));
  }

  rays = add_sprite(this, "Main_Rays.png", {464.08f, 209.34f}, f);
  rays->set_scale(0);
  rays->run(act::forever(act::rotate_by(6, 360)));
  // The scale has a duration of 0, so the rays pop up at full size after 1.5 s, just when Play has
  // finished growing.
  rays->run(act::sequence({act::delay(1.5), act::ease(eng::Ease::back_in_out, act::scale_to(0, f.mean))}));

  // Play can be touched only once it has grown: until then its box is empty.
  play_button = add_sprite(this, "Main_Play.png", kPlayPosition, f);
  play_button->set_scale(0);
  play_button->run(
      act::sequence({act::delay(0.5), act::ease(eng::Ease::back_in_out, act::scale_to(1, f.mean))}));
  // Growing changes only the scale and hopping only the position, so the two can run together.
  play_button->run(hop_forever(rng.int_in(2, 3), kPlayPosition));

  const eng::Vec2f sound_home{970 + i5Width, 597};
  sound_button = add_sprite(this, isSound == 0 ? "Setting_mute.png" : "Setting_Volume.png", {1500, 597}, f);
  // Applies the remembered setting to the volumes as well, so that picture and sound agree from
  // the start.
  set_sound_volumes(isSound != 0);
  sound_button->run(
      act::sequence({act::delay(0.5), act::ease(eng::Ease::back_out, act::move_to(0.5, sound_home))}));
  sound_button->run(hop_forever(rng.int_in(1, 3), sound_home));

  const eng::Vec2f more_home{61.74f - i5Width, 709};
  more_button = add_sprite(this, "Main_More.png", kParked, f);
  more_button->run(
      act::sequence({act::delay(1), act::ease(eng::Ease::back_out, act::move_to(0.5, more_home))}));
  more_button->run(hop_forever(rng.int_in(2, 3), more_home));

  const eng::Vec2f rate_home{970 + i5Width, 708};
  rate_us_button = add_sprite(this, "Main_Rate.png", {1500, 708}, f);
  rate_us_button->run(
      act::sequence({act::delay(1.5), act::ease(eng::Ease::back_out, act::move_to(0.5, rate_home))}));
  rate_us_button->run(hop_forever(rng.int_in(2, 3), rate_home));

  tap_burst = eng::ParticleSystem::create("ToolComplete.plist");
  tap_burst->set_scale(f.mean);
  tap_burst->set_position(kParked);
  tap_burst->stop();
  add_child(tap_burst, 10);

  once_after("Title_Sound", 0.3, [this](float dt) { Title_Sound(dt); });
  once_after("KeyBackOn", 2, [this](float dt) { KeyBackOn(dt); });
  BridgeClass::showAd();

  // The first idle may come before the walk-in has ended, and then replaces it.
  const double idle_every = 2.5 + 0.6 * rng.real_in(0, 1);
  // The period lies between 2.5 and 3.1 s. A draw of 0.5 gives 2.8 s, so the first idle starts
  // shortly before the 3 s walk is over; the movement itself goes on.
  every("char_1_idel_animation", idle_every, [this](float dt) { char_1_idel_animation(dt); });

  closing_frame(true);
  if (isIphon5) background->set_scale_x(1.3f);  // widened again so the backdrop still fills the window

  // The loading screen hands over without a transition and leaves touches off.
  once_after("touch_on", 0.3, [this](float dt) { touch_on(dt); });
  return true;
}

// The tests form one chain, so a touch triggers at most one button, and Play comes first where
// boxes overlap.
bool MainScreen::onTouchesBegan(eng::Touch* touch, eng::Event*) {
  touch_point = layer_point(touch);
  const eng::Vec2f p = touch_point;
  eng::Audio& audio = eng::Audio::get();

  if (play_button->box().contains(p) && play_button->opacity() == 255) {
    Touch_Disable();
    // Stops the growth and the endless hop, which would otherwise disturb the bump. It must come
    // before the bump is started, or it would stop that too, and ReplaceScene would never be
    // called.
    play_button->stop_all_actions();
    play_button->set_opacity(254);  // answered once: the map takes over
    audio.effect_play("tool_particle.mp3");
    tap_burst->set_position(play_button->position());
    tap_burst->restart();
    play_button->run(bump(1.1f, 0.3, act::call([this] { ReplaceScene(0); })));
  } else if (sound_button->box().contains(p)) {
    Tap_Sound();
    sound_button->run(bump(1.1f, 0.3));
    if (isSound == 1) {
      sound_button->set_picture("Setting_mute.png");
      set_sound_volumes(false);
      isSound = 0;
    } else if (isSound == 0) {
      sound_button->set_picture("Setting_Volume.png");
      set_sound_volumes(true);
      isSound = 1;
    }
  } else if (more_button->box().contains(p) && background->running_actions() == 0) {
    Tap_Sound();
    // The latch is shared: for this second neither More, Rate nor the back key is answered, though
    // the sound button and the title still are.
    background->run(act::delay(1));  // one page per second, however fast the taps come
    more_button->run(bump(0.9f, 0.2, act::call([this] { MoreAppCall(); })));
  } else if (rate_us_button->box().contains(p) && background->running_actions() == 0) {
    Tap_Sound();
    background->run(act::delay(1));
    BridgeClass::RateGame();
    eng::log_debug("rate");
    rate_us_button->run(bump(0.9f, 0.2));
  } else if (title_sprite->box().contains(p) && title_sprite->opacity() == 255) {
    // The 250 is a latch that can hardly be seen. The squash takes 1.5 s, and its last step, a
    // fade with no duration, makes the title ready for the next tap.
    title_sprite->set_opacity(250);  // back to 255 when the squash is over
    audio.effect_play("title_sound.mp3");
    title_sprite->run(act::sequence({act::ease(eng::Ease::back_out, act::scale_to(0.5, 1.1f, 1.0f)),
                                     act::scale_to(0.5, 1.0f, 1.1f), act::scale_to(0.5, 1.0f, 1.0f),
                                     act::fade_to(0, 255)}));
  }
  return true;
}

// The back key closes the rate popup first, then the promotion, and asks to leave the game only
// when neither is open. The one-second delay after closing a popup keeps a quick second press from
// going on to the exit.
void MainScreen::onKeyReleased(int key, eng::Event*) {
  if (key != eng::key_back) return;
  if (background->running_actions() > 0) return;
  if (is_rate_open) {
    if (RVF != nullptr) RVF->close_popup();
    background->run(act::delay(1));
  } else if (isPromotionOpen) {
    if (MoreApp_Call != nullptr) MoreApp_Call->MoreAppClose();
    background->run(act::delay(1));
  } else {
    // No latch here: every press reaches the host's exit dialog.
    BridgeClass::exitGame();
  }
}

void MainScreen::Title_Sound(float) {
  eng::Audio::get().effect_play("title_sound.mp3");
}

void MainScreen::touch_on(float) {
  Touch_Enable();
}

void MainScreen::char_1_idel_animation(float) {
  // Draws from entries 1 to 5. Each entry names an animation to play once and another to loop
  // after it until the next call.
  const CharacterIdle& idle = kCharacterIdles[eng::Rng::get().int_in(1, 5)];
  character->clear_tracks();
  character->set_track(0, idle.once, false);
  character->queue_on_track(0, idle.then, true);
}

void MainScreen::ReplaceScene(float) {
  eng::Director::get().replace(LevelScreen::createScene(), eng::Transition::fade(1));
}

// Runs as the last step of the button's bump, so the animation is seen before the host takes over.
void MainScreen::MoreAppCall() {
  BridgeClass::MoreGame();
}
