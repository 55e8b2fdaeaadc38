// The cost of the busiest sea: every frame the fish pool (with the four event
// creatures), the garbage pool, the shot pool and every effect pool are
// topped up to full, on screen, behind the title. The game's whole loop is
// timed with no pixels and with pixels, beside a bare loop that only clears
// and flips. Each run times 3,000 frames after the splash under the virtual
// clock.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "sea/shots.h"
#include "support/scripted_run.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSplashFrames = 130;
constexpr int kTimedFrames = 3000;

struct Timing {
  Clock::time_point start;
  double seconds = 0;
};

void configure(plat::Video video) {
  plat::configure(zev2::testing::scripted_run_options(video));
}

// The creature pictures of the event folder, by creature kind 110..113.
void creature_pictures(const zev2::SeaBackgrounds& bg, int kind, int* a) {
  for (int i = 0; i < bg.event_count; ++i) {
    const zev2::EventEntry& e = bg.events[i];
    if (e.type != kind - 109) continue;
    a[0] = e.picture;
    a[1] = e.label;
    a[2] = e.knocked;
    a[3] = e.garbage;
    return;
  }
}

// Every pool full, everything on screen.
void fill_the_sea(zev2::SeaState& sea, int frame) {
  using namespace zev2;
  const int h = sea.link.screen_h;
  for (int i = 0; i < kFishPoolSize; ++i) {
    const int kind = i < 4 ? 110 + i : (i < 8 ? 100 + i : i % sea.fish->count);
    int a[4] = {0, 0, 0, 0};
    if (kind >= 110) creature_pictures(*sea.backgrounds, kind, a);
    const int slot = world(sea, world_op::kSpawnFish, kind, 0, 0, a[0], a[1], a[2], a[3]);
    if (slot < 0) break;
    FishRecord& f = sea.pools->fish[slot];
    f.x = 120 + (slot * 137) % 800;
    if (kind < 110) f.y = 90 + (slot * 53) % (h - 180);
    f.hit = 1;
    if (slot % 3 == 0 && kind < 100) f.hp = 0;   // some knocked out, floating up
  }
  for (int i = 0; i < kGarbagePoolSize; ++i) {
    world(sea, world_op::kThrowGarbage, 0, 200 + (frame * 7 + i * 29) % 300, 150 + (i * 41) % 300, i % 2);
  }
  for (int i = 0; i < kShotPoolSize; ++i) {
    spawn_shot_into(sea, sea.pools->shots[i], 1 + (i + frame) % kShotKinds, 300 + (i * 97) % 600,
                    60 + (i * 37) % (h - 120));
  }
  for (int i = 0; i < kBubblePoolSize; ++i) spawn_bubble(sea, 1 + i % 4, 100 + i * 40, h - 40);
  for (int i = 0; i < kBurstPoolSize; ++i) spawn_burst(sea, 1 + i % 6, 100 + i * 55, 200);
  for (int i = 0; i < kSmokePoolSize; ++i) spawn_smoke(sea, 1 + i % 2, 60 + i * 28, 300, 1.0);
  for (int i = 0; i < kSparklePoolSize; ++i) spawn_sparkle(sea, 1 + i % 2, 60 + i * 28, 400, 1.0);
}

void begin(zev2::Game& game, int frame, void* user) {
  plat::set_virtual_time_ms(static_cast<int64_t>(frame) * 1000 / 60);
  if (frame >= kSplashFrames) fill_the_sea(game.sea, frame);
  if (frame == kSplashFrames) static_cast<Timing*>(user)->start = Clock::now();
}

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

void busy_sea(benchmark::State& state, plat::Video video) {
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

BENCHMARK_CAPTURE(busy_sea, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(busy_sea, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
