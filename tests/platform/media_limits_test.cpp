// Media beyond the limits: headers that claim absurd sample rates, channel
// counts or picture sizes are refused by the header readers, and loading
// such a file fails as a bad file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/media_fixture.h"
#include "platform/media_limits.h"

namespace {

using media_test::files;
using plat::HeaderCheck;

// Only the low 16 bits of `v` are written, low byte first, as WAV and GIF headers store their
// numbers.
void put16le(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Two 16-bit halves, low half first, so 0x12345678 becomes the bytes 78 56 34 12.
void put32le(std::vector<uint8_t>& b, uint32_t v) {
  put16le(b, v & 0xFFFF);
  put16le(b, v >> 16);
}
// Most significant byte first (shifts 24, 16, 8, 0), the order of PNG's length, width and height
// fields.
void put32be(std::vector<uint8_t>& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}
// Copies the characters without the terminating NUL, so "RIFF" adds exactly four bytes.
void put_text(std::vector<uint8_t>& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

// A 16-bit PCM WAV of 13 data bytes: 57 bytes in all.
std::vector<uint8_t> wav(uint32_t rate, uint16_t channels) {
  std::vector<uint8_t> b;
  put_text(b, "RIFF");
  // The RIFF size counts every byte after this field: 57 - 8 = 49, where 57 is the 12-byte RIFF
  // header, the 24-byte fmt chunk, the 8-byte data header and 13 data bytes.
  put32le(b, 49);
  put_text(b, "WAVE");
  put_text(b, "fmt ");
  put32le(b, 16);
  put16le(b, 1);   // PCM
  put16le(b, channels);
  put32le(b, rate);
  // Byte rate and block align follow from 16-bit samples: 44100 Hz stereo gives 176400 bytes per
  // second and 4 bytes per frame.
  put32le(b, rate * channels * 2);
  put16le(b, static_cast<uint16_t>(channels * 2));
  put16le(b, 16);
  put_text(b, "data");
  put32le(b, 13);
  // Filler bytes 0, 19, 38 … 228; all fit in a byte.
  for (int i = 0; i < 13; ++i) b.push_back(static_cast<uint8_t>(i * 19));
  return b;
}

std::vector<uint8_t> png_header(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  put32be(b, 13);
  put_text(b, "IHDR");
  put32be(b, w);
  put32be(b, h);
  // Bit depth 8, colour type 6 (truecolour with alpha), then compression, filter and interlace 0,
  // filling the 13 bytes IHDR claims.
  for (uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);
  put32be(b, 0);   // the check sum: never reached
  return b;
}

// SOI, an APP0 segment, then a baseline frame header.
std::vector<uint8_t> jpeg_header(uint16_t w, uint16_t h) {
  // SOI, then an APP0 marker whose length 0x0010 covers its own two bytes, "JFIF" and the ten
  // bytes below.
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  put_text(b, "JFIF");
  // The NUL ending "JFIF", version 1.1, units 0, densities 1 by 1, no thumbnail.
  for (uint8_t v : {0, 1, 1, 0, 0, 1, 0, 1, 0, 0}) b.push_back(v);
  // SOF0 marker, length 17 (2 + 1 + 2 + 2 + 1 + 3 components × 3), sample precision 8.
  for (uint8_t v : {0xFF, 0xC0, 0x00, 0x11, 0x08}) b.push_back(v);
  // The frame header stores height before width, each big-endian.
  b.push_back(static_cast<uint8_t>(h >> 8));
  b.push_back(static_cast<uint8_t>(h));
  b.push_back(static_cast<uint8_t>(w >> 8));
  b.push_back(static_cast<uint8_t>(w));
  // Three components: id 1 sampled 2×2 with table 0, ids 2 and 3 sampled 1×1 with table 1. No scan
  // follows, so only the header can be judged.
  for (uint8_t v : {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}) b.push_back(v);
  return b;
}

// Signature and logical screen size; the three zeros are the packed flags, background index and
// aspect byte, 13 bytes in all.
std::vector<uint8_t> gif_header(uint16_t w, uint16_t h) {
  std::vector<uint8_t> b;
  put_text(b, "GIF89a");
  put16le(b, w);
  put16le(b, h);
  for (uint8_t v : {0, 0, 0}) b.push_back(v);
  return b;
}

TEST(MediaLimits, HeaderReadersRefuseAbsurdValues) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool is_wav;
    HeaderCheck expected;
  };
  // Keeps 20 bytes: signature, IHDR length, type and width, so the height is missing.
  const std::vector<uint8_t> cut_png = [] {
    auto b = png_header(100, 100);
    b.resize(20);
    return b;
  }();
  const Case cases[] = {
      {"wav 1.15 GHz", wav(1150000000u, 1), true, HeaderCheck::kRefused},
      {"wav 44.1 kHz stereo", wav(44100, 2), true, HeaderCheck::kAcceptable},
      {"wav 0 Hz", wav(0, 1), true, HeaderCheck::kRefused},
      {"wav 65535 channels", wav(44100, 65535), true, HeaderCheck::kRefused},
      {"wav no channels", wav(44100, 0), true, HeaderCheck::kRefused},
      {"not a wav", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, true, HeaderCheck::kUnknown},
      {"png 1000000 square", png_header(1000000, 1000000), false, HeaderCheck::kRefused},
      {"png 4 G wide", png_header(0xFFFFFFFFu, 1), false, HeaderCheck::kRefused},
      {"png 960 x 540", png_header(960, 540), false, HeaderCheck::kAcceptable},
      {"png 0 high", png_header(10, 0), false, HeaderCheck::kRefused},
      {"png cut short", cut_png, false, HeaderCheck::kRefused},
      {"jpeg 65535 square", jpeg_header(65535, 65535), false, HeaderCheck::kRefused},
      {"jpeg 640 x 480", jpeg_header(640, 480), false, HeaderCheck::kAcceptable},
      {"gif 65535 square", gif_header(65535, 65535), false, HeaderCheck::kRefused},
      {"gif 32 x 32", gif_header(32, 32), false, HeaderCheck::kAcceptable},
      {"empty", {}, false, HeaderCheck::kUnknown},
  };
  for (const Case& c : cases) {
    const HeaderCheck got = c.is_wav ? plat::check_wav_header(c.bytes.data(), c.bytes.size())
                                     : plat::check_image_header(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expected)) << c.name;
  }
  // This overload also reports the size read from the frame header, width first, even though the
  // bytes store height first.
  int w = 0, h = 0;
  const auto jpeg = jpeg_header(640, 480);
  EXPECT_EQ(plat::check_image_header(jpeg.data(), jpeg.size(), &w, &h), HeaderCheck::kAcceptable);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

// The stream closes as the function returns, so the bytes are flushed before the caller opens the
// path.
std::string write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = files().dir + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Inherits the suite-wide headless start on the virtual clock and the per-test reset to
// synchronous loading at time 0.
class MediaLimitsLoad : public media_test::VirtualClockMedia {};

TEST_F(MediaLimitsLoad, ASoundClaimingAGigahertzRateIsABadFile) {
  const std::vector<uint8_t> bytes = wav(1150000000u, 1);
  // Guards the builder: the header sizes traced above must add up to 57.
  ASSERT_EQ(bytes.size(), 57u);
  const std::string path = write_file("gigahertz.wav", bytes);
  EXPECT_EQ(plat::load_sound(path.c_str(), 1), -1);
  EXPECT_FALSE(plat::media::audio_file_acceptable(path.c_str()));
  // The same file at a sound rate loads.
  const std::string fine = write_file("fine.wav", wav(8000, 1));
  EXPECT_TRUE(plat::media::audio_file_acceptable(fine.c_str()));
  const int sound = plat::load_sound(fine.c_str(), 1);
  EXPECT_GE(sound, plat::media::kSoundHandleBase);
  plat::delete_sound(sound);
}

// Two channels here, so the same absurd rate is also checked with a stereo header.
TEST_F(MediaLimitsLoad, ASoundClaimingAGigahertzRateFailsInTheBackgroundToo) {
  const std::string path = write_file("gigahertz_async.wav", wav(1150000000u, 2));
  plat::set_async_loading(true);
  const int sound = plat::load_sound(path.c_str(), 1);
  int status = 1;
  // Up to ten frames at 0, 17 … 153 ms; status 1 means still loading, and a handle of -1 from
  // load_sound counts as a failure at once.
  for (int frame = 0; frame < 10 && status == 1; ++frame) {
    media_test::frame_at(frame * 17);
    status = sound == -1 ? -1 : plat::load_status(sound);
  }
  EXPECT_EQ(status, -1);
  if (sound != -1) plat::delete_sound(sound);
  // Puts loading back in the foreground for later tests in the suite.
  plat::set_async_loading(false);
}

TEST_F(MediaLimitsLoad, PicturesClaimingAHugeSizeFailToLoad) {
  for (const auto& [name, bytes] : {std::pair{"huge.png", png_header(1000000, 1000000)},
                                     std::pair{"huge.jpg", jpeg_header(65535, 65535)},
                                     std::pair{"huge.gif", gif_header(65535, 65535)}}) {
    const std::string path = write_file(name, bytes);
    EXPECT_EQ(plat::load_image(path.c_str()), -1) << name;
  }
  // The ordinary 8 x 6 BMP still loads, so the refusals above come from the claimed sizes and not
  // from a broken loader.
  EXPECT_GT(plat::load_image(files().picture.c_str()), 0);
}

}  // namespace

namespace {

// A JPEG start, then an "Exif" APP1 segment around the TIFF bytes given.
std::vector<uint8_t> jpeg_with_tiff(const std::vector<uint8_t>& tiff) {
  // SOI, an APP0 of length 4 (its length bytes and two zeros), then the APP1 marker whose length
  // follows.
  std::vector<uint8_t> d = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xE1};
  // The segment length counts its own two bytes, the six-byte "Exif\0\0" header and the TIFF
  // bytes.
  const size_t length = 2 + 6 + tiff.size();
  d.push_back(static_cast<uint8_t>(length >> 8));
  d.push_back(static_cast<uint8_t>(length));
  for (char c : {'E', 'x', 'i', 'f', '\0', '\0'}) d.push_back(static_cast<uint8_t>(c));
  d.insert(d.end(), tiff.begin(), tiff.end());
  // Start of scan with length 2, so the marker walk has an end after APP1.
  for (uint8_t b : {0xFF, 0xDA, 0x00, 0x02}) d.push_back(b);
  return d;
}

// A TIFF block with an unrelated tag, then the orientation tag of `type`.
std::vector<uint8_t> tiff_block(bool little, int type, int value) {
  auto u16 = [little](std::vector<uint8_t>& v, int x) {
    if (little) {
      v.push_back(static_cast<uint8_t>(x));
      v.push_back(static_cast<uint8_t>(x >> 8));
    } else {
      v.push_back(static_cast<uint8_t>(x >> 8));
      v.push_back(static_cast<uint8_t>(x));
    }
  };
  // Byte-order mark, the TIFF magic 42, and the first directory at offset 8, right after this
  // 8-byte header.
  std::vector<uint8_t> t = little ? std::vector<uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0}
                                  : std::vector<uint8_t>{'M', 'M', 0, 42, 0, 0, 0, 8};
  // Two entries of 12 bytes each follow, so the block is 8 + 2 + 24 = 34 bytes.
  u16(t, 2);
  // 0x0112 is the EXIF orientation tag; the other tag is typed 2 and sits first, so the reader has
  // to skip an entry.
  for (int tag : {0x010F, 0x0112}) {
    u16(t, tag);
    u16(t, tag == 0x0112 ? type : 2);
    // The count 1 as a four-byte field: little-endian gives 01 00 00 00, big-endian 00 00 00 01.
    u16(t, little ? 1 : 0);   // a count of 1 in four bytes
    u16(t, little ? 0 : 1);
    // A SHORT value sits in the first two bytes of the four-byte value field in either byte order,
    // padded with zeros.
    u16(t, tag == 0x0112 ? value : 0);
    u16(t, 0);
  }
  return t;
}

}  // namespace

TEST(PictureOrientation, ExifTagIsReadInEitherByteOrderAndIgnoredWhenOdd) {
  struct Case {
    std::vector<uint8_t> data;
    int expected;
  };
  // Dropping ten bytes removes the four scan bytes and the orientation entry's last six, so the
  // APP1 length points past the end.
  std::vector<uint8_t> cut = jpeg_with_tiff(tiff_block(true, 3, 6));
  cut.resize(cut.size() - 10);
  std::vector<uint8_t> no_exif = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xDA};
  const Case cases[] = {
      {jpeg_with_tiff(tiff_block(true, 3, 6)), 6},
      {jpeg_with_tiff(tiff_block(false, 3, 8)), 8},
      {jpeg_with_tiff(tiff_block(false, 3, 3)), 3},
      {jpeg_with_tiff(tiff_block(true, 3, 9)), 1},    // no such orientation
      {jpeg_with_tiff(tiff_block(true, 3, 0)), 1},
      {jpeg_with_tiff(tiff_block(true, 4, 6)), 1},    // not a SHORT
      {cut, 1},                                       // the segment runs past the end
      {no_exif, 1},
      {{0x89, 'P', 'N', 'G'}, 1},
  };
  // Every refused case reads as 1, the upright default, rather than an error.
  for (const Case& c : cases) EXPECT_EQ(plat::jpeg_exif_orientation(c.data.data(), c.data.size()), c.expected);
  EXPECT_EQ(plat::jpeg_exif_orientation(nullptr, 0), 1);
}

TEST(PictureOrientation, TurnsAndMirrorsPixelsUpright) {
  // 3 x 2 pixels numbered in reading order (the number in every channel):
  //   1 2 3
  //   4 5 6
  std::vector<uint8_t> src;
  // Each pixel's number is in all four channels, so reading every fourth byte of the output
  // recovers the order.
  for (int v = 1; v <= 6; ++v) src.insert(src.end(), 4, static_cast<uint8_t>(v));
  struct Case {
    int orientation;
    std::vector<int> upright;   // reading order after turning
  };
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5, 6}}, {2, {3, 2, 1, 6, 5, 4}}, {3, {6, 5, 4, 3, 2, 1}}, {4, {4, 5, 6, 1, 2, 3}},
      {5, {1, 4, 2, 5, 3, 6}}, {6, {4, 1, 5, 2, 6, 3}}, {7, {6, 3, 5, 2, 4, 1}}, {8, {3, 6, 2, 5, 1, 4}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> dst(src.size());
    // Orientation 6 makes a 2-wide, 3-high result reading 4 1 / 5 2 / 6 3: the source's bottom row
    // becomes the left column, a clockwise quarter turn.
    plat::orient_pixels(src.data(), 3, 2, c.orientation, dst.data());
    std::vector<int> got;
    for (size_t i = 0; i < dst.size(); i += 4) got.push_back(dst[i]);
    EXPECT_EQ(got, c.upright) << "orientation " << c.orientation;
    // Orientations 5 to 8 swap width and height; 1 to 4 keep them.
    EXPECT_EQ(plat::orientation_swaps_sides(c.orientation), c.orientation >= 5);
  }
}

TEST(PictureOrientation, DisplayMatrixTurnGivesTheNearestQuarter) {
  EXPECT_EQ(plat::orientation_from_rotation(0.0), 1);
  EXPECT_EQ(plat::orientation_from_rotation(-90.0), 6);   // a phone held upright: shown turned clockwise
  EXPECT_EQ(plat::orientation_from_rotation(90.0), 8);
  EXPECT_EQ(plat::orientation_from_rotation(180.0), 3);
  EXPECT_EQ(plat::orientation_from_rotation(-180.0), 3);
  EXPECT_EQ(plat::orientation_from_rotation(270.0), 6);
  // -89.6 degrees rounds to the nearest quarter turn, -90, like 270 does; NaN gives the upright 1.
  EXPECT_EQ(plat::orientation_from_rotation(-89.6), 6);
  EXPECT_EQ(plat::orientation_from_rotation(std::nan("")), 1);
}
