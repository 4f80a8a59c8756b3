#pragma once
// The director: the scene stack, transitions, the frame loop and the order of work inside a frame.

#include <cstddef>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ticks.h"

namespace eng {

class GlView;
class Node;
class Scene;

struct Transition {
  enum class Kind { none, fade, flip };
  Kind kind = Kind::none;
  double seconds = 0;
  Rgb colour{0, 0, 0};
  static Transition fade(double s) { return {Kind::fade, s, {0, 0, 0}}; }
  static Transition flip(double s) { return {Kind::flip, s, {0, 0, 0}}; }
};

class Director {
 public:
  static Director& get();

  GlView* view() const { return view_; }
  void set_view(GlView* view);
  void set_frame_interval(double seconds);
  double frame_interval() const { return frame_interval_; }
  void set_show_stats(bool on) { show_stats_ = on; }
  bool show_stats() const { return show_stats_; }
  Size2f window_size() const { return {1024, 768}; }

  // The first scene; applied at once when called outside a frame.
  void run(Scene* scene);
  // Requests; applied in the frame's scene-change step (held while a transition runs).
  void replace(Scene* scene, Transition transition = {});
  void replace_all(Scene* scene, Transition transition = {});
  void push(Scene* scene);
  void pop();

  // The top of the stack. During a transition that is already the incoming scene, so "which scene is
  // showing now" has one answer from the moment a change starts.
  Scene* running_scene() const;
  // The scene that gets input: the incoming one during a transition, else the running one.
  Scene* active_scene() const;
  bool in_transition() const;
  Transition::Kind transition_kind() const;
  // The colour a fade passes through (black when none runs).
  Rgb transition_colour() const;
  // The frozen picture of the scene that leaves, while a transition runs (null otherwise).
  Scene* outgoing_scene() const;
  // 0 at the start of a transition, 1 at its end (1 when none runs).
  double transition_progress() const;
  // A scene change asked for and not applied yet (this frame's, or one held for a transition's end).
  bool change_waiting() const;
  std::size_t stack_depth() const;
  const std::vector<Scene*>& stack() const { return stack_; }

  // The first frame after a restart advances by one frame interval, never by the time spent stopped.
  void stop_loop();
  void start_loop();
  bool loop_running() const { return loop_running_; }
  Ticks now() const { return now_; }

  // One frame: clock, transition end, input, actions, node time, timers, scene change, pool drain.
  // Does nothing while the loop is stopped.
  void frame(Ticks dt);
  void end();
  // New simulated run: releases every scene and forgets the view.
  void reset();

 private:
  struct Request;
  struct State;
  void request(Request request);
  void apply_request();
  void apply(const Request& request);
  void release_scenes();
  State& state();

  GlView* view_ = nullptr;
  double frame_interval_ = 1.0 / 60;
  bool show_stats_ = false;
  bool loop_running_ = true;
  bool resumed_ = false;
  bool in_frame_ = false;
  Ticks now_ = 0;
  std::vector<Scene*> stack_;
  // Transition and pending-request state belong to the implementation.
  State* state_ = nullptr;
};

}  // namespace eng
