// Integer and number text: a parsed integer prints back to the same value; a parsed number is
// the correctly rounded value of its text (subnormal ones too), its general format reads back
// within fifteen digits, and the e-value filter always agrees with the plain comparison.
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "base/IntegerText.h"
#include "base/NumberText.h"
#include "tracks/EValueFilter.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

// The value of accepted number text by the C library, in the C locale.
Number Reference(std::string_view text, char separator) {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  std::string plain;
  for (char c : text) {
    if (c == ' ') continue;
    plain += c == separator ? '.' : c;
  }
  return ::strtold_l(plain.c_str(), nullptr, cLocale);
}

bool Same(Number a, Number b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const unsigned choice = TakeByte(input);
  const char separator = choice % 2 == 0 ? '.' : ',';
  SetDecimalSeparator(separator);
  const size_t cut = input.find('\n');
  const std::string_view text = input.substr(0, cut);

  if (const auto value = ParseInteger(text))
    FUZZ_REQUIRE(ParseInteger(std::to_string(*value)) == *value, "an integer prints back wrong");

  if (const auto value = ParseNumber(text)) {
    for (char c : text) {
      FUZZ_REQUIRE((c >= '0' && c <= '9') || c == separator || c == '+' || c == '-' || c == 'e' ||
                       c == 'E' || c == ' ',
                   "number text with a character the grammar has not");
    }
    FUZZ_REQUIRE(Same(*value, Reference(text, separator)), "a number is not correctly rounded");
    if (std::isfinite(*value) && *value != 0 && std::fabs(*value) >= 1e-4900L) {
      const auto back = ParseNumber(FormatGeneral(*value));
      FUZZ_REQUIRE(back.has_value(), "the general format does not read back");
      FUZZ_REQUIRE(std::fabs(*back - *value) <= std::fabs(*value) * 1e-14L,
                   "the general format reads back to another value");
    }
  }

  if (cut != std::string_view::npos) {
    const Number threshold = NumberOr(input.substr(cut + 1), 10);
    const EValueFilter filter(threshold);
    FUZZ_REQUIRE(filter.Passes(text) == (NumberOr(text, 10) <= threshold),
                 "the e-value filter disagrees with the comparison");
  }
  return 0;
}
