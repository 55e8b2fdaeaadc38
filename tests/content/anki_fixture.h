// Anki packages built by the tests themselves: a collection database written
// with SQLite, zipped with libzip, the current form compressed with zstd.
// One small deck set in both forms: a basic note with its reversed card, a
// picture, a sound, a cloze note with a hint, two decks, a missing picture.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace zev2::test {

// kOlder builds a package around collection.anki21 with its note types and decks as JSON in the
// col row; kCurrent builds collection.anki21b compressed with zstd, a protobuf media list, a meta
// entry and compressed media files.
enum class AnkiForm { kOlder, kCurrent };

using ZipEntries = std::vector<std::pair<std::string, std::string>>;   // name, bytes

inline std::string zstd_of(const std::string& data) {
  // ZSTD_compressBound is the largest output any input of this size can give, so one call always
  // has room; level 3 is then used and the string is cut to the bytes actually written.
  std::string out(ZSTD_compressBound(data.size()), '\0');
  out.resize(ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 3));
  return out;
}

inline bool write_zip(const std::string& path, const ZipEntries& entries) {
  int error = 0;
  // ZIP_TRUNCATE empties an existing file at the path, so a rerun never keeps entries from an
  // earlier package.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) return false;
  for (const auto& [name, data] : entries) {
    // With freep 0 libzip neither copies nor frees the buffer and reads it only at zip_close, so
    // every entry's bytes must live until the close below; the caller's const reference keeps
    // them.
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
      // On a failed add the archive is dropped unwritten and the function returns false; it
      // returns true only when zip_close writes it.
      zip_discard(z);
      return false;
    }
  }
  return zip_close(z) == 0;
}

// Registered as the "unicase" collation that the current-form tables declare: bytes compare first,
// then the shorter string sorts first, e.g. "ab" against "abc" gives memcmp 0, then 2 - 3 = -1; no
// letters are folded, so "A" and "a" differ.
inline int unicase(void*, int a_size, const void* a, int b_size, const void* b) {
  const int n = a_size < b_size ? a_size : b_size;
  const int c = std::memcmp(a, b, static_cast<size_t>(n));
  return c ? c : a_size - b_size;
}

// A database made by the SQL statements, as the bytes of its file.
inline std::string database_of(const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  // The collation must exist before the statements run, or the CREATE TABLE lines naming COLLATE
  // unicase fail.
  sqlite3_create_collation(db, "unicase", SQLITE_UTF8, nullptr, unicase);
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // A bad statement is a non-fatal test failure; the database built so far is still returned.
    ADD_FAILURE() << "fixture SQL: " << (message ? message : "?");
    sqlite3_free(message);
  }
  sqlite3_int64 size = 0;
  // With flags 0 SQLite returns a new copy of the whole main database in file form, which must be
  // released with sqlite3_free once copied into the string.
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  sqlite3_free(bytes);
  sqlite3_close(db);
  return out;
}

inline std::string sql_text(const std::string& s) {
  // Each single quote is doubled to make an SQL string literal, e.g. it's becomes 'it''s'.
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Protobuf pieces for the current form's blobs.
inline std::string proto_varint(uint64_t v) {
  std::string out;
  // Seven bits per byte, lowest first, with the high bit set while more follow, e.g. 300 gives
  // 0xAC 0x02; the do-while writes one 0x00 byte for zero.
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    if (v) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (v);
  return out;
}
inline std::string proto_bytes(int field, const std::string& data) {
  // The key is field << 3 with wire type 2 (length-delimited), then the length and the bytes, e.g.
  // field 1 with "css" gives 0x0A 0x03 "css".
  return proto_varint(static_cast<uint64_t>(field) << 3 | 2) + proto_varint(data.size()) + data;
}
// Wire type 0: the key then the value as a varint, e.g. field 1 with 3 gives 0x08 0x03.
inline std::string proto_number(int field, uint64_t v) { return proto_varint(static_cast<uint64_t>(field) << 3) + proto_varint(v); }
inline std::string sql_blob(const std::string& data) {
  // An SQLite blob literal: two lowercase hex digits per byte, high nibble first, e.g. byte 0xAB
  // gives "ab"; empty data gives x''.
  static const char* kHex = "0123456789abcdef";
  std::string out = "x'";
  for (unsigned char c : data) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out + "'";
}

// Tables written in both forms; the current form adds kCurrentTables to them.
constexpr const char* kCollectionTables = R"(
CREATE TABLE col (id integer PRIMARY KEY, crt integer NOT NULL, mod integer NOT NULL, scm integer NOT NULL,
  ver integer NOT NULL, dty integer NOT NULL, usn integer NOT NULL, ls integer NOT NULL, conf text NOT NULL,
  models text NOT NULL, decks text NOT NULL, dconf text NOT NULL, tags text NOT NULL);
CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT NULL, mod integer NOT NULL,
  usn integer NOT NULL, tags text NOT NULL, flds text NOT NULL, sfld integer NOT NULL, csum integer NOT NULL,
  flags integer NOT NULL, data text NOT NULL);
CREATE TABLE cards (id integer PRIMARY KEY, nid integer NOT NULL, did integer NOT NULL, ord integer NOT NULL,
  mod integer NOT NULL, usn integer NOT NULL, type integer NOT NULL, queue integer NOT NULL, due integer NOT NULL,
  ivl integer NOT NULL, factor integer NOT NULL, reps integer NOT NULL, lapses integer NOT NULL,
  left integer NOT NULL, odue integer NOT NULL, odid integer NOT NULL, flags integer NOT NULL, data text NOT NULL);
CREATE INDEX ix_cards_nid ON cards (nid);
)";

// Its name columns use the unicase collation, which database_of registers before running any
// statement.
constexpr const char* kCurrentTables = R"(
CREATE TABLE fields (ntid integer NOT NULL, ord integer NOT NULL, name text NOT NULL COLLATE unicase,
  config blob NOT NULL, PRIMARY KEY (ntid, ord)) without rowid;
CREATE TABLE templates (ntid integer NOT NULL, ord integer NOT NULL, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL, PRIMARY KEY (ntid, ord)) without rowid;
CREATE TABLE notetypes (id integer NOT NULL PRIMARY KEY, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL);
CREATE UNIQUE INDEX idx_notetypes_name ON notetypes (name);
CREATE TABLE decks (id integer PRIMARY KEY NOT NULL, name text NOT NULL COLLATE unicase,
  mtime_secs integer NOT NULL, usn integer NOT NULL, common blob NOT NULL, kind blob NOT NULL);
CREATE UNIQUE INDEX idx_decks_name ON decks (name);
)";

struct FixtureNote {
  int64_t id;
  int64_t type;             // 10 basic with reversed card, 20 cloze
  std::string fields;       // joined with 0x1f
  // Each pair becomes one row of the cards table with that deck id and template ord.
  std::vector<std::pair<int64_t, int>> cards;   // deck, ord
};

inline std::vector<FixtureNote> fixture_notes() {
  const std::string sep = "\x1f";
  // The first note is a basic type with both cards (ords 0 and 1) in deck 200; 1004 is cloze with
  // cards 0 and 1 in deck 300; 1005 names a picture file for a missing-picture case.
  return {
      {1001, 10, "\xE7\x8A\xAC<br>(\xE3\x81\x84\xE3\x81\xAC)" + sep + "dog &amp; <b>puppy</b>", {{200, 0}, {200, 1}}},
      {1002, 10, "<div><img src=\"pic.png\"></div>" + sep + "a picture", {{200, 0}}},
      {1003, 10, "[sound:tone.mp3]" + sep + "a tone", {{200, 0}}},
      {1004, 20, "{{c1::Tokyo::city}} is the capital of {{c2::Japan}}" + sep + "extra", {{300, 0}, {300, 1}}},
      {1005, 10, "<img src='gone.jpg'>" + sep + "missing", {{200, 0}}},
  };
}

inline std::string fixture_rows(const std::vector<FixtureNote>& notes) {
  std::string sql;
  // Card ids run on from 5000 across all notes in order, e.g. the five fixture notes give seven
  // cards, 5000 to 5006.
  int64_t card_id = 5000;
  for (const auto& n : notes) {
    // The guid is "g" followed by the note id; the unused note columns are zero or empty.
    sql += "INSERT INTO notes VALUES (" + std::to_string(n.id) + ", 'g" + std::to_string(n.id) + "', " +
           std::to_string(n.type) + ", 0, 0, '', " + sql_text(n.fields) + ", '', 0, 0, '');\n";
    for (const auto& [deck, ord] : n.cards) {
      sql += "INSERT INTO cards VALUES (" + std::to_string(card_id++) + ", " + std::to_string(n.id) + ", " +
             std::to_string(deck) + ", " + std::to_string(ord) + ", 0,0,0,0,0,0,0,0,0,0,0,0,0,'');\n";
    }
  }
  return sql;
}

// Version 11 in the col row, note types and decks as JSON in it; the deck hierarchy is written
// with "::".
inline std::string older_collection(const std::vector<FixtureNote>& notes) {
  const std::string decks =
      R"J({"1": {"id": 1, "name": "Default"}, "200": {"id": 200, "name": "Vocab"}, )J"
      R"J("300": {"id": 300, "name": "Geo::Capitals"}})J";
  const std::string models =
      R"J({"10": {"id": 10, "name": "Basic (and reversed card)", "type": 0,)J"
      R"J( "flds": [{"name": "Front", "ord": 0}, {"name": "Back", "ord": 1}],)J"
      R"J( "tmpls": [{"name": "Card 1", "ord": 0, "qfmt": "{{Front}}", "afmt": "{{FrontSide}}<hr id=answer>{{Back}}"},)J"
      R"J( {"name": "Card 2", "ord": 1, "qfmt": "{{Back}}", "afmt": "{{FrontSide}}<hr id=answer>{{Front}}"}]},)J"
      R"J( "20": {"id": 20, "name": "Cloze", "type": 1,)J"
      R"J( "flds": [{"name": "Text", "ord": 0}, {"name": "Back Extra", "ord": 1}],)J"
      R"J( "tmpls": [{"name": "Cloze", "ord": 0, "qfmt": "{{cloze:Text}}", "afmt": "{{cloze:Text}}<br>{{Back Extra}}"}]}})J";
  return database_of(std::string(kCollectionTables) + "INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', " +
                     sql_text(models) + ", " + sql_text(decks) + ", '{}', '{}');\n" + fixture_rows(notes));
}

inline std::string current_collection(const std::vector<FixtureNote>& notes) {
  // A template's config holds the question format in field 1 and the answer format in field 2, as
  // a blob literal.
  auto tmpl = [](const std::string& q, const std::string& a) { return sql_blob(proto_bytes(1, q) + proto_bytes(2, a)); };
  // Version 18, with note types, fields, templates and decks in their own tables and the JSON
  // columns of col left empty.
  std::string sql = std::string(kCollectionTables) + kCurrentTables +
                    "INSERT INTO col VALUES (1, 0, 0, 0, 18, 0, 0, 0, '', '', '', '', '');\n"
                    "INSERT INTO decks VALUES (1, 'Default', 0, 0, x'', x'');\n"
                    "INSERT INTO decks VALUES (200, 'Vocab', 0, 0, x'', x'');\n"
                    "INSERT INTO decks VALUES (300, 'Geo\x1f" "Capitals', 0, 0, x'', x'');\n"
                    "INSERT INTO notetypes VALUES (10, 'Basic (and reversed card)', 0, 0, " +
                    sql_blob(proto_number(1, 0) + proto_bytes(3, "css")) + ");\n" +
                    "INSERT INTO notetypes VALUES (20, 'Cloze', 0, 0, " + sql_blob(proto_number(1, 1)) + ");\n" +
                    "INSERT INTO fields VALUES (10, 0, 'Front', x''), (10, 1, 'Back', x''), (20, 0, 'Text', x''),"
                    " (20, 1, 'Back Extra', x'');\n"
                    "INSERT INTO templates VALUES (10, 0, 'Card 1', 0, 0, " +
                    tmpl("{{Front}}", "{{FrontSide}}<hr id=answer>{{Back}}") + "), (10, 1, 'Card 2', 0, 0, " +
                    tmpl("{{Back}}", "{{FrontSide}}<hr id=answer>{{Front}}") + "), (20, 0, 'Cloze', 0, 0, " +
                    tmpl("{{cloze:Text}}", "{{cloze:Text}}") + ");\n" + fixture_rows(notes);
  return database_of(sql);
}

// The media list of the current form: entries of name, size and (unchecked) SHA-1.
inline std::string current_media_list(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string list;
  for (const auto& [name, data] : files) {
    // Each file is one nested entry in field 1: name in field 1, size in field 2, and 20 'x' bytes
    // in field 3; the whole list is compressed with zstd.
    list += proto_bytes(1, proto_bytes(1, name) + proto_number(2, data.size()) + proto_bytes(3, std::string(20, 'x')));
  }
  return zstd_of(list);
}

// The package's entries: media files are (name, bytes) in media-list order.
inline ZipEntries package_entries(AnkiForm form, const std::vector<std::pair<std::string, std::string>>& media,
                                  const std::vector<FixtureNote>& notes = fixture_notes()) {
  ZipEntries entries;
  // Media entries are named by their index, and the "media" entry maps those numbers to file
  // names, e.g. pic.png and tone.mp3 give entries "0" and "1" and {"0": "pic.png", "1":
  // "tone.mp3"}.
  if (form == AnkiForm::kOlder) {
    entries.emplace_back("collection.anki21", older_collection(notes));
    std::string list = "{";
    for (size_t i = 0; i < media.size(); ++i) {
      list += (i ? ", \"" : "\"") + std::to_string(i) + "\": \"" + media[i].first + "\"";
      entries.emplace_back(std::to_string(i), media[i].second);
    }
    entries.emplace_back("media", list + "}");
  } else {
    // A current package also carries an older collection asking to upgrade.
    const std::string sep = "\x1f";
    entries.emplace_back("collection.anki2",
                         older_collection({{1, 10, "Please update to the latest Anki version" + sep + "", {{1, 0}}}}));
    entries.emplace_back("collection.anki21b", zstd_of(current_collection(notes)));
    entries.emplace_back("media", current_media_list(media));
    // The meta entry is field 1 set to 3; media files follow under their index names, each
    // compressed with zstd.
    entries.emplace_back("meta", proto_number(1, 3));
    for (size_t i = 0; i < media.size(); ++i) entries.emplace_back(std::to_string(i), zstd_of(media[i].second));
  }
  return entries;
}

// A large package for the benchmarks: `text_cards` basic cards and
// `picture_cards` cards asking a picture (each `picture` with its number
// appended, so that every file differs), in the deck "Vocab".
inline ZipEntries big_package_entries(AnkiForm form, int text_cards, int picture_cards, const std::string& picture) {
  const std::string sep = "\x1f";
  std::vector<FixtureNote> notes;
  // Text notes get ids 1 to text_cards; picture notes follow, e.g. 10000 and 200 give ids 10001 to
  // 10200 with pictures p0.jpg to p199.jpg, and every card is ord 0 in deck 200.
  for (int i = 0; i < text_cards; ++i) {
    notes.push_back({i + 1, 10, "word " + std::to_string(i) + sep + "<b>meaning</b> " + std::to_string(i), {{200, 0}}});
  }
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < picture_cards; ++i) {
    const std::string name = "p" + std::to_string(i) + ".jpg";
    notes.push_back({text_cards + i + 1, 10, "<img src=\"" + name + "\">" + sep + "picture " + std::to_string(i),
                     {{200, 0}}});
    // Appending the index makes each file's bytes differ even when all come from one picture.
    files.emplace_back(name, picture + std::to_string(i));
  }
  return package_entries(form, files, notes);
}

}  // namespace zev2::test
