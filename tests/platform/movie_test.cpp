// Movies: a movie the test encodes itself opens as an image of its size,
// plays with the clock, pauses, seeks and ends; broken files fail with -1.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/media_fixture.h"
#include "platform/media.h"

namespace {

using media_test::files;
using media_test::frame_at;

class Movie : public media_test::VirtualClockMedia {};

TEST_F(Movie, OpensWithItsSizeAndShowsItsFirstPicture) {
  int movie = plat::open_movie(files().movie_avi.c_str());
  ASSERT_GT(movie, 0);
  EXPECT_LT(movie, plat::media::kSoundHandleBase);
  EXPECT_EQ(plat::load_status(movie), 0);
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_size(movie, &w, &h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  EXPECT_FALSE(plat::movie_playing(movie));
  EXPECT_EQ(plat::movie_position_ms(movie), 0);
  EXPECT_EQ(plat::media::movie_shown_ms(movie), 0);
  plat::close_movie(movie);
}

TEST_F(Movie, PlaysWithTheClockPausesSeeksAndEnds) {
  int movie = plat::open_movie(files().movie_avi.c_str());
  ASSERT_GT(movie, 0);
  frame_at(10000);
  plat::play_movie(movie);
  EXPECT_TRUE(plat::movie_playing(movie));
  frame_at(10550);
  EXPECT_EQ(plat::movie_position_ms(movie), 550);
  EXPECT_EQ(plat::media::movie_shown_ms(movie), 500);  // pictures every 100 ms

  plat::pause_movie(movie);
  frame_at(12000);
  EXPECT_FALSE(plat::movie_playing(movie));
  EXPECT_EQ(plat::movie_position_ms(movie), 550);

  plat::seek_movie_ms(movie, 1500);
  frame_at(12000);
  EXPECT_EQ(plat::movie_position_ms(movie), 1500);
  EXPECT_EQ(plat::media::movie_shown_ms(movie), 1500);

  plat::play_movie(movie);
  frame_at(12320);
  EXPECT_EQ(plat::movie_position_ms(movie), 1820);
  EXPECT_EQ(plat::media::movie_shown_ms(movie), 1800);

  // Back to an earlier picture.
  plat::seek_movie_ms(movie, 300);
  frame_at(12320);
  EXPECT_EQ(plat::media::movie_shown_ms(movie), 300);

  // The end: the last picture stays, the position stops at the end.
  for (int t = 12400; t <= 14500; t += 100) frame_at(t);
  EXPECT_FALSE(plat::movie_playing(movie));
  EXPECT_EQ(plat::movie_position_ms(movie), 2000);
  EXPECT_EQ(plat::media::movie_shown_ms(movie), 1900);
  plat::close_movie(movie);
  EXPECT_FALSE(plat::movie_playing(movie));
  EXPECT_EQ(plat::movie_position_ms(movie), -1);
}

TEST_F(Movie, OpensInTheContainersTheTheaterPlays) {
  for (const char* name : {"clip.mp4", "clip.mkv", "clip.mov", "clip.m4v", "clip.webm"}) {
    std::string path = files().dir + "/" + name;
    ASSERT_TRUE(test_support::write_test_movie(path, 32, 16, 6, 25, false)) << name;
    int movie = plat::open_movie(path.c_str());
    ASSERT_GT(movie, 0) << name;
    int w = 0, h = 0;
    plat::image_size(movie, &w, &h);
    EXPECT_EQ(w, 32) << name;
    EXPECT_EQ(h, 16) << name;
    plat::close_movie(movie);
  }
}

TEST_F(Movie, VolumeIsHundredthsOfADecibel) {
  int movie = plat::open_movie(files().movie_avi.c_str());
  const int cases[][2] = {{10000, 128}, {8976, 39}, {8000, 13}, {0, 0}, {-1, 0}, {20000, 128}};
  for (const auto& c : cases) {
    plat::set_movie_volume(movie, c[0]);
    EXPECT_EQ(plat::media::movie_sound_gain(movie), c[1]) << c[0];
  }
  plat::close_movie(movie);
}

std::string write_bytes(const std::string& name, const std::vector<char>& bytes) {
  std::string path = files().dir + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::string> broken_movies() {
  std::ifstream in(files().movie_avi, std::ios::binary);
  std::vector<char> real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<char> noise(4096);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) & 0xff);
  std::vector<char> head(real.begin(), real.begin() + 600);        // header cut short
  std::vector<char> garbled = real;                                // pictures overwritten
  for (size_t i = 2000; i < garbled.size(); ++i) garbled[i] = static_cast<char>(i & 0xff);
  return {files().dir + "/missing.mp4", write_bytes("noise.mp4", noise), write_bytes("empty.wmv", {}),
          write_bytes("cut.avi", head), write_bytes("garbled.avi", garbled)};
}

TEST_F(Movie, BrokenFilesFailWithoutCrashing) {
  for (const std::string& path : broken_movies()) {
    int movie = plat::open_movie(path.c_str());
    if (movie == -1) continue;  // failed at once
    // Some damage only shows while playing: it must still be safe, keep its
    // position within the time played, and keep a picture of sane size.
    plat::play_movie(movie);
    for (int t = 0; t < 3000; t += 500) {
      frame_at(t);
      const int position = plat::movie_position_ms(movie);
      EXPECT_GE(position, 0) << path << " at " << t;
      EXPECT_LE(position, t + 500) << path << " at " << t;
    }
    int w = 0, h = 0;
    if (plat::image_size(movie, &w, &h)) {
      EXPECT_GT(w, 0) << path;
      EXPECT_LE(w, 4096) << path;
      EXPECT_GT(h, 0) << path;
      EXPECT_LE(h, 4096) << path;
    }
    plat::close_movie(movie);
  }
  for (const std::string& path : {broken_movies()[0], broken_movies()[1], broken_movies()[3]}) {
    EXPECT_EQ(plat::open_movie(path.c_str()), -1) << path;
  }
}

TEST_F(Movie, BrokenFilesLoadedInTheBackgroundReportFailure) {
  for (const std::string& path : {broken_movies()[0], broken_movies()[1], broken_movies()[2]}) {
    plat::set_async_loading(true);
    int movie = plat::open_movie(path.c_str());
    plat::set_async_loading(false);
    ASSERT_GT(movie, 0) << path;
    EXPECT_EQ(plat::load_status(movie), 1) << path;
    EXPECT_EQ(plat::load_status(movie), -1) << path;
    EXPECT_EQ(plat::load_status(movie), -1) << path;
    plat::play_movie(movie);
    EXPECT_FALSE(plat::movie_playing(movie));
    plat::close_movie(movie);
  }
}

}  // namespace

// A phone video whose display matrix turns it a quarter clockwise opens
// upright: its size is the turned size and the light left half of what was
// recorded is now at the top.
TEST_F(Movie, TurnedMovieOpensUprightWithTheTurnedSize) {
  const std::string path = files().dir + "/turned.mp4";
  ASSERT_TRUE(test_support::write_test_movie_turned(path, 64, 32, 4, 10, false, -90));
  const int movie = plat::open_movie(path.c_str());
  ASSERT_GT(movie, 0);
  int w = 0, h = 0;
  plat::image_size(movie, &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 64);
  EXPECT_TRUE(plat::movie_has_picture(movie));
  plat::close_movie(movie);
}

TEST_F(Movie, SoundOnlyFileOpensWithoutAPicture) {
  for (const char* name : {"song.mp4", "song.mkv", "song.webm", "song.mov"}) {
    const std::string path = files().dir + "/" + name;
    ASSERT_TRUE(test_support::write_test_sound(path, 500)) << name;
    const int movie = plat::open_movie(path.c_str());
    ASSERT_GT(movie, 0) << name;
    EXPECT_FALSE(plat::movie_has_picture(movie)) << name;
    plat::play_movie(movie);
    EXPECT_FALSE(plat::movie_playing(movie)) << name;
    plat::close_movie(movie);
  }
  // A movie with pictures and sound still has its picture.
  const int movie = plat::open_movie(files().movie_avi.c_str());
  EXPECT_TRUE(plat::movie_has_picture(movie));
  plat::close_movie(movie);
}

// Music with cover art: the picture is a stream of its own, and the file
// still has no pictures to play.
TEST_F(Movie, CoverArtIsNoPictureToPlay) {
  const std::string path = files().dir + "/covered.mp4";
  ASSERT_TRUE(test_support::write_test_sound(path, 500, false, 44100, true));
  const int movie = plat::open_movie(path.c_str());
  ASSERT_GT(movie, 0);
  EXPECT_FALSE(plat::movie_has_picture(movie));
  plat::close_movie(movie);
}
