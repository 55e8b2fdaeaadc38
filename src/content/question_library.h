// The question library: the user's question files turned into categories once
// at start-up. Text categories come from the ".txt" files of the question root
// (lines taken in question/answer pairs), media categories from its subfolders
// (pictures and sounds whose file names are the answers). The quiz reads the
// tables afterwards and never reads a question file itself.
//
// Decks from other programs (Anki packages, card exports, .tsv and .csv
// files in the question root) become categories after those (deck_loader.h).
//
// Start-up order: fill_filler_choices, select_question_root, list_text_files,
// load_categories, load_deck_categories (load_question_library runs all five).
#pragma once

#include <cstdint>

namespace zev2 {

constexpr int kMaxCategories = 25;        // categories 1..25; category id = 100 + number
constexpr int kCategoryIdBase = 100;
constexpr int kItemSlotsPerCategory = 1010;
constexpr int kItemUnits = 270;           // one front or back text: 269 units + terminator
constexpr int kMaxTextItems = 1001;
constexpr int kMaxMediaItems = 1000;
constexpr int kPathUnits = 260;           // question root, file names, labels
constexpr int kTextFileSlots = 100;
constexpr int kLabelSlots = 30;
constexpr int kFillerCount = 26;
constexpr int kMaxMediaFolders = 30;
constexpr int kUtf16LineUnits = 250;      // read buffer of UTF-16 question files
constexpr int kAnsiLineBytes = 269;       // longest piece of a line in any byte encoding
constexpr int kLabelWidthLimit = 85;      // px of five characters in the list font
constexpr int kItemStoreEntries = kMaxCategories * kItemSlotsPerCategory;

// Media kind of a front or back text.
enum MediaKind { kPlainText = 0, kPngPicture = 1, kJpegPicture = 2, kWavSound = 3 };

// All tables of the library. The item store makes it about 27 MB: allocate
// it once (for example std::make_unique<QuestionLibrary>()), never per item.
struct QuestionLibrary {
  char16_t root[kPathUnits];               // question root, relative to the working folder
  char16_t filler[kFillerCount][kItemUnits];    // filler choices 0..25
  char16_t text_files[kTextFileSlots][kPathUnits];  // ".txt" names in listing order
  int text_file_count;                     // names stored, 0..100
  char16_t labels[kLabelSlots][kPathUnits];     // category labels by load index
  int item_count[kMaxCategories + 1];      // by category number; slot 0 stays 0
  int category_count;                      // 0..25
  char16_t front[kItemStoreEntries][kItemUnits];   // entry (n - 1) * 1010 + i
  char16_t back[kItemStoreEntries][kItemUnits];
};

// Measures the width in pixels of the first `chars` characters of text.
using MeasureText = int (*)(const char16_t* text, int chars, void* user);
struct TextMeasure {
  MeasureText measure = nullptr;   // none: every width counts as 0
  void* user = nullptr;
};
// The game's measure: user points to the int font handle of the list font.
int measure_in_font(const char16_t* text, int chars, void* font_handle);

// What the loaders found, reported as they go (for the content checker).
enum class LibraryNote {
  kRoot,             // text = question root; shortcut = the shortcut used, if any,
                     // encoding = its text's encoding ("" for a link)
  kShortcutBroken,   // shortcut = the shortcut that did not resolve; root stays "questions"
  kTooManyTextFiles, // items = ".txt" names found (only the first 100 are kept)
  kTextCategory,     // name, category, items, utf16, encoding, text = label
  kTextStop,         // name, reason, encoding: text loading stops at this file
  kLongLine,         // name, line: a line longer than an entry, split into pieces
  kUndecodable,      // name, line, encoding, items = bytes that did not decode
                     // (each shows as U+FFFD)
  kMediaCategory,    // name, category, items, counts = jpg/png/wav files found
  kMediaSkipped,     // name, reason
  kExtensionCase,    // name = folder, text = file whose extension is not lower case
  kFrontCut,         // name = folder, text = file: "folder/file" cut to fit an entry
  kTooManyFolders,   // items = folders found (only the first 30 are looked at)
  kTooManyDeckFiles, // items = deck files found (only the first 100 are read)
  kDeckFile,         // name, detail = kind, encoding ("" for a package), items = cards read
  kDeckDamaged,      // name, detail = why the whole file was skipped
  kDeckCategory,     // name, deck = the category's name, text = label, category, items
  kDeckSkipped,      // name, deck, reason (kCategoriesFull or kNoPair), items = cards it held
  kDeckLeftOut,      // name, deck, line = the card's place, detail = why it was left out
  kDeckCut,          // name, deck, line, detail = which side was cut to 269 characters
  kDeckNotice,       // name, line (0: the file), detail: what the file's reader noticed
};

enum class StopReason {
  kNone,
  kCannotOpen,       // the file cannot be opened
  kEmpty,            // the file holds nothing (or only the byte-order mark)
  kNoPair,           // no complete question/answer pair
  kCategoriesFull,   // 25 categories are loaded already
  kNoMediaFiles,     // a folder without .jpg, .png or .wav files
};

struct LibraryEvent {
  LibraryNote note;
  const char16_t* name = u"";
  const char16_t* text = u"";
  const char16_t* shortcut = u"";
  StopReason reason = StopReason::kNone;
  int category = 0;
  int items = 0;
  int line = 0;
  bool utf16 = false;
  const char* encoding = "";   // "UTF-16", "UTF-8 with mark", "UTF-8" or the legacy encoding
  int counts[3] = {0, 0, 0};
  const char* detail = "";     // deck notes: a kind or a reason, in words
  const char16_t* deck = u"";  // deck notes: the deck or category name
};

using LibraryReporter = void (*)(const LibraryEvent& event, void* user);
struct LibraryReport {
  LibraryReporter report = nullptr;
  void* user = nullptr;
};

void fill_filler_choices(QuestionLibrary& lib);
// base: the working folder ("" for the current one); the root becomes
// "questions" under it or the folder the first shortcut in it names.
void select_question_root(QuestionLibrary& lib, const char* base, LibraryReport report = {});
// Card exports among the ".txt" files (has_card_export_header) are left to
// the deck loader.
void list_text_files(QuestionLibrary& lib, TextMeasure measure, LibraryReport report = {});
// Loads text then media categories; returns the category count.
int load_categories(QuestionLibrary& lib, LibraryReport report = {});
// shelf (optional) receives what each deck file became.
struct DeckShelf;
int load_question_library(QuestionLibrary& lib, const char* base, TextMeasure measure,
                          LibraryReport report = {}, DeckShelf* shelf = nullptr);

// A category label from a name: its first three characters when five of
// them are wider than the limit, else its first six (never half of a
// surrogate pair). label_room gives the rule's 3 or 6, label_length how many
// units the label keeps.
int label_room(const char16_t* name, TextMeasure measure);
int label_length(const char16_t* name, TextMeasure measure);
void make_category_label(const char16_t* name, TextMeasure measure, char16_t* label);

int media_kind(const char16_t* text);

// Guarded reads for the quiz: out-of-range numbers give an empty text or 0.
const char16_t* item_front(const QuestionLibrary& lib, int category, int item);
const char16_t* item_back(const QuestionLibrary& lib, int category, int item);
int category_items(const QuestionLibrary& lib, int category);
const char16_t* category_label(const QuestionLibrary& lib, int category);
const char16_t* filler_choice(const QuestionLibrary& lib, int index);

}  // namespace zev2
