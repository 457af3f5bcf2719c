#include "app/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "app/ModuleEntries.h"

namespace strandelia {
namespace {

namespace fs = std::filesystem;

// The module beside the program file, as the build leaves it, else where an installation puts it
// relative to the program's folder. The program's own file counts, not a link to it that a map
// folder may hold, and never the library search path.
fs::path ModuleFile(const char* module) {
  const std::string program = RunningProgramFile();
  const fs::path folder = program.empty() ? fs::path(".") : fs::path(program).parent_path();
  std::error_code error;
  if (fs::exists(folder / module, error)) return folder / module;
  return (folder / STRANDELIA_MODULE_FOLDER / module).lexically_normal();
}

// The module's function, or null after saying on standard error why it cannot be had. A module is
// never unloaded: the libraries it brings may keep threads and exit handlers of their own.
void* ModuleFunction(const char* module, const char* function) {
  const fs::path path = ModuleFile(module);
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = handle != nullptr ? ::dlsym(handle, function) : nullptr;
  if (found == nullptr) {
    const char* why = ::dlerror();
    std::cerr << "strandelia: cannot load " << path.string() << ": "
              << (why != nullptr ? why : "no such function") << '\n';
  }
  return found;
}

}  // namespace

#ifdef STRANDELIA_WINDOW

int RunWindowModule(int argc, char** argv, const ProgramLocation& location, bool chooseMap) {
  auto* run = reinterpret_cast<StrandeliaRunWindow*>(
      ModuleFunction(kWindowModule, "strandelia_run_window"));
  return run != nullptr ? run(argc, argv, &location, chooseMap) : 1;
}

void ShowStartFailureInWindowModule(int argc, char** argv, const std::string& message) {
  auto* show = reinterpret_cast<StrandeliaShowStartFailure*>(
      ModuleFunction(kWindowModule, "strandelia_show_start_failure"));
  if (show != nullptr) show(argc, argv, message.c_str());
}

#else

int RunWindowModule(int, char**, const ProgramLocation&, bool) {
  std::cerr << "strandelia: this build has no window; use --batch to render maps\n";
  return 1;
}

void ShowStartFailureInWindowModule(int, char**, const std::string&) {}

#endif

int RunImportModule(int argc, const char* const* args) {
  auto* run = reinterpret_cast<StrandeliaRunImport*>(
      ModuleFunction(kImportModule, "strandelia_run_import"));
  return run != nullptr ? run(argc, args) : 1;
}

}  // namespace strandelia
