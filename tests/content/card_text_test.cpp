// Card text as the player reads it: HTML from flash-card programs turned into
// one plain line, and the cut that fits a question entry.
#include "content/card_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zev2 {
namespace {

struct PlainCase {
  const char16_t* html;
  const char16_t* shown;
};

// Each row goes through card_plain_text alone. Tags and comments go, entities become characters
// and whitespace folds to single spaces. A tag or comment left unclosed ends the text where it
// starts, so "cut <b" gives "cut". A bare "<", ">" or "&" that starts no tag or entity stays. Both
// &#0; and the lone surrogate &#xD800; become U+FFFD.
TEST(CardText, HtmlBecomesThePlainLineTheCardShows) {
  const PlainCase cases[] = {
      {u"<b>bold</b> word", u"bold word"},
      {u"line one<br>line two<br/>three<BR />four", u"line one line two three four"},
      {u"<div>first</div><div>second</div>", u"first second"},
      {u"fish &amp; chips &lt;3 &quot;yes&quot; &#39;no&#39;", u"fish & chips <3 \"yes\" 'no'"},
      {u"&#x3042;&#12356;&#x1F41F;", u"あい\U0001F41F"},
      {u"a&nbsp;&nbsp;b \t\r\n c", u"a b c"},
      {u"  <i> </i> padded  ", u"padded"},
      {u"1 < 2 and 3 > 2", u"1 < 2 and 3 > 2"},
      {u"AT&T &unknown; &", u"AT&T &unknown; &"},
      {u"<style>.card { color: red }</style>shown", u"shown"},
      {u"<!-- a note -->kept", u"kept"},
      {u"<img src=\"pic.png\">", u""},
      {u"&#0;&#xD800;x", u"\uFFFD\uFFFDx"},
      {u"cut <b", u"cut"},
      {u"kept <!-- never closed", u"kept"},
  };
  // row counts the cases so a failure names its place in the table.
  int row = 0;
  for (const PlainCase& c : cases) {
    EXPECT_EQ(card_plain_text(c.html), std::u16string(c.shown)) << "case " << row;
    ++row;
  }
}

// card_plain_line only folds whitespace and trims the ends; tags and entities stay as written.
TEST(CardText, APlainLineKeepsMarkupAsWritten) {
  EXPECT_EQ(card_plain_line(u"  a <b> &amp;\r\n b\t"), u"a <b> &amp; b");
  // The length 3 keeps the NUL inside the string, and the NUL folds to a space like other
  // whitespace.
  EXPECT_EQ(card_plain_line(std::u16string(u"x\0y", 3)), u"x y");
}

TEST(CardText, CutNeverSplitsASurrogatePair) {
  // 268 'a's put the fish's high surrogate at index 268 and its low one at 269. A cut to 269 would
  // end on the high half, so the whole pair goes, leaving 268, and the call returns true because
  // it shortened.
  std::u16string fish = std::u16string(268, u'a') + u"\U0001F41F" + u"b";   // pair at 268..269
  EXPECT_TRUE(cut_card_text(fish, 269));
  EXPECT_EQ(fish.size(), 268u);
  std::u16string exact(269, u'x');
  // A text exactly at the limit is not cut, and the call returns false.
  EXPECT_FALSE(cut_card_text(exact, 269));
  EXPECT_EQ(exact.size(), 269u);
  std::u16string longer(300, u'y');
  EXPECT_TRUE(cut_card_text(longer, 269));
  EXPECT_EQ(longer.size(), 269u);
}

}  // namespace
}  // namespace zev2
