// Records of separated fields, as spreadsheets and flash-card programs write
// them: a record a line (CR LF, LF or CR), fields split at one separator
// character. With quoting (RFC 4180), a field that starts with '"' runs to
// the next lone '"' and may hold separators and line breaks; "" inside it is
// one '"'. Empty lines hold no record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zev2 {

struct FieldRecord {
  std::vector<std::u16string> fields;   // as written, quotes taken off
  int line = 0;                         // the line the record starts on, from 1
};

struct FieldRules {
  char16_t separator = u',';
  bool quoting = true;    // '"' quotes fields
  bool comments = false;  // a line starting with '#' is no record
};

std::vector<FieldRecord> split_records(std::u16string_view text, FieldRules rules);

// The separator of a spreadsheet: comma, semicolon or tab, whichever splits
// the first lines most evenly (comma when none does better).
char16_t detect_separator(std::u16string_view text);

}  // namespace zev2
