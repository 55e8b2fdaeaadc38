// Files and folders: folder listing in the order Windows lists names, the
// shortcut redirection of the content folders, whole-file reads and the
// atomic whole-file write the save files use.
//
// A shortcut is a "*.lnk" entry that leads to a folder: on Windows a shell
// link (the shortcut Explorer makes, read through the shell-link object); on
// Linux a symbolic link; on both a small text file whose first line is the
// folder's path (relative paths count from the shortcut's own folder; the
// text in any encoding the question files may have). A shortcut to a file,
// or to a folder that is not there, does not resolve. Resolving one only
// looks at what the path names: nothing is run.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os.h"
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
  if (os::is_absolute(target)) return target;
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

namespace {

struct Listing {
  const char* ext;
  bool folders_only;
  std::vector<ListedName> names;
  bool has_dot = false, has_dot_dot = false;
};

bool keep_name(const char* name, bool folder_entry, void* user) {
  Listing& l = *static_cast<Listing*>(user);
  if (!matches_extension(name, l.ext)) return true;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
    (name[1] ? l.has_dot_dot : l.has_dot) = true;   // listed first, as Windows does
    return true;
  }
  if (l.folders_only && !folder_entry) return true;
  if (l.names.size() >= kMaxListedNames) return false;
  l.names.push_back(ListedName{name, sort_key(name), folder_entry});
  return true;
}

}  // namespace

int list_directory(const char* folder, const char* ext, bool folders_only,
                   NameVisitor visit, void* user) {
  if (folder == nullptr) return -1;
  Listing listing{ext, folders_only, {}};
  if (!os::list_folder(folder, keep_name, &listing)) return -1;
  std::vector<ListedName>& names = listing.names;
  std::sort(names.begin(), names.end(),
            [](const ListedName& a, const ListedName& b) { return a.key < b.key; });

  int visited = 0;
  if (listing.has_dot) {
    ++visited;
    if (visit != nullptr && !visit(".", true, user)) return visited;
  }
  if (listing.has_dot_dot) {
    ++visited;
    if (visit != nullptr && !visit("..", true, user)) return visited;
  }
  for (const ListedName& entry : names) {
    ++visited;
    if (visit != nullptr && !visit(entry.name.c_str(), entry.folder, user)) break;
  }
  return visited;
}

bool is_folder(const char* path) { return os::path_info(path).folder; }

bool file_exists(const char* path) { return os::path_info(path).exists; }

bool delete_file(const char* path) { return os::remove_file(path) || !file_exists(path); }

bool resolve_shortcut(const char* path, char* out, int out_size, const char** encoding) {
  if (encoding != nullptr) *encoding = "";
  if (path == nullptr || out == nullptr || out_size < 2) return false;
  const os::PathInfo info = os::path_info(path, false);
  if (!info.exists) return false;
  std::string target;
  if (info.link) {
    if (!os::read_link(path, &target)) return false;
  } else if (info.regular && os::read_shell_link(path, &target)) {
    // a shortcut made by Windows' shell
  } else if (info.regular && info.size <= kMaxShortcutBytes) {
    TextEncoding text_encoding = TextEncoding::kUtf8;
    target = shortcut_first_line(path, &text_encoding);
    if (encoding != nullptr) *encoding = encoding_name(text_encoding);
  }
  if (target.empty()) return false;
  std::string resolved = join_target(path, target);
  if (!is_folder(resolved.c_str())) return false;
  return copy_out(resolved, out, out_size);
}

namespace {

struct StaleTemps {
  std::string folder;
  std::string prefix;
  std::vector<std::string> names;
};

bool note_stale_temp(const char* entry, bool is_folder, void* user) {
  StaleTemps& t = *static_cast<StaleTemps*>(user);
  const std::string name = entry;
  // the six characters after ".tmp" that make the name unique, nothing else
  if (is_folder || name.size() != t.prefix.size() + 6 || name.compare(0, t.prefix.size(), t.prefix) != 0)
    return true;
  const std::string full = t.folder + "/" + name;
  if (os::path_info(full.c_str(), false).regular) t.names.push_back(full);
  return true;
}

}  // namespace

int remove_stale_temp_files(const char* path) {
  if (path == nullptr) return 0;
  const char* slash = std::strrchr(path, '/');
  StaleTemps temps{folder_of(path), std::string(slash ? slash + 1 : path) + ".tmp", {}};
  if (!os::list_folder(temps.folder.c_str(), note_stale_temp, &temps)) return 0;
  int removed = 0;
  for (const std::string& name : temps.names) removed += os::remove_file(name.c_str()) ? 1 : 0;
  return removed;
}

bool write_file_atomic(const char* path, const void* data, int size) {
  if (path == nullptr || (data == nullptr && size > 0) || size < 0) return false;
  std::string temp;
  os::File file = os::create_temp(path, os::file_mode(path, 0644), &temp);
  if (file == os::kNoFile) return false;
  bool ok = os::write_all(file, data, size) && os::flush(file);
  if (!os::close(file)) ok = false;
  if (ok && !os::replace_file(temp.c_str(), path)) ok = false;
  if (!ok) os::remove_file(temp.c_str());
  return ok;
}

int read_file(const char* path, void* data, int size) {
  os::File file = os::open_read(path);
  if (file == os::kNoFile) return -1;
  char* p = static_cast<char*>(data);
  int total = 0;
  while (total < size) {
    int n = os::read(file, p + total, size - total);
    if (n <= 0) break;
    total += n;
  }
  os::close(file);
  return total;
}

int64_t file_size(const char* path) {
  const os::PathInfo info = os::path_info(path);
  return info.exists && !info.folder ? info.size : -1;
}

}  // namespace plat
