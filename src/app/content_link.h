// Where the spine meets the content library: the system settings file, the
// save record and the question library, and the start-up and quit steps that
// load and write them.
#pragma once

#include <cstdint>
#include <memory>

#include "content/deck_loader.h"
#include "content/media_library.h"
#include "content/question_library.h"
#include "content/save_file.h"
#include "content/settings_file.h"
#include "core/zeroed_table.h"

namespace zev2 {

struct Game;

constexpr int kTextBufferUnits = 500;
constexpr int kBackgroundPaletteSize = 9;

struct ContentLink {
  SystemSettings settings;     // "system/plox_sys/sys.txt"
  SaveFile save{};             // progress and settings, "system/save_zev2.dat"
  SaveLoad save_loaded;        // what start-up found of the save file
  // The question library's tables (about 27 MB), made once at start-up. Only
  // the slots the question files fill are ever written: the rest stays
  // untouched zero pages.
  ZeroedTable<QuestionLibrary> library = make_zeroed_table<QuestionLibrary>();
  // What each deck file of the question root became (Anki packages, card
  // exports, .tsv and .csv files).
  DeckShelf decks{};
  // The theater's media library and its state file "save_gk.dat" (about 11 MB),
  // zero in the same way until the scan fills it.
  ZeroedTable<MediaLibrary> media = make_zeroed_table<MediaLibrary>();
};

// Start-up, in this order.
void read_system_settings(Game& game);
void set_save_defaults(Game& game);
void load_save_file(Game& game);
void scan_media_library(Game& game);
void load_question_library(Game& game);
// The quit dialog's "save".
// False when the file could not be written (the old one stays as it was).
bool write_save_file(Game& game);
bool write_theater_state_file(Game& game);

// The categories loaded (0 when no question is available).
int category_count(const ContentLink& content);

}  // namespace zev2
