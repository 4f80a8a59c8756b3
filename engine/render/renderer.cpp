/*
 * Draws a scene tree onto a canvas with cairo, using PNG files where the asset directory has them
 * and coloured, labelled boxes where it does not. The screen drawing picks the scene to show,
 * including the halves of a transition, and hands a base matrix to one painter per pass. The
 * painter walks the nodes recursively, multiplying matrices and opacity on the way down, and draws
 * each node in its own local space with y up. Loaded pictures are cached in the renderer and only
 * lent to the painter. Sizes meant in pixels are divided by the node's pixel scale, so marks and
 * notes stay the same size under scaling.
 */
#include "engine/render/renderer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/render/canvas.h"
#include "engine/scene/clip_node.h"
#include "engine/scene/label.h"
#include "engine/scene/manifest.h"
#include "engine/scene/particles.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_field.h"

namespace eng {

namespace {

// Names and marks are written this many pixels high, whatever the node's scale.
constexpr double kNoteSize = 10;

struct Colour {
  double r = 1, g = 1, b = 1;
};

Colour colour_of(Rgb c) {
  return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// Channels multiply, so a white tint changes nothing and a black one gives black.
Colour tinted(Colour c, Rgb tint) {
  const Colour t = colour_of(tint);
  return {c.r * t.r, c.g * t.g, c.b * t.b};
}

Colour darker(Colour c) {
  return {c.r * 0.5, c.g * 0.5, c.b * 0.5};
}

bool white(Rgb c) {
  return c == Rgb{255, 255, 255};
}

// Cairo takes the values as xx, yx, xy, yy, x0, y0, so b feeds x into y and c feeds y into x.
cairo_matrix_t to_cairo(const Affine& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

// The matrix of `inner` placed inside `outer`.
cairo_matrix_t within(const cairo_matrix_t& inner, const cairo_matrix_t& outer) {
  cairo_matrix_t m;
  // Cairo applies the first factor first: a point goes through inner, then outer. Swapping them
  // would scale and turn a node's offset by its own transform.
  cairo_matrix_multiply(&m, &inner, &outer);
  return m;
}

// How many pixels one local unit covers, on average over both axes.
double pixel_scale(const cairo_matrix_t& m) {
  // The root of the determinant's size ignores rotation and mirroring; scales of 2 and 8 give 4.
  return std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

// A node parked at scale 0 (a popup not yet grown) has nothing to draw, nor have its children; cairo
// refuses such a matrix outright.
bool drawable(const cairo_matrix_t& m) {
  const double det = m.xx * m.yy - m.xy * m.yx;
  return std::isfinite(det) && det != 0 && std::isfinite(m.x0) && std::isfinite(m.y0);
}

// The pieces are views into the given text, which must outlive them. Empty text gives one empty
// line, and a trailing newline adds an empty last line, so blank lines keep their place in the
// stack.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const auto cut = text.find('\n');
    lines.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return lines;
}

// A width of 0 means no outline. The width counts outward from the glyph edge, in local units.
struct Outline {
  Colour colour;
  double alpha = 0;
  double width = 0;
};

// Draws one tree onto a borrowed cairo context, which must outlive the painter. Surfaces returned
// by the picture callback are borrowed too; null from it selects the placeholder box.
class Painter {
 public:
  using Pictures = std::function<cairo_surface_t*(std::string_view)>;
  Painter(cairo_t* cr, int width, int height, Pictures pictures)
      : cr_(cr), width_(width), height_(height), pictures_(std::move(pictures)) {}

  // Relies on the children being sorted by local z, since the first one at 0 or above splits those
  // drawn behind the node from those in front. The combined matrix is passed down as a value, not
  // accumulated in the context, so siblings cannot disturb each other.
  void tree(const Node* node, const cairo_matrix_t& parent, double alpha) {
    if (node == nullptr || !node->visible()) return;
    const double shown = alpha * node->opacity() / 255.0;
    const cairo_matrix_t m = within(to_cairo(node->to_parent()), parent);
    // The negated test also stops a NaN opacity. Leaving here comes before any group is pushed, so
    // pushes and pops stay paired.
    if (!(shown > 0) || !drawable(m)) return;
    const auto* clip = dynamic_cast<const ClipNode*>(node);
    if (clip != nullptr) cairo_push_group(cr_);
    const auto& children = node->children();
    const auto split =
        std::find_if(children.begin(), children.end(), [](const Node* c) { return c->local_z() >= 0; });
    for (auto it = children.begin(); it != split; ++it) tree(*it, m, shown);
    // Only the node's own drawing is skipped when it lies off the canvas; its children are still
    // visited, as they may reach back into view.
    if (on_canvas(node, m)) {
      cairo_save(cr_);
      cairo_set_matrix(cr_, &m);
      self(node, m, shown);
      cairo_restore(cr_);
    }
    for (auto it = split; it != children.end(); ++it) tree(*it, m, shown);
    // Pops the group pushed above, so it must come after the last child.
    if (clip != nullptr) clip_children(*clip, m);
  }

 private:
  // Parked nodes sit a hundred million units away, far past what cairo's fixed point can hold.
  bool on_canvas(const Node* node, const cairo_matrix_t& m) const {
    Rect2f b = node->local_bounds();
    if (b.empty()) b = {-1, -1, 2, 2};  // particles and other point-like nodes: their origin
    double lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;
    bool first = true;
    // All four corners are transformed because a turned box can have its extremes at any of them;
    // the result is an upright pixel box around the node.
    for (double x : {double(b.min_x()), double(b.max_x())}) {
      for (double y : {double(b.min_y()), double(b.max_y())}) {
        double dx = x, dy = y;
        cairo_matrix_transform_point(&m, &dx, &dy);
        lo_x = first ? dx : std::min(lo_x, dx);
        hi_x = first ? dx : std::max(hi_x, dx);
        lo_y = first ? dy : std::min(lo_y, dy);
        hi_y = first ? dy : std::max(hi_y, dy);
        first = false;
      }
    }
    const double margin = 64;  // burst marks and outlines reach a little past the box
    // The box must touch the canvas widened by the margin and span under a million pixels each
    // way. Comparisons with NaN are false, so such a box is rejected too.
    return hi_x >= -margin && lo_x <= width_ + margin && hi_y >= -margin && lo_y <= height_ + margin &&
           hi_x - lo_x < 1e6 && hi_y - lo_y < 1e6;
  }

  // Chooses the drawing by the node's dynamic type. The first match wins, so a class derived from
  // another one tested here has to come before it.
  void self(const Node* node, const cairo_matrix_t& m, double alpha) {
    const double px = pixel_scale(m);
    if (const auto* bar = dynamic_cast<const ProgressBar*>(node)) {
      progress(*bar, px, alpha);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
      // A sprite without a picture draws nothing; having matched here, it does not reach the
      // general picture case at the end.
      if (!sprite->picture().empty())
        picture(sprite->picture(), sprite->local_bounds(), sprite->flip_x(), sprite->flip_y(),
                sprite->color(), px, alpha);
    } else if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
      picture(item->shown_picture(), item->local_bounds(), false, false, item->color(), px, alpha);
    } else if (const auto* slider = dynamic_cast<const Slider*>(node)) {
      slide(*slider, px, alpha);
    } else if (const auto* label = dynamic_cast<const Label*>(node)) {
      text(*label, alpha);
    } else if (const auto* field = dynamic_cast<const TextField*>(node)) {
      typed(*field, alpha);
    } else if (const auto* skeleton = dynamic_cast<const SkeletonNode*>(node)) {
      bones(*skeleton, px, alpha);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(node)) {
      // An idle particle system leaves no mark.
      if (particles->active()) burst(particles->file(), px, alpha);
    } else if (!node->picture_file().empty()) {
      picture(node->picture_file(), node->local_bounds(), false, false, node->color(), px, alpha);
    }
  }

  // Fills the box with the file's image, stretched on each axis, or with a placeholder when there
  // is no image. The matrix must already be the node's own.
  void picture(std::string_view file, Rect2f r, bool flip_x, bool flip_y, Rgb tint, double px, double alpha) {
    if (r.empty()) return;
    if (cairo_surface_t* image = pictures_(file)) {
      const int w = cairo_image_surface_get_width(image);
      const int h = cairo_image_surface_get_height(image);
      if (w <= 0 || h <= 0) return;
      cairo_save(cr_);
      // Image rows run down from the picture's top; local y runs up.
      cairo_translate(cr_, r.x + (flip_x ? r.w : 0), r.y + (flip_y ? 0 : r.h));
      // Without flips, a 200x100 image in a 100x50 box at the origin is moved to (0, 50) and
      // scaled by (0.5, -0.5), so its bottom-right pixel corner lands on (100, 0). A flip starts
      // from the opposite edge and runs back.
      cairo_scale(cr_, (flip_x ? -1.0 : 1.0) * r.w / w, (flip_y ? 1.0 : -1.0) * r.h / h);
      if (white(tint)) {
        cairo_set_source_surface(cr_, image, 0, 0);
        cairo_paint_with_alpha(cr_, alpha);
      } else {
        // A tint multiplies the picture's colours and keeps its transparency.
        cairo_push_group(cr_);
        cairo_set_source_surface(cr_, image, 0, 0);
        cairo_paint(cr_);
        // The opaque tint also colours the parts of the group where the image is transparent,
        // which is why the image is applied once more below.
        cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
        const Colour t = colour_of(tint);
        cairo_set_source_rgb(cr_, t.r, t.g, t.b);
        cairo_paint(cr_);
        // Keeps what is in the group only as far as the image is opaque, cutting off the tint
        // around its shape.
        cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr_, image, 0, 0);
        cairo_paint(cr_);
        // Popping also restores the operator from before the push, so the final paint blends
        // normally over the canvas.
        cairo_pop_group_to_source(cr_);
        // Opacity is applied once to the finished group; applying it in the steps above would
        // count it more than once.
        cairo_paint_with_alpha(cr_, alpha);
      }
      cairo_restore(cr_);
      return;
    }
    placeholder(file, r, flip_x, flip_y, tint, px, alpha);
  }

  void placeholder(std::string_view file, Rect2f r, bool flip_x, bool flip_y, Rgb tint, double px,
                   double alpha) {
    // The colour depends on the file name, so the same missing picture looks alike wherever it
    // appears.
    const Colour fill = tinted(colour_of(placeholder_colour(file)), tint);
    const Colour edge = darker(fill);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, alpha);
    // Keeps the rectangle as the current path, so the stroke below can reuse it.
    cairo_fill_preserve(cr_);
    cairo_set_source_rgba(cr_, edge.r, edge.g, edge.b, alpha);
    // The pen is scaled by the matrix, so dividing by px gives a line about 1.5 pixels wide. px is
    // not zero, since tree has already rejected flat matrices.
    cairo_set_line_width(cr_, 1.5 / px);
    cairo_stroke(cr_);
    // The notch marks the picture's own top-left corner, so turns and flips show.
    const double leg = std::min(std::min(r.w, r.h) * 0.2, 24 / px);
    const double cx = flip_x ? r.max_x() : r.min_x();
    const double cy = flip_y ? r.min_y() : r.max_y();
    cairo_move_to(cr_, cx, cy);
    cairo_line_to(cr_, cx + (flip_x ? -leg : leg), cy);
    cairo_line_to(cr_, cx, cy + (flip_y ? leg : -leg));
    cairo_close_path(cr_);
    // Still uses the edge colour set for the stroke.
    cairo_fill(cr_);
    const double size = kNoteSize / px;
    // The name is left out altogether when it does not fit, leaving two pixels free on each side.
    if (fits(file, size, r.w - 4 / px, r.h))
      line(file, {r.x + r.w / 2, r.y + r.h / 2}, size, edge, alpha, false);
  }

  // Takes 1.2 times the font size as the height of a line, and tests that first because measuring
  // the width is the costlier step.
  bool fits(std::string_view s, double size, double w, double h) {
    if (size * 1.2 > h || w <= 0) return false;
    return advance(s, size, false) <= w;
  }

  // Selects the font on the shared context as a side effect, so line() sets its own again. The
  // copy supplies the terminating zero cairo needs, which a view does not promise.
  double advance(std::string_view s, double size, bool bold) {
    font(size, bold);
    const std::string text(s);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, text.c_str(), &te);
    return te.x_advance;
  }

  void font(double size, bool bold) {
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
  }

  // One line of text centred on a local point, upright in the node's space.
  void line(std::string_view s, Vec2f centre, double size, Colour c, double alpha, bool bold,
            Outline outline = {}) {
    // The test is written so that a NaN size is refused along with zero and negative ones.
    if (s.empty() || !(size > 0)) return;
    const std::string text(s);
    cairo_save(cr_);
    cairo_translate(cr_, centre.x, centre.y);
    cairo_scale(cr_, 1, -1);  // glyphs are drawn for a y-down space
    font(size, bold);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, text.c_str(), &te);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    // Places the baseline so that ascent and descent balance about the centre: with ascent 8 and
    // descent 2 it lies 3 below, and the line reaches from -5 to 5.
    cairo_move_to(cr_, -te.x_advance / 2, (fe.ascent - fe.descent) / 2);
    if (outline.width > 0) {
      cairo_text_path(cr_, text.c_str());
      cairo_set_source_rgba(cr_, outline.colour.r, outline.colour.g, outline.colour.b, outline.alpha);
      // A stroke straddles the glyph edge, so it is twice the wanted width; the fill drawn
      // afterwards covers the inner half. Filling first would thin the letters.
      cairo_set_line_width(cr_, outline.width * 2);
      cairo_stroke_preserve(cr_);
      cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
      cairo_fill(cr_);
    } else {
      cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
      cairo_show_text(cr_, text.c_str());
    }
    cairo_restore(cr_);
  }

  // Lines stacked from the top of a box, as the headless metric sizes them.
  void lines(std::string_view text, Size2f box, double size, Colour c, double alpha, bool bold,
             Outline outline = {}) {
    const auto all = lines_of(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
      // With size 20 in a box 50 high the step is 25, so two lines are centred at y 37.5 and 12.5.
      // Lines beyond the box height continue below it.
      const double y = box.h - (double(i) + 0.5) * size * 1.25;
      line(all[i], {box.w / 2, float(y)}, size, c, alpha, bold, outline);
    }
  }

  void text(const Label& label, double alpha) {
    Outline outline;
    if (label.outlined())
      outline = {colour_of(label.outline_color()), alpha * label.outline_alpha() / 255.0,
                 double(label.outline_width())};
    // The node's tint colours the letters only; the outline keeps its own colour, with its alpha
    // scaled by the inherited opacity.
    lines(label.text(), label.content_size(), label.font_size(),
          tinted(colour_of(label.text_color()), label.color()), alpha, label.bold(), outline);
  }

  void typed(const TextField& field, double alpha) {
    // An empty field shows its placeholder text, in the placeholder's colour.
    const bool empty = field.text().empty();
    const Colour c = colour_of(empty ? field.placeholder_color() : field.text_color());
    lines(empty ? field.placeholder() : field.text(), field.content_size(), field.font_size(), c, alpha,
          false);
  }

  void progress(const ProgressBar& bar, double px, double alpha) {
    const Rect2f r = bar.local_bounds();
    if (r.empty()) return;
    // The covered part grows from the midpoint along the rate; an axis with rate 0 is always whole.
    const double share = bar.percent() / 100.0;
    // Returns start and length as fractions of one axis. At rate 1 and share 0.3, midpoint 0 gives
    // 0 to 0.3, midpoint 0.5 gives 0.35 to 0.65, and midpoint 1 gives 0.7 to 1.
    auto part = [share](double mid, double rate) {
      const double extent = std::clamp((1 - rate) + rate * share, 0.0, 1.0);
      return std::pair{std::clamp(mid, 0.0, 1.0) * (1 - extent), extent};
    };
    const auto [x0, xw] = part(bar.midpoint().x, std::clamp(double(bar.rate().x), 0.0, 1.0));
    const auto [y0, yh] = part(bar.midpoint().y, std::clamp(double(bar.rate().y), 0.0, 1.0));
    if (xw <= 0 || yh <= 0) return;
    cairo_save(cr_);
    // The bar is clipped, not squeezed: the picture is drawn over the full box and the clip
    // uncovers part of it. The restore at the end lifts the clip again.
    cairo_rectangle(cr_, r.x + x0 * r.w, r.y + y0 * r.h, xw * r.w, yh * r.h);
    cairo_clip(cr_);
    const Sprite* sprite = bar.sprite();
    const Rgb tint = sprite != nullptr ? sprite->color() : Rgb{};
    picture(bar.picture_file(), r, sprite != nullptr && sprite->flip_x(),
            sprite != nullptr && sprite->flip_y(), tint, px, alpha);
    cairo_restore(cr_);
  }

  void slide(const Slider& slider, double px, double alpha) {
    const Rect2f r = slider.local_bounds();
    const double span = double(slider.maximum()) - slider.minimum();
    // A range that is empty or reversed counts as share 0, which avoids dividing by zero. In a
    // range of 0 to 200, value 50 gives 0.25.
    const double share = span > 0 ? std::clamp((slider.value() - slider.minimum()) / span, 0.0, 1.0) : 0.0;
    picture(slider.background_picture(), r, false, false, slider.color(), px, alpha);
    if (!slider.progress_picture().empty() && share > 0) {
      cairo_save(cr_);
      // Uncovers the progress picture from the left; at share 0.25 a track 100 wide shows its
      // first 25 units, ending where the thumb is centred.
      cairo_rectangle(cr_, r.x, r.y, r.w * share, r.h);
      cairo_clip(cr_);
      picture(slider.progress_picture(), r, false, false, slider.color(), px, alpha);
      cairo_restore(cr_);
    }
    if (slider.thumb_picture().empty()) return;
    // Asking for an unknown size would log it as a missing asset; a square on the track stands in.
    Manifest& manifest = Manifest::get();
    const Size2f thumb = manifest.has_picture(slider.thumb_picture())
                             ? manifest.picture_size(slider.thumb_picture())
                             : Size2f{r.h, r.h};
    const Vec2f at{float(r.x + r.w * share), r.y + r.h / 2};
    // Drawn last so the thumb lies over the track. At either end of the range half of it sticks
    // out past the box.
    picture(slider.thumb_picture(), {at.x - thumb.w / 2, at.y - thumb.h / 2, thumb.w, thumb.h}, false, false,
            slider.color(), px, alpha);
  }

  // Stands in for the skeleton with a tinted, see-through box that lists what is playing and which
  // slots are visible.
  void bones(const SkeletonNode& skeleton, double px, double alpha) {
    const Rect2f r = skeleton.local_bounds();
    if (r.empty()) return;
    const std::string& json = skeleton.data() != nullptr ? skeleton.data()->json_file() : std::string();
    const Colour fill = tinted(colour_of(placeholder_colour(json)), skeleton.color());
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, alpha * 0.35);
    cairo_fill_preserve(cr_);
    const Colour edge = darker(fill);
    cairo_set_source_rgba(cr_, edge.r, edge.g, edge.b, alpha);
    cairo_set_line_width(cr_, 1.5 / px);
    cairo_stroke(cr_);

    std::vector<std::string> notes;
    std::string playing;
    for (int t = 0; t < skeleton.track_count(); ++t) {
      // Tracks without a current animation are passed over; the others are joined in track order,
      // as in "walk + wave".
      if (auto entry = skeleton.current(t)) playing += (playing.empty() ? "" : " + ") + entry->animation;
    }
    notes.push_back(playing.empty() ? "(no animation)" : playing);
    if (skeleton.data() != nullptr) {
      for (const std::string& slot : skeleton.data()->slots()) {
        const auto c = skeleton.slot_color(slot);
        // A slot is listed only if it has a colour and that colour is not fully transparent.
        if (c && c->a > 0) notes.push_back(slot);
      }
    }
    // As many notes as the box holds, from its top; the first (the animation) in bold.
    const double size = kNoteSize / px;
    const double step = size * 1.25;
    // A box 60 pixels high has steps of 12.5 and room for floor((60 - 5) / 12.5) = 4 notes. The
    // lower bound of 0 keeps a tiny box from turning a negative number into a huge unsigned one.
    const std::size_t room = std::size_t(std::max(0.0, std::floor((r.h - size * 0.5) / step)));
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_clip(cr_);
    for (std::size_t i = 0; i < notes.size() && i < room; ++i) {
      // When notes are left over, the last row becomes "...": six notes in four rows show three
      // and the dots. With a single row even the animation gives way to them.
      const bool last_room = i + 1 == room && i + 1 < notes.size();
      const double y = r.max_y() - size * 0.5 - (double(i) + 0.5) * step;
      line(last_room ? "..." : notes[i], {r.x + r.w / 2, float(y)}, size, edge, alpha, i == 0);
    }
    cairo_restore(cr_);
  }

  // Marks a running particle system with eight rays and a dot at the node's origin, 14 pixels in
  // radius, which stays well within the margin on_canvas allows.
  void burst(std::string_view plist, double px, double alpha) {
    const Colour c = colour_of(placeholder_colour(plist));
    const double radius = 14 / px;
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr_, 2 / px);
    for (int ray = 0; ray < 8; ++ray) {
      const double a = ray * M_PI / 4;
      cairo_move_to(cr_, std::cos(a) * radius * 0.35, std::sin(a) * radius * 0.35);
      cairo_line_to(cr_, std::cos(a) * radius, std::sin(a) * radius);
    }
    cairo_stroke(cr_);
    cairo_arc(cr_, 0, 0, radius * 0.25, 0, 2 * M_PI);
    cairo_fill(cr_);
  }

  // The children were drawn into a group; only the part the stencil lets through goes onto the canvas.
  void clip_children(const ClipNode& clip, const cairo_matrix_t& m) {
    cairo_pattern_t* content = cairo_pop_group(cr_);
    // A second group collects the mask, of which only the alpha matters: opaque where children
    // show, clear where they do not.
    cairo_push_group(cr_);
    cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    if (clip.inverted()) {
      cairo_paint(cr_);
      // For an inverted clip the mask starts fully opaque and the fill below erases the stencil's
      // boxes from it.
      cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    }
    // Without a stencil nothing is filled, so a plain clip hides its children and an inverted one
    // shows them whole.
    if (clip.stencil() != nullptr) stencil_boxes(clip.stencil(), m);
    // Cairo stores path points already transformed, so resetting the matrix does not move the
    // boxes gathered above.
    cairo_identity_matrix(cr_);
    cairo_fill(cr_);
    cairo_pattern_t* mask = cairo_pop_group(cr_);
    cairo_set_source(cr_, content);
    cairo_mask(cr_, mask);
    // Each popped group is owned by the caller, and the context holds its own reference to a
    // source, so both patterns are released here.
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(content);
  }

  // The stencil stands in the clipping node's space, whoever its parent is, as the hit test reads it.
  void stencil_boxes(const Node* node, const cairo_matrix_t& parent) {
    if (!node->visible()) return;
    const cairo_matrix_t m = within(to_cairo(node->to_parent()), parent);
    if (!drawable(m)) return;
    const Rect2f b = node->local_bounds();
    if (!b.empty() && on_canvas(node, m)) {
      cairo_set_matrix(cr_, &m);
      // Boxes from the whole stencil tree gather in one path, filled once by the caller. Changing
      // the matrix for the next node leaves the points already added in place. Bounds count, not
      // the transparency of pictures.
      cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
    }
    for (const Node* child : node->children()) stencil_boxes(child, m);
  }

  cairo_t* cr_;
  int width_;
  int height_;
  Pictures pictures_;
};

// Compares the last four characters without regard to case. The lambda takes unsigned char because
// tolower is undefined for negative values.
bool is_png(std::string_view file) {
  if (file.size() < 4) return false;
  std::string tail(file.substr(file.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return tail == ".png";
}

// Design units (y up) onto the canvas (y down), each axis stretched on its own.
Affine exact_fit(const Canvas& canvas, Size2f design) {
  // A missing, negative or NaN design size falls back to a default, so the divisions below never
  // see zero.
  if (!(design.w > 0) || !(design.h > 0)) design = {1024, 768};
  Affine m;
  m.a = canvas.width() / double(design.w);
  // The negative scale and the offset turn y over. For a 1024x768 design on a 512x384 canvas, (0,
  // 0) goes to (0, 384), the bottom-left, and (1024, 768) to (512, 0).
  m.d = -canvas.height() / double(design.h);
  m.ty = canvas.height();
  return m;
}

}  // namespace

Rgb placeholder_colour(std::string_view file) {
  // FNV-1a: stable across runs and machines.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : file) h = (h ^ c) * 16777619u;
  const double hue = (h % 360) / 60.0;
  const double sat = 0.45 + ((h >> 9) % 30) / 100.0;
  const double val = 0.70 + ((h >> 17) % 25) / 100.0;
  const double chroma = val * sat;
  const double x = chroma * (1 - std::abs(std::fmod(hue, 2.0) - 1));
  // Which of (chroma, x, 0) each of red, green and blue takes, by sixth of the hue circle.
  constexpr int kSextant[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
  const double parts[3] = {chroma, x, 0};
  const int* pick = kSextant[std::min(int(hue), 5)];
  const double m = val - chroma;
  auto byte = [m](double v) { return std::uint8_t(std::lround((v + m) * 255)); };
  // For hue 1.5, saturation 0.5 and value 0.8, chroma is 0.4, x is 0.2 and m is 0.4; the second
  // row then gives red 0.6, green 0.8 and blue 0.4, or 153, 204, 102.
  return {byte(parts[pick[0]]), byte(parts[pick[1]]), byte(parts[pick[2]])};
}

Renderer::Renderer(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {
  // Cairo keeps its fonts for the life of the process; hand them back at its end, so a leak check
  // of a test run sees only the game's own.
  static const bool registered = [] {
    // The static above makes this register once per process, however many renderers are built.
    // Cairo's data goes first because its cached fonts still refer to fontconfig objects.
    return std::atexit([] {
             cairo_debug_reset_static_data();
             FcFini();
           }) == 0;
  }();
  (void)registered;
}

// The cache owns its surfaces. Null entries stand for files that gave no image and need no
// release.
Renderer::~Renderer() {
  for (auto& [name, image] : pictures_)
    if (image != nullptr) cairo_surface_destroy(static_cast<cairo_surface_t*>(image));
}

// Returns a surface owned by the cache, valid as long as this renderer, or null when a placeholder
// should be drawn. Without an asset directory, or for names that do not end in .png, the disk is
// not touched.
void* Renderer::picture(std::string_view file) {
  if (asset_dir_.empty() || !is_png(file)) return nullptr;
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
  cairo_surface_t* image = nullptr;
  const std::filesystem::path path = std::filesystem::path(asset_dir_) / std::string(file);
  std::error_code error;
  // The overload with an error code reports an unreadable path as false instead of throwing.
  if (std::filesystem::is_regular_file(path, error)) {
    image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      image = nullptr;
    }
  }
  // Failures are stored as null as well, so a missing file is looked up once, not in every frame;
  // a file added later is not noticed by this renderer.
  pictures_.emplace(std::string(file), image);
  return image;
}

// Runs one pass over a tree, with base mapping the root's parent space to canvas pixels. A null
// root draws nothing.
void Renderer::paint(Canvas& canvas, const Node* root, const Affine& base) {
  cairo_t* cr = cairo_create(static_cast<cairo_surface_t*>(canvas.surface()));
  Painter painter(cr, canvas.width(), canvas.height(),
                  [this](std::string_view file) { return static_cast<cairo_surface_t*>(picture(file)); });
  painter.tree(root, to_cairo(base), 1);
  // A cairo context keeps its first error and ignores later drawing, so one check at the end
  // covers the whole pass.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    log_debug("picture: drawing failed (%s)", cairo_status_to_string(cairo_status(cr)));
  cairo_destroy(cr);
}

// Draws over what the canvas already holds; clearing is left to the caller.
void Renderer::draw_tree(Canvas& canvas, const Node* root, Size2f design) {
  paint(canvas, root, exact_fit(canvas, design));
}

void Renderer::draw_screen(Canvas& canvas) {
  canvas.clear();
  Director& director = Director::get();
  const Size2f design = director.view() != nullptr ? director.view()->design_resolution() : Size2f{1024, 768};
  if (!director.in_transition()) {
    draw_tree(canvas, director.running_scene(), design);
    return;
  }
  // The old scene over the first half of a change, the new one over the second.
  const double p = director.transition_progress();
  const bool first_half = p < 0.5;
  const Scene* shown = first_half ? director.outgoing_scene() : director.running_scene();
  if (director.transition_kind() == Transition::Kind::flip) {
    // The picture turns about the screen's vertical middle: it narrows to nothing, then widens again.
    Affine turn;
    // At progress 0.25 the scale is 0.5 and, for a design 1024 wide, the offset is 256, so the
    // scene spans 256 to 768. At 0.5 the scale is 0, which the painter rejects, leaving the
    // cleared black screen.
    turn.a = first_half ? 1 - 2 * p : 2 * p - 1;
    turn.tx = design.w / 2 * (1 - turn.a);
    // The turn comes before the fit because its offset is in design units.
    paint(canvas, shown, turn.then(exact_fit(canvas, design)));
    return;
  }
  draw_tree(canvas, shown, design);
  cairo_t* cr = cairo_create(static_cast<cairo_surface_t*>(canvas.surface()));
  const Colour c = colour_of(director.transition_colour());
  // The cover's opacity rises to 1 at the halfway point, hiding the swap of scenes, then falls:
  // progress 0.25 and 0.75 both give 0.5. It is painted last so that it lies over the scene.
  cairo_set_source_rgba(cr, c.r, c.g, c.b, first_half ? 2 * p : 2 * (1 - p));
  cairo_paint(cr);
  cairo_destroy(cr);
}

}  // namespace eng
