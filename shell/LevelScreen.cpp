/*
 * Assembles an animated map on one movable layer, lets the player drag it within limits, and turns
 * a tap on a marker or plate into a scene change. init reads the unlock flags from the store and
 * turns each into the opacity of that level's overlay; onTouchesEnded later reads the opacity, not
 * the flag. The map's pieces hang under map_layer, so a drag moves a single node, while the home
 * button stays outside it. Each way out sets leaving_ before the scene is replaced, and the
 * handlers give up early once it is set. bg_layer_pos and is_Home outlive the scene and decide how
 * the next visit opens.
 */
#include "shell/LevelScreen.h"

#include <cmath>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/scene/textures.h"
#include "engine/services/audio.h"
#include "engine/services/message_box.h"
#include "engine/services/rng.h"
#include "engine/services/store.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/MainScreen.h"
#include "shell/animation_functions.h"
#include "shell/globals.h"
#include "shell/loading_add.h"

namespace {

// Where each level sits on the map (map layer space); index = level number.
struct LevelMark {
  eng::Vec2f marker;
  // Centre of the numbered plate, which can be tapped just like the marker. The two may lie well
  // apart: for level 1 they differ by 244 in x.
  eng::Vec2f plate;
};
// Entry 0 is a filler and the loops run from 1 to 14. Another level needs a row here, larger
// arrays in the class and a higher bound in each of those loops.
constexpr LevelMark kLevels[15] = {
    {},
    {{365, 165}, {121, 186}},
    {{753, 528}, {851, 576}},
    {{1185, 491}, {1247, 407}},
    {{180, 466}, {177, 436}},
    {{579, 397}, {475, 416}},
    {{984, 620}, {978, 634}},
    {{1353, 541}, {1439, 620}},
    {{1204, 803}, {1285, 830}},
    {{1031, 862}, {1056, 844}},
    {{947, 402}, {1044, 446}},
    {{344, 615}, {583, 627}},
    {{1394, 731}, {1445, 769 + 6}},
    {{788, 267}, {772, 254}},
    {{622, 737}, {822, 777}},
};

// The two animated buildings stand in for the markers of these levels.
constexpr int kBuildingLevel2 = 6;
constexpr int kBuildingLevel3 = 3;
// Building n stands at index n. Building 1 belongs to no level and plays the same loop whatever is
// unlocked.
constexpr eng::Vec2f kBuildingPositions[4] = {{}, {173, 715}, {964, 544}, {1192, 322}};

struct TreeKind {
  const char* picture;
  eng::Vec2f anchor;
  float sway;  // the first turn of the sway; the second turns back
};
constexpr TreeKind kTree1{"level_tree_1.png", {0.7f, 0.1f}, 5};
constexpr TreeKind kTree2{"level_tree_2.png", {0.55f, 0.3f}, 5};
constexpr TreeKind kTree3{"level_tree_3.png", {0.55f, 0.3f}, -5};
// Every tree is made here; init then moves the trees to their own spots in separate loops.
constexpr eng::Vec2f kTreeStart{751, 468};

constexpr eng::Vec2f kTree1Positions[15] = {{948, 28},  {1010, 65}, {1073, 108}, {1128, 145}, {1188, 185},
                                            {824, 372}, {448, 682}, {142, 580},  {108, 310},  {60, 336},
                                            {851, 706}, {862, 484}, {652, 482},  {987, 260},  {1109, 336}};
constexpr eng::Vec2f kTree2Positions[5] = {{880, 81}, {946, 127}, {1009, 169}, {1072, 212}, {1133, 260}};
// The last five kind-3 trees never leave the spot they were made at.
constexpr eng::Vec2f kTree3Positions[15] = {{107, 589}, {1082, 346}, {781, 151},  {655, 228}, {914, 241},
                                            {468, 811}, {476, 677},  {1283, 238}, {890, 625}, {997, 383},
                                            kTreeStart, kTreeStart,  kTreeStart,  kTreeStart, kTreeStart};

// The plane taxis in with its shadow, then takes off as the shadowless picture.
constexpr eng::Vec2f kPlaneTaxiStart{1300, 186};
constexpr eng::Vec2f kPlaneTaxiEnd{506, 494};
constexpr eng::Vec2f kPlaneTakeOffStart{477, 543};
constexpr eng::Vec2f kPlaneTakeOffEnd{242, 697};

// Level 5's water buckets, in its overlay's own space.
constexpr eng::Vec2f kBucketPositions[2] = {{72, -23}, {195, 26}};

constexpr float kTapSlack = 25;  // vertical travel that still counts as a tap

// The anchor is the pivot of the sway as well as the point that set_position places, so changing a
// kind's anchor also shifts its trees on the map.
eng::Sprite* make_tree(eng::Layer* map, const TreeKind& kind, const ScreenFactors& f) {
  namespace act = eng::act;
  eng::Sprite* tree = eng::Sprite::create(kind.picture);
  tree->set_position(kTreeStart);
  tree->set_anchor(kind.anchor);
  tree->set_scale_x(f.fx);
  tree->set_scale_y(f.fy);
  map->add_child(tree, 0);
  // One cycle lasts 15 s. With a sway of 5 the tree turns to 5 degrees, comes back to 0, then
  // rests there for the last five seconds, because rotate_to finds it already upright.
  tree->run(act::forever(
      act::sequence({act::rotate_by(5, kind.sway), act::rotate_by(5, -kind.sway), act::rotate_to(5, 0)})));
  return tree;
}

}  // namespace

eng::Scene* LevelScreen::createScene() {
  return scene_with<LevelScreen>();
}

bool LevelScreen::init() {
  namespace act = eng::act;
  if (!SceneFrame::init()) return false;
  eng::Textures::get().remove_unused();
  const ScreenFactors f = screen_factors();

  // Unlocks are written by the levels straight to the store, so read them afresh on every visit.
  for (int n = 1; n <= 14; ++n) {
    // The store key is "islevel" plus the number, for example "islevel7". The flag is used further
    // down to light the overlay and to choose the building animations.
    islevelOpen[n] = eng::Store::get().get_bool(eng::format("islevel%d", n));
    eng::log_debug("total open level %d", islevelOpen[n]);
  }

  is_coin_done = 0;
  is_luggage_done = 0;

  // These margins are the scroll limits that onTouchesMoved applies. With i5Width at 0 they are
  // 460 and 165, so at factors of 1 the map can be dragged 460 to the left and 165 down.
  right_margin = static_cast<int>(1.2f * i5Width + 460);
  bottom_margin = static_cast<int>(165 - i5Width);

  map_layer = eng::Layer::create();
  add_child(map_layer, 0);

  if (is_Home) {
    // First visit of the run: show the player the whole airport before handing over the map.
    map_layer->set_position({0, 0});
    // The pan takes 5 s in all: two out to the far corner, one of rest, two back. Touches come on
    // through the call at its end, and onTouchesMoved also refuses to drag while this action is
    // running, since both would set the layer's position.
    map_layer->run(
        act::sequence({act::move_to(2, {1.2f * i5Width - 460, -160}), act::delay(1),
                       act::move_to(2, {-1.6f * i5Width, 0}), act::call([this] { touch_on(0); })}));
  } else {
    // Puts the map back where it was when a level was last opened; onTouchesEnded stores that
    // position.
    map_layer->set_position(bg_layer_pos);
    Touch_Enable();
  }

  water = eng::SkeletonNode::from_files("level_Water.json", "level_Water.atlas", 1);
  water->set_position({-5, -5});
  water->set_scale_x(f.fx);
  water->set_scale_y(f.fy);
  water->reset_to_setup_pose();
  map_layer->add_child(water);
  water->set_track(0, "Animation_1", true);
  // The loop plays at 8 percent of its normal speed, so one second of animation takes 12.5 s.
  water->set_time_scale(0.08f);

  map_background = eng::Sprite::create("Map_BG.png");
  map_background->set_position({750, 468});
  map_background->set_scale_x(f.fx);
  map_background->set_scale_y(f.fy);
  map_layer->add_child(map_background);

  for (int n = 1; n <= 3; ++n) {
    building[n] = eng::SkeletonNode::from_files(eng::format("level_screen_json_%d.json", n),
                                                eng::format("level_screen_json_%d.atlas", n), 1);
    building[n]->set_scale_x(f.fx);
    building[n]->set_scale_y(f.fy);
    building[n]->reset_to_setup_pose();
    map_layer->add_child(building[n]);
    building[n]->clear_tracks();
  }
  for (int n = 1; n <= 3; ++n) building[n]->set_position(kBuildingPositions[n]);
  building[1]->set_track(0, "Animation_2", true);
  // Buildings 2 and 3 start in the look of a locked level. The unlock step near the end of init
  // swaps the animation if their level is open.
  building[2]->set_track(0, "Unlock_2", true);
  building[3]->set_track(0, "Unlock_2", true);

  for (int i = 0; i < 15; ++i) {
    tree_1[i] = make_tree(map_layer, kTree1, f);
    tree_3[i] = make_tree(map_layer, kTree3, f);
    if (i < 5) tree_2[i] = make_tree(map_layer, kTree2, f);
  }
  for (int i = 0; i < 15; ++i) tree_1[i]->set_position(kTree1Positions[i]);
  for (int i = 0; i < 5; ++i) tree_2[i]->set_position(kTree2Positions[i]);
  for (int i = 0; i < 15; ++i) tree_3[i]->set_position(kTree3Positions[i]);

  for (int n = 1; n <= 14; ++n) {
    marker_position[n] = kLevels[n].marker;
    const std::string picture = eng::format("LVl_%d.png", n);

    level_base[n] = eng::Sprite::create(picture);
    level_base[n]->set_scale_x(f.fx);
    level_base[n]->set_scale_y(f.fy);
    level_base[n]->set_position(marker_position[n]);
    map_layer->add_child(level_base[n]);

    // The dark copy on top: a locked level is its marker in shadow.
    level_overlay[n] = eng::Sprite::create(picture);
    level_overlay[n]->set_scale_x(f.fx);
    level_overlay[n]->set_scale_y(f.fy);
    level_overlay[n]->set_position(marker_position[n]);
    map_layer->add_child(level_overlay[n]);
    // Black at opacity 150 darkens the base sprite below while leaving it recognisable. The
    // overlay must be added after the base, as both have the same z and the later child is drawn
    // on top.
    level_overlay[n]->set_color({0, 0, 0});
    level_overlay[n]->set_opacity(150);

    eng::Sprite* plate = eng::Sprite::create(eng::format("Lvl_text_%d.png", n));
    map_layer->add_child(plate, 2);
    plate->set_anchor({0.5f, 0.5f});
    // The wait is drawn once per plate, so the plates fall out of step. Each cycle is that wait
    // plus 8 s: two swells of 5 percent, each taking 2 s up and 2 s down.
    const int wait = eng::Rng::get().int_in(2, 3);
    plate->run(act::forever(act::sequence(
        {act::delay(wait), act::scale_to(2, 1.05f * f.fx, 1.05f * f.fy), act::scale_to(2, f.fx, f.fy),
         act::scale_to(2, 1.05f * f.fx, 1.05f * f.fy), act::scale_to(2, f.fx, f.fy)})));
    level_plate[n] = plate;

    eng::Label* label = eng::Label::ttf(eng::format("%d", n), "GROBOLD.ttf", 50);
    label->set_text_color({255, 255, 0});
    const eng::Size2f plate_size = plate->content_size();
    // The number is a child of the plate, so its position is in the plate's own space and it moves
    // and pulses along with it. For a plate of 140 by 70 it would sit at (70, 20).
    label->set_position({plate_size.w * 0.5f, plate_size.h / 3.5f});
    plate->add_child(label, 100);
    level_label[n] = label;
  }

  // The buildings show these two levels; their marker sprites stay in place for the tap test.
  for (int n : {kBuildingLevel3, kBuildingLevel2}) {
    // Hiding leaves the opacity alone, so the open or locked state of levels 3 and 6 can still be
    // kept in their overlays.
    level_base[n]->set_visible(false);
    level_overlay[n]->set_visible(false);
  }
  // Lifts building 1 above the markers, which are at z 0, to the level of the plates.
  building[1]->set_local_z(2);

  plane_without_shadow = eng::Sprite::create("plane_without_shadow.png");
  plane_without_shadow->set_position(kPlaneTakeOffStart);
  map_layer->add_child(plane_without_shadow, 50);
  plane_without_shadow->set_opacity(0);
  plane_with_shadow = eng::Sprite::create("plane_with_shadow.png");
  plane_with_shadow->set_position(kPlaneTaxiStart);
  map_layer->add_child(plane_with_shadow, 0);
  // Runs when the taxi ends. It resets position and opacity each time, because the previous round
  // left this picture faded out at the far end.
  auto take_off = [this] {
    plane_with_shadow->set_visible(false);
    plane_without_shadow->set_position(kPlaneTakeOffStart);
    plane_without_shadow->set_opacity(255);
    plane_without_shadow->run(act::move_to(2, kPlaneTakeOffEnd));
  };
  // The fade takes 2 s and overlaps the next taxi, which takes 5 s. It must stay shorter than the
  // taxi, or it would still be lowering the opacity when take_off sets it to 255.
  auto back_to_start = [this] {
    plane_without_shadow->run(act::fade_to(2, 0));
    plane_with_shadow->set_position(kPlaneTaxiStart);
    plane_with_shadow->set_visible(true);
  };
  // One round is 11 s. The 6 s delay covers the 2 s climb started by take_off, which runs on the
  // other sprite, and leaves the plane resting at its end point for 4 s.
  plane_with_shadow->run(act::forever(act::sequence(
      {act::move_to(5, kPlaneTaxiEnd), act::call(take_off), act::delay(6), act::call(back_to_start)})));

  for (int n = 1; n <= 14; ++n) level_plate[n]->set_position(kLevels[n].plate);

  for (int i = 0; i < 2; ++i) {
    bucket[i] = eng::Sprite::create("water_backet.png");
    bucket[i]->set_position(kBucketPositions[i]);
    // As children of level 5's overlay the buckets follow that sprite's position and scale.
    level_overlay[5]->add_child(bucket[i]);
    const int wait = eng::Rng::get().int_in(2, 3);
    // The two jumps move the bucket 5 up and then 5 down, so it ends each round where it began and
    // does not creep away over many repeats.
    bucket[i]->run(act::forever(
        act::sequence({act::delay(wait), act::scale_to(0.3, f.mean * 1.2f), act::scale_to(0.3, f.mean),
                       act::jump_by(0.3, {0, 5}, 5, 1), act::jump_by(0.3, {0, -5}, 5, 1)})));
  }

  // An overlay at full opacity is what the tap test reads as "open".
  for (int n = 1; n <= 14; ++n) {
    if (!islevelOpen[n]) continue;
    // White removes the black tint, so the overlay looks like the plain picture. Any later effect
    // that changes an overlay's opacity would also lock or unlock the level for the tap test.
    level_overlay[n]->set_color({255, 255, 255});
    level_overlay[n]->set_opacity(255);
  }
  if (islevelOpen[kBuildingLevel2]) {
    // Clearing the track first leaves the queued loop nothing to wait for, so it replaces the
    // locked look directly.
    building[2]->clear_tracks();
    building[2]->queue_on_track(0, "Animation_2", true);
  }
  if (islevelOpen[kBuildingLevel3]) {
    building[3]->clear_tracks();
    building[3]->queue_on_track(0, "Animation_2", true);
  }

  burst = eng::ParticleSystem::create("ToolComplete.plist");
  // Parked and stopped until an open level is tapped. It lives on map_layer so that an overlay's
  // position can be given to it unchanged.
  burst->set_position(kParked);
  burst->set_scale_x(f.fx);
  burst->set_scale_y(f.fy);
  burst->stop();
  map_layer->add_child(burst, 20);

  if (isIphon5) set_scale_x(0.85f);

  // On the scene layer, so it stays put while the map scrolls.
  home_button = eng::Sprite::create("Setting_Home.png");
  home_button->set_position({56 - i5Width, 706});
  home_button->set_scale_x(f.fx);
  home_button->set_scale_y(f.fy);
  add_child(home_button, 5);

  once_after("KeyBackOn", 2, [this](float dt) { KeyBackOn(dt); });
  closing_frame(false);  // already narrowed above
  return true;
}

bool LevelScreen::onTouchesBegan(eng::Touch* touch, eng::Event*) {
  const eng::Vec2f point = layer_point(touch);
  touch_point = point;
  if (leaving_) return false;

  if (home_button->box().contains(point)) {
    namespace act = eng::act;
    Tap_Sound();
    Touch_Disable();
    // The button squeezes for 0.5 s before homeScreen runs. The flag covers that gap: no level tap
    // or back key can start a second scene change meanwhile.
    leaving_ = true;
    const float mean = screen_factors().mean;
    home_button->run(act::sequence(
        {act::scale_to(0.1, mean * 0.9f), act::scale_to(0.4, mean), act::call([this] { homeScreen(); })}));
  }

  touch_began_point = point;
  return true;
}

void LevelScreen::onTouchesMoved(eng::Touch* touch, eng::Event*) {
  touch_point = layer_point(touch);
  if (leaving_) return;
  // No dragging while the intro pan runs.
  if (map_layer->running_actions() > 0) return;

  const ScreenFactors f = screen_factors();
  eng::Vec2f p = map_layer->position() + touch->delta();
  const float lowest_y = -0.8f * i5Width - f.fy * bottom_margin;
  const float rightmost_x = -1.2f * i5Width;
  const float leftmost_x = 2.1f * i5Width - f.fx * right_margin;
  // Clamps each axis by itself. With i5Width at 0, factors of 1 and the margins from init, a drag
  // to (-500, 20) ends at (-460, 0).
  if (p.y > 0) p.y = 0;
  if (p.y < lowest_y) p.y = lowest_y;
  if (p.x > rightmost_x) p.x = rightmost_x;
  if (p.x < leftmost_x) p.x = leftmost_x;
  map_layer->set_position(p);
}

// A tap is judged on release. With a start at y 400, a release at 425 still counts, while one at
// 426 is a drag and opens nothing.
void LevelScreen::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  touch_point = layer_point(touch);
  touch_ended_point = touch_point;
  if (leaving_) return;
  // Only the vertical travel decides: a sideways swipe still ends as a tap where it was released.
  if (std::fabs(touch_began_point.y - touch_ended_point.y) > kTapSlack) return;

  // The lowest number wins where areas overlap, since the loop returns after its first hit,
  // whether that level is open or locked.
  for (int n = 1; n <= 14; ++n) {
    if (!Object_Touch(this, level_overlay[n], touch_ended_point) &&
        !Object_Touch(this, level_plate[n], touch_ended_point))
      continue;
    if (level_overlay[n]->opacity() == 255) {
      // The scroll position must be saved here, while this map still exists. Clearing is_Home
      // makes the next init restore it instead of playing the intro pan.
      bg_layer_pos = map_layer->position();
      is_Home = false;
      Tap_Sound();
      eng::Audio::get().effect_play("PARTICLE 1.mp3");
      burst->set_position(level_overlay[n]->position());
      burst->restart();
      redirect_view = n;
      Touch_Disable();
      leaving_ = true;
      // The one second lets the burst and its sound play before the scene changes; leaving_ keeps
      // further taps and the back key out during that time.
      once_after("selectScreen", 1, [this](float dt) { selectScreen(dt); });
    } else {
      eng::message_box("Complete The Previous Levels To Play This Level", "Information");
    }
    return;
  }
}

void LevelScreen::onKeyReleased(int key, eng::Event*) {
  if (key != eng::key_back || leaving_) return;
  // The background's running delay is the latch against a second press.
  if (map_background->running_actions() > 0) return;
  map_background->stop_all_actions();
  map_background->run(eng::act::delay(50));
  // Set before the replace, because this map stays alive through the one-second fade and its
  // handlers must stay quiet.
  leaving_ = true;
  eng::Director::get().replace(MainScreen::createScene(), eng::Transition::fade(1));
}

void LevelScreen::touch_on(float) {
  // A hand-over already under way keeps touches off until the next scene takes them.
  if (leaving_) return;
  Touch_Enable();
}

void LevelScreen::homeScreen() {
  // Undoes the Touch_Disable made when the button was tapped, just before the next scene takes
  // over.
  Touch_Enable();
  eng::Director::get().replace(MainScreen::createScene());
}

void LevelScreen::selectScreen(float) {
  // Lifts the block set by the level tap. During the fade it is leaving_ that keeps this map from
  // answering.
  Touch_Enable();
  eng::Director::get().replace(loading_add::createScene(), eng::Transition::fade(1));
}
