// Asynchronous loading: the one loader thread that decodes sounds and
// pictures in the background, the switch the game flips around its loads, and
// the status query that tells the game a load has finished.
//
// Everything the game sees changes on its own thread: the loader only fills
// a slot's private result and marks it done; media_frame() and the status
// query publish it. Each background load reports "loading" (1) to at least
// one status query before its result (0 ready, -1 failed), so the game always
// passes through its waiting state. With the virtual clock the loader is not
// used at all: the job runs inside the loading call, and the game still sees
// 1 on the first status query and the result on the second, whatever the
// machine's speed.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/internal.h"
#include "platform/media.h"
#include "platform/platform.h"

namespace plat::media {
namespace {

constexpr int kJobQueueSize = 64;

struct Job {
  JobFn run;   // nullptr: empty entry
  int slot;
};

// The loader thread and its queue (a ring of fixed size).
struct Loader {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;      // a job was queued or the loader must stop
  std::condition_variable finished;  // a job finished
  Job queue[kJobQueueSize] = {};
  int head = 0;                      // next job to run
  int count = 0;                     // jobs waiting
  Job running = {};                  // the job in progress (run == nullptr: none)
  bool stop = false;
  bool started = false;
};

Loader g_loader;

void loader_main() {
  std::unique_lock lock(g_loader.mutex);
  for (;;) {
    g_loader.wake.wait(lock, [] { return g_loader.stop || g_loader.count > 0; });
    if (g_loader.stop) return;
    g_loader.running = g_loader.queue[g_loader.head];
    g_loader.head = (g_loader.head + 1) % kJobQueueSize;
    g_loader.count--;
    lock.unlock();
    g_loader.running.run(g_loader.running.slot);
    lock.lock();
    g_loader.running = {};
    g_loader.finished.notify_all();
  }
}

bool job_waiting(JobFn run, int slot) {
  if (g_loader.running.run == run && g_loader.running.slot == slot) return true;
  for (int i = 0; i < g_loader.count; ++i) {
    const Job& job = g_loader.queue[(g_loader.head + i) % kJobQueueSize];
    if (job.run == run && job.slot == slot) return true;
  }
  return false;
}

}  // namespace

int64_t clock_ms() {
  if (internal::virtual_clock()) return now_ms();
  return static_cast<int64_t>(SDL_GetTicks64());
}

void queue_job(JobFn run, int slot) {
  if (internal::virtual_clock()) {
    run(slot);
    return;
  }
  {
    std::lock_guard lock(g_loader.mutex);
    if (!g_loader.started) {
      g_loader.stop = false;
      g_loader.thread = std::thread(loader_main);
      g_loader.started = true;
    }
    if (g_loader.count < kJobQueueSize) {
      g_loader.queue[(g_loader.head + g_loader.count) % kJobQueueSize] = {run, slot};
      g_loader.count++;
      g_loader.wake.notify_one();
      return;
    }
  }
  run(slot);  // queue full: load on the game thread rather than lose it
}

void wait_job(JobFn run, int slot) {
  std::unique_lock lock(g_loader.mutex);
  g_loader.finished.wait(lock, [&] { return !job_waiting(run, slot); });
}

void stop_loader() {
  {
    std::lock_guard lock(g_loader.mutex);
    if (!g_loader.started) return;
    g_loader.stop = true;
    g_loader.wake.notify_all();
  }
  g_loader.thread.join();
  std::lock_guard lock(g_loader.mutex);
  // Jobs never started are run now so no slot stays half-loaded.
  while (g_loader.count > 0) {
    Job job = g_loader.queue[g_loader.head];
    g_loader.head = (g_loader.head + 1) % kJobQueueSize;
    g_loader.count--;
    job.run(job.slot);
  }
  g_loader.started = false;
  g_loader.stop = false;
}

// --- pictures decoded in the background ---

namespace {

// One picture on its way. The loader writes pixels/w/h/ok and then sets
// done; the game thread owns the rest.
struct AsyncImage {
  int image = 0;                   // reserved image handle, 0 = free slot
  char path[1024] = {};
  std::atomic<bool> done{false};   // the loader has finished decoding
  uint8_t* pixels = nullptr;       // premultiplied RGBA, freed once filled
  int w = 0, h = 0;
  bool ok = false;
  bool published = false;          // pixels handed to the image (or failure marked)
  bool reported_loading = false;   // the game has seen status 1 once
};

AsyncImage g_images[kMaxAsyncImages];

void decode_image_job(int slot) {
  AsyncImage& a = g_images[slot];
  a.ok = internal::decode_image_file(a.path, &a.pixels, &a.w, &a.h);
  a.done.store(true, std::memory_order_release);
}

void publish_image(AsyncImage& a) {
  if (a.published || !a.done.load(std::memory_order_acquire)) return;
  if (a.ok) {
    if (!internal::image_fill(a.image, a.pixels, a.w, a.h, a.w * 4)) a.ok = false;
    else internal::image_find_ink(a.image, a.pixels, a.w * 4);
  }
  if (!a.ok) internal::image_mark_failed(a.image);
  std::free(a.pixels);
  a.pixels = nullptr;
  a.published = true;
}

AsyncImage* find_image(int handle) {
  if (handle <= 0) return nullptr;
  for (AsyncImage& a : g_images) {
    if (a.image == handle) return &a;
  }
  return nullptr;
}

}  // namespace

int image_load_status(int handle) {
  AsyncImage* a = find_image(handle);
  if (!a) return -2;
  if (!a->reported_loading) {
    a->reported_loading = true;
    return 1;
  }
  publish_image(*a);
  if (!a->published) return 1;
  int status = a->ok ? 0 : -1;
  // The image module answers for the handle from now on.
  a->image = 0;
  a->done.store(false);
  return status;
}

int images_pending() {
  int n = 0;
  for (const AsyncImage& a : g_images) n += a.image != 0;
  return n;
}

void images_frame() {
  for (AsyncImage& a : g_images) {
    if (a.image != 0) publish_image(a);
  }
}

}  // namespace plat::media

namespace plat {
namespace {
bool g_async = false;  // set_async_loading(): loads return at once
}

void set_async_loading(bool on) { g_async = on; }

int loads_pending() {
  return media::sounds_pending() + media::movies_pending() + media::images_pending();
}

}  // namespace plat

namespace plat::internal {

bool async_enabled() { return plat::g_async; }

int async_load_image(const char* path) {
  if (!path) return -1;
  int slot = -1;
  for (int i = 0; i < media::kMaxAsyncImages; ++i) {
    if (media::g_images[i].image == 0) {
      slot = i;
      break;
    }
  }
  int image = image_reserve();
  if (image <= 0) return -1;
  if (slot < 0) {
    // Every background slot is busy: decode now, the handle is ready at once.
    uint8_t* pixels = nullptr;
    int w = 0, h = 0;
    bool ok = decode_image_file(path, &pixels, &w, &h) && image_fill(image, pixels, w, h, w * 4);
    if (ok) image_find_ink(image, pixels, w * 4);
    std::free(pixels);
    if (!ok) image_mark_failed(image);
    return image;
  }
  media::AsyncImage& a = media::g_images[slot];
  a.image = image;
  std::snprintf(a.path, sizeof a.path, "%s", path);
  a.done.store(false);
  a.pixels = nullptr;
  a.ok = false;
  a.published = false;
  a.reported_loading = false;
  media::queue_job(media::decode_image_job, slot);
  return image;
}

bool media_init() {
  media::open_audio();  // without a sound device the game still runs, silently
  return true;
}

void media_shutdown() {
  media::close_all_movies();
  media::stop_loader();
  for (media::AsyncImage& a : media::g_images) {
    std::free(a.pixels);
    a.pixels = nullptr;
    a.image = 0;
  }
  media::close_audio();
}

void media_frame() {
  media::images_frame();
  media::movies_frame();
}

int media_load_status(int handle) {
  int status = media::sound_load_status(handle);
  if (status != -2) return status;
  status = media::movie_load_status(handle);
  if (status != -2) return status;
  return media::image_load_status(handle);
}

}  // namespace plat::internal
