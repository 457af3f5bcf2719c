#pragma once

#include <string>

namespace strandelia {

// printf-style formatting into a std::string ("%3d %4s %7d %4d %5d" and the like).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "1,234,567": digits grouped by thousands with commas, as a genome browser writes positions.
std::string GroupedDigits(long long value);

// "1 row", "2 rows": a count and its noun, plural given for every count but 1.
inline std::string Counted(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace strandelia
