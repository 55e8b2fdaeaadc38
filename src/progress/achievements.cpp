// Achievement conditions, the earned count and the banner's logic.
#include "progress/achievements.h"

namespace zev2 {
namespace {

constexpr int kEat1000 = 1000;
constexpr int kFiveOfEach = 5;

}  // namespace

// Entry i is the name of flag i, which matches the index constants in the header.
const char16_t* const kAchievementTexts[kAchievements] = {
    u"全てのゴミを購入", u"全種類の魚を食べる", u"500m到達!!",    u"500円硬貨獲得!!",
    u"1000匹食べる!!",   u"巨大魚を食す",       u"全種5匹以上食べる", u"得点一位!!",
    u"10000点!!",        u"漁獲量1トン!!",      u"レア魚を食す",     u"泳いだ距離一位!!",
    u"漁獲量一位!!",     u"貝マニア",           u"エビマニア",       u"撃沈マニア"};

// Counting starts at 1, so flag 0 never counts, and only values exactly 1 count; flags must hold
// kAchievementSlots entries. For example, flags {1,1,0,1} give 2.
int count_earned(const int32_t* flags) {
  int n = 0;
  for (int i = 1; i < kAchievementSlots; ++i) n += flags[i] == 1 ? 1 : 0;
  return n;
}

void evaluate_eaten_achievements(SaveFile& save, int fish_kinds) {
  // Clamping to 0..kFishKinds keeps the loop inside fish_eaten.
  if (fish_kinds < 0) fish_kinds = 0;
  if (fish_kinds > kFishKinds) fish_kinds = kFishKinds;
  long long total = 0;
  int tasted = 0, five = 0;
  for (int k = 0; k < fish_kinds; ++k) {
    const int32_t eaten = save.fish_eaten[k];
    // A negative count adds nothing to the total and does not make its kind tasted.
    if (eaten > 0) total += eaten;
    tasted += eaten > 0 ? 1 : 0;
    five += eaten >= kFiveOfEach ? 1 : 0;
  }
  // Each flag is written as 0 or 1, so a flag is cleared again when its condition stops holding.
  // With fish_kinds 0, both kind checks pass, so flags 1 and 6 are set.
  save.achievements[kAchievementEat1000] = total >= kEat1000 ? 1 : 0;
  save.achievements[kAchievementAllFish] = tasted >= fish_kinds ? 1 : 0;
  save.achievements[kAchievementFiveOfEach] = five >= fish_kinds ? 1 : 0;
}

void evaluate_collection_achievements(SaveFile& save, int fish_kinds, int garbage_kinds) {
  // This is clamped only from above: a negative count skips the loop, and flag 0 is set because 0
  // >= it.
  if (garbage_kinds > kGarbageKinds) garbage_kinds = kGarbageKinds;
  int owned = 0;
  for (int k = 0; k < garbage_kinds; ++k) {
    owned += (save.garbage_state[k] == kGarbageInUse || save.garbage_state[k] == kGarbageStored) ? 1 : 0;
  }
  save.achievements[kAchievementAllGarbage] = owned >= garbage_kinds ? 1 : 0;
  evaluate_eaten_achievements(save, fish_kinds);
}

void take_announced_copy(AchievementState& a, const int32_t* flags) {
  // Every slot is copied, not only the sixteen that the banner compares.
  for (int i = 0; i < kAchievementSlots; ++i) a.announced[i] = flags[i];
  a.earned_count = count_earned(flags);
}

int step_achievement_banner(AchievementState& a, const int32_t* flags) {
  // While a banner shows, flags are not compared. As the counter climbs, x goes -280, -260 … and
  // clamps at 0 on counter 16. After counter 200, x falls by 20 a frame to -300 on counter 215,
  // and the banner ends on 216.
  if (a.banner_counter > 0) {
    a.banner_counter += 1;
    if (a.banner_counter <= kBannerHoldFrames) {
      a.banner_x += kBannerSlide;
      if (a.banner_x > 0) a.banner_x = 0;
    } else if (a.banner_x <= kBannerHiddenX) {
      // Out of sight since the last frame: the banner is over.
      a.banner_x = kBannerHiddenX;
      a.banner_counter = 0;
      a.banner_index = -1;
    } else {
      a.banner_x -= kBannerSlide;
      if (a.banner_x < kBannerHiddenX) a.banner_x = kBannerHiddenX;
    }
    return -1;
  }
  // Only the lowest differing flag is announced and recorded per call, so later differences wait
  // until this banner ends.
  for (int i = 0; i < kAchievements; ++i) {
    if (flags[i] == a.announced[i]) continue;
    a.announced[i] = flags[i];
    a.banner_index = i;
    a.banner_counter = 1;
    a.earned_count = count_earned(flags);
    return i;
  }
  return -1;
}

}  // namespace zev2
