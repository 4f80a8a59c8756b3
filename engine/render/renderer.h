#pragma once
// The desktop stand-in for the GL view's drawing: it draws the scene graph into a canvas, in the
// engine's drawing order (children below zero, the node, the other children, each in (z, arrival)),
// with every node's transform and visibility exactly as hit tests see them, so what is drawn is what a
// touch would hit. Opacity cascades: a node shows at its own opacity times its parent's.
//
// What each kind looks like:
// - a picture (sprites, menu items, buttons, sliders): the PNG of that name under the asset folder, if
//   there is one, else a placeholder: a rectangle of the manifest's size in the name's own colour,
//   outlined, with a notch in the picture's top-left corner (it turns and flips with the picture) and
//   the file name written small inside when it fits;
// - a label or text field: its text; a progress bar: its share of the picture;
// - a clipping node: its children only inside the stencil's boxes (only outside, when inverted);
// - a skeleton: its box, its current animation and the names of its visible slots;
// - a particle system: a burst mark while it runs;
// - a transition: a fade passes through its colour, a flip squeezes the old scene away and the new in.
//
//   eng::Renderer renderer("assets/pictures");
//   eng::Canvas canvas(eng::Director::get().view()->frame_size());
//   renderer.draw_screen(canvas);

#include <map>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace eng {

class Canvas;
class Node;
struct Affine;

// The placeholder colour of a picture: the same name always gives the same colour.
Rgb placeholder_colour(std::string_view file);

class Renderer {
 public:
  // Pictures are looked for under asset_dir (empty: placeholders only).
  explicit Renderer(std::string asset_dir = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // What the screen shows now: black, then the running scene, or both scenes of a transition. The
  // design area is stretched onto the whole canvas (exact fit).
  void draw_screen(Canvas& canvas);
  // One tree over what the canvas holds, its root placed as a scene is.
  void draw_tree(Canvas& canvas, const Node* root, Size2f design = {1024, 768});

 private:
  void paint(Canvas& canvas, const Node* root, const Affine& base);
  // A loaded picture or null (no such file, or not a PNG); looked up once per name.
  void* picture(std::string_view file);

  std::string asset_dir_;
  std::map<std::string, void*, std::less<>> pictures_;
};

}  // namespace eng
