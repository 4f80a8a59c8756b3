#pragma once
// A scene change in progress: its clock and the frozen picture of the scene that leaves.

#include "engine/core/ticks.h"
#include "engine/director/director.h"

namespace eng {

class Scene;

class RunningTransition {
 public:
  RunningTransition() = default;
  RunningTransition(const RunningTransition&) = delete;
  RunningTransition& operator=(const RunningTransition&) = delete;

  // Takes over one reference on the outgoing scene (null when nothing was showing).
  void begin(const Transition& how, Ticks now, Scene* outgoing);
  bool active() const { return active_; }
  // True from the first frame whose time reaches the end of the change.
  bool due(Ticks now) const { return active_ && now - start_ >= length_; }
  // Ends the change and hands the outgoing scene's reference back to the caller.
  Scene* finish();

  Transition::Kind kind() const { return active_ ? how_.kind : Transition::Kind::none; }
  Rgb colour() const { return how_.colour; }
  Scene* outgoing() const { return outgoing_; }
  Ticks start() const { return start_; }
  Ticks length() const { return length_; }
  // 0 at the start, 1 at the end; a renderer draws the old scene over the first half, the new over the
  // second.
  double progress(Ticks now) const;

 private:
  Transition how_;
  Ticks start_ = 0;
  Ticks length_ = 0;
  Scene* outgoing_ = nullptr;
  bool active_ = false;
};

}  // namespace eng
