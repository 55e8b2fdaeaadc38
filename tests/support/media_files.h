// Small media files that tests make for themselves: a WAV tone and a short
// movie (MPEG-4 pictures, with a PCM tone for its sound).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// Writes a 16-bit PCM WAV of `ms` milliseconds (a 440 Hz tone).
bool write_test_wav(const std::string& path, int ms, int rate = 22050, int channels = 1);

// Encodes `frames` pictures of w x h at `fps` into `path` (the container
// follows the name: .avi, .mp4, ...). Picture i is a flat grey of level
// 20 + 10 * i (wrapping). With sound, a tone runs for the whole movie.
bool write_test_movie(const std::string& path, int w, int h, int frames, int fps, bool with_sound);
// The same with a display matrix whose rotation reads turn_degrees
// (anticlockwise, as av_display_rotation_get() counts; -90 is a phone video
// to be shown turned a quarter clockwise). When turned, every picture is light on its left half and
// dark on its right half. A container that takes no MPEG-4 pictures or PCM
// sound (.webm) gets its own default codecs.
bool write_test_movie_turned(const std::string& path, int w, int h, int frames, int fps, bool with_sound,
                             int turn_degrees);

// Whether this machine's FFmpeg can encode H.264 (its libavcodec built with
// an H.264 encoder such as libx264).
bool h264_encoder_present();
// A movie as a player films it, for benchmarks: w x h pictures of a moving
// pattern with detail, at `fps` and about a phone's bit rate, with a tone;
// H.264 (in .mp4) or MPEG-4 (in .avi), as the name and `h264` say.
bool write_pattern_movie(const std::string& path, int w, int h, int frames, int fps, bool h264);

// The first picture of a movie as FFmpeg decodes it, converted to RGBA at
// its coded size (not turned).
bool decode_first_picture(const std::string& path, std::vector<uint8_t>* rgba, int* w, int* h);

// Writes `ms` of a tone (or silence) with the container's own sound codec,
// which follows the name: .ogg Vorbis, .opus Opus, .flac FLAC, .m4a and .aac
// AAC, and a sound-only .mp4, .mkv, .webm or .mov. With a cover, an .mp4 also
// holds a small JPEG as an attached picture, as music files with cover art do.
bool write_test_sound(const std::string& path, int64_t ms, bool silent = false, int rate = 44100,
                      bool with_cover = false);

// Writes a w x h picture, light on its left half and dark on its right, as
// .jpg/.jpeg, .gif, .webp or .png. A JPEG with exif_orientation 1..8 carries
// that EXIF orientation.
bool write_test_picture(const std::string& path, int w, int h, int exif_orientation = 0);

// Writes an uncompressed AVI movie whose headers claim pictures of
// claimed_w x claimed_h and claimed_frames frames at 25 a second, while it
// holds only `frames` real 16 x 16 pictures: a small file that stands for a
// huge or endless movie.
bool write_claiming_avi(const std::string& path, int claimed_w, int claimed_h, uint32_t claimed_frames,
                        int frames = 4);

// Writes a 24-bit BMP picture of w x h in one colour.
bool write_test_bmp(const std::string& path, int w, int h, int r, int g, int b);

// A temporary folder of its own for one test program.
std::string test_temp_dir();

}  // namespace test_support
