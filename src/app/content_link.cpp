// The content library's start-up and quit steps as the spine calls them.
#include "app/content_link.h"

#include "app/game.h"
#include "platform/platform.h"

namespace zev2 {

void read_system_settings(Game& game) {}

void set_save_defaults(Game& game) { set_save_defaults(game.content.save, game.screen.h); }

void load_save_file(Game& game) {
  ContentLink& content = game.content;
  load_save_file(content.save, kSaveFilePath);
  content.arithmetic_share = arithmetic_share(content.save);
}

void scan_media_library(Game& game) {}

// Category labels are measured in the list font. The game's fonts are made
// later, in the loop's prologue, so a font of the same face and size is made
// here for the measuring and deleted again.
void load_question_library(Game& game) {
  ContentLink& content = game.content;
  if (!content.library) content.library = std::make_unique<QuestionLibrary>();
  QuestionLibrary& library = *content.library;
  int list_font = plat::make_font("メイリオ", 20, 7, plat::kFontAntialiasedEdge);
  load_question_library(library, "", TextMeasure{measure_in_font, &list_font});
  plat::delete_font(list_font);
  content.question_count = 0;
  for (int n = 1; n <= library.category_count && n <= kMaxCategories; ++n) {
    content.question_count += library.item_count[n];
  }
}

void write_save_file(Game& game) {}
void write_theater_state_file(Game& game) {}

}  // namespace zev2
