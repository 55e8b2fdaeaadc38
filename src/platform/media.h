// The media module's own seams: sounds (sound.cpp), movies (movie.cpp) and the
// background loader (async_load.cpp) share these. Only files under
// src/platform include it; it names no SDL or FFmpeg type, so tests may use
// the few inspection calls at the end.
#pragma once

#include <cstdint>

namespace plat::media {

// Sound handles live in their own numeric range so that one load_status()
// call can tell sounds from images and movies (which are image handles):
// sound slot n has the handle kSoundHandleBase + n.
constexpr int kSoundHandleBase = 0x100000;
constexpr int kMaxSounds = 512;        // sound slots (30 effects, theater, questions)
constexpr int kMaxSoundBuffers = 8;    // simultaneous plays one sound may ask for
constexpr int kMaxMovies = 8;          // movies open at once
constexpr int kMaxAsyncImages = 64;    // pictures decoding in the background at once

// The mixer's output format, fixed when audio opens: 44100 Hz, signed 16-bit,
// stereo. Decoded music and movie sound are converted to it.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixFrameBytes = 4;      // bytes of one stereo 16-bit sample frame

// --- clock ---
// Milliseconds for playback positions: the game's virtual clock in scripted
// runs (so positions follow the script), the real clock otherwise.
int64_t clock_ms();

// --- background loader (async_load.cpp) ---
// A load job runs `run(slot)` on the loader thread. With the virtual clock the
// job runs at once inside queue_job() instead, so scripted runs see the same
// frames every time; the status query still reports "loading" once first.
using JobFn = void (*)(int slot);
void queue_job(JobFn run, int slot);
// Blocks until the loader has finished every job queued so far for (run, slot).
void wait_job(JobFn run, int slot);
void stop_loader();

// --- sounds (sound.cpp) ---
bool open_audio();
void close_audio();
bool audio_open();                      // false: plays are silent bookkeeping
int sound_load_status(int handle);      // -2 when not a sound handle
int sounds_pending();
// Decodes any audio file FFmpeg reads into the mixer format (movie.cpp).
// *pcm is malloc'd; the caller frees it.
bool decode_audio_file(const char* path, uint8_t** pcm, int* bytes);
// False for a sound file beyond the media limits (its header or what FFmpeg
// reads of it), checked before any decoder sets up for it (movie.cpp).
bool audio_file_acceptable(const char* path);

// --- music decoded in pieces (movie.cpp) ---
// Any sound file FFmpeg reads, decoded a packet at a time into the mixer
// format, for music that plays as it decodes.
struct MusicDecoder;
using MusicSink = void (*)(void* user, const uint8_t* data, int bytes);
// Null when FFmpeg cannot read the file, it has no sound, its length is
// unknown or beyond kMaxStreamedMusicMs; *length_ms is its length.
MusicDecoder* open_music_decoder(const char* path, int* length_ms);
// Decodes the next packet, handing its sound to sink; false at the end.
bool decode_music(MusicDecoder* decoder, MusicSink sink, void* user);
// The next sound handed on starts at ms.
void seek_music_decoder(MusicDecoder* decoder, int64_t ms);
void close_music_decoder(MusicDecoder* decoder);

// --- music streams (music_stream.cpp) ---
// A stream plays one music file from a ring of kStreamRingBytes that a thread
// of its own keeps filled ahead of the mixer.
constexpr int kMaxStreams = 4;
constexpr int kStreamRingBytes = 2 * kMixRate * kMixFrameBytes;   // two seconds
// Opens the file (loader thread); -1 when it cannot be played.
int open_stream(const char* path, int* length_ms);
// Sounds from ms on (the decoder seeks there first).
void start_stream(int stream, int ms);
void stop_stream(int stream);
void set_stream_gain(int stream, int gain);   // mixer volume 0..128
void close_stream(int stream);
// Mixes up to `bytes` from a ring of mixer-format sound (`*count` bytes held
// from `*read` on) into out at gain 0..128, and takes them from the ring;
// returns how many (audio thread, under the ring's lock).
int mix_from_ring(uint8_t* out, int bytes, const uint8_t* ring, int ring_bytes, int* read, int* count, int gain);
// Mixes every sounding stream into the mixer's output (audio thread).
void mix_streams(uint8_t* out, int bytes);
// Tests: waits until `bytes` of the stream's sound from where it was last
// started are decoded (or its end), copies them out and returns how many.
int peek_stream(int stream, uint8_t* out, int bytes);
// Tests: the sound slot's stream, -1 when it is not streamed.
int sound_stream(int sound);

// --- movies (movie.cpp) ---
int movie_load_status(int handle);      // -2 when not a movie handle
int movies_pending();
void movies_frame();
void close_all_movies();
// Mixes every playing movie's sound into the mixer's output (audio thread).
void mix_movie_audio(uint8_t* out, int bytes);

// --- asynchronous pictures (async_load.cpp) ---
int image_load_status(int handle);      // -2 when not a background picture
int images_pending();
void images_frame();

// --- inspection for tests ---
// How many of a sound's play buffers are sounding now, and when buffer b
// started (clock ms, -1 when idle).
int sound_active_plays(int sound);
int64_t sound_play_started_ms(int sound, int buffer);
// The mixer volume (0..128) of what buffer b plays.
int sound_mix_volume(int sound, int buffer);
// The time of the movie picture now in its image (-1 none), and the movie's
// sound gain for the mixer (0..128).
int64_t movie_shown_ms(int movie);
int movie_sound_gain(int movie);
// The size a movie's pictures are converted to (the image's pixels): the
// size it is drawn at, fitted upright inside the logical screen and never
// larger than the movie; false when the movie shows no picture.
bool movie_picture_size(int movie, int* w, int* h);
// What the game thread's movie steps did since the program started, over
// every movie: pictures put into images, pictures that were due but passed
// over unshown, and (virtual clock) the steps that waited for the decoder;
// the steps' time (us, the waits in it), the waits' own time, and the
// processor time the game thread spent in the steps.
struct MovieCounters {
  int64_t shown = 0, dropped = 0, waited = 0;
  int64_t step_us = 0, wait_us = 0, step_cpu_us = 0;
};
MovieCounters movie_counters();

}  // namespace plat::media
