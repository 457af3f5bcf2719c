// The real window used at random from a seed. A few seeds run with the tests; the environment
// asks for more:
//   STRANDELIA_RANDOM_USE_SECONDS=3600  runs seed after seed for that long and lists the failures
//   STRANDELIA_RANDOM_USE_FIRST_SEED=N  the long run's first seed (1000 unless given)
//   STRANDELIA_RANDOM_USE_SEED=N        replays seed N alone
//   STRANDELIA_RANDOM_USE_TRACE=1       prints every step and every answer to a modal window
//   STRANDELIA_RANDOM_USE_STEPS=N       steps a seed takes (150 unless given)
//   STRANDELIA_RANDOM_USE_CHECK_RANGE=0 or 1 turns the check of the visible range off or on
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "qt/RandomUser.h"

namespace strandelia::testing {
namespace {

std::optional<long long> EnvironmentNumber(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::strtoll(value, nullptr, 10);
}

RandomUser::Options OptionsFromEnvironment() {
  RandomUser::Options options;
  options.trace = EnvironmentNumber("STRANDELIA_RANDOM_USE_TRACE").value_or(0) != 0;
  options.steps =
      static_cast<int>(EnvironmentNumber("STRANDELIA_RANDOM_USE_STEPS").value_or(options.steps));
  options.checkRange =
      EnvironmentNumber("STRANDELIA_RANDOM_USE_CHECK_RANGE").value_or(options.checkRange) != 0;
  return options;
}

class RandomUseTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomUseTest, TheWindowAnswersEveryStepAndKeepsItsRange) {
  const RandomUser::Outcome outcome = RandomUser(GetParam(), OptionsFromEnvironment()).run();
  if (!outcome.rangeOutside.empty()) std::printf("%s\n", outcome.rangeOutside.c_str());
  EXPECT_EQ(outcome.problem, "");
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomUseTest, ::testing::Values(1, 2, 3, 4));

TEST(RandomUseReplay, ReplaysTheSeedGiven) {
  const std::optional<long long> seed = EnvironmentNumber("STRANDELIA_RANDOM_USE_SEED");
  if (!seed) GTEST_SKIP() << "STRANDELIA_RANDOM_USE_SEED names the seed to replay";
  const RandomUser::Outcome outcome =
      RandomUser(static_cast<uint64_t>(*seed), OptionsFromEnvironment()).run();
  if (!outcome.rangeOutside.empty()) std::printf("%s\n", outcome.rangeOutside.c_str());
  EXPECT_EQ(outcome.problem, "");
}

TEST(RandomUseLongRun, RunsSeedAfterSeedForTheTimeGiven) {
  const std::optional<long long> seconds = EnvironmentNumber("STRANDELIA_RANDOM_USE_SECONDS");
  if (!seconds) GTEST_SKIP() << "STRANDELIA_RANDOM_USE_SECONDS sets how long seeds are run";
  const RandomUser::Options options = OptionsFromEnvironment();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(*seconds);
  auto seed =
      static_cast<uint64_t>(EnvironmentNumber("STRANDELIA_RANDOM_USE_FIRST_SEED").value_or(1000));
  std::vector<std::string> failures;
  std::vector<std::string> rangesOutside;
  int seeds = 0;
  for (; std::chrono::steady_clock::now() < end; ++seed, ++seeds) {
    // A crash ends the process: the last seed printed is the one to replay.
    std::printf("random use: seed %llu\n", static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const RandomUser::Outcome outcome = RandomUser(seed, options).run();
    if (!outcome.problem.empty()) {
      std::printf("random use: FAILED %s\n", outcome.problem.c_str());
      failures.push_back(outcome.problem);
    }
    if (!outcome.rangeOutside.empty()) {
      std::printf("random use: range %s\n", outcome.rangeOutside.c_str());
      rangesOutside.push_back(outcome.rangeOutside);
    }
  }
  std::printf("random use: %d seeds in %lld s, %zu failed, %zu left the genome's range\n", seeds,
              *seconds, failures.size(), rangesOutside.size());
  for (const std::string& failure : failures) std::printf("  %s\n", failure.c_str());
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace strandelia::testing
