// The media page: the theater settings page's two columns of folder rows
// (sound list on the left, picture list on the right), each showing the
// folder's label, its button and its selector.
#pragma once

#include <cstdint>

#include "content/media_library.h"

namespace zev2 {

struct MediaPageLooks {
  int list_font = -1;
  int background = -1;      // kImageInterface / kInterfaceOptionsPanel, the page
  int button = -1;          // kImageWideButton / kPlateFull, a folder with files
  int button_empty = -1;    // kImageWideButton / kPlateEmpty, a folder without files
  int highlight = -1;       // kImageInterface / kInterfaceRowHighlight, over the hovered zone
  uint32_t light_grey = 0xDCDCDC;
  uint32_t dark_grey = 0x787878;
};

// What a selector shows: "ON", "OFF" or its number, and whether in light grey.
void selector_text(int selector, char* out, int size, bool* light);

// Draws the page (y0: the vertical offset of 540-line layouts); the hover
// rectangle (x1, y1, x2, y2) is highlighted when it is not empty.
void draw_media_page(MediaLibrary& lib, const MediaPageLooks& looks, int y0, const int hover[4]);

}  // namespace zev2
