/*
 * Creates views and converts points between frame pixels, with y down, and design units, with y
 * up. The context attributes and the default frame size are shared by the whole process; create
 * copies the size, so a later change of the default leaves existing views alone.
 */
#include "engine/director/gl_view.h"

#include <new>

#include "engine/core/log.h"

namespace eng {
namespace {

GlContextAttributes g_attributes;
Size2f g_default_frame{1024, 768};

}  // namespace

GlView* GlView::create(std::string_view name) {
  GlView* view = new (std::nothrow) GlView();
  if (view == nullptr) return nullptr;
  view->name_ = std::string(name);
  view->frame_ = g_default_frame;
  view->autorelease();
  return view;
}

void GlView::set_context_attributes(const GlContextAttributes& attributes) {
  g_attributes = attributes;
}

const GlContextAttributes& GlView::context_attributes() {
  return g_attributes;
}

void GlView::set_default_frame_size(Size2f pixels) {
  // Written as negated comparisons so that NaN is rejected along with zero and negative sizes.
  if (!(pixels.w > 0) || !(pixels.h > 0)) {
    log_debug("frame size %g x %g is not usable; keeping %g x %g", pixels.w, pixels.h, g_default_frame.w,
              g_default_frame.h);
    return;
  }
  g_default_frame = pixels;
}

// Exact fit: each axis is stretched on its own. A frame or design without area maps one pixel to one unit.
Vec2f GlView::view_to_gl(Vec2f px) const {
  const bool usable = frame_.w > 0 && frame_.h > 0;
  const double x = usable ? double(px.x) * design_.w / frame_.w : px.x;
  const double y = usable ? double(px.y) * design_.h / frame_.h : px.y;
  // With a 2048 x 1536 frame over the 1024 x 768 design, pixel (512, 384) scales to (256, 192) and
  // flips to (256, 576).
  return {float(x), float(design_.h - y)};
}

Vec2f GlView::gl_to_view(Vec2f gl) const {
  const bool usable = design_.w > 0 && design_.h > 0;
  const double down = double(design_.h) - gl.y;
  const double x = usable ? double(gl.x) * frame_.w / design_.w : gl.x;
  const double y = usable ? down * frame_.h / design_.h : down;
  return {float(x), float(y)};
}

}  // namespace eng
