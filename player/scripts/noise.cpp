#include "player/scripts/noise.h"

#include "engine/core/format.h"
#include "shell/globals.h"

namespace player {
namespace {

constexpr std::size_t kRecentEvents = 16;

}  // namespace

Noise::Noise(std::uint64_t seed)
    : seed_(seed), state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

std::uint32_t Noise::next() {
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  return std::uint32_t(state_ >> 33);
}

void Noise::start(eng::test::Harness& h, double max_seconds) {
  active_ = true;
  const double stretch = max_seconds * double(next() % 1000) / 1000.0;
  stops_at_ = h.now() + stretch;
  event(h, eng::format("noise starts for %.2f s", stretch));
}

void Noise::event(eng::test::Harness& h, std::string text) {
  recent_.push_back(eng::format("[%9.3f] ", h.now()) + text);
  while (recent_.size() > kRecentEvents) recent_.pop_front();
}

std::string Noise::recent() const {
  std::string out;
  for (const std::string& line : recent_) out += line + "\n";
  return out;
}

bool Noise::on_exit_yes(eng::test::Harness& h, eng::Vec2f at) const {
  // The child changes its mind on the exit popup; it never leaves the level through it. Where the yes
  // button stands once the popup is open (in a narrowed scene or not) is kept clear even while it is
  // closed: a touch queued now may arrive in the frame that opens it.
  const eng::Rect2f yes_spot{690, 480, 210, 130};
  if (yes_spot.contains(at)) return true;
  if (!isExitPopupVisible) return false;
  for (eng::Node* yes : h.by_picture("UP_ExitYes.png")) {
    if (yes->visible_in_tree() && h.world_box(yes).contains(at)) return true;
  }
  return false;
}

void Noise::change_of_mind(eng::test::Harness& h) {
  // The child who pressed back and saw the exit popup: "no", or back once more.
  if (back_pressed_at_ < 0 || h.now() < back_pressed_at_ + 0.8) return;
  back_pressed_at_ = -1;
  if (!isExitPopupVisible) return;
  eng::Node* no = nullptr;
  for (eng::Node* node : h.by_picture("UP_ExitNo.png")) {
    if (node->visible_in_tree() && node->position().x < 1e7f) no = node;
  }
  if (no != nullptr && next() % 2 == 0) {
    event(h, "tap: no on the exit popup");
    h.touch_down(kFirstFinger + kFingers, h.touch_point(no));
    h.touch_up(kFirstFinger + kFingers, h.touch_point(no));
  } else {
    event(h, "back key again");
    h.back_key();
  }
}

void Noise::tick(eng::test::Harness& h) {
  if (!active_) return;
  if (h.now() >= stops_at_) {
    stop(h);
    return;
  }
  change_of_mind(h);
  if (next() % 6 != 0) return;
  const int k = int(next() % kFingers);
  const int finger = kFirstFinger + k;
  const eng::Vec2f at{coordinate(1024), coordinate(768)};
  const std::uint32_t roll = next() % 100;
  if (roll < 30) {
    if (down_[k] || on_exit_yes(h, at)) return;
    down_[k] = true;
    at_[k] = at;
    event(h, eng::format("finger %d down at (%.0f, %.0f)", finger, at.x, at.y));
    h.touch_down(finger, at);
  } else if (roll < 55) {
    if (!down_[k]) return;
    // A short slide, as a restless finger makes.
    at_[k] = {at_[k].x + (at.x - 512) / 8, at_[k].y + (at.y - 384) / 8};
    event(h, eng::format("finger %d moves to (%.0f, %.0f)", finger, at_[k].x, at_[k].y));
    h.touch_move(finger, at_[k]);
  } else if (roll < 85) {
    if (!down_[k]) return;
    down_[k] = false;
    event(h, eng::format("finger %d up", finger));
    h.touch_up(finger, at_[k]);
  } else if (roll < 92) {
    if (!down_[k]) return;
    down_[k] = false;
    event(h, eng::format("finger %d cancelled", finger));
    h.touch_cancel(finger);
  } else if (roll < 96) {
    if (next() % 3 != 0) return;
    event(h, "back key");
    back_pressed_at_ = h.now();
    h.back_key();
  } else {
    if (next() % 2 != 0) return;
    event(h, "background, then foreground");
    h.background();
    h.foreground();
  }
}

void Noise::stop(eng::test::Harness& h) {
  if (!active_) return;
  active_ = false;
  for (int k = 0; k < kFingers; ++k) {
    if (!down_[k]) continue;
    down_[k] = false;
    h.touch_up(kFirstFinger + k, at_[k]);
  }
  event(h, "noise stops");
}

}  // namespace player
