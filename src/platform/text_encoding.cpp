// The encodings of the text a user writes: which one a file is in, and
// decoding from it. Question files come from Windows machines as UTF-16 with
// its mark, as UTF-8 (often with its mark), or as "ANSI" text, which on a
// Japanese Windows is code page 932. A file without a mark that is valid
// UTF-8 all through is UTF-8; anything else is decoded in the legacy encoding
// by the system (os.h): code page 932 through iconv on Linux, whatever the
// locale; the user's ANSI code page on Windows.
#include <cstdio>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace plat {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kEncodingNameBytes = 64;
constexpr int kScanBytes = 64 * 1024;

// The legacy encoding's name; the system holds its converter.
struct Legacy {
  bool ready = false;
  char name[kEncodingNameBytes] = "";
  char refused[kEncodingNameBytes] = "";
};

Legacy g_legacy;

bool open_converters(const char* name) {
  if (!os::open_legacy(name)) return false;
  std::snprintf(g_legacy.name, sizeof g_legacy.name, "%s", name);
  return true;
}

bool use_encoding(const char* name) {
  g_legacy.ready = true;
  g_legacy.refused[0] = 0;
  if (name != nullptr && name[0] != 0 && std::strlen(name) < kEncodingNameBytes && open_converters(name)) {
    return true;
  }
  if (name != nullptr && name[0] != 0) std::snprintf(g_legacy.refused, sizeof g_legacy.refused, "%s", name);
  if (!open_converters(os::default_legacy_encoding())) {
    std::snprintf(g_legacy.name, sizeof g_legacy.name, "%s", os::default_legacy_encoding());
  }
  return name == nullptr || name[0] == 0;
}

Legacy& legacy() {
  if (!g_legacy.ready) use_encoding(environment(kLegacyEncodingVariable));
  return g_legacy;
}

// Checks one UTF-8 sequence at p[0..n-1]: its length when it is a whole valid
// character (stored in *cp), 0 when it is invalid, -1 when it is the valid
// start of a character that n cuts off.
int utf8_sequence(const uint8_t* p, int n, char32_t* cp) {
  uint8_t b = p[0];
  if (b < 0x80) {
    *cp = b;
    return 1;
  }
  int extra;
  char32_t value;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1, value = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, value = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3, value = b & 0x07;
  } else {
    return 0;
  }
  for (int i = 1; i <= extra; ++i) {
    if (i >= n) return -1;
    if ((p[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (p[i] & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF show in the first
    // continuation byte already.
    if (i == 1) {
      if (extra == 2 && value < 0x20) return 0;                      // below U+0800
      if (extra == 2 && value >= 0x360 && value <= 0x37F) return 0;  // U+D800..U+DFFF
      if (extra == 3 && (value < 0x10 || value > 0x10F)) return 0;   // outside U+10000..U+10FFFF
    }
  }
  *cp = value;
  return extra + 1;
}

// Question text is mostly ASCII or mostly not. A run of ASCII is widened a
// block at a time: the bytes are copied into a local block first, so that the
// compiler sees no overlap with out and turns both loops into vector code.
constexpr int kAsciiBlock = 16;

// Widens whole blocks of ASCII from in to out while out has room for them;
// returns the bytes widened (a multiple of the block), stopping before the
// first block that holds a byte of 0x80 or more.
int widen_ascii_blocks(const uint8_t* in, int in_bytes, char16_t* out, int out_room) {
  const int limit = in_bytes < out_room ? in_bytes : out_room;
  int done = 0;
  while (limit - done >= kAsciiBlock) {
    uint8_t block[kAsciiBlock];
    std::memcpy(block, in + done, sizeof block);
    uint8_t high = 0;
    for (int k = 0; k < kAsciiBlock; ++k) high |= block[k];
    if (high >= 0x80) break;
    char16_t wide[kAsciiBlock];
    for (int k = 0; k < kAsciiBlock; ++k) wide[k] = block[k];
    std::memcpy(out + done, wide, sizeof wide);
    done += kAsciiBlock;
  }
  return done;
}

// How far p is ASCII in whole blocks: the offset of the first block holding a
// byte of 0x80 or more, or of the partial block at the end.
int ascii_prefix_blocks(const uint8_t* p, int bytes) {
  int done = 0;
  while (bytes - done >= kAsciiBlock) {
    uint8_t high = 0;
    for (int k = 0; k < kAsciiBlock; ++k) high |= p[done + k];
    if (high >= 0x80) break;
    done += kAsciiBlock;
  }
  return done;
}

bool all_utf8(const char* in, int in_bytes) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(in);
  char32_t cp;
  for (int i = 0; i < in_bytes;) {
    i += ascii_prefix_blocks(p + i, in_bytes - i);
    if (i >= in_bytes) break;
    int used = utf8_sequence(p + i, in_bytes - i, &cp);
    if (used <= 0) return false;
    i += used;
  }
  return true;
}

int decode_utf8_text(const char* in, int in_bytes, char16_t* out, int out_units, int* used,
                     int* replaced) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(in);
  int n = 0;
  int i = 0;
  while (i < in_bytes) {
    if (p[i] < 0x80 && n < out_units - 1) {
      // Each ASCII byte is one unit, exactly as the code below would write it:
      // whole blocks first, then the rest of the run byte by byte. At least
      // one byte is taken, so the loop moves on.
      const int fast = widen_ascii_blocks(p + i, in_bytes - i, out + n, out_units - 1 - n);
      i += fast;
      n += fast;
      while (i < in_bytes && p[i] < 0x80 && n < out_units - 1) out[n++] = p[i++];
      continue;
    }
    char32_t cp;
    int length = utf8_sequence(p + i, in_bytes - i, &cp);
    bool bad = length <= 0;
    if (bad) cp = kReplacement, length = 1;
    if (n + internal::utf16_units(cp) > out_units - 1) break;
    internal::put_utf16(cp, out + n);
    n += internal::utf16_units(cp);
    i += length;
    if (bad && replaced != nullptr) ++*replaced;
  }
  out[n] = 0;
  *used = i;
  return n;
}

}  // namespace

namespace internal {

int decode_prefix(TextEncoding encoding, const char* in, int in_bytes, char16_t* out, int out_units,
                  int* used, int* replaced) {
  *used = 0;
  if (out == nullptr || out_units < 1) return 0;
  out[0] = 0;
  if (in == nullptr || in_bytes < 1) return 0;
  if (encoding == TextEncoding::kLegacy) {
    legacy();
    return os::decode_legacy(in, in_bytes, out, out_units, used, replaced);
  }
  return decode_utf8_text(in, in_bytes, out, out_units, used, replaced);
}

bool rest_is_utf8(os::File file) {
  static uint8_t bytes[kScanBytes];   // one scan at a time; kept off the stack
  int len = 0;
  bool drained = false;
  while (!drained || len > 0) {
    while (!drained && len < kScanBytes) {
      int got = os::read(file, bytes + len, kScanBytes - len);
      if (got <= 0) {
        drained = true;
        break;
      }
      len += got;
    }
    int i = 0;
    char32_t cp;
    while (i < len) {
      i += ascii_prefix_blocks(bytes + i, len - i);
      if (i >= len) break;
      int used = utf8_sequence(bytes + i, len - i, &cp);
      if (used == 0 || (used < 0 && drained)) return false;
      if (used < 0) break;   // a character the next read completes
      i += used;
    }
    std::memmove(bytes, bytes + i, static_cast<size_t>(len - i));
    len -= i;
  }
  return true;
}

}  // namespace internal

const char* legacy_encoding() { return legacy().name; }

const char* refused_legacy_encoding() { return legacy().refused; }

bool set_legacy_encoding(const char* name) { return use_encoding(name); }

const char* encoding_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf16: return "UTF-16";
    case TextEncoding::kUtf8Marked: return "UTF-8 with mark";
    case TextEncoding::kUtf8: return "UTF-8";
    case TextEncoding::kLegacy: break;
  }
  return legacy_encoding();
}

TextEncoding detect_text_encoding(const char* path) {
  if (path == nullptr) return TextEncoding::kUtf8;
  os::File file = os::open_read(path);
  if (file == os::kNoFile) return TextEncoding::kUtf8;
  uint8_t mark[3] = {0, 0, 0};
  int got = os::read(file, mark, 3);
  TextEncoding encoding;
  if (got >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
    encoding = TextEncoding::kUtf16;
  } else if (got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
    encoding = TextEncoding::kUtf8Marked;
  } else {
    os::rewind(file);
    encoding = internal::rest_is_utf8(file) ? TextEncoding::kUtf8 : TextEncoding::kLegacy;
  }
  os::close(file);
  return encoding;
}

int decode_text(TextEncoding encoding, const char* in, int in_bytes, char16_t* out, int out_units,
                int* replaced) {
  int used;
  return internal::decode_prefix(encoding, in, in_bytes, out, out_units, &used, replaced);
}

int whole_characters(TextEncoding encoding, const char* in, int in_bytes) {
  if (in == nullptr || in_bytes < 1) return 0;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(in);
  if (encoding != TextEncoding::kLegacy) {
    // The last character starts at most three bytes from the end.
    int start = in_bytes - 1;
    while (start > 0 && start > in_bytes - 4 && (p[start] & 0xC0) == 0x80) --start;
    char32_t cp;
    return utf8_sequence(p + start, in_bytes - start, &cp) < 0 ? start : in_bytes;
  }
  legacy();
  return os::legacy_whole_characters(in, in_bytes);
}

int ansi_to_utf16(const char* in, int in_bytes, char16_t* out, int out_units) {
  if (out == nullptr || out_units < 1) return 0;
  if (in == nullptr || in_bytes < 1) {
    out[0] = 0;
    return 0;
  }
  TextEncoding encoding = all_utf8(in, in_bytes) ? TextEncoding::kUtf8 : TextEncoding::kLegacy;
  return decode_text(encoding, in, in_bytes, out, out_units);
}

}  // namespace plat
