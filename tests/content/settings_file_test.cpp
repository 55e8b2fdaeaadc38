// The system settings file: the example file, early stops, number lines and
// their 12-unit buffers.
#include "content/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/fixture.h"

namespace zev2 {
namespace {

using test::TempFolder;

// Writes the lines as an ANSI file in a fresh temporary folder and reads it back; a false return
// fails the test, but the settings are still returned.
SystemSettings read(const std::vector<std::string>& lines) {
  TempFolder dir;
  dir.ansi("sys.txt", lines);
  SystemSettings settings;
  EXPECT_TRUE(read_system_settings(settings, dir.str("sys.txt").c_str()));
  return settings;
}

TEST(SystemSettingsFile, TheExampleFile) {
  // Each value sits on the line after its caption, and the colour takes three lines; the
  // one-letter captions in later tests read the same.
  auto s = read({"title", "My Quiz", "suffix", "b", "colour", "20", "40", "60", "start mode", "1"});
  EXPECT_EQ(std::u16string(s.window_title), u"My Quiz");
  EXPECT_EQ(std::u16string(s.version_suffix), u"b");
  EXPECT_EQ(s.background0_red, 20);
  EXPECT_EQ(s.background0_green, 40);
  EXPECT_EQ(s.background0_blue, 60);
  EXPECT_EQ(s.theater_start_mode, 1);
}

TEST(SystemSettingsFile, UnicodeFileReadsTheSame) {
  TempFolder dir;
  dir.utf16("sys.txt", {u"t", u"クイズ", u"s", u"b", u"c", u"1", u"2", u"3", u"m", u"1"});
  SystemSettings s;
  ASSERT_TRUE(read_system_settings(s, dir.str("sys.txt").c_str()));
  EXPECT_EQ(std::u16string(s.window_title), u"クイズ");
  EXPECT_EQ(s.background0_blue, 3);
  EXPECT_EQ(s.theater_start_mode, 1);
}

TEST(SystemSettingsFile, EarlyStopsAndMissingFile) {
  // Stopping after the title leaves the suffix and the colour at their defaults.
  auto two = read({"title", "Only"});
  EXPECT_EQ(std::u16string(two.window_title), u"Only");
  EXPECT_EQ(std::u16string(two.version_suffix), u"X");
  EXPECT_EQ(two.background0_red, 130);

  // An empty title keeps the default and ends the read, so the later colour lines are never used.
  auto empty_title = read({"title", "", "suffix", "b", "c", "1", "2", "3"});
  EXPECT_EQ(std::u16string(empty_title.window_title), u"VKT");
  EXPECT_EQ(empty_title.background0_red, 130);

  // Once the colour caption is read, missing number lines set each colour and the start mode to 0.
  auto five = read({"title", "T", "suffix", "s", "colour"});
  EXPECT_EQ(five.background0_red, 0);
  EXPECT_EQ(five.background0_green, 0);
  EXPECT_EQ(five.background0_blue, 0);
  EXPECT_EQ(five.theater_start_mode, 0);

  SystemSettings missing;
  EXPECT_FALSE(read_system_settings(missing, "/nonexistent/sys.txt"));
  EXPECT_EQ(std::u16string(missing.window_title), u"VKT");
}

TEST(SystemSettingsFile, NumberLines) {
  // 300 and -5 leave the default 130, 12abc gives its leading 12, and a start mode of 2 reads as
  // 0.
  auto s = read({"t", "T", "s", "b", "c", "300", "-5", "12abc", "m", "2"});
  EXPECT_EQ(s.background0_red, 130);
  EXPECT_EQ(s.background0_green, 130);
  EXPECT_EQ(s.background0_blue, 12);
  EXPECT_EQ(s.theater_start_mode, 0);
}

TEST(SystemSettingsFile, LongNumberLineIsSplit) {
  // 11 characters fit the buffer; "234" becomes green and "40" blue.
  auto s = read({"t", "T", "s", "b", "c", "12345678901234", "40", "60", "m", "1"});
  // The first 11 characters, 12345678901, are too large for red; the rest, 234, takes green's line
  // and moves every later value down one line.
  EXPECT_EQ(s.background0_red, 130);
  EXPECT_EQ(s.background0_green, 234);
  EXPECT_EQ(s.background0_blue, 40);
  EXPECT_EQ(s.theater_start_mode, 0);   // line 10 read the caption "m"
}

TEST(SystemSettingsFile, ParseNumber) {
  struct Case {
    const char16_t* text;
    int value;
  };
  // Leading spaces and a sign are accepted, digits stop at the first other character, no digits
  // give 0, and overflow clamps to the int maximum.
  for (Case c : {Case{u"  42", 42}, Case{u"+7x", 7}, Case{u"-5", -5}, Case{u"abc", 0}, Case{u"", 0},
                 Case{u"99999999999999", 2147483647}}) {
    EXPECT_EQ(parse_setting_number(c.text), c.value);
  }
}

}  // namespace
}  // namespace zev2
