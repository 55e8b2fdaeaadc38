// The content library's start-up and quit steps as the spine calls them.
#include "app/content_link.h"

#include <algorithm>

#include "app/game.h"
#include "content/settings_file.h"

namespace zev2 {
namespace {

void copy_text(const char16_t* from, char16_t* to, int units) {
  int n = 0;
  for (; n < units - 1 && from[n] != 0; ++n) to[n] = from[n];
  to[n] = 0;
}

int clamp_component(int value) { return std::clamp(value, 0, 255); }

}  // namespace

void read_system_settings(Game& game) {
  SystemSettings settings;
  zev2::read_system_settings(settings, kSystemSettingsPath);
  ContentLink& c = game.content;
  copy_text(settings.window_title, c.window_title, kTextBufferUnits);
  copy_text(settings.version_suffix, c.version_suffix, kTextBufferUnits);
  c.background0[0] = clamp_component(settings.background0_red);
  c.background0[1] = clamp_component(settings.background0_green);
  c.background0[2] = clamp_component(settings.background0_blue);
  c.theater_start_mode = settings.theater_start_mode;
}

void set_save_defaults(Game& game) {
  ContentLink& c = game.content;
  if (!c.save) c.save = std::make_unique<SaveFile>();
  zev2::set_save_defaults(*c.save, game.screen.h);
  mirror_save_values(game);
}

void load_save_file(Game& game) {
  zev2::load_save_file(*game.content.save, kSaveFilePath);
  mirror_save_values(game);
}

// The theater's state file first, then the music and movie folders, then the
// pictures, then the folder limits.
void scan_media_library(Game& game) {
  ContentLink& c = game.content;
  if (!c.media) c.media = std::make_unique<MediaLibrary>();
  MediaLibrary& media = *c.media;
  reset_media_library(media);
  choose_theater_state_path(media, "");
  load_theater_state(media);
  scan_media_list(media, kSoundList, "", c.theater_start_mode);
  scan_media_list(media, kPictureList, "", c.theater_start_mode);
  settle_selectors(media);
}

void load_question_library(Game& game) {}

void write_save_file(Game& game) {
  if (!game.content.save) return;
  store_mirrored_values(game);
  save_save_file(*game.content.save, kSaveFilePath);
}

void write_theater_state_file(Game& game) {
  if (game.content.media) save_theater_state(*game.content.media);
}

void mirror_save_values(Game& game) {
  ContentLink& c = game.content;
  if (!c.save) return;
  c.startup_display = c.save->start_display == 0 ? 0 : 1;
  c.money = c.save->money;
  mirror_option_settings(game);
}

void mirror_option_settings(Game& game) {
  ContentLink& c = game.content;
  if (!c.save) return;
  const SaveFile& save = *c.save;
  c.background_colour = background_index(save);
  c.effect_volume_level = effect_volume_level(save);
  c.arithmetic_share = arithmetic_share(save);
  for (int a = 0; a < kAssignableActions; ++a) {
    game.button_assignment[a] = assigned_button(save, a + 1);
  }
}

void store_mirrored_values(Game& game) {
  ContentLink& c = game.content;
  if (!c.save) return;
  SaveFile& save = *c.save;
  save.start_display = c.startup_display;
  save.money = c.money;
  for (int a = 0; a < kAssignableActions; ++a) {
    save.button_assignment[a + 1] = game.button_assignment[a];
  }
}

}  // namespace zev2
