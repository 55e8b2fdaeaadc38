// Decks kept as tables: spreadsheets saved as CSV (comma or semicolon
// separated, quoted as RFC 4180 quotes) and tab-separated card lists (.tsv,
// a card a line, no quoting). The first column asks, the second answers; a
// first row that names the columns ("front/back", "question;answer",
// "表,裏", "問題,答え", ...) is no card. One deck, named after the file.
#pragma once

#include <string_view>

#include "content/deck.h"
#include "content/deck_fields.h"

namespace zev2 {

// text: the whole decoded file; deck_name: the file's name without its extension.
DeckFile read_csv_deck(std::u16string_view text, std::u16string_view deck_name);
DeckFile read_tsv_deck(std::u16string_view text, std::u16string_view deck_name);

// True when the record's first two fields are both column names.
bool names_columns(const FieldRecord& record);

}  // namespace zev2
