// Fish kinds: file-name parsing, the folder scan and the kind pictures.
#include "sea/fish_kinds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sea/name_tokens.h"

namespace zev2 {
namespace {

// Eight dot-separated tokens: the six numbers of kFields sit at T1..T6, and T7 holds the name.
constexpr int kTokens = 8;  // T0 (order) .. T7 (name)
constexpr uint32_t kWhite = 0xFFFFFF;

// One clamped FishKind field, given as the member it writes and its inclusive bounds. kFields
// lists them in token order, so entry f reads token f + 1.
struct Range {
  int FishKind::*field;
  int low;
  int high;
};

constexpr Range kFields[6] = {
    {&FishKind::size, 10, 800},   {&FishKind::hp, 1, 9999},  {&FishKind::behaviour, 0, 99},
    {&FishKind::price, 0, 9999},  {&FishKind::tier, 0, 99},  {&FishKind::rarity, 0, 999},
};

}  // namespace

void parse_fish_file_name(const char16_t* stem, FishKind& kind) {
  // The name token (T7) keeps any further dots of the name.
  const NameTokens t = split_name_tokens(stem, kTokens);
  // The price gates the whole parse. With token 4 at 0 or less, every field keeps its FishKind
  // default, so "01.60.20.2.0.1.3.Eel" gets size 50, not 60.
  const long price = token_number(stem, t, 4);
  const FishKind defaults;
  for (int f = 0; f < 6; ++f) {
    const long raw = token_number(stem, t, f + 1);
    // Each token is clamped to its range: a size of 5 becomes 10, and an hp of 20000 becomes 9999.
    kind.*kFields[f].field =
        price <= 0 ? defaults.*kFields[f].field
                   : static_cast<int>(std::clamp<long>(raw, kFields[f].low, kFields[f].high));
  }
  // The name is cut to 63 code units, so the terminator always fits.
  const int name_units = std::min(t.length[7], kFishNameUnits - 1);
  std::memcpy(kind.name, stem + t.start[7], name_units * sizeof(char16_t));
  kind.name[name_units] = 0;
}

namespace {


void make_fish_picture(FishKind& k, const char* path) {
  const int file = plat::load_image(path);
  int fw = 0, fh = 0;
  plat::image_size(file, &fw, &fh);
  k.picture = plat::make_image(k.size, k.size);
  plat::set_draw_target(k.picture);
  plat::clear_draw_target();
  // Scaling by the longer side fits the file inside the square. A 200 x 100 file at size 50 draws
  // at 0.25, as 50 x 25, centred. A file with no size leaves the picture cleared.
  const int longest = std::max(fw, fh);
  if (longest > 0) {
    const double scale = static_cast<double>(k.size) / longest;
    plat::draw_rotated(k.size / 2.0f, k.size / 2.0f, scale, 0.0, file, true);
  }
  plat::set_draw_target(plat::kScreen);
  plat::delete_image(file);
}

void make_name_label(FishKind& k, const FishPictureTools& tools) {
  int w = plat::text_width(k.name, -1, tools.list_font);
  if (w <= 0) w = 2;
  // The width is rounded up to even so that label_w / 2 on the card is exact: 37 becomes 38. An
  // empty name still gets a label 2 wide.
  w += w % 2;
  k.label_w = w;
  k.label = plat::make_image(w, 22);
  plat::set_draw_target(k.label);
  plat::clear_draw_target();
  plat::set_blend(plat::kBlendPremultiplied, 190);
  plat::draw_text(0, 0, k.name, kWhite, tools.list_font);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
}

void make_book_card(FishKind& k, const FishPictureTools& tools) {
  k.card = plat::make_image(180, 50);
  plat::set_draw_target(k.card);
  plat::clear_draw_target();
  plat::draw_stretched(0, 0, 50, 50, k.picture, true);
  // A label up to 90 wide is centred on x 100; a wider one is squeezed into the 90 pixels between
  // x 55 and 145.
  if (k.label_w < 91) plat::draw_image(100 - k.label_w / 2, 7, k.label, true);
  else plat::draw_stretched(55, 7, 145, 29, k.label, true);
  plat::set_blend(plat::kBlendPremultiplied, 190);
  char price[16];
  std::snprintf(price, sizeof price, "%d", k.price);
  const int t = plat::text_width(price, tools.small_font);
  // The price is centred on x 106, and the yen mark sits 13 pixels before the left edge of the
  // text.
  plat::draw_text(106 - t / 2, 27, price, kWhite, tools.small_font);
  plat::draw_image(93 - t / 2, 27, tools.small_yen, true);
  plat::draw_image(147, 17, tools.card_mark, true);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
}

void glow(int* image, const FishPictureTools& tools) {
  if (tools.glow_bake) tools.glow_bake(image, tools.glow_user);
}

}  // namespace

int load_fish_kinds(FishKinds& fish, const char* folder, const FishPictureTools& tools) {
  const std::vector<std::u16string> names = list_pictures(folder, kMaxFishKinds);

  fish.count = 0;
  for (const std::u16string& file : names) {
    // The kind number is the file's place in the list, so each file takes a record even when no
    // pictures are made.
    FishKind& k = fish.kinds[fish.count++];
    k = FishKind{};
    // The stem is the name up to its final ".png" (any letter case).
    std::u16string stem = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);
    parse_fish_file_name(stem.c_str(), k);
    if (!tools.make_pictures) continue;
    char name8[1024], path[1400];
    plat::utf16_to_utf8(file.c_str(), name8, sizeof name8);
    std::snprintf(path, sizeof path, "%s/%s", folder, name8);
    // Order matters here. The card draws the fish picture and the label, so both are made first.
    // Glow runs last, so the card is built from the unbaked pictures.
    make_fish_picture(k, path);
    make_name_label(k, tools);
    make_book_card(k, tools);
    glow(&k.picture, tools);
    glow(&k.label, tools);
    glow(&k.card, tools);
  }
  // Kind 0 then has all the defaults, with picture handles of -1.
  if (fish.count == 0) {
    fish.kinds[0] = FishKind{};
    fish.count = 1;
  }
  return fish.count;
}

int fish_kind_query(const FishKinds& fish, FishKindField field, int kind) {
  // A field number outside the switch also falls through to the final 0.
  if (kind < 0 || kind >= fish.count) return 0;
  const FishKind& k = fish.kinds[kind];
  switch (field) {
    case FishKindField::kPicture: return k.picture;
    case FishKindField::kClass: return k.behaviour;
    case FishKindField::kHp: return k.hp;
    case FishKindField::kLabel: return k.label;
    case FishKindField::kPrice: return k.price;
    case FishKindField::kTier: return k.tier;
    case FishKindField::kRarity: return k.rarity;
  }
  return 0;
}

}  // namespace zev2
