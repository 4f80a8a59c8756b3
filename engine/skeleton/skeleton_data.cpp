/*
 * Fills a skeleton's shared description from the asset manifest and answers lookups by exact name.
 * Loading stores the file names and scale, then copies animation lengths, slot names and the
 * scaled box. An unknown file still counts as success, so the caller gets usable data that has
 * nothing to play.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/make.h"
#include "engine/scene/manifest.h"

namespace eng {

SkeletonData* SkeletonData::load(std::string_view json, std::string_view atlas, float scale) {
  if (auto* data = make<SkeletonData>(json, atlas, scale)) return data;
  return empty_data();
}

SkeletonData* SkeletonData::empty_data() {
  return make<SkeletonData>();
}

bool SkeletonData::init(std::string_view json, std::string_view atlas, float scale) {
  json_ = std::string(json);
  atlas_ = std::string(atlas);
  if (!std::isfinite(scale)) {
    log_text("skeleton \"" + json_ + "\": creation scale is not a number; using 1");
    scale = 1;
  }
  scale_ = scale;

  const SkeletonInfo* info = Manifest::get().skeleton_info(json);
  if (info == nullptr) {
    // One line naming the file; the node stays usable, it just has nothing to play.
    Manifest::get().note_unknown("skeleton", json);
    // The box keeps its default here, whatever the scale, and json_ is already set so a node's
    // warnings can name the file.
    return true;
  }
  for (const auto& [name, seconds] : info->animations) animations_[name] = to_ticks(seconds);
  slots_ = info->slots;
  const Rect2f b = info->box;
  // A negative creation scale would flip the box; keep it a proper rectangle.
  const float x0 = b.x * scale_, x1 = (b.x + b.w) * scale_;
  const float y0 = b.y * scale_, y1 = (b.y + b.h) * scale_;
  // With x 10, w 30 and scale -2 the edges are -20 and -80, giving x -80 and width 60.
  box_ = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  return true;
}

std::optional<Ticks> SkeletonData::duration(std::string_view animation) const {
  auto it = animations_.find(animation);
  if (it == animations_.end()) return std::nullopt;
  return it->second;
}

// Names come out sorted, as the map keeps them.
std::vector<std::string> SkeletonData::animation_names() const {
  std::vector<std::string> names;
  names.reserve(animations_.size());
  for (const auto& entry : animations_) names.push_back(entry.first);
  return names;
}

// SkeletonNode uses this index into its own colour table, so slots_ must keep its order and size
// once nodes exist.
std::optional<std::size_t> SkeletonData::slot_index(std::string_view slot) const {
  auto it = std::find(slots_.begin(), slots_.end(), slot);
  if (it == slots_.end()) return std::nullopt;
  return std::size_t(it - slots_.begin());
}

}  // namespace eng
