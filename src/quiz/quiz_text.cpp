// UTF-16 helpers for the quiz's fixed text buffers.
#include "quiz/quiz_text.h"


namespace zev2 {

// Counts UTF-16 units up to the terminator; a null text counts as 0, so callers may pass unset
// pointers.
int text_units(const char16_t* text) {
  if (text == nullptr) return 0;
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Copies at most dst_units - 1 units so the terminator always fits, and a null src gives an empty
// text: dst_units 4, chars 10 and src "abcdef" give "abc". Nothing is written when dst is null or
// has no room.
void put_text_part(char16_t* dst, int dst_units, const char16_t* src, int chars) {
  if (dst == nullptr || dst_units < 1) return;
  int i = 0;
  if (src != nullptr) {
    for (; i < dst_units - 1 && i < chars && src[i] != 0; ++i) dst[i] = src[i];
  }
  dst[i] = 0;
}

void put_text(char16_t* dst, int dst_units, const char16_t* src) {
  put_text_part(dst, dst_units, src, dst_units);
}

void append_text(char16_t* dst, int dst_units, const char16_t* src) {
  const int used = text_units(dst);
  // A buffer already holding dst_units - 1 units has no room left; otherwise the copy starts at
  // the terminator and gets only the remaining units.
  if (used >= dst_units - 1) return;
  put_text(dst + used, dst_units - used, src);
}

bool same_text(const char16_t* a, const char16_t* b) {
  // Two null texts count as equal; a null and a non-null text never do.
  if (a == nullptr || b == nullptr) return a == b;
  int i = 0;
  while (a[i] != 0 && a[i] == b[i]) ++i;
  return a[i] == b[i];
}

int find_char(const char16_t* text, char16_t c) {
  for (int i = 0; text != nullptr && text[i] != 0; ++i) {
    if (text[i] == c) return i;
  }
  return -1;
}

void put_number(char16_t* dst, int dst_units, long long value) {
  char16_t digits[24];
  int n = 0;
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the most negative value representable; 24 slots hold the
  // 20 digits of the largest magnitude.
  unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                  : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  char16_t out[26];
  int k = 0;
  if (negative) out[k++] = u'-';
  while (n > 0) out[k++] = digits[--n];
  out[k] = 0;
  put_text(dst, dst_units, out);
}

void text_to_utf8(const char16_t* text, char* out, int out_bytes) {
  if (out == nullptr || out_bytes < 1) return;
  out[0] = 0;
  // Encoded here so that the quiz works the same with or without the platform.
  int k = 0;
  for (int i = 0; text != nullptr && text[i] != 0; ++i) {
    unsigned cp = text[i];
    // A high surrogate followed by a low one becomes one code point and both units are consumed;
    // any other unit, a lone surrogate included, goes through the one- to three-byte branches.
    if (cp >= 0xD800 && cp <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    char b[4];
    int n;
    if (cp < 0x80) { b[0] = static_cast<char>(cp); n = 1; }
    else if (cp < 0x800) { b[0] = static_cast<char>(0xC0 | (cp >> 6)); b[1] = static_cast<char>(0x80 | (cp & 0x3F)); n = 2; }
    else if (cp < 0x10000) {
      b[0] = static_cast<char>(0xE0 | (cp >> 12));
      b[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      b[2] = static_cast<char>(0x80 | (cp & 0x3F));
      n = 3;
    } else {
      b[0] = static_cast<char>(0xF0 | (cp >> 18));
      b[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      b[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      b[3] = static_cast<char>(0x80 | (cp & 0x3F));
      n = 4;
    }
    // A character whose bytes would leave no room for the terminator ends the output, so no
    // partial multi-byte sequence is written.
    if (k + n >= out_bytes) break;
    for (int j = 0; j < n; ++j) out[k++] = b[j];
  }
  out[k] = 0;
}

void media_path(const char16_t* root, const char16_t* text, char* out, int out_bytes) {
  // The joined path is cut to kPathJoinUnits units before encoding.
  char16_t joined[kPathJoinUnits];
  put_text(joined, kPathJoinUnits, root);
  append_text(joined, kPathJoinUnits, u"/");
  append_text(joined, kPathJoinUnits, text);
  text_to_utf8(joined, out, out_bytes);
}

bool all_digits(const char16_t* text) {
  // A null text also returns true.
  for (int i = 0; text != nullptr && text[i] != 0; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
  }
  return true;
}

}  // namespace zev2
