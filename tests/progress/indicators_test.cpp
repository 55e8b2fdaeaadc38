// The dive score counter, the strong-throw banner's shake, the ready notice
// and the shadow overlay's pictures.
#include "progress/indicators.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game.h"
#include "app/progress_link.h"

namespace zev2 {
namespace {

TEST(ScoreCounter, ACatchOf1200PopsInAtFullScaleAndCountsUp) {
  ScoreCounter c;
  double scale = step_score_counter(c, 1200, 0);
  EXPECT_DOUBLE_EQ(c.target, 1200);
  EXPECT_DOUBLE_EQ(c.target_scale, 1.0);
  EXPECT_NEAR(c.shown, 1200 * 0.04 + 0.07, 1e-9);
  EXPECT_EQ(c.level, 1);
  EXPECT_NEAR(scale, 0.2, 1e-9);   // level 1 of 5 of the pop-in
  double previous = c.shown;
  for (int frame = 2; frame <= 15; ++frame) {
    scale = step_score_counter(c, 0, 0);
    EXPECT_NEAR(c.shown - previous, (1200 - previous) * 0.04 + 0.07, 1e-9) << frame;
    previous = c.shown;
  }
  EXPECT_EQ(c.level, 15);
  EXPECT_DOUBLE_EQ(scale, 1.0);
  // A second catch while counting raises the total without a new pop-in; the
  // counter takes the small catch's size at once.
  scale = step_score_counter(c, 50, 0);
  EXPECT_DOUBLE_EQ(c.target, 1250);
  EXPECT_EQ(c.level, 15);
  EXPECT_DOUBLE_EQ(scale, 0.6);
  for (int frame = 0; frame < 400; ++frame) step_score_counter(c, 0, 0);
  EXPECT_DOUBLE_EQ(c.shown, 1250);
  EXPECT_EQ(c.score, 1250);
}

TEST(ScoreCounter, TheAnchorSlidesFrom964To958AndStays) {
  ScoreCounter c;
  step_score_counter(c, 1200, 0);
  EXPECT_EQ(score_counter_x(c), 964);
  for (int frame = 2; frame <= 7; ++frame) step_score_counter(c, 0, 0);
  EXPECT_EQ(score_counter_x(c), 958);
  for (int frame = 8; frame <= 40; ++frame) {
    step_score_counter(c, 0, 0);
    EXPECT_EQ(score_counter_x(c), 958) << frame;
  }
}

TEST(ScoreCounter, PopInScaleFollowsTheSizeOfTheCatch) {
  const struct {
    int points;
    double scale;
  } cases[] = {{1, 0.6}, {100, 0.6}, {101, 0.65}, {300, 0.65}, {301, 0.75}, {700, 0.75}, {701, 0.85}, {1000, 0.85}, {1001, 1.0}};
  for (const auto& c : cases) {
    ScoreCounter counter;
    step_score_counter(counter, c.points, 0);
    EXPECT_DOUBLE_EQ(counter.target_scale, c.scale) << c.points;
    EXPECT_DOUBLE_EQ(counter.scale, c.scale) << c.points;
  }
}

// A 20-yen catch after a big one has faded out: the counter pops in small.
TEST(ScoreCounter, ASmallCatchPopsInAtItsSmallSize) {
  ScoreCounter c;
  step_score_counter(c, 1200, 0);
  for (int i = 0; i < 1000 && (c.level > 0 || c.shown < c.target); ++i) step_score_counter(c, 0, 0);
  ASSERT_EQ(c.level, 0);
  double scale = step_score_counter(c, 20, 0);
  EXPECT_NEAR(scale, 0.6 / 5, 1e-9);   // level 1 of the pop-in
  for (int i = 0; i < 100 && c.level < 15; ++i) scale = step_score_counter(c, 0, 0);
  ASSERT_EQ(c.level, 15);
  EXPECT_DOUBLE_EQ(scale, 0.6);
  // The next big catch grows it again, 0.1 a frame.
  step_score_counter(c, 1200, 0);
  EXPECT_DOUBLE_EQ(c.scale, 0.7);
  for (int i = 0; i < 5; ++i) scale = step_score_counter(c, 0, 0);
  EXPECT_DOUBLE_EQ(scale, 1.0);
}

TEST(ScoreCounter, FadesOutAfterSixtyIdleFramesAndResets) {
  ScoreCounter c;
  step_score_counter(c, 5, 0);
  int frames = 1;
  while (c.shown < c.target) {
    step_score_counter(c, 0, 0);
    ++frames;
  }
  const int top_level = c.level;
  for (int i = 0; i < 60; ++i) step_score_counter(c, 0, 0);
  EXPECT_EQ(c.level, top_level);
  double scale = 1;
  for (int i = 0; i < 20 && c.level > 0; ++i) scale = step_score_counter(c, 0, 0);
  EXPECT_EQ(c.level, 0);
  EXPECT_DOUBLE_EQ(scale, 0);
  EXPECT_DOUBLE_EQ(c.scale, 1.0);
  step_score_counter(c, 0, 1);
  EXPECT_DOUBLE_EQ(c.shown, 0);
  EXPECT_DOUBLE_EQ(c.target, 0);
}

TEST(StrongBanner, ShakesTheSwimmerFromStepFiveToEleven) {
  StrongBanner b;
  start_strong_banner(b, 200, 300);
  int shakes[40] = {};
  int frames = 0;
  while (b.active && frames < 40) {
    step_strong_banner(b);
    shakes[b.step] = b.shake_y;
    ++frames;
  }
  const int expected[] = {0, 0, 0, 0, 0, -5, -8, -9, -11, -9, -8, -5, 0, 0};
  for (int step = 0; step < 14; ++step) EXPECT_EQ(shakes[step], expected[step]) << step;
  EXPECT_EQ(frames, 4 + 19);   // four ticks before the steps, then 19 steps
  EXPECT_EQ(b.shake_x, 0);
}

TEST(ReadyNotice, ToldTheGaugeWasSpentAtFrameFiftyItJumpsToItsClosingFrames) {
  ReadyNotice n;
  ready_notice_gauge_full(n, 100, 100, nullptr);
  for (int i = 0; i < 80; ++i) step_ready_notice(n, 100, 100, nullptr);
  EXPECT_EQ(n.counter, 50);
  arm_ready_notice(n);
  EXPECT_EQ(n.counter, 100);
  EXPECT_EQ(n.state, 2);
  // Armed again, it is still in its closing frames: it shows them and ends.
  ready_notice_gauge_full(n, 100, 100, nullptr);
  int variants[6] = {};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(step_ready_notice(n, 100, 100, nullptr));
    variants[i] = n.variant;
  }
  EXPECT_EQ(n.counter, 105);
  EXPECT_FALSE(step_ready_notice(n, 100, 100, nullptr));
  EXPECT_EQ(n.state, 0);
  EXPECT_EQ(n.counter, -30);
  const int expected[] = {3, 3, 4, 4, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(variants[i], expected[i]) << i;
}

TEST(ReadyNotice, ItsFirstThirtyFramesAreInvisibleAndItsSoundComesAtFrameFive) {
  ReadyNotice n;
  ready_notice_gauge_full(n, 400, 200, nullptr);
  int first_drawn = -1, sound_at = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    bool sound = false;
    const bool drawn = step_ready_notice(n, 400, 200, &sound);
    if (drawn && first_drawn < 0) first_drawn = frame;
    if (sound) sound_at = frame;
  }
  EXPECT_EQ(first_drawn, 31);
  EXPECT_EQ(sound_at, 35);
  EXPECT_DOUBLE_EQ(n.scale, 1.0);   // frame 10 of the pop-in
  // A notice not armed ignores the full gauge.
  ReadyNotice idle;
  idle.state = 0;
  ready_notice_gauge_full(idle, 0, 0, nullptr);
  EXPECT_EQ(idle.state, 0);
}

TEST(ShadowOverlay, DensityPicksThePicture) {
  const int expected[] = {-1, 4, 3, 2, 1, 0, -1};
  for (int v = 0; v <= 6; ++v) EXPECT_EQ(shadow_variant(v), expected[v]) << v;
}

// The swimmer tells the notice its gauge is full again while it shows: that
// counts as the notice's frame step, sound 12 at frame 5 included.
TEST(ReadyNotice, AFullGaugeWhileShowingStepsItWithItsSound) {
  auto game = std::make_unique<Game>();
  ReadyNotice& n = game->progress.ready;
  ready_notice_gauge_full(n, 400, 200, nullptr);
  n.counter = 4;
  game->sea.requests.ready_notice = 1;
  take_indicator_requests(*game);
  EXPECT_EQ(n.counter, 5);
  EXPECT_EQ(game->sounds.flags[12], 1);
}

}  // namespace
}  // namespace zev2
