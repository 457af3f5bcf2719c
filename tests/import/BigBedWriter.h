#pragma once

// bigBed files written byte by byte as the format lays them out (libBigWig reads bigBed but
// writes none): a header, a chromosome tree of one leaf, the records of each chromosome in one
// zlib block, and a data index of one leaf.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace strandelia::testing {

struct BigBedRecord {
  uint32_t chromosome;  // its number in the file's chromosome list
  uint32_t start;
  uint32_t end;
  std::string rest;  // the BED fields after end, TAB-separated
};

struct BigBedChromosome {
  std::string name;
  uint32_t length;
};

template <typename T>
void Put(std::string& bytes, T value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
void PutAt(std::string& bytes, size_t at, T value) {
  bytes.replace(at, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
}

// Records sorted by chromosome and start; fieldCount counts the BED columns, 3 to 12. Blocks are
// zlib streams unless packed is false.
inline std::string BigBedBytes(const std::vector<BigBedChromosome>& chromosomes,
                               const std::vector<BigBedRecord>& records, uint16_t fieldCount,
                               bool packed = true) {
  std::string bytes(64, '\0');  // the header, filled in at the end
  // The chromosome tree.
  const uint64_t chromosomeTree = bytes.size();
  uint32_t keySize = 1;
  for (const BigBedChromosome& c : chromosomes) {
    keySize = std::max<uint32_t>(keySize, static_cast<uint32_t>(c.name.size()));
  }
  Put<uint32_t>(bytes, 0x78CA8C91);
  Put<uint32_t>(bytes, static_cast<uint32_t>(chromosomes.size()));  // block size
  Put<uint32_t>(bytes, keySize);
  Put<uint32_t>(bytes, 8);  // value size
  Put<uint64_t>(bytes, chromosomes.size());
  Put<uint64_t>(bytes, 0);
  Put<uint8_t>(bytes, 1);  // leaf
  Put<uint8_t>(bytes, 0);
  Put<uint16_t>(bytes, static_cast<uint16_t>(chromosomes.size()));
  for (uint32_t n = 0; n < chromosomes.size(); ++n) {
    std::string key = chromosomes[n].name;
    key.resize(keySize, '\0');
    bytes += key;
    Put<uint32_t>(bytes, n);
    Put<uint32_t>(bytes, chromosomes[n].length);
  }
  // The data: a record count, then a zlib block per chromosome.
  const uint64_t data = bytes.size();
  Put<uint64_t>(bytes, records.size());
  struct Block {
    uint32_t chromosome, start, end;
    uint64_t offset, size;
  };
  std::vector<Block> blocks;
  uint32_t largest = 0;
  for (uint32_t n = 0; n < chromosomes.size(); ++n) {
    std::string plain;
    uint32_t first = UINT32_MAX;
    uint32_t last = 0;
    for (const BigBedRecord& r : records) {
      if (r.chromosome != n) continue;
      Put<uint32_t>(plain, r.chromosome);
      Put<uint32_t>(plain, r.start);
      Put<uint32_t>(plain, r.end);
      plain += r.rest;
      plain += '\0';
      first = std::min(first, r.start);
      last = std::max(last, r.end);
    }
    if (plain.empty()) continue;
    largest = std::max<uint32_t>(largest, static_cast<uint32_t>(plain.size()));
    std::string block = plain;
    if (packed) {
      uLongf packedSize = compressBound(plain.size());
      block.assign(packedSize, '\0');
      compress(reinterpret_cast<Bytef*>(block.data()), &packedSize,
               reinterpret_cast<const Bytef*>(plain.data()), plain.size());
      block.resize(packedSize);
    }
    blocks.push_back({n, first, last, bytes.size(), block.size()});
    bytes += block;
  }
  // The data index.
  const uint64_t index = bytes.size();
  Put<uint32_t>(bytes, 0x2468ACE0);
  Put<uint32_t>(bytes, static_cast<uint32_t>(std::max<size_t>(blocks.size(), 1)));
  Put<uint64_t>(bytes, blocks.size());
  Put<uint32_t>(bytes, blocks.empty() ? 0 : blocks.front().chromosome);
  Put<uint32_t>(bytes, blocks.empty() ? 0 : blocks.front().start);
  Put<uint32_t>(bytes, blocks.empty() ? 0 : blocks.back().chromosome);
  Put<uint32_t>(bytes, blocks.empty() ? 0 : blocks.back().end);
  Put<uint64_t>(bytes, index);  // the end of the data
  Put<uint32_t>(bytes, 1);      // items per slot
  Put<uint32_t>(bytes, 0);
  Put<uint8_t>(bytes, 1);  // leaf
  Put<uint8_t>(bytes, 0);
  Put<uint16_t>(bytes, static_cast<uint16_t>(blocks.size()));
  for (const Block& b : blocks) {
    Put<uint32_t>(bytes, b.chromosome);
    Put<uint32_t>(bytes, b.start);
    Put<uint32_t>(bytes, b.chromosome);
    Put<uint32_t>(bytes, b.end);
    Put<uint64_t>(bytes, b.offset);
    Put<uint64_t>(bytes, b.size);
  }
  // The header.
  PutAt<uint32_t>(bytes, 0, 0x8789F2EB);
  PutAt<uint16_t>(bytes, 4, 4);  // version
  PutAt<uint16_t>(bytes, 6, 0);  // zoom levels
  PutAt<uint64_t>(bytes, 8, chromosomeTree);
  PutAt<uint64_t>(bytes, 16, data);
  PutAt<uint64_t>(bytes, 24, index);
  PutAt<uint16_t>(bytes, 32, fieldCount);
  PutAt<uint16_t>(bytes, 34, fieldCount);
  PutAt<uint64_t>(bytes, 36, 0);  // autoSql
  PutAt<uint64_t>(bytes, 44, 0);  // total summary
  PutAt<uint32_t>(bytes, 52, packed ? largest : 0);
  PutAt<uint64_t>(bytes, 56, 0);  // extension
  return bytes;
}

inline void WriteBigBed(const std::string& path, const std::vector<BigBedChromosome>& chromosomes,
                        const std::vector<BigBedRecord>& records, uint16_t fieldCount) {
  std::ofstream(path, std::ios::binary) << BigBedBytes(chromosomes, records, fieldCount);
}

}  // namespace strandelia::testing
