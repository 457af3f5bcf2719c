#pragma once

#include <random>
#include <string>
#include <vector>

namespace strandelia::testing {

class TempFolder;

// What a random user of the window works on: a map of one of a few genome shapes, a second map
// to switch to, a folder that holds no map, and input files of every format the window opens,
// good and bad, all in one temporary folder.
struct RandomUseFiles {
  std::string mapFolder;  // each folder ends in "/"
  std::string otherMapFolder;
  std::string notAMapFolder;
  std::string inputFolder;
  std::string outputFolder;
  // The files Open Track may be given, by full path.
  std::vector<std::string> inputs;
  // A file that takes long enough to open for a Cancel or a close right after the drop to find
  // it still being opened, whatever the machine's speed.
  std::string slowInput;
  // What New Map may be given.
  std::string genomeFasta;
  std::string annotation;
  // Ids and names a search or the locus box may be given: of genes, chromosomes and nothing.
  std::vector<std::string> words;
};

// Writes the files into folder; the genome's shape comes from random. Fails the test when a file
// cannot be written.
RandomUseFiles WriteRandomUseFiles(const TempFolder& folder, std::mt19937_64& random);

}  // namespace strandelia::testing
