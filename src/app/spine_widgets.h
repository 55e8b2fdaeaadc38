// The widgets of the spine's own screens (title, close and pause buttons, the
// quit dialog), made once in the prologue and released when the loop ends.
#pragma once

namespace zev2 {

struct Game;

// Points the widget context at the game's input, fonts and row pictures.
void set_up_ui_context(Game& game);
void create_spine_widgets(Game& game);
void release_spine_widgets(Game& game);

}  // namespace zev2
