// The theater's texts: the item's title and the play time at the top of the
// screen for one second each (one replaces the other), and the message at the
// bottom that names a file that could not be played or shown.
#include <algorithm>
#include <cstdio>

#include "content/media_library.h"
#include "platform/platform.h"
#include "theater/theater.h"

namespace zev2 {
namespace {

constexpr int kCaptionY = 1;
// The faint dark plate under the title, so that its light grey letters read
// over the light water at the top of the screen.
constexpr int kPlateMargin = 8;
constexpr int kPlateOpacity = 110;
constexpr uint32_t kPlateColour = 0x0A1E38;
constexpr int kMessageX = 316;
constexpr int kMessageLineGap = 30;
constexpr int kMessageUnits = kTitleUnits + 16;

// Appends src to out (units including the terminator); returns the new length.
int append16(char16_t* out, int n, int units, const char16_t* src) {
  while (*src != 0 && n < units - 1) out[n++] = *src++;
  out[n] = 0;
  return n;
}

// Line "<prefix>「path」".
void make_named_line(const char16_t* prefix, const char16_t* path, char16_t* out) {
  int n = append16(out, 0, kMessageUnits, prefix);
  n = append16(out, n, kMessageUnits, u"「");
  n = append16(out, n, kMessageUnits, path);
  append16(out, n, kMessageUnits, u"」");
}

void copy_path(const MediaList& list, int id, char16_t* out) {
  const int folder = id / 10000, file = id % 10000;
  out[0] = 0;
  if (folder < 0 || folder >= kMediaFolders || file < 0 || file >= kMediaFilesPerFolder) return;
  append16(out, 0, kTitleUnits, list.files[folder][file]);
}

}  // namespace

void format_time_caption(int p, char* out, int size) {
  p = std::max(p, 0);
  std::snprintf(out, size, "%d:%d%d:%d%d", p / 3600000, (p / 600000) % 6, (p / 60000) % 10,
                (p / 10000) % 6, (p / 1000) % 10);
}

void run_time_caption(Theater& t) {
  Captions& c = t.captions;
  if (c.time_counter == 1) c.title_counter = 0;
  if (c.time_counter >= 1 && c.time_counter <= kCaptionFrames) {
    char text[32];
    format_time_caption(t.player.position_ms, text, sizeof text);
    const int w = plat::text_width(text, t.links.small_font);
    plat::draw_text(480 - w / 2, kCaptionY, text, t.links.light_grey, t.links.small_font);
  }
  if (c.time_counter > 0) c.time_counter += 1;
  if (c.time_counter > kCaptionFrames) c.time_counter = 0;
}

void run_title_caption(Theater& t) {
  Captions& c = t.captions;
  if (c.title_counter == 1) {
    c.title_w = plat::text_width(c.title, -1, t.links.small_font);
    c.time_counter = 0;
  }
  if (c.title_counter >= 1 && c.title_counter <= kCaptionFrames) {
    const int w = std::min(c.title_w, 960);
    const int x = 480 - w / 2;
    plat::set_blend(plat::kBlendPremultiplied, kPlateOpacity);
    plat::fill_box(x - kPlateMargin, 0, x + w + kPlateMargin,
                   kCaptionY + plat::font_height(t.links.small_font) + 2, kPlateColour);
    plat::set_blend(plat::kBlendPremultiplied, 255);
    plat::draw_text(x, kCaptionY, c.title, t.links.light_grey, t.links.small_font);
  }
  if (c.title_counter > 0) c.title_counter += 1;
  if (c.title_counter > kCaptionFrames) c.title_counter = 0;
}

void run_failure_message(Theater& t, int y) {
  Captions& c = t.captions;
  Playback& p = t.player;
  PictureShow& show = t.pictures;
  if (p.failed_item < 0 && show.failed_item < 0) {
    c.message_frames = 0;
    return;
  }
  if (c.message_frames == 0) {
    c.message_is_item = p.failed_item >= 0 ? 1 : 0;
    const MediaLibrary& lib = *t.links.library;
    if (c.message_is_item) {
      copy_path(lib.lists[kSoundList], p.failed_item, c.message_path);
    } else {
      copy_path(lib.lists[kPictureList], show.failed_item, c.message_path);
    }
  }
  char16_t line[kMessageUnits];
  if (c.message_is_item) {
    plat::draw_text(kMessageX, y, u"※動画再生はコーデックが必要です", t.links.light_grey,
                    t.links.small_font);
    make_named_line(u"再生不可:", c.message_path, line);
  } else {
    make_named_line(u"表示不可:", c.message_path, line);
  }
  plat::draw_text(kMessageX, y + kMessageLineGap, line, t.links.light_grey, t.links.small_font);
  c.message_frames += 1;
  if (c.message_frames >= kFailureMessageFrames) {
    c.message_frames = 0;
    p.failed_item = -1;
    show.failed_item = -1;
  }
}

}  // namespace zev2
