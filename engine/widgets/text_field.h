#pragma once
// A one-line text field: a tap on it shows the keyboard, a tap elsewhere hides it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

enum class FieldEvent { attach, detach, insert, delete_backward };

class TextField : public Node {
 public:
  using Callback = std::function<void(TextField*, FieldEvent)>;

  static TextField* create(std::string_view placeholder, std::string_view font, float size);
  bool init(std::string_view placeholder, std::string_view font, float size);
  ~TextField() override;

  void set_placeholder(std::string_view text);
  const std::string& placeholder() const { return placeholder_; }
  void set_placeholder_color(Rgb c) { placeholder_color_ = c; }
  Rgb placeholder_color() const { return placeholder_color_; }
  void set_text_color(Rgb c) { text_color_ = c; }
  Rgb text_color() const { return text_color_; }
  const std::string& font() const { return font_; }
  float font_size() const { return font_size_; }

  // The limit counts characters, not bytes.
  void set_max_length_enabled(bool on) { max_length_on_ = on; }
  bool max_length_enabled() const { return max_length_on_; }
  void set_max_length(int n) { max_length_ = n < 0 ? 0 : n; }
  int max_length() const { return max_length_; }

  // Set from code: no limit applied, no event.
  void set_text(std::string_view text);
  const std::string& text() const { return text_; }
  std::size_t char_count() const;
  // The text of the last insert event, after the limit cut it.
  const std::string& last_inserted() const { return last_inserted_; }

  void set_enabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void on_event(Callback fn) { callback_ = std::move(fn); }

  bool attached() const;
  void attach();
  void detach();
  // Keyboard input: the part that fits is inserted; nothing at all fits, nothing happens.
  void insert(std::string_view text);
  void delete_backward();

 private:
  void fire(FieldEvent e);
  void refit();

  std::string placeholder_;
  std::string font_;
  float font_size_ = 0;
  Rgb placeholder_color_{127, 127, 127};
  Rgb text_color_;
  bool max_length_on_ = false;
  int max_length_ = 0;
  std::string text_;
  std::string last_inserted_;
  bool enabled_ = true;
  Callback callback_;
};

// The on-screen keyboard as the platform (or a test) drives it; it types into the attached field.
class Keyboard {
 public:
  static Keyboard& get();
  TextField* field() const { return field_; }
  bool shown() const { return field_ != nullptr; }
  // One insert event per character.
  void type(std::string_view text);
  // One insert event for the whole text.
  void paste(std::string_view text);
  void backspace();
  void close();
  // New run: forgets the field without events.
  void reset() { field_ = nullptr; }

 private:
  friend class TextField;
  TextField* field_ = nullptr;
};

// Code points in UTF-8 text (continuation bytes are not counted).
std::size_t utf8_length(std::string_view text);

}  // namespace eng
