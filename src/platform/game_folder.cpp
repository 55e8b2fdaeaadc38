// What an installed game needs from the system to set up the player's own
// game folder: where the program itself lies, the environment (HOME and the
// XDG folders), making folders, whole-file copies that never leave half a
// file behind, file fingerprints, and the working folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace plat {
namespace {

constexpr size_t kCopyChunkBytes = 1 << 16;

bool write_all(int fd, const char* p, size_t left) {
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Reads up to size bytes, retrying after signals; -1 on a read error.
ssize_t read_some(int fd, char* p, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

}  // namespace

bool program_folder(char* out, int out_size) {
  if (out == nullptr || out_size < 2) return false;
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = 0;
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  if (slash == path) slash[1] = 0;   // a program in "/"
  else *slash = 0;
  size_t len = std::strlen(path);
  if (len + 1 > static_cast<size_t>(out_size)) return false;
  std::memcpy(out, path, len + 1);
  return true;
}

const char* environment(const char* name) {
  if (name == nullptr || !*name) return nullptr;
  return std::getenv(name);
}

bool make_folders(const char* path) {
  if (path == nullptr || !*path) return false;
  std::string p = path;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i < p.size() && p[i] != '/') continue;
    std::string part = p.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return is_folder(path);
}

bool copy_file(const char* from, const char* to) {
  if (from == nullptr || to == nullptr) return false;
  int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  std::string temp = std::string(to) + ".tmpXXXXXX";
  int out = ::mkstemp(temp.data());
  if (out < 0) {
    ::close(in);
    return false;
  }
  ::fchmod(out, (st.st_mode & 0777) | 0600);
  static char buffer[kCopyChunkBytes];
  bool ok = true;
  for (;;) {
    ssize_t n = read_some(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || !write_all(out, buffer, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  ::close(in);
  if (ok && ::fsync(out) != 0) ok = false;
  if (::close(out) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), to) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool file_fingerprint(const char* path, uint64_t* out) {
  if (path == nullptr || out == nullptr) return false;
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  static char buffer[kCopyChunkBytes];
  uint64_t hash = 14695981039346656037ull;
  bool ok = true;
  for (;;) {
    ssize_t n = read_some(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    for (ssize_t i = 0; i < n; ++i) {
      hash ^= static_cast<uint8_t>(buffer[i]);
      hash *= 1099511628211ull;
    }
  }
  ::close(fd);
  if (ok) *out = hash;
  return ok;
}

bool change_folder(const char* path) { return path != nullptr && *path && ::chdir(path) == 0; }

}  // namespace plat
