// The deck loader on fixture folders: deck files of every kind become
// categories after the game's own, under the library's limits, and a folder
// of the game's own files loads as it always has.
#include "content/deck_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/anki_fixture.h"
#include "content/fixture.h"
#include "platform/platform.h"
#include "support/media_files.h"

namespace zev2 {
namespace {

using test::TempFolder;

// A copy of one LibraryEvent that keep_note makes field by field. The copy outlives the callback,
// so each test can filter and read the reports after load_question_library has returned.
struct Note {
  LibraryNote note;
  std::u16string name;
  std::u16string deck;
  std::u16string text;
  std::string detail;
  int line;
  int items;
  StopReason reason;
  std::string encoding;
};

// Holds everything one load produces: the library, the shelf of deck files, the count returned and
// every report in arrival order. Categories are numbered from 1 and items from 0, and the
// accessors pass both straight through to the library functions.
struct Loaded {
  std::unique_ptr<QuestionLibrary> lib = std::make_unique<QuestionLibrary>();
  std::unique_ptr<DeckShelf> shelf = std::make_unique<DeckShelf>();
  int count = 0;
  std::vector<Note> notes;

  std::u16string front(int category, int item) const { return item_front(*lib, category, item); }
  std::u16string back(int category, int item) const { return item_back(*lib, category, item); }
  int items(int category) const { return category_items(*lib, category); }
  std::u16string label(int category) const { return category_label(*lib, category); }
  // Returns copies of the kept notes of one kind in the order they were reported, so index 0 is
  // the first such report. For example, left[2] in the long-texts test is the third card left out.
  std::vector<Note> of(LibraryNote kind) const {
    std::vector<Note> found;
    for (const Note& n : notes) {
      if (n.note == kind) found.push_back(n);
    }
    return found;
  }
};

// The LibraryReport callback. The user pointer is the Loaded that load passes in, and each event
// is appended, so notes keeps the loader's reporting order.
void keep_note(const LibraryEvent& e, void* user) {
  static_cast<Loaded*>(user)->notes.push_back(
      {e.note, e.name, e.deck, e.text, e.detail, e.line, e.items, e.reason, e.encoding});
}

std::unique_ptr<Loaded> load(const TempFolder& dir) {
  // Loaded lives on the heap because its address goes into the report as the callback's user
  // pointer and must not move while the library loads.
  auto loaded = std::make_unique<Loaded>();
  // The tests read the returned count as the number of categories loaded. For example, 4 in the
  // card-export test matches labels 1 to 4.
  loaded->count = load_question_library(*loaded->lib, dir.str().c_str(), TextMeasure{},
                                        LibraryReport{keep_note, loaded.get()}, loaded->shelf.get());
  return loaded;
}

// A tab-separated deck of count distinct cards "q<i>" / "a<i>".
std::string numbered_tsv(int count) {
  // Each card is distinct, so the loader never leaves one out as a duplicate. For example, count 2
  // gives "q0\ta0\nq1\ta1\n".
  std::string text;
  for (int i = 0; i < count; ++i) text += "q" + std::to_string(i) + "\ta" + std::to_string(i) + "\n";
  return text;
}

TEST(DeckLoader, ACsvAsAJapaneseSpreadsheetWritesIt) {
  TempFolder dir;
  // Code page 932, CR LF, a header row "表,裏" (表 ends in the byte 0x5C), a
  // quoted comma and a quoted line break.
  dir.bytes("questions/tango.csv",
            "\x95\x5C,\x97\xA0\r\n"
            "\x8C\xA2,\"\x82\xA2\x82\xCA, dog\"\r\n"
            "\x94\x4C,\"\x88\xEA\x8D\x73\x96\xDA\r\n\x93\xF1\x8D\x73\x96\xDA\"\r\n"
            "\x83\x5C,\x94\x5C\r\n");
  // The file's stem becomes the label, and with no game files present the deck's category is
  // number 1.
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 1);
  EXPECT_EQ(loaded->label(1), u"tango");
  // The file has four rows, and the header row names the columns, so it is no card; three cards
  // remain.
  ASSERT_EQ(loaded->items(1), 3);
  EXPECT_EQ(loaded->front(1, 0), u"犬");
  EXPECT_EQ(loaded->back(1, 0), u"いぬ, dog");
  EXPECT_EQ(loaded->front(1, 1), u"猫");
  // The quoted line break inside the back comes out as a single space between the two parts.
  EXPECT_EQ(loaded->back(1, 1), u"一行目 二行目");
  EXPECT_EQ(loaded->front(1, 2), u"ソ");
  EXPECT_EQ(loaded->back(1, 2), u"能");
  ASSERT_EQ(loaded->of(LibraryNote::kDeckFile).size(), 1u);
  // The kDeckFile note carries the name of the encoding the loader settled on.
  EXPECT_EQ(loaded->of(LibraryNote::kDeckFile)[0].encoding, "CP932");
  ASSERT_EQ(loaded->shelf->count, 1);
  EXPECT_EQ(loaded->shelf->files[0].kind, DeckKind::kSpreadsheet);
  EXPECT_EQ(loaded->shelf->files[0].items, 3);
  EXPECT_EQ(loaded->shelf->files[0].first_category, 1);
}

TEST(DeckLoader, Utf16SpreadsheetsInEitherByteOrder) {
  TempFolder dir;
  // Writes a byte-order mark and then every UTF-16 unit in the chosen order. For example, u'q'
  // (0x0071) becomes 00 71 when big is true and 71 00 when it is false.
  auto utf16 = [](const std::u16string& text, bool big) {
    std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
      char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      bytes += big ? hi : lo;
      bytes += big ? lo : hi;
    }
    return bytes;
  };
  // a.csv has a header row, so it gives 1 item. b.csv is split at semicolons and has no header, so
  // it gives 2 items, and its quoted field keeps its own semicolon.
  dir.bytes("questions/a.csv", utf16(u"question,answer\r\nみず,water\r\n", false));
  dir.bytes("questions/b.csv", utf16(u"ひ;fire\r\nき;\"tree; wood\"\r\n", true));
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 2);
  ASSERT_EQ(loaded->items(1), 1);
  EXPECT_EQ(loaded->front(1, 0), u"みず");
  EXPECT_EQ(loaded->back(1, 0), u"water");
  ASSERT_EQ(loaded->items(2), 2);
  EXPECT_EQ(loaded->back(2, 1), u"tree; wood");
}

TEST(DeckLoader, ACardExportBecomesOneCategoryPerDeckAfterTheGamesOwnFiles) {
  TempFolder dir;
  // The game's own question file alternates question and answer lines, so these four lines make 2
  // items. It takes category 1, ahead of every deck.
  dir.ansi("questions/own.txt", {"Q1", "A1", "Q2", "A2"});
  // Its first line is a known export header, so the loader reads export.txt as a deck even though
  // it ends in .txt. The deck column gives one category per deck, labelled by the part after the
  // last "::".
  dir.bytes("questions/export.txt",
            "#separator:tab\n#html:true\n#deck column:1\n"
            "Lang::Verbs\tgo\tir\nLang::Nouns\tdog\tperro\nLang::Verbs\teat\tcomer\n");
  // The "term\tdefinition" row is taken as a header, so "sun" is item 0 of category 4.
  dir.bytes("questions/list.tsv", "term\tdefinition\nsun\tsol\n");
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 4);
  EXPECT_EQ(loaded->lib->text_file_count, 1);   // the export is no question file
  EXPECT_EQ(loaded->label(1), u"own");
  EXPECT_EQ(loaded->items(1), 2);
  EXPECT_EQ(loaded->label(2), u"Verbs");
  EXPECT_EQ(loaded->items(2), 2);
  EXPECT_EQ(loaded->back(2, 1), u"comer");
  EXPECT_EQ(loaded->label(3), u"Nouns");
  EXPECT_EQ(loaded->label(4), u"list");
  EXPECT_EQ(loaded->front(4, 0), u"sun");
  // Only deck files go on the shelf; own.txt is not on it. The export is one file covering two
  // categories.
  ASSERT_EQ(loaded->shelf->count, 2);
  EXPECT_EQ(loaded->shelf->files[0].kind, DeckKind::kCardExport);
  EXPECT_EQ(loaded->shelf->files[0].categories, 2);
  EXPECT_EQ(loaded->shelf->files[1].kind, DeckKind::kTabSeparated);
}

TEST(DeckLoader, AFolderOfTheGamesOwnFilesLoadsAsBefore) {
  TempFolder dir;
  // "#separator" followed by a space is no export header, so b.txt stays a game file and keeps
  // that line as its first question.
  dir.ansi("questions/b.txt", {"#separator is a word", "here", "Q", "A"});
  dir.utf16("questions/a.txt", {u"Q1", u"A1"});
  // The subfolder becomes category 3, labelled by its name, after the two text files. Its picture
  // is not read.
  dir.bytes("questions/pics/cat.png", "not read here");
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 3);
  EXPECT_EQ(loaded->label(1), u"a");
  EXPECT_EQ(loaded->label(2), u"b");
  EXPECT_EQ(loaded->items(2), 2);
  EXPECT_EQ(loaded->front(2, 0), u"#separator is a word");
  EXPECT_EQ(loaded->label(3), u"pics");
  EXPECT_EQ(loaded->shelf->count, 0);
  // The test relies on every deck-related note kind being numbered from kTooManyDeckFiles upward,
  // so a folder without decks must report none of them.
  for (const Note& n : loaded->notes) {
    EXPECT_LT(static_cast<int>(n.note), static_cast<int>(LibraryNote::kTooManyDeckFiles));
  }
}

TEST(DeckLoader, ALongDeckIsSplitInCardOrder) {
  TempFolder dir;
  // 2 * 1001 + 1 = 2003 cards. Categories of 1001 give 1001, 1001 and 1 items, in file order, so
  // category 2 starts at q1001 and category 3 at q2002.
  dir.bytes("questions/Vocabulary.tsv", numbered_tsv(2 * 1001 + 1));
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 3);
  EXPECT_EQ(loaded->items(1), 1001);
  EXPECT_EQ(loaded->items(2), 1001);
  EXPECT_EQ(loaded->items(3), 1);
  EXPECT_EQ(loaded->front(2, 0), u"q1001");
  EXPECT_EQ(loaded->front(3, 0), u"q2002");
  // The category labels use a shortened stem. The kDeckCategory note still names the deck in full
  // with its part number, as in "Vocabulary (2)".
  EXPECT_EQ(loaded->label(1), u"Voc(1)");
  EXPECT_EQ(loaded->label(3), u"Voc(3)");
  auto categories = loaded->of(LibraryNote::kDeckCategory);
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories[1].deck, u"Vocabulary (2)");
}

TEST(DeckLoader, TwentyFiveCategoriesInAll) {
  TempFolder dir;
  // 24 game files take categories 1 to 24 and leave room for only one deck category.
  for (int i = 0; i < 24; ++i) dir.ansi("questions/t" + std::to_string(10 + i) + ".txt", {"Q", "A"});
  // 1006 cards: the first 1001 fill category 25. The remaining 5 are reported once as kDeckSkipped
  // with kCategoriesFull, and the shelf counts them as left_out.
  dir.bytes("questions/big.tsv", numbered_tsv(1001 + 5));
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 25);
  EXPECT_EQ(loaded->items(25), 1001);
  EXPECT_EQ(loaded->label(25), u"big(1)");
  auto skipped = loaded->of(LibraryNote::kDeckSkipped);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].reason, StopReason::kCategoriesFull);
  EXPECT_EQ(skipped[0].items, 5);
  EXPECT_EQ(loaded->shelf->files[0].left_out, 5);
}

TEST(DeckLoader, LongTextsAreCutEmptySidesAndDuplicatesLeftOut) {
  TempFolder dir;
  std::string fish = "\xF0\x9F\x90\x9F";   // one character, two UTF-16 units
  dir.bytes("questions/d.csv",
            std::string(300, 'x') + ",long front\n" +          // line 1: cut to 269
            std::string(268, 'y') + fish + ",pair\n" +         // line 2: the pair would straddle 269
            ",no front\n"                                      // line 3
            "no back,\n"                                       // line 4
            "same,card\n"                                      // line 5
            "same,card\n"                                      // line 6: left out
            "same,other back\n");                              // line 7: another card
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 1);
  ASSERT_EQ(loaded->items(1), 4);
  EXPECT_EQ(loaded->front(1, 0), std::u16string(269, u'x'));
  // 268 'y' units plus the two units of the fish make 270. Cutting at 269 would split the pair, so
  // the whole pair goes and 268 units remain.
  EXPECT_EQ(loaded->front(1, 1), std::u16string(268, u'y'));
  EXPECT_EQ(loaded->back(1, 3), u"other back");
  auto left = loaded->of(LibraryNote::kDeckLeftOut);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].line, 3);
  EXPECT_EQ(left[0].detail, "the front is empty");
  EXPECT_EQ(left[1].line, 4);
  EXPECT_EQ(left[1].detail, "the back is empty");
  EXPECT_EQ(left[2].line, 6);
  EXPECT_EQ(left[2].detail, "the same as the card at 5");
  auto cut = loaded->of(LibraryNote::kDeckCut);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].line, 1);
  EXPECT_EQ(loaded->shelf->files[0].left_out, 3);
  EXPECT_EQ(loaded->shelf->files[0].cut, 2);
}

TEST(DeckLoader, BytesThatDoNotDecodeAreNamedAndShowAsReplacements) {
  TempFolder dir;
  dir.bytes("questions/m.csv", "\xEF\xBB\xBFq\xFF,a\n");   // UTF-8 with its mark, one stray byte
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 1);
  // The stray byte is decoded as one U+FFFD, and the card is still loaded.
  EXPECT_EQ(loaded->front(1, 0), u"q\uFFFD");
  auto notices = loaded->of(LibraryNote::kDeckNotice);
  ASSERT_EQ(notices.size(), 1u);
  // The notice gives how many bytes failed and the encoding they failed under.
  EXPECT_EQ(notices[0].detail, "1 byte is not valid UTF-8 with mark and shows as \"\uFFFD\"");
}

TEST(DeckLoader, ADamagedFileIsReportedAndTheRestLoads) {
  TempFolder dir;
  // Starts like a zip but is not a whole one. The loader reports it as damaged and goes on to the
  // other files.
  dir.bytes("questions/a_broken.apkg", "PK\x03\x04 not a whole zip");
  dir.folder("questions/folder.csv");   // a folder is no deck (and no media: it holds nothing)
  dir.bytes("questions/b.csv", "one,1\n");
  dir.bytes("questions/c_empty.csv", "");
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 1);
  EXPECT_EQ(loaded->label(1), u"b");
  auto damaged = loaded->of(LibraryNote::kDeckDamaged);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].name, u"a_broken.apkg");
  EXPECT_FALSE(damaged[0].detail.empty());
  // The shelf has three entries: the damaged package, b.csv and the empty c_empty.csv. The folder
  // is not on it.
  ASSERT_EQ(loaded->shelf->count, 3);
  EXPECT_TRUE(loaded->shelf->files[0].damaged);
  EXPECT_EQ(loaded->shelf->files[1].items, 1);
  EXPECT_EQ(loaded->shelf->files[2].categories, 0);
  // The empty file has no card, so it yields no category and is reported as skipped with kNoPair.
  ASSERT_EQ(loaded->of(LibraryNote::kDeckSkipped).size(), 1u);
  EXPECT_EQ(loaded->of(LibraryNote::kDeckSkipped)[0].reason, StopReason::kNoPair);
}

TEST(DeckLoader, APackagesMediaFolderIsASafeNameOfItsOwn) {
  struct Case {
    const char16_t* stem;
    const char16_t* folder;
  };
  // Expected rules: dots and the characters ?:/\*|"<> become '_'. Trailing dots and outer spaces
  // go, and an empty result becomes "deck". A device name gets a leading '_' even with an
  // extension, but a longer word that only starts like one does not.
  const Case cases[] = {
      {u"words", u"words"},
      {u"kanji.png", u"kanji_png"},                 // else every item through it reads as a picture
      {u"A.JPG b.Bmp c.wav", u"A_JPG b_Bmp c_wav"},
      {u"what? a:b/c\\d*e|f\"g<h>", u"what_ a_b_c_d_e_f_g_h_"},
      {u"ends with dots...", u"ends with dots"},
      {u"..", u"deck"},
      {u"", u"deck"},
      {u"  spaced  ", u"spaced"},
      {u"CON", u"_CON"},
      {u"lpt1.old", u"_lpt1.old"},
      {u"console", u"console"},
      {u"\u65E5\u672C\u8A9E", u"\u65E5\u672C\u8A9E"},
  };
  int row = 0;
  for (const Case& c : cases) {
    // The second argument is the set of folder names already taken, which is empty here.
    EXPECT_EQ(deck_media_folder(c.stem, {}), std::u16string(c.folder)) << "case " << row;
    ++row;
  }
  // A clash in any letter case takes the next free number.
  EXPECT_EQ(deck_media_folder(u"Words", {u"words"}), u"Words (2)");
  // "a?" becomes "a_". Both "a_" and "A_ (2)" clash when letter case is ignored, so the next free
  // number is 3.
  EXPECT_EQ(deck_media_folder(u"a?", {u"a_", u"A_ (2)"}), u"a_ (3)");
  // A long name is cut to 64 units, never inside a surrogate pair.
  std::u16string fish = std::u16string(63, u'f') + u"\U0001F41F";
  // 63 units plus a two-unit pair is 65. Cutting at 64 would split the pair, so both of its units
  // go.
  EXPECT_EQ(deck_media_folder(fish, {}), std::u16string(63, u'f'));
  EXPECT_EQ(deck_media_folder(std::u16string(80, u'x'), {}).size(), 64u);
}

TEST(DeckLoader, TwoPackagesWhoseNamesClashKeepTheirMediaApart) {
  TempFolder dir;
  dir.folder("questions");
  ASSERT_TRUE(test_support::write_test_wav(dir.str("tone.wav"), 300, 22050, 1));
  // The WAV bytes become the content of the package's tone.mp3 entry.
  std::string sound(static_cast<size_t>(plat::file_size(dir.str("tone.wav").c_str())), '\0');
  plat::read_file(dir.str("tone.wav").c_str(), sound.data(), static_cast<int>(sound.size()));
  const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + "a picture's bytes";
  const test::ZipEntries media = {{"pic.png", picture}, {"tone.mp3", sound}};
  // The stem "pics.png" becomes "pics_png", and "Pics_png" clashes with it when case is ignored.
  // That is why the second package's media goes to "Pics_png (2)".
  ASSERT_TRUE(test::write_zip(dir.str("questions/pics.png.apkg"), test::package_entries(test::AnkiForm::kOlder, media)));
  ASSERT_TRUE(test::write_zip(dir.str("questions/Pics_png.apkg"), test::package_entries(test::AnkiForm::kCurrent, media)));
  auto loaded = load(dir);
  ASSERT_EQ(loaded->count, 4);   // two decks a package
  std::vector<std::u16string> media_items;
  for (int k = 1; k <= loaded->count; ++k) {
    for (int i = 1; i <= loaded->items(k); ++i) {
      std::u16string front = loaded->front(k, i);
      if (front.find(u"system/decks/") != std::u16string::npos) media_items.push_back(front);
    }
  }
  // Each package's media is renamed by index within its own folder. The tone.mp3 entry comes out
  // as 1.wav.
  const std::vector<std::u16string> expected = {u"../system/decks/pics_png/0.png", u"../system/decks/pics_png/1.wav",
                                                u"../system/decks/Pics_png (2)/0.png",
                                                u"../system/decks/Pics_png (2)/1.wav"};
  EXPECT_EQ(media_items, expected);
  EXPECT_EQ(media_kind(expected[1].c_str()), kWavSound);
  for (const std::u16string& item : media_items) {
    char path[1024];
    // The paths are relative to the questions folder, so "/" plus the item is appended to that
    // folder's path to check the file on disk.
    plat::utf16_to_utf8((u"/" + item).c_str(), path, sizeof path);
    EXPECT_TRUE(plat::file_exists((dir.str("questions") + path).c_str())) << path;
  }
}

}  // namespace
}  // namespace zev2
