// Where the sea game meets the rest of the game: the one place that copies
// the inputs, the answer result code, the give-up request and the session
// flag into the sea's link and takes back what the sea changed.
#pragma once

namespace zev2 {

struct Game;
class JsonWriter;

// Prologue: the sea's services and the garbage kinds.
void load_sea_kinds(Game& game);
// The title's start button: a new dive.
void begin_sea_dive(Game& game);
// The sea's members of the state dump.
void write_sea_dump(const Game& game, JsonWriter& json);

// The sea world step: the world's update and contacts, unless paused.
void run_sea_world(Game& game);
// The sea layers at the start of every screen that shows the sea.
void draw_sea_layers(Game& game);

}  // namespace zev2
