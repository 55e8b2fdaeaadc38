// The text a card shows, as plain text: what flash-card programs store as
// HTML (tags, <br> line breaks, entities such as &amp; and &#x3042;) turned
// into the one-line text a question entry holds, and the cut that makes a
// text fit an entry. Load-time helpers shared by every deck reader.
#pragma once

#include <string>
#include <string_view>

namespace zev2 {

// Tags removed (a <br>, <div>, <p> or <li> leaves a space; the contents of
// <style> and <script> go too, and a tag left open at the end takes the rest
// with it), entities decoded,
// every run of white space (line breaks, tabs, no-break spaces) one space,
// none at either end.
std::u16string card_plain_text(std::u16string_view html);

// The same white-space rule for text that is plain already (no tags, no
// entities): a card export without HTML or a spreadsheet cell.
std::u16string card_plain_line(std::u16string_view text);

// Cuts text to at most units UTF-16 units, never between the two halves of a
// surrogate pair. True when something was cut.
bool cut_card_text(std::u16string& text, int units);

}  // namespace zev2
