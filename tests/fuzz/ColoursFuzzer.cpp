// Colour texts: every colour value reads back from the text the program writes for it, an alias
// table never makes resolution fail other than with the user's error, and resolution is stable.
#include <cstring>

#include "FuzzSupport.h"
#include "base/UserError.h"
#include "tracks/Colours.h"

using namespace strandelia;
using namespace strandelia::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  ColorValue value = 0;
  std::memcpy(&value, input.data(), std::min(input.size(), sizeof value));
  const ColourResolver plain;
  FUZZ_REQUIRE(plain.Resolve(ColourToText(value)) == value, "a colour does not read back");

  const size_t cut = input.find('\n');
  const std::string_view text = input.substr(0, cut);
  LineList table;
  if (cut != std::string_view::npos) table.SetText(input.substr(cut + 1));
  ColourResolver resolver;
  resolver.Load(table);
  try {
    const ColorValue first = resolver.Resolve(text);
    FUZZ_REQUIRE(resolver.Resolve(text) == first, "resolving twice gives two colours");
  } catch (const UserError& error) {
    FUZZ_REQUIRE(std::strstr(error.what(), "is not a valid integer value") != nullptr,
                 "an unexpected error text");
  }
  return 0;
}
