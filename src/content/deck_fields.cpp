// Splitting deck text into records of fields.
#include "content/deck_fields.h"

namespace zev2 {
namespace {

constexpr int kSampleRecords = 10;   // lines looked at to find a spreadsheet's separator

bool is_line_end(char16_t c) { return c == u'\n' || c == u'\r'; }

// Steps past one line end (CR LF counts once).
size_t past_line_end(std::u16string_view text, size_t i, int& line) {
  if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  ++line;
  return i + 1;
}

// Reads one quoted field from text[i] (the opening '"'); returns where the
// field ends (at a separator, a line end or the end). Text after the closing
// quote and before the separator is kept as written.
size_t read_quoted(std::u16string_view text, size_t i, FieldRules rules, std::u16string& field, int& line) {
  ++i;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c == u'"') {
      if (i + 1 < text.size() && text[i + 1] == u'"') {
        field.push_back(u'"');
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    if (c == u'\r' || c == u'\n') {
      // A line break inside the field is one '\n', and the next line counts.
      field.push_back(u'\n');
      i = past_line_end(text, i, line);
      continue;
    }
    field.push_back(c);
    ++i;
  }
  while (i < text.size() && text[i] != rules.separator && !is_line_end(text[i])) field.push_back(text[i++]);
  return i;
}

bool blank_record(const FieldRecord& record) {
  return record.fields.size() == 1 && record.fields[0].empty();
}

}  // namespace

std::vector<FieldRecord> split_records(std::u16string_view text, FieldRules rules) {
  std::vector<FieldRecord> records;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    if (rules.comments && text[i] == u'#') {
      while (i < text.size() && !is_line_end(text[i])) ++i;
      if (i < text.size()) i = past_line_end(text, i, line);
      continue;
    }
    FieldRecord record;
    record.line = line;
    for (;;) {
      std::u16string field;
      if (rules.quoting && i < text.size() && text[i] == u'"') {
        i = read_quoted(text, i, rules, field, line);
      } else {
        while (i < text.size() && text[i] != rules.separator && !is_line_end(text[i])) field.push_back(text[i++]);
      }
      record.fields.push_back(std::move(field));
      if (i < text.size() && text[i] == rules.separator) {
        ++i;
        continue;
      }
      break;
    }
    if (i < text.size()) i = past_line_end(text, i, line);
    if (!blank_record(record)) records.push_back(std::move(record));
  }
  return records;
}

char16_t detect_separator(std::u16string_view text) {
  // A sample of the first lines (a quoted line break may cut one short).
  size_t end = 0;
  for (int lines = 0; end < text.size() && lines < kSampleRecords; ++end) {
    if (text[end] == u'\n') ++lines;
  }
  std::u16string_view sample = text.substr(0, end);
  const char16_t candidates[] = {u',', u';', u'\t'};
  char16_t best = u',';
  int best_split = -1;
  int best_even = -1;
  for (char16_t separator : candidates) {
    std::vector<FieldRecord> records = split_records(sample, FieldRules{separator, true, false});
    int split = 0;
    int even = 0;
    for (const FieldRecord& record : records) {
      if (record.fields.size() >= 2) ++split;
      if (record.fields.size() == records[0].fields.size()) ++even;
    }
    if (split > best_split || (split == best_split && even > best_even)) {
      best = separator;
      best_split = split;
      best_even = even;
    }
  }
  return best;
}

}  // namespace zev2
