#include "player/scripts/road_drive.h"

#include "levels/departure/hold_to_drive_road.h"

bool hold_the_arrow(player::Player& p, hold_to_drive_road* road) {
  eng::Sprite* arrow = road->arrow_button;
  if (!player::Player::seen(arrow) || arrow->opacity() != 255 || road->is_driving != 0) return false;
  p.note("hold the arrow until the vehicle stops");
  const eng::Vec2f at = p.h().touch_point(arrow);
  p.h().touch_down(1, at);
  p.h().step();
  // The whole road takes some 11 s; the drive can also end early when another finger lifts.
  p.h().run_until([&] { return road->is_driving == 0 || player::Player::parked(arrow); }, 20);
  // At the arrival touches are off, so this lift is lost; that does no harm.
  p.h().touch_up(1, at);
  p.h().step();
  return true;
}
