/*
 * Turns the colour a user names into the map's ColorValue. Text starting with "#" must have
 * exactly six hex digits after it, which HexRgb reads; any other text is looked up in the
 * kCssColours table. Both paths end in FromRgb, since the table and "#rrggbb" put red in the high
 * byte and the map wants it in the low one. Anything else gives nullopt.
 */
#include "import/ColourNames.h"

#include <charconv>
#include <cstdint>

#include "base/TextCase.h"

namespace strandelia {
namespace {

// One table entry. Each name is written in lower case, and spellings that share a colour (gray and
// grey) are separate entries.
struct CssColour {
  const char* name;
  uint32_t rgb;  // 0xRRGGBB, as CSS writes it
};

// The CSS basic colours and the extended ones people name most.
constexpr CssColour kCssColours[] = {
    {"black", 0x000000},     {"silver", 0xC0C0C0},     {"gray", 0x808080},
    {"grey", 0x808080},      {"white", 0xFFFFFF},      {"maroon", 0x800000},
    {"red", 0xFF0000},       {"purple", 0x800080},     {"fuchsia", 0xFF00FF},
    {"magenta", 0xFF00FF},   {"green", 0x008000},      {"lime", 0x00FF00},
    {"olive", 0x808000},     {"yellow", 0xFFFF00},     {"navy", 0x000080},
    {"blue", 0x0000FF},      {"teal", 0x008080},       {"aqua", 0x00FFFF},
    {"cyan", 0x00FFFF},      {"orange", 0xFFA500},     {"darkorange", 0xFF8C00},
    {"pink", 0xFFC0CB},      {"brown", 0xA52A2A},      {"gold", 0xFFD700},
    {"violet", 0xEE82EE},    {"indigo", 0x4B0082},     {"darkgreen", 0x006400},
    {"darkblue", 0x00008B},  {"darkred", 0x8B0000},    {"lightgray", 0xD3D3D3},
    {"lightgrey", 0xD3D3D3}, {"darkgray", 0xA9A9A9},   {"darkgrey", 0xA9A9A9},
    {"skyblue", 0x87CEEB},   {"lightblue", 0xADD8E6},  {"steelblue", 0x4682B4},
    {"royalblue", 0x4169E1}, {"lightgreen", 0x90EE90}, {"forestgreen", 0x228B22},
    {"seagreen", 0x2E8B57},  {"salmon", 0xFA8072},     {"tomato", 0xFF6347},
    {"coral", 0xFF7F50},     {"crimson", 0xDC143C},    {"turquoise", 0x40E0D0},
    {"khaki", 0xF0E68C},     {"plum", 0xDDA0DD},       {"orchid", 0xDA70D6},
    {"chocolate", 0xD2691E}, {"tan", 0xD2B48C},        {"beige", 0xF5F5DC},
    {"lavender", 0xE6E6FA},  {"slategray", 0x708090},  {"slategrey", 0x708090},
};

// The map's colours put red in the low byte.
ColorValue FromRgb(uint32_t rgb) {
  // Swaps the outer bytes and keeps green where it is: 0xFF8000 becomes 0x0080FF.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::optional<uint32_t> HexRgb(std::string_view digits) {
  // Only the six-digit form is read, so "#fff" and "#ff800080" give nullopt.
  if (digits.size() != 6) return std::nullopt;
  uint32_t rgb = 0;
  // Base 16 takes either letter case, and an unsigned target takes no sign.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
  // The end check refuses text whose digits stop early, such as "12ab5z".
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return rgb;
}

}  // namespace

std::optional<ColorValue> ColourOfName(std::string_view name) {
  if (name.starts_with('#')) {
    const auto rgb = HexRgb(name.substr(1));
    // "#" alone leaves no digits and gives nullopt.
    return rgb ? std::optional<ColorValue>(FromRgb(*rgb)) : std::nullopt;
  }
  // A linear search that returns on the first entry SameText accepts.
  for (const CssColour& colour : kCssColours) {
    if (SameText(name, colour.name)) return FromRgb(colour.rgb);
  }
  return std::nullopt;
}

}  // namespace strandelia
