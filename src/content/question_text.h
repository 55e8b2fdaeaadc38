// Reading one question text file into a category of the item store: UTF-16
// files through the platform's line reader, every other file ("ANSI": UTF-8
// with or without its mark, or the legacy encoding) as byte lines of at most
// 269 bytes decoded into UTF-16. Also the few UTF-16 string helpers the
// library uses.
#pragma once

#include "content/question_library.h"

namespace zev2 {

// Copies src into dst of dst_units (cut to fit, always terminated); returns
// the units copied.
int copy_text(char16_t* dst, const char16_t* src, int dst_units);
int text_length(const char16_t* text);
// Index of the first occurrence of needle in text (case-sensitive), or -1.
int find_text(const char16_t* text, const char16_t* needle);

struct TextLoad {
  int items = 0;
  bool utf16 = false;
  const char* encoding = "";   // the encoding's name, as the platform gives it
  StopReason reason = StopReason::kNone;   // not kNone: text loading stops here
};

// True when the file begins with the UTF-16 little-endian byte-order mark.
bool is_utf16_file(const char* path);
// Loads the file at path into category number k + 1.
TextLoad load_text_file(QuestionLibrary& lib, const char* path, int k, const char16_t* name,
                        LibraryReport report);

}  // namespace zev2
