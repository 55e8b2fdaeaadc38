// The random streams: repeatable for a seed, one stream per subsystem, every
// number from 0 to n reached about as often as the others.
#include "core/random_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zev2 {
namespace {

// Checks the random streams, built from a seed and a RandomSubsystem, through up_to, which
// advances the stream it is given. draws takes the stream by value, so a caller's stream stays
// where it was, and two calls from one stream give the same list. The tests check that streams
// repeat, that seeds and subsystems give distinct streams, that up_to stays in range and is even,
// and that a default stream draws numbers.
std::vector<int> draws(RandomStream stream, int count, int n) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(up_to(stream, n));
  return out;
}

TEST(RandomStream, TheSameSeedAndSubsystemGiveTheSameNumbers) {
  const RandomStream a = random_stream(42, RandomSubsystem::kSea);
  const RandomStream b = random_stream(42, RandomSubsystem::kSea);
  EXPECT_EQ(draws(a, 200, 1000), draws(b, 200, 1000));
}

TEST(RandomStream, EachSubsystemAndEachSeedHasItsOwnNumbers) {
  const RandomSubsystem all[] = {RandomSubsystem::kSea, RandomSubsystem::kEffects, RandomSubsystem::kQuiz,
                                 RandomSubsystem::kTheater};
  std::vector<std::vector<int>> seen;
  // Seeds 0 and 0xFFFFFFFF test the edges. The 16 lists of 20 draws from 0..1000000 are compared
  // pairwise, so a chance match is far too unlikely to hide a shared stream.
  for (uint32_t seed : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    for (RandomSubsystem subsystem : all) seen.push_back(draws(random_stream(seed, subsystem), 20, 1000000));
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
  }
}

TEST(RandomStream, UpToGivesZeroToNBothIncludedAndEvenly) {
  RandomStream stream = random_stream(3, RandomSubsystem::kQuiz);
  int counts[10] = {};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const int r = up_to(stream, 9);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 9);
    counts[r] += 1;
  }
  for (int c : counts) {   // 10000 each, give or take 4 %
    EXPECT_GT(c, 9600);
    EXPECT_LT(c, 10400);
  }
  // With n 0 the only possible result is 0, and a negative n also gives 0, not an error.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(up_to(stream, 0), 0);
  EXPECT_EQ(up_to(stream, -5), 0);
  int low = 2147483647, high = 0;   // the largest n still spans its whole range
  for (int i = 0; i < 400; ++i) {
    const int r = up_to(stream, 2147483647);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  // Below 1e8 is about 4.7% of the range, so 400 fair draws all missing it has a chance of about
  // e^-18.6. The same holds for the top 1e8, checked by high.
  EXPECT_LT(low, 100000000);
  EXPECT_GT(high, 2047483647);
}

TEST(RandomStream, AFreshStreamIsUsable) {
  RandomStream stream;
  // A default-constructed stream must not start at state 0, and 100 draws from 0..3 must reach
  // each of the four values.
  EXPECT_NE(stream.state, 0u);
  const std::vector<int> a = draws(stream, 100, 3);
  for (int v = 0; v <= 3; ++v) EXPECT_NE(std::count(a.begin(), a.end(), v), 0) << v;
}

}  // namespace
}  // namespace zev2
