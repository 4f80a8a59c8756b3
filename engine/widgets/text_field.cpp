/*
 * Links text fields to one shared keyboard, whose field pointer is the only record of which field
 * is being edited. A tap sets or clears that pointer, and the keyboard passes its input to the
 * field it points at. The field cuts the input to its limit, resizes itself and then tells its
 * listener.
 */
#include "engine/widgets/text_field.h"

#include "engine/scene/label.h"

#include <algorithm>

#include "engine/core/make.h"
#include "engine/input/dispatcher.h"
#include "engine/widgets/ui_button.h"

namespace eng {

namespace {

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first n code points.
std::size_t utf8_prefix(std::string_view text, std::size_t n) {
  // Stops at the lead byte of character n + 1, so no character is split: in "aéb" n = 2 returns 3,
  // as é takes two bytes. Text with n characters or fewer returns its full size.
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    if (!continuation(text[i]) && seen++ == n) break;
  }
  return i;
}

}  // namespace

std::size_t utf8_length(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !continuation(c); }));
}

TextField* TextField::create(std::string_view placeholder, std::string_view font, float size) {
  return make<TextField>(placeholder, font, size);
}

bool TextField::init(std::string_view placeholder, std::string_view font, float size) {
  if (!Node::init()) return false;
  set_anchor({0.5f, 0.5f});
  placeholder_ = std::string(placeholder);
  font_ = std::string(font);
  font_size_ = size;
  refit();
  TouchHandlers h;
  h.swallow = true;
  h.began = [this](Touch* t, Event*) {
    if (widget_hit(*this, enabled_, t->location)) return true;
    // A tap elsewhere closes the keyboard before anything below sees the touch.
    if (attached()) detach();
    return false;
  };
  // The release must land on the field too, so a finger that slides off before lifting does not
  // open the keyboard.
  h.ended = [this](Touch* t, Event*) {
    if (widget_hit(*this, enabled_, t->location)) attach();
  };
  EventDispatcher::get().add_touch(this, std::move(h));
  return true;
}

TextField::~TextField() {
  // The keyboard holds a bare pointer, which would dangle after this. No detach event is sent.
  if (Keyboard::get().field_ == this) Keyboard::get().field_ = nullptr;
}

void TextField::set_placeholder(std::string_view text) {
  placeholder_ = std::string(text);
  refit();
}

void TextField::set_text(std::string_view text) {
  text_ = std::string(text);
  refit();
}

std::size_t TextField::char_count() const {
  return utf8_length(text_);
}

bool TextField::attached() const {
  return Keyboard::get().field_ == this;
}

void TextField::attach() {
  Keyboard& keyboard = Keyboard::get();
  if (keyboard.field_ == this) return;
  // The old field gets its detach event before the new one gets attach.
  if (keyboard.field_ != nullptr) keyboard.field_->detach();
  keyboard.field_ = this;
  fire(FieldEvent::attach);
}

void TextField::detach() {
  if (!attached()) return;
  // Cleared before the event, so a listener that calls detach() again returns at the check above.
  Keyboard::get().field_ = nullptr;
  fire(FieldEvent::detach);
}

void TextField::insert(std::string_view text) {
  std::size_t bytes = text.size();
  if (max_length_on_) {
    const std::size_t have = char_count();
    // With limit 5 and 3 characters there is room for 2. set_text may have gone past the limit,
    // and then the unsigned subtraction would wrap, hence the 0.
    const std::size_t room = have < std::size_t(max_length_) ? std::size_t(max_length_) - have : 0;
    bytes = utf8_prefix(text, room);
  }
  if (bytes == 0) return;
  last_inserted_ = std::string(text.substr(0, bytes));
  text_ += last_inserted_;
  refit();
  fire(FieldEvent::insert);
}

void TextField::delete_backward() {
  if (text_.empty()) return;
  // Walks back from the last byte to the character's lead byte: "aé" is 3 bytes, end goes from 2
  // to 1, and "a" remains.
  std::size_t end = text_.size() - 1;
  while (end > 0 && continuation(text_[end])) --end;
  text_.erase(end);
  refit();
  fire(FieldEvent::delete_backward);
}

void TextField::fire(FieldEvent e) {
  if (!callback_) return;
  Callback fn = callback_;
  fn(this, e);
}

// Sized as a label showing the text, or the placeholder while empty.
void TextField::refit() {
  set_content_size(text_metrics(text_.empty() ? placeholder_ : text_, font_size_));
}

Keyboard& Keyboard::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Keyboard& keyboard = *new Keyboard();
  return keyboard;
}

void Keyboard::type(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i + 1;
    while (next < text.size() && continuation(text[next])) ++next;
    // The field may close the keyboard from its own event handler.
    if (field_ == nullptr) return;
    // The field is read afresh for each character, so if a listener attaches another field midway,
    // the rest goes there.
    field_->insert(text.substr(i, next - i));
    i = next;
  }
}

void Keyboard::paste(std::string_view text) {
  if (field_ != nullptr) field_->insert(text);
}

void Keyboard::backspace() {
  if (field_ != nullptr) field_->delete_backward();
}

void Keyboard::close() {
  if (field_ != nullptr) field_->detach();
}

}  // namespace eng
