#pragma once
// Easing curves over t in [0, 1]; both ends are exact.

#include "engine/action/action.h"

namespace eng {

double eased(Ease kind, double t);

}  // namespace eng
