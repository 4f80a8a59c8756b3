#include "engine/services/message_box.h"

#include "engine/services/platform.h"

namespace eng {

MessageBoxes& MessageBoxes::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static MessageBoxes& boxes = *new MessageBoxes();
  return boxes;
}

void MessageBoxes::add(std::string_view text, std::string_view title) {
  calls_.push_back({std::string(text), std::string(title), service_now(), next_record_number()});
}

void message_box(std::string_view text, std::string_view title) {
  MessageBoxes::get().add(text, title);
}

}  // namespace eng
