// The music and movie player: each frame it looks whether the current item
// still plays, and when it has ended (or a skip was asked) it chooses the next
// item of the sound list, opens it in the background and starts it once the
// load is ready. Also the controls (pause, seek, resume seek), the resume
// point kept at quit and the volumes.
#include <algorithm>

#include "content/media_library.h"
#include "platform/platform.h"
#include "theater/theater.h"

namespace zev2 {
namespace {

constexpr int kMaxPickDraws = 12;          // random draws before the previous pick is accepted
constexpr int kResumeBackMs = 5000;        // the resume point lies this far before the quit
constexpr int kResumeEndMarginMs = 1000;   // a resume point past the end starts this far before it
constexpr int kSeekEndMarginMs = 100;      // a seek past the end lands this far before it

MediaList& sound_list(Theater& t) { return t.links.library->lists[kSoundList]; }

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool valid_folder(const MediaList& list, int folder) {
  return folder >= 0 && folder < list.folder_count && folder < kMediaFolders;
}

int live_count(const MediaList& list, int folder) {
  return valid_folder(list, folder) ? list.live_count[folder] : 0;
}

bool repeat_one(const TheaterState& s) { return s.repeat_mode == 1; }

void set_pending(Theater& t, int value) {
  if (t.links.media_load_pending) *t.links.media_load_pending = value;
}

bool load_pending(const Theater& t) {
  return t.links.media_load_pending && *t.links.media_load_pending != 0;
}

void release_items(Playback& p) {
  plat::close_movie(p.movie);
  plat::delete_sound(p.sound);
  p.movie = -1;
  p.sound = -1;
}

// Whether the item still sounds or moves on its own.
bool item_running(const Playback& p) {
  return (p.audio && plat::sound_playing(p.sound)) || (p.movie_on && plat::movie_playing(p.movie));
}

// A folder played in order moves on when its current file was the one
// it pointed at.
void advance_sequential_folder(Theater& t) {
  Playback& p = t.player;
  MediaList& list = sound_list(t);
  if (!valid_folder(list, p.folder)) return;
  int32_t& v = list_selectors(*t.links.library, kSoundList)[p.folder];
  if (v <= 0 || v - 1 != p.file) return;
  if (!repeat_one(t.links.library->state)) v += p.skip == kSkipPrevious ? -1 : 1;
  const int scanned = list.scanned_count[p.folder];
  if (v < 1) v = scanned;
  if (v > scanned) v = 1;
}

int random_pick(const Playback& p, RandomStream& random, int total) {
  if (total == 1) return 1;
  int pick = 1;
  for (int draw = 0; draw < kMaxPickDraws; ++draw) {
    pick = 1 + up_to(random, total - 1);
    if (pick != p.previous_pick) break;
  }
  return pick;
}

// Maps a 1-based pick to its folder and file; a folder played in order gives
// the file its selector points at.
void map_pick(Theater& t, int pick, int* folder, int* file) {
  MediaList& list = sound_list(t);
  const int32_t* selectors = list_selectors(*t.links.library, kSoundList);
  int before = 0;
  *folder = 0;
  *file = 0;
  for (int f = 0; f < list.folder_count && f < kMediaFolders; ++f) {
    const int count = list.live_count[f];
    if (count <= 0) continue;
    if (before + count >= pick) {
      *folder = f;
      *file = pick - before - 1;
      if (selectors[f] > 0) *file = clamp_int(selectors[f] - 1, 0, list.scanned_count[f] - 1);
      return;
    }
    before += count;
  }
}

// The next item: the remembered one first, else a random pick (the same one
// again when one track repeats).
void choose_item(Theater& t, int total) {
  Playback& p = t.player;
  TheaterState& s = t.links.library->state;
  MediaList& list = sound_list(t);
  if (s.resume_state == 1 && s.resume_file >= 0 && s.resume_file < live_count(list, s.resume_folder)) {
    p.folder = s.resume_folder;
    p.file = s.resume_file;
    p.pick = clamp_int(s.resume_pick, 1, total);
    s.resume_state = 2;
    return;
  }
  int pick = random_pick(p, t.random, total);
  if (repeat_one(s) && p.previous_pick != kNoPick && p.previous_pick >= 1 && p.previous_pick <= total) {
    pick = p.previous_pick;
  }
  p.pick = pick;
  map_pick(t, pick, &p.folder, &p.file);
}

void take_title(Captions& c, const char16_t* path) {
  const char16_t* name = path;
  for (const char16_t* s = path; *s != 0; ++s) {
    if (*s == u'/') name = s + 1;
  }
  int n = 0;
  for (; name[n] != 0 && n < kTitleUnits - 1; ++n) c.title[n] = name[n];
  c.title[n] = 0;
  c.title_counter = 1;
}

// Starts the background load of the current item as a sound or a movie.
void load_item_as(Theater& t, int load_state) {
  Playback& p = t.player;
  char utf8[kMediaPathUnits * 3];
  plat::utf16_to_utf8(sound_list(t).files[p.folder][p.file], utf8, sizeof utf8);
  plat::set_async_loading(true);
  if (load_state == kLoadAudio) {
    p.sound = plat::open_music(utf8);
  } else {
    p.movie = plat::open_movie(utf8);
  }
  plat::set_async_loading(false);
  p.load_state = load_state;
  set_pending(t, 1);
}

// Opens the chosen item in the background.
void open_item(Theater& t) {
  Playback& p = t.player;
  TheaterState& s = t.links.library->state;
  const char16_t* path = sound_list(t).files[p.folder][p.file];
  release_items(p);
  p.item_id = p.folder * 10000 + p.file;
  take_title(t.captions, path);
  if (s.resume_state == 0 || s.resume_state == 1) {
    s.resume_folder = p.folder;
    s.resume_file = p.file;
    s.resume_pick = p.pick;
    s.resume_state = 0;
  }
  const int type = media_type(path);
  if (audio_type(type)) {
    load_item_as(t, kLoadAudio);
  } else if (movie_type(type)) {
    load_item_as(t, kLoadMovie);
  }
  p.previous_pick = s.resume_pick;
  p.skip = kSkipNone;
}

void fail_item(Theater& t) {
  Playback& p = t.player;
  p.failures += 1;
  set_pending(t, 0);
  p.load_state = kLoadIdle;
  p.audio = 0;
  p.movie_on = 0;
  p.failed_item = p.item_id;
}

// The background load of the item: failed, still loading, or ready to start.
void poll_item_load(Theater& t) {
  Playback& p = t.player;
  if (p.load_state == kLoadIdle) return;
  const int status = plat::load_status(p.load_state == kLoadAudio ? p.sound : p.movie);
  if (status == 1) return;
  if (status != 0) {
    fail_item(t);
    return;
  }
  if (p.load_state == kLoadMovie && !plat::movie_has_picture(p.movie)) {
    // A movie file with sound alone plays as music.
    plat::close_movie(p.movie);
    p.movie = -1;
    load_item_as(t, kLoadAudio);
    return;
  }
  set_pending(t, 0);
  p.failures = 0;
  const TheaterState& s = t.links.library->state;
  if (p.load_state == kLoadAudio) {
    p.load_state = kLoadIdle;
    p.movie_on = 0;
    p.audio = 1;
    plat::set_sound_volume(p.sound, clamp_int(s.music_volume, 0, 255));
    plat::play_sound(p.sound, plat::kPlayBackground, true);
    return;
  }
  p.load_state = kLoadIdle;
  p.movie_on = 1;
  p.audio = 0;
  plat::play_movie(p.movie);
  plat::set_movie_volume(p.movie, clamp_int(s.movie_volume, 0, 10000));
  int w = 0, h = 0;
  plat::image_size(p.movie, &w, &h);
  w = std::max(w, 10);
  h = std::max(h, 10);
  const int screen_h = t.links.screen_h;
  if (96000 / w > screen_h * 100 / h) {
    p.fit_scale = (screen_h * 1000 / h) / 1000.0;
  } else {
    p.fit_scale = (960000 / w) / 1000.0;
  }
  p.movie_half_w = w / 2;
  p.movie_half_h = h / 2;
}

// Where the item stands now, in ms (not below 0).
int current_position(const Playback& p) {
  int pos = 0;
  if (p.movie_on) {
    pos = plat::movie_position_ms(p.movie);
  } else if (p.audio) {
    pos = p.paused ? p.held_ms : plat::sound_position_ms(p.sound);
  }
  return std::max(pos, 0);
}

// Audio restarts from ms without going back to its start.
void play_audio_from(Playback& p, int ms) {
  plat::stop_sound(p.sound);
  plat::set_sound_position_ms(p.sound, ms);
  plat::play_sound(p.sound, plat::kPlayBackground, false);
}

void resume_seek(Theater& t) {
  Playback& p = t.player;
  TheaterState& s = t.links.library->state;
  if (s.resume_state != 2) return;
  const int resume = std::max(0, static_cast<int>(s.resume_position_ms));
  if (p.movie_on) {
    p.position_ms = resume;
    plat::seek_movie_ms(p.movie, resume);
    plat::play_movie(p.movie);
  } else if (p.audio) {
    int pos = resume;
    const int length = plat::sound_length_ms(p.sound);
    if (pos > length) pos = std::max(0, length - kResumeEndMarginMs);
    p.position_ms = pos;
    play_audio_from(p, pos);
  }
  s.resume_state = 0;
}

void pause_or_resume(Theater& t) {
  Playback& p = t.player;
  Captions& c = t.captions;
  if (!p.movie_on && !p.audio) return;
  p.position_ms = current_position(p);
  p.paused = p.paused ? 0 : 1;
  if (p.paused) {
    if (p.movie_on) {
      plat::pause_movie(p.movie);
    } else {
      p.held_ms = p.position_ms;
      plat::stop_sound(p.sound);
    }
    c.time_counter = 1;
  } else if (p.movie_on) {
    plat::play_movie(p.movie);
  } else {
    play_audio_from(p, p.held_ms);
  }
  if (p.audio || !p.paused) c.title_counter = c.title_counter >= 5 ? 5 : 1;
}

void seek_by(Theater& t, int kind, int amount_ms) {
  Playback& p = t.player;
  Captions& c = t.captions;
  if (!p.movie_on && !p.audio) return;
  c.time_counter = 1;
  const int from = current_position(p);
  p.paused = 0;
  int pos = kind == kControlForward ? from + amount_ms : std::max(0, from - amount_ms);
  if (p.movie_on) {
    p.position_ms = pos;
    plat::seek_movie_ms(p.movie, pos);
    plat::play_movie(p.movie);
    return;
  }
  if (kind == kControlForward) {
    const int length = plat::sound_length_ms(p.sound);
    if (pos > length) {
      pos = length > kSeekEndMarginMs ? length - kSeekEndMarginMs : 0;
      c.time_counter = 0;
    }
  }
  p.position_ms = pos;
  play_audio_from(p, pos);
}

}  // namespace

int media_type(const char16_t* path) {
  static constexpr struct {
    const char16_t* part;
    int type;
  } kTypes[] = {{u".mp3", kMediaMp3}, {u".avi", kMediaAvi}, {u".mp4", kMediaMp4},
                {u".flv", kMediaFlv}, {u".ogv", kMediaOgv}, {u".wav", kMediaWav},
                {u".wma", kMediaWma}, {u".wmv", kMediaWmv}, {u".ogg", kMediaOgg}, {u".m4a", kMediaM4a},
                {u".flac", kMediaFlac}, {u".opus", kMediaOpus}, {u".aac", kMediaAac}, {u".webm", kMediaWebm},
                {u".mkv", kMediaMkv}, {u".mov", kMediaMov}, {u".m4v", kMediaM4v}};
  // Letters match in either case: the library lists "SONG.MP3" as a song too.
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  for (const auto& t : kTypes) {
    for (const char16_t* s = path; *s != 0; ++s) {
      int i = 0;
      while (t.part[i] != 0 && lower(s[i]) == t.part[i]) ++i;
      if (t.part[i] == 0) return t.type;
    }
  }
  return kMediaNone;
}

void run_player_step(Theater& t) {
  Playback& p = t.player;
  if (p.failures >= kTheaterMaxFailures) return;
  const int total = sound_list(t).total;
  if (total < 1 && p.last_total >= 1) {
    release_items(p);
    p.audio = 0;
    p.movie_on = 0;
  }
  p.last_total = total;
  if (total < 1) p.file = -1;
  if (p.load_state == kLoadIdle && !load_pending(t) && total >= 1) {
    const bool busy = item_running(p) || p.paused;
    const bool folder_gone = live_count(sound_list(t), p.folder) == 0;
    if (!busy || p.skip != kSkipNone || folder_gone) {
      if (p.file >= 0) advance_sequential_folder(t);
      p.paused = 0;
      choose_item(t, total);
      open_item(t);
    }
  }
  poll_item_load(t);
}

void theater_control(Theater& t, int kind, int amount_ms) {
  switch (kind) {
    case kControlResumeSeek: resume_seek(t); break;
    case kControlPause: pause_or_resume(t); break;
    case kControlForward:
    case kControlBack: seek_by(t, kind, amount_ms); break;
    default: break;
  }
}

void request_skip(Theater& t, int skip) { t.player.skip = skip; }

void take_resume_point(Theater& t) {
  Playback& p = t.player;
  TheaterState& s = t.links.library->state;
  if (s.resume_from_stop != 1 || (!p.movie_on && !p.audio)) return;
  const int pos = current_position(p);
  s.resume_state = 1;
  s.resume_position_ms = pos > kResumeBackMs ? pos - kResumeBackMs : 0;
}

void stop_theater_items(Theater& t) {
  Playback& p = t.player;
  plat::stop_sound(p.sound);
  plat::pause_movie(p.movie);
}

void apply_theater_volumes(Theater& t) {
  const TheaterState& s = t.links.library->state;
  plat::set_sound_volume(t.player.sound, clamp_int(s.music_volume, 0, 255));
  plat::set_movie_volume(t.player.movie, clamp_int(s.movie_volume, 0, 10000));
}

bool theater_item_active(const Theater& t) { return t.player.audio || t.player.movie_on; }

int theater_playing_kind(const Theater& t) {
  if (t.player.movie_on) return kPlayingMovie;
  return t.player.audio ? kPlayingAudio : kPlayingNone;
}

int theater_position_ms(const Theater& t) {
  const Playback& p = t.player;
  if (p.movie_on || p.audio) return current_position(p);
  return p.position_ms;
}

}  // namespace zev2
