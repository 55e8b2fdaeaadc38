// The tests' operating-system helpers (see test_system.h).
#include "support/test_system.h"

#include <cstdlib>

#ifdef _WIN32
#include <stdio.h>
#else
#include <sys/wait.h>
#endif

namespace zev2::testing {

void set_environment(const char* name, const char* value, bool overwrite) {
  // When overwrite is false, an existing value returns here, so the call below can always pass 1.
  if (!overwrite && std::getenv(name) != nullptr) return;
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

void unset_environment(const char* name) {
#ifdef _WIN32
  // On Windows, _putenv_s with an empty value removes the variable.
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

std::filesystem::path utf8_path(const std::string& utf8) {
  // The bytes are copied into a u8string, so the path reads them as UTF-8 and not in the local
  // code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_string(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

void use_offscreen_video() {
#ifndef _WIN32
  set_environment("SDL_VIDEODRIVER", "offscreen", false);
#endif
}

std::FILE* start_command(const std::string& command) {
#ifdef _WIN32
  // Binary mode keeps Windows from translating line endings in the output that is read.
  return _popen(command.c_str(), "rb");
#else
  return popen(command.c_str(), "r");
#endif
}

int finish_command(std::FILE* pipe) {
#ifdef _WIN32
  return _pclose(pipe);
#else
  const int status = pclose(pipe);
  // pclose returns a wait status; a program that did not exit normally, such as one killed by a
  // signal, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

int exit_code(int system_status) {
#ifdef _WIN32
  return system_status;
#else
  return WIFEXITED(system_status) ? WEXITSTATUS(system_status) : -1;
#endif
}

std::string shell_path(const std::string& path) {
#ifdef _WIN32
  // Only Windows gets backslashes and quotes; elsewhere the path goes to the shell unchanged and
  // unquoted.
  std::string p = path;
  for (char& c : p)
    if (c == '/') c = '\\';
  return "\"" + p + "\"";
#else
  return path;
#endif
}

const char* discard_errors() {
#ifdef _WIN32
  return " 2>NUL";
#else
  return " 2>/dev/null";
#endif
}

}  // namespace zev2::testing
