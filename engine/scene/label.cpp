/*
 * Builds labels and sizes them by counting characters, without opening a font. Both factories end
 * in setup, which stores the text and font and then measures; set_text measures again, so the
 * content size follows the text.
 */
#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/make.h"
#include "engine/scene/manifest.h"

namespace eng {

namespace {

// Characters are code points: UTF-8 continuation bytes do not count.
std::size_t code_points(std::string_view s) {
  // A two-byte letter 0xC3 0xA9 counts once: masking gives 0xC0 for the first byte and 0x80 for
  // the second.
  return std::size_t(std::count_if(s.begin(), s.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

Label* Label::ttf(std::string text, std::string font_file, float size) {
  Label* label = make<Label>();
  if (label != nullptr) label->setup(std::move(text), std::move(font_file), size, false, false);
  return label;
}

Label* Label::system(std::string text, std::string font_name, float size, bool bold) {
  Label* label = make<Label>();
  if (label != nullptr) label->setup(std::move(text), std::move(font_name), size, true, bold);
  return label;
}

Label::Label() {
  set_anchor({0.5f, 0.5f});
}

void Label::setup(std::string text, std::string font, float size, bool system, bool bold) {
  // A NaN, infinite or negative size would otherwise pass through text_metrics into the content
  // size.
  if (!std::isfinite(size) || size < 0) {
    log_debug("label: font size %g replaced by 0", double(size));
    size = 0;
  }
  text_ = std::move(text);
  font_ = std::move(font);
  font_size_ = size;
  system_font_ = system;
  bold_ = bold;
  // font_ keeps the asked-for name even when the fallback is used.
  fallback_ = !Manifest::get().has_font(font_);
  // One line naming the file; the built-in font stands in.
  if (fallback_) Manifest::get().note_unknown("font", font_);
  measure();
}

void Label::set_text(std::string text) {
  text_ = std::move(text);
  measure();
}

void Label::set_outline(Rgb colour, int alpha, int width) {
  outline_color_ = colour;
  outline_alpha_ = std::clamp(alpha, 0, 255);
  outline_width_ = std::max(width, 0);
}

Size2f text_metrics(std::string_view text, float size) {
  if (text.empty()) return {0, 0};
  std::size_t lines = 0;
  std::size_t longest = 0;
  std::string_view rest = text;
  // "ab\ncde" at size 10 has 2 lines, the longest of 3 characters, giving 18 x 25. A trailing
  // newline counts as one more, empty line.
  while (true) {
    const auto cut = rest.find('\n');
    longest = std::max(longest, code_points(rest.substr(0, cut)));
    ++lines;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return {float(double(longest) * size * 0.6), float(double(lines) * size * 1.25)};
}

void Label::measure() {
  set_content_size(text_metrics(text_, font_size_));
}

}  // namespace eng
