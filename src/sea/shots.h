// Shots: what fish and creatures fire at the swimmer. Each ShotKind
// (sea/sea_entities.h) is one row of `kShots` in sea/shots.cpp: its picture,
// damage, the burst it leaves when it hits, its life and how it sets off.
//
//   kind             picture   direction                         damage  burst
//   kLeftSmall       ball s.   left, 3.75 + excess               15      2
//   kLeft            ball      left, 3.5 + excess                20      4
//   kAimedSmall      ball s.   aimed, 3.5                        15      2
//   kInvisibleDash   none      aimed, 9, never right; 14 frames  15      2
//   kAimed           ball      aimed, 3.5                        20      4
//   kRingSmall0..7   ball s.   eight ways, 3                     15      2
//   kFan0..2         ball s.   a fan to the left, 3              15      2
//   kTwin0, 1        ball s.   two to the left, 3.25 / 3.5       15      2
//   kRing0..7        ball      eight ways, 3                     20      4
//   kAimedLarge      ball l.   aimed, 3.5                        25      6
#pragma once

#include "sea/sea_entities.h"

namespace zev2 {

struct SeaState;

constexpr int kShotKinds = static_cast<int>(ShotKind::kCount) - 1;   // 1..27
constexpr int kShotHalfSize = 25;
constexpr int kInvisibleShotLife = 14;   // frames

// The shot kind of a number 1..27; numbers outside are clamped into it.
ShotKind shot_kind_of(int number);

// Fills a free record (0 when it is busy, else 1).
int spawn_shot_into(SeaState& sea, ShotRecord& s, ShotKind kind, double x, double y);
void update_shot(SeaState& sea, ShotRecord& s);
// The rest of a live shot's frame: its picture frame, its scale growing in,
// and its age counting the frame.
void age_shot(ShotRecord& s);
void draw_shot(const ShotRecord& s);
// Contact with the swimmer: the record is freed and its burst appears.
void shot_hit(SeaState& sea, ShotRecord& s);

}  // namespace zev2
