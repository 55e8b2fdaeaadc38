// Opening FFmpeg's libraries at first use (see ffmpeg_calls.h).
#define ZEV2_FFMPEG_LOADER
#include "platform/ffmpeg_calls.h"

#include <dlfcn.h>

#include <mutex>

#define ZEV2_STR2(x) #x
#define ZEV2_STR(x) ZEV2_STR2(x)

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
  libs.avutil = dlopen("libavutil.so." ZEV2_STR(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  libs.avcodec = dlopen("libavcodec.so." ZEV2_STR(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  libs.avformat = dlopen("libavformat.so." ZEV2_STR(LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  libs.swscale = dlopen("libswscale.so." ZEV2_STR(LIBSWSCALE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  libs.swresample =
      dlopen("libswresample.so." ZEV2_STR(LIBSWRESAMPLE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  bool all = true;
#define ZEV2_FFMPEG_FIND(library, name)                                                \
  g_calls.name = libs.library                                                          \
                     ? reinterpret_cast<decltype(g_calls.name)>(dlsym(libs.library, #name)) \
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
