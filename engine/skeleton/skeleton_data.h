#pragma once
// A skeleton's parsed files (json and atlas), shared by every node built from them.
// Headless, what we know of a skeleton comes from the asset manifest: its animations with their lengths,
// its slot names and its setup-pose box.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ticks.h"

namespace eng {

class SkeletonData : public Ref {
 public:
  // Never null: a missing or unknown file gives empty data (no animations, no slots, the default box)
  // and one log line naming the file. The result is autoreleased; nodes built from it retain it.
  static SkeletonData* load(std::string_view json, std::string_view atlas, float scale = 1);
  // Empty data with no file behind it, for nodes that were handed nothing.
  static SkeletonData* empty_data();

  SkeletonData() = default;
  bool init(std::string_view json, std::string_view atlas, float scale);
  bool init() { return true; }

  const std::string& json_file() const { return json_; }
  const std::string& atlas_file() const { return atlas_; }
  float scale() const { return scale_; }
  bool empty() const { return animations_.empty() && slots_.empty(); }

  // Length of one pass of the animation; none for an unknown name (exact, case-sensitive).
  std::optional<Ticks> duration(std::string_view animation) const;
  bool has_animation(std::string_view animation) const { return duration(animation).has_value(); }
  std::vector<std::string> animation_names() const;

  const std::vector<std::string>& slots() const { return slots_; }
  // Index of the first slot with exactly this name.
  std::optional<std::size_t> slot_index(std::string_view slot) const;

  // The box around every attachment in the setup pose, in the node's space, at the creation scale.
  Rect2f setup_box() const { return box_; }

 private:
  std::string json_;
  std::string atlas_;
  float scale_ = 1;
  std::map<std::string, Ticks, std::less<>> animations_;
  std::vector<std::string> slots_;
  Rect2f box_{-50, 0, 100, 200};
};

}  // namespace eng
