// The game folder's lock: an exclusive lock on a file under system/, held
// while the game runs. The system drops it when the process ends in any way,
// so a crash never leaves the folder locked.
#include "platform/os.h"
#include "platform/platform.h"

namespace plat {
namespace {

constexpr const char* kLockFile = "system/zev2.lock";
os::File g_lock = os::kNoFile;   // the open lock file while the lock is held

}  // namespace

bool lock_game_folder() {
  if (g_lock != os::kNoFile) return true;
  // A folder without system/, one that cannot be written or a file system
  // without locks has nothing to guard: the game runs unguarded.
  return os::lock_file(kLockFile, &g_lock) != os::LockResult::kHeldElsewhere;
}

void unlock_game_folder() {
  if (g_lock == os::kNoFile) return;
  os::close(g_lock);   // closing drops the lock
  g_lock = os::kNoFile;
}

}  // namespace plat
