// Flash-card exports in plain text, as Anki writes them: header lines such
// as "#separator:tab", "#html:true", "#deck:Verbs", "#notetype column:2",
// "#deck column:3", "#tags column:5" and "#guid column:1", then a card a
// line (fields quoted as in CSV when they hold the separator or a line
// break). The first field that is no guid, note type, deck or tags column
// asks, the second answers. A file of the game's own question lines never
// starts with such a header and stays a question file.
#pragma once

#include <string_view>

#include "content/deck.h"

namespace zev2 {

// True when the file at path (UTF-8 path) starts with a card export header.
bool has_card_export_header(const char* path);
// True when text (decoded, without its mark) starts with one.
bool starts_with_export_header(std::u16string_view text);

// text: the whole decoded file; deck_name: the deck when the file names none
// (the file's name without its extension).
DeckFile read_card_export(std::u16string_view text, std::u16string_view deck_name);

}  // namespace zev2
