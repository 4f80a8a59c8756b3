#pragma once
// Actions change a node over time. A node runs them; the runner steps them once per frame.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ticks.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  // In ticks; 0 for instant kinds. Not meaningful when endless.
  Ticks duration() const { return duration_; }
  // Repeat-forever, and any composite holding an endless child, never ends on its own.
  bool endless() const { return endless_; }
  Node* target() const { return target_; }

  // A fresh, unstarted deep copy, handed to the pool.
  virtual Action* clone() const = 0;
  // Only game actions that need one provide it; the built-in kinds log and give null.
  virtual Action* reverse() const;

 protected:
  Action() = default;
  ~Action() override = default;

  // Called by the engine when the action begins (in a sequence: when the sequence reaches it).
  // Overrides call the base first.
  virtual void start(Node* target);
  // Progress in [0, 1], exactly 1 on the last call; easing may take it outside in between.
  virtual void update(double progress);
  // Called exactly once for every start: at the end, when the node's actions are stopped, on cleanup.
  // Overrides call the base first.
  virtual void stop();

  void set_duration(Ticks ticks) { duration_ = ticks < 0 ? 0 : ticks; }
  void set_endless(bool on) { endless_ = on; }

 private:
  friend class ActionRunner;
  friend class CompositeAction;

  // The engine's side: begin calls start, step advances by dt and returns the time left over once the
  // action has finished (or a negative value while it goes on), finish calls stop if it started.
  void begin(Node* target);
  virtual Ticks step(Ticks dt);
  void finish();
  // Back to unstarted without stop hooks (a new simulated run).
  virtual void forget();

  Node* target_ = nullptr;
  Ticks duration_ = 0;
  Ticks elapsed_ = 0;
  // Bumped on every begin and finish, so a composite can tell it was stopped under its feet.
  std::uint64_t epoch_ = 0;
  bool endless_ = false;
  bool started_ = false;
  bool running_ = false;  // run on a node as a top-level action
  bool owned_ = false;    // held by a composite
};

// The base for the game's own timed actions (a sound that lasts as long as its action, say).
class IntervalAction : public Action {
 protected:
  // A negative or non-finite length becomes 0 with a log line; never fails.
  bool init_interval(double seconds);
};

enum class Ease { back_in, back_out, back_in_out, bounce_in, bounce_out };

// The built-in kinds. Durations are in seconds; every factory hands its action to the pool.
namespace act {

Action* move_to(double seconds, Vec2f point);
Action* move_by(double seconds, Vec2f delta);
Action* place(Vec2f point);
Action* scale_to(double seconds, float scale);
Action* scale_to(double seconds, float sx, float sy);
// The short way round; ends exactly on the angle as given.
Action* rotate_to(double seconds, float degrees);
Action* rotate_by(double seconds, float degrees);
// In-between values are cut toward the start, so the target opacity shows only at the end.
Action* fade_to(double seconds, int opacity);
Action* jump_to(double seconds, Vec2f point, float height, int jumps);
Action* jump_by(double seconds, Vec2f delta, float height, int jumps);
Action* delay(double seconds);
Action* show();
Action* hide();
Action* call(std::function<void()> fn);
// Removes the target from its parent with cleanup.
Action* remove_self();
// Drives a progress bar from its current percentage.
Action* progress_to(double seconds, float percent);
// Shows each picture on a sprite for per_frame seconds; the last one shown stays.
Action* frames(std::vector<std::string> pictures, double per_frame, std::uint32_t loops = 1);

// Children run one after another; time left over by one goes to the next in the same frame.
Action* sequence(std::initializer_list<Action*> actions);
Action* sequence(const std::vector<Action*>& actions);
// Children start together and each ends on its own length.
Action* together(std::initializer_list<Action*> actions);
Action* together(const std::vector<Action*>& actions);
Action* repeat(Action* action, std::uint32_t times);
Action* forever(Action* action);
// Wraps one timed action that is neither endless nor a composite (refused with a log otherwise).
Action* ease(Ease kind, Action* action);

}  // namespace act
}  // namespace eng
