// The picture show: picks that avoid the recent ones, folders shown in
// order, requests dropped while busy, the sliding transition, and the layer
// giving way to movies.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "theater/theater_fixture.h"

namespace {

using theater_test::fresh_base;
using test_support::write_test_bmp;

class PictureShow : public theater_test::TheaterTest {
 protected:
  // Requests a picture and polls until its transition has started.
  void request_and_load() {
    // The picture steps are read by their state: 1 while a load runs and 2 during the transition.
    // This polls for at most five frames while the state is 1.
    zev2::run_picture_step(*theater, zev2::kPictureRequest);
    for (int i = 0; i < 5 && theater->pictures.state == 1; ++i) run_frame();
  }
  void finish_transition() {
    // The transition is given up to 200 frames, more than the roughly 90 it takes.
    for (int i = 0; i < 200 && theater->pictures.state == 2; ++i) run_frame();
  }
  zev2::PictureShow& show() { return theater->pictures; }
};

// With three pictures, the first three picks are all different, and from then on each pick equals
// the one three before it.
TEST(PicturePicks, ThreePicturesRepeatInAFixedRotation) {
  zev2::RandomStream random = zev2::random_stream(11, zev2::RandomSubsystem::kTheater);
  zev2::PictureShow show;
  std::vector<int> picks;
  for (int i = 0; i < 12; ++i) picks.push_back(zev2::draw_picture_pick(show, random, 3));
  EXPECT_EQ(std::set<int>(picks.begin(), picks.begin() + 3).size(), 3u);
  for (int i = 3; i < 12; ++i) EXPECT_EQ(picks[i], picks[i - 3]) << i;
}

// For each of three seeds, 300 picks stay in 1..25 and none repeats any of the 19 picks before it.
// history holds the last kPickHistory picks with the newest first, so history[0] is picks[299].
TEST(PicturePicks, TwentyFivePicturesNeverRepeatOneOfTheLastNineteen) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    zev2::RandomStream random = zev2::random_stream(seed, zev2::RandomSubsystem::kTheater);
    zev2::PictureShow show;
    std::vector<int> picks;
    for (int i = 0; i < 300; ++i) picks.push_back(zev2::draw_picture_pick(show, random, 25));
    for (int i = 0; i < 300; ++i) {
      ASSERT_GE(picks[i], 1);
      ASSERT_LE(picks[i], 25);
      for (int back = 1; back <= 19 && back <= i; ++back) ASSERT_NE(picks[i], picks[i - back]) << i;
    }
    for (int i = 0; i < zev2::kPickHistory; ++i) EXPECT_EQ(show.history[i], picks[299 - i]);
  }
}

TEST(PicturePicks, OnePictureIsAlwaysPickOne) {
  // A default RandomStream is enough here: with a single picture there is nothing to choose.
  zev2::RandomStream random;
  zev2::PictureShow show;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(zev2::draw_picture_pick(show, random, 1), 1);
}

TEST(Transition, TakesAboutNinetyFramesAndLeavesNAt23) {
  zev2::PictureShow show;
  // The transition runs twice on the same show, which checks that a second run starts again from
  // the beginning.
  for (int run = 0; run < 2; ++run) {
    show.state = 2;
    int frames = 0;
    double last_a = -1;
    while (show.state == 2 && frames < 1000) {
      zev2::step_transition(show);
      EXPECT_GE(show.a, last_a);   // the picture only moves on
      last_a = show.a;
      ++frames;
    }
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 95);
    EXPECT_EQ(show.n, 23);
    EXPECT_EQ(show.a, 1.0);
    EXPECT_DOUBLE_EQ(show.b, 1.5);
  }
}

// n climbs by 23 a step, while a lags one step behind it. After two steps a = sin(23π/1500) ≈
// 0.048, so 2a - 0.5 ≈ -0.40, and b stays 0 until a reaches a quarter.
TEST(Transition, FirstFramesClimbBy23AndTheOldPictureWaitsAQuarter) {
  zev2::PictureShow show;
  show.state = 2;
  zev2::step_transition(show);
  EXPECT_EQ(show.n, 23);
  EXPECT_EQ(show.a, 0.0);
  EXPECT_EQ(show.b, 0.0);
  zev2::step_transition(show);
  EXPECT_EQ(show.n, 46);
  EXPECT_NEAR(show.a, std::sin(23 * 3.14159265358979 / 1500), 1e-12);
  EXPECT_EQ(show.b, 0.0);   // 2a - 0.5 is still below 0
}

// Each picture is fitted inside 960 x 540 by the smaller ratio. For 200 x 50 that is min(4.8,
// 10.8) = 4.8, giving 960 x 240 and halves of 480 and 120. For 30 x 90 it is min(32, 6) = 6,
// giving 180 x 540 and halves of 90 and 270.
TEST_F(PictureShow, LoadsFitsAndSlidesIn) {
  const std::string base = fresh_base("pictures");
  write_test_bmp(base + "/img/wide.bmp", 200, 50, 200, 40, 40);
  write_test_bmp(base + "/img/tall.bmp", 30, 90, 40, 200, 40);
  scan(base);
  run_frame();
  EXPECT_EQ(show().visible, 0);   // nothing shown before the first load
  request_and_load();
  EXPECT_EQ(show().state, 2);
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(show().shown_once, 1);
  const int c = show().current;
  // Fitted inside 960 x 540: a 200 x 50 picture by 4.8, a 30 x 90 one by 6.
  const bool wide = show().item_id == 1;   // "wide" sorts after "tall"
  EXPECT_EQ(show().half_w[c], wide ? 480 : 90);
  EXPECT_EQ(show().half_h[c], wide ? 120 : 270);
  // visible lags the start of the transition by one frame.
  run_frame();   // the layer shows from the next step on
  EXPECT_EQ(show().visible, 1);
}

TEST_F(PictureShow, RequestDuringATransitionOrALoadIsDropped) {
  const std::string base = fresh_base("dropped");
  for (int i = 0; i < 4; ++i) write_test_bmp(base + "/img/p" + std::to_string(i) + ".bmp", 16, 9, 50 * i, 0, 0);
  scan(base);
  request_and_load();
  ASSERT_EQ(show().state, 2);
  // A request during the transition changes neither the item nor the history, and history[1]
  // staying 0 shows that no second pick was recorded.
  const int item = show().item_id, newest = show().history[0];
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  EXPECT_EQ(show().item_id, item);
  EXPECT_EQ(show().history[0], newest);
  EXPECT_EQ(show().history[1], 0);
  finish_transition();
  EXPECT_EQ(show().state, 0);
  // While another media load runs, a request is dropped too.
  pending = 1;
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  EXPECT_EQ(show().state, 0);
  pending = 0;
  request_and_load();
  EXPECT_EQ(show().state, 2);
  EXPECT_NE(show().history[1], 0);
}

// The music starts loading on the first frame, before the first picture is
// asked for: that first request waits for the load instead of being lost
// (later ones are still dropped, as above).
TEST_F(PictureShow, TheFirstRequestWaitsForALoadInProgress) {
  // The first request made while a load is pending sets waiting instead of picking, and it is
  // served within a few frames once pending clears. A later request while pending leaves waiting
  // at 0 and is lost.
  const std::string base = fresh_base("first_waits");
  for (int i = 0; i < 3; ++i) write_test_bmp(base + "/img/p" + std::to_string(i) + ".bmp", 16, 9, 50 * i, 0, 0);
  scan(base);
  pending = 1;
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  run_frames(3);
  EXPECT_EQ(show().state, 0);
  EXPECT_EQ(show().history[0], 0);
  EXPECT_EQ(show().waiting, 1);
  pending = 0;   // the other load is done
  for (int i = 0; i < 5 && show().state < 2; ++i) run_frame();
  EXPECT_EQ(show().state, 2);
  EXPECT_NE(show().history[0], 0);
  EXPECT_EQ(show().waiting, 0);
  finish_transition();
  pending = 1;
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  EXPECT_EQ(show().waiting, 0);
  pending = 0;
  run_frames(3);
  EXPECT_EQ(show().state, 0);
  EXPECT_EQ(show().history[1], 0);
}

TEST_F(PictureShow, FolderWithSelectorOneShowsItsPicturesInOrder) {
  const std::string base = fresh_base("pictures_in_order");
  for (int i = 0; i < 3; ++i) write_test_bmp(base + "/img/p" + std::to_string(i) + ".bmp", 16, 9, 90, 90, 90);
  scan(base);
  // Setting the first picture list's selector to 1 makes the show take its files in order, 0, 1,
  // 2, and then wrap to 0.
  zev2::list_selectors(*lib, zev2::kPictureList)[0] = 1;
  std::vector<int> files;
  for (int i = 0; i < 5; ++i) {
    request_and_load();
    files.push_back(show().file);
    finish_transition();
  }
  EXPECT_EQ(files, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(PictureShow, LayerHidesWhileAMoviePlaysAndComesBackAfter) {
  const std::string base = fresh_base("pictures_movie");
  write_test_bmp(base + "/img/p.bmp", 16, 9, 90, 90, 90);
  scan(base);
  request_and_load();
  finish_transition();
  ASSERT_EQ(show().visible, 1);
  const int item = show().item_id;
  // While movie_on is set, the layer is hidden and requests load nothing. After the movie, the
  // same item shows again.
  player().movie_on = 1;
  run_frame();
  EXPECT_EQ(show().visible, 0);
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  EXPECT_EQ(show().state, 0);   // nothing is loaded behind a movie
  EXPECT_EQ(pending, 0);
  player().movie_on = 0;
  run_frame();
  EXPECT_EQ(show().visible, 1);
  EXPECT_EQ(show().item_id, item);
}

TEST_F(PictureShow, BrokenPictureIsNamedAndTheShowGoesOn) {
  const std::string base = fresh_base("pictures_broken");
  // An unreadable picture ends the load with the show idle and pending cleared. The message names
  // the file by its path, read here relative to base, and not as an item.
  theater_test::write_junk(base + "/img/bad.png");
  scan(base);
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  run_frames(3);
  EXPECT_EQ(show().state, 0);
  EXPECT_EQ(show().failed_item, 0);
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(theater->captions.message_is_item, 0);
  EXPECT_EQ(std::u16string(theater->captions.message_path).substr(base.size()), u"/img/bad.png");
}

}  // namespace

TEST_F(PictureShow, JpegGifAndWebpShowFittedAndExifPhotosByTheirUprightSize) {
  struct Case {
    const char* name;
    int w, h, orientation;
    int half_w, half_h;
  };
  // Recorded 32 x 18 is fitted by 30, giving halves of 480 and 270, for upper-case extensions too.
  // Orientations 6 and 8 swap the photo to 18 x 36, fitted by 15 to halves of 135 and 270.
  // Orientation 3 keeps 36 x 18, fitted by min(26.7, 30) to 960 x 480, halves of 480 and 240.
  const Case cases[] = {
      {"a.jpeg", 32, 18, 0, 480, 270}, {"b.gif", 32, 18, 0, 480, 270}, {"c.webp", 32, 18, 0, 480, 270},
      {"D.JPEG", 32, 18, 0, 480, 270},
      // recorded 36 x 18, upright 18 x 36: fitted by 15
      {"photo.jpg", 36, 18, 6, 135, 270}, {"photo8.jpeg", 36, 18, 8, 135, 270}, {"photo3.jpg", 36, 18, 3, 480, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = fresh_base(std::string("picture_") + c.name);
    ASSERT_TRUE(test_support::write_test_picture(base + "/img/" + c.name, c.w, c.h, c.orientation));
    // SetUp() runs again for each case, so every file is scanned into a fresh theater. The two
    // image buffers are deleted at the end of each case, before the next SetUp().
    SetUp();
    scan(base);
    run_frame();
    request_and_load();
    ASSERT_EQ(show().state, 2);
    EXPECT_EQ(show().failed_item, -1);
    EXPECT_EQ(show().half_w[show().current], c.half_w);
    EXPECT_EQ(show().half_h[show().current], c.half_h);
    plat::delete_image(show().buffers[0]);
    plat::delete_image(show().buffers[1]);
  }
}
