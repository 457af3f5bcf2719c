#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/NameIndex.h"
#include "raster/Bitmap.h"
#include "system/LineList.h"

namespace strandelia {

// $00BBGGRR, red in the low byte; a high byte $FF names a desktop system colour.
using ColorValue = uint32_t;

constexpr ColorValue kColorBlack = 0x00000000;
constexpr ColorValue kColorWhite = 0x00FFFFFF;
constexpr ColorValue kColorNone = 0x1FFFFFFF;
constexpr ColorValue kColorDefault = 0x20000000;

// The value of a colour identifier ("clRed", any letter case).
std::optional<ColorValue> ColourOfIdentifier(std::string_view identifier);
// The colours a colour box offers: every identifier but clNone and clDefault, in table order.
struct NamedColour {
  const char* name;
  ColorValue value;
};
std::vector<NamedColour> ColourBoxChoices();

// How the program writes a colour: its identifier, or "$" and eight upper-case hex digits.
std::string ColourToText(ColorValue value);

// Resolves colour texts: an alias of the table first (once), then an identifier, then an integer.
class ColourResolver {
 public:
  // Takes the aliases of the table; the table must outlive the resolver.
  void Load(const LineList& colourTable);
  // Throws UserError "''TEXT'' is not a valid integer value" for text that is no colour.
  ColorValue Resolve(std::string_view text) const;
  // The table loaded last; none before.
  const LineList* Table() const { return fColors; }

 private:
  const LineList* fColors = nullptr;
  NameIndex fAliases;
};

}  // namespace strandelia
