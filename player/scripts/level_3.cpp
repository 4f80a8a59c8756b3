#include "player/scripts/level_3.h"

#include <string>

#include "engine/core/format.h"
#include "levels/checkin/luggage_view.h"
#include "levels/checkin/passport_check.h"
#include "player/scripts/game_flow.h"

const char* const kLevel3Names[5] = {"", "Tom", "Ann", "Renée", "Max"};

namespace {

using player::Player;

std::string nth(const char* what, int k) {
  return std::string(what) + " " + std::to_string(k);
}

// The passport desk's next step for the passenger at the desk: the card, the name, OK, the photo.
bool passport_step(Player& p, passport_check* desk) {
  const int k = desk->found + 1;  // the passenger whose name is asked for
  if (k > 4) return false;
  if (desk->popup_open == 1) {
    if (desk->name_popup->scale_x() != 1.0f || desk->name_popup->running_actions() != 0) return false;
    if (desk->ok_button->opacity() == 255) {
      p.tap(desk->ok_button, "OK");
      return p.h().run_until([&] { return desk->popup_open == 0; }, 0.5);
    }
    if (!desk->name_field->attached()) {
      p.tap(desk->name_field, "the name field");
      return desk->name_field->attached();
    }
    p.note(std::string("type: ") + kLevel3Names[k]);
    p.h().keyboard().type(kLevel3Names[k]);
    p.h().step();
    return true;
  }
  if (desk->card_tap_area->tag() == 10) {
    p.note(nth("passenger", k) + " at the passport desk");
    p.tap(desk->card_tap_area, "the passport card");
    return p.h().run_until([&] { return desk->popup_open == 1; }, 0.5);
  }
  // The name is given: the photo of the passenger the card now names goes onto the spot.
  const int named = desk->card_photo->tag();
  eng::Node* photo = named >= 1 && named <= 4 ? p.find(eng::format("passport_thumb_%d.png", named)) : nullptr;
  if (photo == nullptr || photo->tag() == 1000 || desk->background->running_actions() > 0) return false;
  const int found = desk->found;
  p.drag_onto(photo, p.h().touch_point(desk->photo_spot), nth("photo", k));
  return p.h().run_until([&] { return desk->found == found + 1; }, 0.5);
}

// The scanner's next step: an item found on the passenger into the basket, or the scan button.
bool scanner_step(Player& p, luggage_view* scan) {
  const int n = scan->scan_index;
  if (n < 1 || n > 4) return false;
  for (eng::Sprite* item : {scan->bag_items[n], scan->body_items[n]}) {
    if (!item->visible() || item->opacity() != 255) continue;
    p.drag_onto(item, p.h().touch_point(scan->basket_front), "an item into the basket");
    return p.h().run_until([&] { return item->opacity() == 254; }, 0.5);
  }
  if (scan->button->opacity() == 255) {
    p.note(nth("passenger", n) + " at the scanner");
    p.tap(scan->button, "the scan button");
    return p.h().run_until([&] { return scan->button->opacity() == 254; }, 0.5);
  }
  return false;
}

bool next_step(Player& p) {
  if (auto* desk = p.h().scene_as<passport_check>()) return passport_step(p, desk);
  if (auto* scan = p.h().scene_as<luggage_view>()) return scanner_step(p, scan);
  return false;
}

}  // namespace

bool play_level_3(Player& p) {
  if (p.h().scene_as<passport_check>() == nullptr && p.h().scene_as<luggage_view>() == nullptr) {
    p.fail("the passport desk is not showing");
    return false;
  }
  return player::play_by_state(
      p, 240, [&] { return next_step(p); }, "level 3");
}
