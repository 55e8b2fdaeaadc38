// The music and movie player: choosing the next item (repeat modes, folders
// played in order, a single file), seeking near the end, the resume point,
// failures, and the movie's fit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/media.h"
#include "theater/theater_fixture.h"

namespace {

using theater_test::fresh_base;
using theater_test::write_junk;
using test_support::write_test_movie;
using test_support::write_test_wav;

class Playback : public theater_test::TheaterTest {};

TEST(MediaType, FirstMatchingNamePartDecides) {
  struct Case {
    const char16_t* path;
    int type;
  };
  const Case cases[] = {{u"bgm/a.mp3", zev2::kMediaMp3},  {u"bgm/a.avi", zev2::kMediaAvi},
                        {u"bgm/a.mp4", zev2::kMediaMp4},  {u"bgm/a.flv", zev2::kMediaFlv},
                        {u"bgm/a.ogv", zev2::kMediaOgv},  {u"bgm/a.wav", zev2::kMediaWav},
                        {u"bgm/a.wma", zev2::kMediaWma},  {u"bgm/a.wmv", zev2::kMediaWmv},
                        {u"bgm/a.mid", zev2::kMediaNone}, {u"bgm/x.wav.mp3", zev2::kMediaMp3},
                        {u"bgm/a.ogg", zev2::kMediaOgg},  {u"bgm/a.m4a", zev2::kMediaM4a},
                        {u"bgm/a.flac", zev2::kMediaFlac}, {u"bgm/a.opus", zev2::kMediaOpus},
                        {u"bgm/a.aac", zev2::kMediaAac},  {u"bgm/a.webm", zev2::kMediaWebm},
                        {u"bgm/a.mkv", zev2::kMediaMkv},  {u"bgm/a.mov", zev2::kMediaMov},
                        {u"bgm/a.m4v", zev2::kMediaM4v},  {u"bgm/A.FLAC", zev2::kMediaFlac},
                        // the original eight are tested first, wherever they stand
                        {u"bgm/x.ogg.wav", zev2::kMediaWav}, {u"bgm/x.mp4.m4a", zev2::kMediaMp4},
                        {u"bgm/x.avi.wav", zev2::kMediaAvi}, {u"bgm/LOUD.MP3", zev2::kMediaMp3},
                        {u"bgm/Clip.Mp4", zev2::kMediaMp4}, {u"bgm/mp3", zev2::kMediaNone}};
  for (const Case& c : cases) EXPECT_EQ(zev2::media_type(c.path), c.type);
}

TEST_F(Playback, RepeatOneReplaysTheSamePickOnEndNextAndPrevious) {
  const std::string base = fresh_base("repeat_one");
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) write_test_wav(base + "/bgm/" + name, 300, 8000);
  scan(base);
  saved().repeat_mode = 1;
  ASSERT_TRUE(run_until_playing());
  const int pick = player().pick, item = player().item_id;
  // On its end, then on a next and a previous request: the same item again.
  run_frames(30);
  EXPECT_EQ(player().pick, pick);
  for (int skip : {zev2::kSkipNext, zev2::kSkipPrevious, zev2::kSkipNext}) {
    zev2::request_skip(*theater, skip);
    ASSERT_TRUE(run_until_playing());
    EXPECT_EQ(player().pick, pick);
    EXPECT_EQ(player().item_id, item);
  }
}

TEST_F(Playback, FolderWithSelectorTwoPlaysInOrderAndWraps) {
  const std::string base = fresh_base("in_order");
  for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav"}) write_test_wav(base + "/bgm/" + name, 200, 8000);
  scan(base);
  zev2::list_selectors(*lib, zev2::kSoundList)[0] = 2;
  std::vector<int> files;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(run_until_playing(40));
    files.push_back(player().file);
    zev2::request_skip(*theater, zev2::kSkipNext);
  }
  EXPECT_EQ(files, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  // A previous request walks back.
  ASSERT_TRUE(run_until_playing(40));   // file 3
  zev2::request_skip(*theater, zev2::kSkipPrevious);
  ASSERT_TRUE(run_until_playing(40));
  EXPECT_EQ(player().file, 2);
}

TEST_F(Playback, SingleFilePlaysAgainAndAgain) {
  const std::string base = fresh_base("single");
  write_test_wav(base + "/bgm/only.wav", 200, 8000);
  scan(base);
  int starts = 0;
  for (int i = 0; i < 120; ++i) {
    run_frame();
    if (theater->captions.title_counter == 2) {   // the frame after a pick
      ++starts;
      EXPECT_EQ(player().pick, 1);
    }
  }
  EXPECT_GE(starts, 5);
  EXPECT_EQ(player().failures, 0);
}

TEST_F(Playback, SeekingForwardPastTheEndLandsJustBeforeIt) {
  const std::string base = fresh_base("seek_end");
  write_test_wav(base + "/bgm/long.wav", 90000, 8000);
  scan(base);
  ASSERT_TRUE(run_until_playing());
  skip_time(40000);
  run_frame();
  zev2::theater_control(*theater, zev2::kControlForward, 60000);
  EXPECT_EQ(player().position_ms, 89900);
  EXPECT_EQ(theater->captions.time_counter, 0);   // the caption is switched off
  EXPECT_NEAR(zev2::theater_position_ms(*theater), 89900, 20);
  // Back by a minute from there, and back below 0 stops at 0.
  zev2::theater_control(*theater, zev2::kControlBack, 60000);
  EXPECT_EQ(player().position_ms, 29900);
  EXPECT_EQ(theater->captions.time_counter, 1);
  zev2::theater_control(*theater, zev2::kControlBack, 60000);
  EXPECT_EQ(player().position_ms, 0);
}

TEST_F(Playback, PauseHoldsThePositionAndResumeGoesOnFromIt) {
  const std::string base = fresh_base("pause");
  write_test_wav(base + "/bgm/long.wav", 20000, 8000);
  scan(base);
  ASSERT_TRUE(run_until_playing());
  skip_time(3000);
  run_frame();
  zev2::theater_control(*theater, zev2::kControlPause, 0);
  EXPECT_EQ(player().paused, 1);
  const int held = player().position_ms;
  EXPECT_NEAR(held, 3000, 100);
  skip_time(5000);
  run_frames(2);
  EXPECT_EQ(zev2::theater_position_ms(*theater), held);
  EXPECT_EQ(player().item_id, 0);   // a paused item is not replaced
  zev2::theater_control(*theater, zev2::kControlPause, 0);
  EXPECT_EQ(player().paused, 0);
  run_frames(30);
  EXPECT_NEAR(zev2::theater_position_ms(*theater), held + 500, 40);
}

TEST_F(Playback, ResumePointAtQuitLiesFiveSecondsBack) {
  const std::string base = fresh_base("resume_point");
  write_test_wav(base + "/bgm/long.wav", 90000, 8000);
  scan(base);
  struct Case {
    int at_ms, stored;
  };
  for (const Case& c : {Case{3000, 0}, Case{65000, 60000}}) {
    SetUp();
    scan(base);
    ASSERT_TRUE(run_until_playing());
    zev2::theater_control(*theater, zev2::kControlForward, c.at_ms - zev2::theater_position_ms(*theater));
    zev2::take_resume_point(*theater);
    EXPECT_EQ(saved().resume_state, 1);
    EXPECT_EQ(saved().resume_position_ms, c.stored) << c.at_ms;
    TearDown();
  }
  // With resume off nothing is kept.
  SetUp();
  scan(base);
  saved().resume_from_stop = 0;
  ASSERT_TRUE(run_until_playing());
  zev2::take_resume_point(*theater);
  EXPECT_EQ(saved().resume_state, 0);
}

TEST_F(Playback, RememberedItemPlaysFirstFromItsResumePoint) {
  const std::string base = fresh_base("remembered");
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) write_test_wav(base + "/bgm/" + name, 30000, 8000);
  scan(base);
  saved().resume_state = 1;
  saved().resume_folder = 0;
  saved().resume_file = 2;
  saved().resume_pick = 3;
  saved().resume_position_ms = 12000;
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(player().item_id, 2);
  EXPECT_EQ(saved().resume_state, 0);
  EXPECT_NEAR(zev2::theater_position_ms(*theater), 12000, 40);
  // A remembered index past the folder is not taken.
  SetUp();
  scan(base);
  saved().resume_state = 1;
  saved().resume_file = 7;
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(saved().resume_file, player().file);
}

TEST_F(Playback, BrokenMovieShowsTheMessageAndTheNextItemPlays) {
  const std::string base = fresh_base("broken");
  write_junk(base + "/bgm/a_broken.avi");
  write_test_wav(base + "/bgm/b_good.wav", 2000, 8000);
  scan(base);
  zev2::list_selectors(*lib, zev2::kSoundList)[0] = 1;   // in order: the broken one first
  for (int i = 0; i < 10 && player().failures == 0; ++i) run_frame();
  EXPECT_EQ(player().failures, 1);
  EXPECT_EQ(player().failed_item, 0);
  EXPECT_EQ(player().load_state, 0);
  EXPECT_EQ(pending, 0);
  const int failed_frame = frame - 1;   // the message is drawn from this frame on
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(player().item_id, 1);
  EXPECT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingAudio);
  EXPECT_EQ(player().failures, 0);
  EXPECT_EQ(theater->captions.message_is_item, 1);
  EXPECT_EQ(std::u16string(theater->captions.message_path).substr(base.size()), u"/bgm/a_broken.avi");
  // The message lasts 350 frames.
  while (player().failed_item >= 0 && frame < 1000) run_frame();
  EXPECT_EQ(frame - failed_frame, 350);
}

// The peak memory of the process so far, in kB (0 where unknown).
long peak_memory_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Small movies whose headers claim a picture or a length beyond the limits
// are bad files: each fails within a few frames with the failure message
// naming it, nothing large is allocated, and the good movie after them plays.
TEST_F(Playback, MoviesClaimingHugePicturesOrEndlessLengthFailQuickly) {
  const std::string base = fresh_base("beyond_limits");
  struct Bad {
    const char* name;
    int w, h;
    uint32_t frames;
  };
  const Bad bad[] = {
      {"a_many_pixels.avi", 16000, 16000, 4},         // 256 million pixels
      {"b_too_wide.avi", 20000, 16, 4},               // a side beyond the largest
      {"c_endless.avi", 16, 16, 0x7FFFFFF0u},         // about 994 days at 25 a second
  };
  for (const Bad& b : bad) ASSERT_TRUE(test_support::write_claiming_avi(base + "/bgm/" + b.name, b.w, b.h, b.frames));
  ASSERT_TRUE(test_support::write_claiming_avi(base + "/bgm/d_fine.avi", 16, 16, 4));
  scan(base);
  zev2::list_selectors(*lib, zev2::kSoundList)[0] = 1;   // in order
  const long memory_before = peak_memory_kb();
  for (int item = 0; item < 3; ++item) {
    SCOPED_TRACE(bad[item].name);
    const int start = frame;
    while (player().failures == item && frame - start < 10) run_frame();
    EXPECT_EQ(player().failures, item + 1);
    EXPECT_EQ(player().failed_item, item);
    EXPECT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingNone);
  }
  // The message names the first for its whole time.
  EXPECT_EQ(theater->captions.message_is_item, 1);
  EXPECT_EQ(std::u16string(theater->captions.message_path).substr(base.size()), u"/bgm/a_many_pixels.avi");
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(player().item_id, 3);
  EXPECT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingMovie);
  EXPECT_EQ(player().failures, 0);
  EXPECT_LT(peak_memory_kb() - memory_before, 64 * 1024);
}

TEST_F(Playback, FiveFailuresInARowSilenceThePlayer) {
  const std::string base = fresh_base("failures");
  for (const char* name : {"a.avi", "b.mp4", "c.wmv"}) write_junk(base + "/bgm/" + name);
  scan(base);
  run_frames(40);
  EXPECT_EQ(player().failures, 5);
  const int item = player().item_id;
  run_frames(20);
  EXPECT_EQ(player().item_id, item);
  EXPECT_EQ(player().load_state, 0);
  EXPECT_EQ(pending, 0);
}

TEST_F(Playback, MovieFitsTheScreenAndTotalZeroStopsIt) {
  const std::string base = fresh_base("movie");
  ASSERT_TRUE(write_test_movie(base + "/bgm/clip.avi", 64, 48, 30, 10, true));
  scan(base);
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingMovie);
  // 64 x 48 is limited by the height: 540 x 1000 div 48 = 11250.
  EXPECT_DOUBLE_EQ(player().fit_scale, 11.25);
  EXPECT_EQ(player().movie_half_w, 32);
  EXPECT_EQ(player().movie_half_h, 24);
  run_frames(60);
  EXPECT_NEAR(zev2::theater_position_ms(*theater), 1000, 40);   // follows the virtual clock
  zev2::enable_media_folder(*lib, zev2::kSoundList, 0, false);
  run_frame();
  EXPECT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingNone);
  EXPECT_EQ(player().file, -1);
}

TEST_F(Playback, LoadsWaitForTheSharedFlag) {
  const std::string base = fresh_base("shared_flag");
  write_test_wav(base + "/bgm/a.wav", 500, 8000);
  scan(base);
  pending = 1;   // a question's picture is loading
  run_frames(5);
  EXPECT_EQ(player().load_state, 0);
  EXPECT_EQ(player().item_id, -1);
  pending = 0;
  run_frame();
  EXPECT_EQ(player().load_state, zev2::kLoadAudio);
  EXPECT_EQ(pending, 1);
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(pending, 0);
}

TEST_F(Playback, VolumesApplyToWhatPlaysAtOnce) {
  const std::string base = fresh_base("volumes");
  write_test_wav(base + "/bgm/a.wav", 5000, 8000);
  ASSERT_TRUE(write_test_movie(base + "/bgm/b.avi", 32, 24, 30, 10, true));
  scan(base);
  zev2::list_selectors(*lib, zev2::kSoundList)[0] = 1;   // the song, then the movie
  ASSERT_TRUE(run_until_playing());
  ASSERT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingAudio);
  EXPECT_EQ(plat::media::sound_mix_volume(player().sound, 0), 180 * 128 / 255);   // the default
  for (int volume : {0, 255, 95}) {
    saved().music_volume = volume;
    zev2::apply_theater_volumes(*theater);
    EXPECT_EQ(plat::media::sound_mix_volume(player().sound, 0), volume * 128 / 255);
  }
  zev2::request_skip(*theater, zev2::kSkipNext);
  ASSERT_TRUE(run_until_playing());
  ASSERT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingMovie);
  saved().movie_volume = 10000;
  zev2::apply_theater_volumes(*theater);
  EXPECT_EQ(plat::media::movie_sound_gain(player().movie), 128);
  saved().movie_volume = 0;
  zev2::apply_theater_volumes(*theater);
  EXPECT_EQ(plat::media::movie_sound_gain(player().movie), 0);
}

TEST(TimeCaption, HoursMinutesSeconds) {
  struct Case {
    int ms;
    const char* text;
  };
  const Case cases[] = {{0, "0:00:00"}, {59999, "0:00:59"}, {65000, "0:01:05"}, {3723000, "1:02:03"}, {-5, "0:00:00"}};
  for (const Case& c : cases) {
    char out[32];
    zev2::format_time_caption(c.ms, out, sizeof out);
    EXPECT_STREQ(out, c.text);
  }
}

}  // namespace

namespace {

// Everyday types, each alone in the bgm folder, and how each plays.
struct EverydayFile {
  const char* name;
  bool movie_file;   // written with pictures
  int plays_as;
};
const EverydayFile kEverydayFiles[] = {
    {"song.ogg", false, zev2::kPlayingAudio},  {"song.m4a", false, zev2::kPlayingAudio},
    {"song.flac", false, zev2::kPlayingAudio}, {"song.opus", false, zev2::kPlayingAudio},
    {"song.aac", false, zev2::kPlayingAudio},  {"song.mp4", false, zev2::kPlayingAudio},
    {"song.mkv", false, zev2::kPlayingAudio},  {"song.webm", false, zev2::kPlayingAudio},
    {"song.mov", false, zev2::kPlayingAudio},  {"clip.webm", true, zev2::kPlayingMovie},
    {"clip.mkv", true, zev2::kPlayingMovie},   {"clip.mov", true, zev2::kPlayingMovie},
    {"clip.m4v", true, zev2::kPlayingMovie},   {"CLIP.MKV", true, zev2::kPlayingMovie},
};

}  // namespace

// Sound files play as music, movie files with pictures as movies, and a
// movie file holding sound alone as music, at the music volume.
TEST_F(Playback, EverydayTypesPlayAndSoundOnlyMoviesPlayAsMusic) {
  for (const EverydayFile& f : kEverydayFiles) {
    SCOPED_TRACE(f.name);
    const std::string base = fresh_base(std::string("everyday_") + f.name);
    const std::string path = base + "/bgm/" + f.name;
    ASSERT_TRUE(f.movie_file ? write_test_movie(path, 32, 16, 20, 10, true) : test_support::write_test_sound(path, 2000));
    SetUp();
    scan(base);
    ASSERT_TRUE(run_until_playing());
    EXPECT_EQ(zev2::theater_playing_kind(*theater), f.plays_as);
    EXPECT_EQ(player().failures, 0);
    EXPECT_EQ(player().failed_item, -1);
    if (f.plays_as == zev2::kPlayingAudio) {
      EXPECT_NEAR(plat::sound_length_ms(player().sound), 2000, 60);
      EXPECT_EQ(player().movie, -1);
    }
    run_frames(30);
    EXPECT_NEAR(zev2::theater_position_ms(*theater), 500, 60);
    TearDown();
  }
}

// A phone video turned a quarter by its display matrix is fitted by its
// upright size: 64 x 32 recorded, 32 x 64 shown, limited by the height.
TEST_F(Playback, TurnedMovieIsFittedByItsUprightSize) {
  const std::string base = fresh_base("turned_movie");
  ASSERT_TRUE(test_support::write_test_movie_turned(base + "/bgm/phone.mp4", 64, 32, 20, 10, false, -90));
  scan(base);
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingMovie);
  EXPECT_EQ(player().movie_half_w, 16);
  EXPECT_EQ(player().movie_half_h, 32);
  EXPECT_DOUBLE_EQ(player().fit_scale, 8.437);   // 540 x 1000 div 64
}

// A song longer than an hour plays (music streams, so no length limit of
// sounds decoded whole applies), seeks by minutes and ends where it should.
TEST_F(Playback, SongOfAnHourAndAMinutePlaysAndSeeks) {
  const std::string base = fresh_base("long_song");
  ASSERT_TRUE(test_support::write_test_sound(base + "/bgm/long.flac", 61 * 60000, true, 8000));
  scan(base);
  ASSERT_TRUE(run_until_playing());
  EXPECT_EQ(zev2::theater_playing_kind(*theater), zev2::kPlayingAudio);
  EXPECT_EQ(plat::sound_length_ms(player().sound), 61 * 60000);
  zev2::theater_control(*theater, zev2::kControlForward, 60 * 60000);
  run_frames(60);
  EXPECT_NEAR(zev2::theater_position_ms(*theater), 60 * 60000 + 1000, 40);
  zev2::theater_control(*theater, zev2::kControlForward, 60000);
  EXPECT_EQ(player().position_ms, 61 * 60000 - 100);
  run_frames(30);
  EXPECT_EQ(player().failures, 0);
  EXPECT_EQ(player().failed_item, -1);
}
