// The sound request pump and the effect volume.
#include "assets/sound_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace zev2 {
namespace {

// Copies the ids of the latest pump's starts, `started[0..started_count)`, so they can be compared
// as a vector; each pump replaces the previous pump's list, which is why the second check below
// sees only 30.
std::vector<int> started(const SoundRegistry& sounds) {
  return std::vector<int>(sounds.started, sounds.started + sounds.started_count);
}

// With six ids waiting, one pump starts five of them in ascending id order, whatever the request
// order was, and the largest id, 30, waits for the next pump.
TEST(SoundPump, SixRequestsInOneFrameStartFiveThenTheSixth) {
  SoundRegistry sounds;
  for (int id : {30, 2, 11, 5, 9, 7}) request_sound(sounds, id);
  run_sound_pump(sounds);
  EXPECT_EQ(started(sounds), (std::vector<int>{2, 5, 7, 9, 11}));
  run_sound_pump(sounds);
  EXPECT_EQ(started(sounds), (std::vector<int>{30}));
}

// Requesting id 5 again on the frame right after it started starts nothing; five more pumps bring
// `flags[5]` back to 0.
TEST(SoundPump, ARequestOnTheNextFrameIsLost) {
  SoundRegistry sounds;
  request_sound(sounds, 5);
  run_sound_pump(sounds);
  request_sound(sounds, 5);
  run_sound_pump(sounds);
  EXPECT_TRUE(started(sounds).empty());
  for (int frame = 0; frame < 5; ++frame) run_sound_pump(sounds);
  EXPECT_EQ(sounds.flags[5], 0);
}

// A start blocks the same id for the next three pumps, so starts land on frames 0, 4, 8 and 12.
TEST(SoundPump, AnIdRequestedEveryFrameStartsEveryFourthFrame) {
  SoundRegistry sounds;
  std::vector<int> frames;
  for (int frame = 0; frame < 13; ++frame) {
    request_sound(sounds, 24);
    run_sound_pump(sounds);
    if (sounds.started_count > 0) frames.push_back(frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 4, 8, 12}));
}

// Ids 50, 0 and -3 start nothing; 49 starts, and one pump leaves `flags[49]` at -3.
TEST(SoundPump, IdsWithoutSoundCoolDownAndOthersAreIgnored) {
  SoundRegistry sounds;
  request_sound(sounds, 49);
  request_sound(sounds, 50);
  request_sound(sounds, 0);
  request_sound(sounds, -3);
  run_sound_pump(sounds);
  EXPECT_EQ(started(sounds), (std::vector<int>{49}));
  EXPECT_EQ(sounds.flags[49], -3);
}

TEST(EffectVolume, LevelsMapThroughTheTable) {
  SoundRegistry sounds;
  set_effect_volume(sounds, 0);
  EXPECT_EQ(sounds.effect_volume, 0);
  set_effect_volume(sounds, 7);
  EXPECT_EQ(sounds.effect_volume, 135);
  set_effect_volume(sounds, 10);
  EXPECT_EQ(sounds.effect_volume, 230);
  // Only levels 0 to 10 are looked up; 11 and -1 leave the last value, 230.
  set_effect_volume(sounds, 11);   // out of range: unchanged
  EXPECT_EQ(sounds.effect_volume, 230);
  set_effect_volume(sounds, -1);
  EXPECT_EQ(sounds.effect_volume, 230);
}

TEST(SoundVolumeList, RefusesLoadsOnceFull) {
  SoundRegistry sounds;
  sounds.volume_list_count = kSoundVolumeListSize;
  EXPECT_EQ(load_listed_sound(sounds, "system/plox_snd/px_pan.wav", 3), 0);
  EXPECT_EQ(sounds.volume_list_count, kSoundVolumeListSize);
}

TEST(Bell, StartsOnceAndStopsOnce) {
  SoundRegistry sounds;
  sounds.bell_request = 1;
  run_bell_loop(sounds);
  EXPECT_TRUE(sounds.bell_playing);
  EXPECT_EQ(sounds.bell_request, 0);
  // A request made while the bell is ringing is left in place rather than cleared.
  sounds.bell_request = 1;   // already ringing: the request waits
  run_bell_loop(sounds);
  EXPECT_EQ(sounds.bell_request, 1);
  sounds.bell_request = -1;
  run_bell_loop(sounds);
  EXPECT_FALSE(sounds.bell_playing);
}

}  // namespace
}  // namespace zev2
