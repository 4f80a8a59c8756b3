/*
 * Keeps the clock of one scene change and holds the outgoing scene's reference from begin to
 * finish.
 */
#include "engine/director/transition.h"

#include <algorithm>

namespace eng {

void RunningTransition::begin(const Transition& how, Ticks now, Scene* outgoing) {
  how_ = how;
  start_ = now;
  length_ = to_ticks(how.seconds);
  outgoing_ = outgoing;
  active_ = true;
}

Scene* RunningTransition::finish() {
  Scene* out = outgoing_;
  outgoing_ = nullptr;
  active_ = false;
  how_ = {};
  return out;
}

double RunningTransition::progress(Ticks now) const {
  if (!active_) return 1;
  // A change of no length counts as complete, which also keeps zero out of the division below.
  if (length_ <= 0) return 1;
  return std::clamp(double(now - start_) / double(length_), 0.0, 1.0);
}

}  // namespace eng
