#pragma once

#include <cmath>
#include <cstdint>

namespace strandelia::bench {

// splitmix64: expands one seed into well-mixed state words and independent streams.
constexpr uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// xoshiro256** with its own distributions: std distributions differ between library versions,
// and a map must come out the same from the same seed everywhere.
class Random {
 public:
  // Each part of a map draws from its own stream, so that changing one part (a new track)
  // leaves the others as they were.
  Random(uint64_t seed, uint64_t stream) {
    uint64_t state = seed ^ (stream * 0xD1B54A32D192ED03ull);
    for (uint64_t& word : fState) word = SplitMix64(state);
  }

  uint64_t Next() {
    const uint64_t result = RotateLeft(fState[1] * 5, 7) * 9;
    const uint64_t t = fState[1] << 17;
    fState[2] ^= fState[0];
    fState[3] ^= fState[1];
    fState[1] ^= fState[2];
    fState[0] ^= fState[3];
    fState[2] ^= t;
    fState[3] = RotateLeft(fState[3], 45);
    return result;
  }

  // Uniform in [0, 1), 53 random bits.
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Between(double low, double high) { return low + (high - low) * Uniform(); }
  // Uniform in [0, n) for 0 < n < 2^53.
  int64_t Below(int64_t n) { return static_cast<int64_t>(Uniform() * static_cast<double>(n)); }
  bool Chance(double probability) { return Uniform() < probability; }

  // Standard normal by Box-Muller; the spare value is dropped to keep the stream simple.
  double Normal() {
    const double u = 1.0 - Uniform();  // (0, 1], so the logarithm is finite
    const double v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
  }
  double LogNormal(double median, double sigma) { return median * std::exp(sigma * Normal()); }

  // Poisson counts: Knuth's product method for small means, a rounded normal above.
  int Poisson(double mean) {
    if (mean <= 0) return 0;
    if (mean > 30) {
      const double x = std::round(mean + std::sqrt(mean) * Normal());
      return x < 0 ? 0 : static_cast<int>(x);
    }
    const double limit = std::exp(-mean);
    int count = 0;
    for (double product = Uniform(); product > limit; product *= Uniform()) ++count;
    return count;
  }

 private:
  static constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t fState[4];
};

}  // namespace strandelia::bench
