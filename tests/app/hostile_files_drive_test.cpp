// End to end with hostile files: a save of all 0xFF bytes, a save that cannot
// be written, and the temporary files a killed save leaves behind.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/save_file.h"
#include "support/drive_run.h"

namespace {

namespace fs = std::filesystem;
using zev2::testing::dump_int;
using zev2::testing::fresh_game_folder;
using zev2::testing::run_drive;

// A strict reader of one JSON value: true when text is exactly one valid value.
class JsonCheck {
 public:
  explicit JsonCheck(const std::string& text) : s_(text) {}
  // Copies the text and starts reading at byte 0; since i_ is never reset, each JsonCheck gives
  // one call to whole().
  bool whole() {
    space();
    // One value at depth 0, with whitespace skipped on both sides. Success needs every byte used,
    // so for "1 2" the read stops at i_ 2 and fails.
    if (!value(0)) return false;
    space();
    return i_ == s_.size();
  }
  // After a failure this is where reading stopped, at or just past the byte that was rejected; the
  // tests print text around it.
  size_t where() const { return i_; }

 private:
  const std::string s_;
  size_t i_ = 0;

  // Past the end this gives '\0', which no branch accepts, so running out of input ends any loop
  // with false.
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool word(const char* w) {
    const std::string t(w);
    // compare clamps its length to what is left, so a cut-off "tru" at the end compares unequal
    // and fails.
    if (s_.compare(i_, t.size(), t) != 0) return false;
    i_ += t.size();
    return true;
  }
  bool digits() {
    const size_t start = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    // True only if at least one digit was consumed.
    return i_ > start;
  }
  // An optional minus, then either a single 0 or a run of digits. For "01" only the 0 is read, and
  // the caller rejects the leftover 1. A fraction and an exponent each need at least one digit.
  // "-nan" fails because 'n' after the minus is not a digit.
  bool number() {
    if (peek() == '-') ++i_;
    if (peek() == '0') ++i_;
    else if (!digits()) return false;
    if (peek() == '.') {
      ++i_;
      if (!digits()) return false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++i_;
      if (peek() == '+' || peek() == '-') ++i_;
      if (!digits()) return false;
    }
    return true;
  }
  bool string() {
    if (peek() != '"') return false;
    ++i_;
    while (i_ < s_.size()) {
      const unsigned char c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c == '\\') {
        const char e = peek();
        ++i_;
        if (e == 'u') {
          for (int k = 0; k < 4; ++k, ++i_) {
            if (!std::isxdigit(static_cast<unsigned char>(peek()))) return false;
          }
        } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
          return false;
        }
      } else if (c >= 0x80) {
        // UTF-8: a lead byte and its continuation bytes
        const int more = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
        // The upper bound rejects the 0xF5–0xFF leads that got 2 above, such as the lone 0xFF in
        // the test table.
        if (more < 0 || c > 0xF4) return false;
        for (int k = 0; k < more; ++k, ++i_) {
          // Each continuation byte must have the form 10xxxxxx; '\0' past the end fails this test.
          if ((static_cast<unsigned char>(peek()) & 0xC0) != 0x80) return false;
        }
      }
    }
    return false;
  }
  bool value(int depth) {
    // Limits nesting to 64 levels, so deeply nested input fails instead of recursing without
    // bound.
    if (depth > 64) return false;
    space();
    const char c = peek();
    if (c == '{') {
      ++i_;
      space();
      if (peek() == '}') return ++i_, true;
      for (;;) {
        space();
        // Keys must be strings, so {1:2} fails. After a trailing comma, as in {"a":1,}, this sees
        // '}' and fails.
        if (!string()) return false;
        space();
        if (peek() != ':') return false;
        ++i_;
        if (!value(depth + 1)) return false;
        space();
        if (peek() == ',') { ++i_; continue; }
        if (peek() == '}') return ++i_, true;
        return false;
      }
    }
    if (c == '[') {
      ++i_;
      space();
      if (peek() == ']') return ++i_, true;
      for (;;) {
        if (!value(depth + 1)) return false;
        space();
        if (peek() == ',') { ++i_; continue; }
        if (peek() == ']') return ++i_, true;
        return false;
      }
    }
    if (c == '"') return string();
    if (c == 't') return word("true");
    if (c == 'f') return word("false");
    if (c == 'n') return word("null");
    // Any other first byte goes to number(), which rejects bare words such as inf.
    return number();
  }
};

TEST(JsonCheck, TellsValidFromInvalid) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Only the first case is valid. The raw 0xFF inside a string fails the UTF-8 check, and the
  // others fail on -nan, inf, a trailing comma and a leading zero.
  const Case cases[] = {{R"({"a":[1,-2.5e3,null,true],"b":{"c":"x\n"}})", true},
                        {R"({"a":-nan})", false},
                        {R"({"a":inf})", false},
                        {R"({"a":1,})", false},
                        {"{\"a\":\"\xff\"}", false},
                        {R"({"a":01})", false}};
  for (const Case& c : cases) {
    JsonCheck check(c.text);
    EXPECT_EQ(check.whole(), c.valid) << c.text;
  }
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  // Binary mode writes the bytes unchanged and truncates any earlier file.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Every byte 0xFF: every number -1 or NaN, every text unit U+FFFF.
TEST(HostileFiles, AnAllOnesSaveGivesDumpsThatAreJson) {
  const fs::path folder = fresh_game_folder("all_ones_save");
  // The save is exactly kSaveFileBytes long, with every byte 0xFF.
  write_bytes(folder / "system/save_zev2.dat", std::string(zev2::kSaveFileBytes, '\xff'));
  // the title, then the options screen
  const auto run = run_drive(folder, "140 dump\n150 click 29 29\n200 dump\n201 end\n");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  for (const std::string& line : run.dumps) {
    JsonCheck check(line);
    // Shows up to 80 bytes, starting as much as 40 bytes before the failure point.
    EXPECT_TRUE(check.whole()) << "not JSON at byte " << check.where() << ": "
                               << line.substr(check.where() > 40 ? check.where() - 40 : 0, 80);
  }
}

// A save whose effect volume level (settings slot 9) lies outside 0..10 plays
// the effects at the default volume 135; a level in range gives its own.
TEST(HostileFiles, AnEffectVolumeLevelOutOfRangeKeepsTheDefaultVolume) {
  struct Case {
    int32_t level;
    int volume;
  };
  for (const Case c : {Case{15, 135}, Case{-2, 135}, Case{2, 40}}) {
    SCOPED_TRACE(c.level);
    // Each case gets its own folder, so no save carries over between cases.
    const fs::path folder = fresh_game_folder("effect_level_" + std::to_string(c.level));
    std::string bytes(zev2::kSaveFileBytes, '\0');
    constexpr size_t kSettingsOffset = 0xA0;
    const uint32_t level = static_cast<uint32_t>(c.level);
    // Stores the level little-endian in its 4-byte slot after the settings offset; -2 becomes
    // 0xFFFFFFFE, written as FE FF FF FF.
    for (int i = 0; i < 4; ++i) bytes[kSettingsOffset + 4 * zev2::kEffectVolumeSlot + i] = char((level >> (8 * i)) & 0xFF);
    write_bytes(folder / "system/save_zev2.dat", bytes);
    const auto run = run_drive(folder, "140 dump\n141 end\n", "--video none");
    REQUIRE_PLATFORM(run);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(dump_int(run.dumps[0], "effect_volume"), c.volume);
  }
}

// The close button (930, 0) opens the quit dialog; "する" sits at (380, 300),
// "しない" at (580, 300) on a 540-high screen.
constexpr const char* kToQuitDialog = "140 click 940 10\n";

TEST(HostileFiles, AFailedSaveKeepsTheQuitDialogOpenUntilQuitWithoutSaving) {
  const fs::path folder = fresh_game_folder("save_blocked");
  const fs::path save = folder / "system/save_zev2.dat";
  fs::remove(save);
  // With a directory in the file's place every write fails, and the check at the end shows it was
  // left alone.
  fs::create_directories(save / "in_the_way");   // a folder in the file's place
  const std::string script = std::string(kToQuitDialog) +
                             "190 click 380 300\n"
                             "230 dump\n"
                             "240 click 380 300\n"   // try again: fails again
                             "280 dump\n"
                             "290 click 580 300\n"
                             "330 dump\n";
  const auto run = run_drive(folder, script, "--video none --frames 400");
  REQUIRE_PLATFORM(run);
  EXPECT_EQ(run.exit_code, 0);
  // The dump at frame 330 must not appear, because clicking "しない" at frame 290 ends the run before
  // it.
  ASSERT_EQ(run.dumps.size(), 2u) << "the game should end after \"しない\", before frame 330";
  for (const std::string& line : run.dumps) {
    // Both dumps come after a failed "する", one after each attempt, and show the dialog state with
    // no quit and the error set.
    EXPECT_EQ(dump_int(line, "state"), 99) << line;
    EXPECT_EQ(dump_int(line, "quit"), 0);
    EXPECT_EQ(dump_int(line, "save_error"), 1);
  }
  EXPECT_TRUE(fs::is_directory(save));
}

TEST(HostileFiles, ASaveThatWorksReportsNoError) {
  const fs::path folder = fresh_game_folder("save_works");
  // Only one dump is expected: the one at frame 180, before "する" is clicked, so the save at frame
  // 190 must end the run before frame 230.
  const auto run = run_drive(folder, std::string(kToQuitDialog) + "180 dump\n190 click 380 300\n230 dump\n",
                             "--video none --frames 400");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(dump_int(run.dumps[0], "save_error"), 0);
  EXPECT_TRUE(fs::is_regular_file(folder / "system/save_zev2.dat"));
}

TEST(HostileFiles, StartUpRemovesTheTemporaryFilesOfAKilledSave) {
  const fs::path folder = fresh_game_folder("stale_temp");
  const fs::path system = folder / "system";
  // Two files named like leftover temporaries of the game's saves must be removed; the third, with
  // a different suffix, must survive.
  write_bytes(system / "save_zev2.dat.tmpAb12Cd", std::string(1000, 'x'));
  write_bytes(system / "save_gk.dat.tmpZz9Yy8", "half");
  write_bytes(system / "save_zev2.dat.tmp_notes.txt", "mine");   // not one of the game's
  // Starting up and ending at frame 140 is enough for the cleanup to happen.
  const auto run = run_drive(folder, "140 end\n");
  REQUIRE_PLATFORM(run);
  EXPECT_FALSE(fs::exists(system / "save_zev2.dat.tmpAb12Cd"));
  EXPECT_FALSE(fs::exists(system / "save_gk.dat.tmpZz9Yy8"));
  EXPECT_TRUE(fs::exists(system / "save_zev2.dat.tmp_notes.txt"));
}

}  // namespace
