// Frame animations: a list of whole pictures shown one after another on a sprite.

#include <string>
#include <utility>
#include <vector>

#include "engine/action/composite.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"

namespace eng {
namespace {

class FrameAnim : public Action {
 public:
  FrameAnim(std::vector<std::string> pictures, Ticks per_frame, std::uint32_t loops)
      : pictures_(std::move(pictures)), per_frame_(per_frame), loops_(loops) {
    set_duration(mul_ticks(per_frame_, std::uint64_t(pictures_.size()) * loops_));
  }
  Action* clone() const override { return hand_out(new FrameAnim(pictures_, per_frame_, loops_)); }

 protected:
  void start(Node* node) override {
    Action::start(node);
    spent_ = 0;
    shown_ = -1;
    sprite_ = dynamic_cast<Sprite*>(node);
    if (sprite_ == nullptr && !pictures_.empty())
      log_debug("a frame animation runs on a node that is not a sprite; nothing is shown");
  }
  // Only reached through an ease; the plain path counts whole ticks in step.
  void update(double p) override {
    const Ticks at = p >= 1 ? duration() : p <= 0 ? 0 : Ticks(double(duration()) * p);
    show_at(at);
  }

 private:
  Ticks step(Ticks dt) override {
    spent_ = add_ticks(spent_, dt);
    if (spent_ >= duration()) {
      show_at(duration());
      return spent_ - duration();
    }
    show_at(spent_);
    return -1;
  }

  void show_at(Ticks at) {
    if (pictures_.empty() || loops_ == 0) return;
    const std::uint64_t n = pictures_.size();
    // Frame k shows from k frame lengths on; the very end keeps the last frame.
    std::uint64_t frame = n - 1;
    if (at < duration() && per_frame_ > 0) frame = (std::uint64_t(at) / std::uint64_t(per_frame_)) % n;
    if (Ticks(frame) == shown_) return;
    shown_ = Ticks(frame);
    if (sprite_ != nullptr) sprite_->set_picture(pictures_[frame]);
  }

  std::vector<std::string> pictures_;
  Ticks per_frame_;
  std::uint32_t loops_;
  Ticks spent_ = 0;
  Ticks shown_ = -1;
  Sprite* sprite_ = nullptr;
};

}  // namespace

namespace act {

Action* frames(std::vector<std::string> pictures, double per_frame, std::uint32_t loops) {
  if (pictures.empty()) log_debug("a frame animation was given no pictures; it shows nothing");
  return hand_out(new FrameAnim(std::move(pictures), to_ticks(per_frame), loops));
}

}  // namespace act
}  // namespace eng
