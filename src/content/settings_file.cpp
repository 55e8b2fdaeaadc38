// Reading the system settings file line by line. Lines 2 and 4 end the
// reading when they are empty; lines 6..8 and 10 are numbers read with a
// 12-unit buffer, so a longer line there is split and its rest becomes the
// next line.
#include "content/settings_file.h"

#include "platform/platform.h"

namespace zev2 {
namespace {

// The open file, with the line count and undecodable bytes for the report.
struct SettingsReader {
  int file;
  SettingsReport* report;
  int line = 1;       // the file's line the next read starts in
  int replaced = 0;   // bytes of that line that did not decode so far
};

// Reads the next line into buf; fewer than 1 character (empty or missing)
// gives an empty text.
int read_line(SettingsReader& in, char16_t* buf, int units) {
  int n = plat::read_text_line(in.file, buf, units);
  if (n < 0) {
    buf[0] = 0;
    return n;
  }
  in.replaced += plat::text_line_replaced(in.file);
  if (plat::text_line_continues(in.file)) return n;
  SettingsReport* report = in.report;
  if (report != nullptr && in.replaced > 0 && report->undecodable < kSettingsReads) {
    report->line[report->undecodable] = in.line;
    report->bytes[report->undecodable] = in.replaced;
    ++report->undecodable;
  }
  ++in.line;
  in.replaced = 0;
  return n;
}

void copy_default(char16_t* dst, const char16_t* text) {
  int n = 0;
  for (; text[n] != 0; ++n) dst[n] = text[n];
  dst[n] = 0;
}

void copy_line(char16_t* dst, const char16_t* line) { copy_default(dst, line); }

// A colour component: a value outside 0..255 keeps the current one.
void read_colour(SettingsReader& in, int* component) {
  char16_t line[kSettingsNumberUnits];
  read_line(in, line, kSettingsNumberUnits);
  int value = parse_setting_number(line);
  if (value >= 0 && value <= 255) *component = value;
}

}  // namespace

int parse_setting_number(const char16_t* text) {
  int i = 0;
  while (text[i] == u' ' || text[i] == u'\t') ++i;
  bool negative = false;
  if (text[i] == u'+' || text[i] == u'-') negative = text[i++] == u'-';
  long long value = 0;
  for (; text[i] >= u'0' && text[i] <= u'9'; ++i) {
    if (value < 10000000000LL) value = value * 10 + (text[i] - u'0');
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return 2147483647;   // out of every range either way
  if (value < -2147483647LL) return -2147483647;
  return static_cast<int>(value);
}

bool read_system_settings(SystemSettings& settings, const char* path, SettingsReport* report) {
  int file = plat::open_text_file(path);
  char16_t line[kSettingsLineUnits];
  if (file < 0) {
    copy_default(settings.window_title, u"VKT");
    return false;
  }
  if (report != nullptr) report->encoding = plat::encoding_name(plat::text_file_encoding(file));
  SettingsReader in{file, report};
  read_line(in, line, kSettingsLineUnits);   // caption
  if (read_line(in, line, kSettingsLineUnits) < 1) {
    copy_default(settings.window_title, u"VKT");
    plat::close_text_file(file);
    return true;
  }
  copy_line(settings.window_title, line);
  read_line(in, line, kSettingsLineUnits);   // caption
  if (read_line(in, line, kSettingsLineUnits) < 1) {
    copy_default(settings.version_suffix, u"X");
    plat::close_text_file(file);
    return true;
  }
  copy_line(settings.version_suffix, line);
  read_line(in, line, kSettingsLineUnits);   // caption
  read_colour(in, &settings.background0_red);
  read_colour(in, &settings.background0_green);
  read_colour(in, &settings.background0_blue);
  read_line(in, line, kSettingsLineUnits);   // caption
  char16_t mode[kSettingsNumberUnits];
  read_line(in, mode, kSettingsNumberUnits);
  int value = parse_setting_number(mode);
  if (value == 0 || value == 1) settings.theater_start_mode = value;
  plat::close_text_file(file);
  return true;
}

}  // namespace zev2
