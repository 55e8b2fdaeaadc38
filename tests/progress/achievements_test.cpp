// The achievement conditions, the earned count and the banner that announces
// changes one at a time.
#include "progress/achievements.h"

#include <gtest/gtest.h>

#include <memory>

#include "progress/progress_fixture.h"

namespace zev2 {
namespace {

using testing::new_save;

// Each case gives every one of c.kinds fish kinds the count each, then overrides kind 0 with
// first, so a single kind can fall short of the rest. Traced with ten kinds: 9 × 100 + 100 = 1000
// earns the thousand flag, while 9 × 100 + 99 = 999 does not. With no kinds at all, the all-fish
// and five-of-each flags are earned but the thousand is not.
TEST(Achievements, EatenCountsSetFlagsOneFourAndSixBothWays) {
  struct Case {
    const char* name;
    int kinds;
    int each;      // eaten count of every kind
    int first;     // eaten count of kind 0 instead
    // Expected values of the all-fish, eat-1000 and five-of-each flags after evaluation.
    int all, thousand, five;
  };
  const Case cases[] = {
      {"nothing eaten", 10, 0, 0, 0, 0, 0},
      {"one of each but kind 0", 10, 1, 0, 0, 0, 0},
      {"one of each", 10, 1, 1, 1, 0, 0},
      {"five of each", 10, 5, 5, 1, 0, 1},
      {"four of kind 0", 10, 5, 4, 1, 0, 0},
      {"a thousand", 10, 100, 100, 1, 1, 1},
      {"999", 10, 100, 99, 1, 0, 1},
      {"no fish kinds", 0, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    auto save = new_save();
    // Starting the flag at 1 lets the "nothing eaten" case show that evaluation clears it again,
    // not only raises it.
    save->achievements[kAchievementAllFish] = 1;   // assigned, not only set
    for (int k = 0; k < c.kinds; ++k) save->fish_eaten[k] = c.each;
    // The guard keeps a zero-kind case from writing kind 0.
    if (c.kinds > 0) save->fish_eaten[0] = c.first;
    evaluate_eaten_achievements(*save, c.kinds);
    EXPECT_EQ(save->achievements[kAchievementAllFish], c.all) << c.name;
    EXPECT_EQ(save->achievements[kAchievementEat1000], c.thousand) << c.name;
    EXPECT_EQ(save->achievements[kAchievementFiveOfEach], c.five) << c.name;
  }
}

// The last argument acts as the number of garbage kinds checked. In a fresh save the first eight
// count as owned, but index 8 counts only once stored.
TEST(Achievements, FlagZeroFollowsWhetherEveryGarbageKindIsOwned) {
  auto save = new_save();
  evaluate_collection_achievements(*save, 0, 8);
  EXPECT_EQ(save->achievements[kAchievementAllGarbage], 1);
  evaluate_collection_achievements(*save, 0, 9);
  EXPECT_EQ(save->achievements[kAchievementAllGarbage], 0);
  save->garbage_state[8] = kGarbageStored;
  evaluate_collection_achievements(*save, 0, 9);
  EXPECT_EQ(save->achievements[kAchievementAllGarbage], 1);
}

// Announcing flag 0 returns index 0 yet leaves earned_count at 0, and count_earned gives 2 for
// flags 0, 3 and 12, so flag 0 is never counted.
TEST(Achievements, EarningAchievementZeroAloneLeavesTheEarnedCount) {
  auto save = new_save();
  AchievementState a;
  take_announced_copy(a, save->achievements);
  EXPECT_EQ(a.earned_count, 0);
  save->achievements[0] = 1;
  EXPECT_EQ(step_achievement_banner(a, save->achievements), 0);
  EXPECT_EQ(a.earned_count, 0);
  save->achievements[3] = 1;
  save->achievements[12] = 1;
  EXPECT_EQ(count_earned(save->achievements), 2);
}

// Flags set before take_announced_copy are counted in earned_count but yield -1 (nothing to
// announce), and the banner never starts.
TEST(Achievements, FlagsEarnedBeforeTheCopyAreNotAnnounced) {
  auto save = new_save();
  save->achievements[5] = 1;
  AchievementState a;
  take_announced_copy(a, save->achievements);
  EXPECT_EQ(a.earned_count, 1);
  EXPECT_EQ(step_achievement_banner(a, save->achievements), -1);
  EXPECT_EQ(a.banner_counter, 0);
}

// Two flags set together are announced in index order, one banner per 216 frames. Index 7's banner
// is fully in by frame 15 and still shown at frame 100.
TEST(Achievements, SevenAndEightOnOneFrameAreAnnounced216FramesApart) {
  auto save = new_save();
  AchievementState a;
  take_announced_copy(a, save->achievements);
  save->achievements[7] = 1;
  save->achievements[8] = 1;
  int first = -1, second = -1;
  for (int frame = 0; frame < 600 && second < 0; ++frame) {
    const int shown = step_achievement_banner(a, save->achievements);
    if (shown == 7) first = frame;
    if (shown == 8) second = frame;
    if (frame == 15) { EXPECT_EQ(a.banner_x, 0); }   // slid in after 15 frames
    if (frame == 100) { EXPECT_EQ(a.banner_index, 7); }
  }
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second - first, 216);
  EXPECT_EQ(a.earned_count, 2);
}

// A flag dropping from 1 to 0 is a change as well: it is announced, the copy follows it down, and
// earned_count falls.
TEST(Achievements, AFlagThatFallsBackIsAnnouncedToo) {
  auto save = new_save();
  save->achievements[1] = 1;
  AchievementState a;
  take_announced_copy(a, save->achievements);
  save->achievements[1] = 0;
  EXPECT_EQ(step_achievement_banner(a, save->achievements), 1);
  EXPECT_EQ(a.announced[1], 0);
  EXPECT_EQ(a.earned_count, 0);
}

}  // namespace
}  // namespace zev2
