// The sound registry: loading, the request pump, the effect volume, the bell.
#include "assets/sound_registry.h"

#include <cstdio>

#include "assets/asset_tables.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// Level 7 gives 135, matching the registry's starting effect_volume.
constexpr int kVolumeByLevel[kEffectVolumeLevels] = {0, 20, 40, 60, 80, 100, 120, 135, 160, 195, 230};

bool is_effect(int id) { return id >= 1 && id <= kSoundCount; }

}  // namespace

int load_listed_sound(SoundRegistry& registry, const char* path, int buffers) {
  // Once the list is full the sound is not loaded at all and the caller gets 0.
  if (registry.volume_list_count >= kSoundVolumeListSize) return 0;
  const int handle = plat::load_sound(path, buffers);
  // Every handle is appended whatever load_sound returned, so a later set_effect_volume reaches
  // it.
  registry.volume_list[registry.volume_list_count++] = handle;
  return handle;
}

bool load_sound_entry(SoundRegistry& registry, int index) {
  constexpr int kEntries = sizeof kSoundTable / sizeof *kSoundTable;
  if (index < 0 || index >= kEntries) return false;
  const SoundEntry& entry = kSoundTable[index];
  if (is_effect(entry.id)) {
    char path[96];
    std::snprintf(path, sizeof path, "%s%s", kSoundFolder, entry.file);
    registry.handles[entry.id] = load_listed_sound(registry, path, kSoundPlayBuffers);
  }
  // The entry at index is loaded even when this returns false. The loop in load_all_sounds
  // therefore loads the last entry on the call that ends it.
  return index + 1 < kEntries;
}

void load_all_sounds(SoundRegistry& registry) {
  for (int i = 0; load_sound_entry(registry, i); ++i) {
  }
}

void request_sound(SoundRegistry& registry, int id) {
  if (id < 1 || id > kSoundRequestIds) return;
  // Only an idle flag becomes a request. A flag that is already requested (1) or cooling
  // (negative) is left as it is.
  if (registry.flags[id] == 0) registry.flags[id] = 1;
}

int start_sound_loop(SoundRegistry& registry, int id) {
  if (!is_effect(id)) return -1;
  return plat::play_sound(registry.handles[id], plat::kPlayLoop, true);
}

int stop_sound(SoundRegistry& registry, int id) {
  if (!is_effect(id)) return -1;
  return plat::stop_sound(registry.handles[id]);
}

void run_sound_pump(SoundRegistry& registry) {
  registry.started_count = 0;
  for (int id = 1; id <= kSoundRequestIds; ++id) {
    int& flag = registry.flags[id];
    // A request past the fifth start this frame keeps flag 1 and is tried again, lowest ids first,
    // on the next pump.
    if (flag == 1 && registry.started_count < kSoundStartsPerFrame) {
      // Ids 31..49 hold no sound; their requests still cool down.
      if (is_effect(id)) plat::play_sound(registry.handles[id], plat::kPlayBackground, true);
      flag = -kSoundCoolingFrames;
      registry.started[registry.started_count++] = id;
    } else if (flag < 0) {
      // Each pump moves a cooling flag one step toward 0. After three pumps it is idle and can be
      // requested again.
      flag += 1;
    }
  }
}

int effect_volume_for_level(int level) {
  if (level < 0 || level >= kEffectVolumeLevels) return -1;
  return kVolumeByLevel[level];
}

void set_effect_volume(SoundRegistry& registry, int level) {
  const int volume = effect_volume_for_level(level);
  if (volume < 0) return;
  registry.effect_volume = volume;
  // The new volume goes to every listed handle, not just the effects loaded from the table.
  for (int i = 0; i < registry.volume_list_count; ++i) {
    plat::set_sound_volume(registry.volume_list[i], volume);
  }
}

void run_bell_loop(SoundRegistry& registry) {
  // A request that matches the current state, such as start while already ringing, is left pending
  // and is not cleared.
  if (registry.bell_request == 1 && !registry.bell_playing) {
    start_sound_loop(registry, kSoundBell);
    registry.bell_playing = true;
    registry.bell_request = 0;
  } else if (registry.bell_request == -1 && registry.bell_playing) {
    stop_sound(registry, kSoundBell);
    registry.bell_playing = false;
    registry.bell_request = 0;
  }
}

}  // namespace zev2
