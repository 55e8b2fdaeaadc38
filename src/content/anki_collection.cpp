// Anki's collection database read from memory (sqlite3_deserialize): no path
// reaches SQLite, so the package is read the same on every system.
#include "content/anki_collection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "content/anki_formats.h"

namespace zev2::anki {
namespace {

// 512 × 2^20 bytes. The check runs before SQLite sees the buffer.
constexpr size_t kMaxDatabaseBytes = size_t{512} << 20;

// Anki's own collation for names: case-insensitive. Registered so that
// statements on its tables prepare; only its order is asked of it.
int compare_unicase(void*, int a_size, const void* a, int b_size, const void* b) {
  // Only ASCII A–Z are folded, and other bytes compare by value. "Abc" against "abd" returns 'c' −
  // 'd' = −1. When one name is a prefix of the other, the shorter sorts first: "ab" against "abc"
  // gives 2 − 3 = −1.
  const int n = std::min(a_size, b_size);
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (int i = 0; i < n; ++i) {
    int cx = x[i], cy = y[i];
    if (cx >= 'A' && cx <= 'Z') cx += 32;
    if (cy >= 'A' && cy <= 'Z') cy += 32;
    if (cx != cy) return cx - cy;
  }
  return a_size - b_size;
}

std::string column_text(sqlite3_stmt* st, int column) {
  // The text is fetched before its length, so the byte count is that of the text form. A NULL
  // column becomes an empty string, and embedded zero bytes are kept.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

std::string column_blob(sqlite3_stmt* st, int column) {
  const void* blob = sqlite3_column_blob(st, column);
  return blob ? std::string(static_cast<const char*>(blob), static_cast<size_t>(sqlite3_column_bytes(st, column)))
              : std::string();
}

// reason points at read_collection's out-parameter, so every failure message lands there directly.
struct Database {
  sqlite3* db = nullptr;
  std::string* reason = nullptr;

  // Runs sql, calling row(st) for each row; false (with reason) on an error.
  template <typename Row>
  bool each_row(const char* sql, Row row) {
    sqlite3_stmt* st = nullptr;
    // The statement is finalised on both the success and the step-error path. A prepare failure
    // sets reason and returns with nothing to run.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      *reason = std::string("the collection cannot be read (") + sqlite3_errmsg(db) + ")";
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) *reason = std::string("the collection cannot be read (") + sqlite3_errmsg(db) + ")";
    sqlite3_finalize(st);
    return ok;
  }

  bool has_table(const char* name) {
    bool found = false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
      // SQLITE_STATIC requires name to stay alive until the step, which the string literals passed
      // in do.
      sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
      found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return found;
  }
};

// --- the older schema: decks and note types as JSON in col ---

// An object's "id", else the key it is listed under.
int64_t id_of(const Json& object, const std::string& key) {
  // Without an "id", the listing key is wrapped as a string value and read through the same
  // integer() with default 0. A note type keyed "1500" and lacking "id" goes through that path.
  if (const Json* id = object.find("id")) return id->integer(0);
  Json named;
  named.kind = Json::kString;
  named.text = key;
  return named.integer(0);
}

bool read_json_decks(const std::string& text, AnkiCollection* out) {
  Json decks;
  if (!parse_json(text.data(), text.size(), &decks) || decks.kind != Json::kObject) return false;
  for (size_t i = 0; i < decks.values.size(); ++i) {
    const Json* name = decks.values[i].find("name");
    AnkiDeck deck;
    deck.id = id_of(decks.values[i], decks.keys[i]);
    // A deck whose "name" is missing or not a string keeps an empty name but is still listed.
    if (name && name->kind == Json::kString) deck.name = name->text;
    out->decks.push_back(deck);
  }
  return true;
}

bool read_json_note_types(const std::string& text, AnkiCollection* out) {
  Json models;
  if (!parse_json(text.data(), text.size(), &models) || models.kind != Json::kObject) return false;
  for (size_t i = 0; i < models.values.size(); ++i) {
    const Json& m = models.values[i];
    const int64_t id = id_of(m, models.keys[i]);
    // Entries are merged by id. A second model with the same id appends its fields and templates
    // to the first one's lists.
    AnkiNoteType& type = out->note_types[id];
    const Json* kind = m.find("type");
    // Cloze only when "type" reads as 1. A missing or other value leaves a normal note type.
    type.cloze = kind && kind->integer(0) == 1;
    // Fields and templates by their "ord", which is their place in the list.
    if (const Json* fields = m.find("flds"); fields && fields->kind == Json::kArray) {
      for (const Json& f : fields->items) {
        const Json* name = f.find("name");
        type.field_names.push_back(name && name->kind == Json::kString ? name->text : std::string());
      }
    }
    if (const Json* templates = m.find("tmpls"); templates && templates->kind == Json::kArray) {
      for (const Json& t : templates->items) {
        // A template missing qfmt or afmt still adds an empty string to both lists, so the two
        // lists stay the same length and index by position.
        const Json* q = t.find("qfmt");
        const Json* a = t.find("afmt");
        type.question_formats.push_back(q && q->kind == Json::kString ? q->text : std::string());
        type.answer_formats.push_back(a && a->kind == Json::kString ? a->text : std::string());
      }
    }
  }
  return true;
}

bool read_older_schema(Database& d, AnkiCollection* out) {
  std::string decks, models;
  bool found = false;
  // Only the first row of col is read. An empty col leaves found false, which is reported below.
  if (!d.each_row("SELECT decks, models FROM col LIMIT 1", [&](sqlite3_stmt* st) {
        decks = column_text(st, 0);
        models = column_text(st, 1);
        found = true;
      })) {
    return false;
  }
  if (!found || !read_json_decks(decks, out) || !read_json_note_types(models, out)) {
    *d.reason = "the collection's decks or note types cannot be read";
    return false;
  }
  return true;
}

// --- the current schema: decks, notetypes, fields and templates tables ---

bool read_current_schema(Database& d, AnkiCollection* out) {
  bool ok = d.each_row("SELECT id, name FROM decks ORDER BY id", [&](sqlite3_stmt* st) {
    AnkiDeck deck;
    deck.id = sqlite3_column_int64(st, 0);
    for (char c : column_text(st, 1)) {
      // The 0x1f separator in stored names becomes "::". "Lang\x1fVerbs" becomes "Lang::Verbs".
      if (c == '\x1f') deck.name += "::";
      else deck.name.push_back(c);
    }
    out->decks.push_back(deck);
  });
  // The chain of ok && stops at the first query that fails. Its reason is the one reported.
  ok = ok && d.each_row("SELECT id, config FROM notetypes", [&](sqlite3_stmt* st) {
    AnkiNoteType& type = out->note_types[sqlite3_column_int64(st, 0)];
    const std::string config = column_blob(st, 1);
    ProtoReader r = proto_reader(config.data(), config.size());
    ProtoField f;
    while (next_proto_field(r, &f)) {
      // Only a varint field 1 sets the kind. A config without it leaves cloze false.
      if (f.number == 1 && f.wire == 0) type.cloze = f.value == 1;   // kind: 0 normal, 1 cloze
    }
  });
  // Rows come sorted by note type and ord, so push_back places each field name at its ord. Fields
  // of note types not already read are dropped.
  ok = ok && d.each_row("SELECT ntid, ord, name FROM fields ORDER BY ntid, ord", [&](sqlite3_stmt* st) {
    auto type = out->note_types.find(sqlite3_column_int64(st, 0));
    if (type != out->note_types.end()) type->second.field_names.push_back(column_text(st, 2));
  });
  ok = ok && d.each_row("SELECT ntid, ord, config FROM templates ORDER BY ntid, ord", [&](sqlite3_stmt* st) {
    auto type = out->note_types.find(sqlite3_column_int64(st, 0));
    if (type == out->note_types.end()) return;
    const std::string config = column_blob(st, 2);
    std::string q, a;
    ProtoReader r = proto_reader(config.data(), config.size());
    ProtoField f;
    while (next_proto_field(r, &f)) {
      // Field 1 holds the question format and field 2 the answer format, each length-delimited. If
      // one is repeated, the last value wins.
      if (f.number == 1 && f.wire == 2) q.assign(reinterpret_cast<const char*>(f.data), f.size);
      if (f.number == 2 && f.wire == 2) a.assign(reinterpret_cast<const char*>(f.data), f.size);
    }
    // Both formats are pushed even when empty, so templates keep their ord order and the two lists
    // stay aligned.
    type->second.question_formats.push_back(q);
    type->second.answer_formats.push_back(a);
  });
  return ok;
}

bool read_notes_and_cards(Database& d, AnkiCollection* out) {
  bool ok = d.each_row("SELECT id, mid, flds FROM notes", [&](sqlite3_stmt* st) {
    // Notes are keyed by id. The raw flds text is stored whole for later splitting.
    AnkiNote& note = out->notes[sqlite3_column_int64(st, 0)];
    note.type = sqlite3_column_int64(st, 1);
    note.fields = column_text(st, 2);
  });
  ok = ok && d.each_row("SELECT nid, did, odid, ord FROM cards ORDER BY nid, ord, id", [&](sqlite3_stmt* st) {
    AnkiCard card;
    card.note = sqlite3_column_int64(st, 0);
    const int64_t original = sqlite3_column_int64(st, 2);
    // A nonzero odid takes the place of did, so the card is counted under that deck.
    card.deck = original != 0 ? original : sqlite3_column_int64(st, 1);
    const int64_t ord = sqlite3_column_int64(st, 3);
    // An ord below 0 or above 100000 is marked −1 rather than cast.
    card.ord = ord < 0 || ord > 100000 ? -1 : static_cast<int>(ord);
    out->cards.push_back(card);
  });
  return ok;
}

}  // namespace

bool read_collection(unsigned char* data, size_t size, AnkiCollection* out, std::string* reason) {
  static const char kHeader[16] = "SQLite format 3";   // with its terminating zero
  // SQLite's file header is 100 bytes, so anything shorter cannot be a database.
  if (size < 100 || std::memcmp(data, kHeader, 16) != 0) {
    *reason = "the collection is not a database";
    return false;
  }
  if (size > kMaxDatabaseBytes) {
    *reason = "the collection is larger than 512 MB";
    return false;
  }
  // A database left in write-ahead-log mode opens from memory only as a
  // rollback-journal one: its two format bytes say which.
  if (data[18] == 2) data[18] = 1;
  // The buffer belongs to the caller and is changed in place.
  if (data[19] == 2) data[19] = 1;
  Database d;
  d.reason = reason;
  // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed before returning.
  if (sqlite3_open_v2(":memory:", &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
    sqlite3_close(d.db);
    *reason = "SQLite cannot start";
    return false;
  }
  // The buffer is not handed over to SQLite (no free-on-close flag). It must stay alive until
  // sqlite3_close below, which happens before this function returns.
  bool ok = sqlite3_deserialize(d.db, "main", data, static_cast<sqlite3_int64>(size),
                                static_cast<sqlite3_int64>(size), SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
  if (!ok) *reason = "the collection is not a database";
  // The collation must exist before any statement on Anki's tables is prepared.
  ok = ok && sqlite3_create_collation(d.db, "unicase", SQLITE_UTF8, nullptr, compare_unicase) == SQLITE_OK;
  // Sorting stays in memory: no temporary file is ever made for a package.
  ok = ok && sqlite3_exec(d.db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    if (!d.has_table("notes") || !d.has_table("cards") || !d.has_table("col")) {
      // has_table also fails on a file that only looks like a database.
      *reason = "the collection is not an Anki collection";
      ok = false;
    }
  }
  // A notetypes table marks the current schema. Without it, decks and note types come from the
  // JSON in col.
  if (ok) ok = d.has_table("notetypes") ? read_current_schema(d, out) : read_older_schema(d, out);
  ok = ok && read_notes_and_cards(d, out);
  // The connection is closed on every path once it is open, whether or not reading succeeded.
  // Partial results may already be in out.
  sqlite3_close(d.db);
  return ok;
}

}  // namespace zev2::anki
