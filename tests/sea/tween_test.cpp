// The pose tween.
#include "sea/tween.h"

#include <gtest/gtest.h>

namespace zev2 {
namespace {

TEST(Tween, ReachesItsTargetOnTheGivenFrame) {
  struct Case {
    double from, to;
    int frames;
  } cases[] = {{0, 1, 1}, {0.3, -0.45, 7}, {-2.25, 1.4, 10}, {0, -0.15, 60}, {1.15, -0.6, 100}, {0, 0.0005, 4}};
  for (const Case& c : cases) {
    Tweens tweens;
    double v = c.from;
    int frame = 0;
    while (tween(tweens, v, 3, c.frames, c.to) == 0 && frame < 1000) ++frame;
    // The minimum step of 0.001 makes a tiny move quicker than its frames.
    const int expected = c.frames == 4 ? 1 : c.frames;
    EXPECT_EQ(frame + 1, expected) << c.from << " -> " << c.to;
    EXPECT_EQ(v, c.to);
  }
}

TEST(Tween, AtTheTargetAlreadyReportsReached) {
  Tweens tweens;
  double v = 0.5;
  EXPECT_EQ(tween(tweens, v, 0, 10, 0.5), 1);
  EXPECT_EQ(v, 0.5);
}

TEST(Tween, ANewTargetRestartsTheSlot) {
  Tweens tweens;
  double v = 0;
  tween(tweens, v, 2, 10, 1.0);          // step 0.1
  EXPECT_DOUBLE_EQ(v, 0.1);
  tween(tweens, v, 2, 10, -0.9);         // new target: step 0.1 from here
  EXPECT_DOUBLE_EQ(v, 0.0);
  tween(tweens, v, 2, 1, -0.9);          // same target: the step stays
  EXPECT_DOUBLE_EQ(v, -0.1);
}

TEST(Tween, ZeroFramesCountAsOne) {
  Tweens tweens;
  double v = 0;
  EXPECT_EQ(tween(tweens, v, 0, 0, 3.0), 1);
  EXPECT_EQ(v, 3.0);
}

}  // namespace
}  // namespace zev2
