// The sound registry: the game's 30 sound effects under system/plox_snd, the
// per-frame request pump that starts them, the effect volume and the looping
// low-air bell.
//
// Game logic never plays an effect itself: it requests the id, and the pump at
// the end of the frame starts it.
//
//   frame  request  flag after the pump   started?
//   t      yes      -3                    yes (at most five ids a frame)
//   t+1    ignored  -2                    no
//   t+2    ignored  -1                    no
//   t+3    ignored   0                    no
//   t+4    yes      -3                    yes
#pragma once

namespace zev2 {

constexpr int kSoundCount = 30;         // sound ids 1..30 hold effects
constexpr int kSoundRequestIds = 49;    // request flags for ids 1..49
constexpr int kSoundStartsPerFrame = 5;
constexpr int kSoundCoolingFrames = 3;  // frames an effect may not restart
constexpr int kSoundPlayBuffers = 3;    // one effect can sound three times at once
constexpr int kSoundVolumeListSize = 200;
constexpr int kEffectVolumeLevels = 11;       // levels 0..10
constexpr int kDefaultEffectVolumeLevel = 7;  // volume 135

struct SoundRegistry {
  int handles[kSoundCount + 1] = {};          // by sound id 1..30; -1 = failed load
  // By sound id 1..49: 0 idle, 1 requested, -3..-1 cooling down after a start.
  int flags[kSoundRequestIds + 1] = {};
  int volume_list[kSoundVolumeListSize] = {};  // handles whose volume moves together
  int volume_list_count = 0;
  int effect_volume = 135;                    // 0..255, from the effect volume level
  int started[kSoundStartsPerFrame] = {};     // ids the last pump started
  int started_count = 0;
  int bell_request = 0;                       // 1 start the bell, -1 stop it, 0 nothing
  bool bell_playing = false;
};

// Loads the 30 effects in id order, each with three play buffers.
void load_all_sounds(SoundRegistry& registry);
// The same load one table entry at a time, index 0 first; false once index
// is the table's last entry or beyond.
bool load_sound_entry(SoundRegistry& registry, int index);
// Loads a sound into the shared volume list; 0 once the list is full.
int load_listed_sound(SoundRegistry& registry, const char* path, int buffers);

// Asks for the effect to start at the end of this frame. Ignored while it is
// requested already or cooling down, and for ids outside 1..49.
void request_sound(SoundRegistry& registry, int id);
// The bell and nothing else loops: start (from the beginning) or stop it now.
int start_sound_loop(SoundRegistry& registry, int id);
int stop_sound(SoundRegistry& registry, int id);

// Once a frame: starts requested effects, lowest ids first, at most five.
void run_sound_pump(SoundRegistry& registry);

// Sets the effect volume from a level 0..10 and applies it to every listed
// sound. A level outside 0..10 changes nothing.
void set_effect_volume(SoundRegistry& registry, int level);
int effect_volume_for_level(int level);   // -1 for a level outside 0..10

// Once a frame: starts or stops the looping bell as requested.
void run_bell_loop(SoundRegistry& registry);

}  // namespace zev2
