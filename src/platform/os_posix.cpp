// The operating system on Linux (see os.h): files through descriptors, the
// legacy encoding through the C library's iconv, fonts through fontconfig,
// shared libraries through dlopen, the window's icon from a picture file.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/os.h"
#include "platform/platform.h"

namespace plat {
namespace os {
namespace {

int fd_of(File file) { return static_cast<int>(file); }

std::string folder_of(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return ".";
  if (slash == path) return "/";
  return std::string(path, static_cast<size_t>(slash - path));
}

}  // namespace

File open_read(const char* path) {
  if (path == nullptr) return kNoFile;
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kNoFile;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kNoFile;
  }
  return fd;
}

int read(File file, void* data, int bytes) {
  for (;;) {
    ssize_t n = ::read(fd_of(file), data, static_cast<size_t>(bytes));
    if (n < 0 && errno == EINTR) continue;
    return static_cast<int>(n);
  }
}

namespace {

bool put_bytes(File file, const void* data, size_t bytes) {
  const char* p = static_cast<const char*>(data);
  size_t left = bytes;
  while (left > 0) {
    ssize_t n = ::write(fd_of(file), p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A covered call under an armed fault plan: true when it is to fail, with
// errno set as the system would; a crash ends the process here.
bool faulted(FileCall call, File file) {
  const Injected fault = inject(call, file);
  if (fault == Injected::kCrash) end_process_now(kFileFaultCrashStatus);
  if (fault == Injected::kNone) return false;
  errno = fault == Injected::kDiskFull ? ENOSPC : EIO;
  return true;
}

}  // namespace

bool write_all(File file, const void* data, int bytes) {
  if (g_faults != nullptr) {
    const Injected fault = inject(FileCall::kWrite, file);
    if (fault != Injected::kNone) {
      // a full disk takes the bytes it has room for; a crash comes in the middle
      if (fault != Injected::kIoError) put_bytes(file, data, static_cast<size_t>(bytes) / 2);
      if (fault == Injected::kCrash) end_process_now(kFileFaultCrashStatus);
      errno = fault == Injected::kDiskFull ? ENOSPC : EIO;
      return false;
    }
  }
  return put_bytes(file, data, static_cast<size_t>(bytes));
}

bool rewind(File file) { return ::lseek(fd_of(file), 0, SEEK_SET) == 0; }

bool flush(File file) {
  if (g_faults != nullptr && faulted(FileCall::kFlush, file)) return false;
  return ::fsync(fd_of(file)) == 0;
}

bool close(File file) {
  if (g_faults != nullptr && faulted(FileCall::kClose, file)) {
    ::close(fd_of(file));   // a failed close still lets the descriptor go
    return false;
  }
  return ::close(fd_of(file)) == 0;
}

File create_temp(const char* path, int mode, std::string* temp) {
  *temp = std::string(path) + ".tmpXXXXXX";
  int fd = ::mkstemp(temp->data());
  if (fd < 0) return kNoFile;
  ::fchmod(fd, static_cast<mode_t>(mode));
  if (g_faults != nullptr) note_temp_file(fd);
  return fd;
}

int file_mode(const char* path, int fallback) {
  struct stat st;
  return ::stat(path, &st) == 0 ? static_cast<int>(st.st_mode & 07777) : fallback;
}

// The rename, then the folder's sync, so that the rename itself survives a
// power cut. A folder that cannot be synced (a file system without it) is
// no failure; an error of the sync is: the new file is in place, but the
// system did not promise to keep it.
bool replace_file(const char* temp, const char* path) {
  if (g_faults != nullptr && faulted(FileCall::kRename, kNoFile)) return false;
  if (::rename(temp, path) != 0) return false;
  if (g_faults != nullptr && faulted(FileCall::kFolderSync, kNoFile)) return false;
  int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return true;
  bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS;
  ::close(dir);
  return synced;
}

[[noreturn]] void end_process_now(int status) { ::_exit(status); }

bool remove_file(const char* path) { return ::unlink(path) == 0; }

PathInfo path_info(const char* path, bool follow_links) {
  PathInfo info;
  struct stat st;
  if (path == nullptr || (follow_links ? ::stat(path, &st) : ::lstat(path, &st)) != 0) return info;
  info.exists = true;
  info.folder = S_ISDIR(st.st_mode);
  info.regular = S_ISREG(st.st_mode);
  info.link = S_ISLNK(st.st_mode);
  info.size = static_cast<int64_t>(st.st_size);
  return info;
}

bool read_link(const char* path, std::string* target) {
  char link[4096];
  ssize_t n = ::readlink(path, link, sizeof link - 1);
  if (n <= 0) return false;
  target->assign(link, static_cast<size_t>(n));
  return true;
}

// Linux has no shell links: a shortcut there is a symbolic link or a text file.
bool read_shell_link(const char* path, std::string* target) { return false; }

bool list_folder(const char* folder, FolderVisitor visit, void* user) {
  DIR* dir = ::opendir(folder[0] ? folder : ".");
  if (dir == nullptr) return false;
  while (dirent* entry = ::readdir(dir)) {
    struct stat st;
    bool is_folder = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    if (!visit(entry->d_name, is_folder, user)) break;
  }
  ::closedir(dir);
  return true;
}

bool is_separator(char c) { return c == '/'; }

bool is_absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool make_folder(const char* path) {
  if (::mkdir(path, 0700) != 0 && errno != EEXIST) return false;
  return path_info(path).folder;
}

LockResult lock_file(const char* path, File* file) {
  const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return LockResult::kUnavailable;
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd, F_SETLK, &lock) != 0) {
    const bool held_elsewhere = errno == EACCES || errno == EAGAIN;
    ::close(fd);
    return held_elsewhere ? LockResult::kHeldElsewhere : LockResult::kUnavailable;
  }
  *file = fd;
  return LockResult::kHeld;
}

void* open_runtime_library(const char* name, int major) {
  char file[128];
  if (std::strcmp(name, "SDL2_mixer") == 0) {
    // SDL2_mixer's name for every 2.x release.
    std::snprintf(file, sizeof file, "libSDL2_mixer-2.0.so.0");
  } else {
    std::snprintf(file, sizeof file, "lib%s.so.%d", name, major);
  }
  return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

// ---------------------------------------------------------------------------
// The legacy encoding: two iconv converters from it, one into UTF-16 in the
// machine's byte order (text) and one into UTF-32 (one character at a time).
// ---------------------------------------------------------------------------

namespace {

constexpr char32_t kReplacement = 0xFFFD;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
iconv_t g_to_utf16 = kNoConverter;
iconv_t g_to_utf32 = kNoConverter;

const char* utf16_native() { return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE"; }
const char* utf32_native() { return std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE"; }

void close_converters() {
  if (g_to_utf16 != kNoConverter) iconv_close(g_to_utf16);
  if (g_to_utf32 != kNoConverter) iconv_close(g_to_utf32);
  g_to_utf16 = g_to_utf32 = kNoConverter;
}

void reset(iconv_t cd) { iconv(cd, nullptr, nullptr, nullptr, nullptr); }

}  // namespace

const char* default_legacy_encoding() { return kDefaultLegacyEncoding; }

bool open_legacy(const char* name) {
  close_converters();
  g_to_utf16 = iconv_open(utf16_native(), name);
  g_to_utf32 = iconv_open(utf32_native(), name);
  if (g_to_utf16 == kNoConverter || g_to_utf32 == kNoConverter) {
    close_converters();
    return false;
  }
  return true;
}

int decode_legacy(const char* in, int in_bytes, char16_t* out, int out_units, int* used, int* replaced) {
  iconv_t cd = g_to_utf16;
  if (cd == kNoConverter) {   // no converter at all: every byte beyond ASCII is unknown
    int n = 0;
    for (; n < in_bytes && n < out_units - 1; ++n) {
      uint8_t b = static_cast<uint8_t>(in[n]);
      out[n] = b < 0x80 ? b : static_cast<char16_t>(kReplacement);
      if (b >= 0x80 && replaced != nullptr) ++*replaced;
    }
    out[n] = 0;
    *used = n;
    return n;
  }
  char* ip = const_cast<char*>(in);
  size_t il = static_cast<size_t>(in_bytes);
  char* op = reinterpret_cast<char*>(out);
  size_t ol = static_cast<size_t>(out_units - 1) * 2;
  reset(cd);
  while (il > 0) {
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG || ol < 2) break;   // the buffer is full
    // EILSEQ or EINVAL: this byte starts no character; the next one may.
    char16_t mark = static_cast<char16_t>(kReplacement);
    std::memcpy(op, &mark, 2);
    op += 2, ol -= 2;
    ++ip, --il;
    if (replaced != nullptr) ++*replaced;
    reset(cd);
  }
  int n = static_cast<int>((op - reinterpret_cast<char*>(out)) / 2);
  out[n] = 0;
  *used = static_cast<int>(ip - in);
  return n;
}

int legacy_whole_characters(const char* in, int in_bytes) {
  iconv_t cd = g_to_utf32;
  if (cd == kNoConverter) return in_bytes;
  reset(cd);
  char* ip = const_cast<char*>(in);
  size_t il = static_cast<size_t>(in_bytes);
  char32_t scratch[64];
  while (il > 0) {
    char* op = reinterpret_cast<char*>(scratch);
    size_t ol = sizeof scratch;
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1)) break;
    if (errno == EINVAL) return static_cast<int>(ip - in);   // a character the cut splits
    if (errno == EILSEQ) {
      ++ip, --il;
      reset(cd);
    }
  }
  return in_bytes;
}

// Fonts through fontconfig: a Windows face such as "メイリオ" falls back to
// the system's Japanese face, Noto Sans CJK JP.
bool find_font_file(const char* family, bool bold, char* path, int path_size, int* index) {
  static bool fc_ready = false;
  if (!fc_ready) fc_ready = FcInit();
  if (!fc_ready) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    FcPattern* pattern = FcPatternCreate();
    if (attempt == 0) {
      if (!family || !*family) {
        FcPatternDestroy(pattern);
        continue;
      }
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    } else {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) continue;
    bool family_found = attempt == 1;
    FcChar8* name = nullptr;
    for (int i = 0; !family_found && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
      family_found = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0;
    FcChar8* file = nullptr;
    int face_index = 0;
    if (family_found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &face_index);
      std::snprintf(path, path_size, "%s", reinterpret_cast<const char*>(file));
      *index = face_index;
      FcPatternDestroy(match);
      return true;
    }
    FcPatternDestroy(match);
  }
  return false;
}

int64_t thread_cpu_us() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000;
}

bool display_available() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

const char* hidden_video_driver() { return "offscreen"; }

void set_environment_default(const char* name, const char* value) { setenv(name, value, 0); }

// Programs hold no icons here: the window takes the picture.
int set_window_icon(void* sdl_window, int resource, const char* picture_path) {
  if (sdl_window == nullptr || resource <= 0) return 0;
  SDL_Surface* icon = IMG_Load(picture_path);
  if (icon == nullptr) return 0;
  SDL_SetWindowIcon(static_cast<SDL_Window*>(sdl_window), icon);
  const int size = icon->w;
  SDL_FreeSurface(icon);
  return size;
}

// Touch contacts come as SDL's touch events (input.cpp); the window has no
// tablet settings here.
void window_opened(void* sdl_window) {}
void window_closing() {}
void set_tablet_behaviour(void* sdl_window) {}

}  // namespace os

// ---------------------------------------------------------------------------
// The calls of platform.h that are the system alone.
// ---------------------------------------------------------------------------

// Linux answers as a current Windows would, so that the touch library loads.
double os_version() { return 10.0; }

void raise_priority() {
  // Best effort: an ordinary user may not raise it, and the game runs anyway.
  (void)setpriority(PRIO_PROCESS, 0, -5);
}

void* load_library(const char* path) {
  if (!path || !*path) return nullptr;
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

void* library_symbol(void* library, const char* name) {
  if (!library || !name) return nullptr;
  return dlsym(library, name);
}

void unload_library(void* library) {
  if (library) dlclose(library);
}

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

bool user_data_folder(char* out, int out_size) { return false; }

const char* environment(const char* name) {
  if (name == nullptr || !*name) return nullptr;
  return std::getenv(name);
}

bool change_folder(const char* path) { return path != nullptr && *path && ::chdir(path) == 0; }

std::FILE* open_file(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  return std::fopen(path, mode);
}

}  // namespace plat
