/*
 * Plays named clips on numbered tracks and keeps one colour per slot, on top of skeleton data that
 * several nodes can share. Each track has its own clock, and every start time is a point on that
 * clock. Setting or queueing a clip looks up its length first, then records when it starts;
 * advancing moves the clocks and brings due entries to the front. Bad names and track numbers are
 * logged and change nothing.
 */
#include "engine/skeleton/skeleton_node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/make.h"

namespace eng {
namespace {

// Clamps to 0..1, so 1.7 gives 1 and -0.2 gives 0; NaN and both infinities give 1.
float unit(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

SkeletonNode* SkeletonNode::from_files(std::string_view json, std::string_view atlas, float scale) {
  return from_data(SkeletonData::load(json, atlas, scale));
}

SkeletonNode* SkeletonNode::from_data(SkeletonData* data) {
  if (data == nullptr) {
    log_text("skeleton node made from no data; it will be empty");
    data = SkeletonData::empty_data();
  }
  return make<SkeletonNode>(data);
}

// data_ is still null when init was never run or failed, and then there is no reference to give
// back.
SkeletonNode::~SkeletonNode() {
  if (data_ != nullptr) data_->release();
}

bool SkeletonNode::init(SkeletonData* data) {
  // Fails before the retain, so a failed init leaves nothing for the destructor to release.
  if (data == nullptr || !Node::init()) return false;
  data_ = data;
  data_->retain();
  set_anchor({0.5f, 0.5f});
  set_content_size({0, 0});
  // One colour per slot, in the order of the data's slot list; the slot setters index this table
  // without a further check.
  slot_colors_.assign(data_->slots().size(), SlotColor{});
  return true;
}

void SkeletonNode::reset_to_setup_pose() {
  std::fill(slot_colors_.begin(), slot_colors_.end(), SlotColor{});
}

// Reads data_, so it may be called only after a successful init.
void SkeletonNode::warn(const std::string& message) const {
  log_text("skeleton \"" + data_->json_file() + "\": " + message);
}

std::optional<SkeletonNode::Clip> SkeletonNode::find_clip(std::string_view animation, bool loop) const {
  auto length = data_->duration(animation);
  if (!length) {
    warn("unknown animation \"" + std::string(animation) + "\" ignored");
    return std::nullopt;
  }
  return Clip{std::string(animation), *length, loop};
}

// Creates the track on first use together with any lower ones: track 3 on a new node makes tracks
// 0 to 3. Growing the vector can move the tracks, so the pointer holds only until the next call
// that adds one.
SkeletonNode::Track* SkeletonNode::track_for_write(int track, std::string_view what) {
  if (track < 0 || track >= max_tracks) {
    warn("track " + std::to_string(track) + " is out of range; " + std::string(what) + " ignored");
    return nullptr;
  }
  if (std::size_t(track) >= tracks_.size()) tracks_.resize(std::size_t(track) + 1);
  return &tracks_[std::size_t(track)];
}

const SkeletonNode::Track* SkeletonNode::track_at(int track) const {
  if (track < 0 || std::size_t(track) >= tracks_.size()) return nullptr;
  return &tracks_[std::size_t(track)];
}

void SkeletonNode::set_track(int track, std::string_view animation, bool loop) {
  // Looked up before the track is touched, so an unknown name neither creates a track nor clears a
  // queue.
  auto clip = find_clip(animation, loop);
  if (!clip) return;
  Track* t = track_for_write(track, "animation \"" + std::string(animation) + "\"");
  if (t == nullptr) return;
  t->queue.clear();
  // The clock is not reset; the clip's time is measured from this reading.
  t->current = Playing{std::move(*clip), t->clock};
}

void SkeletonNode::queue_on_track(int track, std::string_view animation, bool loop, double delay) {
  auto clip = find_clip(animation, loop);
  if (!clip) return;
  Track* t = track_for_write(track, "animation \"" + std::string(animation) + "\"");
  if (t == nullptr) return;

  Ticks start = t->clock;
  if (!t->queue.empty()) {
    // A waiting entry plays once through before the next one, looping or not.
    const Waiting& last = t->queue.back();
    start = last.start + last.clip.duration;
  } else if (t->current) {
    const Playing& now = *t->current;
    const Ticks length = now.clip.duration;
    if (now.clip.loop && length > 0) {
      // With a pass of 100 started at 0 and the clock at 250, two passes are done and the new clip
      // starts at 300. At exactly 200 a new pass has just begun, so the answer is also 300.
      const Ticks passes = (t->clock - now.started) / length;
      start = now.started + (passes + 1) * length;
    } else if (!now.clip.loop) {
      // A clip that ended earlier must not give a start in the past, or the new one would begin
      // partly played.
      start = std::max(t->clock, now.started + length);
    }
    // A looping entry of no length has no pass to wait for: the new one starts at once.
  }
  start += to_ticks(delay);

  t->queue.push_back({std::move(*clip), start});
  // The new entry is already at the back, so the 257th push removes the oldest one and at least
  // two entries exist for the subtraction below.
  if (t->queue.size() > max_queued) {
    // Idle loops queue faster than long clips play; the oldest waiting entry goes so memory stays flat.
    if (t->dropped % 100 == 0) {
      warn("track " + std::to_string(track) + " queue is full; dropped \"" + t->queue.front().clip.name +
           "\" (" + std::to_string(t->dropped + 1) + " so far)");
    }
    ++t->dropped;
    // The entries behind it move up into its place, so the track keeps playing instead of waiting
    // for a start that every later drop would push back again.
    const Ticks freed = t->queue[1].start - t->queue.front().start;
    // With starts 300, 500 and 600, dropping the first frees 200 and leaves 300 and 400.
    t->queue.pop_front();
    for (Waiting& w : t->queue) w.start -= freed;
  }
  // An entry that is already due becomes current now, without waiting for the next advance.
  settle(*t);
}

void SkeletonNode::drop_queued(int track) {
  if (track < 0 || std::size_t(track) >= tracks_.size()) return;
  tracks_[std::size_t(track)].queue.clear();
}

// Tracks and their clocks stay, so track_count() does not change and later entries are timed from
// the running clock.
void SkeletonNode::clear_tracks() {
  for (Track& t : tracks_) {
    t.current.reset();
    t.queue.clear();
  }
}

void SkeletonNode::clear_track(int track) {
  if (track < 0 || std::size_t(track) >= tracks_.size()) return;
  Track& t = tracks_[std::size_t(track)];
  t.current.reset();
  t.queue.clear();
}

bool SkeletonNode::set_slot_alpha(std::string_view slot, float alpha) {
  auto index = data_->slot_index(slot);
  if (!index) {
    warn("unknown slot \"" + std::string(slot) + "\"");
    return false;
  }
  // Only alpha changes; a tint set earlier keeps its red, green and blue.
  slot_colors_[*index].a = unit(alpha);
  return true;
}

bool SkeletonNode::set_slot_color(std::string_view slot, float r, float g, float b, float a) {
  auto index = data_->slot_index(slot);
  if (!index) {
    warn("unknown slot \"" + std::string(slot) + "\"");
    return false;
  }
  slot_colors_[*index] = {unit(r), unit(g), unit(b), unit(a)};
  return true;
}

std::optional<float> SkeletonNode::slot_alpha(std::string_view slot) const {
  auto color = slot_color(slot);
  if (!color) return std::nullopt;
  return color->a;
}

// Unlike the setters, an unknown slot is not logged here.
std::optional<SlotColor> SkeletonNode::slot_color(std::string_view slot) const {
  auto index = data_->slot_index(slot);
  if (!index) return std::nullopt;
  return slot_colors_[*index];
}

void SkeletonNode::set_time_scale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    warn("time scale " + std::to_string(scale) + " is not usable; using 0");
    scale = 0;
  }
  // At 0 every step rounds to nothing, so the tracks freeze where they are.
  time_scale_ = scale;
}

std::optional<TrackEntry> SkeletonNode::current(int track) const {
  const Track* t = track_at(track);
  if (t == nullptr || !t->current) return std::nullopt;
  const Playing& now = *t->current;
  return TrackEntry{now.clip.name, now.clip.loop, to_seconds(t->clock - now.started)};
}

std::vector<std::string> SkeletonNode::queued(int track) const {
  std::vector<std::string> names;
  const Track* t = track_at(track);
  if (t == nullptr) return names;
  names.reserve(t->queue.size());
  for (const Waiting& w : t->queue) names.push_back(w.clip.name);
  return names;
}

std::size_t SkeletonNode::queued_count(int track) const {
  const Track* t = track_at(track);
  return t == nullptr ? 0 : t->queue.size();
}

// Several entries can pass in one call after a long step, and the last one due is what stays
// current.
void SkeletonNode::settle(Track& t) {
  // Each waiting entry is looked at once, so entries of no length cannot spin here.
  while (!t.queue.empty() && t.queue.front().start <= t.clock) {
    Waiting next = std::move(t.queue.front());
    t.queue.pop_front();
    // Started at its planned time, not at the clock: with start 100 and the clock at 130 the clip
    // is already 30 ticks in.
    t.current = Playing{std::move(next.clip), next.start};
  }
}

void SkeletonNode::advance(Ticks dt) {
  if (dt <= 0 || !running()) return;
  // Rounded to whole ticks, halves upward: 10 ticks at scale 0.25 make 2.5, so the tracks move by
  // 3.
  const Ticks step = Ticks(std::llround(double(dt) * double(time_scale_)));
  if (step <= 0) return;
  for (Track& t : tracks_) {
    t.clock += step;
    settle(t);
  }
}

// The content size is zero, so the extent comes from the data's setup box and does not follow the
// animation.
Rect2f SkeletonNode::local_bounds() const {
  return data_->setup_box();
}

}  // namespace eng
