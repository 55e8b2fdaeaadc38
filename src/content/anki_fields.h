// What a card shows of a note's field: its HTML as plain text, the picture or
// sound it names, and its clozes. UTF-8 in and out; load-time only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zev2::anki {

// The text the player reads: the field as card_plain_text shows it (tags out,
// entities decoded, white space folded), [sound:...] references left out.
std::string html_to_text(std::string_view html);

// The file of the field's first picture (<img src="...">) or first sound
// ([sound:...]); false when it names none.
bool first_picture(std::string_view html, std::string* name);
bool first_sound(std::string_view html, std::string* name);

// The cloze numbers of a field ({{c1::...}}, {{c2::...}}), ascending, each once.
std::vector<int> cloze_numbers(std::string_view html);
// The field with cloze `number` hidden as "［…］" (or "［hint］") and every
// other cloze shown as its text.
std::string cloze_question(std::string_view html, int number);
// The text of cloze `number` (its occurrences joined with ", ").
std::string cloze_answer(std::string_view html, int number);

// The field names a card template shows, in order ({{Front}}, {{text:Back}};
// not conditionals, FrontSide or the card's own special fields).
std::vector<std::string> template_fields(std::string_view format);

}  // namespace zev2::anki
