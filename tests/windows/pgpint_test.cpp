// The touch library of Windows. Its source is built into this test program
// as well (POINTGATE_FUNCTIONS_FROM_PROGRAM): the program exports doubles of
// user32's GetPointerType and GetPointerInfo, which that build looks up in the
// program instead. The shipped pointgate.dll is loaded too: its export table,
// and its answers through Wine's or Windows' own pointer functions.
#define GetPointerType system_GetPointerType
#define GetPointerInfo system_GetPointerInfo
#include <windows.h>
#undef GetPointerType
#undef GetPointerInfo

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/drive_run.h"

namespace {

struct Double {
  BOOL type_ok = TRUE;
  POINTER_INPUT_TYPE type = PT_TOUCH;
  BOOL info_ok = TRUE;
  std::vector<UINT32> asked;   // the pointer ids both functions were asked about
} g_double;

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI GetPointerType(UINT32 id, POINTER_INPUT_TYPE* type) {
  g_double.asked.push_back(id);
  if (!g_double.type_ok) return FALSE;
  *type = g_double.type;
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI GetPointerInfo(UINT32 id, POINTER_INFO* info) {
  g_double.asked.push_back(id);
  if (!g_double.info_ok) return FALSE;
  info->pointerType = g_double.type;
  info->pointerId = id;
  info->ptPixelLocationRaw.x = 1234;
  info->ptPixelLocationRaw.y = -56;   // a monitor above the main one
  info->ptPixelLocation.x = 617;      // scaled for the display: not what the game wants
  info->ptPixelLocation.y = -28;
  return TRUE;
}

// This program's build of pgpint.
extern "C" int pgpint(int contact, int update, WPARAM param, int* out_id, int* out_x, int* out_y);

namespace {

TEST(Pgpint, ATouchPointerGivesItsIdAndRawPositionAndNothingElseIsWritten) {
  struct Case {
    const char* what;
    BOOL type_ok;
    POINTER_INPUT_TYPE type;
    BOOL info_ok;
    int id, x, y;   // -1: left as it was
  } cases[] = {
      {"touch", TRUE, PT_TOUCH, TRUE, 0x2A, 1234, -56},
      {"pen", TRUE, PT_PEN, TRUE, -1, -1, -1},
      {"mouse", TRUE, PT_MOUSE, TRUE, -1, -1, -1},
      {"touch pad", TRUE, PT_TOUCHPAD, TRUE, -1, -1, -1},
      {"type query fails", FALSE, PT_TOUCH, TRUE, -1, -1, -1},
      {"information query fails", TRUE, PT_TOUCH, FALSE, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_double = Double{c.type_ok, c.type, c.info_ok, {}};
    int id = -1, x = -1, y = -1;
    // The pointer id is the low word of wParam; the high bits are flags.
    pgpint(1, 0, static_cast<WPARAM>(0xABCD1234002AULL), &id, &x, &y);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    ASSERT_FALSE(g_double.asked.empty());
    for (UINT32 asked : g_double.asked) EXPECT_EQ(asked, 0x2Au);
  }
}

TEST(Pgpint, DownUpdateAndUpOfOneFingerGiveTheSameId) {
  g_double = Double{};
  int ids[3] = {0, 0, 0};
  const int flags[3][2] = {{1, 0}, {1, 1}, {0, 0}};   // contact, update
  for (int i = 0; i < 3; ++i) {
    int x = 0, y = 0;
    pgpint(flags[i][0], flags[i][1], static_cast<WPARAM>(0x00C00007), &ids[i], &x, &y);
  }
  EXPECT_EQ(ids[0], 7);
  EXPECT_EQ(ids[1], 7);
  EXPECT_EQ(ids[2], 7);
}

// --- the shipped DLL -------------------------------------------------------

std::string shipped_library() { return zev2::testing::game_dir() + "/system/plox_sys/pointgate.dll"; }

// Where one of a loaded module's data directories starts (0: it has none).
DWORD directory_address(HMODULE module, int entry) {
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.DataDirectory[entry].VirtualAddress;
}

// The names in a loaded module's export table.
std::vector<std::string> export_names(HMODULE module, DWORD* functions) {
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  const DWORD address = directory_address(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  std::vector<std::string> names;
  *functions = 0;
  if (address == 0) return names;
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + address);
  *functions = exports->NumberOfFunctions;
  const auto* name_rvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.emplace_back(reinterpret_cast<const char*>(base + name_rvas[i]));
  return names;
}

// The DLLs a loaded module imports, in lower case.
std::vector<std::string> imported_dlls(HMODULE module) {
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  const DWORD address = directory_address(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
  std::vector<std::string> dlls;
  if (address == 0) return dlls;
  for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + address);
       entry->Name != 0; ++entry) {
    std::string name = reinterpret_cast<const char*>(base + entry->Name);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    dlls.push_back(name);
  }
  return dlls;
}

// pgpint alone; the pointer functions are looked up at run time, so the DLL
// imports nothing from user32 (it loads on a Windows without them), nothing
// of the game and no MinGW runtime DLL: only the kernel and the C runtime.
TEST(PointgateDll, ExportsPgpintAloneAndImportsOnlyTheKernelAndTheCRuntime) {
  HMODULE dll = LoadLibraryExA(shipped_library().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(dll, nullptr) << shipped_library() << " does not load (error " << GetLastError() << ")";
  DWORD functions = 0;
  const std::vector<std::string> names = export_names(dll, &functions);
  EXPECT_EQ(functions, 1u);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "pgpint");
  for (const std::string& imported : imported_dlls(dll))
    EXPECT_TRUE(imported == "kernel32.dll" || imported == "msvcrt.dll") << imported;
  FreeLibrary(dll);
}

// Wine's pointer functions know no touch pointers (GetPointerType answers
// "mouse"), and on Windows no pointer with this id is down: the DLL answers
// "no touch contact" through the system's own functions and writes nothing.
TEST(PointgateDll, AskingAboutAPointerThatIsNoTouchContactWritesNothing) {
  HMODULE dll = LoadLibraryExA(shipped_library().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(dll, nullptr) << shipped_library();
  using Pgpint = int (*)(int, int, WPARAM, int*, int*, int*);
  FARPROC proc = GetProcAddress(dll, "pgpint");
  ASSERT_NE(proc, nullptr);
  Pgpint shipped;
  std::memcpy(&shipped, &proc, sizeof shipped);
  int id = 0, x = -1, y = -1;
  shipped(1, 0, static_cast<WPARAM>(0x0000F00D), &id, &x, &y);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  FreeLibrary(dll);
}

}  // namespace
