#pragma once
// The debug log: printf-style lines without levels, all through one sink that tests can read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void log_debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// For text that must not be read as a format (a typed name, a file name).
void log_text(std::string_view text);
void platform_log(int priority, std::string_view tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// Standard output, as printf: printed at once and also kept in the sink.
void std_out(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Every line written, in order. Tests may read it but should not assert on wording.
class LogSink {
 public:
  static LogSink& get();
  void write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // Echo lines to stderr as they come (off by default; the player turns it on with --verbose).
  void set_echo(bool on) { echo_ = on; }
  // Off in release builds unless switched on, so typed names never reach a device log by default.
  void set_enabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Called for every line (a test can fail on warnings).
  void set_observer(std::function<void(std::string_view)> fn) { observer_ = std::move(fn); }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
#ifdef NDEBUG
  bool enabled_ = false;
#else
  bool enabled_ = true;
#endif
  std::function<void(std::string_view)> observer_;
};

}  // namespace eng
