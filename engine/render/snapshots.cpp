/*
 * Saves pictures of the screen as a run advances and gathers the settled ones into a contact
 * sheet. after_frame does the per-frame work: it compares the running scene with the one it holds,
 * times its settling, and serves the sorted list of asked-for times. It and take both go through
 * write, which draws, saves and, for settled showings, keeps a thumbnail in sheet_. finish lays
 * out those thumbnails, so it belongs after the last after_frame call.
 */
#include "engine/render/snapshots.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

// The contact sheet: four small pictures a row, each with its time and scene written under it.
constexpr int kColumns = 4;
constexpr double kThumbWidth = 256;
constexpr double kCaption = 18;
constexpr double kGap = 6;

Size2f frame_size() {
  GlView* view = Director::get().view();
  return view != nullptr ? view->frame_size() : Size2f{1024, 768};
}

Size2f design_size() {
  GlView* view = Director::get().view();
  return view != nullptr ? view->design_resolution() : Size2f{1024, 768};
}

Size2f thumb_size() {
  const Size2f frame = frame_size();
  // A 1024 x 768 frame gives 256 x 192; the max keeps a zero width from dividing.
  return {float(kThumbWidth), float(kThumbWidth * frame.h / std::max(frame.w, 1.0f))};
}

}  // namespace

// Members initialise in declaration order, so options_ must stay declared first: renderer_ and at_
// read it, since the parameter has been moved from.
Snapshots::Snapshots(SnapshotOptions options)
    : options_(std::move(options)),
      renderer_(std::make_unique<Renderer>(options_.asset_dir)),
      at_(options_.at) {
  // after_frame walks these with one index that moves forward, so they must ascend.
  std::sort(at_.begin(), at_.end());
}

Snapshots::~Snapshots() = default;

std::string Snapshots::name_of(const Scene* scene) const {
  if (scene == nullptr) return "none";
  std::string name = options_.scene_name ? options_.scene_name(scene) : std::string();
  return name.empty() ? "scene" : name;
}

std::string Snapshots::file_name(double seconds, std::string_view scene, std::string_view what) const {
  auto clean = [](std::string_view s) {
    std::string out;
    for (char c : s) {
      const bool keep =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      // Works byte by byte: "Level 1" becomes "Level_1", and a two-byte UTF-8 letter becomes two
      // underscores.
      out += keep ? c : '_';
    }
    return out;
  };
  const std::string base = format("%08.3f_", seconds) + clean(scene) + "_" + clean(what) + ".png";
  return (std::filesystem::path(options_.dir) / base).string();
}

std::string Snapshots::write(const Scene* scene, bool whole_screen, std::string_view name,
                             std::string_view what, bool keep) {
  if (!dir_ready_) {
    std::error_code error;
    std::filesystem::create_directories(options_.dir, error);
    // dir_ready_ stays false on failure, so the next picture tries again.
    if (error) {
      log_text("picture: cannot make the folder " + options_.dir + ": " + error.message());
      return {};
    }
    dir_ready_ = true;
  }
  Canvas canvas(frame_size());
  // draw_screen would show the successor of a scene that has just left, so such a scene is drawn
  // as a tree.
  if (whole_screen) {
    renderer_->draw_screen(canvas);
  } else {
    canvas.clear();
    renderer_->draw_tree(canvas, scene, design_size());
  }
  const double seconds = to_seconds(Director::get().now());
  const std::string path = file_name(seconds, name, what);
  if (!canvas.save_png(path)) return {};
  if (keep) {
    auto thumb = std::make_unique<Canvas>(thumb_size());
    canvas.draw_into(*thumb, {0, 0, float(thumb->width()), float(thumb->height())});
    sheet_.push_back({std::move(thumb), format("%.1f s  ", seconds) + std::string(name)});
  }
  return path;
}

std::vector<std::string> Snapshots::after_frame() {
  std::vector<std::string> written;
  auto note = [&](std::string file) {
    if (!file.empty()) written.push_back(std::move(file));
  };
  Director& director = Director::get();
  Scene* top = director.running_scene();
  if (options_.settled) {
    if (top != showing_.get()) {
      // The showing that just ended never settled: its last frame stands for it.
      if (showing_ && !settled_) note(write(showing_.get(), false, showing_name_, "settled", true));
      showing_ = Held<Scene>(top);
      showing_name_ = name_of(top);
      settled_ = top == nullptr;
      entered_ = false;
    }
    if (!settled_) {
      if (!entered_ && !director.in_transition()) {
        entered_ = true;
        // The wait starts at the first frame seen outside a transition, so time spent in the
        // transition does not count.
        entry_end_ = director.now();
      }
      if (entered_ && director.now() - entry_end_ >= to_ticks(options_.settle_seconds)) {
        note(write(top, true, showing_name_, "settled", true));
        settled_ = true;
      }
    }
  }
  // One long frame can pass several times at once; each gets its own write, and the file name
  // carries the frame's time, not the asked-for one.
  for (; next_at_ < at_.size() && director.now() >= to_ticks(at_[next_at_]); ++next_at_)
    note(write(top, true, name_of(top), "at", false));
  return written;
}

std::string Snapshots::take(std::string_view what) {
  const Scene* top = Director::get().running_scene();
  return write(top, true, name_of(top), what, false);
}

std::string Snapshots::finish() {
  showing_ = Held<Scene>();
  if (sheet_.empty()) return {};
  const Size2f cell = thumb_size();
  const int count = int(sheet_.size());
  const int columns = std::min(kColumns, count);
  // Rounds up: 5 thumbnails make 4 columns and (5 + 3) / 4 = 2 rows. Cells of 256 x 192 then need
  // a sheet 6 + 4 * 262 = 1054 wide and 6 + 2 * 216 = 438 high.
  const int rows = (count + columns - 1) / columns;
  Canvas sheet({float(kGap + columns * (cell.w + kGap)), float(kGap + rows * (cell.h + kCaption + kGap))});
  cairo_t* cr = cairo_create(static_cast<cairo_surface_t*>(sheet.surface()));
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (int i = 0; i < count; ++i) {
    const double x = kGap + (i % columns) * (cell.w + kGap);
    const double y = kGap + (i / columns) * (cell.h + kCaption + kGap);
    sheet_[i].picture->draw_into(sheet, {float(x), float(y), cell.w, cell.h});
    // The clip cuts a long caption at its cell's edge. Without the restore the next cell's clip
    // would be intersected with this one and its caption lost.
    cairo_save(cr);
    cairo_rectangle(cr, x, y + cell.h, cell.w, kCaption);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_move_to(cr, x + 2, y + cell.h + 13);
    cairo_show_text(cr, sheet_[i].caption.c_str());
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const std::string path = (std::filesystem::path(options_.dir) / "contact_sheet.png").string();
  return sheet.save_png(path) ? path : std::string();
}

}  // namespace eng
