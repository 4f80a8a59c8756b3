#pragma once
// A finger on the screen, in design (GL) coordinates, y up.

#include "engine/core/geometry.h"

namespace eng {

struct Touch {
  int id = 0;
  Vec2f location;       // design units, y up
  Vec2f previous;       // location at the last event of this touch
  Vec2f start;          // location at touch down
  Vec2f view_location;  // frame pixels, y down
  Vec2f delta() const { return location - previous; }
};

struct Event {};

}  // namespace eng
