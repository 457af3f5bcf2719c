#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tracks/TrackParser.h"

namespace strandelia {

// The parsed rows of a large track, saved so that a later run maps them back in place of
// parsing the file again. A rows file holds what parsing gave for one version of a track file
// (its identity) under one map (the context's key); anything else in it reads as no rows.

// A rows file is kept this long after it was last used.
inline constexpr int kRowsKeptDays = 30;

// What the parse depends on beside the file: the map's chromosomes and colours, how many
// unknown rows are kept, and how numbers are read.
uint64_t RowsContextKey(TrackKind kind, const TrackParseContext& context);

// The name of a track file's rows file, the same for each run.
std::string RowsFileName(std::string_view nativePath, TrackKind kind);

// Writes the rows, parsed under the context with key, to path atomically. Throws UserError when
// the file cannot be written.
void SaveRows(const TrackRows& rows, uint64_t key, const std::string& path);

// The rows saved at path for the file version source under key, their lanes indexed afresh
// from their values; none when the file is missing, is for another version or context, or
// does not hold what a parse of chromosomeCount chromosomes could give. A file used is marked
// as used now.
std::shared_ptr<const TrackRows> LoadRows(const std::string& path, const FileIdentity& source,
                                          uint64_t key, int chromosomeCount);

// Removes the rows files of folder not used for maxAgeDays: those of tracks since deleted,
// renamed or changed.
void RemoveStaleRows(const std::string& folder, int maxAgeDays = kRowsKeptDays);

}  // namespace strandelia
