#pragma once
// The GL view: frame size in pixels and the exact-fit mapping onto the 1024 x 768 design area.

#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

struct GlContextAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
  friend bool operator==(const GlContextAttributes&, const GlContextAttributes&) = default;
};

class GlView : public Ref {
 public:
  static GlView* create(std::string_view name);
  static void set_context_attributes(const GlContextAttributes& attributes);
  static const GlContextAttributes& context_attributes();
  // The frame size a newly created view gets (the harness sets it for the simulated device).
  static void set_default_frame_size(Size2f pixels);

  const std::string& name() const { return name_; }
  // Exact fit: the design area is stretched to the frame on each axis, without borders.
  void set_design_resolution(float w, float h) { design_ = {w, h}; }
  Size2f design_resolution() const { return design_; }
  Size2f frame_size() const { return frame_; }
  void set_frame_size(Size2f pixels) { frame_ = pixels; }
  // Frame pixels (y down) to design units (y up), and back.
  Vec2f view_to_gl(Vec2f view_px) const;
  Vec2f gl_to_view(Vec2f gl) const;

 private:
  std::string name_;
  Size2f frame_{1024, 768};
  Size2f design_{1024, 768};
};

}  // namespace eng
