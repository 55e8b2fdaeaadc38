// Garbage: the kinds the user supplies in the garbage folder
// ("order.price.size.buoyancy.power.knock.png"), and the pieces the swimmer
// and the event creatures throw: launch, per-frame update, hit.
#pragma once

#include <cstdint>

#include "core/random_stream.h"
#include "sea/sea_entities.h"

namespace zev2 {

struct SeaState;

constexpr int kMaxGarbageKinds = 1001;
constexpr const char* kGarbageFolder = "system/plox_img/rubajxo";
constexpr int kGarbageCardW = 90, kGarbageCardH = 50;

struct GarbageKind {
  int price = 50;           // yen in the shop, 1..99999
  int size = 50;            // picture size in pixels (square), 10..200
  int buoyancy_class = 3;   // 0..9: 0 random rise, 1 rises fastest .. 9 sinks fastest
  int power = 0;            // HP taken per hit, 0..9, or 99 (above 9)
  int knock_class = 3;      // knock sound 0..9, or 99 (above 9: no sound of its own)
  int normal = 0;           // size x size picture
  int strong = 0;           // the tinted picture of special-move pieces
  int card_plain = 0;       // 90 x 50 shop cards
  int card_price = 0;
  int card_marked = 0;
};

struct GarbageKinds {
  int count = 0;
  GarbageKind kinds[kMaxGarbageKinds];
};

// Reads the five fields from a file name without ".png"; a size token of 0 or
// less gives every field its default.
void parse_garbage_file_name(const char16_t* stem, GarbageKind& kind);

// What the kind pictures are made with.
struct GarbagePictureTools {
  int small_font = -1;
  int small_yen = 0;       // kImageInterface / kInterfaceSmallYen
  int card_mark = 0;       // kImageInterface / kInterfaceOutOfUse
  bool make_pictures = true;
};

// Loads the folder (at most 1001 .png files, names in UTF-16 code-unit
// order). Returns the number of kinds, at least 1 (an empty folder gives one
// default kind without pictures).
int load_garbage_kinds(GarbageKinds& kinds, const char* folder, const GarbagePictureTools& tools);

// Query: 1 the count, 2 normal picture, 4 buoyancy class, 5 power, 6 strong
// picture, 7 knock class; anything else (or a kind out of range) gives 0.
int garbage_kind_query(const GarbageKinds& kinds, int selector, int kind);

// Rise per frame of a buoyancy class (class 0 draws a fresh value).
double garbage_buoyancy(RandomStream& random, int buoyancy_class);
// Sound id of a knock class; 0 for a class without a sound.
int knock_sound_of_class(int knock_class);
// Impulse factor of a piece by its half size.
double garbage_impulse(int half_size);

// A random kind among those in use (state 1 of the shop's table), walking
// kinds 0..kinds-1; 0 when none is in use.
int random_garbage_kind(RandomStream& random, const int32_t* states, int state_count, int kinds);

// The knock of a creature's garbage.
constexpr int kCreatureKnockSound = kSoundKnock7;

// Launch of a kind of the folder into one record: 0 when it is busy, else 1.
// Strong 1 throws the strong picture, 0 the normal one.
int launch_garbage(SeaState& sea, GarbageRecord& g, int kind, int slot, int strong, double x,
                   double y);
// Launch of an event creature's own garbage picture into one record: 0 when
// it is busy, else 1.
int launch_creature_garbage(SeaState& sea, GarbageRecord& g, int slot, int picture, double x,
                            double y);
void update_garbage(SeaState& sea, GarbageRecord& g);
// The piece struck a live fish: a burst, and the piece is freed.
void garbage_hit(SeaState& sea, GarbageRecord& g);
// The rest of an active piece's frame: its age counts the frame.
void age_garbage(GarbageRecord& g);
// A piece thrown after the pools aged this frame (by the swimmer) shows from
// the next frame: only pieces of age 1 or more are drawn.
void draw_garbage(const GarbageRecord& g);

}  // namespace zev2
