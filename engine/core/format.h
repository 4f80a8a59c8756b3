#pragma once
// Bounded printf-style formatting into a string, for asset names and store keys ("islevel%d").

#include <string>

namespace eng {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
