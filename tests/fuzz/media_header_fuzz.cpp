// The media header readers: sound (WAV) and picture (PNG, JPEG, GIF, BMP)
// headers straight from memory, as the loaders check them before decoding,
// and the EXIF orientation of a JPEG.
#include <cstddef>
#include <cstdint>

#include "platform/media_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  plat::check_wav_header(data, size);
  if (plat::check_image_header(data, size, &w, &h) == plat::HeaderCheck::kAcceptable) {
    if (!plat::picture_size_acceptable(w, h)) __builtin_trap();
  }
  const int orientation = plat::jpeg_exif_orientation(data, size);
  if (orientation < 1 || orientation > 8) __builtin_trap();
  return 0;
}
