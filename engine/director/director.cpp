#include "engine/director/director.h"

#include <optional>
#include <utility>

#include "engine/action/runner.h"
#include "engine/core/log.h"
#include "engine/director/gl_view.h"
#include "engine/director/transition.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/platform.h"
#include "engine/time/scheduler.h"

namespace eng {

// A scene change waiting for the frame's scene-change step. It holds a reference on its scene, so a
// scene made inside a handler survives until it is applied or dropped.
struct Director::Request {
  enum class Kind { replace, replace_all, push, pop };
  Kind kind = Kind::replace;
  Scene* scene = nullptr;
  Transition transition;
};

struct Director::State {
  // Made during this frame (or between frames), applied in this frame's scene-change step.
  std::optional<Request> pending;
  // Made while a transition ran; applied in the scene-change step of the frame in which it ends.
  std::optional<Request> held;
  // Set once this frame's scene-change step has run: later requests of the frame are dropped.
  bool changed_this_frame = false;
  // Every scene is being let go (end, reset): requests are ignored.
  bool closing = false;
  RunningTransition transition;

  static void drop(std::optional<Request>& slot) {
    if (!slot) return;
    Scene* scene = slot->scene;
    slot.reset();
    if (scene != nullptr) scene->release();
  }
};

namespace {

const char* kind_name(int kind) {
  static const char* const names[] = {"replace", "replace_all", "push", "pop"};
  return names[kind];
}

// A scene that leaves for good: it stops running, then loses its actions, timers and listeners.
void leave(Scene* scene) {
  if (scene->running()) scene->exit();
  scene->cleanup();
}

}  // namespace

Director& Director::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Director& director = *new Director();
  // The services stamp their records with the frame clock and time audio clips by it.
  static const bool clock_set = [] {
    set_service_clock([] { return Director::get().now(); });
    return true;
  }();
  (void)clock_set;
  return director;
}

Director::State& Director::state() {
  if (state_ == nullptr) state_ = new State;
  return *state_;
}

void Director::set_view(GlView* view) {
  if (view == view_) return;
  if (view != nullptr) view->retain();
  GlView* old = view_;
  view_ = view;
  if (old != nullptr) old->release();
}

void Director::set_frame_interval(double seconds) {
  if (!(seconds > 0)) {
    log_debug("frame interval %f s is not usable; keeping %f s", seconds, frame_interval_);
    return;
  }
  frame_interval_ = seconds;
}

// ---- requests ----

void Director::run(Scene* scene) {
  if (scene == nullptr) {
    log_debug("run: no scene given; ignored");
    return;
  }
  // Outside a frame (the launch hook, a test's set-up) the first scene shows at once.
  if (!in_frame_ && !in_transition() && !state().closing) {
    Request request{Request::Kind::replace, scene, {}};
    scene->retain();
    apply(request);
    scene->release();
    return;
  }
  replace(scene);
}

void Director::replace(Scene* scene, Transition transition) {
  request({Request::Kind::replace, scene, transition});
}

void Director::replace_all(Scene* scene, Transition transition) {
  request({Request::Kind::replace_all, scene, transition});
}

void Director::push(Scene* scene) {
  request({Request::Kind::push, scene, {}});
}

void Director::pop() {
  request({Request::Kind::pop, nullptr, {}});
}

void Director::request(Request request) {
  const int kind = int(request.kind);
  if (request.kind != Request::Kind::pop && request.scene == nullptr) {
    log_debug("%s: no scene given; ignored", kind_name(kind));
    return;
  }
  State& s = state();
  if (s.closing) {
    log_debug("%s while the director lets its scenes go; ignored", kind_name(kind));
    return;
  }
  // Once this frame's change has applied (stop hooks of a leaving scene run then), the frame is closed.
  if (s.pending || s.changed_this_frame) {
    log_debug("%s: the scene already changes in this frame; dropped", kind_name(kind));
    return;
  }
  if (s.transition.active()) {
    if (s.held) {
      log_debug("%s during a transition: one change already waits for its end; dropped", kind_name(kind));
      return;
    }
    if (request.scene != nullptr) request.scene->retain();
    s.held = request;
    return;
  }
  // A pop that cannot apply would only block a real change later in the frame.
  if (request.kind == Request::Kind::pop && stack_.size() <= 1) {
    log_debug("pop with %zu scene(s) on the stack; ignored", stack_.size());
    return;
  }
  if (request.scene != nullptr) request.scene->retain();
  s.pending = request;
}

void Director::apply_request() {
  State& s = state();
  std::optional<Request> next;
  // A change that waited for a transition comes first: it was asked for earlier.
  if (s.held && !s.transition.active()) {
    next.swap(s.held);
    if (s.pending) {
      log_debug("%s: a change held during the transition applies first; dropped",
                kind_name(int(s.pending->kind)));
      State::drop(s.pending);
    }
  } else if (s.pending) {
    next.swap(s.pending);
  }
  if (!next) return;
  // Anything asked for while this change applies (stop hooks of a leaving scene) comes too late.
  s.changed_this_frame = true;
  apply(*next);
  if (next->scene != nullptr) next->scene->release();
}

void Director::apply(const Request& r) {
  State& s = state();
  switch (r.kind) {
    case Request::Kind::pop: {
      if (stack_.size() <= 1) {
        log_debug("pop with %zu scene(s) on the stack; ignored", stack_.size());
        return;
      }
      Scene* top = stack_.back();
      stack_.pop_back();
      leave(top);
      top->release();
      if (!stack_.empty()) stack_.back()->enter();
      return;
    }
    case Request::Kind::push: {
      if (!stack_.empty()) stack_.back()->exit();
      r.scene->retain();
      stack_.push_back(r.scene);
      r.scene->enter();
      return;
    }
    case Request::Kind::replace:
    case Request::Kind::replace_all: {
      // Covered scenes go first: nothing can come back to them once the stack is replaced.
      if (r.kind == Request::Kind::replace_all) {
        while (stack_.size() > 1) {
          Scene* covered = stack_.front();
          stack_.erase(stack_.begin());
          leave(covered);
          covered->release();
        }
      }
      Scene* outgoing = nullptr;
      if (!stack_.empty()) {
        outgoing = stack_.back();
        stack_.pop_back();
        leave(outgoing);
      }
      r.scene->retain();
      stack_.push_back(r.scene);
      const bool animated = r.transition.kind != Transition::Kind::none && outgoing != nullptr;
      if (animated) {
        // The leaving scene stays only as a still picture; the director keeps it until the end.
        s.transition.begin(r.transition, now_, outgoing);
        outgoing = nullptr;
      }
      r.scene->enter();
      // Whatever the new scene did to the switch while it was made, input waits for the end of the change.
      if (animated) EventDispatcher::get().set_enabled(false);
      if (outgoing != nullptr) outgoing->release();
      return;
    }
  }
}

// ---- queries ----

// The incoming scene counts as running from the start of its transition, so scene checks work at once.
Scene* Director::running_scene() const {
  return stack_.empty() ? nullptr : stack_.back();
}

Scene* Director::active_scene() const {
  return running_scene();
}

bool Director::in_transition() const {
  return state_ != nullptr && state_->transition.active();
}

Transition::Kind Director::transition_kind() const {
  return state_ == nullptr ? Transition::Kind::none : state_->transition.kind();
}

Rgb Director::transition_colour() const {
  return state_ == nullptr || !state_->transition.active() ? Rgb{0, 0, 0} : state_->transition.colour();
}

Scene* Director::outgoing_scene() const {
  return state_ == nullptr ? nullptr : state_->transition.outgoing();
}

double Director::transition_progress() const {
  return state_ == nullptr ? 1 : state_->transition.progress(now_);
}

std::size_t Director::stack_depth() const {
  return stack_.size();
}

bool Director::change_waiting() const {
  return state_ != nullptr && (state_->pending || state_->held);
}

// ---- the loop ----

void Director::stop_loop() {
  if (!loop_running_) return;
  loop_running_ = false;
  resumed_ = true;
  Platform::get().note(PlatformEvent::Kind::loop_stopped);
}

void Director::start_loop() {
  if (loop_running_) return;
  loop_running_ = true;
  Platform::get().note(PlatformEvent::Kind::loop_started);
}

void Director::frame(Ticks dt) {
  if (!loop_running_ || in_frame_) return;
  if (dt < 0) dt = 0;
  State& s = state();
  in_frame_ = true;
  ActionRunner::get().set_in_frame(true);
  s.changed_this_frame = false;

  // F1: after a stop the gap since the last frame is not game time.
  if (resumed_) {
    dt = to_ticks(frame_interval_);
    resumed_ = false;
  }
  now_ += dt;

  // F2
  if (s.transition.due(now_)) {
    Scene* outgoing = s.transition.finish();
    EventDispatcher::get().set_enabled(true);
    if (outgoing != nullptr) outgoing->release();
  }

  EventDispatcher::get().deliver_queued();  // F3
  ActionRunner::get().step(dt);             // F4
  TimedNodes::get().advance_all(dt);        // F5
  Scheduler::get().step(dt);                // F6
  // Both passes are over: what starts from here on (stop hooks of a leaving scene, destructors) counts
  // from the next frame's passes, as if it had started between frames.
  ActionRunner::get().set_in_frame(false);
  apply_request();  // F7
  s.changed_this_frame = true;
  Pool::get().drain();  // F8

  s.changed_this_frame = false;
  in_frame_ = false;
  ActionRunner::get().set_in_frame(false);
}

void Director::release_scenes() {
  State& s = state();
  // Stop hooks of the scenes that go now must not start another change.
  s.closing = true;
  State::drop(s.pending);
  State::drop(s.held);
  if (s.transition.active()) {
    if (Scene* outgoing = s.transition.finish()) outgoing->release();
  }
  // Top first, the way they would have left one by one.
  while (!stack_.empty()) {
    Scene* scene = stack_.back();
    stack_.pop_back();
    leave(scene);
    scene->release();
  }
  s.closing = false;
}

void Director::end() {
  loop_running_ = false;
  release_scenes();
  set_view(nullptr);
}

void Director::reset() {
  release_scenes();
  set_view(nullptr);
  frame_interval_ = 1.0 / 60;
  show_stats_ = false;
  loop_running_ = true;
  resumed_ = false;
  in_frame_ = false;
  now_ = 0;
  state().changed_this_frame = false;
}

}  // namespace eng
