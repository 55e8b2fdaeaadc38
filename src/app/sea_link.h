// Where the sea game meets the rest of the game: the one place that copies
// the inputs, the answer result code, the give-up request and the session
// flag into the sea's link and takes back what the sea changed.
#pragma once

#include <string>

namespace zev2 {

struct Game;

// Prologue: the sea's services and the garbage kinds.
void load_sea_kinds(Game& game);
// The title's start button: a new dive.
void begin_sea_dive(Game& game);
// Appends the sea's members to a state dump object that already holds keys.
void append_sea_dump(const Game& game, std::string& out);

}  // namespace zev2
