// The sea's picture file names: tokens, their numbers, and the fish and
// garbage kinds read from them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_files.h"
#include "sea/fish_kinds.h"
#include "sea/garbage.h"
#include "sea/name_tokens.h"

using namespace zev2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::u16string stem = fuzz::units_of(data + 1, size - 1, 1024);
  const int count = data[0] % (NameTokens::kMax + 2) - 1;   // -1..kMax
  const NameTokens tokens = split_name_tokens(stem.c_str(), count);
  volatile long sum = 0;
  for (int t = -1; t <= NameTokens::kMax; ++t) sum += token_number(stem.c_str(), tokens, t);
  FishKind fish{};
  parse_fish_file_name(stem.c_str(), fish);
  GarbageKind garbage{};
  parse_garbage_file_name(stem.c_str(), garbage);
  (void)sum;
  return 0;
}
