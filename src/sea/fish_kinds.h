// Fish kinds come from the pictures in the fish folder: the file name carries
// the data, "order.size.hp.class.price.tier.rarity.name.png". The kinds are
// numbered by the names sorted in UTF-16 code-unit order.
#pragma once

#include <cstdint>

namespace zev2 {

// Kind numbers 0..99 are fish; from 100 on they are coins, items and
// creatures, so pictures past the hundredth file are not loaded.
constexpr int kMaxFishKinds = 100;
constexpr int kFishNameUnits = 64;
constexpr const char* kFishFolder = "system/plox_img/fisxo";

struct FishKind {
  int size = 50;        // picture size in pixels (square), 10..800
  int hp = 10;          // 1..9999
  int behaviour = 1;    // class token 0..99; the FishClass numbers have a behaviour
  int price = 30;       // yen added to the dive score when eaten, 0..9999
  int tier = 3;         // spawn table, 0..99
  int rarity = 2;       // spawn chance 1 / (rarity + 1), 0..999
  char16_t name[kFishNameUnits] = {};
  int picture = -1;     // size x size fish picture
  int label = -1;       // name label, 22 high
  int label_w = 0;
  int card = -1;        // 180 x 50 book card
};

struct FishKinds {
  int count = 0;
  FishKind kinds[kMaxFishKinds];
};

// Reads the fields and name from a file name without its ".png". Missing
// tokens repeat the last one present; non-digits read as 0; values are
// clamped; a price of 0 or less gives every field its default.
void parse_fish_file_name(const char16_t* stem, FishKind& kind);

// What the pictures are made with.
struct FishPictureTools {
  int list_font = -1;
  int small_font = -1;
  int small_yen = -1;     // kImageInterface / kInterfaceSmallYen
  int card_mark = -1;     // kImageInterface / kInterfaceTimes
  void (*glow_bake)(int* image, void* user) = nullptr;
  void* glow_user = nullptr;
  bool make_pictures = true;
};

// Loads the folder (the first 100 .png files) and makes each kind's three
// pictures. Returns the number of kinds, at least 1 (an empty folder gives
// one default kind without pictures).
int load_fish_kinds(FishKinds& fish, const char* folder, const FishPictureTools& tools);

// The fields the loader's query reads, by the loader's own numbers.
enum class FishKindField : int {
  kPicture = 2,
  kClass = 4,
  kHp = 5,
  kLabel = 6,
  kPrice = 7,
  kTier = 8,
  kRarity = 9,
};

// The loader's query: a field of a kind; any other field number (or a kind
// out of range) gives 0.
int fish_kind_query(const FishKinds& fish, FishKindField field, int kind);

}  // namespace zev2
