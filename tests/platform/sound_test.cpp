// Sounds: lengths, play buffers, positions that follow the clock, volume,
// and failures that never crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/media_fixture.h"
#include "platform/media.h"

namespace {

using media_test::files;
using media_test::frame_at;

class Sound : public media_test::VirtualClockMedia {};

struct WavCase {
  int ms, rate, channels;
};

TEST_F(Sound, WavLengthInMilliseconds) {
  const WavCase cases[] = {{1000, 22050, 1}, {250, 44100, 2}, {1500, 11025, 1}, {40, 8000, 1}};
  for (const WavCase& c : cases) {
    std::string path = files().dir + "/len_" + std::to_string(c.ms) + "_" + std::to_string(c.rate) + ".wav";
    ASSERT_TRUE(test_support::write_test_wav(path, c.ms, c.rate, c.channels));
    int sound = plat::load_sound(path.c_str(), 1);
    ASSERT_GE(sound, plat::media::kSoundHandleBase) << path;
    EXPECT_EQ(plat::load_status(sound), 0);
    EXPECT_NEAR(plat::sound_length_ms(sound), c.ms, 1) << path;
    plat::delete_sound(sound);
  }
}

TEST_F(Sound, ThreeBuffersSoundTogetherAndAFourthStartTakesTheOldest) {
  int sound = plat::load_sound(files().wav_1s.c_str(), 3);
  ASSERT_NE(sound, -1);
  for (int t : {0, 100, 200}) {
    frame_at(t);
    EXPECT_EQ(plat::play_sound(sound, plat::kPlayBackground), 0);
  }
  frame_at(250);
  EXPECT_EQ(plat::media::sound_active_plays(sound), 3);
  frame_at(300);
  EXPECT_EQ(plat::play_sound(sound, plat::kPlayBackground), 0);
  EXPECT_EQ(plat::media::sound_active_plays(sound), 3);
  EXPECT_EQ(plat::media::sound_play_started_ms(sound, 0), 300);  // took the play from t = 0
  EXPECT_EQ(plat::media::sound_play_started_ms(sound, 1), 100);
  EXPECT_EQ(plat::media::sound_play_started_ms(sound, 2), 200);
  // Each play ends a second after its own start.
  frame_at(1150);
  EXPECT_EQ(plat::media::sound_active_plays(sound), 2);
  frame_at(1350);
  EXPECT_FALSE(plat::sound_playing(sound));
  plat::delete_sound(sound);
}

TEST_F(Sound, OneBufferRestartsItsOnlyPlay) {
  int sound = plat::load_sound(files().wav_1s.c_str(), 1);
  frame_at(0);
  plat::play_sound(sound, plat::kPlayBackground);
  frame_at(600);
  plat::play_sound(sound, plat::kPlayBackground);
  EXPECT_EQ(plat::media::sound_active_plays(sound), 1);
  EXPECT_EQ(plat::sound_position_ms(sound), 0);
  frame_at(1300);
  EXPECT_TRUE(plat::sound_playing(sound));  // the second start runs to 1600
  plat::delete_sound(sound);
}

TEST_F(Sound, PositionFollowsTheClockAndStopsAtTheEnd) {
  int sound = plat::load_sound(files().wav_1s.c_str(), 3);
  frame_at(1000);
  plat::play_sound(sound, plat::kPlayBackground);
  EXPECT_EQ(plat::sound_position_ms(sound), 0);
  frame_at(1400);
  EXPECT_TRUE(plat::sound_playing(sound));
  EXPECT_EQ(plat::sound_position_ms(sound), 400);
  frame_at(2000);
  EXPECT_FALSE(plat::sound_playing(sound));
  plat::delete_sound(sound);
}

TEST_F(Sound, StopKeepsThePositionAndAPlayWithoutRestartGoesOn) {
  int sound = plat::load_sound(files().wav_1s.c_str(), 3);
  frame_at(0);
  plat::play_sound(sound, plat::kPlayBackground);
  frame_at(300);
  EXPECT_EQ(plat::stop_sound(sound), 0);
  EXPECT_FALSE(plat::sound_playing(sound));
  frame_at(5000);
  EXPECT_EQ(plat::sound_position_ms(sound), 300);
  plat::play_sound(sound, plat::kPlayBackground, false);
  frame_at(5200);
  EXPECT_EQ(plat::sound_position_ms(sound), 500);
  // A set position is where the next play without restart begins.
  plat::stop_sound(sound);
  plat::set_sound_position_ms(sound, 900);
  plat::play_sound(sound, plat::kPlayBackground, false);
  frame_at(5250);
  EXPECT_EQ(plat::sound_position_ms(sound), 950);
  frame_at(5310);
  EXPECT_FALSE(plat::sound_playing(sound));
  // Starting past the end sounds nothing and fails nothing.
  plat::set_sound_position_ms(sound, 5000);
  EXPECT_EQ(plat::play_sound(sound, plat::kPlayBackground, false), 0);
  EXPECT_FALSE(plat::sound_playing(sound));
  plat::delete_sound(sound);
}

TEST_F(Sound, LoopKeepsPlayingAndWrapsItsPosition) {
  int sound = plat::load_sound(files().wav_1s.c_str(), 3);
  frame_at(0);
  plat::play_sound(sound, plat::kPlayLoop);
  frame_at(2250);
  EXPECT_TRUE(plat::sound_playing(sound));
  EXPECT_EQ(plat::sound_position_ms(sound), 250);
  plat::stop_sound(sound);
  EXPECT_FALSE(plat::sound_playing(sound));
  plat::delete_sound(sound);
}

TEST_F(Sound, VolumeAppliesToPlaysNowAndLater) {
  int sound = plat::load_sound(files().wav_1s.c_str(), 3);
  EXPECT_EQ(plat::media::sound_mix_volume(sound, 0), 128);
  frame_at(0);
  plat::play_sound(sound, plat::kPlayBackground);
  plat::set_sound_position_ms(sound, 400);
  plat::play_sound(sound, plat::kPlayBackground, false);  // buffer 1 plays part-way
  const int cases[][2] = {{135, 67}, {0, 0}, {255, 128}, {300, 128}, {-5, 0}, {180, 90}};
  for (const auto& c : cases) {
    plat::set_sound_volume(sound, c[0]);
    EXPECT_EQ(plat::media::sound_mix_volume(sound, 0), c[1]) << c[0];
    EXPECT_EQ(plat::media::sound_mix_volume(sound, 1), c[1]) << c[0];
  }
  plat::set_sound_volume(sound, 20);
  plat::play_sound(sound, plat::kPlayBackground);  // a later play keeps it
  EXPECT_EQ(plat::media::sound_mix_volume(sound, 2), 10);
  plat::delete_sound(sound);
}

TEST_F(Sound, MissingOrBadFilesFailAndFailedHandlesDoNothing) {
  EXPECT_EQ(plat::load_sound(files().missing.c_str(), 3), -1);
  std::string junk = files().dir + "/junk.wav";
  {
    FILE* f = fopen(junk.c_str(), "wb");
    fputs("RIFF but not really a sound", f);
    fclose(f);
  }
  EXPECT_EQ(plat::load_sound(junk.c_str(), 3), -1);
  for (int handle : {-1, 0, 7, plat::media::kSoundHandleBase + plat::media::kMaxSounds - 1}) {
    EXPECT_EQ(plat::play_sound(handle, plat::kPlayBackground), -1);
    EXPECT_EQ(plat::stop_sound(handle), -1);
    EXPECT_FALSE(plat::sound_playing(handle));
    EXPECT_EQ(plat::sound_length_ms(handle), -1);
    EXPECT_EQ(plat::sound_position_ms(handle), -1);
    plat::set_sound_volume(handle, 100);
    plat::set_sound_position_ms(handle, 100);
    plat::delete_sound(handle);
  }
}

TEST_F(Sound, MusicInAMovieFileDecodesThroughFfmpeg) {
  // SDL_mixer cannot read an AVI; the sound of the movie still loads.
  int sound = plat::load_sound(files().movie_avi.c_str(), 3);
  ASSERT_NE(sound, -1);
  EXPECT_NEAR(plat::sound_length_ms(sound), 2000, 30);
  plat::delete_sound(sound);
}

TEST_F(Sound, DeletedHandleIsFreedForTheNextLoad) {
  int first = plat::load_sound(files().wav_1s.c_str(), 3);
  plat::delete_sound(first);
  EXPECT_EQ(plat::sound_length_ms(first), -1);
  int second = plat::load_sound(files().wav_1s.c_str(), 3);
  EXPECT_EQ(second, first);  // lowest free slot
  plat::delete_sound(second);
}

// Music streamed from its file: its length, its plays and positions as for
// any sound, and after a start part-way the samples that come next are those
// of the whole decoded file at that point, to the sample.
TEST_F(Sound, StreamedMusicStartsExactlyWhereItIsSet) {
  const std::string path = files().dir + "/stream_3s.wav";
  ASSERT_TRUE(test_support::write_test_wav(path, 3000, plat::media::kMixRate, 2));
  uint8_t* whole = nullptr;
  int whole_bytes = 0;
  ASSERT_TRUE(plat::media::decode_audio_file(path.c_str(), &whole, &whole_bytes));
  const int music = plat::open_music(path.c_str());
  ASSERT_GE(music, plat::media::kSoundHandleBase);
  EXPECT_EQ(plat::load_status(music), 0);
  EXPECT_EQ(plat::sound_length_ms(music), 3000);
  const int stream = plat::media::sound_stream(music);
  ASSERT_GE(stream, 0);
  constexpr int kPeek = 4410 * plat::media::kMixFrameBytes;   // 100 ms
  std::vector<uint8_t> got(kPeek);
  for (int ms : {1234, 0, 2500, 40, 2950}) {
    SCOPED_TRACE(ms);
    plat::set_sound_position_ms(music, ms);
    plat::play_sound(music, plat::kPlayBackground, false);
    EXPECT_EQ(plat::sound_position_ms(music), ms);
    plat::stop_sound(music);   // the mixer takes nothing more: what the decoder put ahead stays
    const int from = ms * plat::media::kMixRate / 1000 * plat::media::kMixFrameBytes;
    const int expected = std::min(kPeek, whole_bytes - from);
    ASSERT_EQ(plat::media::peek_stream(stream, got.data(), kPeek), expected);
    EXPECT_EQ(std::memcmp(got.data(), whole + from, static_cast<size_t>(expected)), 0);
  }
  // Plays on with the clock and ends at its length.
  frame_at(0);
  plat::play_sound(music, plat::kPlayBackground, true);
  frame_at(1000);
  EXPECT_EQ(plat::sound_position_ms(music), 1000);
  frame_at(3100);
  EXPECT_FALSE(plat::sound_playing(music));
  std::free(whole);
  plat::delete_sound(music);
  EXPECT_EQ(plat::media::sound_stream(music), -1);
}

}  // namespace

namespace {

TEST(SoundDevice, MixerOpensOnTheDummyDriver) {
  // media_fixture sets SDL_AUDIODRIVER=dummy when nothing else is asked for;
  // the suites above ran on it, so it opened then. Open it here on its own.
  media_test::start_platform(true);
  ASSERT_TRUE(media_test::platform_up()) << "the platform core is not linked in";
  EXPECT_TRUE(plat::media::audio_open());
  plat::shutdown();
}

// The player's program opens the device after its first frame: nothing before
// start_media(), a sound loads and plays through the mixer from then on, and
// the next start opens the device in init() again.
TEST(SoundDevice, OpensAtStartMediaWhenAskedToWait) {
  files();
  plat::open_media_later();
  media_test::start_platform(true);
  ASSERT_TRUE(media_test::platform_up()) << "the platform core is not linked in";
  EXPECT_FALSE(plat::media::audio_open());
  plat::start_media();
  EXPECT_TRUE(plat::media::audio_open());
  plat::start_media();   // once only
  EXPECT_TRUE(plat::media::audio_open());
  const int sound = plat::load_sound(files().wav_1s.c_str(), 1);
  ASSERT_NE(sound, -1);
  EXPECT_NEAR(plat::sound_length_ms(sound), 1000, 1);
  media_test::frame_at(0);
  EXPECT_EQ(plat::play_sound(sound, plat::kPlayBackground), 0);
  media_test::frame_at(500);
  EXPECT_TRUE(plat::sound_playing(sound));
  plat::delete_sound(sound);
  plat::shutdown();

  media_test::start_platform(true);
  EXPECT_TRUE(plat::media::audio_open());
  plat::shutdown();
}

}  // namespace
