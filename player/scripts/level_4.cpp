#include "player/scripts/level_4.h"

#include <algorithm>

#include "levels/hangar/Hangar_base.h"

namespace level4 {

using player::Player;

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

}  // namespace level4
