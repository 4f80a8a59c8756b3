#include "player/scripts/level_3.h"

#include <string>

#include "engine/core/format.h"
#include "levels/checkin/luggage_view.h"
#include "levels/checkin/passport_check.h"
#include "player/scripts/game_flow.h"

const char* const kLevel3Names[5] = {"", "Tom", "Ann", "Renée", "Max"};

namespace {

using player::Player;

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

std::string nth(const char* what, int k) {
  return std::string(what) + " " + std::to_string(k);
}

// Drags a node onto the target until the scene takes it.
bool drag_until(Player& p, const eng::Node* node, eng::Vec2f target, const std::function<bool()>& done,
                const std::string& what) {
  for (int tries = 0; tries < 6; ++tries) {
    if (node == nullptr) {
      p.fail("nothing to drag for " + what);
      return false;
    }
    p.drag_onto(node, target, what);
    if (p.h().run_until(done, 0.5)) return true;
    p.wait(0.5);
  }
  p.fail("the drop did not take: " + what);
  return false;
}

bool passport_desk(Player& p) {
  auto* desk = p.h().scene_as<passport_check>();
  if (desk == nullptr) {
    p.fail("the passport desk is not showing");
    return false;
  }
  for (int k = 1; k <= 4; ++k) {
    p.note(nth("passenger", k) + " at the passport desk");
    // The hand blinks on the card once the passenger stands at the desk.
    if (!p.wait_for([&] { return desk->card_tap_area->tag() == 10 && takes_touches(p); }, 20,
                    nth("the card of passenger", k)))
      return false;
    if (!p.tap_until(
            desk->card_tap_area, [&] { return desk->popup_open == 1; }, "the passport card"))
      return false;
    if (!p.wait_for(
            [&] { return desk->name_popup->scale_x() == 1.0f && desk->name_popup->running_actions() == 0; },
            3, "the name popup"))
      return false;

    if (!p.tap_until(
            desk->name_field, [&] { return desk->name_field->attached(); }, "the name field"))
      return false;
    p.note(std::string("type: ") + kLevel3Names[k]);
    p.h().keyboard().type(kLevel3Names[k]);
    p.h().step();
    if (desk->ok_button->opacity() != 255) {
      p.fail("OK did not light after typing a name");
      return false;
    }
    if (!p.tap_until(
            desk->ok_button, [&] { return desk->popup_open == 0; }, "OK"))
      return false;

    // The photo whose passenger the card now names (the hand shows it).
    eng::Node* photo = p.find(eng::format("passport_thumb_%d.png", desk->card_photo->tag()));
    if (photo == nullptr) {
      p.fail(nth("no photo for passenger", k));
      return false;
    }
    const eng::Vec2f spot = p.h().touch_point(desk->photo_spot);
    const int found = desk->found;
    if (!drag_until(
            p, photo, spot, [&] { return desk->found == found + 1; }, nth("photo", k)))
      return false;
  }
  return p.wait_for([&] { return p.h().scene_as<luggage_view>() != nullptr && takes_touches(p); }, 15,
                    "the security scanner");
}

bool scanner(Player& p) {
  auto* scan = p.h().scene_as<luggage_view>();
  if (scan == nullptr) {
    p.fail("the security scanner is not showing");
    return false;
  }
  const eng::Vec2f basket = p.h().touch_point(scan->basket_front);
  for (int n = 1; n <= 4; ++n) {
    p.note(nth("passenger", n) + " at the scanner");
    if (!p.wait_for(
            [&] { return scan->scan_index == n && scan->button->opacity() == 255 && takes_touches(p); }, 20,
            nth("the scan button for passenger", n)))
      return false;
    if (!p.tap_until(
            scan->button, [&] { return scan->button->opacity() == 254; }, "the scan button"))
      return false;

    for (eng::Sprite* item : {scan->bag_items[n], scan->body_items[n]}) {
      if (!p.wait_for([&] { return item->visible() && item->opacity() == 255 && takes_touches(p); }, 10,
                      nth("the items found on passenger", n)))
        return false;
      if (!drag_until(
              p, item, basket, [&] { return item->opacity() == 254; }, "an item into the basket"))
        return false;
    }
  }
  return p.wait_for([&] { return player::shown_end_popup(p) != nullptr; }, 10, "the level-end popup");
}

}  // namespace

bool play_level_3(Player& p) {
  return passport_desk(p) && scanner(p);
}
