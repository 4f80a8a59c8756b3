/*
 * Holds the life cycle shared by actions: begin resets the clock and calls start, step turns
 * elapsed ticks into progress, and finish calls stop.
 */
#include "engine/action/action.h"

#include "engine/action/composite.h"
#include "engine/core/log.h"

namespace eng {

Action* Action::reverse() const {
  log_debug("this action has no reverse; nothing to run");
  return nullptr;
}

void Action::start(Node*) {}
void Action::update(double) {}
void Action::stop() {}

void Action::begin(Node* target) {
  target_ = target;
  elapsed_ = 0;
  started_ = true;
  ++epoch_;
  start(target);
}

Ticks Action::step(Ticks dt) {
  // A zero length has no ratio to compute, so it goes straight to full progress and returns the
  // whole dt.
  if (duration_ <= 0) {
    update(1.0);
    return dt;
  }
  elapsed_ = add_ticks(elapsed_, dt);
  if (elapsed_ >= duration_) {
    update(1.0);
    // With a duration of 100, 90 elapsed and a dt of 30, this returns 20.
    return elapsed_ - duration_;
  }
  update(double(elapsed_) / double(duration_));
  return -1;
}

void Action::finish() {
  if (!started_) return;
  // Cleared before stop runs, so a stop hook that leads back here does not stop twice.
  started_ = false;
  ++epoch_;
  stop();
}

void Action::forget() {
  started_ = false;
  running_ = false;
}

bool IntervalAction::init_interval(double seconds) {
  set_duration(to_ticks(seconds));
  return true;
}

}  // namespace eng
