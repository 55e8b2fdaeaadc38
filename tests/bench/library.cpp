// Loading a maximal question library (25 text files of 1,001 items with
// 249-character lines) beside a minimal loader in the same run: one that reads
// each file whole, widens its ASCII bytes to UTF-16 with a vectorised loop and
// splits the lines into the same item store. The ratio of the two is reported
// as a counter (target: close to 1). Reading the bytes alone and the loader's
// encoding pass alone (every file read through once to see that it is UTF-8)
// are reported too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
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

// The minimal loader: whole files read at once, lines split at LF (a CR
// before it dropped) and cut at kAnsiLineBytes, the bytes widened 16 at a
// time through a local block, which gcc turns into vector code at -O2. It
// knows only ASCII, which is all the maximal library holds.
void widen_line(const char* in, int bytes, char16_t* out) {
  int k = 0;
  for (; bytes - k >= 16; k += 16) {
    unsigned char block[16];
    std::memcpy(block, in + k, sizeof block);
    char16_t wide[16];
    for (int j = 0; j < 16; ++j) wide[j] = block[j];
    std::memcpy(out + k, wide, sizeof wide);
  }
  for (; k < bytes; ++k) out[k] = static_cast<unsigned char>(in[k]);
  out[bytes] = 0;
}

int minimal_load(zev2::QuestionLibrary& lib, const std::vector<std::string>& files) {
  static std::vector<char> buffer(1 << 20);
  int loaded = 0;
  for (size_t f = 0; f < files.size() && f < zev2::kMaxCategories; ++f) {
    const int size = plat::read_file(files[f].c_str(), buffer.data(), static_cast<int>(buffer.size()));
    if (size <= 0) continue;
    const int k = static_cast<int>(f) + 1;   // category k's items start at entry (k - 1) * 1010
    const int base = static_cast<int>(f) * zev2::kItemSlotsPerCategory;
    const char* p = buffer.data();
    const char* end = p + size;
    int line = 0;
    while (p < end && line < 2 * zev2::kMaxTextItems) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* stop = lf != nullptr ? lf : end;
      int bytes = static_cast<int>(stop - p);
      if (lf != nullptr && bytes > 0 && p[bytes - 1] == '\r') --bytes;
      if (bytes > zev2::kAnsiLineBytes) bytes = zev2::kAnsiLineBytes;
      char16_t* entry = (line % 2 == 0 ? lib.front : lib.back)[base + line / 2];
      widen_line(p, bytes, entry);
      ++line;
      p = lf != nullptr ? lf + 1 : end;
    }
    lib.item_count[k] = line / 2;
    ++loaded;
  }
  return loaded;
}

// The loader's first pass: which encoding each file is in, which reads the
// whole file to see that it is UTF-8 all through.
double detect_seconds(const std::vector<std::string>& files) {
  auto start = std::chrono::steady_clock::now();
  int utf8 = 0;
  for (const auto& path : files) utf8 += plat::detect_text_encoding(path.c_str()) == plat::TextEncoding::kUtf8;
  benchmark::DoNotOptimize(utf8);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadMaximalLibrary(benchmark::State& state) {
  MaximalLibrary& library = fixture();
  auto lib = std::make_unique<zev2::QuestionLibrary>();
  auto reference = std::make_unique<zev2::QuestionLibrary>();
  double load_seconds = 0;
  double minimal_seconds = 0;
  double read_seconds = 0;
  double detect = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int count = zev2::load_question_library(*lib, library.dir.string().c_str(), zev2::TextMeasure{}, {});
    load_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(count);
    start = std::chrono::steady_clock::now();
    int minimal = minimal_load(*reference, library.files);
    minimal_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(minimal);
    read_seconds += read_bytes_seconds(library.files);
    detect += detect_seconds(library.files);
    if (count != 25 || lib->item_count[25] != 1001) state.SkipWithError("library did not load whole");
    if (minimal != 25 || reference->item_count[25] != 1001) state.SkipWithError("the minimal loader fell short");
  }
  // Both stores hold the same texts (the files are listed in the loader's order).
  for (int k = 1; k <= 25; ++k) {
    const int base = (k - 1) * zev2::kItemSlotsPerCategory;
    for (int i = 0; i < 1001; ++i) {
      if (std::memcmp(lib->front[base + i], reference->front[base + i], sizeof lib->front[0]) != 0 ||
          std::memcmp(lib->back[base + i], reference->back[base + i], sizeof lib->back[0]) != 0) {
        state.SkipWithError("the two loaders disagree");
        k = 26;
        break;
      }
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = benchmark::Counter(load_seconds * 1000 / n);
  state.counters["minimal_ms"] = benchmark::Counter(minimal_seconds * 1000 / n);
  state.counters["read_ms"] = benchmark::Counter(read_seconds * 1000 / n);
  state.counters["detect_ms"] = benchmark::Counter(detect * 1000 / n);
  state.counters["ratio"] = benchmark::Counter(load_seconds / minimal_seconds);
}
BENCHMARK(BM_LoadMaximalLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
