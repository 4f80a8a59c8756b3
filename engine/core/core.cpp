/*
 * Turns seconds into engine ticks, formats printf-style text and passes log lines to one shared
 * sink. The variadic functions share vformat, because an open argument list can be handed on while
 * an ellipsis cannot. The finished line then goes to LogSink::write, which stores it, echoes it
 * and tells the observer, in that order.
 */
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iostream>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/ticks.h"

namespace eng {
namespace {

std::string vformat(const char* fmt, va_list args) {
  // Formatting uses up an argument list, so the first try works on a copy and leaves args intact
  // for a second.
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return {};
  // 255 characters still fit beside the terminator; at 256 the text is formatted again into a
  // string of the measured length.
  if (n < int(sizeof small)) return std::string(small, n);
  std::string out(std::size_t(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(std::size_t(n));
  return out;
}

}  // namespace

Ticks to_ticks(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    log_debug("duration %f s is not usable; using 0", seconds);
    return 0;
  }
  // Rounds to the nearest tick, so floating-point error cannot cost one: 1.0 / 60 gives 100,000.
  return Ticks(std::llround(seconds * double(ticks_per_second)));
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string out = vformat(fmt, args);
  va_end(args);
  return out;
}

LogSink& LogSink::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static LogSink& sink = *new LogSink();
  return sink;
}

void LogSink::write(std::string_view line) {
  // While disabled, a line is not stored and does not reach the observer either.
  if (!enabled_) return;
  lines_.emplace_back(line);
  if (echo_) std::cerr << line << '\n';
  if (observer_) observer_(line);
}

void log_debug(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = vformat(fmt, args);
  va_end(args);
  LogSink::get().write(line);
}

void log_text(std::string_view text) {
  LogSink::get().write(text);
}

void platform_log(int priority, std::string_view tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = vformat(fmt, args);
  va_end(args);
  // The tag need not end in a null, so its length is passed along. The message is appended after
  // formatting, which keeps its percent signs literal.
  LogSink::get().write(format("[%d/%.*s] ", priority, int(tag.size()), tag.data()) + line);
}

void std_out(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = vformat(fmt, args);
  va_end(args);
  // The process's standard output, as the C library's printf would; kept in the sink for tests too.
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  LogSink::get().write(line);
}

}  // namespace eng
