#pragma once
// Pictures of a headless run, taken between frames: one when each scene showing has settled, one at
// each asked-for simulated time, any the caller takes itself, and at the end a contact sheet of the
// settled scenes. Nothing here runs unless the caller asks after each frame.
//
// A showing starts whenever the running scene changes (a scene that comes back after a pushed one
// has popped shows again). It has settled once its entry transition is over and it has then stayed on
// screen for `settle_seconds`; a showing that ends sooner is pictured as it looked in its last frame.
//
//   eng::Snapshots shots({.dir = "shots", .settled = true});
//   harness.on_frame([&] { shots.after_frame(); });
//   ...
//   shots.finish();  // the contact sheet

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/held.h"
#include "engine/core/ticks.h"
#include "engine/scene/scene.h"

namespace eng {

class Canvas;
class Renderer;

struct SnapshotOptions {
  std::string dir = ".";   // made when missing
  bool settled = false;    // a picture of every settled showing, and the contact sheet
  std::vector<double> at;  // simulated seconds
  std::string asset_dir;   // where real pictures are looked for
  double settle_seconds = 1.5;
  // The name a scene goes by in file names (empty: "scene").
  std::function<std::string(const Scene*)> scene_name;
};

class Snapshots {
 public:
  explicit Snapshots(SnapshotOptions options);
  ~Snapshots();
  Snapshots(const Snapshots&) = delete;
  Snapshots& operator=(const Snapshots&) = delete;

  // The pictures whose moment has come with this frame; returns the files written.
  std::vector<std::string> after_frame();
  // A picture of the screen now, its file name ending in `what`; returns the file (empty on failure).
  std::string take(std::string_view what);
  // The contact sheet of the settled showings (none: no file); returns its file.
  std::string finish();

  // "<seconds>_<scene>_<what>.png" in the folder: seconds as 0012.345, the scene's name cut to letters,
  // digits, '-' and '_'.
  std::string file_name(double seconds, std::string_view scene, std::string_view what) const;

 private:
  std::string write(const Scene* scene, bool whole_screen, std::string_view name, std::string_view what,
                    bool keep);
  std::string name_of(const Scene* scene) const;

  SnapshotOptions options_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<double> at_;
  std::size_t next_at_ = 0;
  // The showing being watched; held, so that a showing that ends unsettled can still be drawn.
  Held<Scene> showing_;
  std::string showing_name_;
  bool settled_ = true;
  bool entered_ = false;
  Ticks entry_end_ = 0;
  struct Thumb {
    std::unique_ptr<Canvas> picture;
    std::string caption;
  };
  std::vector<Thumb> sheet_;
  bool dir_ready_ = false;
};

}  // namespace eng
