// The collection database inside an Anki package, read from memory into
// plain tables: decks, note types, notes and cards. Both schemas: the older
// one keeps decks and note types as JSON in the col table, the current one
// (schema 18) in tables of their own with protobuf settings.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zev2::anki {

struct AnkiDeck {
  int64_t id = 0;
  std::string name;        // "Parent::Child"
};

struct AnkiNoteType {
  bool cloze = false;                        // a cloze type: one card per cloze number
  std::vector<std::string> field_names;      // by field order
  std::vector<std::string> question_formats; // card templates' front formats by template order
  std::vector<std::string> answer_formats;   // and back formats
};

struct AnkiNote {
  int64_t type = 0;        // note type id
  std::string fields;      // the fields, separated by 0x1f, as stored (HTML)
};

struct AnkiCard {
  int64_t note = 0;
  int64_t deck = 0;        // its home deck (a filtered deck's card counts in its original one)
  int ord = 0;             // template order, or cloze number - 1
};

struct AnkiCollection {
  std::vector<AnkiDeck> decks;                           // in the order the package keeps them
  std::unordered_map<int64_t, AnkiNoteType> note_types;  // by id
  std::unordered_map<int64_t, AnkiNote> notes;           // by id
  std::vector<AnkiCard> cards;                           // by note, then template order
};

// Reads a whole SQLite database image (data, size bytes; the buffer is kept
// and may be patched while the collection is read). False with reason when it
// is not a database or not a collection.
bool read_collection(unsigned char* data, size_t size, AnkiCollection* out, std::string* reason);

}  // namespace zev2::anki
