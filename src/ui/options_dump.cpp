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
#include "content/media_library.h"
#include "content/save_file.h"
#include "core/json_writer.h"
#include "ui/options_internal.h"
#include "ui/options_rows.h"

namespace zev2 {
namespace {

// Writes count unnamed numbers read from values into an array under key.
void int_array(JsonWriter& j, const char* key, const int32_t* values, int count) {
  j.begin_array(key);
  for (int i = 0; i < count; ++i) j.number(nullptr, values[i]);
  j.end_array();
}

// Opens the row object and leaves it open; the caller adds "value" and closes it with end_object.
void row_head(JsonWriter& j, const char* key, const char16_t* label) {
  j.begin_object();
  j.text("key", key);
  j.text16("label", label);
}

void choice_row(JsonWriter& j, const ChoiceRowLayout& layout, const OptionRow& row) {
  row_head(j, layout.key, layout.label);
  // A selection outside 1..count, such as 0 on a row never set, writes an empty text instead of
  // indexing values.
  const bool valid = row.selection >= 1 && row.selection <= layout.count;
  j.text16("value", valid ? layout.values[row.selection - 1] : u"");
  j.end_object();
}

void number_row(JsonWriter& j, const NumberRowLayout& layout, const OptionRow& row) {
  row_head(j, layout.key, layout.label);
  // A row without a number pointer dumps 0.
  j.number("value", row.number ? *row.number : 0);
  j.end_object();
}

void option_page(JsonWriter& j, const OptionsPages& pages, const OptionsContext& ctx) {
  j.begin_object("option_page");
  j.begin_array("first");
  for (int i = 0; i < kFirstRowCount; ++i) choice_row(j, kFirstRows[i], *first_row(pages.first, i));
  j.end_array();
  j.begin_array("first_buttons");
  // These four are listed every time; the others follow the same conditions the first page uses to
  // draw its give-up, windowed and practice buttons.
  for (const char* name : {"next", "復習登録", "全消去", "操作設定"}) j.text(nullptr, name);
  if (ctx.in_session) j.text(nullptr, "スタートに戻る");
  if (ctx.display_state && *ctx.display_state > 0) j.text(nullptr, "ウィンドウ化");
  if (!ctx.in_session) j.text(nullptr, "practice");
  j.end_array();
  j.number("review_count", pages.first.review_count);
  j.begin_array("controls");
  // The five pad rows form "controls", while the six layout number rows are appended to "second"
  // after its choice rows, so that array mixes both row kinds.
  for (int i = 0; i < 5; ++i) number_row(j, kPadRows[i], *pad_row(pages.controls, i));
  j.end_array();
  j.begin_array("second");
  for (int i = 0; i < kSecondRowCount; ++i) choice_row(j, kSecondRows[i], *second_row(pages.second, i));
  for (int i = 0; i < 6; ++i) number_row(j, kLayoutRows[i], *layout_row(pages.second, i));
  j.end_array();
  j.end_object();
}

void pair(JsonWriter& j, const char* key, int x, int y) {
  j.begin_array(key);
  j.number(nullptr, x);
  j.number(nullptr, y);
  j.end_array();
}

void pad(JsonWriter& j, const OptionsContext& ctx) {
  j.begin_object("pad");
  // Without a pad or its settings the "pad" object is still written, only empty.
  if (ctx.pad && ctx.pad_settings) {
    const TouchPad& p = *ctx.pad;
    const PadSettings& s = *ctx.pad_settings;
    pair(j, "left", p.lx, p.ly);
    pair(j, "right", p.rx, p.ry);
    j.number("size", s.size);
    j.number("diagonal_percent", s.diagonal);
    j.number("dead_percent", s.dead);
    // Computed here from the percentages and truncated: size 200 with diagonal 35 gives 70.
    j.number("diagonal_threshold", static_cast<int>(s.size * s.diagonal * 0.01));
    j.number("dead_half_width", static_cast<int>(s.size * s.dead * 0.01));
  }
  j.end_object();
}

void key_assignment(JsonWriter& j, const OptionsPages& pages, const OptionsContext& ctx) {
  // Zero-filled arrays. Without button_assignment every button dumps 0, while listening is still
  // read from the rows.
  int32_t buttons[kAssignableActions] = {};
  int32_t listening[kAssignableActions] = {};
  for (int a = 0; a < kAssignableActions; ++a) {
    buttons[a] = ctx.button_assignment ? ctx.button_assignment[a] : 0;
    listening[a] = pages.controls.keys[a].listening;
  }
  j.begin_object("key_assignment");
  int_array(j, "buttons", buttons, kAssignableActions);
  int_array(j, "listening", listening, kAssignableActions);
  j.end_object();
}

void media_list(JsonWriter& j, const char* key, const MediaLibrary& lib, int which) {
  const MediaList& list = lib.lists[which];
  const int32_t* selectors = list_selectors(lib, which);
  j.begin_object(key);
  j.number("folder_count", list.folder_count);
  j.number("total", list.total);
  j.begin_array("folders");
  // Bounded by both the list's folder_count and kMediaFolders, so a count above the array capacity
  // writes only the first kMediaFolders folders.
  for (int f = 0; f < list.folder_count && f < kMediaFolders; ++f) {
    j.begin_object();
    j.text16("label", list.labels[f]);
    j.text16("path", list.folders[f]);
    j.number("count", list.scanned_count[f]);
    j.number("live", list.live_count[f]);
    j.number("selector", selectors[f]);
    j.end_object();
  }
  j.end_array();
  j.end_object();
}

void media(JsonWriter& j, const OptionsContext& ctx) {
  // Without a media library neither "media" nor "theater_state" appears, unlike "pad", which is
  // always present.
  if (!ctx.media) return;
  const MediaLibrary& lib = *ctx.media;
  j.begin_object("media");
  media_list(j, "sound", lib, kSoundList);
  media_list(j, "picture", lib, kPictureList);
  j.text16("title", lib.title);
  j.number("title_request", lib.title_request);
  j.end_object();

  const TheaterState& s = lib.state;
  j.begin_object("theater_state");
  // Both selector arrays are written at their full kSelectorSlots length, whatever the folder
  // counts are.
  int_array(j, "sound_selectors", s.sound_selectors, kSelectorSlots);
  int_array(j, "picture_selectors", s.picture_selectors, kSelectorSlots);
  j.number("sound_folder_count", s.sound_folder_count);
  j.number("picture_folder_count", s.picture_folder_count);
  j.number("resume_state", s.resume_state);
  j.number("resume_folder", s.resume_folder);
  j.number("resume_file", s.resume_file);
  j.number("resume_position_ms", s.resume_position_ms);
  j.number("resume_pick", s.resume_pick);
  j.number("resume_from_stop", s.resume_from_stop);
  j.number("repeat_mode", s.repeat_mode);
  j.number("music_volume", s.music_volume);
  j.number("movie_volume", s.movie_volume);
  j.end_object();
}

}  // namespace

// Writes bare members in a fixed order with no enclosing braces, so the caller must already have
// an object open.
void write_options_dump(const OptionsPages& pages, const OptionsContext& ctx, JsonWriter& json) {
  option_page(json, pages, ctx);
  pad(json, ctx);
  key_assignment(json, pages, ctx);
  media(json, ctx);
}

}  // namespace zev2
