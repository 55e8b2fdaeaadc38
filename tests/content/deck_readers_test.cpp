// The deck readers on text held in the test: spreadsheet CSV (quoting, comma
// or semicolon, header rows), tab-separated lists and Anki's plain-text card
// exports with their header lines.
#include <gtest/gtest.h>

#include <string>

#include "content/card_export.h"
#include "content/deck_text_file.h"
#include "content/spreadsheet_deck.h"

namespace zev2 {
namespace {

std::u16string side(const DeckFile& file, int deck, int card, bool back) {
  // at() throws when the deck or card index is out of range, so a wrong count fails the test
  // instead of reading past the end.
  const DeckCard& c = file.decks.at(static_cast<size_t>(deck)).cards.at(static_cast<size_t>(card));
  return back ? c.back : c.front;
}

TEST(CsvDeck, QuotedFieldsHoldCommasLineBreaksAndQuotes) {
  // A quoted comma stays in the field, a quoted CR LF becomes one space, a doubled quote becomes
  // one quote, and the trailing empty line gives no card.
  DeckFile file = read_csv_deck(u"dog,\"inu, a dog\"\r\ncat,\"one\r\ntwo\"\r\n\"say \"\"hi\"\"\",greet\r\n\r\n", u"d");
  ASSERT_EQ(file.decks.size(), 1u);
  EXPECT_EQ(file.decks[0].name, u"d");
  ASSERT_EQ(file.decks[0].cards.size(), 3u);
  EXPECT_EQ(side(file, 0, 0, true), u"inu, a dog");
  EXPECT_EQ(side(file, 0, 1, true), u"one two");
  EXPECT_EQ(side(file, 0, 2, false), u"say \"hi\"");
  EXPECT_EQ(file.decks[0].cards[2].source, 4);   // the quoted line break made line 2 two lines
}

TEST(CsvDeck, SemicolonSpreadsheetsAreToldFromCommaOnes) {
  // The first line holds both a comma and a semicolon, yet the reader splits at the semicolon and
  // keeps "house, building" whole.
  DeckFile file = read_csv_deck(u"Haus;house, building\nBaum;tree\nHund;\"dog; hound\"\n", u"de");
  ASSERT_EQ(file.decks[0].cards.size(), 3u);
  EXPECT_EQ(side(file, 0, 0, false), u"Haus");
  EXPECT_EQ(side(file, 0, 0, true), u"house, building");
  EXPECT_EQ(side(file, 0, 2, true), u"dog; hound");
}

TEST(CsvDeck, AHeaderRowNamingTheColumnsIsNoCard) {
  struct Case {
    const char16_t* text;
    size_t cards;
  };
  // A first row counts as a header only when both of its fields name a side. Quotes around the
  // names and a trailing colon are accepted.
  const Case cases[] = {
      {u"Front,Back\nq,a\n", 1},          {u"question;answer\nq;a\n", 1}, {u"表,裏\nq,a\n", 1},
      {u"問題,答え\nq,a\n", 1},           {u"Term,Definition:\nq,a\n", 1}, {u"\"Frage\";\"Antwort\"\nq;a\n", 1},
      {u"front,something\nq,a\n", 2},     // only one column named: a card
      {u"x,y\nfront,back\n", 2},          // not the first row: a card
  };
  int row = 0;
  for (const Case& c : cases) {
    DeckFile file = read_csv_deck(c.text, u"x");
    EXPECT_EQ(file.decks[0].cards.size(), c.cards) << "case " << row;
    ++row;
  }
}

TEST(TsvDeck, ACardALineSplitAtTabsWithoutQuoting) {
  // Quotes have no meaning in TSV, so "a\tb" splits at the tab with the quotes kept. The reader
  // drops the header row, keeps "one" with an empty back and ignores the third field z.
  DeckFile file = read_tsv_deck(u"term\tdefinition\r\n\"a\tb\"\r\none\r\nx\ty\tz\r\n", u"t");
  ASSERT_EQ(file.decks[0].cards.size(), 3u);
  EXPECT_EQ(side(file, 0, 0, false), u"\"a");
  EXPECT_EQ(side(file, 0, 0, true), u"b\"");
  EXPECT_EQ(side(file, 0, 1, true), u"");   // no second field: the loader leaves it out
  EXPECT_EQ(side(file, 0, 2, true), u"y");
}

TEST(CardExport, TheHeaderNamesSeparatorHtmlAndTheColumnsToSkip) {
  const char16_t* text =
      u"#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n"
      u"g1\tBasic\tLang::Verbs\t<b>go</b>\tir&nbsp;<br>/ andar\ttag\n"
      u"g2\tBasic\tLang::Nouns\tdog\t\"perro\ncan\"\ttag\n"
      u"# a comment line\n"
      u"g3\tBasic\tLang::Verbs\teat [sound:eat.mp3]\tcomer\t\n";
  // The guid, notetype, deck and tags columns are dropped, so fields 4 and 5 are the front and
  // back. Markup and "[sound:...]" are removed, and &nbsp; and <br> collapse into single spaces.
  // The first card's source is 7, after the six header lines.
  DeckFile file = read_card_export(text, u"file");
  // Decks come in order of first appearance and keep their full "::" names.
  ASSERT_EQ(file.decks.size(), 2u);
  EXPECT_EQ(file.decks[0].name, u"Lang::Verbs");
  EXPECT_EQ(file.decks[1].name, u"Lang::Nouns");
  ASSERT_EQ(file.decks[0].cards.size(), 2u);
  EXPECT_EQ(side(file, 0, 0, false), u"go");
  EXPECT_EQ(side(file, 0, 0, true), u"ir / andar");
  EXPECT_EQ(file.decks[0].cards[0].source, 7);
  EXPECT_EQ(side(file, 0, 1, false), u"eat");
  EXPECT_EQ(side(file, 1, 0, true), u"perro can");
}

TEST(CardExport, SeparatorsByNameOrAsACharacter) {
  struct Case {
    const char16_t* header;
    const char16_t* line;
  };
  const Case cases[] = {
      {u"#separator:Comma", u"q,a"},     {u"#separator:semicolon", u"q;a"}, {u"#separator:Pipe", u"q|a"},
      {u"#separator:Space", u"q a"},     {u"#separator:tab", u"q\ta"},      {u"#separator:/", u"q/a"},
      {u"#html:false", u"q\ta"},   // tab when none is named
  };
  for (const Case& c : cases) {
    // Separator names match in any letter case, and a single other character is used as it is.
    // "#deck:Mine" names the one deck for every line.
    DeckFile file = read_card_export(std::u16string(c.header) + u"\r\n#deck:Mine\r\n" + c.line + u"\r\n", u"f");
    ASSERT_EQ(file.decks.size(), 1u);
    EXPECT_EQ(file.decks[0].name, u"Mine");
    ASSERT_EQ(file.decks[0].cards.size(), 1u);
    EXPECT_EQ(side(file, 0, 0, false), u"q");
    EXPECT_EQ(side(file, 0, 0, true), u"a");
  }
}

TEST(CardExport, WithoutHtmlMarkupStaysAsWritten) {
  // With html set to false, tags and entities are left as written.
  DeckFile file = read_card_export(u"#separator:tab\n#html:false\n<b>x</b>\t&amp;\n", u"f");
  EXPECT_EQ(side(file, 0, 0, false), u"<b>x</b>");
  EXPECT_EQ(side(file, 0, 0, true), u"&amp;");
}

TEST(CardExport, OnlyAKnownHeaderKeyMakesAnExport) {
  EXPECT_TRUE(starts_with_export_header(u"#separator:tab\nq\ta"));
  EXPECT_TRUE(starts_with_export_header(u"#html:true\r\n"));
  EXPECT_TRUE(starts_with_export_header(u"#notetype column:1"));
  // A '#' must start one of the known keys. "#1:" is an ordinary first line, and neither a line
  // without '#' nor empty text counts as an export header.
  EXPECT_FALSE(starts_with_export_header(u"#1: what is 2+2?\n4"));
  EXPECT_FALSE(starts_with_export_header(u"separator:tab"));
  EXPECT_FALSE(starts_with_export_header(u""));
}

TEST(DeckTextFile, MarksDecideTheEncoding) {
  const std::string le = std::string("\xFF\xFE", 2) + std::string("q\0,\0a\0", 6);
  const std::string be = std::string("\xFE\xFF", 2) + std::string("\0q\0,\x30\x42", 6);
  const std::string marked = "\xEF\xBB\xBFq,\xE3\x81\x82";
  // The leading mark picks the encoding, and the mark itself is not part of the decoded text.
  EXPECT_EQ(decode_deck_text(le.data(), static_cast<int>(le.size()), false).text, u"q,a");
  EXPECT_EQ(decode_deck_text(be.data(), static_cast<int>(be.size()), false).text, u"q,あ");
  EXPECT_EQ(decode_deck_text(be.data(), static_cast<int>(be.size()), false).encoding, std::string("UTF-16 big-endian"));
  DeckText utf8 = decode_deck_text(marked.data(), static_cast<int>(marked.size()), false);
  EXPECT_EQ(utf8.text, u"q,あ");
  EXPECT_EQ(utf8.encoding, std::string("UTF-8 with mark"));
  const std::string odd = std::string("\xFF\xFE", 2) + std::string("q\0x", 3);
  // After the mark, "q\0" is one unit and the lone last byte is left over, so it counts as 1
  // undecodable.
  EXPECT_EQ(decode_deck_text(odd.data(), static_cast<int>(odd.size()), false).undecodable, 1);
}

}  // namespace
}  // namespace zev2
