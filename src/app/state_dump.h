// The state dump: one JSON line of the values a test or a person checking the
// game wants to read (keys in snake_case; docs/driver.md lists every key).
#pragma once

#include <string>

namespace zev2 {

struct Game;

// The dump of the game after a frame, without a line end.
std::string state_dump(const Game& game, int frame);

}  // namespace zev2
