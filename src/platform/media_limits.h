// The limits every decoded sound, movie and picture must keep, and the header
// readers that apply them before anything large is allocated. A file beyond
// them is a bad file: its load fails at once. The readers take bytes from
// memory and name no system type, so tests and fuzz targets call them
// directly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
constexpr int kMaxAudioChannels = 8;
// A sound is decoded whole into memory: an hour is about 635 MB in the mixer's format.
constexpr int64_t kMaxDecodedAudioMs = 60 * 60 * 1000;
// A movie plays as it decodes; a day is still far beyond any real one.
constexpr int64_t kMaxMovieMs = 24LL * 60 * 60 * 1000;
// Streamed music also plays as it decodes: the same day.
constexpr int64_t kMaxStreamedMusicMs = kMaxMovieMs;
constexpr int kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = 50000000;   // 200 MB as RGBA
// A picture file larger than this is not read at all.
constexpr int64_t kMaxPictureFileBytes = 256LL * 1024 * 1024;

bool audio_format_acceptable(int sample_rate, int channels);
bool picture_size_acceptable(int w, int h);

enum class HeaderCheck {
  kUnknown,     // not a format the reader knows, or cut short before the values
  kAcceptable,  // the header's values are within the limits
  kRefused,     // the header claims values beyond the limits
};

// A RIFF/WAVE header: its "fmt " chunk's sample rate and channel count.
HeaderCheck check_wav_header(const uint8_t* data, size_t size);
// A PNG, JPEG, GIF or BMP header: the picture size it claims (*w, *h when
// known, may be null).
HeaderCheck check_image_header(const uint8_t* data, size_t size, int* w = nullptr, int* h = nullptr);

// The EXIF orientation of a JPEG (1..8, as a camera writes it: 1 upright, 3
// upside down, 6 turned a quarter anticlockwise so it shows turned clockwise,
// 8 the other way, 2, 4, 5 and 7 mirrored); 1 for any other file and for a
// missing or unreadable tag.
int jpeg_exif_orientation(const uint8_t* data, size_t size);
// The orientation that turns a movie upright from the rotation its display
// matrix asks for (degrees anticlockwise, as FFmpeg reports it): 1, 6, 3 or 8
// for the nearest quarter turn.
int orientation_from_rotation(double degrees);
// Whether an orientation swaps width and height.
bool orientation_swaps_sides(int orientation);
// Writes w x h RGBA pixels `src` (rows of w * 4 bytes) turned upright by an
// orientation into `dst`, which holds as many pixels; its width is h when the
// orientation swaps sides, w otherwise.
void orient_pixels(const uint8_t* src, int w, int h, int orientation, uint8_t* dst);
// The size a w x h picture is shown at, fitted inside a screen of
// screen_w x screen_h with its sides' ratio kept (a side's fraction of a
// pixel rounded up), and never larger than the picture itself.
void fitted_size(int w, int h, int screen_w, int screen_h, int* out_w, int* out_h);

}  // namespace plat
