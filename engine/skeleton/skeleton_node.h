#pragma once
// A node that plays a skeleton's animations on tracks and tints its slots.
//
// Timing on a track: an added animation starts when the one before it ends. After a clip that plays
// once, that is its end (at once when it is already over); after a looping one that is playing, the end
// of the pass it is in when the add is made; after a looping one that is still waiting, one full pass
// after it starts. On an empty track it starts at once. Time left over at a switch carries into the new
// animation. Headless, there are no bones: the node keeps the track state and the slot colours.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ticks.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

struct SlotColor {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const SlotColor&, const SlotColor&) = default;
};

// What a track is playing, for tests and the harness.
struct TrackEntry {
  std::string animation;
  bool loop = false;
  double time = 0;  // seconds since this entry started (keeps counting past the end and across passes)
};

class SkeletonNode : public Node {
 public:
  // Each idle loop queues one more clip; past this many waiting entries the oldest is dropped.
  static constexpr std::size_t max_queued = 256;
  // Track numbers above this are refused, so a stray number cannot allocate much.
  static constexpr int max_tracks = 16;

  // Never null: a missing or unknown file gives an empty skeleton (no animations, no slots).
  static SkeletonNode* from_files(std::string_view json, std::string_view atlas, float scale = 1);
  // A new node on the same data, with its own tracks, slot colours and transform.
  static SkeletonNode* from_data(SkeletonData* data);

  SkeletonNode() = default;
  ~SkeletonNode() override;
  using Node::init;
  bool init(SkeletonData* data);

  SkeletonData* data() const { return data_; }

  // Slot colours back to the setup values (white, alpha 1).
  void reset_to_setup_pose();

  // Replaces what the track plays and drops its queue. Unknown names leave the track as it was.
  void set_track(int track, std::string_view animation, bool loop);
  // Queues after the track's last entry (see the timing above); delay is added on top, in seconds.
  void queue_on_track(int track, std::string_view animation, bool loop, double delay = 0);
  // The entries waiting on the track go; what plays keeps playing.
  void drop_queued(int track);
  // Entries dropped; the pose stays as it was.
  void clear_tracks();
  void clear_track(int track);

  // Exact, case-sensitive slot names. False (and one log line) for an unknown slot.
  bool set_slot_alpha(std::string_view slot, float alpha);
  bool set_slot_color(std::string_view slot, float r, float g, float b, float a);
  std::optional<float> slot_alpha(std::string_view slot) const;
  std::optional<SlotColor> slot_color(std::string_view slot) const;

  // Speeds the animation only, not the node's actions. Negative or non-finite values become 0.
  void set_time_scale(float scale);
  float time_scale() const { return time_scale_; }

  std::optional<TrackEntry> current(int track) const;
  std::vector<std::string> queued(int track) const;
  std::size_t queued_count(int track) const;
  int track_count() const { return int(tracks_.size()); }

  bool has_own_time() const override { return true; }
  void advance(Ticks dt) override;
  Rect2f local_bounds() const override;

 private:
  struct Clip {
    std::string name;
    Ticks duration = 0;
    bool loop = false;
  };
  struct Playing {
    Clip clip;
    Ticks started = 0;  // on the track's clock
  };
  struct Waiting {
    Clip clip;
    Ticks start = 0;  // on the track's clock
  };
  struct Track {
    Ticks clock = 0;  // scaled time this track has run
    std::optional<Playing> current;
    std::deque<Waiting> queue;
    std::uint64_t dropped = 0;
  };

  std::optional<Clip> find_clip(std::string_view animation, bool loop) const;
  Track* track_for_write(int track, std::string_view what);
  const Track* track_at(int track) const;
  // Moves every waiting entry whose start has come to the front of the track.
  static void settle(Track& t);
  void warn(const std::string& message) const;

  SkeletonData* data_ = nullptr;
  std::vector<SlotColor> slot_colors_;
  std::vector<Track> tracks_;
  float time_scale_ = 1;
};

}  // namespace eng
