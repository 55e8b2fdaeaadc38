// Frame period measurement and the 16 ms pacing of fast displays.
#include "app/pacing.h"

namespace zev2 {

// Counts flips for 500 ms after a first flip, then divides: about 60 flips on a 120 Hz display
// give 500 / 60 = 8 ms, and about 30 on 60 Hz give 16.
int measure_frame_period(const FrameClock& clock) {
  clock.flip(clock.user);
  const int start = clock.now_ms(clock.user);
  clock.flip(clock.user);
  int flips = 1;
  while (clock.now_ms(clock.user) - start < kMeasureWindowMs) {
    if (!clock.flip(clock.user)) break;   // no display to wait for: stop counting
    ++flips;
  }
  // A flip that fails at once leaves flips at 1, so the period comes out as 500.
  return kMeasureWindowMs / flips;
}

int pacing_wait_ms(int measured_period, int now, int pacing_timestamp) {
  // Only periods under 16 are paced; a period of 8 with now at 1010 and the stamp at 1000 waits 6
  // ms.
  if (measured_period >= kPacedFrameMs) return 0;
  const int left = kPacedFrameMs - (now - pacing_timestamp);
  return left > 0 ? left : 0;
}

void pace_and_flip_frame(const FrameClock& clock, const FrameSleep& sleep, int measured_period,
                         int& pacing_timestamp) {
  if (measured_period < kPacedFrameMs) {
    const int wait = pacing_wait_ms(measured_period, clock.now_ms(clock.user), pacing_timestamp);
    if (wait > 0) sleep.sleep_ms(wait, sleep.user);
    // Stamped after the sleep, so the next frame's 16 ms count from when this one was let go;
    // slower displays never touch the stamp.
    pacing_timestamp = clock.now_ms(clock.user);
  }
  clock.flip(clock.user);
}

}  // namespace zev2
