// The cost of one frame on the title screen: the game's whole loop with no
// pixels and with pixels, beside a bare loop that only clears and flips.
// Each run times 10,000 frames after the splash under the virtual clock.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "bench/frame_timing.h"

namespace {

constexpr int kSplashFrames = 130;
constexpr int kTimedFrames = 10000;

void begin(zev2::Game&, int frame, void* user) { bench::begin_timed_frame(frame, user); }

void title_loop(benchmark::State& state, plat::Video video) {
  bench::time_game_frames(state, video, kSplashFrames, kTimedFrames, begin);
}

void bare_loop(benchmark::State& state, plat::Video video) { bench::time_bare_loop(state, video, kTimedFrames); }

BENCHMARK_CAPTURE(title_loop, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(title_loop, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
