// A real dive with pixels, frame by frame: from the title, a dive with
// answers (mostly right, so garbage is thrown and fish are knocked out and
// eaten), a flush boost, the swimmer running out of air, the result screen,
// the title again and a practice run, with a movie playing behind it all (30
// pictures a second with sound, H.264 when this machine's FFmpeg can encode
// it, else MPEG-4). Beside it, in the same run and window size, the bare loop
// (clear, flip). The window is the game's full screen at the size asked: with
// an X display (DISPLAY set, for example under Xvfb) a real window, else
// SDL's off-screen driver.
//
// usage: bench_dive [--size WxH]... [--movie WxH|none]... [--runs N] [--only dive|bare] [--frames N]
//   --size    a window size (full screen), repeatable; default 960x540 and 1920x1080
//   --movie   the movie's size, repeatable; default 960x540; `none`: the default music instead
//   --runs    rounds, each running the dive and the bare loop once per movie and size (default 1)
//   --only    runs only the dive or only the bare loop
//   --frames  the bare loop's frames when it runs alone (default 2,000)
//
// Prints one line per run, movie and size: the frame times' median, 95th and
// 99th percentiles and the worst frame, in ms, the processor time a frame of
// the whole process and of the game thread alone, then of the software
// rasteriser's threads, the sound thread and the rest (on Linux; in the dive
// the rest is mostly the movie's decoding), and for the dive the movie:
// its size and codec, the game thread's processor time and wall time a frame
// in its movie step (waits for the decoder left out), `dropped` (pictures due but passed over unshown) and `late` (steps
// that had to wait for the decoder: under the virtual clock a picture is never
// passed over, the game waits for it instead). Without --only each loop runs
// in a process of its own (this program started again).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "bench/frame_timing.h"
#include "platform/driver_hooks.h"
#include "platform/media.h"
#include "platform/platform.h"
#include "support/media_files.h"
#include "support/scripted_run.h"
#include "build_paths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTitleFrame = 140;         // the title is up after the splash
constexpr int kDownFrom = 200, kDownTo = 600;
constexpr int kFirstAnswer = 220, kAnswerEvery = 40, kAnswers = 27;
constexpr int kFlushFrame = 1180;
constexpr int kResultFrames = 150;       // the result screen is looked at, then clicked away
constexpr int kPracticeAfter = 40;       // frames after the title is back
constexpr int kPracticeAnswers = 7, kPracticeEvery = 50;
constexpr int kPracticeFrames = 420;     // frames of practice before the run ends
constexpr int kFrameLimit = 4000;
constexpr int kMoviePictures = 300;      // 10 s at 30 a second, played again and again

// Processor time of the calling thread, ms (the game thread: the game's own
// work and what the GL driver does on its thread, texture uploads included).
double thread_cpu_ms() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
#else
  return 0.0;
#endif
}

// Processor time of the process's threads by what they do, ms, from Linux's
// /proc (elsewhere all zero): the software rasteriser's threads (llvmpipe-N)
// and the sound thread (SDLAudio...). The game thread is timed on its own
// (thread_cpu_ms), and what the process took beyond these three is the
// movie's decoding (its thread and FFmpeg's), ended threads included.
struct ThreadShares {
  double raster = 0, sound = 0;
};

// A thread's processor time, ms: schedstat's nanoseconds where the kernel
// keeps them, else stat's clock ticks.
double task_cpu_ms(const fs::path& task) {
  std::ifstream sched(task / "schedstat");
  long long ns = -1;
  if (sched >> ns && ns >= 0) return double(ns) / 1e6;
  std::ifstream stat(task / "stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');   // the name may hold spaces
  if (close == std::string::npos) return 0;
  unsigned long long utime = 0, stime = 0;
  // After the name: state, then fields 4 to 13, then utime and stime.
  if (std::sscanf(text.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                  &stime) != 2)
    return 0;
  return double(utime + stime) * 1000.0 / 100.0;   // USER_HZ
}

ThreadShares thread_shares() {
  ThreadShares t;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm_file(entry.path() / "comm");
    std::string comm;
    std::getline(comm_file, comm);
    if (comm.rfind("llvmpipe", 0) == 0) t.raster += task_cpu_ms(entry.path());
    if (comm.rfind("SDLAudio", 0) == 0) t.sound += task_cpu_ms(entry.path());
  }
  return t;
}

// Which states the run went through, to show the script did what it says.
struct Seen {
  int dive = 0, result = 0, practice = 0, movie = 0;
  int score = 0;
  double catch_tonnes = 0;
  bool boost = false;
};

struct DiveRun {
  std::vector<double> frame_ms;
  int result_click = 0;     // the click that leaves the result screen
  int practice_click = 0;   // the frame of the practice button's click, once the title is back
  Clock::time_point last;
  std::clock_t cpu_start = 0, cpu_end = 0;
  double thread_start = 0, thread_end = 0;
  ThreadShares shares_start, shares_end;
  plat::media::MovieCounters movie_start, movie_end;
  bool timing = false;
  Seen seen;
};

void press_key(int key, int frame, int at) {
  if (frame == at) plat::inject_key(key, true);
  if (frame == at + 3) plat::inject_key(key, false);
}

void begin(zev2::Game& game, int frame, void* user) {
  auto* run = static_cast<DiveRun*>(user);
  zev2::testing::set_clock_to_frame(frame);
  const auto now = Clock::now();
  if (run->timing) run->frame_ms.push_back(std::chrono::duration<double, std::milli>(now - run->last).count());
  run->last = now;
  run->timing = frame >= kTitleFrame;
  if (frame == kTitleFrame) {
    run->cpu_start = std::clock();
    run->thread_start = thread_cpu_ms();
    run->shares_start = thread_shares();
    run->movie_start = plat::media::movie_counters();
  }

  auto click = [&](int at, int x, int y) {
    if (at <= 0) return;
    if (frame == at) {
      plat::inject_mouse_move(x, y);
      plat::inject_mouse_button(true);
    }
    if (frame == at + 1) plat::inject_mouse_button(false);
  };
  click(kTitleFrame, 480, 270);          // "スタート"
  click(run->result_click, 480, 300);
  click(run->practice_click, 931, 511);  // the practice button
  if (frame == kDownFrom) plat::inject_key(plat::key::kDown, true);
  if (frame == kDownTo) plat::inject_key(plat::key::kDown, false);
  press_key(plat::key::k5, frame, kFlushFrame);
  // Three answers in four are right; the fourth is the next choice over.
  auto answer_at = [&](int at, int i) {
    if (frame != at && frame != at + 3) return;
    static int key = 0;
    if (frame == at) {
      int choice = game.quiz.state.question.correct_choice;
      if (choice < 1 || choice > 4) choice = 1;
      if (i % 4 == 3) choice = choice % 4 + 1;
      key = plat::key::k1 + choice - 1;
    }
    press_key(key, frame, at);
  };
  for (int i = 0; i < kAnswers; ++i) answer_at(kFirstAnswer + i * kAnswerEvery, i);
  if (run->practice_click > 0) {
    for (int i = 0; i < kPracticeAnswers; ++i)
      answer_at(run->practice_click + 60 + i * kPracticeEvery, i);
  }
}

bool end(zev2::Game& game, int frame, void* user) {
  auto* run = static_cast<DiveRun*>(user);
  Seen& s = run->seen;
  const int state = game.app.screen_state;
  if (state >= 10 && state <= 15) s.dive += 1;
  if (state == 16) s.result += 1;
  if (state >= 20 && state <= 25) s.practice += 1;
  if (game.theater.player.movie_on) s.movie += 1;
  s.score = std::max(s.score, game.sea.dive.score);
  s.catch_tonnes = std::max(s.catch_tonnes, double(game.sea.dive.catch_tonnes));
  if (game.progress.flush.boost > 0) s.boost = true;
  if (state == 16 && s.result == kResultFrames) run->result_click = frame + 1;
  run->cpu_end = std::clock();
  run->thread_end = thread_cpu_ms();
  run->movie_end = plat::media::movie_counters();
  // Once the result screen has given way to the title, practice follows.
  if (state == 0 && s.result > 0 && run->practice_click == 0) run->practice_click = frame + kPracticeAfter;
  const bool more = frame < kFrameLimit && s.practice < kPracticeFrames;
  if (!more) run->shares_end = thread_shares();   // once: reading /proc takes time
  return more;
}

struct Percentiles {
  double p50, p95, p99, worst;
};

Percentiles percentiles(std::vector<double> ms) {
  if (ms.empty()) return {0, 0, 0, 0};
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))]; };
  return {at(0.50), at(0.95), at(0.99), ms.back()};
}

// cpu: the process's processor time over the frames (every thread, so the
// software renderer's too), a figure less moved by other programs' load.
// game_cpu_ms: the game thread's alone.
void print_line(const char* run, int w, int h, const std::vector<double>& ms, double cpu_ms,
                double game_cpu_ms, const char* extra) {
  const Percentiles p = percentiles(ms);
  const double frames = ms.empty() ? 1.0 : double(ms.size());
  std::printf("%-5s %dx%d pixels frames=%zu p50=%.2f p95=%.2f p99=%.2f worst=%.2f ms cpu=%.2f game=%.2f ms/frame%s\n",
              run, w, h, ms.size(), p.p50, p.p95, p.p99, p.worst, cpu_ms / frames, game_cpu_ms / frames, extra);
  std::fflush(stdout);
}

// The movie behind the dive; 0 x 0: none, the default content's music instead.
struct MovieSize {
  int w = 960, h = 540;
};

// The threads' shares a frame, as print_line adds them: the rasteriser's, the
// sound thread's and the rest (the process less the game thread and these).
std::string shares_text(const ThreadShares& a, const ThreadShares& b, double cpu_ms, double game_ms, double frames) {
  const double raster = b.raster - a.raster, sound = b.sound - a.sound;
  char text[96];
  std::snprintf(text, sizeof text, " raster=%.2f sound=%.2f rest=%.2f ms/frame", raster / frames, sound / frames,
                (cpu_ms - game_ms - raster - sound) / frames);
  return text;
}

const char* movie_codec() { return test_support::h264_encoder_present() ? "h264" : "mpeg4"; }

plat::RunOptions options_for(int w, int h) {
  plat::RunOptions o = zev2::testing::scripted_run_options(
      std::getenv("DISPLAY") ? plat::Video::kWindow : plat::Video::kHidden, true);
  o.monitor_w = w;
  o.monitor_h = h;
  return o;
}

// Returns how many frames were timed.
size_t dive(const std::string& folder, const MovieSize& movie, int w, int h) {
  const fs::path here = fs::current_path();
  fs::current_path(folder);
  plat::configure(options_for(w, h));
  DiveRun run;
  run.frame_ms.reserve(kFrameLimit);
  zev2::FrameHooks hooks;
  hooks.begin_frame = begin;
  hooks.end_frame = end;
  hooks.user = &run;
  zev2::testing::run_game_with_hooks(hooks);
  fs::current_path(here);
  const Seen& s = run.seen;
  const plat::media::MovieCounters& a = run.movie_start;
  const plat::media::MovieCounters& b = run.movie_end;
  const double frames = run.frame_ms.empty() ? 1.0 : double(run.frame_ms.size());
  const double step_ms = double((b.step_us - a.step_us) - (b.wait_us - a.wait_us)) / 1000.0 / frames;
  const double step_cpu_ms = double(b.step_cpu_us - a.step_cpu_us) / 1000.0 / frames;
  const double cpu_ms = double(run.cpu_end - run.cpu_start) * 1000.0 / CLOCKS_PER_SEC;
  const double game_ms = run.thread_end - run.thread_start;
  char name[48];
  if (movie.w > 0) {
    std::snprintf(name, sizeof name, "%dx%d %s", movie.w, movie.h, movie_codec());
  } else {
    std::snprintf(name, sizeof name, "none");
  }
  char extra[400];
  std::snprintf(extra, sizeof extra,
                "%s movie %s step=%.3f cpu %.3f wall ms/frame shown=%lld dropped=%lld late=%lld"
                "  (dive %d, result %d, practice %d, movie %d frames; score %d, catch %.2f t%s)",
                shares_text(run.shares_start, run.shares_end, cpu_ms, game_ms, frames).c_str(), name, step_cpu_ms,
                step_ms, static_cast<long long>(b.shown - a.shown), static_cast<long long>(b.dropped - a.dropped),
                static_cast<long long>(b.waited - a.waited), s.dive, s.result, s.practice, s.movie, s.score,
                s.catch_tonnes, s.boost ? ", boost" : "");
  print_line("dive", w, h, run.frame_ms, cpu_ms, game_ms, extra);
  return run.frame_ms.size();
}

void bare(int w, int h, int frames) {
  plat::configure(options_for(w, h));
  plat::set_logical_size(960, 540);
  if (plat::init() != 0) {
    std::fprintf(stderr, "bench_dive: the platform did not start\n");
    std::exit(1);
  }
  plat::set_window_position(0, 0);
  plat::set_window_size(w, h);
  std::vector<double> ms;
  ms.reserve(frames);
  auto last = Clock::now();
  const std::clock_t cpu_start = std::clock();
  const double thread_start = thread_cpu_ms();
  const ThreadShares shares_start = thread_shares();
  for (int frame = 0; frame < frames; ++frame) {
    plat::clear_screen();
    plat::flip();
    plat::pump();
    const auto now = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  const double cpu_ms = double(std::clock() - cpu_start) * 1000.0 / CLOCKS_PER_SEC;
  const double game_cpu_ms = thread_cpu_ms() - thread_start;
  const std::string shares = shares_text(shares_start, thread_shares(), cpu_ms, game_cpu_ms, double(frames));
  plat::shutdown();
  print_line("bare", w, h, ms, cpu_ms, game_cpu_ms, shares.c_str());
}

// A copy of the default content with the movie as the only music and no
// pictures, as the theater's benchmark makes it.
std::string prepare_folder(const MovieSize& movie) {
  const fs::path dir = fs::path(test_support::test_temp_dir()) / "bench_dive";
  fs::remove_all(dir);
  fs::copy(ZEV2_GAME_DIR, dir, fs::copy_options::recursive);
  for (const char* sub : {"bgm", "img"}) {
    if (movie.w == 0 && std::strcmp(sub, "bgm") == 0) continue;   // no movie: the default music plays
    fs::remove_all(dir / sub);
    fs::create_directories(dir / sub);
  }
  if (movie.w == 0) return dir.string();
  // A movie made once is kept for later runs (a 4K one takes minutes to make).
  const bool h264 = test_support::h264_encoder_present();
  const std::string name = std::to_string(movie.w) + "x" + std::to_string(movie.h) + (h264 ? ".mp4" : ".avi");
  const fs::path kept = fs::temp_directory_path() / "zev2_bench_dive_movies" / name;
  std::error_code error;
  if (!fs::exists(kept)) {
    fs::create_directories(kept.parent_path());
    const fs::path part = kept.parent_path() / ("making_" + name);   // the container follows the name
    if (!test_support::write_pattern_movie(part.string(), movie.w, movie.h, kMoviePictures, 30, h264) ||
        (fs::rename(part, kept, error), error)) {
      std::fprintf(stderr, "bench_dive: the %dx%d movie could not be made\n", movie.w, movie.h);
      std::exit(1);
    }
  }
  fs::copy_file(kept, dir / "bgm" / ("movie" + kept.extension().string()));
  return dir.string();
}

// Runs this program again with other arguments and passes on its result
// lines; returns the frames its last line timed (0 when it failed).
int run_child(const std::string& command) {
  FILE* out = popen(command.c_str(), "r");
  if (!out) return 0;
  char line[512];
  int frames = 0;
  while (std::fgets(line, sizeof line, out)) {
    if (std::strncmp(line, "dive", 4) != 0 && std::strncmp(line, "bare", 4) != 0) continue;
    std::fputs(line, stdout);
    std::fflush(stdout);
    if (const char* f = std::strstr(line, "frames=")) frames = std::atoi(f + 7);
  }
  return pclose(out) == 0 ? frames : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<int, int>> sizes;
  std::vector<MovieSize> movies;
  int runs = 1;
  bool run_dive = true, run_bare = true;
  int bare_frames = 2000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 160 || h < 90 || w > 7680 || h > 4320) {
        std::fprintf(stderr, "bench_dive: --size wants WxH, such as 1920x1080\n");
        return 2;
      }
      sizes.emplace_back(w, h);
    } else if (std::strcmp(argv[i], "--movie") == 0 && i + 1 < argc) {
      MovieSize m;
      if (std::strcmp(argv[i + 1], "none") == 0) {
        ++i;
        movies.push_back(MovieSize{0, 0});
        continue;
      }
      if (std::sscanf(argv[++i], "%dx%d", &m.w, &m.h) != 2 || m.w < 16 || m.h < 16 || m.w > 7680 || m.h > 4320 ||
          m.w % 2 || m.h % 2) {
        std::fprintf(stderr, "bench_dive: --movie wants an even WxH, such as 3840x2160\n");
        return 2;
      }
      movies.push_back(m);
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      ++i;
      run_dive = std::strcmp(argv[i], "dive") == 0;
      run_bare = std::strcmp(argv[i], "bare") == 0;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      bare_frames = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: bench_dive [--size WxH]... [--movie WxH|none]... [--runs N] [--only dive|bare] [--frames N]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {{960, 540}, {1920, 1080}};
  if (movies.empty()) movies = {MovieSize{}};
  if (run_dive && run_bare) {
    std::printf("bench_dive: %s, frames from the title (frame %d) to the end of practice; movies %s\n",
                std::getenv("DISPLAY") ? "X window (DISPLAY)" : "off-screen window", kTitleFrame, movie_codec());
    std::fflush(stdout);
    // Each loop in a process of its own, so that no run inherits another's
    // state (the renderer's compiled shaders, the libraries' caches).
    for (int r = 0; r < runs; ++r) {
      for (const MovieSize& m : movies) {
        for (const auto& [w, h] : sizes) {
          const std::string size = " --size " + std::to_string(w) + "x" + std::to_string(h);
          const std::string movie =
              " --movie " + (m.w > 0 ? std::to_string(m.w) + "x" + std::to_string(m.h) : std::string("none"));
          const int frames = run_child(std::string(argv[0]) + " --only dive" + movie + size);
          if (frames <= 0) return 1;
          if (run_child(std::string(argv[0]) + " --only bare --frames " + std::to_string(frames) + size) <= 0)
            return 1;
        }
      }
    }
    return 0;
  }
  for (const MovieSize& m : movies) {
    const std::string folder = run_dive ? prepare_folder(m) : std::string();
    for (int r = 0; r < runs; ++r) {
      for (const auto& [w, h] : sizes) {
        const size_t frames = run_dive ? dive(folder, m, w, h) : size_t(bare_frames);
        if (run_bare) bare(w, h, int(frames));
      }
    }
    if (!run_dive) break;   // the bare loop has no movie
    fs::remove_all(fs::path(folder).parent_path());
  }
  return 0;
}
