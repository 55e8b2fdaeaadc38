// The cost of the busiest sea: every frame the fish pool (with the four event
// creatures), the garbage pool, the shot pool and every effect pool are
// topped up to full, on screen, behind the title. The game's whole loop is
// timed with no pixels and with pixels, beside a bare loop that only clears
// and flips. Each run times 3,000 frames after the splash under the virtual
// clock. --size WxH runs the pixel runs full screen at that size (see
// bench::take_size_option).
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "bench/frame_timing.h"
#include "sea/shots.h"

namespace {

constexpr int kSplashFrames = 130;
constexpr int kTimedFrames = 3000;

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
    const int slot = spawn_fish(sea, kind, 0, 0, {a[0], a[1], a[2], a[3]});
    if (slot < 0) break;
    FishRecord& f = sea.pools->fish[slot];
    f.x = 120 + (slot * 137) % 800;
    if (kind < 110) f.y = 90 + (slot * 53) % (h - 180);
    f.hit = 1;
    if (slot % 3 == 0 && kind < 100) f.hp = 0;   // some knocked out, floating up
  }
  for (int i = 0; i < kGarbagePoolSize; ++i) {
    throw_garbage(sea, 200 + (frame * 7 + i * 29) % 300, 150 + (i * 41) % 300, i % 2);
  }
  for (int i = 0; i < kShotPoolSize; ++i) {
    spawn_shot_into(sea, sea.pools->shots[i], shot_kind_of(1 + (i + frame) % kShotKinds),
                    300 + (i * 97) % 600, 60 + (i * 37) % (h - 120));
  }
  for (int i = 0; i < kBubblePoolSize; ++i) spawn_bubble(sea, 1 + i % 4, 100 + i * 40, h - 40);
  for (int i = 0; i < kBurstPoolSize; ++i) spawn_burst(sea, 1 + i % 6, 100 + i * 55, 200);
  for (int i = 0; i < kSmokePoolSize; ++i) spawn_smoke(sea, 1 + i % 2, 60 + i * 28, 300, 1.0);
  for (int i = 0; i < kSparklePoolSize; ++i) spawn_sparkle(sea, 1 + i % 2, 60 + i * 28, 400, 1.0);
}

void begin(zev2::Game& game, int frame, void* user) {
  bench::begin_timed_frame(frame, user);
  if (frame >= kSplashFrames) fill_the_sea(game.sea, frame);
}

void busy_sea(benchmark::State& state, plat::Video video) {
  bench::time_game_frames(state, video, kSplashFrames, kTimedFrames, begin);
}

void bare_loop(benchmark::State& state, plat::Video video) { bench::time_bare_loop(state, video, kTimedFrames); }

BENCHMARK_CAPTURE(busy_sea, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, no_pixels, plat::Video::kNone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(busy_sea, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_loop, pixels, plat::Video::kHidden)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::take_size_option(&argc, argv)) return 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
