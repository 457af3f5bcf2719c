/*
 * Turns colour text into colour values and back. Names from kIdentifiers are found
 * case-insensitively through a NameIndex built once from the table, which stores table positions
 * as its values. ColourResolver adds a user table of name=value lines: a name is first replaced by
 * its value, which must then be an identifier or an integer.
 */
#include "tracks/Colours.h"

#include "base/Fields.h"
#include "base/Format.h"
#include "base/IntegerText.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

struct Identifier {
  const char* name;
  ColorValue value;
};

// Order matters: an entry's position is its key in IdentifierIndex, ColourToText returns the first
// entry with a matching value, and ColourBoxChoices lists entries in this order.
constexpr Identifier kIdentifiers[] = {
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
};

const NameIndex& IdentifierIndex() {
  // Built on the first call; a function-local static is initialised only once, even when threads
  // race.
  static const NameIndex index = [] {
    NameIndex built;
    for (size_t i = 0; i < std::size(kIdentifiers); ++i)
      built.Add(kIdentifiers[i].name, static_cast<int>(i));
    return built;
  }();
  return index;
}

}  // namespace

std::optional<ColorValue> ColourOfIdentifier(std::string_view identifier) {
  const auto found = IdentifierIndex().Find(identifier);
  if (!found) return std::nullopt;
  return kIdentifiers[static_cast<size_t>(*found)].value;
}

std::vector<NamedColour> ColourBoxChoices() {
  std::vector<NamedColour> choices;
  for (const Identifier& identifier : kIdentifiers) {
    if (identifier.value != kColorNone && identifier.value != kColorDefault) {
      choices.push_back({identifier.name, identifier.value});
    }
  }
  return choices;
}

std::string ColourToText(ColorValue value) {
  for (const Identifier& identifier : kIdentifiers) {
    if (identifier.value == value) return identifier.name;
  }
  // A value that no entry holds is written as "$" with eight upper-case hex digits.
  return Format("$%08X", value);
}

void ColourResolver::Load(const LineList& colourTable) {
  // Only a pointer is kept and alias values are line indices, so the table must outlive the
  // resolver and stay unchanged until the next Load.
  fColors = &colourTable;
  fAliases.Clear();
  for (int i = 0; i < colourTable.Count(); ++i) {
    // Lines without "=" are skipped, and for a name repeated in any letter case only its first
    // line counts.
    if (colourTable[i].find('=') != std::string::npos) fAliases.Add(NameOf(colourTable[i]), i);
  }
}

ColorValue ColourResolver::Resolve(std::string_view text) const {
  if (const auto alias = fAliases.Find(text)) {
    const std::string& line = (*fColors)[*alias];
    // The alias is replaced once only: a value naming another alias is not followed, so it must
    // itself be an identifier or an integer.
    text = std::string_view(line).substr(line.find('=') + 1);
  }
  if (const auto value = ColourOfIdentifier(text)) return *value;
  if (const auto value = ParseInteger(text)) return static_cast<ColorValue>(*value);
  throw UserError(
      Format("''%.*s'' is not a valid integer value", static_cast<int>(text.size()), text.data()));
}

}  // namespace strandelia
