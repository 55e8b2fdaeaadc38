// Where the spine meets the content library: the values it reads from the
// system settings file and the save file, and the start-up and quit steps that
// load and write them. Until the loaders are linked in, the values hold their
// defaults and the steps are named here, in start-up order, doing nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "content/media_library.h"
#include "content/save_file.h"

namespace zev2 {

struct Game;

constexpr int kTextBufferUnits = 500;
constexpr int kBackgroundPaletteSize = 9;

struct ContentLink {
  // From the system settings file.
  char16_t window_title[kTextBufferUnits] = u"VKT";
  char16_t version_suffix[kTextBufferUnits] = u"X";
  int background0[3] = {130, 130, 130};   // colour of background palette entry 0
  // From the save file.
  int startup_display = 1;      // 0 window, 1 full screen; rewritten by every switch
  int background_colour = 1;    // background palette entry 0..8
  int effect_volume_level = 7;  // 0..10
  int money = 500;              // yen
  int arithmetic_share = 0;     // 0..10 tenths of the questions
  int question_count = 0;       // items in the question library
  int theater_start_mode = 0;   // from the system settings file: 1 = changed lists start OFF
  // The whole save record, as read at start-up and edited by the game; the
  // values above mirror the parts the spine reads every frame.
  std::unique_ptr<SaveFile> save;
  // The theater's media library and its state file (about 11 MB, made once).
  std::unique_ptr<MediaLibrary> media;
};

// The mirrored values from the save record (after loading it and after an
// option page changed a setting), and back before it is written.
void mirror_save_values(Game& game);
// Only the settings the option pages change (background colour, effect
// volume, arithmetic share, gamepad buttons).
void mirror_option_settings(Game& game);
void store_mirrored_values(Game& game);

// Start-up, in this order.
void read_system_settings(Game& game);
void set_save_defaults(Game& game);
void load_save_file(Game& game);
void scan_media_library(Game& game);
void load_question_library(Game& game);
// The quit dialog's "save".
void write_save_file(Game& game);
void write_theater_state_file(Game& game);

}  // namespace zev2
