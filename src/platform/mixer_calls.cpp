// Opening SDL_mixer at the sound device's opening (see mixer_calls.h).
#define ZEV2_MIXER_LOADER
#include "platform/mixer_calls.h"

#include "platform/os.h"
#include "platform/platform.h"

#include <mutex>

namespace plat::internal {
namespace {

MixerCalls g_calls;
bool g_loaded = false;
std::once_flag g_once;

void load() {
  void* mixer = os::open_runtime_library("SDL2_mixer", 2);
  if (!mixer) return;
  bool all = true;
#define ZEV2_MIXER_FIND(name)                                                 \
  g_calls.name = reinterpret_cast<decltype(g_calls.name)>(library_symbol(mixer, #name)); \
  all = all && g_calls.name != nullptr;
  ZEV2_MIXER_FUNCTIONS(ZEV2_MIXER_FIND)
#undef ZEV2_MIXER_FIND
  g_loaded = all;   // the library stays open for the rest of the run
}

}  // namespace

bool mixer_loaded() {
  std::call_once(g_once, load);
  return g_loaded;
}

const MixerCalls& mixer_calls() { return g_calls; }

}  // namespace plat::internal
