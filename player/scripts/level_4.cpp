#include "player/scripts/level_4.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/core/format.h"
#include "levels/hangar/Hangar_1.h"
#include "levels/hangar/Hangar_2.h"
#include "player/scripts/game_flow.h"

namespace level4 {

using player::Player;

namespace {

// The flat tyres of the three planes, as they are drawn.
constexpr std::string_view kFlatTyres[] = {"Hangar_view_Plane_Tyre_2.png", "Hangar_view_2_plane_tyre_1.png"};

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

bool on_screen_now(Player& p, const eng::Node* node) {
  const eng::Vec2f at = p.h().touch_point(node);
  return at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768;
}

const eng::Node* flat_tyre(Player& p) {
  for (std::string_view picture : kFlatTyres)
    if (eng::Node* tyre = p.find(picture)) return tyre;
  return nullptr;
}

// Takes the current tool and rubs it over the targets until the scene takes it back.
bool use_tool(Player& p, Hangar_base* s, int tool, const eng::Node* aimed,
              const std::function<const eng::Node*()>& next_target, std::string_view what) {
  if (!take_current_tool(p, s)) return false;
  if (s->held_tool != tool) {
    p.fail("expected tool " + std::to_string(tool) + " for " + std::string(what));
    return false;
  }
  p.note(std::string(what));
  const eng::Vec2f finger = on_screen(p.h(), s->tool_icons[tool]);
  rub(
      p, finger, aimed, next_target, [&] { return s->held_tool == tool; }, 400);
  return true;
}

bool shampoo(Player& p, Hangar_base* s) {
  while (first_hidden_bubble(s) != nullptr && !p.past_deadline()) {
    if (!use_tool(
            p, s, 1, s->tool_copies[1], [s] { return first_hidden_bubble(s); },
            "rub the shampoo over the plane"))
      return false;
  }
  return true;
}

bool shower(Player& p, Hangar_base* s) {
  for (int tries = 0; first_unwashed_bubble(s) != nullptr && tries < 4; ++tries) {
    if (!use_tool(
            p, s, 2, s->tool_probe, [s] { return first_unwashed_bubble(s); }, "shower the bubbles away"))
      return false;
  }
  return true;
}

bool dry(Player& p, Hangar_base* s) {
  eng::Sprite* towel = s->towel;
  for (int tries = 0; first_drop(s) != nullptr && tries < 4; ++tries) {
    // It comes in from the right edge and rests at the bottom right of the screen.
    if (!p.wait_for(
            [&] { return Player::seen(towel) && towel->running_actions() == 0 && on_screen_now(p, towel); },
            5, "the towel"))
      return false;
    p.note("dry the drops with the towel");
    const eng::Vec2f finger = p.h().touch_point(towel);
    p.h().touch_down(1, finger);
    p.h().step();
    if (s->towel_held != 1) {
      p.fail("the towel did not come away");
      return false;
    }
    rub(
        p, finger, s->tool_probe, [s] { return first_drop(s); }, [s] { return s->towel_held == 1; }, 400);
  }
  return true;
}

bool sponge(Player& p, Hangar_base* s) {
  for (int tries = 0; first_spot(s) != nullptr && tries < 4; ++tries) {
    if (!use_tool(
            p, s, 3, s->tool_copies[3], [s] { return first_spot(s); }, "wipe the dirt off with the sponge"))
      return false;
  }
  return true;
}

// One aim at a single target: the tool's probe onto it.
bool aim_tool(Player& p, Hangar_base* s, int tool, const eng::Node* target, std::string_view what) {
  for (int tries = 0; tries < 4; ++tries) {
    if (!use_tool(
            p, s, tool, s->tool_probe, [target] { return target; }, what))
      return false;
    if (s->held_tool != tool && level4::current_tool(s) != tool) return true;
  }
  p.fail("the tool never reached " + std::string(what));
  return false;
}

}  // namespace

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
  if (!shampoo(p, s) || !shower(p, s) || !dry(p, s) || !sponge(p, s)) return false;
  if (!aim_tool(p, s, 4, s->cap_probe, "the nozzle into the fuel cap")) return false;
  if (!p.wait_for([&] { return current_tool(s) == 5; }, 8, "the fuel to flow")) return false;
  const eng::Node* tyre = flat_tyre(p);
  if (tyre == nullptr) {
    p.fail("no flat tyre");
    return false;
  }
  if (!aim_tool(p, s, 5, tyre, "the pump onto the flat tyre")) return false;
  return p.wait_for([&] { return s->flat_tyre()->picture() == s->values().pumped_picture; }, 4,
                    "the tyre pumped");
}

namespace {

// Where the part at full opacity goes: the first of its places still hidden in the popup.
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

}  // namespace

bool fix_the_engine(Player& p, Hangar_2* s) {
  if (!p.wait_for([&] { return s->engine_button->opacity() == 150; }, 5, "the engine to be armed"))
    return false;
  if (!p.tap_until(
          s->engine_button, [&] { return s->popup_open == 1; }, "the engine"))
    return false;
  eng::Node* popup = s->fan_popup;
  if (!p.wait_for([&] { return popup->scale_x() == 1.0f; }, 3, "the engine popup")) return false;
  for (int moves = 0; moves < 40 && player::shown_end_popup(p) == nullptr; ++moves) {
    int number = 0;
    eng::Node* part = nullptr;
    if (!p.wait_for([&] { return (part = next_part(p, popup, number)) != nullptr || popup->scale_x() < 1; },
                    5, "a part to take"))
      return false;
    if (part == nullptr) break;
    const eng::Node* place = place_for(p, popup, number);
    if (place == nullptr) break;
    p.drag_onto(part, p.h().touch_point(place) + eng::Vec2f{0, 20},
                eng::format("part %d onto its place", number));
  }
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 8, "the level-end popup");
}

bool join_wires(Player& p, Wire_popup* popup) {
  if (!p.wait_for([&] { return popup->scale_x() == 1.0f && popup->running_actions() == 0; }, 5,
                  "the wire popup"))
    return false;
  for (int wire = 1; wire <= Wire_popup::kWires; ++wire) {
    eng::Node* left = p.find_under(popup, eng::format("Hangar_wire_popup_wire_left_%d.png", wire));
    eng::Node* right = p.find_under(popup, eng::format("Hangar_wire_popup_wire_right_%d.png", wire));
    if (left == nullptr || right == nullptr) {
      p.fail(eng::format("no ends for wire %d", wire));
      return false;
    }
    const bool joined = [&] {
      for (int tries = 0; tries < 3; ++tries) {
        if (!p.wait_for([&] { return left->scale_x() == 1.0f; }, 3, "the wire ends")) return false;
        p.drag(left, p.h().touch_point(right), eng::format("wire %d from its left end to its right", wire));
        if (Player::parked(right)) return true;
      }
      return false;
    }();
    if (!joined) {
      p.fail(eng::format("wire %d did not join", wire));
      return false;
    }
  }
  return true;
}

bool look_inside(Player& p, Hangar_1* s) {
  eng::Node* lens = p.find("Hangar_view_Xray.png", false);
  eng::Node* cap = p.find("plane_1_close_petrol_Cap.png");
  if (lens == nullptr || cap == nullptr) {
    p.fail("no lens or no fuel cap in the hangar");
    return false;
  }
  for (int tries = 0; tries < 3 && s->wire_popup->running_actions() == 0 && s->wire_popup->scale_x() == 0;
       ++tries) {
    if (!p.wait_for(
            [&] { return Player::seen(lens) && lens->scale_x() == 1.0f && lens->running_actions() == 0; }, 5,
            "the x-ray lens"))
      return false;
    p.drag_onto(lens, p.h().touch_point(cap), "the lens over the fuel cap");
  }
  return join_wires(p, s->wire_popup) &&
         p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 8, "the level-end popup");
}

}  // namespace level4
