// Frame pacing: the display's frame period measured once at start-up, and the
// extra wait that keeps fast displays (above about 60 Hz) at 60 frames a
// second. The flip itself waits for the display.
#pragma once

namespace zev2 {

constexpr int kPacedFrameMs = 16;       // frame length kept on fast displays
constexpr int kMeasureWindowMs = 500;   // how long the start-up measurement flips

// The clock and flip the measurement uses (the platform's, or a test's).
struct FrameClock {
  int (*now_ms)(void* user);
  bool (*flip)(void* user);
  void* user;
};

// Flips once, notes the clock, flips once more and keeps flipping until 500 ms
// have passed since the note; returns 500 / flips (at least one flip counted).
int measure_frame_period(const FrameClock& clock);

// Milliseconds to sleep at the end of a frame: on a display faster than 60 Hz,
// what is left of 16 ms since the last paced frame; otherwise 0.
int pacing_wait_ms(int measured_period, int now, int pacing_timestamp);

// The sleep the end of a frame uses (the platform's, or a test's).
struct FrameSleep {
  void (*sleep_ms)(int ms, void* user);
  void* user;
};

// The end of every frame: on a display faster than 60 Hz, sleeps what is left
// of 16 ms since the last paced frame and notes the time as the new
// timestamp; then flips, which waits for the display.
void pace_and_flip_frame(const FrameClock& clock, const FrameSleep& sleep, int measured_period,
                         int& pacing_timestamp);

}  // namespace zev2
