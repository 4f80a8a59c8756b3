#pragma once
// A restless child beside the scripted finger: taps and drags with other fingers anywhere on the
// screen, lifts and cancelled touches, the back key (and a change of mind when the exit popup opens),
// and trips to the background. It stops by itself at a random moment and then leaves nothing down.
//
//   Noise noise(seed);
//   noise.start(h, 30);          // at most 30 simulated seconds from now
//   p.watch([&] { noise.tick(h); });

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/geometry.h"
#include "engine/headless/harness.h"

namespace player {

class Noise {
 public:
  explicit Noise(std::uint64_t seed);

  // Makes noise from now on, for a random stretch of at most `max_seconds`.
  void start(eng::test::Harness& h, double max_seconds);
  // One frame's worth of noise; stops (see stop) once its time is up.
  void tick(eng::test::Harness& h);
  // Lifts every finger it holds down and answers an exit popup it opened with "no".
  void stop(eng::test::Harness& h);
  bool active() const { return active_; }
  double stops_at() const { return stops_at_; }

  // Its last events with their times, oldest first: what a report needs to replay a case.
  std::string recent() const;
  std::uint64_t seed() const { return seed_; }

  // The fingers it uses; the scripted player's finger is 1.
  static constexpr int kFirstFinger = 7;
  static constexpr int kFingers = 3;

 private:
  std::uint32_t next();
  float coordinate(float size) { return float(next() % std::uint32_t(size + 1)); }
  void event(eng::test::Harness& h, std::string text);
  void change_of_mind(eng::test::Harness& h);
  bool on_exit_yes(eng::test::Harness& h, eng::Vec2f at) const;

  std::uint64_t seed_;
  std::uint64_t state_;
  bool active_ = false;
  double stops_at_ = 0;
  bool down_[kFingers] = {};
  eng::Vec2f at_[kFingers] = {};
  double back_pressed_at_ = -1;  // when its back key may have opened the exit popup
  std::deque<std::string> recent_;
};

}  // namespace player
