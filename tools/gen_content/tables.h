// The fixed pictures and sounds the generator makes: the game's own tables
// (every picture's file, frame count and frame size; every sound's file).
#pragma once

#include "assets/asset_tables.h"

namespace gen {

using PictureEntry = zev2::ImageEntry;
using SoundEntry = zev2::SoundEntry;
inline constexpr const auto& kPictures = zev2::kImageTable;
inline constexpr const auto& kSounds = zev2::kSoundTable;
inline constexpr const char* kPictureDir = zev2::kImageFolder;
inline constexpr const char* kSoundDir = zev2::kSoundFolder;

}  // namespace gen
