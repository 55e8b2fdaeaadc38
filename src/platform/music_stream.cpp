// Music streams: the theater's music plays as it decodes, so a song of any
// length takes the same memory. Each stream has a thread that decodes ahead
// into a ring of two seconds of mixer-format sound; the mixer's music hook
// takes from the ring while the stream sounds. Starting a stream part-way
// empties the ring and has the decoder seek there first, so what sounds next
// is the sound at that point.
//
// Where a stream stands is the sound module's business (it counts from the
// clock, as for every sound); this file only keeps the ring filled and mixes.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/media.h"

namespace plat::media {
namespace {

constexpr int kPeekWaitMs = 5000;   // tests: longest wait for the decoder

struct Stream {
  bool used = false;
  MusicDecoder* decoder = nullptr;
  std::thread thread;

  // Shared with the decoding thread and the mixer, under `mutex`.
  std::mutex mutex;
  std::condition_variable changed;   // sound was decoded or taken, or a request came
  uint8_t ring[kStreamRingBytes] = {};
  int read = 0, count = 0;
  bool eof = false;
  int64_t seek_ms = -1;              // a seek the decoder has still to make, -1 none
  bool quit = false;

  std::atomic<bool> sound_on{false};
  std::atomic<int> gain{SDL_MIX_MAXVOLUME};
};

Stream g_streams[kMaxStreams];
std::mutex g_table_mutex;   // held while the mixer reads the table and while a stream opens or closes

bool valid(int stream) { return stream >= 0 && stream < kMaxStreams && g_streams[stream].used; }

// Puts decoded sound into the ring, waiting for room; dropped when a seek or
// the close comes in meanwhile.
void store(void* user, const uint8_t* data, int bytes) {
  Stream& s = *static_cast<Stream*>(user);
  while (bytes > 0) {
    std::unique_lock lock(s.mutex);
    s.changed.wait(lock, [&] { return s.quit || s.seek_ms >= 0 || s.count < kStreamRingBytes; });
    if (s.quit || s.seek_ms >= 0) return;
    const int write = (s.read + s.count) % kStreamRingBytes;
    int piece = kStreamRingBytes - s.count;
    if (piece > kStreamRingBytes - write) piece = kStreamRingBytes - write;
    if (piece > bytes) piece = bytes;
    std::memcpy(s.ring + write, data, static_cast<size_t>(piece));
    s.count += piece;
    data += piece;
    bytes -= piece;
    s.changed.notify_all();
  }
}

void decode_loop(Stream* s) {
  for (;;) {
    int64_t target = -1;
    {
      std::unique_lock lock(s->mutex);
      s->changed.wait(lock, [&] { return s->quit || s->seek_ms >= 0 || (!s->eof && s->count < kStreamRingBytes); });
      if (s->quit) return;
      target = s->seek_ms;
    }
    if (target >= 0) {
      seek_music_decoder(s->decoder, target);
      std::lock_guard lock(s->mutex);
      if (s->seek_ms == target) s->seek_ms = -1;
      s->eof = false;
      continue;
    }
    if (decode_music(s->decoder, store, s)) continue;
    std::lock_guard lock(s->mutex);
    if (s->seek_ms < 0) s->eof = true;
    s->changed.notify_all();
  }
}

}  // namespace

int mix_from_ring(uint8_t* out, int bytes, const uint8_t* ring, int ring_bytes, int* read, int* count, int gain) {
  int todo = bytes < *count ? bytes : *count;
  todo -= todo % kMixFrameBytes;
  int done = 0;
  while (done < todo) {
    int piece = todo - done;
    if (piece > ring_bytes - *read) piece = ring_bytes - *read;
    SDL_MixAudioFormat(out + done, ring + *read, AUDIO_S16SYS, static_cast<Uint32>(piece), gain);
    *read = (*read + piece) % ring_bytes;
    *count -= piece;
    done += piece;
  }
  return done;
}

int open_stream(const char* path, int* length_ms) {
  int length = 0;
  MusicDecoder* decoder = open_music_decoder(path, &length);
  if (!decoder) return -1;
  std::lock_guard table(g_table_mutex);
  for (int i = 0; i < kMaxStreams; ++i) {
    Stream& s = g_streams[i];
    if (s.used) continue;
    s.used = true;
    s.decoder = decoder;
    s.read = s.count = 0;
    s.eof = false;
    s.seek_ms = -1;
    s.quit = false;
    s.sound_on.store(false);
    s.gain.store(SDL_MIX_MAXVOLUME);
    s.thread = std::thread(decode_loop, &s);
    *length_ms = length;
    return i;
  }
  close_music_decoder(decoder);
  return -1;
}

void start_stream(int stream, int ms) {
  if (!valid(stream)) return;
  Stream& s = g_streams[stream];
  std::lock_guard lock(s.mutex);
  s.read = s.count = 0;
  s.eof = false;
  s.seek_ms = ms < 0 ? 0 : ms;
  s.sound_on.store(true);
  s.changed.notify_all();
}

void stop_stream(int stream) {
  if (valid(stream)) g_streams[stream].sound_on.store(false);
}

void set_stream_gain(int stream, int gain) {
  if (valid(stream)) g_streams[stream].gain.store(gain < 0 ? 0 : gain > SDL_MIX_MAXVOLUME ? SDL_MIX_MAXVOLUME : gain);
}

void close_stream(int stream) {
  if (!valid(stream)) return;
  Stream& s = g_streams[stream];
  {
    std::lock_guard lock(s.mutex);
    s.quit = true;
    s.changed.notify_all();
  }
  if (s.thread.joinable()) s.thread.join();
  std::lock_guard table(g_table_mutex);
  s.sound_on.store(false);
  close_music_decoder(s.decoder);
  s.decoder = nullptr;
  s.used = false;
}

void mix_streams(uint8_t* out, int bytes) {
  std::lock_guard table(g_table_mutex);
  for (Stream& s : g_streams) {
    if (!s.used || !s.sound_on.load()) continue;
    std::lock_guard lock(s.mutex);
    if (s.seek_ms >= 0) continue;   // what the ring holds is from before the seek
    if (mix_from_ring(out, bytes, s.ring, kStreamRingBytes, &s.read, &s.count, s.gain.load()) > 0) {
      s.changed.notify_all();
    }
  }
}

int peek_stream(int stream, uint8_t* out, int bytes) {
  if (!valid(stream)) return 0;
  Stream& s = g_streams[stream];
  if (bytes > kStreamRingBytes) bytes = kStreamRingBytes;
  std::unique_lock lock(s.mutex);
  s.changed.wait_for(lock, std::chrono::milliseconds(kPeekWaitMs),
                     [&] { return s.seek_ms < 0 && (s.count >= bytes || s.eof); });
  const int n = bytes < s.count ? bytes : s.count;
  for (int i = 0; i < n; ++i) out[i] = s.ring[(s.read + i) % kStreamRingBytes];
  return n;
}

}  // namespace plat::media
