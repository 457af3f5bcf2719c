#pragma once

#include <string>

#include "base/UserError.h"

namespace strandelia {

// A shared library opened at its first need and never closed (those loaded so keep caches for
// the life of the process), and the functions found in it. Problem() names what went wrong
// first: the library that could not be loaded, or the first function it lacks.
class LoadedLibrary {
 public:
  // bindNow resolves every symbol the library itself needs at once, so that a broken install is
  // reported here rather than ending the process at a later call.
  LoadedLibrary(const char* name, bool bindNow);

  // Null when it cannot be found.
  template <class Function>
  void Find(Function*& function, const char* symbol) {
    function = reinterpret_cast<Function*>(Symbol(symbol));
  }

  const std::string& Problem() const { return fProblem; }

 private:
  void* Symbol(const char* symbol);

  void* fHandle;
  std::string fName;
  std::string fProblem;
};

// A table of functions (a struct of pointers) filled once by find(library, table) from the
// library loaded at the first call; throws UserError naming the problem when one was missing.
template <class Table, class FindAll>
const Table& LoadedFunctions(const char* name, bool bindNow, FindAll find) {
  struct Loaded {
    Table table{};
    std::string problem;
  };
  static const Loaded loaded = [&] {
    Loaded result;
    LoadedLibrary library(name, bindNow);
    find(library, result.table);
    result.problem = library.Problem();
    return result;
  }();
  if (!loaded.problem.empty()) throw UserError(loaded.problem);
  return loaded.table;
}

}  // namespace strandelia
