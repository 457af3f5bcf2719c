#include "figures/CairoLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "base/UserError.h"

namespace strandelia {
namespace {

constexpr const char* kCairo = "libcairo.so.2";

// The library's functions, or the message of why they cannot be had.
struct Loaded {
  CairoLibrary library{};
  std::string problem;
};

Loaded Load() {
  Loaded loaded;
  // Never unloaded: fontconfig and cairo keep caches for the life of the process.
  void* handle = ::dlopen(kCairo, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    loaded.problem = std::string("Cannot load ") + kCairo + ": " + ::dlerror();
    return loaded;
  }
#define STRANDELIA_CAIRO_FIND(name)                                                 \
  loaded.library.name =                                                             \
      reinterpret_cast<decltype(&::cairo_##name)>(::dlsym(handle, "cairo_" #name)); \
  if (loaded.library.name == nullptr && loaded.problem.empty()) {                   \
    loaded.problem = std::string(kCairo) + " has no cairo_" #name;                  \
  }
  STRANDELIA_CAIRO_FUNCTIONS(STRANDELIA_CAIRO_FIND)
#undef STRANDELIA_CAIRO_FIND
  return loaded;
}

}  // namespace

const CairoLibrary& Cairo() {
  static const Loaded loaded = Load();
  if (!loaded.problem.empty()) throw UserError(loaded.problem);
  return loaded.library;
}

}  // namespace strandelia
