#include "base/IcuLibrary.h"

#include <string>

#include "base/LoadedLibrary.h"
#include "base/Warnings.h"

namespace strandelia {
namespace {

// ICU's headers rename every function after the version they come from (ucol_open is
// ucol_open_72), and the library is named after it too.
#define STRANDELIA_TEXT(x) #x
#define STRANDELIA_EXPANDED_TEXT(x) STRANDELIA_TEXT(x)
constexpr const char* kIcu = "libicui18n.so." STRANDELIA_EXPANDED_TEXT(U_ICU_VERSION_MAJOR_NUM);

}  // namespace

const IcuLibrary* Icu() {
  try {
    // Bound lazily: binding all of ICU at once costs more than a start spends on names. The
    // common library and the data come with it as its dependencies.
    return &LoadedFunctions<IcuLibrary>(kIcu, false, [](LoadedLibrary& icu, IcuLibrary& table) {
#define STRANDELIA_ICU_FIND(name) icu.Find(table.name, STRANDELIA_EXPANDED_TEXT(name));
      STRANDELIA_ICU_FUNCTIONS(STRANDELIA_ICU_FIND)
#undef STRANDELIA_ICU_FIND
    });
  } catch (const UserError& error) {
    WarnOnce(std::string(error.what()) +
             ": names are compared letter by letter, ignoring the case of A to Z only");
    return nullptr;
  }
}

}  // namespace strandelia
