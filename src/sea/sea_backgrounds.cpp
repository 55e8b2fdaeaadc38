// Event entries, scenery, the bottom strip and the surface.
#include "sea/sea_backgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/asset_tables.h"
#include "core/game_math.h"
#include "platform/platform.h"
#include "sea/name_tokens.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

// Draws 0..n inclusive from the sea's main stream, so every background choice follows that one
// stream.
int rnd(SeaState& sea, int n) { return up_to(sea.random, n); }

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kLabelUnits = 64;
constexpr double kTwoPi = 6.283185307179586;

// Scenery timer by distance: (up to metres, base, spread).
constexpr int kSceneryTimers[][3] = {{50, 180, 1200}, {100, 140, 1100}, {150, 110, 1000},
                                     {200, 90, 950},  {250, 70, 900},   {300, 50, 850}};



// Drops the last four code units (".png"); a name shorter than four units gives an empty stem.
std::u16string stem_of(const std::u16string& file) {
  return file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);
}

// Converts the UTF-16 name back to UTF-8 and joins it to the folder; snprintf truncates the path
// to size.
void path_of(const char* folder, const std::u16string& file, char* path, int size) {
  char name8[1024];
  plat::utf16_to_utf8(file.c_str(), name8, sizeof name8);
  std::snprintf(path, size, "%s/%s", folder, name8);
}

// Bakes the glow in place only when a glow callback is set and the image id is not negative.
void glow(int* image, const SeaPictureTools& tools) {
  if (tools.glow_bake && *image >= 0) tools.glow_bake(image, tools.glow_user);
}

// The width is rounded up to even (37 becomes 38), with 2 used when the text measures nothing; the
// label is 22 px high. The text is drawn at alpha 190, then blend and draw target are restored so
// later drawing is unaffected.
int make_label(const char16_t* text, const SeaPictureTools& tools) {
  int w = plat::text_width(text, -1, tools.list_font);
  if (w <= 0) w = 2;
  w += w % 2;
  const int label = plat::make_image(w, 22);
  plat::set_draw_target(label);
  plat::clear_draw_target();
  plat::set_blend(plat::kBlendPremultiplied, 190);
  plat::draw_text(0, 0, text, kWhite, tools.list_font);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
  return label;
}

// One of three frames stacked in the file.
int cut_frame(int file, int fw, int fh, int index) {
  // Each frame is a third of the file's height: a 120x300 file gives 120x100 frames, and index 2
  // reads rows 200..299. The new image is at least 10x10 even when the file is smaller.
  const int w = std::max(fw, 10), h = std::max(fh / 3, 10);
  const int frame = plat::make_image(w, h);
  plat::set_draw_target(frame);
  plat::clear_draw_target();
  plat::draw_part(0, 0, 0, index * (fh / 3), fw, fh / 3, file, true);
  plat::set_draw_target(plat::kScreen);
  return frame;
}

void picture_size(int picture, int* w, int* h) {
  *w = *h = 0;
  plat::image_size(picture, w, h);
  *w = std::max(*w, 2);
  *h = std::max(*h, 2);
}

// The first free record of a layer takes the picture at (960, H).
bool place(LayerRecord* layer, int n, int picture, int screen_h) {
  // When every record of the layer is busy, the picture is not placed and false tells the caller.
  for (int i = 0; i < n; ++i) {
    LayerRecord& r = layer[i];
    if (r.active) continue;
    r.active = 1;
    r.x = 960;
    r.y = screen_h;
    r.picture = picture;
    picture_size(picture, &r.w, &r.h);
    r.age = 0;
    return true;
  }
  return false;
}

void fire_events(SeaState& sea, int d) {
  SeaBackgrounds& bg = *sea.backgrounds;
  // At distance 0 the index rewinds, so a fresh dive replays entries from the first one.
  if (d == 0) {
    bg.event_index = 0;
    return;
  }
  // Entries fire in file order, at most one per frame, and only once the distance is strictly past
  // the entry's; a later entry waits for every earlier one.
  if (bg.event_index >= bg.event_count) return;
  const EventEntry& e = bg.events[bg.event_index];
  if (e.distance >= d) return;
  // Type 1 passes no knocked or garbage frames because its file is not cut into three. A picture
  // entry keeps the index when the event layer is full and is retried next frame.
  if (e.type >= 1 && e.type <= 4) {
    const bool framed = e.type >= 2;
    spawn_fish(sea, kEventCreatures[e.type - 1], 0, 0,
               {e.picture, e.label, framed ? e.knocked : 0, framed ? e.garbage : 0});
    bg.event_index += 1;
  } else if (place(bg.event_layer, kEventPictureRecords, e.picture, sea.link.screen_h)) {
    bg.event_index += 1;
  }
}

int pick_scenery(SeaState& sea, SeaBackgrounds& bg) {
  const int n = bg.scenery_count;
  int f = 0;
  // Each try takes f in 0..n-1 and, unless f is among the last four (ignored when fewer than five
  // pictures exist), accepts it with chance 2 / (weight + 1): weight 1 always, weight 9 one in
  // five. After 100 failed tries the last f is used anyway.
  for (int tries = 0; tries < 100; ++tries) {
    f = rnd(sea, n - 1);
    const bool recent = std::find(bg.last_four, bg.last_four + 4, f) != bg.last_four + 4;
    if ((!recent || n < 5) && rnd(sea, bg.scenery[f].weight) < 2) break;
  }
  // Shifts the history one place, dropping the oldest, so the newest pick sits first.
  std::memmove(bg.last_four + 1, bg.last_four, 3 * sizeof(int));
  bg.last_four[0] = f;
  return f;
}

double scenery_timer(SeaState& sea, int d) {
  // Example: at 120 m the 150 m band applies, giving 110 plus 0..1000. Past 300 m the timer is 30
  // plus 0..800.
  for (const auto& band : kSceneryTimers) {
    if (d <= band[0]) return band[1] + rnd(sea, band[2]);
  }
  return 30 + rnd(sea, 800);
}

void choose_scenery(SeaState& sea, int d) {
  SeaBackgrounds& bg = *sea.backgrounds;
  // The first call starts the timer at 30..1230.
  if (!bg.scenery_started) {
    bg.scenery_timer = 30 + rnd(sea, 1200);
    bg.scenery_started = 1;
  }
  // The timer is reset even when the scenery layer is full and the picture could not be placed.
  if (bg.scenery_timer <= 0 && bg.scenery_count > 0) {
    const int f = pick_scenery(sea, bg);
    place(bg.scenery_layer, kSceneryRecords, bg.scenery[f].picture, sea.link.screen_h);
    bg.scenery_timer = scenery_timer(sea, d);
  }
  // At distance 0 the timer does not count down, so no scenery appears before the dive starts
  // moving.
  if (d != 0) bg.scenery_timer -= sea.link.sea_speed;
}

// A record freed here has left the screen on the left: nothing of it shows.
void move_layer(SeaState& sea, LayerRecord* layer, int n) {
  for (int i = 0; i < n; ++i) {
    LayerRecord& r = layer[i];
    if (!r.active) continue;
    r.x -= sea.link.sea_speed;
    // A record is freed once its right edge is left of x 0; its age still counts this frame.
    if (r.x < -r.w) r.active = 0;
    r.age += 1;
  }
}

void draw_layer(const SeaBackgrounds& bg, const LayerRecord* layer, int n) {
  for (int i = 0; i < n; ++i) {
    const LayerRecord& r = layer[i];
    if (!r.active) continue;
    // The pivot is the picture's bottom-left corner, so r.y is the bottom edge, raised by the
    // recorded floor depth and lowered by 50.
    plat::draw_rotated_pivot(static_cast<float>(r.x), static_cast<float>(r.y - bg.floor_depth + 50),
                             0.0f, static_cast<float>(r.h), 1.0, 1.0, 0.0, r.picture, true);
  }
}

}  // namespace

void parse_event_file_name(RandomStream& random, const char16_t* stem, EventEntry& entry, char16_t* label,
                           int label_units) {
  // Four tokens: order, distance, type, label; the label keeps any further dots, and with fewer
  // tokens it repeats the last one present. Example "2.300.1.Name" gives 300 m, type 1, label
  // "Name".
  const NameTokens t = split_name_tokens(stem, 4);
  const long distance = token_number(stem, t, 1);
  // Without a readable distance the type is 0 whatever token 2 says, and the distance is drawn
  // from 0..500.
  if (distance <= 0) {
    entry.distance = up_to(random, 500);
    entry.type = 0;
  } else {
    entry.distance = static_cast<int>(std::min<long>(distance, 99999));
    entry.type = static_cast<int>(std::clamp<long>(token_number(stem, t, 2), 0, 99999));
  }
  // The label is cut to label_units - 1 units so the terminator always fits.
  const int units = std::min(t.length[3], label_units - 1);
  std::memcpy(label, stem + t.start[3], units * sizeof(char16_t));
  label[units] = 0;
}

int parse_scenery_weight(RandomStream& random, const char16_t* stem) {
  const NameTokens t = split_name_tokens(stem, 2);
  const long weight = token_number(stem, t, 1);
  if (weight <= 0) return 1 + up_to(random, 98);
  // Example: "4.150" gives weight 99.
  return static_cast<int>(std::min<long>(weight, 99));
}

int load_event_entries(SeaBackgrounds& bg, RandomStream& random, const char* folder, const SeaPictureTools& tools) {
  const std::vector<std::u16string> names = list_pictures(folder, kMaxSeaPictures);
  bg.event_count = 0;
  for (const std::u16string& file : names) {
    // Entries stay in file order; without make_pictures only the numbers are read and the picture
    // fields keep -1.
    EventEntry& e = bg.events[bg.event_count++];
    e = EventEntry{};
    char16_t label[kLabelUnits];
    parse_event_file_name(random, stem_of(file).c_str(), e, label, kLabelUnits);
    if (!tools.make_pictures) continue;
    char path[1400];
    path_of(folder, file, path, sizeof path);
    const bool creature = e.type >= 1 && e.type <= 4;
    if (creature) e.label = make_label(label, tools);
    // Types 2..4 load the file once, cut its three frames and delete the full image; glow is baked
    // on the knocked and garbage frames here and on the picture below.
    if (e.type >= 2 && e.type <= 4) {
      const int file_image = plat::load_image(path);
      int fw = 0, fh = 0;
      plat::image_size(file_image, &fw, &fh);
      e.picture = cut_frame(file_image, fw, fh, 0);
      e.knocked = cut_frame(file_image, fw, fh, 1);
      e.garbage = cut_frame(file_image, fw, fh, 2);
      plat::delete_image(file_image);
      glow(&e.knocked, tools);
      glow(&e.garbage, tools);
    } else {
      e.picture = plat::load_image(path);
    }
    glow(&e.picture, tools);
  }
  // An empty folder leaves event_count at 0 but still reports 1.
  return std::max(bg.event_count, 1);
}

int load_scenery(SeaBackgrounds& bg, RandomStream& random, const char* folder, const SeaPictureTools& tools) {
  const std::vector<std::u16string> names = list_pictures(folder, kMaxSeaPictures);
  bg.scenery_count = 0;
  for (const std::u16string& file : names) {
    SceneryEntry& s = bg.scenery[bg.scenery_count++];
    s = SceneryEntry{};
    s.weight = parse_scenery_weight(random, stem_of(file).c_str());
    if (!tools.make_pictures) continue;
    char path[1400];
    path_of(folder, file, path, sizeof path);
    s.picture = plat::load_image(path);
    glow(&s.picture, tools);
  }
  // As above: an empty folder leaves scenery_count at 0 and reports 1.
  return std::max(bg.scenery_count, 1);
}

void step_background(SeaState& sea) {
  SeaBackgrounds& bg = *sea.backgrounds;
  const int d = sea.dive.distance;
  fire_events(sea, d);
  choose_scenery(sea, d);
  move_layer(sea, bg.scenery_layer, kSceneryRecords);
  move_layer(sea, bg.event_layer, kEventPictureRecords);
  // Recorded after the layers move, so their drawing uses the depth of this step even if a later
  // step changes depth_offset.
  bg.floor_depth = sea.depth_offset;
}

void draw_background_layers(const SeaState& sea) {
  const SeaBackgrounds& bg = *sea.backgrounds;
  draw_layer(bg, bg.scenery_layer, kSceneryRecords);
  draw_layer(bg, bg.event_layer, kEventPictureRecords);
}

void step_bottom_strip(SeaState& sea) {
  SeaBackgrounds& bg = *sea.backgrounds;
  bg.strip_scroll += sea.link.sea_speed;
  // The remainder is kept: scroll 498 plus speed 5 gives 3. The tiles shift left and a new variant
  // 0..2 enters on the right.
  if (bg.strip_scroll >= kStripTileWidth) {
    bg.strip_scroll -= kStripTileWidth;
    bg.strip[0] = bg.strip[1];
    bg.strip[1] = bg.strip[2];
    bg.strip[2] = rnd(sea, 2);
  }
}

void draw_bottom_strip(const SeaState& sea) {
  const SeaBackgrounds& bg = *sea.backgrounds;
  const int y = static_cast<int>(sea.link.screen_h + 20 - bg.floor_depth);
  for (int i = 0; i < kStripTiles; ++i) {
    // Tile i sits at i * 500 minus the scroll, so the three tiles cover 1000 px plus the part
    // scrolling out.
    plat::draw_image(static_cast<int>(i * kStripTileWidth - bg.strip_scroll), y,
                     sea_image(sea, kImageBottom, bg.strip[i]), true);
  }
}

void step_surface(SeaState& sea) {
  SeaBackgrounds& bg = *sea.backgrounds;
  bg.surface_scroll += sea.link.sea_speed;
  if (bg.surface_scroll >= kStripTileWidth) bg.surface_scroll -= kStripTileWidth;
  bg.wave_counter += 1;
  const double a = bg.wave_period;
  // The amplitude equals the period, and one cycle lasts period * 60 frames.
  const double value = a * game_sin(bg.wave_counter * kTwoPi / (a * 60));
  // The period changes only at a rising zero crossing after 30 frames, by -2..+2 clamped to 2..8;
  // resetting the counter restarts the sine at zero, so the wave continues without a jump.
  if (bg.wave_last < value && std::abs(value) < 0.5 && bg.wave_counter > 30) {
    bg.wave_period = std::clamp(bg.wave_period - 2 + rnd(sea, 4), 2, 8);
    bg.wave_counter = 0;
  }
  bg.wave_last = value;
  // The surface line is the wave plus 20, moved up by the depth offset and by the link's surface
  // offset.
  sea.surface_y = value + 20 - sea.depth_offset + sea.link.surface_offset;
}

void draw_surface(const SeaState& sea) {
  const SeaBackgrounds& bg = *sea.backgrounds;
  const int y = static_cast<int>(sea.surface_y - 30);
  for (int i = 0; i < 3; ++i) {
    plat::draw_image(static_cast<int>(i * kStripTileWidth - bg.surface_scroll), y,
                     sea_image(sea, kImageSurface, 0), true);
  }
}

}  // namespace zev2
