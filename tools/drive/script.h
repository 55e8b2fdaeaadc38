// The driver's input script: one command a line, "FRAME COMMAND [ARGUMENTS]",
// '#' starts a comment, frames never go back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drive {

enum class Command { kKey, kMouse, kButton, kClick, kTap, kTouch, kPad, kClose, kMaximize, kDate, kShot,
                     kDump, kEnd };

struct ScriptLine {
  int frame = 0;
  Command command = Command::kEnd;
  int a = 0, b = 0, c = 0, d = 0;   // key code / x / id / year ...; meaning by command
  bool down = false;                // key, button, pad: down or up
  bool tap = false;                 // key, pad, touch: down and up within this frame
  uint32_t pad_bit = 0;
  std::string file;                 // shot
};

// Parses the whole script. On a bad line returns false with a message naming
// the line in error.
bool parse_script(const std::string& text, bool gamepad, std::vector<ScriptLine>& out,
                  std::string& error);

// Parses one line (number counts from 1, for the message). A blank or
// comment-only line sets blank and leaves line alone. last_frame is the frame
// of the previous line and becomes this line's frame.
bool parse_script_line(const std::string& text, int number, bool gamepad, int& last_frame,
                       ScriptLine& line, bool& blank, std::string& error);

}  // namespace drive
