// The two helpers every contact of the sea uses: the box overlap test and the
// impulse exchange between two bodies.
#pragma once

#include "sea/sea_entities.h"

namespace zev2 {

// True when the boxes of half extents ra around (ax, ay) and rb around
// (bx, by) overlap or touch.
bool box_overlap(double ax, double ay, int ra, double bx, double by, int rb);
// The same for two entities by their contact extents.
bool boxes_meet(const EntityHeader& a, const EntityHeader& b);

// The terms of a contact between A and B: the velocity difference, the axis
// gates (0 where the bodies already separate along that axis) and the spin
// term for a scale n.
struct ContactTerms {
  double dvx = 0, dvy = 0;
  int gx = 1, gy = 1, gs = 1;
  double spin = 0;
};
ContactTerms contact_terms(const EntityHeader& a, const EntityHeader& b, int n);

// An exchange's result: its strength (0 for a resting contact) and the
// velocity and spin increments of both bodies.
struct Exchange {
  int strength = 0;
  double avx = 0, avy = 0, aspin = 0;
  double bvx = 0, bvy = 0, bspin = 0;
};
// n is the contact's scale; a value below 1 counts as 1.
Exchange exchange(const EntityHeader& a, const EntityHeader& b, int n);
// Adds the increments (the caller applies them only when the strength is not 0).
void apply_exchange(const Exchange& ex, EntityHeader& a, EntityHeader& b);

}  // namespace zev2
