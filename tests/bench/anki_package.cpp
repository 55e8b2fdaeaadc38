// Reading an Anki package at start-up: a package of 10,000 basic cards and
// 200 picture cards (each picture a 64 x 64 JPEG), in both forms. The first
// start takes the pictures out into the media folder; a second start finds
// the stamp unchanged and only reads the cards. What a start-up spends on a
// package is the second start's figure (the deck loader calls this reader
// once per package).
//
//   bench_anki_package [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/anki_fixture.h"
#include "content/anki_package.h"
#include "platform/platform.h"
#include "support/media_files.h"

namespace {

namespace fs = std::filesystem;
using zev2::test::AnkiForm;

constexpr int kTextCards = 10000;
constexpr int kPictureCards = 200;

struct BigPackage {
  fs::path dir;
  std::string package, media, root;

  explicit BigPackage(AnkiForm form) {
    dir = fs::temp_directory_path() / (form == AnkiForm::kOlder ? "zev2_bench_apkg_older" : "zev2_bench_apkg_current");
    fs::remove_all(dir);
    fs::create_directories(dir / "questions");
    root = (dir / "questions").string();
    media = (dir / "system" / "decks" / "big").string();
    package = (dir / "questions" / "big.apkg").string();
    const std::string jpg = (dir / "p.jpg").string();
    test_support::write_test_picture(jpg, 64, 64);
    std::string picture(static_cast<size_t>(plat::file_size(jpg.c_str())), '\0');
    plat::read_file(jpg.c_str(), picture.data(), static_cast<int>(picture.size()));
    zev2::test::write_zip(package, zev2::test::big_package_entries(form, kTextCards, kPictureCards, picture));
  }
  ~BigPackage() { fs::remove_all(dir); }

  size_t read() {
    const zev2::DeckFile file = zev2::read_anki_package(package.c_str(), media.c_str(), root.c_str());
    size_t cards = 0;
    for (const auto& d : file.decks) cards += d.cards.size();
    return cards;
  }
};

BigPackage& package_of(AnkiForm form) {
  static BigPackage older(AnkiForm::kOlder);
  static BigPackage current(AnkiForm::kCurrent);
  return form == AnkiForm::kOlder ? older : current;
}

void BM_FirstStart(benchmark::State& state) {
  BigPackage& p = package_of(static_cast<AnkiForm>(state.range(0)));
  size_t cards = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(p.media);
    state.ResumeTiming();
    cards = p.read();
  }
  state.counters["cards"] = static_cast<double>(cards);
}

void BM_SecondStart(benchmark::State& state) {
  BigPackage& p = package_of(static_cast<AnkiForm>(state.range(0)));
  p.read();   // the first start
  size_t cards = 0;
  for (auto _ : state) cards = p.read();
  state.counters["cards"] = static_cast<double>(cards);
}

BENCHMARK(BM_FirstStart)->ArgName("current")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SecondStart)->ArgName("current")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
