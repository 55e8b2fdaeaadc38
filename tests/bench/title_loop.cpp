// The cost of one frame on the title screen: the game's whole loop with no
// pixels and with pixels, beside a bare loop that only clears and flips.
// Each run times 10,000 frames after the splash under the virtual clock.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/scripted_run.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSplashFrames = 130;
constexpr int kTimedFrames = 10000;

struct Timing {
  Clock::time_point start;
  double seconds = 0;
};

void configure(plat::Video video) {
  plat::configure(zev2::testing::scripted_run_options(video));
}

void begin(zev2::Game&, int frame, void* user) {
  plat::set_virtual_time_ms(static_cast<int64_t>(frame) * 1000 / 60);
  if (frame == kSplashFrames) static_cast<Timing*>(user)->start = Clock::now();
}

// The start-up frame measurement flips until 500 ms have passed: the virtual
// clock moves one frame a flip so that it ends.
void start_up_flip(int flips, void*) { plat::set_virtual_time_ms(static_cast<int64_t>(flips) * 1000 / 60); }

bool end(zev2::Game&, int frame, void* user) {
  if (frame + 1 < kSplashFrames + kTimedFrames) return true;
  auto* timing = static_cast<Timing*>(user);
  timing->seconds = std::chrono::duration<double>(Clock::now() - timing->start).count();
  return false;
}

void report(benchmark::State& state, double seconds) {
  state.SetIterationTime(seconds);
  state.counters["us_per_frame"] = seconds * 1e6 / kTimedFrames;
}

void title_loop(benchmark::State& state, plat::Video video) {
  for (auto _ : state) {
    configure(video);
    Timing timing;
    zev2::FrameHooks hooks;
    hooks.begin_frame = begin;
    hooks.end_frame = end;
    hooks.start_up_flip = start_up_flip;
    hooks.skip_waits = true;
    hooks.user = &timing;
    zev2::set_frame_hooks(&hooks);
    zev2::run_game();
    zev2::set_frame_hooks(nullptr);
    report(state, timing.seconds);
  }
}

void bare_loop(benchmark::State& state, plat::Video video) {
  for (auto _ : state) {
    configure(video);
    plat::set_logical_size(960, 540);
    if (plat::init() != 0) {
      state.SkipWithError("the platform did not start");
      return;
    }
    const auto start = Clock::now();
    for (int frame = 0; frame < kTimedFrames; ++frame) {
      plat::clear_screen();
      plat::flip();
      plat::pump();
    }
    report(state, std::chrono::duration<double>(Clock::now() - start).count());
    plat::shutdown();
  }
}

BENCHMARK_CAPTURE(title_loop, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(title_loop, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
