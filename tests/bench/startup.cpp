// Start-up time and memory of the real game program, side by side with the
// floor of any SDL game here (bench/minimal/minimal_sdl_gl.cpp: a hidden GL
// window, a renderer, one frame, exit), run after run in the same session.
//
// Each run starts the program as a player would (the game `zev2` in the
// build's game folder with the default content), with SDL's off-screen video
// driver and the dummy sound driver, and ZEV2_START_UP_STAMPS set so that the
// program writes the monotonic clock when its first splash frame and its
// first title frame are shown. Times count from just before the fork. The
// game is killed once the title is shown; the maximum resident size comes from
// wait4()'s resource usage, so for the game it is the peak up to the title.
//
//   bench_startup [--runs N]      (default 7 runs of each program)
//   bench_startup --anki-package [--runs N]
//
// With --anki-package the game starts in two copies of the game folder, one
// with an Anki package of 10,000 cards and 200 pictures in questions/ and
// one without, run after run; the package's first start (which takes its
// pictures out) is made once before the timed runs, so the times are those
// of every later start.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <filesystem>
#include <vector>

#include "content/anki_fixture.h"
#include "support/media_files.h"

namespace {

constexpr int kDefaultRuns = 7;
constexpr int kRunTimeoutSeconds = 60;

pid_t g_child = 0;   // the program being timed, killed if it never shows its frame

void on_timeout(int) {
  if (g_child > 0) kill(g_child, SIGKILL);
  static const char message[] = "bench_startup: a program did not show its frame in time\n";
  (void)!write(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One start of a program: the stamps it wrote, in ms after the fork, and its
// peak resident size.
struct Run {
  double splash_ms = -1;   // the game's first splash frame, the minimal program's frame
  double title_ms = -1;    // the game's first title frame
  long max_rss_kb = 0;
  bool ok = false;
  std::string error;
};

// Starts program in folder with the stamps on; reads its standard error until
// the stamp named last (then kills it when kill_at_last) or its exit.
Run run_program(const char* program, const char* folder, const char* first, const char* last,
                bool kill_at_last) {
  Run run;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    run.error = "pipe failed";
    return run;
  }
  const int64_t start = monotonic_ns();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, STDOUT_FILENO);
    if (chdir(folder) != 0) _exit(126);
    setenv("ZEV2_START_UP_STAMPS", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  g_child = pid;
  if (pid < 0) {
    close(pipe_fds[0]);
    run.error = "fork failed";
    return run;
  }
  FILE* from_child = fdopen(pipe_fds[0], "r");
  char line[512];
  std::string tail;
  alarm(kRunTimeoutSeconds);   // a program that never shows its frame ends the benchmark
  while (from_child && std::fgets(line, sizeof line, from_child)) {
    char name[64];
    long long ns = 0;
    if (std::sscanf(line, "zev2-stamp %63s %lld", name, &ns) == 2) {
      const double ms = static_cast<double>(ns - start) / 1e6;
      if (std::strcmp(name, first) == 0) run.splash_ms = ms;
      if (std::strcmp(name, last) == 0) {
        run.title_ms = ms;
        if (kill_at_last) kill(pid, SIGKILL);
        break;
      }
    } else {
      tail = line;
    }
  }
  alarm(0);
  if (from_child) std::fclose(from_child);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.max_rss_kb = usage.ru_maxrss;
  run.ok = run.splash_ms >= 0 && run.title_ms >= 0;
  if (!run.ok) run.error = "no stamps; last message: " + tail;
  return run;
}

double minimum(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Start to title with and without a large Anki package in questions/.
int compare_with_anki_package(int runs) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / "zev2_bench_startup_anki";
  const fs::path plain = base / "plain", with_package = base / "package";
  fs::remove_all(base);
  fs::create_directories(base);
  fs::copy(ZEV2_GAME_FOLDER, plain, fs::copy_options::recursive);
  fs::copy(ZEV2_GAME_FOLDER, with_package, fs::copy_options::recursive);
  const std::string jpg = (base / "p.jpg").string();
  std::string picture;
  if (test_support::write_test_picture(jpg, 64, 64)) {
    picture.resize(static_cast<size_t>(fs::file_size(jpg)));
    FILE* f = std::fopen(jpg.c_str(), "rb");
    if (f) {
      picture.resize(std::fread(picture.data(), 1, picture.size(), f));
      std::fclose(f);
    }
  }
  const std::string package = (with_package / "questions" / "big.apkg").string();
  fs::create_directories(with_package / "questions");
  if (!zev2::test::write_zip(package, zev2::test::big_package_entries(zev2::test::AnkiForm::kCurrent, 10000, 200,
                                                                      picture))) {
    std::fprintf(stderr, "bench_startup: cannot write the package\n");
    return 1;
  }
  const Run first = run_program(ZEV2_GAME_PROGRAM, with_package.c_str(), "splash", "title", true);
  if (!first.ok) {
    std::fprintf(stderr, "bench_startup: the package's first start failed: %s\n", first.error.c_str());
    return 1;
  }
  std::printf("first start with the package: title %.0f ms\n", first.title_ms);
  std::vector<double> without, with, difference;
  for (int i = 0; i < runs; ++i) {
    const Run a = run_program(ZEV2_GAME_PROGRAM, plain.c_str(), "splash", "title", true);
    const Run b = run_program(ZEV2_GAME_PROGRAM, with_package.c_str(), "splash", "title", true);
    if (!a.ok || !b.ok) {
      std::fprintf(stderr, "bench_startup: run %d failed: %s\n", i + 1, (!a.ok ? a.error : b.error).c_str());
      return 1;
    }
    std::printf("run %d: title %.0f ms without the package, %.0f ms with it\n", i + 1, a.title_ms, b.title_ms);
    without.push_back(a.title_ms);
    with.push_back(b.title_ms);
    difference.push_back(b.title_ms - a.title_ms);
  }
  std::printf("\n%d runs each                          min        median\n", runs);
  std::printf("title without the package      %8.0f ms  %8.0f ms\n", minimum(without), median(without));
  std::printf("title with the package         %8.0f ms  %8.0f ms\n", minimum(with), median(with));
  std::printf("with - without (run pairs)     %8.0f ms  %8.0f ms\n", minimum(difference), median(difference));
  fs::remove_all(base);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGALRM, on_timeout);
  int runs = kDefaultRuns;
  bool anki_package = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--anki-package") == 0) anki_package = true;
  }
  if (anki_package) return compare_with_anki_package(runs);
  std::vector<double> splash, title, game_rss, floor_frame, floor_rss, pair_ratio;
  for (int i = 0; i < runs; ++i) {
    // The minimal program first, then the game: both see the same machine.
    const Run floor = run_program(ZEV2_MINIMAL_PROGRAM, ZEV2_GAME_FOLDER, "frame", "frame", false);
    const Run game = run_program(ZEV2_GAME_PROGRAM, ZEV2_GAME_FOLDER, "splash", "title", true);
    if (!floor.ok || !game.ok) {
      std::fprintf(stderr, "bench_startup: run %d failed: %s\n", i + 1,
                   (!floor.ok ? "minimal program: " + floor.error : "zev2: " + game.error).c_str());
      return 1;
    }
    std::printf("run %d: zev2 splash %.0f ms, title %.0f ms, max RSS %.1f MB | minimal frame %.0f ms, "
                "max RSS %.1f MB\n",
                i + 1, game.splash_ms, game.title_ms, game.max_rss_kb / 1024.0, floor.splash_ms,
                floor.max_rss_kb / 1024.0);
    splash.push_back(game.splash_ms);
    title.push_back(game.title_ms);
    game_rss.push_back(game.max_rss_kb / 1024.0);
    floor_frame.push_back(floor.splash_ms);
    floor_rss.push_back(floor.max_rss_kb / 1024.0);
    pair_ratio.push_back(game.splash_ms / floor.splash_ms);
  }
  std::printf("\n%d runs each                          min        median\n", runs);
  std::printf("zev2: first splash frame       %8.0f ms  %8.0f ms\n", minimum(splash), median(splash));
  std::printf("zev2: first title frame        %8.0f ms  %8.0f ms\n", minimum(title), median(title));
  std::printf("minimal SDL GL program: frame  %8.0f ms  %8.0f ms\n", minimum(floor_frame),
              median(floor_frame));
  std::printf("splash / minimal (medians)     %8.2f x\n", median(splash) / median(floor_frame));
  // Each run's pair started back to back, so its ratio leaves out the
  // machine's drift from one pair to the next.
  std::printf("splash / minimal (run pairs)   %8.2f x  (min %.2f, max %.2f)\n", median(pair_ratio),
              minimum(pair_ratio), *std::max_element(pair_ratio.begin(), pair_ratio.end()));
  std::printf("zev2: max RSS at the title     %8.1f MB  %8.1f MB\n", minimum(game_rss), median(game_rss));
  std::printf("minimal program: max RSS       %8.1f MB  %8.1f MB\n", minimum(floor_rss),
              median(floor_rss));
  std::printf("RSS zev2 / minimal (medians)   %8.2f x\n", median(game_rss) / median(floor_rss));
  return 0;
}
