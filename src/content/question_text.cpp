// Reading question text files into the item store. The two kinds of file
// follow different line rules: a UTF-16 file ends at its first empty line,
// while any other ("ANSI") file keeps empty lines as empty texts and only ends
// with the file. An ANSI file is UTF-8 when it starts with the UTF-8 mark or
// is valid UTF-8 all through, and otherwise in the legacy encoding (code page
// 932 unless set otherwise); its lengths count UTF-16 units after decoding.
#include "content/question_text.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace zev2 {
namespace {

void note(LibraryReport report, const LibraryEvent& event) {
  if (report.report != nullptr) report.report(event, report.user);
}

// Counts physical lines so that a line split into pieces is reported once,
// and the bytes of each line that did not decode.
struct LineCounter {
  const char16_t* name;
  LibraryReport report;
  const char* encoding = "";
  int line = 1;
  bool in_long_line = false;
  int replaced = 0;   // bytes of the current line shown as U+FFFD

  void piece_read(bool continues, int bad_bytes = 0) {
    if (continues && !in_long_line) {
      LibraryEvent event{LibraryNote::kLongLine};
      event.name = name;
      event.line = line;
      note(report, event);
    }
    in_long_line = continues;
    replaced += bad_bytes;
    if (!continues) {
      finish_line();
      ++line;
    }
  }

  void finish_line() {
    if (replaced > 0) {
      LibraryEvent event{LibraryNote::kUndecodable};
      event.name = name;
      event.line = line;
      event.items = replaced;
      event.encoding = encoding;
      note(report, event);
    }
    replaced = 0;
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

// Reads the next piece of a line and decodes it into an entry; the text ends
// at a NUL byte. A piece cut from a longer line ends before a character the
// cut would split, which then starts the next piece. Returns the bytes taken,
// or -1 at the end of the file.
int read_ansi_entry(ByteLines& in, plat::TextEncoding encoding, char16_t* entry, LineCounter& lines) {
  char line[kAnsiLineBytes + 1];
  bool continues;
  int len = read_byte_line(in, line, &continues);
  if (len < 0) return -1;
  if (continues) {
    int whole = plat::whole_characters(encoding, line, len);
    if (whole > 0 && whole < len) {
      in.pos -= len - whole;
      len = whole;
    }
  }
  const void* nul = std::memchr(line, 0, static_cast<size_t>(len));
  int text = nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - line) : len;
  int replaced = 0;
  plat::decode_text(encoding, line, text, entry, kItemUnits, &replaced);
  lines.piece_read(continues, replaced);
  return len;
}

TextLoad load_ansi_file(QuestionLibrary& lib, const char* path, plat::TextEncoding encoding, int k,
                        const char16_t* name, LibraryReport report) {
  TextLoad load;
  load.encoding = plat::encoding_name(encoding);
  static ByteLines in;   // 64 KB: one reader, reused for every file
  in.file = plat::open_file(path, "rb");
  if (in.file == nullptr) {
    load.reason = StopReason::kCannotOpen;
    return load;
  }
  in.drained = false;
  in.pos = in.len = 0;
  if (encoding == plat::TextEncoding::kUtf8Marked && available(in, 3) >= 3) in.pos = 3;   // not part of line 1
  LineCounter lines{name, report, load.encoding};
  int base = k * kItemSlotsPerCategory;
  bool any_line = false;
  int i = 0;
  for (;;) {
    if (read_ansi_entry(in, encoding, lib.front[base + i], lines) < 0) break;
    any_line = true;
    // A front line without its back line is dropped.
    if (read_ansi_entry(in, encoding, lib.back[base + i], lines) < 0) break;
    ++i;
    if (i > kMaxTextItems - 1) break;
  }
  lines.finish_line();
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
  load.encoding = plat::encoding_name(plat::TextEncoding::kUtf16);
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
  return load_ansi_file(lib, path, plat::detect_text_encoding(path), k, name, report);
}

}  // namespace zev2
