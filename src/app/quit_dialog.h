// The quit dialog (state 99): "ゲームを終了します。" "記録しますか？" with
// "する" (save, then quit) and "しない" (quit without saving). There is no way
// back to the game.
#pragma once

namespace zev2 {

struct Game;

void run_quit_dialog(Game& game);
// The two answers.
void save_and_quit(Game& game);
void quit_without_saving(Game& game);

}  // namespace zev2
