/*
 * Drives the game from boot through the requested levels by touching its nodes and polling scenes,
 * scales and globals until the effect shows. play_game is the spine: boot, title, map, then for
 * each level its script, the level-end popup and the rating popup. The first level is entered from
 * the map and later ones from the previous level's end popup, so the order of the calls is the
 * order of the screens. A step that fails returns false, and play_game stops there. play_by_state
 * is a loop for the inside of a level, repeating one move until the end popup is up.
 */
#include "player/scripts/game_flow.h"

#include <algorithm>
#include <optional>

#include "app/AppDelegate.h"
#include "app/jni_exports.h"
#include "engine/core/format.h"
#include "engine/input/dispatcher.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"
#include "shell/level_router.h"
#include "shell/loading_add.h"
#include "shell/rate_popup.h"
#include "shell/setting_panel.h"

namespace player {
namespace {

// The waits for the title, the map and a level's first scene include this, so that the next touch
// is not sent into a transition or a disabled dispatcher.
bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

// Both ends count as inside: with a margin of 60, x runs from 60 to 964 and y from 60 to 708.
bool inside_window(eng::Vec2f at, float margin) {
  return at.x >= margin && at.x <= 1024 - margin && at.y >= margin && at.y <= 768 - margin;
}

// Tests the node itself, then its children depth first, so the first panel met wins. Null in gives
// null out, which lets callers pass the running scene unchecked.
setting_panel* find_panel(eng::Node* node) {
  if (node == nullptr) return nullptr;
  if (auto* panel = dynamic_cast<setting_panel*>(node)) return panel;
  for (eng::Node* child : node->children()) {
    if (setting_panel* found = find_panel(child)) return found;
  }
  return nullptr;
}

// The popup is the parent of its no button and is scaled as a whole. Its actions must have ended
// too, since a scale of 0 could be a passing value. No such button at all also counts as gone.
bool exit_popup_gone(Player& p) {
  for (eng::Node* no : p.h().by_picture("UP_ExitNo.png")) {
    const eng::Node* popup = no->parent();
    if (popup != nullptr && (popup->running_actions() > 0 || popup->scale_x() != 0.0f)) return false;
  }
  return true;
}

}  // namespace

// The scene alone is not enough: Play must have reached full scale and opacity, or the tap that
// follows could meet a button still coming in.
bool reach_title(Player& p) {
  return p.wait_for(
      [&] {
        auto* title = p.h().scene_as<MainScreen>();
        eng::Node* play = p.find("Main_Play.png");
        return title != nullptr && takes_touches(p) && play != nullptr && play->scale_x() >= 1.0f &&
               play->opacity() == 255;
      },
      20, "the title screen");
}

bool title_to_map(Player& p) {
  if (!p.tap(p.find("Main_Play.png"), "Play")) return false;
  return p.wait_for([&] { return p.h().scene_as<LevelScreen>() != nullptr && takes_touches(p); }, 10,
                    "the level map");
}

// Starts from a map already on screen and returns once the level's first scene takes touches.
bool map_to_level(Player& p, int level) {
  auto* map = p.h().scene_as<LevelScreen>();
  if (map == nullptr) {
    p.fail("the level map is not showing");
    return false;
  }
  // The intro pan ignores drags; let it settle first.
  p.wait_for([&] { return map->map_layer->running_actions() == 0; }, 10, "the map to settle");
  const std::string plate_picture = eng::format("Lvl_text_%d.png", level);
  eng::Node* plate = p.find(plate_picture, false);
  if (plate == nullptr) {
    p.fail("no plate for level " + std::to_string(level));
    return false;
  }
  // The plate's place is read anew on each pass because the drag has moved it. After six drags the
  // tap is tried wherever the plate is.
  for (int tries = 0; tries < 6 && !inside_window(p.h().touch_point(plate), 60); ++tries) {
    // Drag the map so the plate comes towards the middle; the vertical wiggle keeps it from ending as a tap.
    const eng::Vec2f at = p.h().touch_point(plate);
    const eng::Vec2f from{512, 300};
    // Covers 0.8 of the way to the centre. For a plate at x = 1000 the finger goes from 512 to 512
    // - 488 * 0.8 = 121.6.
    eng::Vec2f to{512 + (512 - at.x) * 0.8f, 300 + (384 - at.y) * 0.8f};
    // For a plate at y = 384 the vertical move would be 0, so the finger ends at 360.
    if (std::abs(to.y - from.y) <= 30) to.y = from.y + 60;
    p.note("drag the map towards level " + std::to_string(level));
    p.h().drag(from, to, 10);
    p.h().step();
  }
  // Checked before the tap, so a locked level is reported as locked and not as a loading screen
  // that failed to come.
  if (!islevelOpen[level]) {
    p.fail("level " + std::to_string(level) + " is locked");
    return false;
  }
  if (!p.tap(plate, "level " + std::to_string(level) + " on the map")) return false;
  if (!p.wait_for([&] { return p.h().scene_as<loading_add>() != nullptr; }, 5, "the loading screen"))
    return false;
  return reach_level_scene(p);
}

// Accepts whatever scene is neither the loading screen nor the map, so one wait serves every
// level. Call it only once the loading screen is up: before that, the level being left could pass
// as the new one.
bool reach_level_scene(Player& p) {
  return p.wait_for(
      [&] {
        return p.h().scene_as<loading_add>() == nullptr && p.h().scene_as<LevelScreen>() == nullptr &&
               p.h().running_scene() != nullptr && takes_touches(p);
      },
      15, "the level's first scene");
}

// Asks for a scale of exactly 1 at exactly (0, 0), so a popup still on its way in or out gives
// null, as does a scene without a panel.
setting_panel* shown_end_popup(Player& p) {
  eng::Scene* scene = p.h().running_scene();
  setting_panel* panel = find_panel(scene);
  if (panel == nullptr || panel->end_popup == nullptr) return nullptr;
  const bool shown = panel->end_popup->scale_x() == 1.0f && panel->end_popup->position() == eng::Vec2f(0, 0);
  return shown ? panel : nullptr;
}

// Returns true at once when there is no rating popup to answer. Otherwise 1 to 5 in stars_to_give
// gives that many stars, and other values cancel.
bool decline_rating(Player& p) {
  if (!is_rate_open) return true;
  setting_panel* panel = find_panel(p.h().running_scene());
  rate_popup* popup = panel != nullptr ? panel->own_rate_popup() : nullptr;
  if (popup == nullptr) return true;
  if (!p.wait_for([&] { return popup->popup_root->scale_x() >= 1.0f; }, 3, "the rating popup")) return false;
  if (p.stars_to_give >= 1 && p.stars_to_give <= 5) {
    const int stars = p.stars_to_give;
    // Cleared before the taps, so the stars are given once and a later rating popup is cancelled.
    p.stars_to_give = 0;
    p.note(eng::format("the rating popup asks for stars; give %d", stars));
    if (!p.tap(popup->stars[stars], "a star on the rating popup")) return false;
    if (!p.tap(popup->submit_button, "submit on the rating popup")) return false;
  } else {
    p.note("the rating popup asks for stars; cancel it");
    if (!p.tap(p.find_under(popup, "cancle_btn.png"), "cancel on the rating popup")) return false;
  }
  // The close eases back past 0 before it settles; its blocker takes touches until it has.
  return p.wait_for(
      [&] {
        return !is_rate_open && popup->popup_root->running_actions() == 0 &&
               popup->popup_root->scale_x() == 0.0f;
      },
      3, "the rating popup to close");
}

bool end_popup_to_next(Player& p) {
  setting_panel* panel = shown_end_popup(p);
  if (panel == nullptr) {
    p.fail("the level-end popup is not showing");
    return false;
  }
  eng::Node* next = p.find_under(panel->end_popup, "Setting_next.png");
  // An end popup without a next button is left by its menu button; the same loading screen is
  // expected after either.
  if (next == nullptr) next = p.find_under(panel->end_popup, "Setting_menu.png");
  if (!p.tap(next, "next on the level-end popup")) return false;
  if (!p.wait_for([&] { return p.h().scene_as<loading_add>() != nullptr; }, 5, "the loading screen"))
    return false;
  return reach_level_scene(p);
}

bool end_popup_to_map(Player& p) {
  setting_panel* panel = shown_end_popup(p);
  if (panel == nullptr) {
    p.fail("the level-end popup is not showing");
    return false;
  }
  if (!p.tap(p.find_under(panel->end_popup, "Setting_Home.png"), "home on the level-end popup")) return false;
  // Home leads to the title, so the map is reached through Play again.
  return reach_title(p) && title_to_map(p);
}

// True only when a no button was tapped. A button that is unseen or still moving is passed over,
// and false tells the caller to let time pass and ask again.
bool close_exit_popup(Player& p) {
  // A level's own tap may have switched touches off for a moment; a "no" given then is lost.
  if (!isExitPopupVisible || !takes_touches(p)) return false;
  for (eng::Node* no : p.h().by_picture("UP_ExitNo.png")) {
    if (Player::seen(no) && no->running_actions() == 0) {
      p.tap(no, "no on the exit popup");
      // The popup shrinks away and its buttons take touches until it has gone: a touch meant for the
      // level in that time could land on its yes.
      p.h().run_until([&] { return isExitPopupVisible || exit_popup_gone(p); }, 1);
      return true;
    }
  }
  return false;
}

// Presses node at a point outside the boxes of tried_first, then drags it to spot. False means
// nothing was touched; true means the drag was made, not that the piece arrived.
bool drag_uncovered_onto(Player& p, const eng::Node* node, const std::vector<const eng::Node*>& tried_first,
                         eng::Vec2f spot, std::string_view what) {
  const eng::Rect2f box = p.h().world_box(node);
  // Only the part inside the window can be pressed: a box from x = -40 to 100 is cut to 0 to 100.
  // A box wholly outside ends with x0 >= x1 or y0 >= y1 and is refused.
  const float x0 = std::max(box.min_x(), 0.0f), x1 = std::min(box.max_x(), 1024.0f);
  const float y0 = std::max(box.min_y(), 0.0f), y1 = std::min(box.max_y(), 768.0f);
  if (!(x0 < x1) || !(y0 < y1)) return false;
  const auto free = [&](eng::Vec2f at) {
    return std::none_of(tried_first.begin(), tried_first.end(),
                        [&](const eng::Node* other) { return p.h().world_box(other).contains(at); });
  };
  // The centre first, then a grid over the box, each point in the middle of its cell.
  constexpr int kCells = 8;
  std::optional<eng::Vec2f> grip;
  if (free({(x0 + x1) / 2, (y0 + y1) / 2})) grip = eng::Vec2f{(x0 + x1) / 2, (y0 + y1) / 2};
  // i / 8 is the column and i % 8 the row. In a box from 0 to 80 on both axes, i = 10 is column 1,
  // row 2, the point (15, 25).
  for (int i = 0; i < kCells * kCells && !grip; ++i) {
    const eng::Vec2f at{x0 + (x1 - x0) * (i / kCells + 0.5f) / kCells,
                        y0 + (y1 - y0) * (i % kCells + 0.5f) / kCells};
    if (free(at)) grip = at;
  }
  if (!grip) return false;
  p.note("drag: " + std::string(what));
  p.h().touch_down(1, *grip);
  // The game gets a step with the finger down before it starts to move.
  p.h().step();
  p.slide_held(node, *grip, spot, 12);
  return true;
}

// step makes one move from the state it finds and returns whether it had one to make. A step that
// returns true must itself let time pass, or the loop repeats at the same instant. Scene changes
// within a level do not end the loop.
bool play_by_state(Player& p, double timeout_seconds, const std::function<bool()>& step,
                   std::string_view what) {
  const double limit = p.h().now() + timeout_seconds;
  while (shown_end_popup(p) == nullptr) {
    if (p.h().now() > limit || p.past_deadline()) {
      p.fail("gave up on " + std::string(what));
      return false;
    }
    // Out of the level altogether (the title, the map, a loading screen): nothing to play here.
    if (p.h().scene_as<MainScreen>() != nullptr || p.h().scene_as<LevelScreen>() != nullptr ||
        p.h().scene_as<loading_add>() != nullptr) {
      p.fail("left " + std::string(what));
      return false;
    }
    // An exit popup opened over the level (the back key, the gear's leave item) is answered first:
    // a touch meant for the level would land on its buttons.
    if (isExitPopupVisible) {
      // The wait moves simulated time on, and continue goes back through the limit check, so a
      // popup that will not close still ends in a timeout.
      if (!close_exit_popup(p)) p.wait(0.1);
      continue;
    }
    // While touches are off, step is not called at all. Without this wait an idle loop would never
    // reach its limit.
    if (!takes_touches(p) || !step()) p.wait(0.25);
  }
  return true;
}

// Returns how many levels reached their end popup. {3, 4, 5} is played through, while {3, 5} fails
// at 5 and returns 1. An empty list stops at the map with 0.
int play_game(Player& p, const std::vector<int>& levels) {
  p.progress("boot: the host loads the library and starts the engine");
  tarmaclet_app_init(p.h().jni().env());
  bool ok = p.h().launch(*AppDelegate::instance());
  p.catch_up();
  ok = ok && reach_title(p) && title_to_map(p);
  if (ok && levels.empty()) p.note("at the level map, no level asked for");
  int finished = 0;
  for (std::size_t i = 0; ok && i < levels.size(); ++i) {
    const int level = levels[i];
    const LevelScript* script = script_for(level);
    if (script == nullptr) {
      p.fail(eng::format("level %d cannot be played yet", level));
      break;
    }
    // The first level is picked on the map; each later one follows from the next button.
    if (i > 0 && level != levels[i - 1] + 1) {
      p.fail(eng::format("level %d does not follow level %d", level, levels[i - 1]));
      break;
    }
    ok = i == 0 ? map_to_level(p, level) : end_popup_to_next(p);
    if (!ok) break;
    p.note(eng::format("level %d: %s", level, p.scene_name().c_str()));
    // Recorded on arrival, before the script plays. The last field is false only for the level
    // picked on the map.
    p.entries().push_back({level, p.scene_name(), p.h().stack_depth(), i > 0});
    ok = script->play(p) &&
         p.wait_for([&] { return shown_end_popup(p) != nullptr; }, 30, "the level-end popup");
    if (!ok) break;
    // Counted before the rating popup is answered: one that will not close stops the run, but this
    // level still counts.
    ++finished;
    p.progress(eng::format("level %d finished (%s)", level, level_scene_name(level)));
    ok = decline_rating(p);
  }
  return finished;
}

}  // namespace player
