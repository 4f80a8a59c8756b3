#pragma once
// A system message box. It never blocks and leaves input and the frame loop alone; headless it is only
// recorded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ticks.h"

namespace eng {

void message_box(std::string_view text, std::string_view title);

struct MessageBoxCall {
  std::string text;
  std::string title;
  Ticks at = 0;
  std::uint64_t number = 0;  // next_record_number(): the order among all recorders' entries
};

class MessageBoxes {
 public:
  static MessageBoxes& get();
  void add(std::string_view text, std::string_view title);
  const std::vector<MessageBoxCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  void reset() { calls_.clear(); }

 private:
  std::vector<MessageBoxCall> calls_;
};

}  // namespace eng
