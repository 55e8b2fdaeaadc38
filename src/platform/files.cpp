// Files and folders: folder listing in the order Windows lists names, the
// shortcut redirection of the content folders, whole-file reads and the
// atomic whole-file write the save files use.
//
// A shortcut on Linux is a "*.lnk" entry that is either a symbolic link to a
// folder or a small text file whose first line is the folder's path (relative
// paths count from the shortcut's own folder; the text in any encoding the
// question files may have). Resolving one only looks at
// what the path names: nothing is run.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {
namespace {

// A listing keeps at most this many names; the rest of a huge folder is not
// seen (the game reads at most a thousand or so names from any folder).
constexpr size_t kMaxListedNames = 100000;
constexpr int kMaxShortcutBytes = 4096;

char16_t upper_unit(char16_t u) {
  if (u >= u'a' && u <= u'z') return static_cast<char16_t>(u - 32);
  if ((u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char16_t>(u - 32);
  if (u >= 0x3B1 && u <= 0x3C9 && u != 0x3C2) return static_cast<char16_t>(u - 32);
  if (u >= 0x430 && u <= 0x44F) return static_cast<char16_t>(u - 32);
  if (u >= 0x450 && u <= 0x45F) return static_cast<char16_t>(u - 80);
  if (u >= 0xFF41 && u <= 0xFF5A) return static_cast<char16_t>(u - 32);   // full-width a..z
  return u;
}

struct ListedName {
  std::string name;
  std::u16string key;   // the name in UTF-16 with letters upper-cased
  bool folder = false;
};

std::u16string sort_key(const std::string& name) {
  std::u16string key(name.size() + 1, u'\0');
  int n = utf8_to_utf16(name.c_str(), key.data(), static_cast<int>(key.size()));
  key.resize(static_cast<size_t>(n));
  for (char16_t& u : key) u = upper_unit(u);
  return key;
}

bool lower_ascii_equal(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// "*.<ext>" with the extension in any letter case; "*" or no extension matches all.
bool matches_extension(const char* name, const char* ext) {
  if (ext == nullptr || std::strcmp(ext, "*") == 0) return true;
  size_t name_len = std::strlen(name);
  size_t ext_len = std::strlen(ext);
  if (name_len < ext_len + 1) return false;
  const char* tail = name + name_len - ext_len;
  return tail[-1] == '.' && lower_ascii_equal(tail, ext, ext_len);
}

std::string folder_of(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return ".";
  if (slash == path) return "/";
  return std::string(path, static_cast<size_t>(slash - path));
}

// A target relative to the shortcut's folder becomes folder/target.
std::string join_target(const char* shortcut, const std::string& target) {
  if (!target.empty() && target[0] == '/') return target;
  std::string folder = folder_of(shortcut);
  if (folder == ".") return target;
  return folder + "/" + target;
}

bool copy_out(const std::string& path, char* out, int out_size) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty() || static_cast<int>(p.size()) >= out_size) return false;
  std::memcpy(out, p.c_str(), p.size() + 1);
  return true;
}

// The first line of a small text shortcut, trimmed, as a UTF-8 path. The
// text is read by the rules of every text file the user writes: UTF-16 LE
// with its mark, UTF-8 (with or without its mark), or the legacy encoding.
// Empty when it holds no line.
std::string shortcut_first_line(const char* path, TextEncoding* encoding) {
  char bytes[kMaxShortcutBytes + 1];
  int n = read_file(path, bytes, kMaxShortcutBytes);
  if (n <= 0) return {};
  bytes[n] = 0;
  *encoding = detect_text_encoding(path);
  std::string text;
  char utf8[kMaxShortcutBytes * 3 + 1];
  if (*encoding == TextEncoding::kUtf16) {
    char16_t units[kMaxShortcutBytes / 2 + 1];
    int count = (n - 2) / 2;
    for (int i = 0; i < count; ++i) {
      units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 + 2 * i]) |
                                       (static_cast<uint8_t>(bytes[3 + 2 * i]) << 8));
    }
    units[count] = 0;
    utf16_to_utf8(units, utf8, sizeof utf8);
    text = utf8;
  } else if (*encoding == TextEncoding::kLegacy) {
    char16_t units[kMaxShortcutBytes + 1];
    decode_text(TextEncoding::kLegacy, bytes, n, units, kMaxShortcutBytes + 1);
    utf16_to_utf8(units, utf8, sizeof utf8);
    text = utf8;
  } else {
    text.assign(bytes, std::strlen(bytes));
    if (*encoding == TextEncoding::kUtf8Marked) text.erase(0, 3);
  }
  size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  text = text.substr(first, last - first + 1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

int list_directory(const char* folder, const char* ext, bool folders_only,
                   NameVisitor visit, void* user) {
  if (folder == nullptr) return -1;
  DIR* dir = ::opendir(folder[0] ? folder : ".");
  if (dir == nullptr) return -1;
  std::vector<ListedName> names;
  bool has_dot = false, has_dot_dot = false;
  while (dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (!matches_extension(name, ext)) continue;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
      (name[1] ? has_dot_dot : has_dot) = true;   // listed first, as Windows does
      continue;
    }
    struct stat st;
    bool folder_entry = ::fstatat(::dirfd(dir), name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    if (folders_only && !folder_entry) continue;
    if (names.size() >= kMaxListedNames) break;
    names.push_back(ListedName{name, sort_key(name), folder_entry});
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(),
            [](const ListedName& a, const ListedName& b) { return a.key < b.key; });

  int visited = 0;
  if (has_dot) {
    ++visited;
    if (visit != nullptr && !visit(".", true, user)) return visited;
  }
  if (has_dot_dot) {
    ++visited;
    if (visit != nullptr && !visit("..", true, user)) return visited;
  }
  for (const ListedName& entry : names) {
    ++visited;
    if (visit != nullptr && !visit(entry.name.c_str(), entry.folder, user)) break;
  }
  return visited;
}

bool is_folder(const char* path) {
  struct stat st;
  return path != nullptr && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool file_exists(const char* path) {
  struct stat st;
  return path != nullptr && ::stat(path, &st) == 0;
}

bool resolve_shortcut(const char* path, char* out, int out_size, const char** encoding) {
  if (encoding != nullptr) *encoding = "";
  if (path == nullptr || out == nullptr || out_size < 2) return false;
  struct stat st;
  if (::lstat(path, &st) != 0) return false;
  std::string target;
  if (S_ISLNK(st.st_mode)) {
    char link[4096];
    ssize_t n = ::readlink(path, link, sizeof link - 1);
    if (n <= 0) return false;
    target.assign(link, static_cast<size_t>(n));
  } else if (S_ISREG(st.st_mode) && st.st_size <= kMaxShortcutBytes) {
    TextEncoding text_encoding = TextEncoding::kUtf8;
    target = shortcut_first_line(path, &text_encoding);
    if (encoding != nullptr) *encoding = encoding_name(text_encoding);
  }
  if (target.empty()) return false;
  std::string resolved = join_target(path, target);
  if (!is_folder(resolved.c_str())) return false;
  return copy_out(resolved, out, out_size);
}

int remove_stale_temp_files(const char* path) {
  if (path == nullptr) return 0;
  const std::string folder = folder_of(path);
  const char* slash = std::strrchr(path, '/');
  const std::string prefix = std::string(slash ? slash + 1 : path) + ".tmp";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // mkstemp's six characters after ".tmp", nothing else
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string full = folder + "/" + name;
    struct stat st;
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) stale.push_back(full);
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& name : stale) removed += ::unlink(name.c_str()) == 0 ? 1 : 0;
  return removed;
}

bool write_file_atomic(const char* path, const void* data, int size) {
  if (path == nullptr || (data == nullptr && size > 0) || size < 0) return false;
  std::string temp = std::string(path) + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat old;
  ::fchmod(fd, ::stat(path, &old) == 0 ? (old.st_mode & 07777) : 0644);
  const char* p = static_cast<const char*>(data);
  int left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<int>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), path) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);   // the rename itself survives a crash
    ::close(dir);
  }
  return true;
}

int read_file(const char* path, void* data, int size) {
  if (path == nullptr) return -1;
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  char* p = static_cast<char*>(data);
  int total = 0;
  while (total < size) {
    ssize_t n = ::read(fd, p + total, static_cast<size_t>(size - total));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += static_cast<int>(n);
  }
  ::close(fd);
  return total;
}

int64_t file_size(const char* path) {
  struct stat st;
  if (path == nullptr || ::stat(path, &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace plat
