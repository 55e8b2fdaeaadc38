// The programs' entry on Windows. Windows hands main() its arguments in the
// ANSI code page, which cannot hold every folder name; this main() takes the
// command line in UTF-16 and passes it on as UTF-8, the game's own form, to
// the program's main(), which the build renames zev2_main. The game itself
// (built with ZEV2_ENTER_PROGRAM_FOLDER) runs in its own folder, where
// questions/, bgm/, img/ and system/ lie beside zev2.exe, wherever it was
// started from; a folder named on its command line still counts from there.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/platform.h"

int zev2_main(int argc, char** argv);

int main(int, char**) {
  int argc = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; wide != nullptr && i < argc; ++i) {
    char16_t units[4096];
    int n = 0;
    for (const wchar_t* p = wide[i]; *p && n < 4095; ++p) units[n++] = static_cast<char16_t>(*p);
    units[n] = 0;
    std::string utf8(n * 3 + 1, '\0');
    utf8.resize(static_cast<size_t>(plat::utf16_to_utf8(units, utf8.data(), static_cast<int>(utf8.size()))));
    args.push_back(utf8);
  }
  if (wide != nullptr) LocalFree(wide);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
#ifdef ZEV2_ENTER_PROGRAM_FOLDER
  char folder[4096];
  if (plat::program_folder(folder, sizeof folder)) plat::change_folder(folder);
#endif
  return zev2_main(static_cast<int>(args.size()), argv.data());
}
