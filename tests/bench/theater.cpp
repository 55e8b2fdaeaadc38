// The cost of a dive's frame with a 960 x 540 movie playing behind it, beside
// the same frame without the movie, in one run. Both start the game on a copy
// of the default content (pictures removed, so only the movie differs), click
// "スタート", and time 1,800 frames (30 s of play) of the dive under the
// virtual clock with pixels.
//
// Also the memory of the theater's music: a 2-hour song beside a 1-minute one
// (silent FLAC made in the bench's own folder), each played by the theater's
// player with seeks forward and back, a quit and a resume at the next start;
// rss_growth_mb is the most the process's resident memory grew over what it
// was before the song loaded (after FFmpeg's libraries were opened).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "content/media_library.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/media_files.h"
#include "support/pixels.h"
#include "support/scripted_run.h"
#include "theater/theater.h"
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

// The process's resident memory in kB (Linux), 0 when unknown.
long resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

struct MusicRun {
  zev2::MediaLibrary library;
  zev2::Theater theater;
  int pending = 0;
  int frame = 0;
  long base_kb = 0, peak_kb = 0;

  void start(const std::string& base) {
    zev2::reset_media_library(library);
    library.state = saved_state;
    zev2::scan_media_list(library, zev2::kSoundList, base.c_str(), 0);
    zev2::scan_media_list(library, zev2::kPictureList, base.c_str(), 0);
    zev2::settle_selectors(library);
    theater = zev2::Theater{};
    theater.links.library = &library;
    theater.links.media_load_pending = &pending;
  }
  void run_frames(int n) {
    for (int i = 0; i < n; ++i) {
      plat::set_virtual_time_ms(int64_t{frame} * 1000 / 60);
      plat::flip();
      zev2::run_player_step(theater);
      if (pending == 0) zev2::theater_control(theater, zev2::kControlResumeSeek, 0);
      ++frame;
      peak_kb = std::max(peak_kb, resident_kb());
    }
  }
  zev2::TheaterState saved_state{};
};

void music_memory(benchmark::State& state, int minutes) {
  const fs::path dir = fs::path(test_support::test_temp_dir()) / ("bench_song_" + std::to_string(minutes));
  fs::remove_all(dir);
  fs::create_directories(dir / "bgm");
  fs::create_directories(dir / "img");
  if (!test_support::write_test_sound((dir / "bgm/song.flac").string(), int64_t{minutes} * 60000, true, 8000)) {
    state.SkipWithError("could not write the song");
    return;
  }
  for (auto _ : state) {
    if (!zev2::test::start_headless_platform(960, 540)) {
      state.SkipWithError("the platform did not start");
      return;
    }
    auto run = std::make_unique<MusicRun>();
    zev2::reset_media_library(run->library);
    run->saved_state = run->library.state;
    run->start(dir.string());
    // FFmpeg's libraries open at their first use: open and close the song
    // once before the baseline, so both songs are measured alike.
    plat::delete_sound(plat::open_music((dir / "bgm/song.flac").string().c_str()));
    run->base_kb = run->peak_kb = resident_kb();
    run->run_frames(30);
    const bool played = zev2::theater_item_active(run->theater);
    // Forward by minutes, back by seconds, then quit half-way and resume.
    for (int i = 0; i < 5; ++i) {
      zev2::theater_control(run->theater, zev2::kControlForward, minutes > 10 ? 60000 * 10 : 10000);
      run->run_frames(10);
      zev2::theater_control(run->theater, zev2::kControlBack, 10000);
      run->run_frames(10);
    }
    zev2::theater_control(run->theater, zev2::kControlForward, minutes * 60000 / 2);
    run->run_frames(10);
    const int quit_at = zev2::theater_position_ms(run->theater);
    zev2::take_resume_point(run->theater);
    run->saved_state = run->library.state;
    plat::delete_sound(run->theater.player.sound);
    run->start(dir.string());
    run->run_frames(30);
    const int resumed_at = zev2::theater_position_ms(run->theater);
    plat::delete_sound(run->theater.player.sound);
    zev2::test::stop_platform();
    state.counters["song_minutes"] = minutes;
    state.counters["played"] = played ? 1 : 0;
    state.counters["quit_at_s"] = quit_at / 1000.0;
    state.counters["resumed_at_s"] = resumed_at / 1000.0;
    state.counters["rss_growth_mb"] = static_cast<double>(run->peak_kb - run->base_kb) / 1024.0;
  }
}

BENCHMARK_CAPTURE(music_memory, song_2_hours, 120)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(music_memory, song_1_minute, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
