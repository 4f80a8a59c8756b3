#pragma once
// A text label, from a TTF font file or a system font. Lines break at "\n" and are centred. Headless
// builds size it by a fixed metric (0.6 x size per character of the longest line, 1.25 x size per line).

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

// The headless size of text at a font size: longest line in characters x size x 0.6 wide, lines x size x
// 1.25 high; empty text has no size.
Size2f text_metrics(std::string_view text, float size);

class Label : public Node {
 public:
  // An unknown font gives one log line and the built-in font, never null.
  static Label* ttf(std::string text, std::string font_file, float size);
  static Label* system(std::string text, std::string font_name, float size, bool bold = false);
  Label();

  // Taken verbatim, never read as a format.
  void set_text(std::string text);
  const std::string& text() const { return text_; }
  void set_text_color(Rgb c) { text_color_ = c; }
  Rgb text_color() const { return text_color_; }
  void set_outline(Rgb colour, int alpha, int width);
  bool outlined() const { return outline_width_ > 0; }
  Rgb outline_color() const { return outline_color_; }
  int outline_alpha() const { return outline_alpha_; }
  int outline_width() const { return outline_width_; }

  const std::string& font() const { return font_; }
  float font_size() const { return font_size_; }
  bool bold() const { return bold_; }
  bool system_font() const { return system_font_; }
  // True when the asked-for font was unknown and the built-in one stands in.
  bool fallback_font() const { return fallback_; }

 private:
  void setup(std::string text, std::string font, float size, bool system, bool bold);
  void measure();

  std::string text_;
  std::string font_;
  float font_size_ = 0;
  bool system_font_ = false;
  bool bold_ = false;
  bool fallback_ = false;
  Rgb text_color_;
  Rgb outline_color_{0, 0, 0};
  int outline_alpha_ = 255;
  int outline_width_ = 0;
};

}  // namespace eng
