/*
 * Bends the progress of a single action along a curve. The ease factory wraps the action in Eased,
 * which keeps the clock itself and calls the child's update with the curved value, so the child's
 * own step is bypassed.
 */
#include "engine/action/ease.h"

#include <algorithm>

#include "engine/action/composite.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// With this value the back-in cubic dips to about -0.1, near t = 0.42.
constexpr double overshoot = 1.70158;

// Four parabolas of equal steepness that meet at 1. Since 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1/2.75; the later ones bottom out at 0.75, 0.9375 and 0.984375.
double bounce_out(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

// Wraps one timed action: same length, start and stop passed on, update given the curved progress.
class Eased : public CompositeAction {
 public:
  Eased(Ease kind, Action* action) : kind_(kind) {
    // Without a child the length stays 0 and the first step ends the action.
    if (adopt(action)) set_duration(children().front()->duration());
  }

  Action* clone() const override {
    Action* copy = children().empty() ? nullptr : children().front()->clone();
    return hand_out(new Eased(kind_, copy));
  }

 protected:
  void start(Node* target) override {
    CompositeAction::start(target);
    spent_ = 0;
  }

 private:
  Ticks step(Ticks dt) override {
    spent_ = add_ticks(spent_, dt);
    const bool done = spent_ >= duration();
    if (!children().empty()) {
      const std::uint64_t before = epoch();
      Action* inner = children().front();
      if (!started(inner)) {
        begin_child(inner, target());
        if (!still(before)) return -1;
      }
      // A zero length is already done on the first step, so the division never meets a duration of
      // 0.
      const double p = done ? 1.0 : double(spent_) / double(duration());
      update_child(inner, eased(kind_, p));
      if (!still(before)) return -1;
    }
    // The child is not finished here; the inherited stop does that when this wrapper is finished.
    return done ? spent_ - duration() : -1;
  }

  Ease kind_;
  Ticks spent_ = 0;
};

}  // namespace

double eased(Ease kind, double t) {
  // Written as a negation so that NaN gives 0 as well.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  const double s = overshoot;
  switch (kind) {
    case Ease::back_in:
      // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088: the target first moves
      // backwards.
      return t * t * ((s + 1) * t - s);
    // The mirror of back_in, equal to 1 - back_in(1 - t), so it overshoots the end instead.
    case Ease::back_out: {
      const double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::back_in_out: {
      const double s2 = s * 1.525;
      double u = 2 * t;
      if (u < 1) return u * u * ((s2 + 1) * u - s2) / 2;
      u -= 2;
      return u * u * ((s2 + 1) * u + s2) / 2 + 1;
    }
    case Ease::bounce_in:
      return 1 - bounce_out(1 - t);
    case Ease::bounce_out:
      return bounce_out(t);
  }
  return t;
}

namespace act {

Action* ease(Ease kind, Action* action) {
  if (action == nullptr) {
    log_debug("ease was given a null action; easing a zero-length wait instead");
    return delay(0);
  }
  if (action->endless()) {
    log_debug("an endless action cannot be eased; it runs without easing");
    return action;
  }
  if (CompositeAction::is_composite(action)) {
    log_debug("easing applies to a single timed action, not a composite; it runs without easing");
    return action;
  }
  return hand_out(new Eased(kind, action));
}

}  // namespace act
}  // namespace eng
