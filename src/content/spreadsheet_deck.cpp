// Spreadsheet and tab-separated decks.
#include "content/spreadsheet_deck.h"

#include "content/card_text.h"

namespace zev2 {
namespace {

// Headings spreadsheet users give the two columns, in lower case.
constexpr const char16_t* kColumnNames[] = {
    u"front", u"back", u"question", u"answer", u"term", u"definition", u"word", u"meaning",
    u"translation", u"prompt", u"response", u"q", u"a", u"side 1", u"side 2", u"side a", u"side b",
    u"card front", u"card back", u"front side", u"back side", u"expression", u"reading", u"text",
    u"vorderseite", u"rückseite", u"frage", u"antwort", u"begriff", u"wort", u"bedeutung",
    u"übersetzung", u"recto", u"verso", u"réponse", u"terme", u"mot", u"traduction",
    u"pregunta", u"respuesta", u"término", u"definición", u"palabra", u"significado",
    u"domanda", u"risposta", u"termine", u"parola", u"vraag", u"antwoord",
    u"表", u"裏", u"おもて", u"うら", u"問題", u"答え", u"答", u"問", u"質問", u"解答", u"回答", u"正解",
    u"単語", u"意味", u"用語", u"定義", u"訳", u"和訳", u"英語", u"日本語", u"読み", u"漢字", u"語句",
    u"表面", u"裏面",
};

// Lower-cases A..Z and the Latin-1 capitals À..Þ by adding 0x20, skipping ×, then drops trailing
// ASCII or full-width colons. For example, "RÉPONSE：" becomes "réponse", with É (U+00C9) turning
// into é (U+00E9).
std::u16string heading(std::u16string_view field) {
  std::u16string text = card_plain_line(field);
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c >= u'À' && c <= u'Þ' && c != u'×') c = static_cast<char16_t>(c + 0x20);
  }
  while (!text.empty() && (text.back() == u':' || text.back() == u'：')) text.pop_back();
  return text;
}

// A field is a column name only when its lowered heading equals one of kColumnNames exactly, so
// "Front side" matches but "front side 2" does not.
bool is_column_name(std::u16string_view field) {
  std::u16string text = heading(field);
  for (const char16_t* name : kColumnNames) {
    if (text == name) return true;
  }
  return false;
}

// Every file yields exactly one deck, even when the text has no records. Each record after an
// optional heading row becomes one card, keeping the line it came from.
DeckFile read_table(std::u16string_view text, std::u16string_view deck_name, FieldRules rules) {
  DeckFile file;
  Deck deck;
  deck.name = deck_name;
  std::vector<FieldRecord> records = split_records(text, rules);
  for (size_t r = 0; r < records.size(); ++r) {
    const FieldRecord& record = records[r];
    // Only the first record is tested as a heading row. A later row such as "front,back" becomes
    // an ordinary card.
    if (r == 0 && names_columns(record)) {
      // A heading row leaves a notice with its line instead of a card.
      file.notices.push_back({record.line, "the first row names the columns: no card"});
      continue;
    }
    DeckCard card;
    card.front = card_plain_line(record.fields[0]);
    // A one-field record leaves back as DeckCard sets it, and fields past the second are dropped.
    if (record.fields.size() > 1) card.back = card_plain_line(record.fields[1]);
    card.source = record.line;
    deck.cards.push_back(std::move(card));
  }
  file.decks.push_back(std::move(deck));
  return file;
}

}  // namespace

// Both of the first two fields must be names, so a first row like "front,cat" is still a card.
bool names_columns(const FieldRecord& record) {
  return record.fields.size() >= 2 && is_column_name(record.fields[0]) && is_column_name(record.fields[1]);
}

DeckFile read_csv_deck(std::u16string_view text, std::u16string_view deck_name) {
  // CSV takes its separator from detect_separator on the whole text, while TSV always splits on
  // tabs.
  return read_table(text, deck_name, FieldRules{detect_separator(text), true, false});
}

DeckFile read_tsv_deck(std::u16string_view text, std::u16string_view deck_name) {
  return read_table(text, deck_name, FieldRules{u'\t', false, false});
}

}  // namespace zev2
