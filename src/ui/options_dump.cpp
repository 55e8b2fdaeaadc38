// The options part of the scripted driver's state dump: the option rows as
// shown, the touch pad's layout, the gamepad buttons, the media library and
// the theater state file's fields.
//
// Keys written (members of the dump's object):
//   option_page:    first / controls / second: rows {key, label, value} as the
//                   page shows them; first_buttons: the buttons present on the
//                   first page; review_count
//   pad:            left / right centre [x, y], size, diagonal_percent,
//                   dead_percent, diagonal_threshold (f), dead_half_width (d)
//   key_assignment: buttons (six gamepad buttons, actions 1..6), listening
//   media:          sound / picture: folder_count, total, folders {label,
//                   path, count, live, selector}; title, title_request
//   theater_state:  every field of save_gk.dat
#include <cstdarg>
#include <cstdio>

#include "content/media_library.h"
#include "content/save_file.h"
#include "platform/platform.h"
#include "ui/options_internal.h"
#include "ui/options_rows.h"

namespace zev2 {
namespace {

struct JsonOut {
  char* out;
  int size;
  int used = 0;

  void raw(const char* text) {
    for (; *text; ++text) put(*text);
  }
  void put(char c) {
    if (used < size - 1) out[used++] = c;
    if (size > 0) out[used < size ? used : size - 1] = 0;
  }
  void format(const char* fmt, ...) {
    char buf[64];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    raw(buf);
  }
  void string(const char* utf8) {
    put('"');
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
      if (*p == '"' || *p == '\\') {
        put('\\');
        put(static_cast<char>(*p));
      } else if (*p < 0x20) {
        format("\\u%04x", *p);
      } else {
        put(static_cast<char>(*p));
      }
    }
    put('"');
  }
  void string(const char16_t* text) {
    char utf8[kMediaPathUnits * 3];
    plat::utf16_to_utf8(text ? text : u"", utf8, sizeof utf8);
    string(utf8);
  }
  void ints(const int32_t* values, int count) {
    put('[');
    for (int i = 0; i < count; ++i) format(i ? ",%d" : "%d", values[i]);
    put(']');
  }
};

void choice_row(JsonOut& j, const ChoiceRowLayout& layout, const OptionRow& row, bool comma) {
  if (comma) j.put(',');
  j.raw("{\"key\":");
  j.string(layout.key);
  j.raw(",\"label\":");
  j.string(layout.label);
  j.raw(",\"value\":");
  const bool valid = row.selection >= 1 && row.selection <= layout.count;
  j.string(valid ? layout.values[row.selection - 1] : u"");
  j.put('}');
}

void number_row(JsonOut& j, const NumberRowLayout& layout, const OptionRow& row, bool comma) {
  if (comma) j.put(',');
  j.raw("{\"key\":");
  j.string(layout.key);
  j.raw(",\"label\":");
  j.string(layout.label);
  j.format(",\"value\":%d}", row.number ? *row.number : 0);
}

void option_page(JsonOut& j, const OptionsPages& pages, const OptionsContext& ctx) {
  j.raw("\"option_page\":{\"first\":[");
  for (int i = 0; i < kFirstRowCount; ++i) {
    choice_row(j, kFirstRows[i], *first_row(pages.first, i), i > 0);
  }
  j.raw("],\"first_buttons\":[\"next\",\"復習登録\",\"全消去\",\"操作設定\"");
  if (ctx.in_session) j.raw(",\"スタートに戻る\"");
  if (ctx.display_state && *ctx.display_state > 0) j.raw(",\"ウィンドウ化\"");
  if (!ctx.in_session) j.raw(",\"practice\"");
  j.format("],\"review_count\":%d,\"controls\":[", pages.first.review_count);
  for (int i = 0; i < 5; ++i) number_row(j, kPadRows[i], *pad_row(pages.controls, i), i > 0);
  j.raw("],\"second\":[");
  for (int i = 0; i < kSecondRowCount; ++i) {
    choice_row(j, kSecondRows[i], *second_row(pages.second, i), i > 0);
  }
  for (int i = 0; i < 6; ++i) number_row(j, kLayoutRows[i], *layout_row(pages.second, i), true);
  j.raw("]}");
}

void pad(JsonOut& j, const OptionsContext& ctx) {
  j.raw(",\"pad\":{");
  if (ctx.pad && ctx.pad_settings) {
    const TouchPad& p = *ctx.pad;
    const PadSettings& s = *ctx.pad_settings;
    j.format("\"left\":[%d,%d],\"right\":[%d,%d],", p.lx, p.ly, p.rx, p.ry);
    j.format("\"size\":%d,\"diagonal_percent\":%d,\"dead_percent\":%d,", s.size, s.diagonal, s.dead);
    j.format("\"diagonal_threshold\":%d,", static_cast<int>(s.size * s.diagonal * 0.01));
    j.format("\"dead_half_width\":%d", static_cast<int>(s.size * s.dead * 0.01));
  }
  j.put('}');
}

void key_assignment(JsonOut& j, const OptionsPages& pages, const OptionsContext& ctx) {
  j.raw(",\"key_assignment\":{\"buttons\":");
  int32_t buttons[kAssignableActions] = {};
  int32_t listening[kAssignableActions] = {};
  for (int a = 0; a < kAssignableActions; ++a) {
    buttons[a] = ctx.button_assignment ? ctx.button_assignment[a] : 0;
    listening[a] = pages.controls.keys[a].listening;
  }
  j.ints(buttons, kAssignableActions);
  j.raw(",\"listening\":");
  j.ints(listening, kAssignableActions);
  j.put('}');
}

void media_list(JsonOut& j, const MediaLibrary& lib, int which) {
  const MediaList& list = lib.lists[which];
  const int32_t* selectors = list_selectors(lib, which);
  j.format("{\"folder_count\":%d,\"total\":%d,\"folders\":[", list.folder_count, list.total);
  for (int f = 0; f < list.folder_count && f < kMediaFolders; ++f) {
    if (f) j.put(',');
    j.raw("{\"label\":");
    j.string(list.labels[f]);
    j.raw(",\"path\":");
    j.string(list.folders[f]);
    j.format(",\"count\":%d,\"live\":%d,\"selector\":%d}", list.scanned_count[f], list.live_count[f],
             selectors[f]);
  }
  j.raw("]}");
}

void media(JsonOut& j, const OptionsContext& ctx) {
  if (!ctx.media) return;
  const MediaLibrary& lib = *ctx.media;
  j.raw(",\"media\":{\"sound\":");
  media_list(j, lib, kSoundList);
  j.raw(",\"picture\":");
  media_list(j, lib, kPictureList);
  j.raw(",\"title\":");
  j.string(lib.title);
  j.format(",\"title_request\":%d}", lib.title_request);

  const TheaterState& s = lib.state;
  j.raw(",\"theater_state\":{\"sound_selectors\":");
  j.ints(s.sound_selectors, kSelectorSlots);
  j.raw(",\"picture_selectors\":");
  j.ints(s.picture_selectors, kSelectorSlots);
  j.format(",\"sound_folder_count\":%d,\"picture_folder_count\":%d", s.sound_folder_count,
           s.picture_folder_count);
  j.format(",\"resume_state\":%d,\"resume_folder\":%d", s.resume_state, s.resume_folder);
  j.format(",\"resume_file\":%d,\"resume_position_ms\":%d", s.resume_file, s.resume_position_ms);
  j.format(",\"resume_pick\":%d,\"resume_from_stop\":%d", s.resume_pick, s.resume_from_stop);
  j.format(",\"repeat_mode\":%d,\"music_volume\":%d", s.repeat_mode, s.music_volume);
  j.format(",\"movie_volume\":%d}", s.movie_volume);
}

}  // namespace

int write_options_dump(const OptionsPages& pages, const OptionsContext& ctx, char* out, int size) {
  if (!out || size <= 0) return 0;
  JsonOut j{out, size};
  out[0] = 0;
  option_page(j, pages, ctx);
  pad(j, ctx);
  key_assignment(j, pages, ctx);
  media(j, ctx);
  return j.used;
}

}  // namespace zev2
