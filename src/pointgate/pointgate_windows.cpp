// pointgate.dll: the game's touch library on Windows. Given the wParam of a
// pointer message it tells the game whether the pointer is a touch contact
// and, if so, its pointer id and raw position in screen pixels.
//
// It keeps no state and links against nothing of the game. The two pointer
// functions of user32 (GetPointerType, GetPointerInfo) are looked up by name
// at every call, so the DLL loads on any Windows, even one without them; the
// game calls it only on versions that deliver pointer messages. It exports
// pgpint and nothing else.
//
// The unit tests build this same file into their program with
// POINTGATE_FUNCTIONS_FROM_PROGRAM: the two functions are then taken from the
// test program, which exports doubles of them under the same names.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

using PointerTypeFn = BOOL(WINAPI*)(UINT32 pointer_id, POINTER_INPUT_TYPE* type);
using PointerInfoFn = BOOL(WINAPI*)(UINT32 pointer_id, POINTER_INFO* info);

// The module the pointer functions live in. A process that receives pointer
// messages has a window, so user32 is loaded already; without it there is
// nothing to ask.
HMODULE pointer_module() {
#ifdef POINTGATE_FUNCTIONS_FROM_PROGRAM
  return GetModuleHandleW(nullptr);
#else
  return GetModuleHandleW(L"user32.dll");
#endif
}

template <typename Fn>
Fn lookup(HMODULE module, const char* name) {
  FARPROC proc = GetProcAddress(module, name);
  Fn fn;
  static_assert(sizeof fn == sizeof proc);
  std::memcpy(&fn, &proc, sizeof fn);
  return fn;
}

}  // namespace

// contact and update are the caller's own flags and are not needed here. The
// outputs are written only for a touch contact whose information could be
// read; the caller tells a touch by the pointer id it finds written.
extern "C"
#ifndef POINTGATE_FUNCTIONS_FROM_PROGRAM
    __declspec(dllexport)
#endif
    int pgpint(int contact, int update, WPARAM param, int* out_id, int* out_x, int* out_y) {
  (void)contact;
  (void)update;
  const HMODULE module = pointer_module();
  if (module == nullptr) return 0;
  const auto pointer_type = lookup<PointerTypeFn>(module, "GetPointerType");
  const auto pointer_info = lookup<PointerInfoFn>(module, "GetPointerInfo");
  if (pointer_type == nullptr || pointer_info == nullptr) return 0;
  const UINT32 id = static_cast<UINT32>(param & 0xFFFF);
  POINTER_INPUT_TYPE type = 0;
  if (!pointer_type(id, &type) || type != PT_TOUCH) return 0;
  POINTER_INFO info;
  std::memset(&info, 0, sizeof info);
  if (!pointer_info(id, &info)) return 0;
  *out_id = static_cast<int>(info.pointerId);
  *out_x = static_cast<int>(info.ptPixelLocationRaw.x);
  *out_y = static_cast<int>(info.ptPixelLocationRaw.y);
  return 1;
}
