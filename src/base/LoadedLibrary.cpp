/*
 * Opens a shared library with dlopen and finds its symbols. Only the first problem met, a failed
 * load or a missing symbol, is kept in fProblem.
 */
#include "base/LoadedLibrary.h"

#include <dlfcn.h>

namespace strandelia {

LoadedLibrary::LoadedLibrary(const char* name, bool bindNow)
    : fHandle(::dlopen(name, (bindNow ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL)), fName(name) {
  if (fHandle == nullptr) fProblem = "Cannot load " + fName + ": " + ::dlerror();
}

void* LoadedLibrary::Symbol(const char* symbol) {
  if (fHandle == nullptr) return nullptr;
  void* found = ::dlsym(fHandle, symbol);
  // The empty test keeps the first missing symbol from being overwritten by later ones.
  if (found == nullptr && fProblem.empty()) fProblem = fName + " has no " + symbol;
  return found;
}

}  // namespace strandelia
