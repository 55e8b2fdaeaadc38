// Pictures decoded ahead: at start-up the game names the picture files it is
// about to load, and they are decoded (PNG inflate, conversion,
// premultiplying) while the main thread opens the window and shows the
// splash: by worker threads (prefetch_images), or by a thread of the game's
// own that is joined before the pictures load (decode_images_now). load_image() and load_image_sheet() then take the decoded pixels
// instead of decoding the file themselves; the handles, their order and every
// result are the same as without decoding ahead (a file that fails to decode
// fails in the same way). Only the main thread makes textures.
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/internal.h"
#include "platform/platform.h"

namespace plat {
namespace {

constexpr int kMaxPrefetched = 160;
constexpr int kMaxDecoders = 4;
constexpr int kPathBytes = 256;

struct Prefetched {
  char path[kPathBytes] = {};
  uint8_t* pixels = nullptr;   // premultiplied RGBA until taken
  int w = 0, h = 0;
  bool ok = false;
  bool done = false;           // decoded (under the mutex)
  bool taken = false;
};

struct Prefetch {
  Prefetched entries[kMaxPrefetched];
  int count = 0;
  std::atomic<int> next{0};    // the next entry a decoder takes
  std::mutex mutex;
  std::condition_variable decoded;
  std::thread decoders[kMaxDecoders];
  int decoder_count = 0;
};

Prefetch g_prefetch;

void decode_entries() {
  for (;;) {
    const int i = g_prefetch.next.fetch_add(1);
    if (i >= g_prefetch.count) return;
    Prefetched& e = g_prefetch.entries[i];
    uint8_t* pixels = nullptr;
    int w = 0, h = 0;
    const bool ok = internal::decode_image_file(e.path, &pixels, &w, &h);
    std::lock_guard lock(g_prefetch.mutex);
    e.pixels = pixels;
    e.w = w;
    e.h = h;
    e.ok = ok;
    e.done = true;
    g_prefetch.decoded.notify_all();
  }
}

// Lists the files to decode, after the previous list is ended.
void list_files(const char* const* paths, int count) {
  end_prefetch();
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);   // the decoders' libraries, before any thread needs them
  Prefetch& p = g_prefetch;
  p.count = 0;
  for (int i = 0; i < count && p.count < kMaxPrefetched; ++i) {
    if (!paths[i] || std::strlen(paths[i]) >= kPathBytes) continue;
    Prefetched& e = p.entries[p.count++];
    e = Prefetched{};
    std::snprintf(e.path, sizeof e.path, "%s", paths[i]);
  }
  p.next = 0;
}

}  // namespace

void prefetch_images(const char* const* paths, int count) {
  list_files(paths, count);
  Prefetch& p = g_prefetch;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  p.decoder_count = std::clamp(cores, 1, kMaxDecoders);
  for (int t = 0; t < p.decoder_count; ++t) p.decoders[t] = std::thread(decode_entries);
}

void decode_images_now(const char* const* paths, int count) {
  list_files(paths, count);
  decode_entries();
}

void end_prefetch() {
  Prefetch& p = g_prefetch;
  for (int t = 0; t < p.decoder_count; ++t) p.decoders[t].join();
  p.decoder_count = 0;
  for (int i = 0; i < p.count; ++i) {
    std::free(p.entries[i].pixels);
    p.entries[i] = Prefetched{};
  }
  p.count = 0;
  p.next = 0;
}

namespace internal {

bool take_prefetched_image(const char* path, uint8_t** rgba, int* w, int* h, bool* ok) {
  Prefetch& p = g_prefetch;
  if (!path || p.count == 0) return false;
  for (int i = 0; i < p.count; ++i) {
    Prefetched& e = p.entries[i];
    if (e.taken || std::strcmp(e.path, path) != 0) continue;
    std::unique_lock lock(p.mutex);
    p.decoded.wait(lock, [&] { return e.done; });
    e.taken = true;
    *rgba = e.pixels;
    *w = e.w;
    *h = e.h;
    *ok = e.ok;
    e.pixels = nullptr;
    return true;
  }
  return false;
}

}  // namespace internal
}  // namespace plat
