// The flush boost: its delay, its speed curve, the queue of a later press,
// its sound and bursts, and the lever badge.
#include "progress/flush_boost.h"

#include <gtest/gtest.h>

#include <vector>

namespace zev2 {
namespace {

// Speed starts at 1.2, the sea speed the boost must return to.
struct SeaLog {
  double speed = 1.2;
  std::vector<int> sounds;
  std::vector<int> burst_kinds;
};

// A fixed zero makes the bursts' random choices repeatable.
int no_random(int, void*) { return 0; }
void log_burst(int kind, double, double, void* user) { static_cast<SeaLog*>(user)->burst_kinds.push_back(kind); }
void log_sound(int id, void* user) { static_cast<SeaLog*>(user)->sounds.push_back(id); }

// Each callback receives user, which points back at the log, so the test can read the sea speed,
// sounds and bursts afterwards.
FlushSea sea_of(SeaLog& log) {
  FlushSea sea;
  sea.sea_speed = &log.speed;
  sea.random = no_random;
  sea.burst = log_burst;
  sea.sound = log_sound;
  sea.user = &log;
  return sea;
}

// Traces one whole boost. Speed is still 1.2 at boost 31 and has gained 2 × 0.08 by boost 33. It
// peaks at 6.2, and the boost ends after frame 200 with speed and surface back at rest. Exactly
// one sound (24) and eight bursts occur, and the idle count first rises on the step after the end.
TEST(FlushBoost, APressStartsABoostAfter45FramesThatClimbsTo6Point2AndFallsBack) {
  SeaLog log;
  FlushBoost f;
  press_flush(f);
  int started = -1, top_reached = -1, ended = -1;
  double top = 0;
  for (int frame = 1; frame < 2000 && ended < 0; ++frame) {
    step_flush_boost(f, sea_of(log));
    if (started < 0 && f.boost > 0) started = frame;
    if (log.speed > top) top = log.speed;
    if (top_reached < 0 && log.speed >= 6.2 - 1e-9) top_reached = frame;
    if (started > 0 && f.boost == 0) ended = frame;
    if (f.boost == 31) { EXPECT_DOUBLE_EQ(log.speed, 1.2); }
    if (f.boost == 33) { EXPECT_NEAR(log.speed, 1.2 + 2 * 0.08, 1e-9); }
  }
  EXPECT_EQ(started, 1);   // the press set the timer to 45
  EXPECT_NEAR(top, 6.2, 1e-9);
  EXPECT_GT(top_reached, 0);
  EXPECT_GT(ended, 200);
  EXPECT_DOUBLE_EQ(log.speed, 1.2);
  EXPECT_DOUBLE_EQ(f.surface_offset, 0);
  EXPECT_EQ(log.sounds, std::vector<int>{24}) << "the flush sound";
  EXPECT_EQ(log.burst_kinds.size(), 8u);
  EXPECT_EQ(f.idle, 0);
  step_flush_boost(f, sea_of(log));
  EXPECT_EQ(f.idle, 1);
}

// A request made on death needs 44 steps before the boost becomes nonzero, whereas a press starts
// it on the first step.
TEST(FlushBoost, ADeathAsksForABoost44FramesLater) {
  SeaLog log;
  FlushBoost f;
  request_flush_after_delay(f);
  int frame = 0;
  while (f.boost == 0 && frame < 100) {
    step_flush_boost(f, sea_of(log));
    ++frame;
  }
  EXPECT_EQ(frame, 44);
}

// While boost is below 81, a press changes nothing and leaves timer at 0. From 81 on, a press is
// queued and the lever shows state 1. The queued boost begins on the second step after the boost
// returns to 0, clearing queued and setting the lever to 2.
TEST(FlushBoost, PressesInTheFirst80FramesAreIgnoredLaterOnesQueued) {
  SeaLog log;
  FlushBoost f;
  press_flush(f);
  step_flush_boost(f, sea_of(log));
  while (f.boost < 50) step_flush_boost(f, sea_of(log));
  press_flush(f);
  EXPECT_EQ(f.queued, 0);
  while (f.boost < 81) step_flush_boost(f, sea_of(log));
  EXPECT_EQ(f.timer, 0);   // the ignored press left nothing behind
  press_flush(f);
  EXPECT_EQ(f.queued, 1);
  EXPECT_EQ(f.lever.state, 1);
  while (f.boost != 0) step_flush_boost(f, sea_of(log));
  step_flush_boost(f, sea_of(log));   // idle again
  step_flush_boost(f, sea_of(log));   // the queued boost starts
  EXPECT_GT(f.boost, 0);
  EXPECT_EQ(f.queued, 0);
  EXPECT_EQ(f.lever.state, 2);
}

// The expected peak is 49 × 0.65 + 20 × 0.3 = 37.85, under 38, so the ternary picks that sum
// rather than the cap.
TEST(FlushBoost, TheSurfaceRisesAndStaysWithin38) {
  SeaLog log;
  FlushBoost f;
  press_flush(f);
  double top = 0;
  for (int frame = 0; frame < 400; ++frame) {
    step_flush_boost(f, sea_of(log));
    if (f.surface_offset > top) top = f.surface_offset;
    EXPECT_GE(f.surface_offset, 0);
    EXPECT_LE(f.surface_offset, kSurfaceLiftMax);
  }
  EXPECT_NEAR(top, 49 * 0.65 + 20 * 0.3 > 38 ? 38 : 49 * 0.65 + 20 * 0.3, 1e-9);
}

TEST(LeverBadge, PopsInTurnsAndGoesAway) {
  LeverBadge lever;
  EXPECT_FALSE(step_lever_badge(lever));
  set_lever_state(lever, kLeverRunning);
  const double scales[] = {0.2, 0.4, 0.6, 0.8, 1.0, 1.08, 1.12, 1.14, 1.12, 1.08, 1.0};
  for (double s : scales) {
    EXPECT_TRUE(step_lever_badge(lever));
    EXPECT_NEAR(lever.scale, s, 1e-9);
  }
  int frames = 11;
  while (step_lever_badge(lever)) ++frames;
  EXPECT_EQ(frames, 39);
  EXPECT_EQ(lever.variant, 5);
  EXPECT_EQ(lever.state, 0);
}

}  // namespace
}  // namespace zev2
