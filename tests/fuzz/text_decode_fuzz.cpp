// Bytes of the user's text files decoded into UTF-16 in every byte encoding,
// into buffers of every small size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int units = data[0] % 64 + 1;
  std::vector<char16_t> out(static_cast<size_t>(units));
  const char* in = reinterpret_cast<const char*>(data + 1);
  const int bytes = static_cast<int>(size - 1);
  for (plat::TextEncoding e : {plat::TextEncoding::kUtf8Marked, plat::TextEncoding::kUtf8,
                               plat::TextEncoding::kLegacy}) {
    int replaced = 0;
    const int n = plat::decode_text(e, in, bytes, out.data(), units, &replaced);
    if (n < 0 || n >= units + 1) __builtin_trap();
  }
  return 0;
}
