// Decks from other programs (Anki packages, card exports, spreadsheets) read
// into plain cards. A deck reader fills a DeckFile at start-up; the deck
// loader then turns each deck into categories of the question library under
// the library's own limits. Load-time data only: nothing here is touched by
// a frame.
#pragma once

#include <string>
#include <vector>

namespace zev2 {

// One card as the player sees it: each side is plain text, or a media item's
// text as the question library stores one (a path ending in .png, .jpg or
// .wav that the quiz opens through the question root).
struct DeckCard {
  std::u16string front;   // what the card asks
  std::u16string back;    // what answers it
  int source = 0;         // the card's place in its file (line, row or card number), for reports
};

// A card the reader left out or changed, with the reason the checker prints.
struct DeckNotice {
  int source = 0;         // as DeckCard::source; 0 for the file as a whole
  std::string reason;     // e.g. "picture nuri.png cannot be read"
};

struct Deck {
  std::u16string name;            // the deck's own name; category labels come from it
  std::vector<DeckCard> cards;    // in the file's card order
};

struct DeckFile {
  std::vector<Deck> decks;             // in the order the file lists them
  std::vector<DeckNotice> notices;     // cards left out or changed by the reader
  bool damaged = false;                // the whole file was skipped
  std::string damage;                  // why, when damaged ("truncated zip", ...)
};

}  // namespace zev2
