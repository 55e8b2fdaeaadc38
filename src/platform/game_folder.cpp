// What an installed game needs from the system to set up the player's own
// game folder: making folders, whole-file copies that never leave half a file
// behind and file fingerprints. Where the program lies, the environment and
// the working folder are the system's alone (os_posix.cpp, os_windows.cpp).
#include <cstring>
#include <string>

#include "platform/os.h"
#include "platform/platform.h"

namespace plat {
namespace {

constexpr int kCopyChunkBytes = 1 << 16;

}  // namespace

bool make_folders(const char* path) {
  if (path == nullptr || !*path) return false;
  std::string p = path;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i < p.size() && !os::is_separator(p[i])) continue;
    std::string part = p.substr(0, i);
    if (!os::make_folder(part.c_str()) && os::path_info(part.c_str()).exists) return false;
  }
  return is_folder(path);
}

bool copy_file(const char* from, const char* to) {
  if (from == nullptr || to == nullptr) return false;
  os::File in = os::open_read(from);
  if (in == os::kNoFile) return false;
  std::string temp;
  os::File out = os::create_temp(to, (os::file_mode(from, 0644) & 0777) | 0600, &temp);
  if (out == os::kNoFile) {
    os::close(in);
    return false;
  }
  static char buffer[kCopyChunkBytes];
  bool ok = true;
  for (;;) {
    int n = os::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || !os::write_all(out, buffer, n)) {
      ok = false;
      break;
    }
  }
  os::close(in);
  if (ok && !os::flush(out)) ok = false;
  if (!os::close(out)) ok = false;
  if (ok && !os::replace_file(temp.c_str(), to)) ok = false;
  if (!ok) os::remove_file(temp.c_str());
  return ok;
}

bool file_fingerprint(const char* path, uint64_t* out) {
  if (path == nullptr || out == nullptr) return false;
  os::File file = os::open_read(path);
  if (file == os::kNoFile) return false;
  static char buffer[kCopyChunkBytes];
  uint64_t hash = 14695981039346656037ull;
  bool ok = true;
  for (;;) {
    int n = os::read(file, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    for (int i = 0; i < n; ++i) {
      hash ^= static_cast<uint8_t>(buffer[i]);
      hash *= 1099511628211ull;
    }
  }
  os::close(file);
  if (ok) *out = hash;
  return ok;
}

}  // namespace plat
