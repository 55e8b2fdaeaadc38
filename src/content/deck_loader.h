// The deck loader: after the game's own text and media categories, the deck
// files of the question root (Anki packages ".apkg", card exports ".txt"
// with an export header, ".tsv" and ".csv" files), in the order the folder
// lists them, become more categories under the library's limits: 25
// categories in all, 1001 items a category (a longer deck becomes
// "Deck (1)", "Deck (2)", ... in card order), 269 characters a text (cut at a
// character boundary). A card with an empty side or the same as an earlier
// card of its deck is left out; a damaged file is reported and skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/deck.h"
#include "content/question_library.h"

namespace zev2 {

constexpr int kDeckFileSlots = 100;   // deck files read; later ones are reported only

enum class DeckKind { kAnkiPackage, kCardExport, kTabSeparated, kSpreadsheet };

// What one deck file became, for the state dump.
struct DeckFileSummary {
  char16_t name[kPathUnits];   // the file's name in the question root
  DeckKind kind;
  int first_category;          // the first category it became, 0 for none
  int categories;              // categories it became
  int items;                   // items taken
  int left_out;                // cards left out (empty side, duplicate, no category left)
  int cut;                     // texts cut to 269 characters
  bool damaged;                // the file was skipped whole
};

struct DeckShelf {
  DeckFileSummary files[kDeckFileSlots];   // in listing order
  int count;                               // 0..100
};

const char* deck_kind_name(DeckKind kind);   // "apkg", "card export", "tsv", "csv"

constexpr int kMediaFolderUnits = 64;   // longest name of a package's media folder, UTF-16 units

// The folder under system/decks/ that keeps the media of the package whose
// name without extension is stem: characters a file system refuses as '_',
// the dot of ".png", ".jpg", ".bmp" or ".wav" as '_' (an item path through
// it must not read as a media name), at most 64 units, no dot or space at
// the end, never a device name; " (2)", " (3)", ... after it when a folder
// of taken (any letter case) has the name already.
std::u16string deck_media_folder(std::u16string_view stem, const std::vector<std::u16string>& taken);

// Reads the deck files of lib's root and adds their categories after those
// loaded already. base: the working folder ("" for the current one); the
// media of a package are kept under base/system/decks/<package name>.
// Returns the category count.
int load_deck_categories(QuestionLibrary& lib, const char* base, TextMeasure measure, LibraryReport report = {},
                         DeckShelf* shelf = nullptr);

// Turns the decks of one read file into categories after those loaded
// already. file_name names the file in reports.
void add_deck_categories(QuestionLibrary& lib, const DeckFile& file, const char16_t* file_name,
                         TextMeasure measure, LibraryReport report, DeckFileSummary& summary);

}  // namespace zev2
