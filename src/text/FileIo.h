#pragma once

#include <string>
#include <string_view>

namespace strandelia {

// Program paths are built with "\" between folders; this gives the path the file system uses.
std::string NativePath(std::string_view path);

// Whole-file reading; throws UserError "Cannot open file "PATH". REASON".
std::string ReadWholeFile(const std::string& path);

// Writes a temporary file beside the target and renames it over the target, so a crash or a
// full disk never leaves a half-written file; throws UserError "Cannot create file "PATH". REASON".
void WriteWholeFile(const std::string& path, std::string_view bytes);

// A name that stays inside the folder it is joined to: no "/" or "\", not "." or "..".
bool IsPlainFileName(std::string_view name);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one level; false when it cannot.
bool CreateDirectory(const std::string& path);

}  // namespace strandelia
