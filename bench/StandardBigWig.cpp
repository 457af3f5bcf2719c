// The bigWig of the standard files, written with libBigWig.
extern "C" {
#include <bigWig.h>
}

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Random.h"
#include "StandardFiles.h"

namespace strandelia::bench {
namespace {

// Random stream number for the bigWig values; the text writers in StandardFiles.cpp use 201 to
// 204.
constexpr uint64_t kBigWigStream = 205;
constexpr uint32_t kStep = 10;

// Deleter for the unique_ptr below, so bwClose runs whenever out leaves scope, including when Fail
// throws partway through.
struct Closer {
  void operator()(bigWigFile_t* file) const { bwClose(file); }
};

[[noreturn]] void Fail(const std::filesystem::path& file) {
  throw std::runtime_error("cannot write " + file.string() + " with libBigWig");
}

}  // namespace

void WriteDepthBigWig(const Genome& genome, const std::filesystem::path& file, uint64_t seed) {
  if (bwInit(1 << 17) != 0) Fail(file);
  std::string path = file.string();
  std::unique_ptr<bigWigFile_t, Closer> out(bwOpen(path.data(), nullptr, "w"));
  // The header allows at most 10 zoom levels, and the chromosome list has to be attached to it
  // before bwWriteHdr writes it.
  if (!out || bwCreateHdr(out.get(), 10) != 0) Fail(file);
  std::vector<const char*> names;
  std::vector<uint32_t> lengths;
  for (const Chromosome& chromosome : genome.chromosomes) {
    names.push_back(chromosome.id.c_str());
    lengths.push_back(static_cast<uint32_t>(chromosome.length));
  }
  out->cl = bwCreateChromList(names.data(), lengths.data(), static_cast<int64_t>(names.size()));
  if (out->cl == nullptr || bwWriteHdr(out.get()) != 0) Fail(file);
  Random random(seed, kBigWigStream);
  std::vector<float> values;
  for (const Chromosome& chromosome : genome.chromosomes) {
    values.clear();
    double drift = 0;
    for (int32_t start = 0; start < chromosome.length; start += kStep) {
      // Each step's value comes from a random walk that decays slowly toward 45. It is clamped at
      // 0, so depth is never negative.
      drift = 0.995 * drift + 1.2 * (random.Uniform() + random.Uniform() - 1);
      values.push_back(static_cast<float>(std::max(0.0, 45 + drift)));
    }
    // Whole steps only: the last partial step is left out.
    const auto steps = static_cast<uint32_t>(chromosome.length / kStep);
    const char* name = chromosome.id.c_str();
    // Writes steps values, each spanning kStep bases from position 0. A 25-nt chromosome makes
    // three values but writes two, covering 0 to 20.
    if (bwAddIntervalSpanSteps(out.get(), name, 0, kStep, kStep, values.data(), steps) != 0) {
      Fail(file);
    }
  }
}

}  // namespace strandelia::bench
