// What the frame benchmarks share: the game's own loop timed over a run of
// frames after the splash under the virtual clock, and a bare loop that only
// clears and flips, both reported as a time a frame.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frame_hooks.h"
#include "platform/platform.h"
#include "support/scripted_run.h"

namespace bench {

using Clock = std::chrono::steady_clock;

struct FrameTiming {
  int first = 0;    // the first timed frame
  int frames = 0;   // how many frames are timed
  Clock::time_point start;
  double seconds = 0;
};

// The window size asked with --size WxH: the game's full screen at that
// size, a real window when there is an X display (DISPLAY), else SDL's
// off-screen one. 0 x 0: the scripted runs' own (a hidden window).
struct WindowSize {
  int w = 0, h = 0;
};

inline WindowSize& window_size() {
  static WindowSize size;
  return size;
}

// Takes --size WxH out of the arguments (before the benchmark library reads
// them); false when its value is not a size.
inline bool take_size_option(int* argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < *argc) {
      WindowSize& s = window_size();
      if (std::sscanf(argv[++i], "%dx%d", &s.w, &s.h) != 2 || s.w < 160 || s.h < 90 || s.w > 7680 ||
          s.h > 4320) {
        std::fprintf(stderr, "--size wants WxH, such as 1920x1080\n");
        return false;
      }
    } else {
      argv[kept++] = argv[i];
    }
  }
  *argc = kept;
  return true;
}

inline plat::RunOptions run_options(plat::Video video) {
  plat::RunOptions o = zev2::testing::scripted_run_options(video);
  const WindowSize& s = window_size();
  if (s.w > 0 && video != plat::Video::kNone) {
    o.monitor_w = s.w;
    o.monitor_h = s.h;
    if (std::getenv("DISPLAY")) o.video = plat::Video::kWindow;
  }
  return o;
}

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline void report_frames(benchmark::State& state, double seconds, int frames) {
  state.SetIterationTime(seconds);
  state.counters["us_per_frame"] = seconds * 1e6 / frames;
}

// For a begin-frame hook whose user is the FrameTiming: the clock of the frame,
// and the watch started on the first timed frame.
inline void begin_timed_frame(int frame, void* user) {
  zev2::testing::set_clock_to_frame(frame);
  auto* timing = static_cast<FrameTiming*>(user);
  if (frame == timing->first) timing->start = Clock::now();
}

inline bool end_timed_frame(zev2::Game&, int frame, void* user) {
  auto* timing = static_cast<FrameTiming*>(user);
  if (frame + 1 < timing->first + timing->frames) return true;
  timing->seconds = seconds_since(timing->start);
  return false;
}

// The game's loop from start-up to the end of the timed frames; begin is the
// benchmark's begin-frame hook (it calls begin_timed_frame).
inline void time_game_frames(benchmark::State& state, plat::Video video, int first, int frames,
                             void (*begin)(zev2::Game&, int, void*)) {
  for (auto _ : state) {
    plat::configure(run_options(video));
    FrameTiming timing{first, frames};
    zev2::FrameHooks hooks;
    hooks.begin_frame = begin;
    hooks.end_frame = end_timed_frame;
    hooks.user = &timing;
    zev2::testing::run_game_with_hooks(hooks);
    report_frames(state, timing.seconds, frames);
  }
}

inline void time_bare_loop(benchmark::State& state, plat::Video video, int frames) {
  for (auto _ : state) {
    plat::configure(run_options(video));
    plat::set_logical_size(960, 540);
    if (plat::init() != 0) {
      state.SkipWithError("the platform did not start");
      return;
    }
    if (window_size().w > 0 && video != plat::Video::kNone) {
      plat::set_window_position(0, 0);
      plat::set_window_size(window_size().w, window_size().h);
    }
    const auto start = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
      plat::clear_screen();
      plat::flip();
      plat::pump();
    }
    report_frames(state, seconds_since(start), frames);
    plat::shutdown();
  }
}

}  // namespace bench
