/*
 * Fills the CairoLibrary table by looking up every listed function, with its cairo_ prefix, in
 * libcairo.so.2 through LoadedFunctions.
 */
#include "figures/CairoLibrary.h"

#include "base/LoadedLibrary.h"

namespace strandelia {
namespace {

constexpr const char* kCairo = "libcairo.so.2";

}  // namespace

const CairoLibrary& Cairo() {
  return LoadedFunctions<CairoLibrary>(kCairo, true, [](LoadedLibrary& cairo, CairoLibrary& table) {
#define STRANDELIA_CAIRO_FIND(name) cairo.Find(table.name, "cairo_" #name);
    STRANDELIA_CAIRO_FUNCTIONS(STRANDELIA_CAIRO_FIND)
#undef STRANDELIA_CAIRO_FIND
  });
}

}  // namespace strandelia
