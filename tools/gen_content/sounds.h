// Synthesis of the 30 sound effects into system/plox_snd/, and the small
// sound helpers the sample music and question tones share.
#pragma once

#include <vector>

namespace gen {

void make_sound_effects();

// A soft plucked/bell-like note for music and question tones.
void add_note(std::vector<float>& out, double start_s, double length_s, double freq, float amp,
              int rate, float brightness = 0.5f);

}  // namespace gen
