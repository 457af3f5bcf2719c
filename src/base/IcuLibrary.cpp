#include "base/IcuLibrary.h"

#include <dlfcn.h>

#include <string>

#include "base/UserError.h"

namespace strandelia {
namespace {

// ICU's headers rename every function after the version they come from (ucol_open is
// ucol_open_72), and the library is named after it too.
#define STRANDELIA_TEXT(x) #x
#define STRANDELIA_EXPANDED_TEXT(x) STRANDELIA_TEXT(x)
constexpr const char* kIcu = "libicui18n.so." STRANDELIA_EXPANDED_TEXT(U_ICU_VERSION_MAJOR_NUM);

struct Loaded {
  IcuLibrary library{};
  std::string problem;
};

Loaded Load() {
  Loaded loaded;
  // Never unloaded: ICU keeps its caches and data for the life of the process. The common
  // library and the data come with it as its dependencies.
  void* handle = ::dlopen(kIcu, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    loaded.problem = std::string("Cannot load ") + kIcu + ": " + ::dlerror();
    return loaded;
  }
#define STRANDELIA_ICU_FIND(name)                                                           \
  loaded.library.name =                                                                     \
      reinterpret_cast<decltype(&::name)>(::dlsym(handle, STRANDELIA_EXPANDED_TEXT(name))); \
  if (loaded.library.name == nullptr && loaded.problem.empty()) {                           \
    loaded.problem = std::string(kIcu) + " has no " STRANDELIA_EXPANDED_TEXT(name);         \
  }
  STRANDELIA_ICU_FUNCTIONS(STRANDELIA_ICU_FIND)
#undef STRANDELIA_ICU_FIND
  return loaded;
}

}  // namespace

const IcuLibrary& Icu() {
  static const Loaded loaded = Load();
  if (!loaded.problem.empty()) throw UserError(loaded.problem);
  return loaded.library;
}

}  // namespace strandelia
