// zev2: the game program. Runs in the current folder, which holds system/,
// questions/, bgm/ and img/.
#include "app/game.h"

int main() { return zev2::run_game(); }
