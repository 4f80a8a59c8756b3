/*
 * Keeps a picture as a cairo image surface and offers ways to load, clear, read, save and copy it.
 * The surface is held behind a pointer to a type defined only here, so cairo stays out of the
 * header, and it is released with its canvas. Pixels are 32-bit ARGB with premultiplied alpha;
 * loading converts to that layout and reading a pixel turns it back into plain colour.
 */
#include "engine/render/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

struct Canvas::Surface {
  cairo_surface_t* image = nullptr;
  ~Surface() {
    if (image != nullptr) cairo_surface_destroy(image);
  }
};

namespace {

// NaN, infinities and sizes under 1 become 1, fractions are dropped (99.9 gives 99), and 16384 is
// the ceiling.
int whole_pixels(float v) {
  if (!std::isfinite(v) || v < 1) return 1;
  return int(std::min(v, 16384.0f));
}

}  // namespace

Canvas::Canvas(Size2f pixels) : surface_(std::make_unique<Surface>()) {
  surface_->image =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, whole_pixels(pixels.w), whole_pixels(pixels.h));
}

// Defaulted here, where Surface is a complete type; unique_ptr cannot delete it from the header. A
// moved-from canvas holds no surface and may only be destroyed or assigned to.
Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

std::optional<Canvas> Canvas::from_png(const std::string& path) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    log_debug("picture: cannot read %s (%s)", path.c_str(),
              cairo_status_to_string(cairo_surface_status(image)));
    // Cairo reports failure through an error surface, not null, so it is still destroyed.
    cairo_surface_destroy(image);
    return std::nullopt;
  }
  // The loaded surface may have another format, such as one without alpha; painting it into a new
  // canvas guarantees the four-byte layout that pixel() reads.
  Canvas canvas({float(cairo_image_surface_get_width(image)), float(cairo_image_surface_get_height(image))});
  cairo_t* cr = cairo_create(canvas.surface_->image);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  return canvas;
}

int Canvas::width() const {
  return cairo_image_surface_get_width(surface_->image);
}

int Canvas::height() const {
  return cairo_image_surface_get_height(surface_->image);
}

void* Canvas::surface() const {
  return surface_->image;
}

void Canvas::clear() {
  cairo_t* cr = cairo_create(surface_->image);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

Pixel Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
  // Cairo may hold back drawing; flushing completes it before the bytes are read directly.
  cairo_surface_flush(surface_->image);
  const unsigned char* row = cairo_image_surface_get_data(surface_->image) +
                             std::size_t(y) * cairo_image_surface_get_stride(surface_->image);
  std::uint32_t argb = 0;
  // Copying into a 32-bit integer keeps the shifts below right for either byte order, as cairo
  // stores the format in native order.
  std::copy_n(row + std::size_t(x) * 4, 4, reinterpret_cast<unsigned char*>(&argb));
  const int a = int(argb >> 24);
  // Stored premultiplied; undo it so tests read the colour as drawn.
  auto channel = [a](std::uint32_t v) {
    // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128.
    return std::uint8_t(a == 0 ? 0 : std::min(255, int((v * 255 + std::uint32_t(a) / 2) / std::uint32_t(a))));
  };
  return {channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF), std::uint8_t(a)};
}

bool Canvas::save_png(const std::string& path) const {
  const cairo_status_t status = cairo_surface_write_to_png(surface_->image, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    log_debug("picture: cannot write %s (%s)", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

void Canvas::draw_into(Canvas& target, Rect2f where) const {
  if (where.empty()) return;
  cairo_t* cr = cairo_create(target.surface_->image);
  cairo_translate(cr, where.x, where.y);
  cairo_scale(cr, double(where.w) / width(), double(where.h) / height());
  // The source is fixed to the matrix in force when it is set, so it must follow the translate and
  // scale.
  cairo_set_source_surface(cr, surface_->image, 0, 0);
  // A good filter for a small thumbnail of a big picture.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
}

}  // namespace eng
