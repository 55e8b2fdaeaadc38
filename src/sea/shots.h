// Shots: what fish and creatures fire at the swimmer. 27 kinds, each with its
// picture, direction, speed, damage and the burst it leaves when it hits.
//
//   kind    picture   direction                         damage  burst
//   1       ball s.   left, 3.75 + excess               15      2
//   2       ball      left, 3.5 + excess                20      4
//   3       ball s.   aimed, 3.5                        15      2
//   4       none      aimed, 9, never right; 14 frames  15      2
//   5       ball      aimed, 3.5                        20      4
//   6..13   ball s.   eight ways, 3                     15      2
//   14..16  ball s.   a fan to the left, 3              15      2
//   17, 18  ball s.   two to the left, 3.25 / 3.5       15      2
//   19..26  ball      eight ways, 3                     20      4
//   27      ball l.   aimed, 3.5                        25      6
#pragma once

#include "sea/sea_entities.h"

namespace zev2 {

struct SeaState;

constexpr int kShotKinds = 27;
constexpr int kShotHalfSize = 25;
constexpr int kInvisibleShot = 4;
constexpr int kInvisibleShotLife = 14;   // frames

// Fills a free record (0 when it is busy, else 1).
int spawn_shot_into(SeaState& sea, ShotRecord& s, int kind, double x, double y);
void update_shot(SeaState& sea, ShotRecord& s);
// The rest of a live shot's frame: its picture frame, its scale growing in,
// and its age counting the frame.
void age_shot(ShotRecord& s);
void draw_shot(const ShotRecord& s);
// Contact with the swimmer: the record is freed and its burst appears.
void shot_hit(SeaState& sea, ShotRecord& s);

}  // namespace zev2
