// The game's own sine, cosine and arc tangent: close to the C library's, and
// the same bits on every build (gcc, clang, MinGW), which the library's are not.
#include "core/game_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace zev2 {
namespace {

constexpr double kUnit = std::numeric_limits<double>::epsilon();   // 2^-52

TEST(GameMath, StaysWithinAFewUnitsInTheLastPlaceOfTheLibrary) {
  double worst_sin = 0, worst_cos = 0, worst_atan2 = 0;
  // Angles as the game makes them and well beyond (to 20000), small ones
  // near zero, and multiples of pi / 2, where the reduction must be exact.
  // Larger angles are left out: there the C libraries disagree among
  // themselves (Wine's by up to 2e-15 at 1.5e6).
  for (int i = -200000; i <= 200000; ++i) {
    for (const double x : {i * 0.0173, i * 0.1, i * 1e-7, i * 0.5 * 3.141592653589793}) {
      worst_sin = std::fmax(worst_sin, std::fabs(game_sin(x) - std::sin(x)));
      worst_cos = std::fmax(worst_cos, std::fabs(game_cos(x) - std::cos(x)));
    }
    // Directions of every quadrant, steep and flat ones.
    const double y = (i % 1000) * 0.731, x = (i / 1000) * 1.37 + 0.01;
    for (const auto& [dy, dx] : {std::pair{y, x}, {x, y}, {y * 1e-6, -x}, {-y, x * 1e-6}}) {
      worst_atan2 = std::fmax(worst_atan2, std::fabs(game_atan2(dy, dx) - std::atan2(dy, dx)));
    }
  }
  EXPECT_LE(worst_sin, 2 * kUnit);
  EXPECT_LE(worst_cos, 2 * kUnit);
  EXPECT_LE(worst_atan2, 4 * kUnit);
  EXPECT_TRUE(std::isnan(game_sin(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(game_cos(std::numeric_limits<double>::quiet_NaN())));
}

TEST(GameMath, ArcTangentOfZerosAndInfinitiesFollowsTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double y : {0.0, -0.0, 1.0, -1.0, inf, -inf}) {
    for (const double x : {0.0, -0.0, 1.0, -1.0, inf, -inf}) {
      const double want = std::atan2(y, x), got = game_atan2(y, x);
      EXPECT_NEAR(got, want, 4 * kUnit) << y << ", " << x;
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << y << ", " << x;
    }
  }
  EXPECT_TRUE(std::isnan(game_atan2(std::numeric_limits<double>::quiet_NaN(), 1)));
}

// The bits every build must give: a build whose compiler or flags change one
// of them would send the sea's shots and limbs another way.
TEST(GameMath, GivesTheSameBitsOnEveryBuild) {
  struct Case {
    double x, sin, cos;
  };
  const Case cases[] = {
      {1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
      {-2.5, -0x1.326af0dcfcabp-1, -0x1.9a2f7ef858b7dp-1},
      {0.785398, 0x1.6a09e28779cbp-1, 0x1.6a09ea486da3fp-1},
      {100.0, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1},
      {12345.678, -0x1.687d5890974a5p-1, 0x1.6b94c3bbe24b7p-1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game_sin(c.x), c.sin) << c.x;
    EXPECT_EQ(game_cos(c.x), c.cos) << c.x;
  }
  EXPECT_EQ(game_atan2(-3.0, -4.0), -0x1.3fc176b7a856p+1);
  EXPECT_EQ(game_atan2(7.0, 0.5), 0x1.7fde80870c2ap+0);
}

}  // namespace
}  // namespace zev2
