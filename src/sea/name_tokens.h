// File names of the user's sea pictures carry their data: the name without
// ".png" is split at "." into tokens T0, T1, ...; T0 only orders the files,
// and missing tokens repeat the last one present.
#pragma once

#include <string>
#include <vector>

namespace zev2 {

// The .png files of a picture folder (not its subfolders), in UTF-16
// code-unit order, at most `limit`. Read once when the folder is loaded.
std::vector<std::u16string> list_pictures(const char* folder, int limit);

struct NameTokens {
  static constexpr int kMax = 8;
  int start[kMax] = {};
  int length[kMax] = {};
};

// Splits stem into `count` tokens (at most NameTokens::kMax); the last token
// keeps any further dots.
NameTokens split_name_tokens(const char16_t* stem, int count);
// Decimal prefix conversion of token t: optional sign, then digits; anything
// else ends it (a token without digits reads 0).
long token_number(const char16_t* stem, const NameTokens& tokens, int t);

}  // namespace zev2
