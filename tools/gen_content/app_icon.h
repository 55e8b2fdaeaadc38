// The program's icon for the desktop (written apart from the game folder).
#pragma once

namespace gen {

inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Writes "icon-<size>.png" for every size into the output folder.
void make_app_icons();

}  // namespace gen
