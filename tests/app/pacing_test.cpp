// Frame period measurement and pacing, against a fake clock and display.
#include "app/pacing.h"

#include <gtest/gtest.h>

namespace zev2 {
namespace {

// A display refreshing every period_us microseconds: a flip waits for the
// next refresh.
struct FakeDisplay {
  long long now_us = 0;
  long long period_us = 16667;
  bool flips_work = true;
  int flips = 0;

  void wait_for_refresh() { now_us = (now_us / period_us + 1) * period_us; }
  void sleep_ms(int ms) { now_us += ms * 1000LL; }
  int now_ms() const { return static_cast<int>(now_us / 1000); }
};

int fake_now(void* user) { return static_cast<FakeDisplay*>(user)->now_ms(); }
bool fake_flip(void* user) {
  auto* display = static_cast<FakeDisplay*>(user);
  if (!display->flips_work) return false;
  display->wait_for_refresh();
  display->flips += 1;
  return true;
}

void fake_sleep(int ms, void* user) { static_cast<FakeDisplay*>(user)->sleep_ms(ms); }

int measure(FakeDisplay& display) { return measure_frame_period({fake_now, fake_flip, &display}); }

TEST(Pacing, MeasuredPeriodOfCommonDisplays) {
  struct Case {
    long long period_us;
    int expected_ms;
  };
  const Case cases[] = {{16667, 16}, {6944, 6}, {8333, 8}, {33333, 33}};
  for (const Case& c : cases) {
    FakeDisplay display;
    display.period_us = c.period_us;
    display.now_us = 1234;
    EXPECT_EQ(measure(display), c.expected_ms) << c.period_us;
  }
}

TEST(Pacing, MeasurementCountsAtLeastOneFlip) {
  FakeDisplay display;
  display.flips_work = false;   // the clock never moves and no flip succeeds
  EXPECT_EQ(measure(display), 500);
}

// Runs the loop's end of frame (pacing, then the flip) after work_ms of work
// for one second of the fake clock and counts the frames.
int frames_in_one_second(long long refresh_us, int work_ms) {
  FakeDisplay display;
  display.period_us = refresh_us;
  const int period = measure(display);
  int timestamp = display.now_ms();
  const long long start = display.now_us;
  int frames = 0;
  while (display.now_us - start < 1000000) {
    display.sleep_ms(work_ms);
    pace_and_flip_frame({fake_now, fake_flip, &display}, {fake_sleep, &display}, period, timestamp);
    ++frames;
  }
  return frames;
}

TEST(Pacing, A144HzDisplayStillRunsAboutSixtyFrames) {
  const int frames = frames_in_one_second(6944, 2);
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 64);
}

TEST(Pacing, A60HzDisplayIsPacedByItsRefreshAlone) {
  EXPECT_EQ(pacing_wait_ms(16, 100, 0), 0);
  const int frames = frames_in_one_second(16667, 2);
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
}

TEST(Pacing, WaitIsWhatIsLeftOfSixteenMilliseconds) {
  EXPECT_EQ(pacing_wait_ms(6, 1005, 1000), 11);
  EXPECT_EQ(pacing_wait_ms(6, 1016, 1000), 0);
  EXPECT_EQ(pacing_wait_ms(6, 1030, 1000), 0);   // a slow frame never waits
}

}  // namespace
}  // namespace zev2
