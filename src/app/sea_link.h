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
// The practice button: the sea's figures of the last dive back to 0 (but for
// the achievement counters); the score counter keeps what it shows.
void begin_sea_practice(Game& game);
// The sea's members of the state dump.
void write_sea_dump(const Game& game, JsonWriter& json);

// The sea step, unless paused: the link handed over once, the world's update
// and contacts, the layers of the screens that show them, what the sea
// changed taken back once.
void run_sea_world(Game& game);
// The sea as this frame's step left it, at the start of the screen step.
void draw_sea(const Game& game);

}  // namespace zev2
