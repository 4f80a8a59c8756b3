/*
 * Calls functions on behalf of nodes, each frame, once after a delay, or at an interval. The
 * scheduling calls build a timer and append it to one list, and the frame step walks that list
 * twice, first for the every-frame timers and then for the timed ones. Callbacks may schedule and
 * unschedule freely, because removal only marks a timer dead. Dead timers are freed by a sweep
 * that waits until no step is running.
 */
#include "engine/time/scheduler.h"

#include <utility>

#include "engine/action/runner.h"
#include "engine/core/held.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace eng {

namespace {
constexpr int max_calls_per_frame = 1000;
}

// Owned by the timers_ list and deleted only in sweep(). The owner is a plain pointer that is not
// retained here, so remove_owner() must run before the node goes away.
struct Scheduler::Timer {
  enum class Form { every_frame, once, repeat };
  Node* owner = nullptr;
  std::string key;
  Fn fn;
  Form form = Form::once;
  Ticks wait = 0;   // once: the delay; repeating: the interval
  Ticks first = 0;  // repeating: the wait before the first call
  // Empty means it repeats until it is unscheduled.
  std::optional<std::uint32_t> times;
  std::uint64_t calls = 0;
  // For repeating timers, time not yet used up by a call; it carries over to the next frame.
  Ticks elapsed = 0;
  std::uint64_t order = 0;
  bool fresh = false;      // scheduled during the step: first visited next frame
  bool zero_next = false;  // scheduled before this frame's step: adds no time in it
  bool dead = false;
};

Scheduler& Scheduler::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Scheduler& scheduler = *new Scheduler();
  return scheduler;
}

// A replacement goes to the back of the list, so it loses the old timer's place in the calling
// order.
void Scheduler::add(Timer* timer) {
  ++busy_;
  // One timer per key: a pending one is replaced and the count starts again.
  for (Timer* t : timers_)
    if (!t->dead && t->owner == timer->owner && t->key == timer->key) t->dead = true;
  --busy_;
  timer->order = next_order_++;
  timer->fresh = stepping_;
  // Such a timer is still visited in this frame's step but gains no time: a zero delay fires at
  // once, while a delay of 100 starts counting in the next frame.
  timer->zero_next = ActionRunner::get().in_frame() && !stepping_;
  timers_.push_back(timer);
  sweep();
}

// key and fn are moved from only on success, so the failure line can still print the key.
Scheduler::Timer* Scheduler::new_timer(Node* owner, std::string& key, Fn& fn) {
  if (owner == nullptr || !fn) {
    log_text("a timer \"" + key + "\" without an owner or a function was not scheduled");
    return nullptr;
  }
  auto* t = new Timer;
  t->owner = owner;
  t->key = std::move(key);
  t->fn = std::move(fn);
  return t;
}

void Scheduler::every_frame(Node* owner, std::string key, Fn fn) {
  Timer* t = new_timer(owner, key, fn);
  if (t == nullptr) return;
  t->form = Timer::Form::every_frame;
  add(t);
}

void Scheduler::once_after(Node* owner, std::string key, Ticks delay, Fn fn) {
  Timer* t = new_timer(owner, key, fn);
  if (t == nullptr) return;
  t->form = Timer::Form::once;
  t->wait = delay < 0 ? 0 : delay;
  add(t);
}

void Scheduler::every(Node* owner, std::string key, Ticks interval, Fn fn, std::optional<std::uint32_t> times,
                      std::optional<Ticks> first_delay) {
  // Asking for zero calls also removes a pending timer under the same key, just as any other new
  // request would replace it.
  if (owner != nullptr && times && *times == 0) {
    log_text("a timer \"" + key + "\" asked for no calls; nothing is scheduled");
    unschedule(owner, key);
    return;
  }
  Timer* t = new_timer(owner, key, fn);
  if (t == nullptr) return;
  t->form = Timer::Form::repeat;
  t->wait = interval < 0 ? 0 : interval;
  t->first = first_delay ? (*first_delay < 0 ? 0 : *first_delay) : t->wait;
  t->times = times;
  add(t);
}

void Scheduler::unschedule(Node* owner, std::string_view key) {
  for (Timer* t : timers_)
    if (!t->dead && t->owner == owner && t->key == key) t->dead = true;
  sweep();
}

void Scheduler::remove_owner(Node* owner) {
  for (Timer* t : timers_)
    if (!t->dead && t->owner == owner) t->dead = true;
  sweep();
}

bool Scheduler::scheduled(const Node* owner, std::string_view key) const {
  for (const Timer* t : timers_)
    if (!t->dead && t->owner == owner && t->key == key) return true;
  return false;
}

std::vector<std::string> Scheduler::keys(const Node* owner) const {
  std::vector<std::string> out;
  for (const Timer* t : timers_)
    if (!t->dead && t->owner == owner) out.push_back(t->key);
  return out;
}

// Owners that are not running are skipped in both passes, and their timed timers gain no time
// meanwhile.
void Scheduler::step(Ticks dt) {
  if (stepping_) {
    log_debug("the timer step was entered again from inside itself; ignored");
    return;
  }
  if (dt < 0) dt = 0;
  stepping_ = true;
  ++busy_;
  ActionRunner& runner = ActionRunner::get();
  const bool was_after = runner.after_pass_;
  runner.after_pass_ = true;
  const float frame_seconds = float(to_seconds(dt));
  // Callbacks can only append, since sweep() does nothing during the step. Indexes below n stay
  // valid, and timers added now wait for the next frame.
  const std::size_t n = timers_.size();

  for (std::size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i];
    if (t->dead || t->fresh || t->form != Timer::Form::every_frame || !t->owner->running()) continue;
    // The callback may drop the last other reference to its owner.
    Held<Node> keep(t->owner);
    t->fn(frame_seconds);
  }

  for (std::size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i];
    if (t->dead || t->fresh || t->form == Timer::Form::every_frame || !t->owner->running()) continue;
    Held<Node> keep(t->owner);
    // Time is added once per frame, before any call is decided.
    t->elapsed += t->zero_next ? 0 : dt;
    if (t->form == Timer::Form::once) {
      if (t->elapsed < t->wait) continue;
      // Gone before the call, so the selector may schedule its own key again.
      t->dead = true;
      t->fn(float(to_seconds(t->elapsed)));
      continue;
    }
    int calls = 0;
    // With an interval of 100 and a step of 250 this calls twice and keeps 50 for later. The dead
    // check stops the catch-up when the callback unschedules its own key.
    while (!t->dead) {
      const Ticks need = t->calls == 0 ? t->first : t->wait;
      if (t->elapsed < need) break;
      if (calls == max_calls_per_frame) {
        log_text("timer \"" + t->key +
                 "\" fell more than 1000 calls behind in one frame; the rest are dropped");
        // Whole missed intervals go but the remainder stays, so later calls keep their rhythm.
        t->elapsed = t->wait > 0 ? t->elapsed % t->wait : 0;
        break;
      }
      t->elapsed -= need;
      ++t->calls;
      ++calls;
      // Marked before the last call, so that callback already sees its key as free and may
      // schedule it again.
      if (t->times && t->calls >= *t->times) t->dead = true;
      // The callback gets the nominal interval, even for a first call that had a different delay.
      t->fn(t->wait > 0 ? float(to_seconds(t->wait)) : frame_seconds);
      // A zero interval means once per frame, not without end.
      if (t->wait == 0) {
        t->elapsed = 0;
        break;
      }
    }
  }

  // Covers timers added during the step too, which makes them ready for the next frame.
  for (Timer* t : timers_) {
    t->fresh = false;
    t->zero_next = false;
  }
  runner.after_pass_ = was_after;
  // Both guards must be down before the sweep, or it would return without freeing anything.
  --busy_;
  stepping_ = false;
  sweep();
}

// Live timers slide forward in their old order, which keeps the calling order.
void Scheduler::sweep() {
  if (busy_ > 0 || stepping_) return;
  std::vector<Timer*> gone;
  std::size_t kept = 0;
  for (Timer* t : timers_) {
    if (t->dead)
      gone.push_back(t);
    else
      timers_[kept++] = t;
  }
  timers_.resize(kept);
  // A selector's captures may own nodes whose destructors come back here; the list is consistent.
  for (Timer* t : gone) delete t;
}

// During a step this only marks the timers; the step's own sweep frees them, and the numbering
// goes on.
void Scheduler::reset() {
  for (Timer* t : timers_) t->dead = true;
  sweep();
  if (busy_ == 0) next_order_ = 0;
}

}  // namespace eng
