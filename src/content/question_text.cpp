// Reading question text files into the item store. The two encodings follow
// different line rules: a UTF-16 file ends at its first empty line, while an
// ANSI file keeps empty lines as empty texts and only ends with the file.
#include "content/question_text.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace zev2 {
namespace {

void note(LibraryReport report, const LibraryEvent& event) {
  if (report.report != nullptr) report.report(event, report.user);
}

// Counts physical lines so that a line split into pieces is reported once.
struct LineCounter {
  const char16_t* name;
  LibraryReport report;
  int line = 1;
  bool in_long_line = false;

  void piece_read(bool continues) {
    if (continues && !in_long_line) {
      LibraryEvent event{LibraryNote::kLongLine};
      event.name = name;
      event.line = line;
      note(report, event);
    }
    in_long_line = continues;
    if (!continues) ++line;
  }
};

// ANSI question lines: pieces of at most 269 bytes; a line end (LF or CR LF)
// right after a piece belongs to it.
struct ByteLines {
  std::FILE* file = nullptr;
  bool drained = false;
  int pos = 0;
  int len = 0;
  unsigned char bytes[64 * 1024];
};

int available(ByteLines& in, int need) {
  if (in.len - in.pos >= need || in.drained) return in.len - in.pos;
  std::memmove(in.bytes, in.bytes + in.pos, static_cast<size_t>(in.len - in.pos));
  in.len -= in.pos;
  in.pos = 0;
  while (in.len < need && !in.drained) {
    size_t got = std::fread(in.bytes + in.len, 1, sizeof in.bytes - static_cast<size_t>(in.len), in.file);
    if (got == 0) in.drained = true;
    in.len += static_cast<int>(got);
  }
  return in.len - in.pos;
}

// Reads one piece into out (kAnsiLineBytes + 1 bytes). Returns its length,
// or -1 at the end of the file.
int read_byte_line(ByteLines& in, char* out, bool* continues) {
  *continues = false;
  // A whole piece plus its CR LF, unless the file ends first.
  int avail = available(in, kAnsiLineBytes + 2);
  if (avail < 1) return -1;
  const unsigned char* p = in.bytes + in.pos;
  int scan = avail < kAnsiLineBytes + 2 ? avail : kAnsiLineBytes + 2;
  const void* lf = std::memchr(p, '\n', static_cast<size_t>(scan));
  int line = lf != nullptr ? static_cast<int>(static_cast<const unsigned char*>(lf) - p) : scan;
  int text = line;
  if (lf != nullptr && text > 0 && p[text - 1] == '\r') --text;
  int taken;
  if (text <= kAnsiLineBytes) {
    taken = lf != nullptr ? line + 1 : line;
  } else {
    text = kAnsiLineBytes;
    taken = kAnsiLineBytes;
    *continues = true;
  }
  std::memcpy(out, p, static_cast<size_t>(text));
  out[text] = 0;
  in.pos += taken;
  return text;
}

// Converts a byte line into an entry; the text ends at a NUL byte.
void store_ansi_line(const char* line, int len, char16_t* entry) {
  const void* nul = std::memchr(line, 0, static_cast<size_t>(len));
  if (nul != nullptr) len = static_cast<int>(static_cast<const char*>(nul) - line);
  plat::ansi_to_utf16(line, len, entry, kItemUnits);
}

TextLoad load_ansi_file(QuestionLibrary& lib, const char* path, int k, const char16_t* name,
                        LibraryReport report) {
  TextLoad load;
  static ByteLines in;   // 64 KB: one reader, reused for every file
  in.file = std::fopen(path, "rb");
  if (in.file == nullptr) {
    load.reason = StopReason::kCannotOpen;
    return load;
  }
  in.drained = false;
  in.pos = in.len = 0;
  LineCounter lines{name, report};
  char line[kAnsiLineBytes + 1];
  bool continues;
  int base = k * kItemSlotsPerCategory;
  bool any_line = false;
  int i = 0;
  for (;;) {
    int n = read_byte_line(in, line, &continues);
    if (n < 0) break;
    any_line = true;
    lines.piece_read(continues);
    store_ansi_line(line, n, lib.front[base + i]);
    n = read_byte_line(in, line, &continues);
    if (n < 0) break;   // a front line without its back line is dropped
    lines.piece_read(continues);
    store_ansi_line(line, n, lib.back[base + i]);
    ++i;
    if (i > kMaxTextItems - 1) break;
  }
  std::fclose(in.file);
  in.file = nullptr;
  load.items = i;
  if (i == 0) load.reason = any_line ? StopReason::kNoPair : StopReason::kEmpty;
  return load;
}

int read_counted(int file, char16_t* entry, LineCounter& lines) {
  int n = plat::read_text_line(file, entry, kUtf16LineUnits);
  if (n >= 0) lines.piece_read(plat::text_line_continues(file));
  return n;
}

TextLoad load_utf16_file(QuestionLibrary& lib, const char* path, int k, const char16_t* name,
                         LibraryReport report) {
  TextLoad load;
  load.utf16 = true;
  int file = plat::open_text_file(path);
  if (file < 0) {
    load.reason = StopReason::kCannotOpen;
    return load;
  }
  if (plat::text_file_eof(file)) {
    plat::close_text_file(file);
    load.reason = StopReason::kEmpty;
    return load;
  }
  LineCounter lines{name, report};
  int base = k * kItemSlotsPerCategory;
  int i = 0;
  while (i <= kMaxTextItems - 1) {
    if (read_counted(file, lib.front[base + i], lines) < 1) break;   // an empty line ends the file
    if (read_counted(file, lib.back[base + i], lines) < 1) break;
    ++i;
    if (plat::text_file_eof(file)) break;
  }
  plat::close_text_file(file);
  load.items = i;
  if (i == 0) load.reason = StopReason::kNoPair;
  return load;
}

}  // namespace

int copy_text(char16_t* dst, const char16_t* src, int dst_units) {
  if (dst_units < 1) return 0;
  int n = 0;
  while (src[n] != 0 && n < dst_units - 1) {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = 0;
  return n;
}

int text_length(const char16_t* text) {
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

int find_text(const char16_t* text, const char16_t* needle) {
  int needle_len = text_length(needle);
  for (int i = 0; text[i] != 0; ++i) {
    int j = 0;
    while (j < needle_len && text[i + j] == needle[j]) ++j;
    if (j == needle_len) return i;
  }
  return needle_len == 0 ? 0 : -1;
}

bool is_utf16_file(const char* path) {
  unsigned char mark[2];
  return plat::read_file(path, mark, 2) == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
}

TextLoad load_text_file(QuestionLibrary& lib, const char* path, int k, const char16_t* name,
                        LibraryReport report) {
  if (is_utf16_file(path)) return load_utf16_file(lib, path, k, name, report);
  return load_ansi_file(lib, path, k, name, report);
}

}  // namespace zev2
