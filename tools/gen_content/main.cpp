// gen_content: makes the default content pack of the game in a working folder.
//
//   gen_content [FOLDER] [--icons ICON_FOLDER] [--contact-sheet FILE]
//
// Draws every fixed picture, synthesises every sound effect, and writes the
// sample fish, garbage, body parts, scenery, events, question sets, settings
// file, music, movie and pictures, and the window's icon. With --icons it also
// draws the program's desktop icon at every size, and the Windows icon file,
// into ICON_FOLDER. The output depends on nothing
// but this program, so two runs give byte-identical files.
#include <cstdio>
#include <cstring>
#include <string>

#include "app_icon.h"
#include "output.h"
#include "pictures.h"
#include "samples.h"
#include "sounds.h"

int main(int argc, char** argv) {
  std::string root = "build/game";
  std::string contact_sheet;
  std::string icons;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc)
      contact_sheet = argv[++i];
    else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc)
      icons = argv[++i];
    else
      root = argv[i];
  }
  gen::set_output_root(root);
  gen::collect_thumbnails(!contact_sheet.empty());
  gen::make_fixed_pictures();
  gen::make_sound_effects();
  gen::make_sea_samples();
  gen::make_user_content();
  gen::make_window_icon();
  if (!icons.empty()) {
    gen::set_output_root(icons);
    gen::make_app_icons();
  }
  if (!contact_sheet.empty() && !gen::write_contact_sheet(contact_sheet)) {
    std::fprintf(stderr, "gen_content: cannot write the contact sheet %s\n", contact_sheet.c_str());
    return 1;
  }
  return gen::write_failures() == 0 ? 0 : 1;
}
