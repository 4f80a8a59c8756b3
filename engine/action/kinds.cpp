// The single-node kinds: moves, scales, turns, fades, jumps, waits and instant steps.

#include <cmath>
#include <utility>

#include "engine/action/composite.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/progress_bar.h"

namespace eng {
namespace {

// Linear in progress; exactly the end value on the last step.
double mix(double from, double to, double p) {
  // The end value is returned as given, because from + (to - from) can miss it by rounding.
  return p == 1.0 ? to : from + (to - from) * p;
}
Vec2f mix(Vec2f from, Vec2f to, double p) {
  if (p == 1.0) return to;
  // The arithmetic runs in double and is narrowed once per axis.
  return {float(from.x + (double(to.x) - from.x) * p), float(from.y + (double(to.y) - from.y) * p)};
}

// Takes ticks, not seconds, so a clone can pass duration() on unchanged.
class Timed : public Action {
 protected:
  explicit Timed(Ticks ticks) { set_duration(ticks); }
};

class MoveTo : public Timed {
 public:
  MoveTo(Ticks t, Vec2f to) : Timed(t), to_(to) {}
  Action* clone() const override { return hand_out(new MoveTo(duration(), to_)); }

 protected:
  // The start point is read when the action begins, not when it is made, so in a sequence the move
  // picks up where the step before it left the node.
  void start(Node* node) override {
    Timed::start(node);
    from_ = node->position();
  }
  void update(double p) override { target()->set_position(mix(from_, to_, p)); }

 private:
  Vec2f to_;
  Vec2f from_;
};

// Every update is computed from the point read at start, so the delta is not added up frame by
// frame. Position changes made meanwhile are overwritten, and two moves run together on one node
// do not add up.
class MoveBy : public Timed {
 public:
  MoveBy(Ticks t, Vec2f delta) : Timed(t), delta_(delta) {}
  Action* clone() const override { return hand_out(new MoveBy(duration(), delta_)); }

 protected:
  void start(Node* node) override {
    Timed::start(node);
    from_ = node->position();
  }
  void update(double p) override { target()->set_position(mix(from_, from_ + delta_, p)); }

 private:
  Vec2f delta_;
  Vec2f from_;
};

// Each axis is blended from its own start: going from (1, 2) to (3, 3), halfway is (2, 2.5).
class ScaleTo : public Timed {
 public:
  ScaleTo(Ticks t, float sx, float sy) : Timed(t), to_x_(sx), to_y_(sy) {}
  Action* clone() const override { return hand_out(new ScaleTo(duration(), to_x_, to_y_)); }

 protected:
  void start(Node* node) override {
    Timed::start(node);
    from_x_ = node->scale_x();
    from_y_ = node->scale_y();
  }
  void update(double p) override {
    target()->set_scale_x(float(mix(from_x_, to_x_, p)));
    target()->set_scale_y(float(mix(from_y_, to_y_, p)));
  }

 private:
  float to_x_, to_y_;
  float from_x_ = 1, from_y_ = 1;
};

class RotateTo : public Timed {
 public:
  RotateTo(Ticks t, float to) : Timed(t), to_(to) {}
  Action* clone() const override { return hand_out(new RotateTo(duration(), to_)); }

 protected:
  void start(Node* node) override {
    Timed::start(node);
    from_ = node->rotation();
    // The short way round; exactly half a turn keeps its sign.
    turn_ = std::fmod(double(to_) - from_, 360.0);
    // fmod keeps the sign and stays within one turn, so a single correction is enough. From 350 to
    // 10 the difference is -340, which becomes a turn of +20.
    if (turn_ > 180) turn_ -= 360;
    if (turn_ < -180) turn_ += 360;
  }
  // The last step writes to_ itself, as from_ + turn_ can be whole turns away from it: 370 instead
  // of 10 in a turn from 350.
  void update(double p) override { target()->set_rotation(p == 1.0 ? to_ : float(from_ + turn_ * p)); }

 private:
  float to_;
  double from_ = 0;
  double turn_ = 0;
};

// Takes no short way round: a by_ of 720 makes two full turns.
class RotateBy : public Timed {
 public:
  RotateBy(Ticks t, float by) : Timed(t), by_(by) {}
  Action* clone() const override { return hand_out(new RotateBy(duration(), by_)); }

 protected:
  void start(Node* node) override {
    Timed::start(node);
    from_ = node->rotation();
  }
  void update(double p) override { target()->set_rotation(float(mix(from_, double(from_) + by_, p))); }

 private:
  float by_;
  float from_ = 0;
};

class FadeTo : public Timed {
 public:
  FadeTo(Ticks t, int to) : Timed(t), to_(to) {}
  Action* clone() const override { return hand_out(new FadeTo(duration(), to_)); }

 protected:
  void start(Node* node) override {
    Timed::start(node);
    from_ = node->opacity();
  }
  // Halfway from 0 to 255 this gives 127, and halfway from 255 to 0 it gives 128, since the cut
  // applies to the distance travelled.
  void update(double p) override {
    // Cut toward the start, so a fade-in reads 255 only once it is over.
    const int value = p == 1.0 ? to_ : from_ + int(std::trunc(double(to_ - from_) * p));
    target()->set_opacity(value);
  }

 private:
  int to_;
  int from_ = 255;
};

// Serves both jump factories: absolute_ tells whether delta_ is an end point or an offset, and
// start turns either one into the offset by_.
class JumpBy : public Timed {
 public:
  JumpBy(Ticks t, Vec2f delta, float height, int jumps, bool absolute)
      : Timed(t), delta_(delta), height_(height), jumps_(jumps), absolute_(absolute) {}
  // Copies delta_ and absolute_ but not by_, so the clone of a jump-to works out its offset from
  // wherever its own target stands.
  Action* clone() const override {
    return hand_out(new JumpBy(duration(), delta_, height_, jumps_, absolute_));
  }

 protected:
  void start(Node* node) override {
    Timed::start(node);
    from_ = node->position();
    // A jump-to (100, 50) from (40, 50) gets the offset (60, 0).
    by_ = absolute_ ? delta_ - from_ : delta_;
  }
  void update(double p) override {
    // The landing is set without the arc term, so rounding in the hop fraction cannot leave the
    // node above its end point.
    if (p == 1.0) {
      target()->set_position(from_ + by_);
      return;
    }
    const double hops = p * jumps_;
    // Within each hop f runs from 0 towards 1, and 4 * f * (1 - f) peaks at 1 when f is 0.5. With
    // two jumps of height 80, p = 0.125 gives f = 0.25 and a lift of 60, and p = 0.25 gives the
    // full 80. floor keeps f from going negative when an easing sends p below 0.
    const double f = hops - std::floor(hops);
    const double x = from_.x + double(by_.x) * p;
    const double y = from_.y + double(by_.y) * p + double(height_) * 4 * f * (1 - f);
    target()->set_position({float(x), float(y)});
  }

 private:
  Vec2f delta_;  // the end point for jump-to
  float height_;
  int jumps_;
  bool absolute_;
  Vec2f from_;
  Vec2f by_;
};

// Leaves update to the empty base, so it only uses up time.
class Delay : public Timed {
 public:
  explicit Delay(Ticks t) : Timed(t) {}
  Action* clone() const override { return hand_out(new Delay(duration())); }
};

class ProgressTo : public Timed {
 public:
  ProgressTo(Ticks t, float to) : Timed(t), to_(to) {}
  Action* clone() const override { return hand_out(new ProgressTo(duration(), to_)); }

 protected:
  void start(Node* node) override {
    Timed::start(node);
    // On another kind of node bar_ is null, yet the action still takes its full length, so the
    // timing of a surrounding sequence holds.
    bar_ = dynamic_cast<ProgressBar*>(node);
    if (bar_ == nullptr) {
      log_debug("progress-to runs on a node that is not a progress bar; nothing moves");
      return;
    }
    from_ = bar_->percent();
  }
  void update(double p) override {
    if (bar_ != nullptr) bar_->set_percent(float(mix(from_, to_, p)));
  }

 private:
  float to_;
  float from_ = 0;
  ProgressBar* bar_ = nullptr;
};

// Instant steps do their work once per start, whatever progress they are given.
class Instant : public Action {
 protected:
  // Rearmed on each start, so a repeat does the work once per cycle.
  void start(Node* node) override {
    Action::start(node);
    done_ = false;
  }
  void update(double) override {
    if (done_) return;
    // Marked before the work, so an update reached from inside apply does not run it again.
    done_ = true;
    apply(target());
  }
  virtual void apply(Node* node) = 0;

 private:
  bool done_ = false;
};

class Place : public Instant {
 public:
  explicit Place(Vec2f p) : at_(p) {}
  Action* clone() const override { return hand_out(new Place(at_)); }

 private:
  void apply(Node* node) override { node->set_position(at_); }
  Vec2f at_;
};

class SetVisible : public Instant {
 public:
  explicit SetVisible(bool on) : on_(on) {}
  Action* clone() const override { return hand_out(new SetVisible(on_)); }

 private:
  void apply(Node* node) override { node->set_visible(on_); }
  bool on_;
};

class Call : public Instant {
 public:
  explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
  // The clone copies the callable with its captures: captured values become separate copies, while
  // captured pointers still lead to the same objects.
  Action* clone() const override { return hand_out(new Call(fn_)); }

 private:
  void apply(Node*) override {
    // Calling an empty std::function would throw, so an empty one is passed over and the step
    // simply ends.
    if (fn_) fn_();
  }
  std::function<void()> fn_;
};

class RemoveSelf : public Instant {
 public:
  Action* clone() const override { return hand_out(new RemoveSelf()); }

 private:
  // When the cleanup stops the node's actions, an enclosing sequence sees its epoch change and
  // gives up, so steps placed after this one do not run.
  void apply(Node* node) override { node->remove_from_parent(Cleanup::yes); }
};

}  // namespace

namespace act {

// Seconds become ticks once, here; stepping and cloning then work in whole ticks.
Action* move_to(double seconds, Vec2f point) {
  return hand_out(new MoveTo(to_ticks(seconds), point));
}
Action* move_by(double seconds, Vec2f delta) {
  return hand_out(new MoveBy(to_ticks(seconds), delta));
}
Action* place(Vec2f point) {
  return hand_out(new Place(point));
}
Action* scale_to(double seconds, float scale) {
  return scale_to(seconds, scale, scale);
}
Action* scale_to(double seconds, float sx, float sy) {
  return hand_out(new ScaleTo(to_ticks(seconds), sx, sy));
}
Action* rotate_to(double seconds, float degrees) {
  return hand_out(new RotateTo(to_ticks(seconds), degrees));
}
Action* rotate_by(double seconds, float degrees) {
  return hand_out(new RotateBy(to_ticks(seconds), degrees));
}
Action* fade_to(double seconds, int opacity) {
  return hand_out(new FadeTo(to_ticks(seconds), opacity));
}
Action* jump_to(double seconds, Vec2f point, float height, int jumps) {
  // The point goes in as it is, marked absolute, because the offset depends on where the node
  // stands when the jump begins.
  return hand_out(new JumpBy(to_ticks(seconds), point, height, jumps, true));
}
Action* jump_by(double seconds, Vec2f delta, float height, int jumps) {
  return hand_out(new JumpBy(to_ticks(seconds), delta, height, jumps, false));
}
Action* delay(double seconds) {
  return hand_out(new Delay(to_ticks(seconds)));
}
Action* show() {
  return hand_out(new SetVisible(true));
}
Action* hide() {
  return hand_out(new SetVisible(false));
}
Action* call(std::function<void()> fn) {
  return hand_out(new Call(std::move(fn)));
}
Action* remove_self() {
  return hand_out(new RemoveSelf());
}
Action* progress_to(double seconds, float percent) {
  return hand_out(new ProgressTo(to_ticks(seconds), percent));
}

}  // namespace act
}  // namespace eng
