#pragma once
// What the headless engine knows of the assets: picture sizes, skeleton animations, slots and boxes,
// particle durations and clip lengths. Read from a text file; tests may add fixtures of their own.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

struct SkeletonInfo {
  std::map<std::string, double> animations;  // name -> seconds
  std::vector<std::string> slots;
  Rect2f box{-50, 0, 100, 200};  // setup-pose bounds in the node's space
};

class Manifest {
 public:
  static Manifest& get();

  // Lines: `picture "file" w h`, `skeleton "file.json" x y w h`, `animation "file.json" "name" seconds`,
  // `slot "file.json" "name"`, `particle "file.plist" seconds` (-1 endless), `sound "file" seconds`,
  // `font "file"`. '#' starts a comment. Returns false (and logs) on a line it cannot read.
  bool load_text(std::string_view text);
  bool load_file(const std::string& path);
  void clear();

  void set_picture(const std::string& file, Size2f size) { pictures_[file] = size; }
  void set_sound(const std::string& file, double seconds) { sounds_[file] = seconds; }
  void set_particle(const std::string& file, double seconds) { particles_[file] = seconds; }
  SkeletonInfo& skeleton(const std::string& json) { return skeletons_[json]; }

  // Unknown pictures get the default size and one log line (a failed check in strict mode).
  Size2f picture_size(std::string_view file);
  bool has_picture(std::string_view file) const;
  std::optional<double> sound_length(std::string_view file) const;
  // Unknown plists: nullopt (the engine makes an empty, inactive system).
  std::optional<double> particle_duration(std::string_view file) const;
  const SkeletonInfo* skeleton_info(std::string_view json) const;
  bool has_font(std::string_view file) const;

  void set_default_picture_size(Size2f size) { default_size_ = size; }
  void set_strict(bool on) { strict_ = on; }
  // The asset names that were asked for but are unknown (strict mode reports them).
  const std::vector<std::string>& unknown() const { return unknown_; }
  void note_unknown(std::string_view what, std::string_view file);

 private:
  std::map<std::string, Size2f, std::less<>> pictures_;
  std::map<std::string, double, std::less<>> sounds_;
  std::map<std::string, double, std::less<>> particles_;
  std::map<std::string, SkeletonInfo, std::less<>> skeletons_;
  std::vector<std::string> fonts_;
  std::vector<std::string> unknown_;
  Size2f default_size_{100, 100};
  bool strict_ = false;
};

// The project's asset manifest (assets/manifest.txt), found beside the sources or the executable.
std::string default_manifest_path();

}  // namespace eng
