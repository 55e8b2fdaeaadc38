// The splash fade and the overlay levels.
#include "app/fade.h"

#include <gtest/gtest.h>

#include <vector>

namespace zev2 {
namespace {

TEST(Splash, FadesInOverFourteenFramesAndOutOverElevenFramesAfterFrame120) {
  Splash splash;
  std::vector<int> levels;
  bool over = false;
  while (!over) {
    over = advance_splash_fade(splash);
    levels.push_back(splash.fade_level);
    ASSERT_LT(levels.size(), 1000u);
  }
  // 119 fade-in frames, then the fade-out to darkness.
  ASSERT_EQ(levels.size(), 130u);
  EXPECT_EQ(levels[0], 13);
  EXPECT_EQ(levels[13], 0);
  EXPECT_EQ(levels[118], 0);
  const std::vector<int> fade_out(levels.begin() + 119, levels.end());
  EXPECT_EQ(fade_out, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 14}));
}

TEST(Splash, FadeOutReportsDarknessOnlyAtFourteen) {
  int level = 11;
  EXPECT_FALSE(fade_out(level));   // 11 + 1 is above 7: + 1 more
  EXPECT_EQ(level, 13);
  EXPECT_TRUE(fade_out(level));    // 15 is clamped
  EXPECT_EQ(level, kFadeDark);
}

TEST(Overlay, LevelsStayInTheirRange) {
  int level = 0;
  lower_level(level);
  EXPECT_EQ(level, 0);
  for (int i = 0; i < 20; ++i) raise_level(level, kMenuOverlayTop);
  EXPECT_EQ(level, kMenuOverlayTop);
}

}  // namespace
}  // namespace zev2
