// Box overlap and impulse exchange.
#include "sea/contact_physics.h"

#include <cmath>

namespace zev2 {

bool box_overlap(double ax, double ay, int ra, double bx, double by, int rb) {
  // Because every comparison is <=, edges that just touch count as overlapping.
  return bx - rb <= ax + ra && ax - ra <= bx + rb && by - rb <= ay + ra && ay - ra <= by + rb;
}

bool boxes_meet(const EntityHeader& a, const EntityHeader& b) {
  return box_overlap(a.x, a.y, contact_extent(a), b.x, b.y, contact_extent(b));
}

ContactTerms contact_terms(const EntityHeader& a, const EntityHeader& b, int n) {
  if (n < 1) n = 1;   // two zero-sized bodies would divide by zero
  ContactTerms t;
  t.dvx = a.vx - b.vx;
  t.dvy = a.vy - b.vy;
  // Already separating horizontally while not closing in fast vertically.
  const bool apart_x = (a.x < b.x && a.vx < b.vx) || (b.x < a.x && b.vx < a.vx);
  // slow_y holds when the body above is not moving down faster than the one below by 3 or more.
  const bool slow_y = (a.y < b.y && a.vy < b.vy + 3) || (b.y < a.y && b.vy < a.vy + 3);
  // Clearing gs along with gx means a contact that is already separating on x gives neither an x
  // push nor spin.
  if (apart_x && slow_y) t.gx = t.gs = 0;
  const bool apart_y = (a.y < b.y && a.vy < b.vy) || (b.y < a.y && b.vy < a.vy);
  const bool slow_x = (a.x < b.x && a.vx < b.vx + 3) || (b.x < a.x && b.vx < a.vx + 3);
  if (apart_y && slow_x) t.gy = t.gs = 0;
  // d is the Manhattan distance between the centres, so farther-apart contacts get more spin.
  const double d = std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
  const double adx = std::fabs(t.dvx), ady = std::fabs(t.dvy);
  // Which speed is subtracted depends on whether B lies up-right or down-left of A. For example,
  // with B up-right, adx 1 and ady 3, d 40 and n 2, spin = (3 - 1) × 40 / 2 = 40.
  if ((a.x <= b.x && b.y < a.y) || (b.x < a.x && a.y <= b.y)) {
    t.spin = (ady - adx) * d / n;
  } else {
    t.spin = (adx - ady) * d / n;
  }
  return t;
}

Exchange exchange(const EntityHeader& a, const EntityHeader& b, int n) {
  Exchange ex;
  const double dvx = a.vx - b.vx, dvy = a.vy - b.vy;
  // The returned Exchange keeps strength 0 and all increments 0.
  if (std::fabs(dvx) < 0.2 && std::fabs(dvy) < 0.2) return ex;   // resting contact
  const ContactTerms t = contact_terms(a, b, n);
  // A receives minus 1.5 times the relative velocity, and B receives plus, each scaled by its own
  // impulse and the axis gate. For example, dvx 2 and a.impulse 0.1 give avx -0.3.
  ex.avx = -1.5 * dvx * a.impulse * t.gx;
  ex.avy = -1.5 * dvy * a.impulse * t.gy;
  ex.aspin = t.spin * a.impulse * t.gs * 0.5;
  ex.bvx = 1.5 * dvx * b.impulse * t.gx;
  ex.bvy = 1.5 * dvy * b.impulse * t.gy;
  ex.bspin = t.spin * b.impulse * t.gs * 0.5;
  // The sum is truncated, so a contact that passes the rest test can still have strength 0. For
  // example, dvx 0.1 and dvy 0.5 give 0, and the caller then applies nothing.
  ex.strength = static_cast<int>(std::fabs(dvy) + std::fabs(dvx));
  return ex;
}

void apply_exchange(const Exchange& ex, EntityHeader& a, EntityHeader& b) {
  a.vx += ex.avx;
  a.vy += ex.avy;
  a.spin += ex.aspin;
  b.vx += ex.bvx;
  b.vy += ex.bvy;
  b.spin += ex.bspin;
}

}  // namespace zev2
