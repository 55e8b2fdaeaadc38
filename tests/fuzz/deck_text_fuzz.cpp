// One deck text file: the first byte picks the reader (CSV, tab-separated or
// card export) and whether the bytes count as the legacy encoding; the rest
// is the file. The read deck then goes through the loader's limits into a
// library that starts with a few categories already loaded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content/card_export.h"
#include "content/card_text.h"
#include "content/deck_loader.h"
#include "content/deck_text_file.h"
#include "content/question_text.h"
#include "content/spreadsheet_deck.h"

using namespace zev2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static auto lib = std::make_unique<QuestionLibrary>();
  const int pick = data[0];
  DeckText text = decode_deck_text(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1), pick & 4);
  DeckFile file;
  switch (pick % 3) {
    case 0: file = read_csv_deck(text.text, u"deck"); break;
    case 1: file = read_tsv_deck(text.text, u"deck"); break;
    default: file = read_card_export(text.text, u"deck"); break;
  }
  for (const Deck& deck : file.decks) {
    for (const DeckCard& card : deck.cards) {
      for (char16_t unit : card.front) {
        if (unit == 0) __builtin_trap();   // a NUL would end an entry early
      }
    }
  }
  volatile size_t plain = card_plain_text(text.text).size();
  (void)plain;
  lib->category_count = (pick >> 3) % (kMaxCategories + 1);
  DeckFileSummary summary{};
  add_deck_categories(*lib, file, u"deck.csv", TextMeasure{}, LibraryReport{}, summary);
  if (lib->category_count > kMaxCategories) __builtin_trap();
  for (int n = 1; n <= lib->category_count; ++n) {
    if (category_items(*lib, n) > kMaxTextItems) __builtin_trap();
  }
  return 0;
}
