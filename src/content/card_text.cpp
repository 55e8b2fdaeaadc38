// Card text as plain text: HTML tags and entities out, white space folded.
#include "content/card_text.h"

namespace zev2 {
namespace {

constexpr int kLongestEntity = 10;   // "&thinsp;" and "&#x10FFFF;" fit
constexpr char32_t kReplacement = 0xFFFD;

struct NamedEntity {
  const char* name;
  char32_t code;
};

// The entities card editors write; an unknown one stays as it is written.
constexpr NamedEntity kEntities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"ensp", 0x2002},  {"emsp", 0x2003},  {"thinsp", 0x2009}, {"shy", 0xAD},
    {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"laquo", 0xAB},   {"raquo", 0xBB},   {"middot", 0xB7},
    {"bull", 0x2022},  {"deg", 0xB0},     {"plusmn", 0xB1},  {"times", 0xD7},   {"divide", 0xF7},
    {"micro", 0xB5},   {"para", 0xB6},    {"sect", 0xA7},    {"copy", 0xA9},    {"reg", 0xAE},
    {"trade", 0x2122}, {"euro", 0x20AC},  {"yen", 0xA5},     {"pound", 0xA3},   {"cent", 0xA2},
    {"larr", 0x2190},  {"rarr", 0x2192},  {"uarr", 0x2191},  {"darr", 0x2193},  {"harr", 0x2194},
};

// Tags that end a line or a block: the words on either side stay apart.
constexpr const char* kBreakingTags[] = {"br", "div", "p", "li", "tr", "td", "th", "hr", "h1", "h2",
                                         "h3", "h4", "h5", "h6", "ul", "ol", "table", "blockquote"};

bool is_space(char32_t c) { return c < 0x20 || c == ' ' || c == 0x7F || c == 0xA0; }

bool is_letter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char16_t lower(char16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c - 'A' + 'a') : c; }

bool same_word(std::u16string_view text, const char* word) {
  size_t i = 0;
  for (; word[i] != 0; ++i) {
    if (i >= text.size() || lower(text[i]) != static_cast<char16_t>(word[i])) return false;
  }
  return i == text.size();
}

// Folds white space as it appends: a run of it becomes one space, written
// only when a later character follows.
struct PlainWriter {
  std::u16string out;
  bool space_pending = false;

  void space() { space_pending = !out.empty(); }
  void unit(char16_t c) {
    if (space_pending) out.push_back(u' ');
    space_pending = false;
    out.push_back(c);
  }
  void code_point(char32_t c) {
    if (is_space(c)) {
      space();
    } else if (c >= 0x10000) {
      c -= 0x10000;
      unit(static_cast<char16_t>(0xD800 + (c >> 10)));
      unit(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(c));
    }
  }
};

// The code point of "&#65;" or "&#x41;" (body: what stands between '&' and ';').
char32_t numeric_entity(std::u16string_view body) {
  bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
  size_t i = hex ? 2 : 1;
  if (i >= body.size()) return 0;
  char32_t value = 0;
  for (; i < body.size(); ++i) {
    char16_t c = body[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return 0;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

// Decodes the entity starting at html[i] ('&'); returns the units it takes,
// or 0 when it is no entity (the '&' is then an ordinary character).
size_t decode_entity(std::u16string_view html, size_t i, PlainWriter& out) {
  size_t end = html.find(u';', i + 1);
  if (end == std::u16string_view::npos || end - i > kLongestEntity + 1 || end == i + 1) return 0;
  std::u16string_view body = html.substr(i + 1, end - i - 1);
  char32_t code = 0;
  if (body[0] == '#') {
    code = numeric_entity(body);
  } else {
    for (const NamedEntity& entity : kEntities) {
      if (same_word(body, entity.name)) code = entity.code;
    }
  }
  if (code == 0) return 0;
  out.code_point(code);
  return end - i + 1;
}

// Skips the tag starting at html[i] ('<'); returns the units it takes, or 0
// when the '<' starts no tag ("1 < 2"). A tag never closed takes the rest. A tag that breaks the line leaves a
// space; <style> and <script> take their content with them.
size_t skip_tag(std::u16string_view html, size_t i, PlainWriter& out) {
  size_t name = i + 1;
  if (name < html.size() && html[name] == '/') ++name;
  bool comment = html.substr(i, 4) == u"<!--";
  if (!comment && (name >= html.size() || (!is_letter(html[name]) && html[name] != '!'))) return 0;
  size_t end = comment ? html.find(u"-->", i + 4) : html.find(u'>', name);
  if (end == std::u16string_view::npos) return html.size() - i;   // a tag left open hides the rest, as in a browser
  end += comment ? 3 : 1;
  size_t name_end = name;
  while (name_end < html.size() && (is_letter(html[name_end]) || (html[name_end] >= '0' && html[name_end] <= '9'))) {
    ++name_end;
  }
  std::u16string_view tag = html.substr(name, name_end - name);
  for (const char* breaking : kBreakingTags) {
    if (same_word(tag, breaking)) out.space();
  }
  bool closing = html[i + 1] == '/';
  if (!closing && (same_word(tag, "style") || same_word(tag, "script"))) {
    for (size_t j = end; j + 1 < html.size(); ++j) {
      if (html[j] == '<' && html[j + 1] == '/' && same_word(html.substr(j + 2, tag.size()), tag.size() == 5 ? "style" : "script")) {
        size_t close = html.find(u'>', j);
        return (close == std::u16string_view::npos ? html.size() : close + 1) - i;
      }
    }
    return html.size() - i;
  }
  return end - i;
}

}  // namespace

std::u16string card_plain_text(std::u16string_view html) {
  PlainWriter out;
  size_t i = 0;
  while (i < html.size()) {
    char16_t c = html[i];
    size_t taken = 0;
    if (c == '<') taken = skip_tag(html, i, out);
    else if (c == '&') taken = decode_entity(html, i, out);
    if (taken > 0) {
      i += taken;
      continue;
    }
    if (is_space(c)) out.space();
    else out.unit(c);
    ++i;
  }
  return out.out;
}

std::u16string card_plain_line(std::u16string_view text) {
  PlainWriter out;
  for (char16_t c : text) {
    if (is_space(c)) out.space();
    else out.unit(c);
  }
  return out.out;
}

bool cut_card_text(std::u16string& text, int units) {
  if (units < 0) units = 0;
  if (text.size() <= static_cast<size_t>(units)) return false;
  size_t keep = static_cast<size_t>(units);
  if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
  text.resize(keep);
  return true;
}

}  // namespace zev2
