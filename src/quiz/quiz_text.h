// Small UTF-16 text helpers of the quiz: comparing, joining and formatting
// into the fixed text buffers the question and the lists use.
#pragma once

namespace zev2 {

constexpr int kPathJoinUnits = 2400;  // root + "/" + the longest text

// Copies src into dst of dst_units, cut to fit and always terminated.
void put_text(char16_t* dst, int dst_units, const char16_t* src);
// Copies at most chars characters of src.
void put_text_part(char16_t* dst, int dst_units, const char16_t* src, int chars);
// Appends src to dst (cut to fit).
void append_text(char16_t* dst, int dst_units, const char16_t* src);
bool same_text(const char16_t* a, const char16_t* b);
int text_units(const char16_t* text);
int find_char(const char16_t* text, char16_t c);
// "%d"
void put_number(char16_t* dst, int dst_units, long long value);
// Writes UTF-8 of text into out (bytes, terminated).
void text_to_utf8(const char16_t* text, char* out, int out_bytes);
// question root + "/" + text, in UTF-8 for the platform.
void media_path(const char16_t* root, const char16_t* text, char* out, int out_bytes);
// True when every character is 0..9 (an empty text counts).
bool all_digits(const char16_t* text);

}  // namespace zev2
