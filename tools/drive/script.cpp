// Parsing the driver's script.
#include "script.h"

#include <sstream>

#include "platform/platform.h"

namespace drive {
namespace {

// Accepts a word only if std::stoi consumes all of it, so "12x" fails; the exceptions stoi throws
// for non-numbers or values outside int range become false.
bool parse_int(const std::string& word, int& value) {
  if (word.empty()) return false;
  size_t used = 0;
  try {
    value = std::stoi(word, &used);
  } catch (...) {
    return false;
  }
  return used == word.size();
}

bool parse_updown(const std::string& word, bool& down) {
  if (word == "down") down = true;
  else if (word == "up") down = false;
  else return false;
  return true;
}

// Returns 0 for an unknown name, which the caller treats as an error. Numbered buttons shift from
// 0x10: button 1 gives 0x10, button 2 gives 0x20, and button 12 gives 0x10 << 11 = 0x8000.
uint32_t pad_bit_by_name(const std::string& name) {
  if (name == "UP") return 0x8;
  if (name == "DOWN") return 0x1;
  if (name == "LEFT") return 0x2;
  if (name == "RIGHT") return 0x4;
  int k = 0;
  if (parse_int(name, k) && k >= 1 && k <= 12) return 0x10u << (k - 1);
  return 0;
}

// Parses one command's words into line; returns an empty string or what is wrong.
std::string parse_command(const std::vector<std::string>& w, bool gamepad, ScriptLine& line) {
  // w[0] holds the frame and w[1] the command name, so args counts only the words after them; the
  // caller guarantees at least two words.
  const std::string& name = w[1];
  const size_t args = w.size() - 2;
  auto need = [&](size_t n) { return args == n ? std::string() : name + " takes " + std::to_string(n) + " argument(s)"; };
  // Parses consecutive words, starting at index from, into each target in order, and stops at the
  // first word that is not an integer.
  auto ints = [&](size_t from, std::initializer_list<int*> out) {
    size_t i = from;
    for (int* v : out) {
      if (!parse_int(w[i++], *v)) return false;
    }
    return true;
  };
  if (name == "key") {
    line.command = Command::kKey;
    // The argument count is checked before w[2] or w[3] is read, so the indexing below stays in
    // range.
    if (auto e = need(2); !e.empty()) return e;
    line.a = plat::key_code_by_name(w[2].c_str());
    if (line.a < 0) return "unknown key " + w[2];
    // A tap leaves down false; the runner presses and then releases the key before the same
    // frame's poll.
    if (w[3] == "tap") line.tap = true;
    else if (!parse_updown(w[3], line.down)) return "key wants down, up or tap";
  } else if (name == "mouse" || name == "click" || name == "tap") {
    line.command = name == "mouse" ? Command::kMouse : name == "click" ? Command::kClick : Command::kTap;
    if (auto e = need(2); !e.empty()) return e;
    if (!ints(2, {&line.a, &line.b})) return name + " wants X Y";
  } else if (name == "button") {
    line.command = Command::kButton;
    if (auto e = need(1); !e.empty()) return e;
    if (!parse_updown(w[2], line.down)) return "button wants down or up";
  } else if (name == "touch") {
    line.command = Command::kTouch;
    if (auto e = need(4); !e.empty()) return e;
    if (!parse_int(w[2], line.a)) return "touch wants an ID";
    // Touch phases are encoded as up 0, down 1 and move 2; tap sets the tap flag and leaves b at
    // 0.
    if (w[3] == "down") line.b = 1;
    else if (w[3] == "move") line.b = 2;
    else if (w[3] == "up") line.b = 0;
    else if (w[3] == "tap") line.tap = true;
    else return "touch wants down, move, up or tap";
    if (!ints(4, {&line.c, &line.d})) return "touch wants X Y";
  } else if (name == "pad") {
    line.command = Command::kPad;
    if (auto e = need(2); !e.empty()) return e;
    // This is checked after the argument count, so a pad line with the wrong number of words
    // reports the count error first, even without --gamepad.
    if (!gamepad) return "pad needs --gamepad";
    line.pad_bit = pad_bit_by_name(w[2]);
    if (line.pad_bit == 0) return "unknown pad button " + w[2];
    if (w[3] == "tap") line.tap = true;
    else if (!parse_updown(w[3], line.down)) return "pad wants down, up or tap";
  } else if (name == "close" || name == "maximize" || name == "dump" || name == "end") {
    line.command = name == "close" ? Command::kClose
                   : name == "maximize" ? Command::kMaximize
                   : name == "dump" ? Command::kDump : Command::kEnd;
    // These commands take no arguments, so the count check is the whole outcome.
    return need(0);
  } else if (name == "date") {
    line.command = Command::kDate;
    if (auto e = need(3); !e.empty()) return e;
    if (!ints(2, {&line.a, &line.b, &line.c})) return "date wants Y M D";
  } else if (name == "shot") {
    line.command = Command::kShot;
    if (auto e = need(1); !e.empty()) return e;
    line.file = w[2];
  } else {
    return "unknown command " + name;
  }
  return {};
}

}  // namespace

bool parse_script_line(const std::string& text, int number, bool gamepad, int& last_frame,
                       ScriptLine& line, bool& blank, std::string& error) {
  std::string raw = text;
  blank = false;
  // Everything from the first '#' onward is ignored, so a line with only a comment or whitespace
  // counts as blank.
  if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
  std::istringstream words_in(raw);
  std::vector<std::string> words;
  for (std::string word; words_in >> word;) words.push_back(word);
  // A blank line succeeds without touching line or last_frame.
  if (words.empty()) {
    blank = true;
    return true;
  }
  auto fail = [&](const std::string& why) {
    error = "script line " + std::to_string(number) + ": " + why;
    return false;
  };
  line = ScriptLine();
  if (!parse_int(words[0], line.frame) || line.frame < 0) return fail("bad frame " + words[0]);
  // Frames may repeat but never decrease: after frame 10, another 10 is accepted and 9 fails.
  if (line.frame < last_frame) return fail("frame goes back");
  if (words.size() < 2) return fail("missing command");
  if (const std::string why = parse_command(words, gamepad, line); !why.empty()) return fail(why);
  // last_frame advances only on success, so a rejected line does not move the ordering check.
  last_frame = line.frame;
  return true;
}

bool parse_script(const std::string& text, bool gamepad, std::vector<ScriptLine>& out,
                  std::string& error) {
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  int last_frame = 0;
  // number counts every physical line, including blank ones, so error messages match line
  // positions in the text.
  while (std::getline(lines, raw)) {
    ScriptLine line;
    bool blank = false;
    // Parsing stops at the first bad line, and out keeps the lines already pushed.
    if (!parse_script_line(raw, ++number, gamepad, last_frame, line, blank, error)) return false;
    if (!blank) out.push_back(line);
  }
  return true;
}

}  // namespace drive
