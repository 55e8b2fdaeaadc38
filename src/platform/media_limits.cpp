// Header readers for the media limits: each walks only the bytes it is given.
#include "platform/media_limits.h"

#include <cmath>
#include <cstring>

namespace plat {
namespace {

// Byte-order readers. Each builds its value from unsigned bytes in uint32_t, so there is no sign
// extension: le32 of {1,0,0,0} is 1, while be32 of the same bytes is 0x01000000. The caller must
// already have checked that the bytes are in range.
uint32_t le16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
uint32_t be16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }

// Both sides arrive as int64_t, so a 32-bit header value or a negated BMP height cannot wrap
// before the range test. *out_w and *out_h are written whenever both sides lie in
// 1..kMaxPictureSide, even if the pixel count then refuses the picture. For example, 16384 x 16384
// is reported but refused, because 268435456 pixels is more than kMaxPicturePixels.
HeaderCheck size_verdict(int64_t w, int64_t h, int* out_w, int* out_h) {
  const bool ok = w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide;
  if (ok) {
    if (out_w) *out_w = static_cast<int>(w);
    if (out_h) *out_h = static_cast<int>(h);
  }
  // The casts to int run only once ok holds, because && short-circuits, so every value passed to
  // picture_size_acceptable fits an int.
  return ok && picture_size_acceptable(static_cast<int>(w), static_cast<int>(h)) ? HeaderCheck::kAcceptable
                                                                                 : HeaderCheck::kRefused;
}

HeaderCheck check_png(const uint8_t* d, size_t size, int* w, int* h) {
  // signature, then the IHDR chunk: length, "IHDR", width, height (big-endian)
  if (size < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return HeaderCheck::kRefused;
  // The offsets 16 and 20 follow the 8-byte signature, the 4-byte chunk length and the 4-byte
  // type. Since size >= 24, both values are present.
  return size_verdict(be32(d + 16), be32(d + 20), w, h);
}

// The frame header (SOF0..SOF15 but DHT, JPG and DAC) holds the size; the
// segments before it are skipped by their lengths.
HeaderCheck check_jpeg(const uint8_t* d, size_t size, int* w, int* h) {
  // Scanning starts after the SOI marker, which check_image_header has already matched.
  size_t i = 2;
  while (i + 4 <= size) {
    if (d[i] != 0xFF) return HeaderCheck::kRefused;
    const uint8_t marker = d[i + 1];
    if (marker == 0xFF) {   // fill byte
      ++i;
      continue;
    }
    // SOI, RST0..RST7 and TEM are bare two-byte markers with no length field.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return HeaderCheck::kRefused;   // no frame header before the data
    const uint32_t length = be16(d + i + 2);
    if (length < 2) return HeaderCheck::kRefused;
    // For example, SOF0 (0xC0) and SOF2 (0xC2) are frame headers, while DHT (0xC4) is skipped by
    // its length like any other segment.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The bytes i+5..i+8 must be present. A frame header cut off before them gives kUnknown, not
      // kRefused.
      if (i + 9 > size) return HeaderCheck::kUnknown;
      // precision, height, width
      return size_verdict(be16(d + i + 7), be16(d + i + 5), w, h);
    }
    // The length counts its own two bytes but not the marker's two, hence 2 + length. A segment of
    // length 16 at i = 2 moves i to 20.
    i += 2 + length;
  }
  return HeaderCheck::kUnknown;
}

}  // namespace

bool audio_format_acceptable(int sample_rate, int channels) {
  return sample_rate >= kMinSampleRate && sample_rate <= kMaxSampleRate && channels >= 1 &&
         channels <= kMaxAudioChannels;
}

// The pixel product is formed in 64 bits, since 16384 x 16384 would overflow int.
bool picture_size_acceptable(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
         int64_t{w} * h <= kMaxPicturePixels;
}

// Anything that is not RIFF/WAVE gives kUnknown rather than kRefused.
HeaderCheck check_wav_header(const uint8_t* d, size_t size) {
  if (d == nullptr || size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
    return HeaderCheck::kUnknown;
  }
  size_t i = 12;
  while (i + 8 <= size) {
    const uint32_t length = le32(d + i + 4);
    if (std::memcmp(d + i, "fmt ", 4) == 0) {
      // The channel count lies 2 bytes into the chunk body and the rate 4 bytes in. A body under
      // 16 bytes, or one that is not wholly present, is refused.
      if (length < 16 || i + 8 + 16 > size) return HeaderCheck::kRefused;
      const int channels = static_cast<int>(le16(d + i + 10));
      const uint32_t rate = le32(d + i + 12);
      // The rate is first compared as unsigned, so a value of 2^31 or more is refused instead of
      // turning negative in the cast to int.
      return rate <= static_cast<uint32_t>(kMaxSampleRate) && audio_format_acceptable(static_cast<int>(rate), channels)
                 ? HeaderCheck::kAcceptable
                 : HeaderCheck::kRefused;
    }
    if (std::memcmp(d + i, "data", 4) == 0) return HeaderCheck::kRefused;   // samples before their format
    // Each odd-length chunk is followed by one pad byte. For example, a 13-byte chunk at i = 12
    // gives next = 12 + 8 + 13 + 1 = 34. The 64-bit sum keeps a length near 2^32 from wrapping
    // past size.
    const uint64_t next = uint64_t{i} + 8 + length + (length & 1);
    if (next > size) return HeaderCheck::kUnknown;
    i = static_cast<size_t>(next);
  }
  return HeaderCheck::kUnknown;
}

HeaderCheck check_image_header(const uint8_t* d, size_t size, int* w, int* h) {
  if (d == nullptr) return HeaderCheck::kUnknown;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(d, kPng, 8) == 0) return check_png(d, size, w, h);
  if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return check_jpeg(d, size, w, h);
  if (size >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) {
    // The GIF logical screen width and height are little-endian at bytes 6 and 8. A short GIF is
    // refused, whereas a short BMP gives kUnknown.
    if (size < 10) return HeaderCheck::kRefused;
    return size_verdict(le16(d + 6), le16(d + 8), w, h);
  }
  if (size >= 2 && d[0] == 'B' && d[1] == 'M') {
    if (size < 26) return HeaderCheck::kUnknown;
    const uint32_t header = le32(d + 14);
    // A 12-byte header carries 16-bit sides at 18 and 20. Any other header size is read with
    // signed 32-bit sides at 18 and 22.
    if (header == 12) return size_verdict(le16(d + 18), le16(d + 20), w, h);
    const int32_t bw = static_cast<int32_t>(le32(d + 18));
    const int32_t bh = static_cast<int32_t>(le32(d + 22));
    // a negative height is a top-down picture
    return size_verdict(bw, bh < 0 ? -int64_t{bh} : int64_t{bh}, w, h);
  }
  return HeaderCheck::kUnknown;
}

namespace {

// The orientation tag of a TIFF block (the body of an "Exif" APP1 segment).
int tiff_orientation(const uint8_t* t, size_t size) {
  // Every failure answers 1. Bytes 0..1 give the byte order, bytes 2..3 the value 42, and bytes
  // 4..7 the offset of the first directory.
  if (size < 8) return 1;
  const bool little = t[0] == 'I' && t[1] == 'I';
  if (!little && !(t[0] == 'M' && t[1] == 'M')) return 1;
  auto u16 = [&](size_t at) { return little ? le16(t + at) : be16(t + at); };
  auto u32 = [&](size_t at) { return little ? le32(t + at) : be32(t + at); };
  if (u16(2) != 42) return 1;
  const uint32_t ifd = u32(4);
  // Here size is at least 8, so size - 2 cannot underflow, and the test keeps the two-byte entry
  // count inside the block.
  if (ifd > size - 2) return 1;
  const uint32_t entries = u16(ifd);
  for (uint32_t e = 0; e < entries; ++e) {
    // Each entry is 12 bytes: tag, type, count and a 4-byte value field read at +8. The 64-bit
    // arithmetic keeps a large entry count from wrapping.
    const uint64_t at = uint64_t{ifd} + 2 + uint64_t{e} * 12;
    if (at + 12 > size) return 1;
    if (u16(static_cast<size_t>(at)) != 0x0112) continue;
    if (u16(static_cast<size_t>(at) + 2) != 3) return 1;   // a SHORT, held in the entry itself
    const uint32_t value = u16(static_cast<size_t>(at) + 8);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

}  // namespace

int jpeg_exif_orientation(const uint8_t* d, size_t size) {
  if (d == nullptr || size < 4 || d[0] != 0xFF || d[1] != 0xD8) return 1;
  size_t i = 2;
  while (i + 4 <= size) {
    if (d[i] != 0xFF) return 1;
    const uint8_t marker = d[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return 1;   // the picture data: no tag before it
    const uint32_t length = be16(d + i + 2);
    if (length < 2) return 1;
    // The whole segment must lie within size. Its TIFF block begins after the 2-byte length and
    // the 6-byte "Exif\0\0", so it spans length - 8 bytes.
    if (marker == 0xE1 && length >= 8 && i + 2 + length <= size && std::memcmp(d + i + 4, "Exif\0\0", 6) == 0) {
      return tiff_orientation(d + i + 10, length - 8);
    }
    i += 2 + length;
  }
  return 1;
}

int orientation_from_rotation(double degrees) {
  if (!std::isfinite(degrees)) return 1;
  // Upright takes the opposite turn: clockwise by -degrees.
  const long quarter = std::lround(-degrees / 90.0);
  // The double modulo maps negative quarters into 0..3. For example, 90 degrees gives lround(-1) =
  // -1, then 3, so orientation 8. -90 gives 1, so 6. 180 gives -2, then 2, so 3.
  switch (((quarter % 4) + 4) % 4) {
    case 1: return 6;
    case 2: return 3;
    case 3: return 8;
    default: return 1;
  }
}

bool orientation_swaps_sides(int orientation) { return orientation >= 5 && orientation <= 8; }

// For each destination pixel, walked row by row at the turned width dw, the switch picks its
// source pixel. For example, with orientation 6, w = 4 and h = 2, dst is 2 wide and dst (0,0)
// takes src (0,1).
void orient_pixels(const uint8_t* src, int w, int h, int orientation, uint8_t* dst) {
  const bool swap = orientation_swaps_sides(orientation);
  const int dw = swap ? h : w;
  const int dh = swap ? w : h;
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = h - 1 - x; break;
        case 7: sx = w - 1 - y; sy = h - 1 - x; break;
        case 8: sx = w - 1 - y; sy = x; break;
        default: break;
      }
      // The offsets are computed in size_t, so a large picture's byte offsets do not overflow int.
      std::memcpy(dst + (size_t(y) * dw + x) * 4, src + (size_t(sy) * w + sx) * 4, 4);
    }
  }
}

void fitted_size(int w, int h, int screen_w, int screen_h, int* out_w, int* out_h) {
  *out_w = w;
  *out_h = h;
  // Nonpositive sizes, and a picture that already fits, keep the picture's own size.
  if (w <= 0 || h <= 0 || screen_w <= 0 || screen_h <= 0 || (w <= screen_w && h <= screen_h)) return;
  const int64_t pw = w, ph = h, sw = screen_w, sh = screen_h;
  // The two scale factors are compared by cross-multiplying in 64 bits. For example, 3840 x 2160
  // in a 960 x 540 screen gives 2073600 on both sides, so the width decides: out_w = 960 and out_h
  // = ceil(2160 * 960 / 3840) = 540.
  if (sw * ph <= sh * pw) {   // the width is the narrower fit
    *out_w = screen_w;
    *out_h = static_cast<int>((ph * sw + pw - 1) / pw);
  } else {
    *out_h = screen_h;
    *out_w = static_cast<int>((pw * sh + ph - 1) / ph);
  }
  // The clamps keep each side between 1 and the picture's own side.
  if (*out_w < 1) *out_w = 1;
  if (*out_h < 1) *out_h = 1;
  if (*out_w > w) *out_w = w;
  if (*out_h > h) *out_h = h;
}

}  // namespace plat
