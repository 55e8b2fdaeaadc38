// Reading flash-card exports in plain text.
#include "content/card_export.h"

#include <cstdio>

#include "content/card_text.h"
#include "content/deck_fields.h"
#include "content/deck_text_file.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// has_card_export_header reads only this many bytes, so the header's first line has to fit in
// them.
constexpr int kHeaderProbeBytes = 1024;   // the first line is looked at for the header

// The header keys (after '#', before ':') the export writes.
constexpr const char16_t* kHeaderKeys[] = {
    u"separator", u"html", u"columns", u"deck", u"deck column", u"notetype", u"notetype column",
    u"tags", u"tags column", u"guid column", u"if matches",
};

struct NamedSeparator {
  const char16_t* name;
  char16_t separator;
};
// Separator names are compared case-insensitively; separator_named uses any other single character
// as it stands.
constexpr NamedSeparator kSeparators[] = {
    {u"tab", u'\t'}, {u"comma", u','}, {u"semicolon", u';'}, {u"pipe", u'|'}, {u"space", u' '}, {u"colon", u':'},
};

// What the header says, columns counted from 0 (-1: none).
struct ExportHeader {
  char16_t separator = u'\t';
  bool html = false;
  std::u16string deck;
  int deck_column = -1;
  int notetype_column = -1;
  int tags_column = -1;
  int guid_column = -1;
};

std::u16string lower_ascii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

// Only these keys make a header line, so a first line such as "#note: x" is read as card content.
bool known_key(std::u16string_view key) {
  for (const char16_t* name : kHeaderKeys) {
    if (key == name) return true;
  }
  return false;
}

// "#key:value" splits into key and value; false when the line is no header line.
bool header_line(std::u16string_view line, std::u16string_view& key, std::u16string_view& value) {
  if (line.empty() || line[0] != u'#') return false;
  size_t colon = line.find(u':');
  if (colon == std::u16string_view::npos) return false;
  // The key ends at the first colon: "#deck:Spanish: verbs" gives key "deck" and value "Spanish:
  // verbs", neither of them trimmed.
  key = line.substr(1, colon - 1);
  value = line.substr(colon + 1);
  return known_key(key);
}

// A column number as written (from 1); -1 when it is none.
int column_index(std::u16string_view value) {
  int n = 0;
  for (char16_t c : value) {
    // Any character that is not a digit gives -1; the check on n keeps the multiplication from
    // overflowing. "3" gives 2, while "0" or an empty value gives -1.
    if (c < u'0' || c > u'9' || n > 1000) return -1;
    n = n * 10 + (c - u'0');
  }
  return n >= 1 ? n - 1 : -1;
}

char16_t separator_named(std::u16string_view value, char16_t fallback) {
  std::u16string name = lower_ascii(value);
  for (const NamedSeparator& known : kSeparators) {
    if (name == known.name) return known.separator;
  }
  // "Comma" gives ','; "x" gives 'x'; any other longer value falls back.
  return value.size() == 1 ? value[0] : fallback;
}

void apply_header(ExportHeader& header, std::u16string_view key, std::u16string_view value,
                  std::vector<DeckNotice>& notices, int line) {
  if (key == u"separator") {
    header.separator = separator_named(value, u'\t');
    // A quote or a line break cannot separate fields, so tab is used instead and a notice is given
    // for the header line.
    if (header.separator == u'"' || header.separator == u'\n' || header.separator == u'\r') {
      header.separator = u'\t';
      notices.push_back({line, "the separator cannot be a quote or a line break: tab is used"});
    }
  } else if (key == u"html") {
    // Only "true", in any case, turns HTML on.
    header.html = lower_ascii(value) == u"true";
  } else if (key == u"deck") {
    header.deck = card_plain_line(value);
  } else if (key == u"deck column") {
    header.deck_column = column_index(value);
  } else if (key == u"notetype column") {
    header.notetype_column = column_index(value);
  } else if (key == u"tags column") {
    header.tags_column = column_index(value);
  } else if (key == u"guid column") {
    // The columns and notetype keys and the others without a branch are accepted and have no
    // effect.
    header.guid_column = column_index(value);
  }
}

// The header lines at the top; returns where the cards start.
size_t read_header(std::u16string_view text, ExportHeader& header, std::vector<DeckNotice>& notices, int& line) {
  size_t i = 0;
  // Every '#' line at the top is consumed, even one with an unknown key, and \r\n, \r or \n ends
  // it. Each header line adds one to line, so the numbers given to cards match the file's lines.
  while (i < text.size() && text[i] == u'#') {
    size_t end = text.find_first_of(u"\r\n", i);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view key, value;
    if (header_line(text.substr(i, end - i), key, value)) apply_header(header, key, value, notices, line);
    i = end;
    if (i < text.size() && text[i] == u'\r') ++i;
    if (i < text.size() && text[i] == u'\n') ++i;
    ++line;
  }
  return i;
}

// A field as the card shows it: "[sound:...]" references are left out (the
// export carries no sound files).
std::u16string field_text(std::u16string_view field, bool html) {
  std::u16string text;
  size_t i = 0;
  while (i < field.size()) {
    // "[sound:x.mp3]" becomes a single space. A "[sound:" with no closing ']' is kept as text.
    if (field.substr(i, 7) == u"[sound:") {
      size_t end = field.find(u']', i);
      if (end != std::u16string_view::npos) {
        text.push_back(u' ');
        i = end + 1;
        continue;
      }
    }
    text.push_back(field[i++]);
  }
  return html ? card_plain_text(text) : card_plain_line(text);
}

// A column named by the header is never a card side; -1 matches no real column.
bool is_content_column(const ExportHeader& header, int column) {
  return column != header.deck_column && column != header.notetype_column && column != header.tags_column &&
         column != header.guid_column;
}

Deck& deck_named(DeckFile& file, const std::u16string& name) {
  for (Deck& deck : file.decks) {
    if (deck.name == name) return deck;
  }
  // Decks are created on first use, in the order their names first appear.
  file.decks.push_back(Deck{name, {}});
  return file.decks.back();
}

}  // namespace

bool starts_with_export_header(std::u16string_view text) {
  size_t end = text.find_first_of(u"\r\n");
  std::u16string_view key, value;
  return header_line(text.substr(0, end == std::u16string_view::npos ? text.size() : end), key, value);
}

bool has_card_export_header(const char* path) {
  char bytes[kHeaderProbeBytes];
  int got = plat::read_file(path, bytes, kHeaderProbeBytes);
  // A file of fewer than 2 bytes has no header.
  if (got < 2) return false;
  // The header is ASCII: whatever follows it does not matter here.
  return starts_with_export_header(decode_deck_text(bytes, got, false).text);
}

DeckFile read_card_export(std::u16string_view text, std::u16string_view deck_name) {
  DeckFile file;
  ExportHeader header;
  int line = 1;
  size_t start = read_header(text, header, file.notices, line);
  std::u16string default_deck = header.deck.empty() ? std::u16string(deck_name) : header.deck;
  std::vector<FieldRecord> records = split_records(text.substr(start), FieldRules{header.separator, true, true});
  for (const FieldRecord& record : records) {
    DeckCard card;
    // line - 1 is the number of header lines. Adding it makes source count lines of the file, not
    // lines after the header.
    card.source = record.line + line - 1;
    int sides = 0;
    // The first two content columns become the front and the back; later ones are ignored, and a
    // record with one content column keeps an empty back.
    for (int c = 0; c < static_cast<int>(record.fields.size()) && sides < 2; ++c) {
      if (!is_content_column(header, c)) continue;
      (sides == 0 ? card.front : card.back) = field_text(record.fields[static_cast<size_t>(c)], header.html);
      ++sides;
    }
    std::u16string deck = default_deck;
    if (header.deck_column >= 0 && header.deck_column < static_cast<int>(record.fields.size())) {
      std::u16string named = card_plain_line(record.fields[static_cast<size_t>(header.deck_column)]);
      // An empty deck column leaves the card in the default deck.
      if (!named.empty()) deck = named;
    }
    deck_named(file, deck).cards.push_back(std::move(card));
  }
  // With no records, the file still gets one empty deck under the default name.
  if (file.decks.empty()) file.decks.push_back(Deck{default_deck, {}});
  return file;
}

}  // namespace zev2
