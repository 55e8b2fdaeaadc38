// The platform's file operations the content loaders stand on: the text-line
// reader, folder listing order, shortcuts, and the atomic whole-file write.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/fixture.h"
#include "platform/platform.h"

namespace {

using zev2::test::TempFolder;

// Reads pieces until read_text_line returns a negative value. Each piece is stored as its own
// entry, so a line longer than the buffer appears as several entries.
std::vector<std::u16string> read_lines(const std::string& path, int units) {
  std::vector<std::u16string> lines;
  int file = plat::open_text_file(path.c_str());
  EXPECT_GT(file, 0);
  std::vector<char16_t> buf(static_cast<size_t>(units));
  for (int n; (n = plat::read_text_line(file, buf.data(), units)) >= 0;) {
    lines.emplace_back(buf.data(), static_cast<size_t>(n));
  }
  EXPECT_TRUE(plat::text_file_eof(file));
  plat::close_text_file(file);
  return lines;
}

// CR LF and LF both end a line, an empty line is kept, and a last line without an ending is still
// read. The UTF-16 file reads the same.
TEST(TextReader, LineEndsAndMarkInBothEncodings) {
  TempFolder dir;
  dir.bytes("ansi.txt", "one\r\ntwo\n\nfour");
  dir.utf16("wide.txt", {u"one", u"two", u"", u"four"});
  std::vector<std::u16string> expected = {u"one", u"two", u"", u"four"};
  EXPECT_EQ(read_lines(dir.str("ansi.txt"), 250), expected);
  EXPECT_EQ(read_lines(dir.str("wide.txt"), 250), expected);
}

TEST(TextReader, LongLinesComeInPieces) {
  TempFolder dir;
  std::u16string line(300, u'x');
  dir.utf16("wide.txt", {line, u"next"});
  dir.ansi("ansi.txt", {std::string(300, 'x'), "next"});
  for (const char* name : {"wide.txt", "ansi.txt"}) {
    auto lines = read_lines(dir.str(name), 250);
    ASSERT_EQ(lines.size(), 3u) << name;
    // With a 250-unit buffer a piece holds at most 249 units. 300 units therefore come as 249 and
    // 51.
    EXPECT_EQ(lines[0].size(), 249u);
    EXPECT_EQ(lines[1].size(), 51u);
    EXPECT_EQ(lines[2], u"next");
  }
  // A line of exactly 249 characters is one line.
  dir.utf16("exact.txt", {std::u16string(249, u'y'), u"z"});
  // A line of exactly 249 units fills one piece and is not followed by an empty piece.
  EXPECT_EQ(read_lines(dir.str("exact.txt"), 250).size(), 2u);
}

TEST(TextReader, PieceFlagAndEndOfFile) {
  TempFolder dir;
  dir.bytes("a.txt", "abcdef\n");
  int file = plat::open_text_file(dir.str("a.txt").c_str());
  char16_t buf[4];
  // A 4-unit buffer gives pieces of 3, so "abcdef" comes in two pieces. text_line_continues is
  // true only after a piece that stopped before the line's end.
  EXPECT_EQ(plat::read_text_line(file, buf, 4), 3);
  EXPECT_TRUE(plat::text_line_continues(file));
  EXPECT_EQ(plat::read_text_line(file, buf, 4), 3);
  EXPECT_FALSE(plat::text_line_continues(file));
  EXPECT_TRUE(plat::text_file_eof(file));
  EXPECT_EQ(plat::read_text_line(file, buf, 4), -1);
  plat::close_text_file(file);
  EXPECT_EQ(plat::open_text_file(dir.str("missing.txt").c_str()), -1);
  EXPECT_EQ(plat::open_text_file(dir.str().c_str()), -1);   // a folder is no text file
}

TEST(TextReader, Utf8UnderTheCLocaleAndOnlyFFFESelectsUtf16) {
  TempFolder dir;
  dir.bytes("mark.txt", "\xEF\xBB\xBF\xE7\x8C\xAB\n");
  dir.bytes("big.txt", std::string("\xFE\xFF\0Q\0\n", 6));
  auto mark = read_lines(dir.str("mark.txt"), 250);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0], u"猫");   // the UTF-8 mark is not part of line 1
  auto big = read_lines(dir.str("big.txt"), 250);
  ASSERT_EQ(big.size(), 1u);
  // A big-endian mark does not switch the reader to UTF-16. Its two bytes come back as two
  // replacement characters.
  EXPECT_EQ(big[0].substr(0, 2), u"\uFFFD\uFFFD");
}

struct Listed {
  std::vector<std::string> names;
};

// The list_directory callback appends each name and ignores the folder flag.
bool collect(const char* name, bool, void* user) {
  static_cast<Listed*>(user)->names.push_back(name);
  return true;
}

TEST(Listing, SortedAsWindowsListsAndExtensionInAnyCase) {
  TempFolder dir;
  for (const char* name : {"b.txt", "A.TXT", "_c.Txt", "a2.txt", "Z.txt", "notes.txt.bak", "x.png"}) {
    dir.bytes(name, "");
  }
  dir.folder("folder.txt");
  Listed listed;
  // The extension filter ignores letter case. It lists the folder named folder.txt but not
  // "notes.txt.bak" or x.png, which gives 6 names.
  int count = plat::list_directory(dir.str().c_str(), "txt", false, collect, &listed);
  // Upper-cased code units: "A.TXT" < "A2.TXT" ('.' < '2') < "B" < "Z" < "_".
  std::vector<std::string> expected = {"A.TXT", "a2.txt", "b.txt", "folder.txt", "Z.txt", "_c.Txt"};
  EXPECT_EQ(listed.names, expected);
  EXPECT_EQ(count, 6);

  Listed folders;
  // Listing with true returns only folders, "." and ".." included. A missing folder returns -1.
  plat::list_directory(dir.str().c_str(), "*", true, collect, &folders);
  EXPECT_EQ(folders.names, (std::vector<std::string>{".", "..", "folder.txt"}));
  EXPECT_EQ(plat::list_directory(dir.str("none").c_str(), "*", false, collect, &folders), -1);
}

TEST(Shortcuts, TextFileAndBroken) {
  TempFolder dir;
  dir.folder("target");
  dir.folder("questions");
  // The shortcut's first line is the target. A relative target is joined to the shortcut's folder
  // without being normalized.
  dir.bytes("questions/text.lnk", "../target\r\nignored\n");
  dir.bytes("questions/absolute.lnk", dir.str("target") + "\n");
  dir.bytes("questions/broken.lnk", "../nowhere\n");
  dir.bytes("questions/file.lnk", "../questions/text.lnk\n");
  char out[260];
  ASSERT_TRUE(plat::resolve_shortcut(dir.str("questions/text.lnk").c_str(), out, sizeof out));
  EXPECT_EQ(std::string(out), dir.str("questions") + "/../target");
  ASSERT_TRUE(plat::resolve_shortcut(dir.str("questions/absolute.lnk").c_str(), out, sizeof out));
  EXPECT_EQ(std::string(out), dir.str("target"));
  // A target that does not exist, a target that is a file and a missing shortcut all fail.
  for (const char* name : {"questions/broken.lnk", "questions/file.lnk", "questions/none.lnk"}) {
    EXPECT_FALSE(plat::resolve_shortcut(dir.str(name).c_str(), out, sizeof out)) << name;
  }
  EXPECT_FALSE(plat::resolve_shortcut(dir.str("questions/absolute.lnk").c_str(), out, 4));   // does not fit
}

// Linux also takes a symbolic link named *.lnk for a shortcut.
TEST(Shortcuts, SymlinkAndDangling) {
  TempFolder dir;
  dir.folder("target");
  dir.folder("questions");
  std::filesystem::create_directory_symlink("../target", dir.path() / "questions/link.lnk");
  std::filesystem::create_symlink("../nowhere", dir.path() / "questions/dangling.lnk");
  char out[260];
  ASSERT_TRUE(plat::resolve_shortcut(dir.str("questions/link.lnk").c_str(), out, sizeof out));
  // Compared after canonical() because the result for a symbolic link may come back in another
  // spelling of the same path.
  EXPECT_EQ(std::filesystem::canonical(out), std::filesystem::canonical(dir.path() / "target"));
  EXPECT_FALSE(plat::resolve_shortcut(dir.str("questions/dangling.lnk").c_str(), out, sizeof out));
}

// Names in Japanese through every file call: the game keeps UTF-8, and
// Windows wants the names in UTF-16 at each call.
TEST(Files, JapaneseNamesInEveryCall) {
  TempFolder dir;
  const std::string folder = dir.str("問題/音楽");
  ASSERT_TRUE(plat::make_folders(folder.c_str()));
  EXPECT_TRUE(plat::is_folder(dir.str("問題").c_str()));
  const std::string cat = folder + "/猫.txt";
  ASSERT_TRUE(plat::write_file_atomic(cat.c_str(), "\xE7\x8C\xAB\r\nneko\r\n", 11));
  EXPECT_TRUE(plat::file_exists(cat.c_str()));
  EXPECT_EQ(plat::file_size(cat.c_str()), 11);
  char bytes[16] = {};
  EXPECT_EQ(plat::read_file(cat.c_str(), bytes, sizeof bytes), 11);
  EXPECT_EQ(read_lines(cat, 64), (std::vector<std::u16string>{u"猫", u"neko"}));
  const std::string dog = folder + "/犬.txt";
  ASSERT_TRUE(plat::copy_file(cat.c_str(), dog.c_str()));
  uint64_t a = 0, b = 0;
  ASSERT_TRUE(plat::file_fingerprint(cat.c_str(), &a));
  ASSERT_TRUE(plat::file_fingerprint(dog.c_str(), &b));
  // The copy has the same bytes, so both files get the same fingerprint.
  EXPECT_EQ(a, b);
  Listed listed;
  plat::list_directory(folder.c_str(), "txt", false, collect, &listed);
  // Listing order compares code units, so U+72AC comes before U+732B.
  EXPECT_EQ(listed.names, (std::vector<std::string>{"犬.txt", "猫.txt"}));   // U+72AC before U+732B
  std::FILE* file = plat::open_file(dog.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  dir.bytes("questions/歌.lnk", "../問題/音楽\r\n");
  char out[260];
  ASSERT_TRUE(plat::resolve_shortcut(dir.str("questions/歌.lnk").c_str(), out, sizeof out));
  EXPECT_EQ(std::string(out), dir.str("questions") + "/../問題/音楽");
}

TEST(AtomicWrite, ReplacesWholeFileAndKeepsOldOnFailure) {
  TempFolder dir;
  std::string path = dir.str("data.bin");
  ASSERT_TRUE(plat::write_file_atomic(path.c_str(), "first", 5));
  ASSERT_TRUE(plat::write_file_atomic(path.c_str(), "second!", 7));
  char buf[16] = {};
  EXPECT_EQ(plat::read_file(path.c_str(), buf, sizeof buf), 7);
  EXPECT_EQ(std::string(buf), "second!");
  EXPECT_EQ(plat::file_size(path.c_str()), 7);
  // A folder in the way of the rename: the write fails and leaves no temp file.
  dir.folder("taken");
  dir.bytes("taken/inside", "x");
  // The rename fails against a non-empty folder. Afterwards only data.bin and taken remain, which
  // gives 2 entries.
  EXPECT_FALSE(plat::write_file_atomic(dir.str("taken").c_str(), "data", 4));
  int entries = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(plat::file_size(dir.str("missing").c_str()), -1);
  EXPECT_EQ(plat::read_file(dir.str("missing").c_str(), buf, 4), -1);
}

TEST(Conversion, Utf8AndUtf16RoundTripAndCut) {
  char16_t wide[8];
  // The result counts UTF-16 units: 'a', the two units of the pair and 'b' give 4. Back in UTF-8
  // that is 1 + 4 + 1 = 6 bytes.
  EXPECT_EQ(plat::utf8_to_utf16("a\xF0\x9F\x90\x9F" "b", wide, 8), 4);
  EXPECT_EQ(std::u16string(wide), u"a\U0001F41Fb");
  char narrow[16];
  EXPECT_EQ(plat::utf16_to_utf8(wide, narrow, sizeof narrow), 6);
  EXPECT_EQ(std::string(narrow), "a\xF0\x9F\x90\x9F" "b");
  // A pair that does not fit is left out whole.
  EXPECT_EQ(plat::utf8_to_utf16("a\xF0\x9F\x90\x9F", wide, 3), 1);
  // The byte 0xFF comes back as U+FFFD, and the result counts 3 units.
  EXPECT_EQ(plat::ansi_to_utf16("x\xFFy", 3, wide, 8), 3);
  EXPECT_EQ(std::u16string(wide), u"x\uFFFDy");
}

}  // namespace
