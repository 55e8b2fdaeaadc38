// A deck's text file (card export, .tsv or .csv) read whole and decoded into
// UTF-16 by the same rules as question files: UTF-16 with its mark (little-
// or big-endian), UTF-8 with or without its mark, else the legacy encoding
// (the user's ANSI code page; code page 932 on a Japanese Windows).
#pragma once

#include <string>

namespace zev2 {

constexpr int kMaxDeckTextBytes = 32 * 1024 * 1024;   // a bigger file is no deck the game reads

struct DeckText {
  std::u16string text;       // the whole file, without its mark; line ends as written
  const char* encoding = ""; // "UTF-16", "UTF-16 big-endian", "UTF-8 with mark", "UTF-8" or the legacy one
  int undecodable = 0;       // bytes that did not decode (each shows as U+FFFD)
  const char* damage = "";   // not "": the file could not be read (the reason)
};

// Reads and decodes the file at path (UTF-8 path).
DeckText read_deck_text(const char* path);

// Decodes bytes that were read already: a mark decides first; without one,
// legacy tells whether they are in the legacy encoding (as the file's
// detection found) or in UTF-8.
DeckText decode_deck_text(const char* bytes, int size, bool legacy);

}  // namespace zev2
