// The operating system on Windows (see os.h): files and folders by their
// UTF-16 names, the legacy encoding as the user's ANSI code page, Meiryo from
// the Windows fonts folder or the Japanese font shipped beside the program,
// and the libraries the game opens at first use from the program's own folder.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>   // the shell-link object (IShellLinkW, IPersistFile)

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>

#include "platform/core.h"
#include "platform/os.h"
#include "platform/platform.h"

namespace plat {
namespace os {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr DWORD kLongPathUnits = 32768;   // the longest path Windows takes

// UTF-8 to UTF-16 for a system call; a byte that is not UTF-8 becomes U+FFFD.
std::wstring wide(const char* utf8) {
  if (utf8 == nullptr || !*utf8) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n);
  w.resize(static_cast<size_t>(n - 1));
  return w;
}

std::string narrow(const wchar_t* w) {
  if (w == nullptr || !*w) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  s.resize(static_cast<size_t>(n - 1));
  return s;
}

HANDLE handle_of(File file) { return reinterpret_cast<HANDLE>(file); }

// The folder of the running program with '/' between names, no trailing '/'.
std::string program_folder_utf8() {
  std::wstring path(kLongPathUnits, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, path.data(), kLongPathUnits);
  if (n == 0 || n >= kLongPathUnits) return {};
  path.resize(n);
  std::string utf8 = narrow(path.c_str());
  for (char& c : utf8)
    if (c == '\\') c = '/';
  size_t slash = utf8.rfind('/');
  return slash == std::string::npos ? std::string() : utf8.substr(0, slash);
}

void* module_symbol(HMODULE module, const char* name) {
  FARPROC proc = GetProcAddress(module, name);
  void* symbol;
  static_assert(sizeof symbol == sizeof proc);
  std::memcpy(&symbol, &proc, sizeof symbol);
  return symbol;
}

}  // namespace

File open_read(const char* path) {
  const std::wstring name = wide(path);
  if (name.empty()) return kNoFile;
  HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return kNoFile;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CloseHandle(h);
    return kNoFile;
  }
  return reinterpret_cast<File>(h);
}

int read(File file, void* data, int bytes) {
  DWORD got = 0;
  if (bytes < 0 || !ReadFile(handle_of(file), data, static_cast<DWORD>(bytes), &got, nullptr)) return -1;
  return static_cast<int>(got);
}

namespace {

bool put_bytes(File file, const void* data, int bytes) {
  const char* p = static_cast<const char*>(data);
  while (bytes > 0) {
    DWORD put = 0;
    if (!WriteFile(handle_of(file), p, static_cast<DWORD>(bytes), &put, nullptr) || put == 0) return false;
    p += put;
    bytes -= static_cast<int>(put);
  }
  return true;
}

void set_fault_error(Injected fault) {
  SetLastError(fault == Injected::kDiskFull ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
}

// A covered call under an armed fault plan: true when it is to fail, with
// the system's last error set; a crash ends the process here.
bool faulted(FileCall call, File file) {
  const Injected fault = inject(call, file);
  if (fault == Injected::kCrash) end_process_now(kFileFaultCrashStatus);
  if (fault == Injected::kNone) return false;
  set_fault_error(fault);
  return true;
}

}  // namespace

bool write_all(File file, const void* data, int bytes) {
  if (g_faults != nullptr) {
    const Injected fault = inject(FileCall::kWrite, file);
    if (fault != Injected::kNone) {
      // a full disk takes the bytes it has room for; a crash comes in the middle
      if (fault != Injected::kIoError) put_bytes(file, data, bytes / 2);
      if (fault == Injected::kCrash) end_process_now(kFileFaultCrashStatus);
      set_fault_error(fault);
      return false;
    }
  }
  return put_bytes(file, data, bytes);
}

bool rewind(File file) {
  LARGE_INTEGER start;
  start.QuadPart = 0;
  return SetFilePointerEx(handle_of(file), start, nullptr, FILE_BEGIN) != 0;
}

bool flush(File file) {
  if (g_faults != nullptr && faulted(FileCall::kFlush, file)) return false;
  return FlushFileBuffers(handle_of(file)) != 0;
}

bool close(File file) {
  if (g_faults != nullptr && faulted(FileCall::kClose, file)) {
    CloseHandle(handle_of(file));   // a failed close still lets the handle go
    return false;
  }
  return CloseHandle(handle_of(file)) != 0;
}

File create_temp(const char* path, int mode, std::string* temp) {
  (void)mode;   // Windows files have no permission bits to copy
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static uint32_t counter = 0;
  uint64_t state = GetTickCount64() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    state = state * 6364136223846793005ull + 1442695040888963407ull + ++counter;
    char unique[7];
    uint64_t bits = state >> 16;
    for (int i = 0; i < 6; ++i, bits /= 62) unique[i] = kLetters[bits % 62];
    unique[6] = 0;
    *temp = std::string(path) + ".tmp" + unique;
    HANDLE h = CreateFileW(wide(temp->c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      if (g_faults != nullptr) note_temp_file(reinterpret_cast<File>(h));
      return reinterpret_cast<File>(h);
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return kNoFile;
}

int file_mode(const char* path, int fallback) { return fallback; }

// The move writes through: it returns once the rename is on the disk, so the
// folder's sync that follows it on Linux has nothing left to do here. It is
// still a covered call, so that a save makes the same calls on both systems.
bool replace_file(const char* temp, const char* path) {
  if (g_faults != nullptr && faulted(FileCall::kRename, kNoFile)) return false;
  if (!MoveFileExW(wide(temp).c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return false;
  return g_faults == nullptr || !faulted(FileCall::kFolderSync, kNoFile);
}

[[noreturn]] void end_process_now(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));   // not reached
}

bool remove_file(const char* path) { return DeleteFileW(wide(path).c_str()) != 0; }

PathInfo path_info(const char* path, bool follow_links) {
  PathInfo info;
  const std::wstring name = wide(path);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (name.empty() || !GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return info;
  info.exists = true;
  const DWORD a = data.dwFileAttributes;
  info.link = !follow_links && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  info.folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0 && !info.link;
  info.regular = !info.folder && !info.link && (a & FILE_ATTRIBUTE_DEVICE) == 0;
  info.size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  return info;
}

// Symbolic links are not shortcuts on Windows: a shortcut is a shell link
// (read_shell_link below) or a text shortcut (files.cpp).
bool read_link(const char* path, std::string* target) { return false; }

bool list_folder(const char* folder, FolderVisitor visit, void* user) {
  std::wstring pattern = wide(folder[0] ? folder : ".");
  pattern += L"/*";
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;   // an empty drive
  do {
    const std::string name = narrow(found.cFileName);
    if (!visit(name.c_str(), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, user)) break;
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return true;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_absolute(const std::string& path) {
  if (!path.empty() && is_separator(path[0])) return true;
  const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive && path[1] == ':' && is_separator(path[2]);
}

bool make_folder(const char* path) {
  CreateDirectoryW(wide(path).c_str(), nullptr);
  return path_info(path).folder;
}

LockResult lock_file(const char* path, File* file) {
  // Shared for reading and writing, so that the lock below (not the open)
  // decides; the system releases a lock of a process that ends.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LockResult::kUnavailable;
  OVERLAPPED at = {};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const bool held_elsewhere = GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(h);
    return held_elsewhere ? LockResult::kHeldElsewhere : LockResult::kUnavailable;
  }
  *file = reinterpret_cast<File>(h);
  return LockResult::kHeld;
}

void* open_runtime_library(const char* name, int major) {
  char file[128];
  if (std::strcmp(name, "SDL2_mixer") == 0) {
    std::snprintf(file, sizeof file, "SDL2_mixer.dll");
  } else {
    std::snprintf(file, sizeof file, "%s-%d.dll", name, major);
  }
  // By its full path in the program's folder, never from the search path; the
  // libraries it needs in turn are found there too.
  const std::string full = program_folder_utf8() + "/" + file;
  std::wstring path = wide(full.c_str());
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return reinterpret_cast<void*>(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

// ---------------------------------------------------------------------------
// The legacy encoding: a Windows code page, the user's ANSI one unless named.
// Text is decoded a character at a time so that a byte that starts no
// character becomes U+FFFD and the next byte is tried, as on Linux.
// ---------------------------------------------------------------------------

namespace {

struct CodePage {
  bool open = false;
  UINT number = 0;
  int max_bytes = 1;   // bytes of the longest character
};
CodePage g_code_page;

bool equal_ignoring_case(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
    char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// A number after a prefix ("CP932", "windows-1252"); 0 when it is not one.
UINT number_after(const char* name, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (std::strlen(name) <= n) return 0;
  std::string head(name, n);
  if (!equal_ignoring_case(head.c_str(), prefix)) return 0;
  UINT value = 0;
  for (const char* p = name + n; *p; ++p) {
    if (*p < '0' || *p > '9' || value > 99999) return 0;
    value = value * 10 + static_cast<UINT>(*p - '0');
  }
  return value;
}

// The code page an encoding name stands for; 0 when unknown.
UINT code_page_of(const char* name) {
  struct Alias {
    const char* name;
    UINT code_page;
  };
  static const Alias kAliases[] = {
      {"SHIFT_JIS", 932}, {"SHIFT-JIS", 932}, {"SJIS", 932},     {"MS932", 932},    {"WINDOWS-31J", 932},
      {"EUC-JP", 20932},  {"UTF-8", 65001},   {"GBK", 936},      {"BIG5", 950},     {"EUC-KR", 949},
      {"ISO-8859-1", 28591}, {"LATIN1", 28591}, {"US-ASCII", 20127},
  };
  for (const Alias& a : kAliases)
    if (equal_ignoring_case(name, a.name)) return a.code_page;
  for (const char* prefix : {"CP", "WINDOWS-", "MS", "IBM"})
    if (UINT n = number_after(name, prefix)) return n;
  return 0;
}

// Decodes the character of `bytes` bytes at p when it is one: the UTF-16
// units it gives (1 or 2, stored in units), 0 when it is not a character.
int decode_one(const char* p, int bytes, wchar_t units[2]) {
  int n = MultiByteToWideChar(g_code_page.number, MB_ERR_INVALID_CHARS, p, bytes, units, 2);
  return n > 0 && n <= 2 ? n : 0;
}

// The length of the character at p[0..left-1]: its bytes (units decoded
// into units), 0 when the bytes start no character, -1 when left cuts off
// what would be one.
int character_at(const char* p, int left, wchar_t units[2], int* unit_count) {
  const UINT cp = g_code_page.number;
  if (g_code_page.max_bytes == 2) {
    int length = IsDBCSLeadByteEx(cp, static_cast<BYTE>(p[0])) ? 2 : 1;
    if (length > left) return -1;
    *unit_count = decode_one(p, length, units);
    return *unit_count > 0 ? length : 0;
  }
  for (int length = 1; length <= g_code_page.max_bytes; ++length) {
    if (length > left) return -1;
    *unit_count = decode_one(p, length, units);
    if (*unit_count > 0) return length;
  }
  return 0;
}

}  // namespace

const char* default_legacy_encoding() {
  static char name[16];
  std::snprintf(name, sizeof name, "CP%u", GetACP());
  return name;
}

bool open_legacy(const char* name) {
  g_code_page = CodePage{};
  const UINT cp = name != nullptr ? code_page_of(name) : 0;
  CPINFO info;
  if (cp == 0 || !IsValidCodePage(cp) || !GetCPInfo(cp, &info)) return false;
  g_code_page = CodePage{true, cp, static_cast<int>(info.MaxCharSize)};
  return true;
}

int decode_legacy(const char* in, int in_bytes, char16_t* out, int out_units, int* used, int* replaced) {
  int n = 0;
  int i = 0;
  while (i < in_bytes && n < out_units - 1) {
    const uint8_t b = static_cast<uint8_t>(in[i]);
    if (b < 0x80) {
      out[n++] = b;   // every code page named here keeps ASCII as it is
      ++i;
      continue;
    }
    wchar_t units[2];
    int count = 0;
    int length = g_code_page.open ? character_at(in + i, in_bytes - i, units, &count) : 0;
    if (length <= 0) {   // starts no character (or one the end cuts off)
      out[n++] = kReplacement;
      if (replaced != nullptr) ++*replaced;
      ++i;
      continue;
    }
    if (n + count > out_units - 1) break;
    for (int k = 0; k < count; ++k) out[n++] = static_cast<char16_t>(units[k]);
    i += length;
  }
  out[n] = 0;
  *used = i;
  return n;
}

int legacy_whole_characters(const char* in, int in_bytes) {
  if (!g_code_page.open) return in_bytes;
  int i = 0;
  while (i < in_bytes) {
    wchar_t units[2];
    int count = 0;
    int length = static_cast<uint8_t>(in[i]) < 0x80 ? 1 : character_at(in + i, in_bytes - i, units, &count);
    if (length < 0) return i;   // a character the cut splits
    i += length > 0 ? length : 1;
  }
  return in_bytes;
}

// ---------------------------------------------------------------------------
// Fonts: the faces the game names, from the Windows fonts folder; otherwise
// the Japanese font shipped beside the program (fonts/ next to zev2.exe).
// ---------------------------------------------------------------------------

bool find_font_file(const char* family, bool bold, char* path, int path_size, int* index) {
  struct WindowsFace {
    const char* family;
    const char* regular;   // file names in the Windows fonts folder
    const char* bold;
  };
  static const WindowsFace kFaces[] = {
      {"メイリオ", "meiryo.ttc", "meiryob.ttc"},
      {"Meiryo", "meiryo.ttc", "meiryob.ttc"},
      {"ＭＳ ゴシック", "msgothic.ttc", "msgothic.ttc"},
      {"MS Gothic", "msgothic.ttc", "msgothic.ttc"},
  };
  auto use = [&](const std::string& file) {
    if (!path_info(file.c_str()).regular || static_cast<int>(file.size()) >= path_size) return false;
    std::memcpy(path, file.c_str(), file.size() + 1);
    *index = 0;
    return true;
  };
  wchar_t windows[MAX_PATH];
  UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  if (family != nullptr && n > 0 && n < MAX_PATH) {
    const std::string fonts = narrow(windows) + "\\Fonts\\";
    for (const WindowsFace& face : kFaces) {
      if (std::strcmp(face.family, family) != 0) continue;
      if ((bold && use(fonts + face.bold)) || use(fonts + face.regular)) return true;
    }
  }
  const std::string beside = program_folder_utf8() + "/fonts/";
  const char* wanted = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
  const char* other = bold ? "NotoSansCJK-Regular.ttc" : "NotoSansCJK-Bold.ttc";
  return use(beside + wanted) || use(beside + other);
}

int64_t thread_cpu_us() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  auto us = [](const FILETIME& f) {   // 100 ns units
    return static_cast<int64_t>((static_cast<uint64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 10);
  };
  return us(kernel) + us(user);
}

bool display_available() { return true; }

const char* hidden_video_driver() { return nullptr; }

void set_environment_default(const char* name, const char* value) {
  if (std::getenv(name) == nullptr) _putenv_s(name, value);
}

// ---------------------------------------------------------------------------
// Shortcuts made by the shell: "*.lnk" files read through the shell-link
// object, as Explorer's own "Create shortcut" writes them.
// ---------------------------------------------------------------------------

namespace {

// A shell link begins with its header size (0x4C) and the shell link's class
// id {00021401-0000-0000-C000-000000000046}. Only such files go to the shell:
// a text shortcut, an empty file or anything else is never handed to it.
constexpr unsigned char kShellLinkHeader[20] = {0x4C, 0, 0, 0, 0x01, 0x14, 0x02, 0, 0, 0,
                                                0,    0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

bool has_shell_link_header(const char* path) {
  File file = open_read(path);
  if (file == kNoFile) return false;
  unsigned char head[sizeof kShellLinkHeader] = {};
  const int n = read(file, head, sizeof head);
  close(file);
  return n == static_cast<int>(sizeof head) && std::memcmp(head, kShellLinkHeader, sizeof head) == 0;
}

// Loads the link and asks for its path (a buffer of MAX_PATH units, no
// flags). The caller has COM initialised.
bool shell_link_path(const std::wstring& file_name, wchar_t (&found)[MAX_PATH]) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  bool ok = false;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    ok = SUCCEEDED(file->Load(file_name.c_str(), STGM_READ)) &&
         link->GetPath(found, MAX_PATH, nullptr, 0) == S_OK && found[0] != 0;
    file->Release();
  }
  link->Release();
  return ok;
}

}  // namespace

bool read_shell_link(const char* path, std::string* target) {
  if (path == nullptr || target == nullptr || !has_shell_link_header(path)) return false;
  // The shell loads a link by its full name.
  const std::wstring name = wide(path);
  std::wstring full(kLongPathUnits, L'\0');
  const DWORD n = GetFullPathNameW(name.c_str(), kLongPathUnits, full.data(), nullptr);
  if (n == 0 || n >= kLongPathUnits) return false;
  full.resize(n);
  // COM for this call only: initialised here and released again, so the
  // thread is left as it was found. A thread that already runs COM in the
  // other model (RPC_E_CHANGED_MODE) can still make the object.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  wchar_t found[MAX_PATH] = {};
  const bool ok = (SUCCEEDED(init) || init == RPC_E_CHANGED_MODE) && shell_link_path(full, found);
  if (SUCCEEDED(init)) CoUninitialize();
  if (!ok) return false;
  found[MAX_PATH - 1] = 0;
  *target = narrow(found);
  for (char& c : *target)
    if (c == '\\') c = '/';
  return !target->empty();
}

// ---------------------------------------------------------------------------
// The game window's own messages: its pointer messages reach the window hook
// through SDL's Windows message hook, which sees every message SDL's pump
// takes from the queue, before SDL handles it. Windows sends two of them to
// the window procedure instead of posting them (leave, and capture changed
// when another window takes the pointer, after which no up comes): those
// the window procedure hears of, placed in front of SDL's. And the window's
// tablet behaviour.
// ---------------------------------------------------------------------------

namespace {

HWND g_game_window = nullptr;
WNDPROC g_sdl_procedure = nullptr;   // SDL's window procedure, called after ours

// The pointer messages Windows sends rather than posts (a leave of a mouse
// pointer is posted, and comes through the procedure as well when dispatched).
bool sent_pointer_message(UINT message) {
  return message == WM_POINTERLEAVE || message == WM_POINTERCAPTURECHANGED;
}

HWND native_window(void* sdl_window) {
  if (sdl_window == nullptr) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdl_window), &info) || info.subsystem != SDL_SYSWM_WINDOWS)
    return nullptr;
  return info.info.win.window;
}

// The pointer messages the hook hears of; false for every other message.
bool pointer_message(UINT message, WindowMessage* kind) {
  switch (message) {
    case WM_POINTERUPDATE:
    case WM_NCPOINTERUPDATE: *kind = WindowMessage::kPointerUpdate; return true;
    case WM_POINTERDOWN:
    case WM_NCPOINTERDOWN: *kind = WindowMessage::kPointerDown; return true;
    case WM_POINTERUP:
    case WM_NCPOINTERUP: *kind = WindowMessage::kPointerUp; return true;
    case WM_POINTERLEAVE: *kind = WindowMessage::kPointerLeave; return true;
    case WM_POINTERCAPTURECHANGED: *kind = WindowMessage::kPointerCaptureChanged; return true;
    default: return false;
  }
}

// The window's icons: the program's icon resource at the sizes Windows shows
// for the window's display scaling (the large one for Alt+Tab, the small one
// for the title bar and the taskbar). The per-monitor scaling functions exist
// from Windows 10 (1607) on; before, the system-wide sizes serve.
int g_icon_resource = 0;
HICON g_icons[2] = {nullptr, nullptr};   // large, small: destroyed when replaced

int icon_size_for(HWND window, int metric) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto dpi_for_window =
      reinterpret_cast<DpiForWindow>(user32 ? module_symbol(user32, "GetDpiForWindow") : nullptr);
  const auto metrics_for_dpi =
      reinterpret_cast<MetricsForDpi>(user32 ? module_symbol(user32, "GetSystemMetricsForDpi") : nullptr);
  const UINT dpi = dpi_for_window ? dpi_for_window(window) : 0;
  const int size = dpi != 0 && metrics_for_dpi ? metrics_for_dpi(metric, dpi) : GetSystemMetrics(metric);
  return size > 0 ? size : (metric == SM_CXICON ? 32 : 16);
}

int give_window_icons(HWND window) {
  if (window == nullptr || g_icon_resource <= 0) return 0;
  const HINSTANCE program = GetModuleHandleW(nullptr);
  const int sizes[2] = {icon_size_for(window, SM_CXICON), icon_size_for(window, SM_CXSMICON)};
  const WPARAM kinds[2] = {ICON_BIG, ICON_SMALL};
  int given = 0;
  for (int i = 0; i < 2; ++i) {
    // The resource's image closest to the size, scaled when none fits.
    HICON icon = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(g_icon_resource), IMAGE_ICON,
                                               sizes[i], sizes[i], LR_DEFAULTCOLOR));
    if (icon == nullptr) continue;
    SendMessageW(window, WM_SETICON, kinds[i], reinterpret_cast<LPARAM>(icon));
    if (g_icons[i] != nullptr) DestroyIcon(g_icons[i]);
    g_icons[i] = icon;
    if (i == 0) given = sizes[i];
  }
  return given;
}

// Hears of a queued message and lets SDL handle it as usual afterwards.
void SDLCALL on_window_message(void* user, void* hwnd, unsigned int message, Uint64 wparam, Sint64 lparam) {
  WindowMessage kind;
  if (g_game_window == nullptr || hwnd != g_game_window || sent_pointer_message(message) ||
      !pointer_message(message, &kind))
    return;
  core::send_window_message(kind, wparam);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowMessage kind;
  if (window == g_game_window && sent_pointer_message(message) && pointer_message(message, &kind))
    core::send_window_message(kind, wparam);
  // Moved to a display of another scaling: icons of that display's sizes.
  if (window == g_game_window && message == WM_DPICHANGED) give_window_icons(window);
  return CallWindowProcW(g_sdl_procedure, window, message, wparam, lparam);
}

}  // namespace

void window_opened(void* sdl_window) {
  g_game_window = native_window(sdl_window);
  SDL_SetWindowsMessageHook(on_window_message, nullptr);
  if (g_game_window != nullptr) {
    g_sdl_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_game_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(window_procedure)));
  }
}

void window_closing() {
  SDL_SetWindowsMessageHook(nullptr, nullptr);
  if (g_game_window != nullptr && g_sdl_procedure != nullptr)
    SetWindowLongPtrW(g_game_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_sdl_procedure));
  g_sdl_procedure = nullptr;
  g_game_window = nullptr;
}

int set_window_icon(void* sdl_window, int resource, const char* picture_path) {
  g_icon_resource = resource;
  return give_window_icons(native_window(sdl_window));
}

void set_tablet_behaviour(void* sdl_window) {
  const HWND window = native_window(sdl_window);
  if (window == nullptr) return;
  // The sum of the tablet flags that switch off press-and-hold (0x1), pen-tap
  // (0x8) and pen-barrel (0x10) feedback, forcing the touch keyboard on
  // (0x100) and off (0x200), the touch switch (0x8000), flicks (0x10000),
  // smooth scrolling (0x80000) and flick fallback keys (0x100000).
  constexpr uintptr_t kTabletFlags = 0x1 + 0x8 + 0x10 + 0x100 + 0x200 + 0x8000 + 0x10000 + 0x80000 + 0x100000;
  static_assert(kTabletFlags == 0x00198319);
  static const wchar_t kProperty[] = L"MicrosoftTabletPenServiceProperty";
  const ATOM atom = GlobalAddAtomW(kProperty);
  SetPropW(window, kProperty, reinterpret_cast<HANDLE>(kTabletFlags));
  if (atom != 0) GlobalDeleteAtom(atom);
  // Not a touch window: touch contacts come as pointer messages.
  UnregisterTouchWindow(window);
}

}  // namespace os

// ---------------------------------------------------------------------------
// The calls of platform.h that are the system alone.
// ---------------------------------------------------------------------------

double os_version() {
  // GetVersionEx answers what the program's manifest allows; ntdll tells the truth.
  using GetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  void* symbol = ntdll ? os::module_symbol(ntdll, "RtlGetVersion") : nullptr;
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
  if (symbol == nullptr || reinterpret_cast<GetVersionFn>(symbol)(&v) != 0) return 10.0;
  return v.dwMajorVersion + (v.dwMinorVersion < 10 ? v.dwMinorVersion / 10.0 : 0.0);
}

void raise_priority() { SetPriorityClass(GetCurrentProcess(), ABOVE_NORMAL_PRIORITY_CLASS); }

void* load_library(const char* path) {
  if (!path || !*path) return nullptr;
  // By its full path only, never from the search path; a file that is no
  // DLL (or a broken one) fails without a message box.
  const std::wstring name = os::wide(path);
  std::wstring full(os::kLongPathUnits, L'\0');
  const DWORD n = GetFullPathNameW(name.c_str(), os::kLongPathUnits, full.data(), nullptr);
  if (n == 0 || n >= os::kLongPathUnits) return nullptr;
  full.resize(n);
  for (wchar_t& c : full)
    if (c == L'/') c = L'\\';
  DWORD previous_mode = 0;
  const bool quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_mode) != 0;
  HMODULE library = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (quiet) SetThreadErrorMode(previous_mode, nullptr);
  return reinterpret_cast<void*>(library);
}

void* library_symbol(void* library, const char* name) {
  if (!library || !name) return nullptr;
  return os::module_symbol(static_cast<HMODULE>(library), name);
}

void unload_library(void* library) {
  if (library) FreeLibrary(static_cast<HMODULE>(library));
}

bool program_folder(char* out, int out_size) {
  if (out == nullptr || out_size < 2) return false;
  const std::string folder = os::program_folder_utf8();
  if (folder.empty() || folder.size() + 1 > static_cast<size_t>(out_size)) return false;
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return true;
}

// Local AppData, asked of the shell; %LOCALAPPDATA% when the shell cannot say.
bool user_data_folder(char* out, int out_size) {
  if (out == nullptr || out_size < 2) return false;
  std::string folder;
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known)) && known != nullptr)
    folder = os::narrow(known);
  CoTaskMemFree(known);
  if (folder.empty()) {
    const wchar_t* value = _wgetenv(L"LOCALAPPDATA");
    if (value != nullptr) folder = os::narrow(value);
  }
  for (char& c : folder)
    if (c == '\\') c = '/';
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!os::is_absolute(folder) || folder.size() + 1 > static_cast<size_t>(out_size)) return false;
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return true;
}

const char* environment(const char* name) {
  if (name == nullptr || !*name) return nullptr;
  const wchar_t* value = _wgetenv(os::wide(name).c_str());
  if (value == nullptr) return nullptr;
  // The UTF-8 forms live as long as the program; each name keeps one.
  static std::mutex lock;
  static std::map<std::string, std::string> values;
  std::lock_guard<std::mutex> hold(lock);
  std::string& kept = values[name];
  const std::string now = os::narrow(value);
  if (kept != now) kept = now;
  return kept.c_str();
}

bool change_folder(const char* path) {
  return path != nullptr && *path && SetCurrentDirectoryW(os::wide(path).c_str()) != 0;
}

std::FILE* open_file(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  return _wfopen(os::wide(path).c_str(), os::wide(mode).c_str());
}

}  // namespace plat
