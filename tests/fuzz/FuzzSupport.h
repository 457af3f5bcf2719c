#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// What every fuzz target shares: the input as text, a property that must hold, and a program
// folder for the targets that drive the viewer.
namespace strandelia::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A property that holds for every input; a failure stops the run as a crash, with the message.
#define FUZZ_REQUIRE(condition, message)                                                  \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", message, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (false)

// Takes the first byte of the input as a small choice, leaving the rest.
inline unsigned TakeByte(std::string_view& input) {
  if (input.empty()) return 0;
  const auto byte = static_cast<unsigned char>(input[0]);
  input.remove_prefix(1);
  return byte;
}

// A folder for this process, on a memory file system when there is one, ending in "/"; it goes
// when the process ends.
inline const std::string& ScratchFolder() {
  struct Scratch {
    std::string path;
    Scratch() {
      namespace fs = std::filesystem;
      const fs::path base =
          fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
      const fs::path folder = base / ("strandelia-fuzz-" + std::to_string(::getpid()));
      fs::remove_all(folder);
      fs::create_directories(folder);
      path = folder.string() + "/";
    }
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Scratch scratch;
  return scratch.path;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

}  // namespace strandelia::fuzz
