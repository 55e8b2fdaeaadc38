// The question library on fixture folders: the two encodings' line rules, the
// item limits, the order text loading stops in, media categories, labels and
// the question root.
#include "content/question_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/fixture.h"

namespace zev2 {
namespace {

using test::TempFolder;

// 20 px per non-ASCII character and 10 per ASCII one.
int fake_width(const char16_t* text, int chars, void*) {
  // Stops at chars units or at the first NUL, whichever comes first; "ab" measures 20 and a
  // three-kanji label 60.
  int width = 0;
  for (int i = 0; i < chars && text[i] != 0; ++i) width += text[i] < 0x80 ? 10 : 20;
  return width;
}

// Holds the library, the category count load_question_library returned, and every note the report
// callback delivered. Categories are numbered from 1 in the accessors.
struct Loaded {
  std::unique_ptr<QuestionLibrary> lib = std::make_unique<QuestionLibrary>();
  int count = 0;
  std::vector<LibraryNote> notes;

  std::u16string front(int category, int item) const { return item_front(*lib, category, item); }
  std::u16string back(int category, int item) const { return item_back(*lib, category, item); }
  int items(int category) const { return category_items(*lib, category); }
};

// The user pointer is always the Loaded that load() passes in.
void keep_note(const LibraryEvent& event, void* user) { static_cast<Loaded*>(user)->notes.push_back(event.note); }

// The Loaded lives on the heap, so the pointer handed to the report stays valid when the
// unique_ptr is returned and moved.
std::unique_ptr<Loaded> load(const TempFolder& dir) {
  auto loaded = std::make_unique<Loaded>();
  loaded->count = load_question_library(*loaded->lib, dir.str().c_str(), TextMeasure{fake_width, nullptr},
                                        LibraryReport{keep_note, loaded.get()});
  return loaded;
}

// Produces "line0", "line1" and so on, so each line can be traced back to its position.
std::vector<std::string> numbered(const char* prefix, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// In UTF-16, an empty line ends the file's list, leaving only Q1/A1. In the ANSI file, the empty
// line counts as a line, so the pairs become (Q1, A1) and ("", Q2), and the unpaired A2 is
// dropped.
TEST(TextCategories, EmptyLineInTheMiddleFollowsEachEncodingsRule) {
  TempFolder wide;
  wide.utf16("questions/q.txt", {u"Q1", u"A1", u"", u"Q2", u"A2"});
  auto a = load(wide);
  ASSERT_EQ(a->count, 1);
  EXPECT_EQ(a->items(1), 1);
  EXPECT_EQ(a->front(1, 0), u"Q1");
  EXPECT_EQ(a->back(1, 0), u"A1");

  TempFolder ansi;
  ansi.ansi("questions/q.txt", {"Q1", "A1", "", "Q2", "A2"});
  auto b = load(ansi);
  ASSERT_EQ(b->count, 1);
  EXPECT_EQ(b->items(1), 2);
  EXPECT_EQ(b->front(1, 1), u"");
  EXPECT_EQ(b->back(1, 1), u"Q2");
}

TEST(TextCategories, LineCountsAndTheItemLimit) {
  struct Case {
    int lines;
    int items;
  };
  for (Case c : {Case{3, 1}, Case{2, 1}, Case{2004, 1001}, Case{2002, 1001}}) {
    TempFolder dir;
    auto lines = numbered("line", c.lines);
    dir.ansi("questions/ansi.txt", lines);
    std::vector<std::u16string> wide;
    for (const auto& line : lines) wide.emplace_back(line.begin(), line.end());
    dir.utf16("questions/wide.txt", wide);
    auto loaded = load(dir);
    ASSERT_EQ(loaded->count, 2) << c.lines;
    EXPECT_EQ(loaded->items(1), c.items) << c.lines;
    EXPECT_EQ(loaded->items(2), c.items) << c.lines;
    std::string last = lines[static_cast<size_t>(2 * c.items - 1)];
    EXPECT_EQ(loaded->back(2, c.items - 1), std::u16string(last.begin(), last.end()));
  }
}

// The empty b.txt has no question/answer pair, so text loading stops there and c.txt never becomes
// a category. The media folder follows as category 2; its front is the path relative to the
// question root, and its back is the file name without extension.
TEST(TextCategories, AFileWithoutPairStopsTextLoadingAndMediaFollows) {
  TempFolder dir;
  dir.ansi("questions/a.txt", {"q1", "a1", "q2", "a2"});
  dir.bytes("questions/b.txt", "");
  dir.ansi("questions/c.txt", {"q", "a"});
  dir.bytes("questions/pics/cat.png", "");
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 2);
  EXPECT_EQ(loaded->items(1), 2);
  EXPECT_EQ(std::u16string(category_label(*loaded->lib, 2)), u"pics");
  EXPECT_EQ(loaded->front(2, 0), u"pics/cat.png");
  EXPECT_EQ(loaded->back(2, 0), u"cat");
}

// All 26 text files are counted, but only 25 become categories; category 25 is t24, and the pics
// folder gets no category because the list is full.
TEST(TextCategories, OnlyTwentyFiveFilesBecomeCategories) {
  TempFolder dir;
  for (int i = 0; i < 26; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "questions/t%02d.txt", i);
    dir.ansi(name, {"q", "a"});
  }
  dir.bytes("questions/pics/cat.png", "");
  auto loaded = load(dir);
  EXPECT_EQ(loaded->count, 25);
  EXPECT_EQ(loaded->lib->text_file_count, 26);
  EXPECT_EQ(loaded->front(25, 0), u"q");
}

TEST(TextCategories, MarksAndByteOrders) {
  TempFolder dir;
  dir.bytes("questions/a_mark.txt", "\xEF\xBB\xBFQ\nA\n");
  // The explicit length 10 keeps the embedded NUL bytes that a plain literal would stop at.
  dir.bytes("questions/b_plain.txt", "\xE7\x8C\xAB\nneko\n");
  // The first file is UTF-8 with its mark and the second plain UTF-8. The FE FF file is not read
  // as UTF-16: it falls to the legacy reading, which stops at its first NUL, so its two mark bytes
  // become two U+FFFD characters and the back is empty.
  dir.bytes("questions/c_big.txt", std::string("\xFE\xFF\0Q\0\n\0A\0\n", 10));
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 3);
  EXPECT_EQ(loaded->front(1, 0), u"Q");   // the UTF-8 mark is not part of line 1
  EXPECT_EQ(loaded->front(2, 0), u"猫");
  EXPECT_EQ(loaded->front(3, 0), u"\uFFFD\uFFFD");   // legacy bytes up to its first NUL byte
  EXPECT_EQ(loaded->back(3, 0), u"");
}

// Each 300-unit line is split: 249 + 51 in UTF-16 and 269 + 31 in ANSI, both summing to 300, and
// the tail becomes the first item's back. Each split is reported once, so there are two kLongLine
// notes.
TEST(TextCategories, LongLinesAreSplitAndReported) {
  TempFolder dir;
  dir.utf16("questions/a.txt", {std::u16string(300, u'w'), u"answer"});
  dir.ansi("questions/b.txt", {std::string(300, 'n'), "answer"});
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 2);
  EXPECT_EQ(loaded->front(1, 0).size(), 249u);
  EXPECT_EQ(loaded->back(1, 0).size(), 51u);
  EXPECT_EQ(loaded->front(2, 0).size(), 269u);
  EXPECT_EQ(loaded->back(2, 0).size(), 31u);
  EXPECT_EQ(std::count(loaded->notes.begin(), loaded->notes.end(), LibraryNote::kLongLine), 2);
}

// With fake_width, six ASCII characters (60) and three kanji (60) are kept, and "ab" stays whole.
// "ab" sorts before "Capitals", so the file order is not raw code-unit order.
TEST(Labels, FiveCharactersMeasuredInTheListFont) {
  TempFolder dir;
  dir.ansi("questions/英単語テスト.txt", {"q", "a"});
  dir.ansi("questions/words_basic.txt", {"q", "a"});
  dir.ansi("questions/ab.txt", {"q", "a"});
  dir.ansi("questions/Capitals.txt", {"France", "Paris", "Japan", "Tokyo"});
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 4);
  EXPECT_EQ(std::u16string(loaded->lib->labels[0]), u"ab");
  EXPECT_EQ(std::u16string(loaded->lib->labels[1]), u"Capita");
  EXPECT_EQ(std::u16string(loaded->lib->labels[2]), u"words_");
  EXPECT_EQ(std::u16string(loaded->lib->labels[3]), u"英単語");
}

// Jpeg files are taken first, all 800 of them, and then png fills the remaining 200 slots up to
// the 1000-item cap, so p1000 to p1199 are kept.
TEST(MediaCategories, JpegThenPngUpToAThousand) {
  TempFolder dir;
  for (int i = 0; i < 800; ++i) dir.bytes("questions/m/j" + std::to_string(1000 + i) + ".jpg", "");
  for (int i = 0; i < 300; ++i) dir.bytes("questions/m/p" + std::to_string(1000 + i) + ".png", "");
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 1);
  EXPECT_EQ(loaded->items(1), 1000);
  EXPECT_EQ(loaded->back(1, 0), u"j1000");
  EXPECT_EQ(loaded->back(1, 799), u"j1799");
  EXPECT_EQ(loaded->back(1, 800), u"p1000");
  EXPECT_EQ(loaded->back(1, 999), u"p1199");
}

// CAT.JPG is not taken as a picture: its front reads as plain text, its back keeps the extension,
// and one kExtensionCase note is written. dog.wav is a wav sound whose back drops ".wav". The
// empty folder, which holds only readme.md, makes no category and gives one kMediaSkipped note.
TEST(MediaCategories, ExtensionCaseAndSkippedFolders) {
  TempFolder dir;
  dir.bytes("questions/animals/CAT.JPG", "");
  dir.bytes("questions/animals/dog.wav", "");
  dir.bytes("questions/empty/readme.md", "");
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 1);
  ASSERT_EQ(loaded->items(1), 2);
  EXPECT_EQ(loaded->back(1, 0), u"CAT.JPG");
  EXPECT_EQ(media_kind(loaded->lib->front[0]), kPlainText);
  EXPECT_EQ(loaded->back(1, 1), u"dog");
  EXPECT_EQ(media_kind(loaded->lib->front[1]), kWavSound);
  EXPECT_EQ(std::count(loaded->notes.begin(), loaded->notes.end(), LibraryNote::kExtensionCase), 1);
  EXPECT_EQ(std::count(loaded->notes.begin(), loaded->notes.end(), LibraryNote::kMediaSkipped), 1);
}

// A 200-unit folder, a '/' and a 204-unit file name exceed an entry, so the front is cut to
// kItemUnits − 1 and reported once, while the back still holds all 200 'g's.
TEST(MediaCategories, FrontTextTooLongIsCutAtTheEntry) {
  TempFolder dir;
  std::string folder(200, 'f');
  std::string file = std::string(200, 'g') + ".png";
  dir.bytes("questions/" + folder + "/" + file, "");
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 1);
  EXPECT_EQ(loaded->front(1, 0).size(), static_cast<size_t>(kItemUnits - 1));
  EXPECT_EQ(loaded->back(1, 0), std::u16string(200, u'g'));
  EXPECT_EQ(std::count(loaded->notes.begin(), loaded->notes.end(), LibraryNote::kFrontCut), 1);
}

// "a/b.png.wav" is a png even though it ends in .wav, .bmp counts as the jpeg kind, and an
// upper-case extension or a plain word reads as plain text.
TEST(MediaKind, SearchOrder) {
  struct Case {
    const char16_t* text;
    int kind;
  };
  for (Case c : {Case{u"a/b.png.wav", kPngPicture}, Case{u"x.jpg", kJpegPicture}, Case{u"x.bmp", kJpegPicture},
                 Case{u"s.wav", kWavSound}, Case{u"CAT.JPG", kPlainText}, Case{u"Paris", kPlainText}}) {
    EXPECT_EQ(media_kind(c.text), c.kind) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

// A text shortcut's relative path is joined to the question folder as written, with no
// normalizing. A shortcut that does not resolve falls back to the question folder itself, and the
// first note says so. A folder with no questions directory yields 0 categories.
TEST(QuestionRoot, ShortcutsRedirectAndBrokenOnesFallBack) {
  TempFolder dir;
  dir.ansi("elsewhere/set.txt", {"q", "a"});
  dir.bytes("questions/go.lnk", "../elsewhere\n");
  auto loaded = load(dir);
  EXPECT_EQ(loaded->count, 1);
  std::string expected = dir.str("questions") + "/../elsewhere";
  EXPECT_EQ(std::u16string(loaded->lib->root), std::u16string(expected.begin(), expected.end()));

  TempFolder broken;
  broken.ansi("questions/set.txt", {"q", "a"});
  broken.bytes("questions/go.lnk", "../nowhere\n");
  auto fallback = load(broken);
  EXPECT_EQ(fallback->count, 1);
  EXPECT_EQ(fallback->notes.front(), LibraryNote::kShortcutBroken);

  TempFolder none;
  EXPECT_EQ(load(none)->count, 0);
}

// Filler indices 0 to 25 hold entries, and 26 gives empty text. Out-of-range categories and item
// slots also return empty text rather than reading past their tables.
TEST(Fillers, TableAndGuards) {
  auto lib = std::make_unique<QuestionLibrary>();
  fill_filler_choices(*lib);
  EXPECT_EQ(std::u16string(filler_choice(*lib, 0)), u"テクノロジー");
  EXPECT_EQ(std::u16string(filler_choice(*lib, 16)), u"Varo");
  EXPECT_EQ(std::u16string(filler_choice(*lib, 25)), u"お茶の水");
  EXPECT_EQ(std::u16string(filler_choice(*lib, 26)), u"");
  EXPECT_EQ(std::u16string(item_front(*lib, 26, 0)), u"");
  EXPECT_EQ(std::u16string(item_back(*lib, 1, kItemSlotsPerCategory)), u"");
}

}  // namespace
}  // namespace zev2
