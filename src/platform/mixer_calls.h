// SDL_mixer, opened when the sound device is opened rather than when the
// program starts: it pulls in some twenty codec and synthesizer libraries
// (FluidSynth with GLib, JACK and PulseAudio among them) whose loading would
// come before the first splash frame.
//
// The sound module includes this header instead of SDL_mixer's own: each
// SDL_mixer function it calls is a pointer filled by mixer_loaded(), under the
// function's own name. When the library cannot be opened the game runs
// without sound, as without a sound device.
#pragma once

#include <SDL_mixer.h>

#define ZEV2_MIXER_FUNCTIONS(X) \
  X(Mix_AllocateChannels)       \
  X(Mix_CloseAudio)             \
  X(Mix_FreeChunk)              \
  X(Mix_HaltChannel)            \
  X(Mix_HookMusic)              \
  X(Mix_LoadWAV)                \
  X(Mix_OpenAudioDevice)        \
  X(Mix_PlayChannel)            \
  X(Mix_Playing)

namespace plat::internal {

struct MixerCalls {
#define ZEV2_MIXER_POINTER(name) decltype(&::name) name = nullptr;
  ZEV2_MIXER_FUNCTIONS(ZEV2_MIXER_POINTER)
#undef ZEV2_MIXER_POINTER
};

// Opens the library on the first call (thread-safe); false when it or one of
// the functions cannot be found.
bool mixer_loaded();
// The functions; only after mixer_loaded() returned true.
const MixerCalls& mixer_calls();

}  // namespace plat::internal

// The calls below go through the loaded pointers.
#ifndef ZEV2_MIXER_LOADER
#define Mix_AllocateChannels (::plat::internal::mixer_calls().Mix_AllocateChannels)
#define Mix_CloseAudio (::plat::internal::mixer_calls().Mix_CloseAudio)
#define Mix_FreeChunk (::plat::internal::mixer_calls().Mix_FreeChunk)
#define Mix_HaltChannel (::plat::internal::mixer_calls().Mix_HaltChannel)
#define Mix_HookMusic (::plat::internal::mixer_calls().Mix_HookMusic)
#define Mix_LoadWAV (::plat::internal::mixer_calls().Mix_LoadWAV)
#define Mix_OpenAudioDevice (::plat::internal::mixer_calls().Mix_OpenAudioDevice)
#define Mix_PlayChannel (::plat::internal::mixer_calls().Mix_PlayChannel)
#define Mix_Playing (::plat::internal::mixer_calls().Mix_Playing)
#endif
