// The program's icon: for the desktop and the Windows program file (written
// apart from the game folder), and for the game's own window (in the pack).
#pragma once

namespace gen {

inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
// The images of the Windows icon file, smallest first: 256 is kept as PNG,
// the others as 32-bit bitmaps with their transparency mask.
inline constexpr int kWindowsIconSizes[] = {16, 24, 32, 48, 64, 256};
// The size of the picture the game gives its window where the program file
// holds no icon (Linux), in the pack at plat::kWindowIconPicture.
inline constexpr int kWindowIconSize = 64;

// Writes "icon-<size>.png" for every size and the Windows icon "zev2.ico"
// into the output folder.
void make_app_icons();
// Writes the window's picture into the pack.
void make_window_icon();

}  // namespace gen
