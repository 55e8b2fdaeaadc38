// Small media files that tests make for themselves: a WAV tone and a short
// movie (MPEG-4 pictures, with a PCM tone for its sound).
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

// Writes a 16-bit PCM WAV of `ms` milliseconds (a 440 Hz tone).
bool write_test_wav(const std::string& path, int ms, int rate = 22050, int channels = 1);

// Encodes `frames` pictures of w x h at `fps` into `path` (the container
// follows the name: .avi, .mp4, ...). Picture i is a flat grey of level
// 20 + 10 * i (wrapping). With sound, a tone runs for the whole movie.
bool write_test_movie(const std::string& path, int w, int h, int frames, int fps, bool with_sound);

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
