// Listing the sea's picture folders and splitting their file names into
// tokens.
#include "sea/name_tokens.h"

#include <algorithm>

#include "platform/platform.h"

namespace zev2 {
namespace {

// Directory callback: folder entries are skipped, each other name is converted from UTF-8 into a
// 512-unit UTF-16 buffer and appended to the vector passed as user, and returning true keeps the
// listing going.
bool collect_png(const char* name, bool is_folder, void* user) {
  if (is_folder) return true;
  char16_t wide[512];
  plat::utf8_to_utf16(name, wide, 512);
  static_cast<std::vector<std::u16string>*>(user)->emplace_back(wide);
  return true;
}

}  // namespace

std::vector<std::u16string> list_pictures(const char* folder, int limit) {
  std::vector<std::u16string> names;
  plat::list_directory(folder, "png", false, collect_png, &names);
  // Comparing std::u16string values compares code units, which gives the promised UTF-16 order.
  // The cut to limit comes after sorting, so the first names in that order are kept; a negative
  // limit keeps every name.
  std::sort(names.begin(), names.end());
  if (limit >= 0 && names.size() > static_cast<size_t>(limit)) names.resize(limit);
  return names;
}

NameTokens split_name_tokens(const char16_t* stem, int count) {
  if (count > NameTokens::kMax) count = NameTokens::kMax;
  if (count < 1) count = 1;
  NameTokens t;
  int found = 0;
  int pos = 0;
  // Example: stem "3.50.7" with count 4 gives "3", "50" and "7" (found is 3), and the loop below
  // copies "7" into token 3. With count 2, token 1 is "50" until the stretch below turns it into
  // "50.7".
  while (found < count) {
    int end = pos;
    while (stem[end] != 0 && stem[end] != u'.') ++end;
    t.start[found] = pos;
    t.length[found] = end - pos;
    ++found;
    if (stem[end] == 0) break;
    pos = end + 1;
  }
  if (found == count) {   // the last token runs to the end of the name
    int end = t.start[count - 1];
    while (stem[end] != 0) ++end;
    t.length[count - 1] = end - t.start[count - 1];
  }
  for (int i = found; i < count; ++i) {
    t.start[i] = t.start[found - 1];
    t.length[i] = t.length[found - 1];
  }
  return t;
}

long token_number(const char16_t* stem, const NameTokens& tokens, int t) {
  if (t < 0 || t >= NameTokens::kMax) return 0;
  const char16_t* s = stem + tokens.start[t];
  const int length = tokens.length[t];
  int i = 0;
  while (i < length && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negative = false;
  if (i < length && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  long value = 0;
  for (; i < length && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    // Once the value reaches 100000000, further digits are read but ignored, so the result stays
    // within nine digits.
    if (value < 100000000) value = value * 10 + (s[i] - u'0');
  }
  return negative ? -value : value;
}

}  // namespace zev2
