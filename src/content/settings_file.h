// The system settings file "system/plox_sys/sys.txt": ten lines the person
// installing the game may edit (window title, version suffix, colour of
// background 0, theater start mode). Read once at start-up, never written.
// Its text may be UTF-16, UTF-8 (with or without its mark) or the legacy
// encoding, told apart as for question files (platform.h).
#pragma once

namespace zev2 {

constexpr const char* kSystemSettingsPath = "system/plox_sys/sys.txt";
constexpr int kSettingsTextUnits = 500;   // title and suffix buffers
constexpr int kSettingsLineUnits = 100;   // read buffer of the text lines
constexpr int kSettingsNumberUnits = 12;  // read buffer of the number lines

struct SystemSettings {
  char16_t window_title[kSettingsTextUnits] = u"VKT";
  char16_t version_suffix[kSettingsTextUnits] = u"X";
  int background0_red = 130;
  int background0_green = 130;
  int background0_blue = 130;
  int theater_start_mode = 0;   // 0 or 1
};

constexpr int kSettingsReads = 10;        // lines read at most

// What reading the file met, for the content checker: the file's encoding
// and the lines holding bytes that did not decode (each shown as U+FFFD).
struct SettingsReport {
  const char* encoding = "";               // "UTF-16", "UTF-8 with mark", "UTF-8" or the legacy one
  int undecodable = 0;                     // lines listed below, 0..10
  int line[kSettingsReads] = {};           // line number in the file, from 1
  int bytes[kSettingsReads] = {};          // bytes of that line that did not decode
};

// Reads the file over the values already held (defaults for a fresh struct).
// Returns false when the file could not be opened.
bool read_system_settings(SystemSettings& settings, const char* path, SettingsReport* report = nullptr);

// A decimal number as the settings file holds it: leading blanks, a sign,
// digits up to the first other character; no number gives 0.
int parse_setting_number(const char16_t* text);

}  // namespace zev2
