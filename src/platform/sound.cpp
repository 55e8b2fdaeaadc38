// Sounds: effects, question sounds and the theater's music, played through
// SDL_mixer. Each sound is decoded whole into the mixer's format when it
// loads (WAV and whatever else SDL_mixer's chunk loader reads; FFmpeg decodes
// the rest, for example MP3 or WMA music), so playing never decodes. A sound
// owns up to `buffers` play buffers: that many plays of it may sound at once,
// and a further start takes over the buffer that started longest ago.
//
// The theater's music is the exception: open_music() gives a sound that
// streams from its file (music_stream.cpp) with one play buffer, so its
// length does not matter; its plays, position and volume work as for any
// sound.
//
// Handles are kSoundHandleBase + slot (see media.h), apart from image handles.
// Volume 0..255 is linear and belongs to the sound, so it applies to its
// plays now sounding and to later ones.
//
// Without a sound device the mixer is opened on SDL's "dummy" driver; if even
// that fails, sounds still load (their length is known) and plays are silent
// bookkeeping. With the virtual clock, or without a mixer, whether a play is
// still sounding and where it stands are computed from the clock alone, so a
// scripted run sees the same positions every time.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/media.h"
#include "platform/mixer_calls.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace plat::media {
namespace {

constexpr int kMixerChannels = 256;   // mixer channels shared by every sound's plays
constexpr int kMixChunkBytes = 1024;  // sample frames per mixer callback

struct SoundSlot {
  bool used = false;
  bool streamed = false;            // music played from its file as it decodes
  int stream = -1;                  // its stream (set by the loader)
  int status = -1;                  // as the game sees it: 1 loading, 0 ready, -1 failed
  bool in_background = false;       // loaded asynchronously, result not yet reported
  bool reported_loading = false;    // the game has seen status 1 once
  std::atomic<bool> done{false};    // the loader has finished decoding
  char path[1024] = {};
  // Decoded samples in the mixer's format (written by the loader).
  bool ok = false;
  Mix_Chunk* mixer_chunk = nullptr; // from SDL_mixer's loader, freed with Mix_FreeChunk
  uint8_t* pcm = nullptr;           // from FFmpeg or copied from the loader, freed with free()
  uint8_t* samples = nullptr;       // points into one of the two
  int bytes = 0;
  int length_ms = 0;
  // Playing.
  int buffers = 1;                  // simultaneous plays allowed (1..kMaxSoundBuffers)
  int volume = 255;                 // 0..255
  Mix_Chunk whole = {};             // all samples
  Mix_Chunk view[kMaxSoundBuffers] = {};   // a play starting part-way: the samples from there on
  int channel[kMaxSoundBuffers] = {};      // mixer channel of each buffer, -1 idle
  int64_t started_ms[kMaxSoundBuffers] = {};  // clock when the buffer started, -1 idle
  int offset_ms[kMaxSoundBuffers] = {};    // where in the sound that play began
  bool looping[kMaxSoundBuffers] = {};
  int last_buffer = -1;             // the buffer started most recently
  int next_start_ms = 0;            // where a play that does not restart begins
};

SoundSlot g_sounds[kMaxSounds];
bool g_audio_open = false;
// Which sound buffer each mixer channel last started (slot * kMaxSoundBuffers
// + buffer), -1 none. Game thread only.
int g_channel_owner[kMixerChannels];

int ms_to_bytes(int64_t ms) {
  return static_cast<int>(ms * kMixRate / 1000) * kMixFrameBytes;
}

SoundSlot* find_sound(int handle) {
  int slot = handle - kSoundHandleBase;
  if (slot < 0 || slot >= kMaxSounds || !g_sounds[slot].used) return nullptr;
  return &g_sounds[slot];
}

// SDL_mixer's loader converts in a buffer sized for its widest step, often
// four times the samples it holds: keep the samples in a buffer of their own
// size instead (when that buffer can be had).
void keep_mixer_samples(SoundSlot& s, Mix_Chunk* chunk) {
  const size_t bytes = chunk->alen;
  auto* exact = bytes > 0 ? static_cast<uint8_t*>(std::malloc(bytes)) : nullptr;
  if (!exact) {
    s.mixer_chunk = chunk;
    s.samples = chunk->abuf;
  } else {
    std::memcpy(exact, chunk->abuf, bytes);
    Mix_FreeChunk(chunk);
    s.pcm = exact;
    s.samples = exact;
  }
  s.bytes = static_cast<int>(bytes);
}

// Runs on the loader thread (or inline when loading synchronously).
void decode_sound_job(int slot) {
  SoundSlot& s = g_sounds[slot];
  if (!audio_file_acceptable(s.path)) {
    s.ok = false;
    s.length_ms = 0;
    s.done.store(true, std::memory_order_release);
    return;
  }
  if (g_audio_open) {
    if (Mix_Chunk* chunk = Mix_LoadWAV(s.path)) keep_mixer_samples(s, chunk);
  }
  if (!s.samples && decode_audio_file(s.path, &s.pcm, &s.bytes)) {
    s.samples = s.pcm;
  }
  s.ok = s.samples != nullptr && s.bytes >= kMixFrameBytes;
  s.length_ms = s.ok ? static_cast<int>(int64_t{s.bytes / kMixFrameBytes} * 1000 / kMixRate) : 0;
  if (s.ok && !g_audio_open) {
    // Nothing will ever sound: keep the length only.
    std::free(s.pcm);
    s.pcm = nullptr;
    s.samples = nullptr;
  }
  s.done.store(true, std::memory_order_release);
}

// Opens a streamed sound (loader thread, or inline).
void open_stream_job(int slot) {
  SoundSlot& s = g_sounds[slot];
  s.stream = open_stream(s.path, &s.length_ms);
  s.ok = s.stream >= 0;
  if (!s.ok) s.length_ms = 0;
  s.done.store(true, std::memory_order_release);
}

void release_samples(SoundSlot& s) {
  if (s.mixer_chunk) Mix_FreeChunk(s.mixer_chunk);
  std::free(s.pcm);
  s.mixer_chunk = nullptr;
  s.pcm = nullptr;
  s.samples = nullptr;
  s.bytes = 0;
}

// Hands a finished background load to the game thread's side of the slot.
void publish_sound(SoundSlot& s) {
  if (s.status != 1 || !s.done.load(std::memory_order_acquire)) return;
  s.status = s.ok ? 0 : -1;
  if (!s.ok) release_samples(s);
  s.whole.allocated = 0;
  s.whole.abuf = s.samples;
  s.whole.alen = static_cast<Uint32>(s.bytes);
  s.whole.volume = static_cast<Uint8>(s.volume * MIX_MAX_VOLUME / 255);
}

int owner_id(const SoundSlot& s, int buffer) {
  return static_cast<int>(&s - g_sounds) * kMaxSoundBuffers + buffer;
}

bool owns_channel(const SoundSlot& s, int buffer) {
  int ch = s.channel[buffer];
  return ch >= 0 && ch < kMixerChannels && g_channel_owner[ch] == owner_id(s, buffer);
}

// Where buffer b stands now (ms into the sound), ignoring whether it ended.
int64_t buffer_position(const SoundSlot& s, int b) {
  int64_t pos = s.offset_ms[b] + (clock_ms() - s.started_ms[b]);
  if (s.looping[b] && s.length_ms > 0 && pos >= s.length_ms) {
    int64_t loop_start = s.offset_ms[b];
    int64_t loop_len = s.length_ms - loop_start;
    pos = loop_len > 0 ? loop_start + (pos - loop_start) % loop_len : loop_start;
  }
  return pos;
}

// Whether play buffer b is sounding: by the mixer when one plays for real
// and the clock is the real one, by the clock otherwise.
bool buffer_active(const SoundSlot& s, int b) {
  if (s.started_ms[b] < 0) return false;
  if (g_audio_open && !internal::virtual_clock() && !s.streamed) {
    return owns_channel(s, b) && Mix_Playing(s.channel[b]) != 0;
  }
  return s.looping[b] || buffer_position(s, b) < s.length_ms;
}

void stop_buffer(SoundSlot& s, int b) {
  if (s.streamed) stop_stream(s.stream);
  if (g_audio_open && owns_channel(s, b)) {
    Mix_HaltChannel(s.channel[b]);
    g_channel_owner[s.channel[b]] = -1;
  }
  s.channel[b] = -1;
  s.started_ms[b] = -1;
}

// The buffer a new play takes: the first idle one, else the oldest play.
int choose_buffer(const SoundSlot& s) {
  int oldest = 0;
  for (int b = 0; b < s.buffers; ++b) {
    if (!buffer_active(s, b)) return b;
    if (s.started_ms[b] < s.started_ms[oldest]) oldest = b;
  }
  return oldest;
}

int start_play(SoundSlot& s, int b, int offset_ms, bool loop) {
  if (offset_ms >= s.length_ms) return 0;  // starting past the end: nothing sounds
  int offset_bytes = ms_to_bytes(offset_ms);
  s.started_ms[b] = clock_ms();
  s.offset_ms[b] = offset_ms;
  s.looping[b] = loop;
  s.last_buffer = b;
  s.channel[b] = -1;
  if (s.streamed) {
    set_stream_gain(s.stream, s.volume * MIX_MAX_VOLUME / 255);
    start_stream(s.stream, offset_ms);
    return 0;
  }
  if (!g_audio_open || !s.samples) return 0;
  Mix_Chunk* chunk = &s.whole;
  if (offset_bytes > 0 && offset_bytes < s.bytes) {
    s.view[b] = s.whole;
    s.view[b].abuf = s.samples + offset_bytes;
    s.view[b].alen = static_cast<Uint32>(s.bytes - offset_bytes);
    chunk = &s.view[b];
  }
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kMixerChannels) return 0;  // every channel busy: this play stays silent
  s.channel[b] = ch;
  g_channel_owner[ch] = owner_id(s, b);
  return 0;
}

int free_sound_slot() {
  for (int i = 0; i < kMaxSounds; ++i) {
    if (!g_sounds[i].used) return i;
  }
  return -1;
}

}  // namespace

bool open_audio() {
  for (int& owner : g_channel_owner) owner = -1;
  if (g_audio_open) return true;
  // A silent run (the scripted driver) never asks the system for a device.
  if (core::display().options.silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (!internal::mixer_loaded()) {
    std::fprintf(stderr, "zev2: no sound (SDL_mixer cannot be opened)\n");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
      Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, kMixChannels, kMixChunkBytes, nullptr, 0) == 0) {
    g_audio_open = true;
  } else {
    // No usable device: the dummy driver keeps the mixer (and its timing) alive.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, kMixChannels, kMixChunkBytes, nullptr, 0) == 0) {
      g_audio_open = true;
    } else {
      std::fprintf(stderr, "zev2: no sound (%s)\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
  }
  Mix_AllocateChannels(kMixerChannels);
  Mix_HookMusic(
      [](void*, Uint8* stream, int len) {
        mix_movie_audio(stream, len);
        mix_streams(stream, len);
      },
      nullptr);
  return true;
}

void close_audio() {
  for (int i = 0; i < kMaxSounds; ++i) {
    if (g_sounds[i].used) delete_sound(kSoundHandleBase + i);
  }
  if (!g_audio_open) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_audio_open = false;
}

bool audio_open() { return g_audio_open; }

int sound_load_status(int handle) {
  if (handle < kSoundHandleBase || handle >= kSoundHandleBase + kMaxSounds) return -2;
  SoundSlot* s = find_sound(handle);
  if (!s) return -1;
  if (s->in_background) {
    if (!s->reported_loading) {
      s->reported_loading = true;
      return 1;
    }
    publish_sound(*s);
    if (s->status == 1) return 1;
    s->in_background = false;
  }
  return s->status;
}

int sounds_pending() {
  int n = 0;
  for (const SoundSlot& s : g_sounds) n += s.used && s.in_background;
  return n;
}

int sound_active_plays(int sound) {
  SoundSlot* s = find_sound(sound);
  if (!s) return 0;
  int n = 0;
  for (int b = 0; b < s->buffers; ++b) n += buffer_active(*s, b);
  return n;
}

int64_t sound_play_started_ms(int sound, int buffer) {
  SoundSlot* s = find_sound(sound);
  if (!s || buffer < 0 || buffer >= s->buffers || !buffer_active(*s, buffer)) return -1;
  return s->started_ms[buffer];
}

int sound_stream(int sound) {
  SoundSlot* s = find_sound(sound);
  return s && s->streamed ? s->stream : -1;
}

int sound_mix_volume(int sound, int buffer) {
  SoundSlot* s = find_sound(sound);
  if (!s || buffer < 0 || buffer >= s->buffers) return -1;
  bool part_way = s->started_ms[buffer] >= 0 && s->offset_ms[buffer] > 0;
  return part_way ? s->view[buffer].volume : s->whole.volume;
}

}  // namespace plat::media

namespace plat {

using media::SoundSlot;

namespace {

int open_sound(const char* path, int buffers, bool streamed) {
  if (!path) return -1;
  int slot = media::free_sound_slot();
  if (slot < 0) return -1;
  SoundSlot& s = media::g_sounds[slot];
  std::snprintf(s.path, sizeof s.path, "%s", path);
  s.used = true;
  s.streamed = streamed;
  s.stream = -1;
  s.status = 1;
  s.done.store(false);
  s.ok = false;
  s.buffers = buffers < 1 ? 1 : buffers > media::kMaxSoundBuffers ? media::kMaxSoundBuffers : buffers;
  s.volume = 255;
  s.last_buffer = -1;
  s.next_start_ms = 0;
  for (int b = 0; b < media::kMaxSoundBuffers; ++b) {
    s.channel[b] = -1;
    s.started_ms[b] = -1;
  }
  int handle = media::kSoundHandleBase + slot;
  const media::JobFn job = streamed ? media::open_stream_job : media::decode_sound_job;
  if (internal::async_enabled()) {
    s.in_background = true;
    s.reported_loading = false;
    media::queue_job(job, slot);
    return handle;
  }
  s.in_background = false;
  job(slot);
  media::publish_sound(s);
  if (s.status != 0) {
    s.used = false;
    return -1;
  }
  return handle;
}

}  // namespace

int load_sound(const char* path, int buffers) { return open_sound(path, buffers, false); }

int open_music(const char* path) { return open_sound(path, 1, true); }

void delete_sound(int sound) {
  SoundSlot* s = media::find_sound(sound);
  if (!s) return;
  media::wait_job(s->streamed ? media::open_stream_job : media::decode_sound_job, sound - media::kSoundHandleBase);
  for (int b = 0; b < s->buffers; ++b) media::stop_buffer(*s, b);
  media::release_samples(*s);
  media::close_stream(s->stream);
  s->stream = -1;
  s->streamed = false;
  s->used = false;
  s->in_background = false;
}

int play_sound(int sound, int mode, bool from_start) {
  SoundSlot* s = media::find_sound(sound);
  if (!s) return -1;
  media::publish_sound(*s);
  if (s->status != 0) return -1;
  int offset = from_start ? 0 : s->next_start_ms;
  s->next_start_ms = 0;
  int b = media::choose_buffer(*s);
  media::stop_buffer(*s, b);
  return media::start_play(*s, b, offset, mode == kPlayLoop);
}

int stop_sound(int sound) {
  SoundSlot* s = media::find_sound(sound);
  if (!s || s->status != 0) return -1;
  int position = sound_position_ms(sound);
  bool was_playing = sound_playing(sound);
  for (int b = 0; b < s->buffers; ++b) media::stop_buffer(*s, b);
  if (was_playing) s->next_start_ms = position;  // a later play that does not restart goes on from here
  return 0;
}

bool sound_playing(int sound) {
  SoundSlot* s = media::find_sound(sound);
  if (!s || s->status != 0) return false;
  for (int b = 0; b < s->buffers; ++b) {
    if (media::buffer_active(*s, b)) return true;
  }
  return false;
}

void set_sound_volume(int sound, int volume) {
  SoundSlot* s = media::find_sound(sound);
  if (!s) return;
  s->volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  auto mix_volume = static_cast<Uint8>(s->volume * MIX_MAX_VOLUME / 255);
  // The mixer reads a chunk's volume as it mixes, so plays now sounding follow.
  s->whole.volume = mix_volume;
  for (Mix_Chunk& view : s->view) view.volume = mix_volume;
  if (s->streamed) media::set_stream_gain(s->stream, mix_volume);
}

int sound_position_ms(int sound) {
  SoundSlot* s = media::find_sound(sound);
  if (!s || s->status != 0) return -1;
  int b = s->last_buffer;
  if (b >= 0 && media::buffer_active(*s, b)) {
    int64_t pos = media::buffer_position(*s, b);
    return static_cast<int>(pos < s->length_ms ? pos : s->length_ms);
  }
  return s->next_start_ms;
}

int sound_length_ms(int sound) {
  SoundSlot* s = media::find_sound(sound);
  if (!s) return -1;
  media::publish_sound(*s);
  return s->status == 0 ? s->length_ms : -1;
}

void set_sound_position_ms(int sound, int ms) {
  SoundSlot* s = media::find_sound(sound);
  if (!s) return;
  s->next_start_ms = ms < 0 ? 0 : ms;
}

}  // namespace plat
