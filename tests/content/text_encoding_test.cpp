// The encodings of the text files players write: question files saved on a
// Japanese Windows machine (code page 932), UTF-8 with and without its mark,
// UTF-16; the legacy-encoding setting; the system settings file and text
// shortcuts read by the same rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/fixture.h"
#include "content/question_library.h"
#include "content/settings_file.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

using test::TempFolder;
using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;
using LineBytes = std::vector<std::pair<int, int>>;   // line number, bytes that did not decode

struct Loaded {
  std::unique_ptr<QuestionLibrary> lib = std::make_unique<QuestionLibrary>();
  int count = 0;
  std::string encoding;     // of the first text category
  LineBytes undecodable;
  int long_lines = 0;

  Pairs items(int category) const {
    Pairs pairs;
    for (int i = 0; i < category_items(*lib, category); ++i) {
      pairs.emplace_back(item_front(*lib, category, i), item_back(*lib, category, i));
    }
    return pairs;
  }
};

void keep(const LibraryEvent& event, void* user) {
  auto* loaded = static_cast<Loaded*>(user);
  if (event.note == LibraryNote::kTextCategory && loaded->encoding.empty()) loaded->encoding = event.encoding;
  if (event.note == LibraryNote::kUndecodable) loaded->undecodable.emplace_back(event.line, event.items);
  if (event.note == LibraryNote::kLongLine) ++loaded->long_lines;
}

std::unique_ptr<Loaded> load(const TempFolder& dir) {
  auto loaded = std::make_unique<Loaded>();
  loaded->count = load_question_library(*loaded->lib, dir.str().c_str(), TextMeasure{}, LibraryReport{keep, loaded.get()});
  return loaded;
}

std::string utf16_bytes(const std::vector<std::u16string>& lines) {
  std::string data = "\xFF\xFE";
  for (const auto& line : lines) {
    for (char16_t u : line + u"\r\n") {
      data += static_cast<char>(u & 0xFF);
      data += static_cast<char>(u >> 8);
    }
  }
  return data;
}

const char kMark[] = "\xEF\xBB\xBF";

struct FileCase {
  const char* what;
  std::string bytes;
  const char* encoding;
  Pairs items;
  LineBytes undecodable;
};

TEST(QuestionFileEncodings, EachFileGivesItsTextsAndItems) {
  const FileCase cases[] = {
      {"code page 932 with CR LF: 犬 / いぬ, 表示 (its second byte is 0x5C) / ひょうじ, ～① / ｱｲ",
       "\x8C\xA2\r\n\x82\xA2\x82\xCA\r\n\x95\x5C\x8E\xA6\r\n\x82\xD0\x82\xE5\x82\xA4\x82\xB6\r\n"
       "\x81\x60\x87\x40\r\n\xB1\xB2\r\n",
       "CP932",
       {{u"犬", u"いぬ"}, {u"表示", u"ひょうじ"}, {u"\uFF5E\u2460", u"\uFF71\uFF72"}},
       {}},
      {"code page 932 with a lone invalid byte and a first byte without its second",
       "\x8C\xA2\x80\r\n\x82\xA2\x82\xCA\r\n\x94\r\n\x82\xCB\x82\xB1\r\n",
       "CP932",
       {{u"犬\uFFFD", u"いぬ"}, {u"\uFFFD", u"ねこ"}},
       {{1, 1}, {3, 1}}},
      {"code page 932 keeps the line rules: an empty line is a text, a NUL byte ends one",
       std::string("Q1\r\nA1\r\n\r\n\x94\x4C\0x\r\n\x82\xCB\x82\xB1\r\n", 22),
       "CP932",
       {{u"Q1", u"A1"}, {u"", u"猫"}},
       {}},
      {"UTF-8 with its mark", std::string(kMark) + "犬\r\nいぬ\r\n", "UTF-8 with mark", {{u"犬", u"いぬ"}}, {}},
      {"UTF-8 with its mark stays UTF-8 past an invalid byte", std::string(kMark) + "猫\xFF\nねこ\n",
       "UTF-8 with mark", {{u"猫\uFFFD", u"ねこ"}}, {{1, 1}}},
      {"UTF-8 without mark", "犬\nいぬ\n猫\nねこ\n", "UTF-8", {{u"犬", u"いぬ"}, {u"猫", u"ねこ"}}, {}},
      {"UTF-8 with an invalid byte is no UTF-8 file: code page 932", "猫\nねこ\xFF\n", "CP932",
       {{u"\u8FEA\uFF6B", u"\u7E3A\uFF6D\u7E3A\uFFFD\uFFFD"}}, {{2, 2}}},
      {"UTF-16 with its mark ends at its first empty line", utf16_bytes({u"犬", u"いぬ", u"", u"猫", u"ねこ"}),
       "UTF-16", {{u"犬", u"いぬ"}}, {}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.bytes("questions/q.txt", c.bytes);
    auto loaded = load(dir);
    ASSERT_EQ(loaded->count, 1);
    EXPECT_EQ(loaded->encoding, c.encoding);
    EXPECT_EQ(loaded->items(1), c.items);
    EXPECT_EQ(loaded->undecodable, c.undecodable);
  }
}

// A line longer than an entry comes in pieces; a piece never ends inside a
// character, so the next piece starts with a whole one.
TEST(QuestionFileEncodings, ALongLineIsNeverCutInsideACharacter) {
  std::string cp932_dog;
  std::string utf8_dog;
  for (int i = 0; i < 135; ++i) cp932_dog += "\x8C\xA2";   // 270 bytes
  for (int i = 0; i < 90; ++i) utf8_dog += "犬";            // 270 bytes
  for (const std::string& line : {cp932_dog, utf8_dog}) {
    TempFolder dir;
    dir.bytes("questions/q.txt", line + "\r\nx\r\n");
    auto loaded = load(dir);
    ASSERT_EQ(loaded->count, 1);
    Pairs items = loaded->items(1);
    ASSERT_EQ(items.size(), 1u);   // the long line's two pieces; "x" is a front without its back
    const size_t first = line == cp932_dog ? 134 : 89;
    EXPECT_EQ(items[0].first, std::u16string(first, u'犬'));
    EXPECT_EQ(items[0].second, u"犬");
    EXPECT_TRUE(loaded->undecodable.empty());
    EXPECT_EQ(loaded->long_lines, 1);
  }
}

TEST(LegacyEncoding, TheSettingChangesHowAFileIsRead) {
  TempFolder dir;
  dir.bytes("questions/q.txt", "\xB8\xA4\r\n\xA4\xA4\xA4\xCC\r\n");   // 犬 / いぬ in EUC-JP
  EXPECT_TRUE(plat::set_legacy_encoding(nullptr));   // code page 932, whatever the environment says
  EXPECT_STREQ(plat::legacy_encoding(), "CP932");
  auto as_cp932 = load(dir);
  EXPECT_EQ(as_cp932->items(1), (Pairs{{u"\uFF78\uFF64", u"\uFF64\uFF64\uFF64\uFF8C"}}));

  ASSERT_TRUE(plat::set_legacy_encoding("EUC-JP"));
  auto as_euc = load(dir);
  EXPECT_EQ(as_euc->encoding, "EUC-JP");
  EXPECT_EQ(as_euc->items(1), (Pairs{{u"犬", u"いぬ"}}));

  // A name iconv does not know leaves code page 932, and says so.
  EXPECT_FALSE(plat::set_legacy_encoding("NO-SUCH-ENCODING"));
  EXPECT_STREQ(plat::legacy_encoding(), "CP932");
  EXPECT_STREQ(plat::refused_legacy_encoding(), "NO-SUCH-ENCODING");
  EXPECT_EQ(load(dir)->items(1), as_cp932->items(1));

  EXPECT_TRUE(plat::set_legacy_encoding(nullptr));
  EXPECT_STREQ(plat::legacy_encoding(), "CP932");
  EXPECT_STREQ(plat::refused_legacy_encoding(), "");
}

struct SettingsCase {
  const char* what;
  std::string bytes;
  const char* encoding;
  std::u16string title;
  std::u16string suffix;
  LineBytes undecodable;
};

TEST(SystemSettingsEncodings, EveryEncodingGivesTheSameValues) {
  const std::string numbers = "c\r\n20\r\n40\r\n60\r\nc\r\n1\r\n";
  const SettingsCase cases[] = {
      {"code page 932", "\x83\x5E\x83\x43\x83\x67\x83\x8B\r\n\x8A\x43\x82\xCC\x83\x4E\x83\x43\x83\x59\r\nc\r\nb\x80\r\n" + numbers,
       "CP932", u"海のクイズ", u"b\uFFFD", {{4, 1}}},
      {"UTF-8 with its mark", std::string(kMark) + "タイトル\r\n海のクイズ\r\nc\r\nb\r\n" + numbers, "UTF-8 with mark",
       u"海のクイズ", u"b", {}},
      {"UTF-8", "タイトル\n海のクイズ\nc\nb\n" + numbers, "UTF-8", u"海のクイズ", u"b", {}},
      {"UTF-16", utf16_bytes({u"タイトル", u"海のクイズ", u"c", u"b", u"c", u"20", u"40", u"60", u"c", u"1"}), "UTF-16",
       u"海のクイズ", u"b", {}},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.bytes("sys.txt", c.bytes);
    SystemSettings settings;
    SettingsReport report;
    ASSERT_TRUE(read_system_settings(settings, dir.str("sys.txt").c_str(), &report));
    EXPECT_STREQ(report.encoding, c.encoding);
    EXPECT_EQ(std::u16string(settings.window_title), c.title);
    EXPECT_EQ(std::u16string(settings.version_suffix), c.suffix);
    EXPECT_EQ(settings.background0_blue, 60);
    EXPECT_EQ(settings.theater_start_mode, 1);
    LineBytes undecodable;
    for (int i = 0; i < report.undecodable; ++i) undecodable.emplace_back(report.line[i], report.bytes[i]);
    EXPECT_EQ(undecodable, c.undecodable);
  }
}

TEST(ShortcutEncodings, ATextShortcutLeadsToItsFolderInEveryEncoding) {
  TempFolder dir;
  dir.folder("音楽");
  dir.bytes("bgm/cp932.lnk", "../\x89\xB9\x8A\x79\r\n");
  dir.bytes("bgm/marked.lnk", std::string(kMark) + "../音楽\r\n");
  dir.bytes("bgm/plain.lnk", "../音楽\n");
  dir.bytes("bgm/wide.lnk", utf16_bytes({u"../音楽"}));
  std::filesystem::create_directory_symlink("../音楽", dir.path() / "bgm/link.lnk");
  const std::pair<const char*, const char*> cases[] = {
      {"cp932.lnk", "CP932"}, {"marked.lnk", "UTF-8 with mark"}, {"plain.lnk", "UTF-8"}, {"wide.lnk", "UTF-16"},
      {"link.lnk", ""}};
  for (const auto& [name, encoding] : cases) {
    SCOPED_TRACE(name);
    char out[1024];
    const char* used = "?";
    ASSERT_TRUE(plat::resolve_shortcut(dir.str(std::string("bgm/") + name).c_str(), out, sizeof out, &used));
    EXPECT_EQ(std::filesystem::canonical(out), std::filesystem::canonical(dir.path() / "音楽"));
    EXPECT_STREQ(used, encoding);
  }
}


// UTF-8 decoding takes runs of ASCII a block at a time and everything else a
// character at a time; the two meet anywhere in a text. Texts made of pieces
// whose decoding is known on their own (ASCII, two-, three- and four-byte
// characters, bytes that start no character, a character cut short) must give
// the same units, the same replaced count and the same bytes used as the
// pieces one after another, for every output size: the output is never cut
// inside a character or a surrogate pair.
struct Piece {
  std::string bytes;
  std::u16string units;   // what the piece decodes to
  int replaced;
};

const Piece kPieces[] = {
    {"a", u"a", 0},
    {"Tokyo Station 1234", u"Tokyo Station 1234", 0},
    {std::string(40, 'x'), std::u16string(40, u'x'), 0},
    {"\xC3\xA9", u"\u00E9", 0},                       // é
    {"\xE7\x8C\xAB", u"\u732B", 0},                   // 猫
    {"\xF0\x9F\x90\x9F", u"\U0001F41F", 0},           // a fish, a surrogate pair
    {"\xFF", u"\uFFFD", 1},                            // starts no character
    {"\xE3\x81", u"\uFFFD\uFFFD", 2},                  // a character cut short
    {"\x80", u"\uFFFD", 1},                            // a continuation alone
    {std::string(1, '\0'), std::u16string(1, u'\0'), 0},
};
constexpr int kCutShort = 7, kContinuation = 8;

TEST(Utf8Decoding, BlocksOfAsciiAndSingleCharactersDecodeAlike) {
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
  };
  constexpr int kPieceCount = static_cast<int>(sizeof kPieces / sizeof kPieces[0]);
  for (int text = 0; text < 300; ++text) {
    std::string bytes;
    // Per unit of the expected output: the bytes used once it is written, and
    // whether it ends a character.
    std::u16string units;
    std::vector<int> used_after;
    std::vector<bool> ends_character;
    std::vector<int> replaced_after;
    int replaced = 0;
    int previous = -1;
    const int count = 1 + next(24);
    for (int k = 0; k < count; ++k) {
      int p = next(kPieceCount);
      if (previous == kCutShort && p == kContinuation) p = 0;   // would complete the cut character
      previous = p;
      const Piece& piece = kPieces[p];
      if (p == kCutShort) {   // two characters of one byte each
        for (int b = 0; b < 2; ++b) {
          bytes += piece.bytes[b];
          units += u'\uFFFD';
          used_after.push_back(static_cast<int>(bytes.size()));
          ends_character.push_back(true);
          replaced_after.push_back(++replaced);
        }
        continue;
      }
      const bool one_per_byte = piece.units.size() == piece.bytes.size();
      for (size_t u = 0; u < piece.units.size(); ++u) {
        units += piece.units[u];
        const bool end = one_per_byte || u + 1 == piece.units.size();
        if (one_per_byte) bytes += piece.bytes[u];
        else if (end) bytes += piece.bytes;
        used_after.push_back(static_cast<int>(bytes.size()));
        ends_character.push_back(end);
        replaced += end ? piece.replaced : 0;
        replaced_after.push_back(replaced);
      }
    }
    const int total = static_cast<int>(units.size());
    for (int out_units = 1; out_units <= total + 2; ++out_units) {
      // The longest prefix of whole characters that leaves room for the terminator.
      int fit = 0;
      for (int n = 1; n <= total && n <= out_units - 1; ++n)
        if (ends_character[n - 1]) fit = n;
      std::vector<char16_t> out(out_units + 1, u'#');
      int got_replaced = 0;
      const int n = plat::decode_text(plat::TextEncoding::kUtf8, bytes.data(), static_cast<int>(bytes.size()),
                                      out.data(), out_units, &got_replaced);
      ASSERT_EQ(n, fit) << "text " << text << ", room " << out_units;
      EXPECT_EQ(std::u16string(out.data(), n), units.substr(0, fit)) << "text " << text << ", room " << out_units;
      EXPECT_EQ(out[n], 0);
      EXPECT_EQ(out[out_units], u'#') << "wrote past the room";
      EXPECT_EQ(got_replaced, fit > 0 ? replaced_after[fit - 1] : 0) << "text " << text << ", room " << out_units;
    }
  }
}

// A file is UTF-8 only when every byte is: a bad byte after long ASCII runs,
// at any place in a block, makes it legacy text; a character across the
// reader's 64 KB steps keeps it UTF-8.
TEST(Utf8Decoding, OneBadByteAnywhereMakesAFileLegacy) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zev2_utf8_scan";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "scan.txt").string();
  const std::string cat = "\xE7\x8C\xAB";
  struct Case {
    std::string text;
    plat::TextEncoding expected;
  };
  const Case cases[] = {
      {std::string(16 * 1024 - 1, 'a') + cat + std::string(100, 'b'), plat::TextEncoding::kUtf8},
      {std::string(16 * 1024 - 2, 'a') + cat, plat::TextEncoding::kUtf8},
      {std::string(64 * 1024 - 1, 'a') + cat + std::string(100, 'b'), plat::TextEncoding::kUtf8},
      {std::string(64 * 1024 - 2, 'a') + cat + std::string(64 * 1024, 'c'), plat::TextEncoding::kUtf8},
      {std::string(64 * 1024 + 5, 'a') + "\xC3", plat::TextEncoding::kLegacy},
      {std::string(20000, 'a') + "\xFF", plat::TextEncoding::kLegacy},
      {std::string(33, 'a') + "\x80" + std::string(40, 'a'), plat::TextEncoding::kLegacy},
      {std::string(47, 'a') + "\xE7\x8C" + std::string(40, 'a'), plat::TextEncoding::kLegacy},
      {std::string(64, 'a'), plat::TextEncoding::kUtf8},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(plat::detect_text_encoding(path.c_str()), c.expected) << c.text.size() << " bytes";
    std::vector<char16_t> out(c.text.size() + 1);
    // ansi_to_utf16 decides by the same scan: legacy text keeps its bad byte
    // as something other than the UTF-8 decoding's U+FFFD count of zero.
    const int n = plat::ansi_to_utf16(c.text.data(), static_cast<int>(c.text.size()), out.data(),
                                      static_cast<int>(out.size()));
    if (c.expected == plat::TextEncoding::kUtf8) {
      EXPECT_EQ(n, static_cast<int>(c.text.size()) - 2 * static_cast<int>(c.text.find(cat) != std::string::npos));
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zev2
