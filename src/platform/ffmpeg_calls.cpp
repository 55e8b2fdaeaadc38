// Opening FFmpeg's libraries at first use (see ffmpeg_calls.h).
#define ZEV2_FFMPEG_LOADER
#include "platform/ffmpeg_calls.h"

#include "platform/os.h"
#include "platform/platform.h"

#include <mutex>

namespace plat::internal {
namespace {

// The libraries by the major versions the game was built against.
struct Libraries {
  void* avutil = nullptr;
  void* avcodec = nullptr;
  void* avformat = nullptr;
  void* swscale = nullptr;
  void* swresample = nullptr;
};

FfmpegCalls g_calls;
bool g_loaded = false;
std::once_flag g_once;

void load() {
  Libraries libs;
  libs.avutil = os::open_runtime_library("avutil", LIBAVUTIL_VERSION_MAJOR);
  libs.avcodec = os::open_runtime_library("avcodec", LIBAVCODEC_VERSION_MAJOR);
  libs.avformat = os::open_runtime_library("avformat", LIBAVFORMAT_VERSION_MAJOR);
  libs.swscale = os::open_runtime_library("swscale", LIBSWSCALE_VERSION_MAJOR);
  libs.swresample = os::open_runtime_library("swresample", LIBSWRESAMPLE_VERSION_MAJOR);
  bool all = true;
#define ZEV2_FFMPEG_FIND(library, name)                                                \
  g_calls.name = libs.library                                                          \
                     ? reinterpret_cast<decltype(g_calls.name)>(library_symbol(libs.library, #name)) \
                     : nullptr;                                                        \
  all = all && g_calls.name != nullptr;
  ZEV2_FFMPEG_FUNCTIONS(ZEV2_FFMPEG_FIND)
#undef ZEV2_FFMPEG_FIND
  g_loaded = all;   // the libraries stay open for the rest of the run
}

}  // namespace

bool ffmpeg_loaded() {
  std::call_once(g_once, load);
  return g_loaded;
}

const FfmpegCalls& ffmpeg_calls() { return g_calls; }

}  // namespace plat::internal
