// The content library's start-up and quit steps as the spine calls them. All
// paths are relative to the working folder.
#include "app/content_link.h"

#include "app/game.h"
#include "platform/platform.h"

namespace zev2 {

void read_system_settings(Game& game) {
  read_system_settings(game.content.settings, kSystemSettingsPath);
}

void set_save_defaults(Game& game) { set_save_defaults(game.content.save, game.screen.h); }

void load_save_file(Game& game) {
  // A save cut short by a killed process leaves its temporary file behind.
  plat::remove_stale_temp_files(kSaveFilePath);
  game.content.save_loaded = load_save_file(game.content.save, kSaveFilePath);
  for (int slot = 0; slot < kAssignableActions; ++slot) {
    game.button_assignment[slot] = assigned_button(game.content.save, slot + 1);
  }
}

// The theater's state file first, then the music and movie folder, then the
// pictures, then the folder limits.
void scan_media_library(Game& game) {
  MediaLibrary& media = *game.content.media;
  const int start_mode = game.content.settings.theater_start_mode;
  reset_media_library(media);
  choose_theater_state_path(media, "");
  plat::remove_stale_temp_files(media.state_path);
  load_theater_state(media);
  scan_media_list(media, kSoundList, "", start_mode);
  scan_media_list(media, kPictureList, "", start_mode);
  settle_selectors(media);
}

// Labels are measured in the list font, which the main loop makes later: a
// font of the same kind serves the measuring and is released.
void load_question_library(Game& game) {
  int list_font = plat::make_font(kFontFace, 20, 7, plat::kFontAntialiasedEdge);
  TextMeasure measure{measure_in_font, &list_font};
  load_question_library(*game.content.library, "", measure, {}, &game.content.decks);
  plat::delete_font(list_font);
}

bool write_save_file(Game& game) {
  SaveFile& save = game.content.save;
  for (int slot = 0; slot < kAssignableActions; ++slot) {
    save.button_assignment[slot + 1] = game.button_assignment[slot];
  }
  return save_save_file(save, kSaveFilePath);
}

// Right after the save file; the theater keeps its playback position in the
// state before (stop_theater_media).
bool write_theater_state_file(Game& game) { return save_theater_state(*game.content.media); }

int category_count(const ContentLink& content) {
  return content.library ? content.library->category_count : 0;
}

}  // namespace zev2
