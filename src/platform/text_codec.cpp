// Text in and out of the game: UTF-8 and UTF-16 conversion, and the
// line-oriented text-file reader the question library and the system settings
// file use. Which encoding a file is in, and decoding from it, is the text
// encoding module's (text_encoding.cpp).
#include <algorithm>
#include <clocale>
#include <cstring>

#include "platform/internal.h"
#include "platform/os.h"
#include "platform/platform.h"

namespace plat {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence from p[0..n-1]. Returns the bytes consumed (at
// least 1 when n > 0); malformed input consumes one byte and gives U+FFFD.
int decode_utf8(const uint8_t* p, int n, char32_t* cp) {
  uint8_t b = p[0];
  if (b < 0x80) {
    *cp = b;
    return 1;
  }
  int extra;
  char32_t value;
  char32_t minimum;
  if ((b & 0xE0) == 0xC0) {
    extra = 1, value = b & 0x1F, minimum = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, value = b & 0x0F, minimum = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, value = b & 0x07, minimum = 0x10000;
  } else {
    *cp = kReplacement;
    return 1;
  }
  if (n < extra + 1) {
    *cp = kReplacement;
    return 1;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      *cp = kReplacement;
      return 1;
    }
    value = (value << 6) | (p[i] & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    *cp = kReplacement;
    return 1;
  }
  *cp = value;
  return extra + 1;
}

// ---------------------------------------------------------------------------
// Text files: a small fixed table of open files, each with its own buffer.
// ---------------------------------------------------------------------------

constexpr int kMaxTextFiles = 8;
constexpr int kTextBufferBytes = 64 * 1024;

struct TextFile {
  os::File file = os::kNoFile;
  bool utf16 = false;        // UTF-16 little-endian (the file began with FF FE)
  TextEncoding encoding = TextEncoding::kUtf8;
  bool drained = false;      // the descriptor has nothing more to give
  bool continues = false;    // the last line read stopped before its end
  int replaced = 0;          // bytes of the last line that did not decode
  int pos = 0;
  int len = 0;
  uint8_t bytes[kTextBufferBytes];
};

TextFile g_text_files[kMaxTextFiles];

TextFile* text_file(int handle) {
  if (handle < 1 || handle > kMaxTextFiles) return nullptr;
  TextFile* f = &g_text_files[handle - 1];
  return f->file != os::kNoFile ? f : nullptr;
}

// Makes at least `need` bytes available after pos, unless the file ends first.
// Returns the bytes available.
int fill(TextFile* f, int need) {
  if (f->len - f->pos >= need || f->drained) return f->len - f->pos;
  if (f->pos > 0) {
    std::memmove(f->bytes, f->bytes + f->pos, static_cast<size_t>(f->len - f->pos));
    f->len -= f->pos;
    f->pos = 0;
  }
  while (f->len < need && !f->drained) {
    int got = os::read(f->file, f->bytes + f->len, kTextBufferBytes - f->len);
    if (got <= 0) {
      f->drained = true;
      break;
    }
    f->len += got;
  }
  return f->len - f->pos;
}

// Reads one line of a UTF-16 file (units > 0 guaranteed by the caller). The
// units are scanned straight in the buffer, refilling it as needed.
int read_utf16_line(TextFile* f, char16_t* buf, int units) {
  int limit = units - 1;
  int n = 0;
  for (;;) {
    int avail = fill(f, 4);
    if (avail < 2) {
      f->pos = f->len;   // an odd trailing byte is not a character
      break;
    }
    const uint8_t* p = f->bytes + f->pos;
    int count = avail / 2;
    int i = 0;
    bool done = false;
    for (; i < count; ++i) {
      int u = p[2 * i] | (p[2 * i + 1] << 8);
      if (u == 0x0A) {
        ++i;
        done = true;
        break;
      }
      if (u == 0x0D) {
        if (i + 1 < count) {
          if ((p[2 * i + 2] | (p[2 * i + 3] << 8)) == 0x0A) {
            i += 2;
            done = true;
            break;
          }
        } else if (!f->drained) {
          break;   // the next unit decides; refill first
        }
      }
      // Full piece; never split a surrogate pair across two pieces.
      bool pair_start = u >= 0xD800 && u <= 0xDBFF;
      if (n == limit || (pair_start && n == limit - 1 && n > 0)) {
        f->continues = true;
        done = true;
        break;
      }
      buf[n++] = static_cast<char16_t>(u);
    }
    f->pos += 2 * i;
    if (done) break;
  }
  buf[n] = 0;
  return n;
}

// Reads one line of a UTF-8 or legacy-encoded file. The line's bytes are
// found first (up to LF or CR LF), then decoded as far as buf holds them; the
// rest of a longer line comes with the next read.
int read_byte_line(TextFile* f, char16_t* buf, int units) {
  int avail = fill(f, kTextBufferBytes);
  const char* p = reinterpret_cast<const char*>(f->bytes + f->pos);
  const void* lf = std::memchr(p, '\n', static_cast<size_t>(avail));
  int line;       // bytes of text
  int taken;      // bytes the whole line takes with its end
  bool whole = true;
  if (lf != nullptr) {
    line = static_cast<int>(static_cast<const char*>(lf) - p);
    taken = line + 1;
    if (line > 0 && p[line - 1] == '\r') --line;
  } else if (f->drained) {
    line = taken = avail;
  } else {   // longer than the buffer: what it holds, never half a character
    line = taken = whole_characters(f->encoding, p, avail);
    if (line == 0) line = taken = avail;
    whole = false;
  }
  int used = 0;
  int n = internal::decode_prefix(f->encoding, p, line, buf, units, &used, &f->replaced);
  if (used == 0 && line > 0 && units > 1) {
    // A buffer of one unit cannot hold a surrogate pair: the byte shows as U+FFFD.
    buf[0] = 0xFFFD, buf[1] = 0;
    n = used = 1;
    ++f->replaced;
  }
  if (used < line || !whole) {   // the rest of the line comes with the next read
    f->continues = true;
    f->pos += used;
  } else {
    f->pos += taken;
  }
  return n;
}

}  // namespace

int open_text_file(const char* path) {
  if (path == nullptr) return -1;
  int slot = 0;
  while (slot < kMaxTextFiles && g_text_files[slot].file != os::kNoFile) ++slot;
  if (slot == kMaxTextFiles) return -1;
  os::File file = os::open_read(path);
  if (file == os::kNoFile) return -1;
  TextFile* f = &g_text_files[slot];
  f->file = file;
  f->pos = f->len = 0;
  f->drained = false;
  f->continues = false;
  f->replaced = 0;
  int avail = fill(f, 3);
  f->utf16 = avail >= 2 && f->bytes[0] == 0xFF && f->bytes[1] == 0xFE;
  if (f->utf16) {
    f->encoding = TextEncoding::kUtf16;
    f->pos = 2;   // the byte-order mark is not part of line 1
  } else if (avail >= 3 && f->bytes[0] == 0xEF && f->bytes[1] == 0xBB && f->bytes[2] == 0xBF) {
    f->encoding = TextEncoding::kUtf8Marked;
    f->pos = 3;
  } else {
    // Valid UTF-8 all through, or the legacy encoding: one pass over the file.
    os::rewind(file);
    bool utf8 = internal::rest_is_utf8(file);
    f->encoding = utf8 ? TextEncoding::kUtf8 : TextEncoding::kLegacy;
    os::rewind(file);
    f->pos = f->len = 0;
    f->drained = false;
  }
  return slot + 1;
}

bool text_file_eof(int file) {
  TextFile* f = text_file(file);
  if (f == nullptr) return true;
  return fill(f, f->utf16 ? 2 : 1) < (f->utf16 ? 2 : 1);
}

int read_text_line(int file, char16_t* buf, int units) {
  TextFile* f = text_file(file);
  if (f == nullptr || buf == nullptr || units < 1) return -1;
  f->continues = false;
  f->replaced = 0;
  if (text_file_eof(file)) {
    buf[0] = 0;
    return -1;
  }
  return f->utf16 ? read_utf16_line(f, buf, units) : read_byte_line(f, buf, units);
}

TextEncoding text_file_encoding(int file) {
  TextFile* f = text_file(file);
  return f != nullptr ? f->encoding : TextEncoding::kUtf8;
}

int text_line_replaced(int file) {
  TextFile* f = text_file(file);
  return f != nullptr ? f->replaced : 0;
}

bool text_line_continues(int file) {
  TextFile* f = text_file(file);
  return f != nullptr && f->continues;
}

void close_text_file(int file) {
  TextFile* f = text_file(file);
  if (f == nullptr) return;
  os::close(f->file);
  f->file = os::kNoFile;
}

// ---------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------

int utf8_to_utf16(const char* in, char16_t* out, int out_units) {
  if (out == nullptr || out_units < 1) return 0;
  int n = 0;
  if (in != nullptr) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(in);
    int left = static_cast<int>(std::strlen(in));
    while (left > 0) {
      char32_t cp;
      int used = decode_utf8(p, left, &cp);
      if (n + internal::utf16_units(cp) > out_units - 1) break;
      internal::put_utf16(cp, out + n);
      n += internal::utf16_units(cp);
      p += used;
      left -= used;
    }
  }
  out[n] = 0;
  return n;
}

int utf16_to_utf8(const char16_t* in, char* out, int out_bytes) {
  if (out == nullptr || out_bytes < 1) return 0;
  int n = 0;
  for (int i = 0; in != nullptr && in[i] != 0; ++i) {
    char32_t cp = in[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    char bytes[4];
    int len;
    if (cp < 0x80) {
      bytes[0] = static_cast<char>(cp), len = 1;
    } else if (cp < 0x800) {
      bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
      bytes[1] = static_cast<char>(0x80 | (cp & 0x3F)), len = 2;
    } else if (cp < 0x10000) {
      bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
      bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | (cp & 0x3F)), len = 3;
    } else {
      bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
      bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[3] = static_cast<char>(0x80 | (cp & 0x3F)), len = 4;
    }
    if (n + len > out_bytes - 1) break;
    std::memcpy(out + n, bytes, static_cast<size_t>(len));
    n += len;
  }
  out[n] = 0;
  return n;
}

void use_user_locale() {
  // Only the character type: numbers keep their C formatting everywhere. The
  // user's text files do not depend on it (text_encoding.cpp).
  std::setlocale(LC_CTYPE, "");
}

namespace internal {

int utf16_units(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }

void put_utf16(char32_t cp, char16_t* out) {
  if (cp > 0xFFFF) {
    cp -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out[0] = static_cast<char16_t>(cp);
  }
}

}  // namespace internal

}  // namespace plat
