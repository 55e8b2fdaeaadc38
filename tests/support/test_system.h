// What the tests need from the operating system that the C++ library does not
// give the same way on Linux and Windows: environment variables, the video
// driver of a window nobody sees, and running a program with its output read.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace zev2::testing {

// Sets an environment variable for this process (and the programs it starts);
// with overwrite false an existing value stays.
void set_environment(const char* name, const char* value, bool overwrite = true);
void unset_environment(const char* name);

// A path from UTF-8 text and back (with '/' between names, as the game joins
// them), the same on every system: the narrow strings of std::filesystem are
// in the ANSI code page on Windows, while the game takes and gives UTF-8.
std::filesystem::path utf8_path(const std::string& utf8);
std::string utf8_string(const std::filesystem::path& path);

// Asks SDL for its off-screen video driver unless SDL_VIDEODRIVER names one
// already, where the system needs it for a window that is never shown (Linux
// without a display). Windows keeps its own driver, which hides such a window.
void use_offscreen_video();

// Runs a command line through the system's shell with its standard output
// read; the exit code it ended with, -1 when it did not end normally.
std::FILE* start_command(const std::string& command);
int finish_command(std::FILE* pipe);
// The exit code of a program std::system() ran, -1 when it did not end normally.
int exit_code(int system_status);
// A program's path as the shell takes it.
std::string shell_path(const std::string& path);
// The shell's redirection that throws standard error away.
const char* discard_errors();

}  // namespace zev2::testing
