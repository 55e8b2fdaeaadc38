// The content library's start-up and quit steps as the spine calls them.
#include "app/content_link.h"

#include "app/game.h"

namespace zev2 {

void read_system_settings(Game& game) {}
void set_save_defaults(Game& game) {}
void load_save_file(Game& game) {}
void scan_media_library(Game& game) {}
void load_question_library(Game& game) {}
void write_save_file(Game& game) {}
void write_theater_state_file(Game& game) {}

}  // namespace zev2
