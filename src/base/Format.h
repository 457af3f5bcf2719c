#pragma once

#include <string>

namespace strandelia {

// printf-style formatting into a std::string ("%3d %4s %7d %4d %5d" and the like).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace strandelia
