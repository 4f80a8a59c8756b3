#include "player/scripts/level_4.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/core/format.h"
#include "engine/services/rng.h"
#include "levels/hangar/Hangar_1.h"
#include "levels/hangar/Hangar_2.h"
#include "levels/hangar/Hangar_3.h"
#include "levels/hangar/Plane_selection_view.h"
#include "levels/hangar/Wire_popup.h"
#include "player/scripts/game_flow.h"
#include "shell/globals.h"

namespace level4 {

using player::Player;

namespace {

// The flat tyres of the three planes, as they are drawn.
constexpr std::string_view kFlatTyres[] = {"Hangar_view_Plane_Tyre_2.png", "Hangar_view_2_plane_tyre_1.png"};
constexpr int kMostRubs = 400;
constexpr int kMostAims = 40;
constexpr double kLevelSeconds = 300;

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

// With finger 1 down at `finger`, moves it again and again so that `aimed` (the part of the tool the
// scene tests: the copy itself or its probe) comes onto the next target, until the tool is no longer
// in the finger or no target is left; then lifts. The first move is a small one beside the finger: it
// shows how far the tool rides off it. A small wiggle keeps moves over one target apart.
void rub(Player& p, eng::Vec2f finger, const eng::Node* aimed,
         const std::function<const eng::Node*()>& next_target, const std::function<bool()>& held,
         int most_moves) {
  eng::test::Harness& h = p.h();
  for (int n = 0; n < most_moves && held(); ++n) {
    const eng::Node* target = next_target();
    if (target == nullptr) break;
    const float wiggle = (n % 2 == 0) ? 1.5f : -1.5f;
    if (n == 0) {
      finger = finger + eng::Vec2f{wiggle, 0};
    } else {
      const eng::Vec2f offset = h.touch_point(aimed) - finger;
      finger = h.touch_point(target) - offset + eng::Vec2f{wiggle, 0};
    }
    h.touch_move(1, finger);
    h.step();
  }
  h.touch_up(1, finger);
  h.step();
}

const eng::Node* first_hidden_bubble(Hangar_base* s) {
  for (const eng::Sprite* bubble : s->bubbles)
    if (!bubble->visible()) return bubble;
  return nullptr;
}

// A washed bubble carries tag 50 while it fades out.
const eng::Node* first_unwashed_bubble(Hangar_base* s) {
  for (const eng::Sprite* bubble : s->bubbles)
    if (bubble->visible() && bubble->tag() != 50) return bubble;
  return nullptr;
}

const eng::Node* first_drop(Hangar_base* s) {
  for (const eng::Sprite* drop : s->drops)
    if (drop->visible()) return drop;
  return nullptr;
}

const eng::Node* first_spot(Hangar_base* s) {
  for (const eng::Sprite* spot : s->small_dusts)
    if (spot->visible() && spot->opacity() > 0) return spot;
  return nullptr;
}

bool on_the_screen(Player& p, const eng::Node* node) {
  const eng::Vec2f at = p.h().touch_point(node);
  return at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768;
}

const eng::Node* flat_tyre(Player& p) {
  for (std::string_view picture : kFlatTyres)
    if (eng::Node* tyre = p.find(picture)) return tyre;
  return nullptr;
}

// A current tool resting on the shelf, its copy at rest and nothing in a finger: a child would take it.
int tool_ready(Hangar_base* s) {
  const int tool = current_tool(s);
  if (tool == 0 || s->held_tool != 0 || s->towel_held != 0) return 0;
  if (s->tool_icons[tool]->position() != s->tool_homes[tool] || s->tool_copies[tool]->running_actions() != 0)
    return 0;
  return tool;
}

// What each tool is rubbed over, and the part of it that the scene tests.
const eng::Node* target_of(Player& p, Hangar_base* s, int tool) {
  switch (tool) {
    case 1:
      return first_hidden_bubble(s);
    case 2:
      return first_unwashed_bubble(s);
    case 3:
      return first_spot(s);
    case 4:
      return s->cap_probe;
    case 5:
      return flat_tyre(p);
    default:
      return nullptr;
  }
}

bool use_tool(Player& p, Hangar_base* s, int tool) {
  static const char* const kWhat[] = {"",
                                      "rub the shampoo over the plane",
                                      "shower the bubbles away",
                                      "wipe the dirt off with the sponge",
                                      "the nozzle into the fuel cap",
                                      "the pump onto the flat tyre"};
  if (target_of(p, s, tool) == nullptr) return false;
  if (!take_current_tool(p, s)) return false;
  p.note(kWhat[tool]);
  const eng::Node* aimed = (tool == 1 || tool == 3) ? s->tool_copies[tool] : s->tool_probe;
  const eng::Vec2f finger = on_screen(p.h(), s->tool_icons[tool]);
  rub(
      p, finger, aimed, [&] { return target_of(p, s, tool); }, [&] { return s->held_tool == tool; },
      tool >= 4 ? kMostAims : kMostRubs);
  return true;
}

// The towel once it has come in at the bottom right and drops are left to dry.
bool dry(Player& p, Hangar_base* s) {
  eng::Sprite* towel = s->towel;
  if (first_drop(s) == nullptr || s->towel_held != 0 || !Player::seen(towel) ||
      towel->running_actions() != 0 || !on_the_screen(p, towel))
    return false;
  p.note("dry the drops with the towel");
  const eng::Vec2f finger = p.h().touch_point(towel);
  p.h().touch_down(1, finger);
  p.h().step();
  rub(
      p, finger, s->tool_probe, [s] { return first_drop(s); }, [s] { return s->towel_held == 1; }, kMostRubs);
  return true;
}

// One of steps 1 to 6 that the hangar asks for now; false when it asks for none of them.
bool service_step(Player& p, Hangar_base* s) {
  if (const int tool = tool_ready(s)) return use_tool(p, s, tool);
  return dry(p, s);
}

// The next wire still broken in an open popup, joined by a drag from its left end to its right end.
bool join_next_wire(Player& p, Wire_popup* popup) {
  if (popup->scale_x() != 1.0f || popup->running_actions() != 0) return false;
  for (int wire = 1; wire <= Wire_popup::kWires; ++wire) {
    eng::Node* left = p.find_under(popup, eng::format("Hangar_wire_popup_wire_left_%d.png", wire));
    eng::Node* right = p.find_under(popup, eng::format("Hangar_wire_popup_wire_right_%d.png", wire));
    if (left == nullptr || right == nullptr || Player::parked(right) || left->scale_x() != 1.0f) continue;
    p.drag(left, p.h().touch_point(right), eng::format("wire %d from its left end to its right", wire));
    return true;
  }
  return false;
}

bool hangar_1_step(Player& p, Hangar_1* s) {
  eng::Node* lens = p.find("Hangar_view_Xray.png", false);
  eng::Node* cap = p.find("plane_1_close_petrol_Cap.png");
  // A lens that has found the cap rests there until the popup takes it away.
  if (lens != nullptr && cap != nullptr && Player::seen(lens) && lens->scale_x() == 1.0f &&
      lens->running_actions() == 0 && s->wire_popup->scale_x() == 0 &&
      s->wire_popup->running_actions() == 0) {
    p.drag_onto(lens, p.h().touch_point(cap), "the lens over the fuel cap");
    return true;
  }
  return join_next_wire(p, s->wire_popup);
}

// Where a part at full opacity goes: the first of its places still hidden in the popup.
const eng::Node* place_for(Player& p, eng::Node* popup, int part) {
  static const char* const kPlaces[] = {"", "Hangar_view_2_fan_1.png", "Hangar_view_2_fan_2.png",
                                        "Hangar_view_2_screw_1.png", "Hangar_view_screw_driver_1.png"};
  for (eng::Node* node : p.h().by_picture(kPlaces[part], popup))
    if (!node->visible()) return node;
  return nullptr;
}

// The part that may be taken now: at full opacity, shown and at rest.
eng::Node* next_part(Player& p, eng::Node* popup, int& number) {
  for (int k = 1; k <= Hangar_2::kParts; ++k) {
    for (eng::Node* part : p.h().by_picture(eng::format("Hangar_view_2_panel_%d.png", k), popup)) {
      if (part->opacity() == 255 && Player::seen(part) && part->running_actions() == 0) {
        number = k;
        return part;
      }
    }
  }
  return nullptr;
}

bool hangar_2_step(Player& p, Hangar_2* s) {
  if (s->engine_button->opacity() == 150 && s->fan_popup->running_actions() == 0) {
    p.tap(s->engine_button, "the engine");
    return true;
  }
  eng::Node* popup = s->fan_popup;
  if (s->popup_open != 1 || popup->scale_x() != 1.0f || popup->running_actions() != 0 || s->held_part != 0)
    return false;
  int number = 0;
  eng::Node* part = next_part(p, popup, number);
  const eng::Node* place = part != nullptr ? place_for(p, popup, number) : nullptr;
  if (place == nullptr) return false;
  p.drag_onto(part, p.h().touch_point(place) + eng::Vec2f{0, 20},
              eng::format("part %d onto its place", number));
  return true;
}

bool hangar_3_step(Player& p, Hangar_3* s) {
  Wire_popup* popup = s->wire_popup;
  if (s->tap_spot->opacity() == 254 && popup->scale_x() == 0 && popup->running_actions() == 0) {
    p.tap(s->tap_spot, "the spot on the plane");
    return true;
  }
  eng::Node* fan = p.find_under(popup, "Hangar_view_Wire_damage_fan.png");
  if (popup->scale_x() == 1.0f && popup->running_actions() == 0 && fan != nullptr && fan->visible()) {
    p.tap(fan, "the damaged fan");
    return true;
  }
  return join_next_wire(p, popup);
}

bool job_step(Player& p, Hangar_base* s) {
  if (auto* first = dynamic_cast<Hangar_1*>(s)) return hangar_1_step(p, first);
  if (auto* second = dynamic_cast<Hangar_2*>(s)) return hangar_2_step(p, second);
  if (auto* third = dynamic_cast<Hangar_3*>(s)) return hangar_3_step(p, third);
  return false;
}

bool choose_plane(Player& p, Plane_selection_view* choice, int plane) {
  // The popup has grown and no plane is chosen yet.
  if (choice->choice_popup->scale_x() != 1.0f || choice->choice_background->running_actions() != 0)
    return false;
  p.tap(choice->plane_picture[plane - 1], eng::format("plane %d", plane));
  return true;
}

// The next thing level 4 asks for, wherever it stands.
bool level_step(Player& p, int plane) {
  if (auto* choice = p.h().scene_as<Plane_selection_view>()) return choose_plane(p, choice, plane);
  Hangar_base* s = hangar(p);
  if (s == nullptr) return false;
  return service_step(p, s) || job_step(p, s);
}

}  // namespace

int plane_for_run(std::uint64_t seed) {
  // A small generator of the script's own: the same seed picks the same plane.
  std::uint64_t state = seed * 6364136223846793005ull + 1442695040888963407ull;
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  return 1 + int((state >> 33) % 3);
}

Hangar_base* hangar(Player& p) {
  return p.h().scene_as<Hangar_base>();
}

int current_tool(const Hangar_base* scene) {
  if (scene == nullptr) return 0;
  for (int i = 1; i <= Hangar_base::kTools; ++i) {
    const eng::Sprite* icon = scene->tool_icons[i];
    if (icon->opacity() == 255 && Player::seen(icon)) return i;
  }
  return 0;
}

eng::Vec2f on_screen(const eng::test::Harness& h, const eng::Node* node) {
  const eng::Rect2f box = h.world_box(node);
  const float x0 = std::max(box.min_x(), 0.0f), x1 = std::min(box.max_x(), 1024.0f);
  const float y0 = std::max(box.min_y(), 0.0f), y1 = std::min(box.max_y(), 768.0f);
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

bool take_current_tool(Player& p, Hangar_base* scene) {
  int tool = 0;
  if (!p.wait_for(
          [&] {
            tool = current_tool(scene);
            return tool != 0 && scene->tool_icons[tool]->position() == scene->tool_homes[tool];
          },
          10, "a tool on the shelf"))
    return false;
  const eng::Vec2f at = on_screen(p.h(), scene->tool_icons[tool]);
  p.note("take tool " + std::to_string(tool) + " from the shelf");
  p.h().touch_down(1, at);
  p.h().step();
  if (scene->held_tool == tool) return true;
  p.h().touch_up(1, at);
  p.h().step();
  p.fail("the shelf did not give tool " + std::to_string(tool));
  return false;
}

bool wash_and_service(Player& p, Hangar_base* s) {
  const double limit = p.h().now() + 120;
  auto pumped = [&] { return s->flat_tyre()->picture() == s->values().pumped_picture; };
  while (!pumped()) {
    if (p.h().now() > limit || p.past_deadline()) {
      p.fail("the plane was not washed, refuelled and pumped in time");
      return false;
    }
    if (!takes_touches(p) || !service_step(p, s)) p.wait(0.25);
  }
  return true;
}

bool look_inside(Player& p, Hangar_1* s) {
  return player::play_by_state(
      p, 60, [&] { return hangar_1_step(p, s); }, "hangar 1's lens and wires");
}

bool fix_the_engine(Player& p, Hangar_2* s) {
  return player::play_by_state(
      p, 90, [&] { return hangar_2_step(p, s); }, "hangar 2's engine");
}

bool mend_the_fan(Player& p, Hangar_3* s) {
  return player::play_by_state(
      p, 60, [&] { return hangar_3_step(p, s); }, "hangar 3's fan and wires");
}

}  // namespace level4

bool play_level_4_on(player::Player& p, int plane) {
  p.note(eng::format("level 4: the plane choice, then hangar %d", plane));
  return player::play_by_state(
      p, level4::kLevelSeconds, [&] { return level4::level_step(p, plane); }, "level 4");
}

bool play_level_4(player::Player& p) {
  return play_level_4_on(p, level4::plane_for_run(eng::Rng::get().seed_value()));
}
