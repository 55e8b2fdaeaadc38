// The default content pack: every fixed picture exists with its sheet size,
// every sound effect is a clean WAV, the sample folders carry data in their
// file names, and the generator writes the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/asset_tables.h"
#include "support/test_system.h"

namespace fs = std::filesystem;

namespace {

// The game folder comes from ZEV2_GAME_DIR if it is set; otherwise it is build/game, relative to
// the working directory.
fs::path game_dir() {
  const char* dir = std::getenv("ZEV2_GAME_DIR");
  return dir ? fs::path(dir) : fs::path("build/game");
}

// Returns the whole file as bytes; a file that cannot be opened yields an empty string, which the
// size checks below reject.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Big-endian, as PNG stores its numbers; the caller must ensure four bytes exist at `at`.
uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}
// Little-endian, as WAV stores its numbers; no bounds check is made here.
uint32_t le32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | (uint32_t(uint8_t(s[at + 1])) << 8) |
         (uint32_t(uint8_t(s[at + 2])) << 16) | (uint32_t(uint8_t(s[at + 3])) << 24);
}
uint16_t le16(const std::string& s, size_t at) {
  return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8));
}

// Width and height from a PNG's IHDR chunk; false when it is no PNG.
bool png_size(const fs::path& path, int* w, int* h) {
  const std::string data = read_all(path);
  // An 8-byte signature, a 4-byte chunk length and then the "IHDR" type at offset 12; width and
  // height follow at 16 and 20, so 24 bytes is the minimum.
  if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || data.compare(12, 4, "IHDR") != 0)
    return false;
  *w = int(be32(data, 16));
  *h = int(be32(data, 20));
  return true;
}

// ok is set only when a "fmt " chunk for 16-bit mono PCM precedes a data chunk that fits in the
// file; peak is the largest absolute sample.
struct WavInfo {
  bool ok = false;
  uint32_t rate = 0, data_bytes = 0;
  int peak = 0;
};

WavInfo read_wav(const fs::path& path) {
  WavInfo info;
  const std::string d = read_all(path);
  // 44 bytes is the smallest header with RIFF, fmt and data chunks.
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return info;
  size_t at = 12;
  bool pcm16 = false;
  // Walks chunks of an 8-byte header (id, length) plus a body padded to even length: a 3-byte
  // chunk at 12 puts the next one at 12 + 8 + 3 + 1 = 24.
  while (at + 8 <= d.size()) {
    const std::string id = d.substr(at, 4);
    const uint32_t len = le32(d, at + 4);
    if (id == "fmt ") {
      // Format 1 (PCM) at +8, 1 channel at +10, 16 bits per sample at +22. A data chunk met before
      // fmt leaves pcm16 false.
      pcm16 = le16(d, at + 8) == 1 && le16(d, at + 10) == 1 && le16(d, at + 22) == 16;
      info.rate = le32(d, at + 12);
    } else if (id == "data") {
      info.data_bytes = len;
      // A data length that runs past the end of the file returns with ok still false.
      if (at + 8 + len > d.size()) return info;
      // An odd trailing byte is skipped; −32768 becomes 32768 in int without overflow.
      for (size_t i = 0; i + 1 < len; i += 2) {
        const int v = int16_t(le16(d, at + 8 + i));
        info.peak = std::max(info.peak, v < 0 ? -v : v);
      }
      info.ok = pcm16;
      return info;
    }
    at += 8 + len + (len & 1);
  }
  return info;
}

// ext includes the dot, e.g. ".png"; a missing folder gives an empty list, so the count checks
// fail instead of throwing.
std::vector<std::string> names_in(const fs::path& dir, const std::string& ext) {
  std::vector<std::string> names;
  if (!fs::is_directory(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ext) names.push_back(e.path().filename().string());
  return names;
}

}  // namespace

// Frames are stacked vertically, so width stays W and height grows with the frame count.
TEST(ContentPack, EveryFixedPictureHasItsSheetSize) {
  // A sheet of N frames of W x H is W wide and N x H high.
  for (const zev2::ImageEntry& e : zev2::kImageTable) {
    int w = 0, h = 0;
    const fs::path path = game_dir() / zev2::kImageFolder / e.file;
    ASSERT_TRUE(png_size(path, &w, &h)) << path;
    EXPECT_EQ(w, e.w) << e.file;
    EXPECT_EQ(h, e.frames * e.h) << e.file;
  }
}

TEST(ContentPack, EverySoundIsCleanPcmBelowClipping) {
  const int kMinusOneDbfs = 29204;  // 32767 x 10^(-1/20)
  for (const zev2::SoundEntry& sound : zev2::kSoundTable) {
    const char* file = sound.file;
    const WavInfo wav = read_wav(game_dir() / zev2::kSoundFolder / file);
    ASSERT_TRUE(wav.ok) << file;
    EXPECT_GT(wav.data_bytes, 0u) << file;
    EXPECT_GE(wav.rate, 22050u) << file;
    EXPECT_GT(wav.peak, 1000) << file << " is nearly silent";
    EXPECT_LE(wav.peak, kMinusOneDbfs) << file << " peaks above -1 dBFS";
  }
}

TEST(ContentPack, SampleFoldersCarryTheirDataInFileNames) {
  const fs::path img = game_dir() / "system/plox_img";
  // Fish: order.size.hp.class.price.tier.rarity.name, with every class 1..15.
  std::vector<bool> classes(16, false);
  int giants = 0, rare = 0;
  const auto fish = names_in(img / "fisxo", ".png");
  EXPECT_GE(fish.size(), 40u);
  for (const std::string& name : fish) {
    std::vector<std::string> tokens;
    size_t start = 0;
    // Only fields ending in a dot are kept, so "a.b.c.d.e.f.g.h.png" yields the 8 fields and drops
    // "png".
    for (size_t dot; (dot = name.find('.', start)) != std::string::npos; start = dot + 1)
      tokens.push_back(name.substr(start, dot - start));
    ASSERT_EQ(tokens.size(), 8u) << name;
    const int size = std::atoi(tokens[1].c_str()), behaviour = std::atoi(tokens[3].c_str());
    if (behaviour >= 1 && behaviour <= 15) classes[behaviour] = true;
    // With integer division, size 399 gives 199 and is not counted; 400 gives 200 and is, so
    // exactly one fish may have size 400 or more.
    if (size / 2 > 199) ++giants;
    if (std::atoi(tokens[6].c_str()) >= 350) ++rare;
  }
  for (int c = 1; c <= 15; ++c) EXPECT_TRUE(classes[c]) << "no fish of class " << c;
  EXPECT_EQ(giants, 1);
  EXPECT_GE(rare, 2);
  EXPECT_GE(names_in(img / "rubajxo", ".png").size(), 16u);
  for (const char* row : {"kapo", "torso", "brako", "kruro"})
    EXPECT_GE(names_in(img / "homo" / row, ".png").size(), 6u) << row;
  int w = 0, h = 0;
  ASSERT_TRUE(png_size(img / "homo/brako/00.png", &w, &h));
  EXPECT_EQ(w, 44);
  EXPECT_EQ(h, 112);
  ASSERT_TRUE(png_size(img / "homo/kruro/00.png", &w, &h));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 158);
  EXPECT_GE(names_in(img / "fono", ".png").size(), 4u);
  EXPECT_GE(names_in(img / "fono2", ".png").size(), 4u);
}

TEST(ContentPack, SettingsAndQuestionFilesUseTheirEncodings) {
  const std::string sys = read_all(game_dir() / "system/plox_sys/sys.txt");
  ASSERT_GE(sys.size(), 2u);
  // FF FE is the UTF-16LE byte-order mark.
  EXPECT_EQ(sys.substr(0, 2), "\xFF\xFE");
  int lines = 0;
  // Steps by two bytes after the mark, counting '\n' code units (0A 00), so the settings file must
  // hold exactly 10 line ends.
  for (size_t i = 2; i + 1 < sys.size(); i += 2)
    if (sys[i] == '\n' && sys[i + 1] == 0) ++lines;
  EXPECT_EQ(lines, 10);
  const fs::path q = game_dir() / "questions";
  EXPECT_EQ(read_all(q / zev2::testing::utf8_path("世界の首都.txt")).substr(0, 2), "\xFF\xFE");
  const std::string words = read_all(q / "words_basic.txt");
  // The file must not start with a UTF-8 byte-order mark.
  EXPECT_NE(words.substr(0, 3), "\xEF\xBB\xBF");
  // One set as a Japanese Windows editor saves "ANSI" text: code page 932, CR LF.
  EXPECT_EQ(read_all(q / zev2::testing::utf8_path("海の漢字.txt")).substr(0, 12), "\x8C\x7E\r\n\x82\xAD\x82\xB6\x82\xE7\r\n");   // 鯨 / くじら
  EXPECT_GE(names_in(q / zev2::testing::utf8_path("図形"), ".png").size(), 4u);
  EXPECT_GE(names_in(q / zev2::testing::utf8_path("音階"), ".wav").size(), 4u);
  EXPECT_GE(names_in(game_dir() / "bgm", ".wav").size(), 2u);
  EXPECT_GE(names_in(game_dir() / "bgm", ".avi").size(), 1u);
  EXPECT_GE(names_in(game_dir() / "img", ".png").size(), 6u);
}

// A set holds what its name says: "7の段" is the seven times table, 7 x 1 to
// 7 x 9 in order, each with its product, and nothing else.
TEST(ContentPack, TheSevenTimesTableHoldsSevenTimesOneToNine) {
  std::ifstream in(game_dir() / "questions" / zev2::testing::utf8_path("7の段.txt"), std::ios::binary);
  std::vector<std::string> lines;
  // getline splits on '\n' only, so a CR LF file would leave '\r' on each line and fail the
  // comparisons; 18 lines are 9 question/answer pairs.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 18u);
  for (int b = 1; b <= 9; ++b) {
    EXPECT_EQ(lines[2 * (b - 1)], "7 × " + std::to_string(b) + " ＝ ？");
    EXPECT_EQ(lines[2 * (b - 1) + 1], std::to_string(7 * b));
  }
}

TEST(ContentPack, GeneratorWritesTheSameBytesEveryRun) {
  // The generator sits in the build folder, which holds the game folder by default.
  const char* bin = std::getenv("ZEV2_BIN_DIR");
  // ZEV2_BIN_DIR overrides the build folder, which is otherwise taken as the game folder's parent.
  const fs::path tool = (bin ? fs::path(bin) : game_dir().parent_path()) / "gen_content";
  ASSERT_TRUE(fs::exists(tool));
  // The folder is named with gtest's random seed and cleared first, so leftovers from an earlier
  // run cannot be mistaken for output.
  const fs::path base = fs::temp_directory_path() / ("zev2_pack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(base);
  const fs::path a = base / "a", b = base / "b";
  // Two separate runs into sibling folders; a nonzero exit status stops the test.
  ASSERT_EQ(std::system((tool.string() + " " + a.string()).c_str()), 0);
  ASSERT_EQ(std::system((tool.string() + " " + b.string()).c_str()), 0);
  size_t files = 0;
  // Each regular file under a must exist at the same relative path under b with identical bytes.
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const fs::path other = b / fs::relative(e.path(), a);
    ASSERT_TRUE(fs::exists(other)) << other;
    EXPECT_TRUE(read_all(e.path()) == read_all(other)) << e.path() << " differs between runs";
  }
  // Requiring over 200 files keeps an empty or partial pack from passing the byte comparison
  // trivially.
  EXPECT_GT(files, 200u);
  fs::remove_all(base);
}
