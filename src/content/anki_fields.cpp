// Anki fields as the player reads them: plain text, media references, clozes.
#include "content/anki_fields.h"
#include "content/anki_formats.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "content/card_text.h"
#include "platform/platform.h"

namespace zev2::anki {
namespace {

// Bounds the recursion of render_clozes and collect_numbers. Once the depth reaches 16, a "{{c" is
// copied as plain text instead of being parsed as a cloze.
constexpr int kMaxClozeDepth = 16;   // clozes inside clozes followed this deep
constexpr const char* kHidden = "\xEF\xBC\xBB\xE2\x80\xA6\xEF\xBC\xBD";   // ［…］
constexpr const char* kOpenBracket = "\xEF\xBC\xBB";                      // ［
constexpr const char* kCloseBracket = "\xEF\xBC\xBD";                     // ］

// Lowers ASCII letters only, so the bytes of multi-byte UTF-8 pass through unchanged. Callers
// compare the result against lowercase words.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares case-insensitively against a word that is already lowercase. It needs at <=
// text.size(), because the size check subtracts unsigned values.
bool starts_with_word(std::string_view text, size_t at, const char* word) {
  const size_t n = std::strlen(word);
  if (text.size() - at < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (lower(text[at + i]) != word[i]) return false;
  }
  return true;
}

// Code point 0, surrogates and values past U+10FFFF become U+FFFD before encoding, so a numeric
// entity such as "&#xD800;" still yields valid UTF-8.
void put_utf8(uint32_t c, std::string* out) {
  if (c == 0 || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = 0xFFFD;
  append_utf8(c, out);
}

// Decodes the entity at text[at] ('&'); returns the bytes it took (0: not one).
size_t decode_entity(std::string_view text, size_t at, std::string* out) {
  // An entity only ends at a ';' within 10 bytes of the '&'. A lone '&' in prose with no nearby
  // ';' returns 0 and is copied literally.
  const size_t semi = text.find(';', at);
  if (semi == std::string_view::npos || semi - at > 10) return 0;
  const std::string_view name = text.substr(at + 1, semi - at - 1);
  static const struct {
    const char* name;
    const char* text;
  } kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const auto& e : kNamed) {
    if (name == e.name) {
      out->append(e.text);
      return semi - at + 1;
    }
  }
  // Handles the numeric forms "&#65;" (decimal) and "&#x41;" (hex). In "&#x;" there is no digit
  // after the 'x', so i equals the size and the entity is rejected.
  if (name.size() >= 2 && name[0] == '#') {
    uint32_t c = 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    size_t i = hex ? 2 : 1;
    if (i >= name.size()) return 0;
    for (; i < name.size(); ++i) {
      const char d = lower(name[i]);
      uint32_t v;
      if (d >= '0' && d <= '9') v = static_cast<uint32_t>(d - '0');
      else if (hex && d >= 'a' && d <= 'f') v = static_cast<uint32_t>(d - 'a' + 10);
      else return 0;
      // The check after each digit keeps c at or below 0x10FFFF, so the next c * 16 + 15 stays
      // well inside 32 bits.
      c = c * (hex ? 16 : 10) + v;
      if (c > 0x10FFFF) return 0;
    }
    // A non-breaking space given by number folds to ' ', the same as "&nbsp;".
    put_utf8(c == 0xA0 ? ' ' : c, out);
    return semi - at + 1;
  }
  return 0;
}

// Scans byte by byte, replacing each recognised entity. An '&' that starts no entity is copied
// as-is, and the scan resumes at the next byte.
std::string decode_entities(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      const size_t used = decode_entity(text, i, &out);
      if (used) {
        i += used;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

// The value of attribute `name` in the tag text[begin, end), entities decoded.
bool tag_attribute(std::string_view tag, const char* name, std::string* value) {
  const size_t n = std::strlen(name);
  // Requiring i + n < size leaves at least one byte after the name for the '='.
  for (size_t i = 0; i + n < tag.size(); ++i) {
    if (!starts_with_word(tag, i, name)) continue;
    // The name must start the tag or follow white space or '/'. This keeps "src" from matching
    // inside "data-src".
    const char before = i ? tag[i - 1] : ' ';
    if (before != ' ' && before != '\t' && before != '\n' && before != '\r' && before != '/') continue;
    size_t j = i + n;
    while (j < tag.size() && tag[j] == ' ') ++j;
    if (j >= tag.size() || tag[j] != '=') continue;
    ++j;
    while (j < tag.size() && tag[j] == ' ') ++j;
    if (j >= tag.size()) return false;
    size_t end;
    // A quoted value runs to the same quote character. An unquoted value stops at a space, '>' or
    // '/', so src=a.png yields "a.png".
    if (tag[j] == '"' || tag[j] == '\'') {
      end = tag.find(tag[j], j + 1);
      if (end == std::string_view::npos) return false;
      ++j;
    } else {
      end = j;
      while (end < tag.size() && tag[end] != ' ' && tag[end] != '>' && tag[end] != '/') ++end;
    }
    *value = decode_entities(tag.substr(j, end - j));
    // An empty value counts as absent, which lets first_picture move on to the next <img>.
    return !value->empty();
  }
  return false;
}

// One cloze found at text[at]: "{{c<number>::<text>[::<hint>]}}".
struct Cloze {
  int number = 0;
  size_t end = 0;          // just past the closing "}}"
  std::string_view text;
  std::string_view hint;   // empty when it has none
};

// For each "{{" of s, where its matching "}}" starts (npos when none): one
// pass, so that a field of many unclosed braces costs no more than its length.
std::vector<size_t> match_braces(std::string_view s) {
  // The vector is indexed by byte position. Only positions holding a "{{" that found a partner are
  // set.
  std::vector<size_t> match(s.size(), std::string_view::npos);
  std::vector<size_t> open;
  // Pairs braces with a stack: each "}}" closes the latest unclosed "{{". In "{{c1::{{c2::x}}}}",
  // position 6 matches 13 and position 0 matches 15.
  for (size_t j = 0; j + 1 < s.size(); ++j) {
    if (s[j] == '{' && s[j + 1] == '{') {
      open.push_back(j);
      ++j;
    } else if (s[j] == '}' && s[j + 1] == '}' && !open.empty()) {
      match[open.back()] = j;
      open.pop_back();
      ++j;
    }
  }
  return match;
}

bool cloze_at(std::string_view s, const std::vector<size_t>& match, size_t at, Cloze* c) {
  // Accepts "{{c" or "{{C" only where match_braces found a closing "}}".
  if (s.compare(at, 3, "{{c") != 0 && s.compare(at, 3, "{{C") != 0) return false;
  const size_t close = match[at];
  if (close == std::string_view::npos) return false;
  size_t i = at + 3;
  int number = 0;
  while (i < close && s[i] >= '0' && s[i] <= '9' && number < 10000) number = number * 10 + (s[i++] - '0');
  // "{{c0::x}}" and "{{c1:x}}" are rejected as clozes.
  if (number <= 0 || i + 2 > close || s.compare(i, 2, "::") != 0) return false;
  const size_t text_start = i + 2;
  size_t hint_at = std::string_view::npos;
  // The first "::" at this nesting level starts the hint.
  for (size_t j = text_start; j + 1 < close; ++j) {
    if (s[j] == '{' && s[j + 1] == '{' && match[j] != std::string_view::npos) {
      // Jumps j to the second '}' of the inner pair; the loop's ++j then steps past it.
      j = match[j] + 1;   // a cloze inside: its "::" are its own
    } else if (s[j] == ':' && s[j + 1] == ':') {
      hint_at = j;
      break;
    }
  }
  const size_t text_end = hint_at == std::string_view::npos ? close : hint_at;
  c->number = number;
  c->text = s.substr(text_start, text_end - text_start);
  // For "{{c1::Paris::capital}}", the text is "Paris", the hint is "capital", and end points just
  // past the last "}}".
  c->hint = hint_at == std::string_view::npos ? std::string_view() : s.substr(hint_at + 2, close - hint_at - 2);
  c->end = close + 2;
  return true;
}

// The field with cloze `hide` hidden (0: none), other clozes as their text;
// the hidden texts are added to answers.
void render_clozes(std::string_view s, int hide, int depth, std::string* out, std::vector<std::string>* answers) {
  // The brace matches are recomputed for each call. Recursion runs on the substring c.text, so
  // indexes stay local to that substring.
  const std::vector<size_t> match = match_braces(s);
  for (size_t i = 0; i < s.size();) {
    Cloze c;
    if (depth < kMaxClozeDepth && s[i] == '{' && cloze_at(s, match, i, &c)) {
      // Every occurrence of the hidden number is replaced. Its text, with inner clozes rendered
      // and none hidden, is recorded as one answer.
      if (c.number == hide) {
        std::string hidden;
        render_clozes(c.text, 0, depth + 1, &hidden, nullptr);
        if (answers) answers->push_back(hidden);
        if (c.hint.empty()) {
          out->append(kHidden);
        } else {
          out->append(kOpenBracket);
          out->append(c.hint);
          out->append(kCloseBracket);
        }
      } else {
        // A cloze that is not hidden is rendered in place. Recursion is needed because a nested
        // cloze with number `hide` must still be hidden.
        render_clozes(c.text, hide, depth + 1, out, answers);
      }
      i = c.end;
      continue;
    }
    out->push_back(s[i++]);
  }
}

// Walks the field the same way as render_clozes and records every cloze number, nested ones
// included. Duplicates are left for cloze_numbers to remove.
void collect_numbers(std::string_view s, int depth, std::vector<int>* numbers) {
  const std::vector<size_t> match = match_braces(s);
  for (size_t i = 0; i < s.size();) {
    Cloze c;
    if (depth < kMaxClozeDepth && s[i] == '{' && cloze_at(s, match, i, &c)) {
      numbers->push_back(c.number);
      collect_numbers(c.text, depth + 1, numbers);
      i = c.end;
      continue;
    }
    ++i;
  }
}

}  // namespace

std::string html_to_text(std::string_view html) {
  // The sound a field plays is not text the card shows.
  std::string shown;
  for (size_t i = 0; i < html.size();) {
    // Each complete "[sound:...]" becomes one space, so the words on either side stay apart. An
    // unclosed one is kept as text.
    if (html.compare(i, 7, "[sound:") == 0) {
      const size_t close = html.find(']', i);
      if (close != std::string_view::npos) {
        i = close + 1;
        shown.push_back(' ');
        continue;
      }
    }
    shown.push_back(html[i++]);
  }
  // card_plain_text works on UTF-16, so the text makes a round trip. Each UTF-16 unit needs at
  // least one UTF-8 byte, so one unit per byte plus a terminator is enough. A failed conversion
  // gives an empty result.
  std::u16string units(shown.size() + 1, u'\0');
  const int n = plat::utf8_to_utf16(shown.c_str(), units.data(), static_cast<int>(units.size()));
  units.resize(n > 0 ? static_cast<size_t>(n) : 0);
  const std::u16string plain = card_plain_text(units);
  // Three bytes per UTF-16 unit covers the worst case: a BMP unit takes up to three bytes, and a
  // surrogate pair takes four bytes for two units.
  std::string out(plain.size() * 3 + 1, '\0');
  const int bytes = plat::utf16_to_utf8(plain.c_str(), out.data(), static_cast<int>(out.size()));
  out.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
  return out;
}

bool first_picture(std::string_view html, std::string* name) {
  for (size_t i = 0; i < html.size(); ++i) {
    // The tag name is matched case-insensitively. An <img> with no '>' ends the search; one with
    // no usable src is passed over.
    if (html[i] != '<' || !starts_with_word(html, i + 1, "img")) continue;
    const size_t close = html.find('>', i);
    if (close == std::string_view::npos) return false;
    if (tag_attribute(html.substr(i, close - i), "src", name)) return true;
  }
  return false;
}

bool first_sound(std::string_view html, std::string* name) {
  // Only the first "[sound:" is considered. An empty "[sound:]" returns false without searching
  // further.
  const size_t at = html.find("[sound:");
  if (at == std::string_view::npos) return false;
  const size_t close = html.find(']', at);
  if (close == std::string_view::npos || close == at + 7) return false;
  *name = decode_entities(html.substr(at + 7, close - at - 7));
  return true;
}

std::vector<int> cloze_numbers(std::string_view html) {
  std::vector<int> numbers;
  collect_numbers(html, 0, &numbers);
  // Sorting and then removing duplicates turns c2, c1, c2 into {1, 2}.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

std::string cloze_question(std::string_view html, int number) {
  std::string out;
  render_clozes(html, number, 0, &out, nullptr);
  return out;
}

std::string cloze_answer(std::string_view html, int number) {
  std::string ignored;
  std::vector<std::string> answers;
  // The rendered question is discarded. For "{{c1::a}} and {{c1::b}}", the answer for 1 is "a, b".
  render_clozes(html, number, 0, &ignored, &answers);
  std::string out;
  for (const auto& a : answers) {
    if (!out.empty()) out += ", ";
    out += a;
  }
  return out;
}

std::vector<std::string> template_fields(std::string_view format) {
  // These are names the template itself supplies; they are never note fields.
  static const char* const kSpecial[] = {"FrontSide", "Tags", "Deck", "Subdeck", "Card", "Type", "CardFlag", "CardID"};
  std::vector<std::string> names;
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '{' || format[i + 1] != '{') continue;
    // A "{{" with no later "}}" ends the scan.
    const size_t close = format.find("}}", i + 2);
    if (close == std::string_view::npos) break;
    std::string_view inside = format.substr(i + 2, close - i - 2);
    i = close + 1;
    while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    // Skips conditional sections (#, ^, /) and comments (!). For example, "{{#Back}}" is not a
    // field reference.
    if (inside.empty() || inside[0] == '#' || inside[0] == '^' || inside[0] == '/' || inside[0] == '!') continue;
    const size_t colon = inside.rfind(':');
    // Filters are dropped up to the last colon, so "{{text:Back}}" gives "Back" and
    // "{{cloze:Text}}" gives "Text".
    if (colon != std::string_view::npos) inside.remove_prefix(colon + 1);
    bool special = false;
    for (const char* s : kSpecial) special = special || inside == s;
    // Names are kept in the order they appear; repeats are not removed.
    if (!special && !inside.empty()) names.emplace_back(inside);
  }
  return names;
}

}  // namespace zev2::anki
