// The game folder's lock (POSIX): an advisory write lock on a file under
// system/, held while the game runs. The system drops it when the process
// ends in any way, so a crash never leaves the folder locked.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

namespace plat {
namespace {

constexpr const char* kLockFile = "system/zev2.lock";
int g_lock = -1;   // the open lock file while the lock is held

}  // namespace

bool lock_game_folder() {
  if (g_lock >= 0) return true;
  // Opening an existing file changes nothing in it; a folder without system/
  // or one that cannot be written has nothing to guard.
  const int file = open(kLockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0) return true;
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(file, F_SETLK, &lock) != 0) {
    const bool held_elsewhere = errno == EACCES || errno == EAGAIN;
    close(file);
    return !held_elsewhere;   // a file system without locks: run unguarded
  }
  g_lock = file;
  return true;
}

void unlock_game_folder() {
  if (g_lock < 0) return;
  close(g_lock);   // closing drops the lock
  g_lock = -1;
}

}  // namespace plat
