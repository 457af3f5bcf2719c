#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace strandelia {

struct AddTrackOptions {
  std::string folder;
  std::string file;
  std::optional<std::string> menu;    // folders under the map, "/" between them
  std::optional<std::string> name;    // file name of the track, without its kind
  std::optional<std::string> colour;  // a colour text the viewer resolves
  std::optional<std::string> kind;    // posn, blast, freq, expr or graph
  bool full = false;                  // bigWig: base-level values
  // Told how much of the file is read, every percent; runs on the converting thread.
  std::function<void(uint64_t done, uint64_t total)> onProgress;
  // Told, a line at a time, what the user should know while the track is made: an index that is
  // not used and why, a wait for another import into the map. May be empty.
  std::function<void(const std::string&)> onNote;
};

struct AddTrackSummary {
  std::string track;  // the file written
  std::string path;   // the track path as the viewer shows it, "menu\name.kind"
  int64_t rows = 0;
  std::string skipped;  // the rows left out for want of their chromosome; empty when none
  std::string renamed;  // the input's names of chromosomes read as the map's ids
};

// Converts a standard file into a track of the map in options.folder. Nothing is written unless
// the whole file converts. Throws UserError.
AddTrackSummary AddTrack(const AddTrackOptions& options);

}  // namespace strandelia
