#include "player/scripts/level_10.h"

#include <string>
#include <vector>

#include "levels/arrival/food_view.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

// The bubble that asks now: shown, fully grown and still.
eng::Node* asking_bubble(Player& p) {
  for (eng::Node* bubble : p.h().by_picture("food_thinking_popup.png"))
    if (bubble->visible() && bubble->scale_x() == 1.0f && bubble->running_actions() == 0) return bubble;
  return nullptr;
}

// The item on the panel with the wished picture (not the picture in the bubble), ready to be picked.
eng::Node* wished_item(Player& p, const eng::Node* bubble, const eng::Node* wish) {
  for (eng::Node* node : p.h().by_picture(wish->picture_file()))
    if (node != wish && node->parent() == bubble->parent() && node->visible() && node->opacity() == 255 &&
        node->scale_x() == 1.0f)
      return node;
  return nullptr;
}

// The next wish: drag its item onto the bubble; between wishes, nothing.
bool next_step(Player& p, food_view* cabin) {
  eng::Node* bubble = asking_bubble(p);
  if (bubble == nullptr || bubble->children().empty()) return false;
  eng::Node* wish = bubble->children().front();
  eng::Node* item = wished_item(p, bubble, wish);
  if (item == nullptr) return false;
  // The scene tries the items in number order: where one that a second finger left lying over this one
  // overlaps it, that one would be taken instead.
  std::vector<const eng::Node*> tried_first;
  for (int k = 1; k < item->tag(); ++k) tried_first.push_back(cabin->tool[k]);
  const int served = cabin->complete;
  p.note("wish " + std::to_string(served + 1) + ": " + std::string(wish->picture_file()));
  if (!player::drag_uncovered_onto(p, item, tried_first, p.h().touch_point(wish),
                                   "the wished item onto the bubble"))
    return false;
  return p.h().run_until([&] { return cabin->complete == served + 1; }, 0.5);
}

}  // namespace

bool play_level_10(Player& p) {
  auto* cabin = p.h().scene_as<food_view>();
  if (cabin == nullptr) {
    p.fail("the food service is not showing");
    return false;
  }
  p.note("level 10: the food service");
  return player::play_by_state(
      p, 180, [&] { return next_step(p, cabin); }, "level 10");
}
