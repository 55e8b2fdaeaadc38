// The cost of a dive's frame with a 960 x 540 movie playing behind it, beside
// the same frame without the movie, in one run. Both start the game on a copy
// of the default content (pictures removed, so only the movie differs), click
// "スタート", and time 1,800 frames (30 s of play) of the dive under the
// virtual clock with pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/media_files.h"
#include "support/scripted_run.h"
#include "build_paths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartClickFrame = 140;   // the title is up after the splash
constexpr int kTimedFrom = 300;         // the dive has begun and the movie plays
constexpr int kTimedFrames = 1800;

struct Timing {
  Clock::time_point start;
  double seconds = 0;
  int movie_frames = 0;   // timed frames in which a movie played
  int dive_frames = 0;    // timed frames in a dive's states
};

// A copy of the default content with empty picture and music folders, and
// the movie when asked.
std::string prepare_folder(const std::string& name, bool with_movie) {
  const fs::path dir = fs::path(test_support::test_temp_dir()) / name;
  fs::remove_all(dir);
  fs::copy(ZEV2_GAME_DIR, dir, fs::copy_options::recursive);
  for (const char* sub : {"bgm", "img"}) {
    fs::remove_all(dir / sub);
    fs::create_directories(dir / sub);
  }
  if (with_movie) test_support::write_test_movie((dir / "bgm/movie.avi").string(), 960, 540, 300, 30, true);
  return dir.string();
}

void begin(zev2::Game&, int frame, void* user) {
  zev2::testing::set_clock_to_frame(frame);
  if (frame == kStartClickFrame) {
    plat::inject_mouse_move(480, 270);
    plat::inject_mouse_button(true);
  }
  if (frame == kStartClickFrame + 1) plat::inject_mouse_button(false);
  if (frame == kTimedFrom) static_cast<Timing*>(user)->start = Clock::now();
}

bool end(zev2::Game& game, int frame, void* user) {
  auto* timing = static_cast<Timing*>(user);
  if (frame >= kTimedFrom && game.theater.player.movie_on) timing->movie_frames += 1;
  if (frame >= kTimedFrom && game.app.in_session) timing->dive_frames += 1;
  if (frame + 1 < kTimedFrom + kTimedFrames) return true;
  timing->seconds = std::chrono::duration<double>(Clock::now() - timing->start).count();
  return false;
}

void dive_frame(benchmark::State& state, bool with_movie) {
  const std::string folder = prepare_folder(with_movie ? "bench_movie" : "bench_plain", with_movie);
  const fs::path here = fs::current_path();
  for (auto _ : state) {
    fs::current_path(folder);
    plat::configure(zev2::testing::scripted_run_options(plat::Video::kHidden, true));
    Timing timing;
    zev2::FrameHooks hooks;
    hooks.begin_frame = begin;
    hooks.end_frame = end;
    hooks.user = &timing;
    zev2::testing::run_game_with_hooks(hooks);
    fs::current_path(here);
    state.SetIterationTime(timing.seconds);
    state.counters["us_per_frame"] = timing.seconds * 1e6 / kTimedFrames;
    state.counters["movie_frames"] = timing.movie_frames;
    state.counters["dive_frames"] = timing.dive_frames;
  }
}

BENCHMARK_CAPTURE(dive_frame, with_movie_960x540, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dive_frame, without_movie, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
