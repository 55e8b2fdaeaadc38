// Loading a maximal question library (25 text files of 1,001 items with
// 249-character lines) beside reading the same bytes from disk; the ratio is
// reported as a counter (target: within 3x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/question_library.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

struct MaximalLibrary {
  fs::path dir = fs::temp_directory_path() / "zev2_bench_library";
  std::vector<std::string> files;

  MaximalLibrary() {
    fs::remove_all(dir);
    fs::create_directories(dir / "questions");
    for (int f = 0; f < 25; ++f) {
      std::string path = (dir / "questions" / ("set" + std::to_string(10 + f) + ".txt")).string();
      std::string data;
      for (int line = 0; line < 2002; ++line) {
        std::string text = std::to_string(line) + std::string(249, 'a' + line % 26);
        data += text.substr(0, 249) + "\r\n";
      }
      std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
      files.push_back(path);
    }
  }
  ~MaximalLibrary() { fs::remove_all(dir); }
};

MaximalLibrary& fixture() {
  static MaximalLibrary library;
  return library;
}

double read_bytes_seconds(const std::vector<std::string>& files) {
  static std::vector<char> buffer(1 << 20);
  auto start = std::chrono::steady_clock::now();
  long long total = 0;
  for (const auto& path : files) total += plat::read_file(path.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadMaximalLibrary(benchmark::State& state) {
  MaximalLibrary& library = fixture();
  auto lib = std::make_unique<zev2::QuestionLibrary>();
  double load_seconds = 0;
  double read_seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int count = zev2::load_question_library(*lib, library.dir.string().c_str(), zev2::TextMeasure{}, {});
    load_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(count);
    read_seconds += read_bytes_seconds(library.files);
    if (count != 25 || lib->item_count[25] != 1001) state.SkipWithError("library did not load whole");
  }
  state.counters["load_ms"] = benchmark::Counter(load_seconds * 1000 / static_cast<double>(state.iterations()));
  state.counters["read_ms"] = benchmark::Counter(read_seconds * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio"] = benchmark::Counter(load_seconds / read_seconds);
}
BENCHMARK(BM_LoadMaximalLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
