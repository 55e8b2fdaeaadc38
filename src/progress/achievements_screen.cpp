// The achievement banner and list screen.
#include "progress/achievements_screen.h"

#include "assets/asset_tables.h"
#include "assets/image_registry.h"
#include "assets/sound_registry.h"
#include "core/screen_state.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr int kBannerY = 50;
constexpr int kBannerTextDx = 53, kBannerTextY = 64;
constexpr int kListTitleX = 450, kListTitleY = 25;
constexpr int kListX = 31, kListY = 66, kListPitch = 28;
constexpr int kEarnedOpacity = 190, kUnearnedOpacity = 100;

// This makes two name pictures per achievement plus the title. take_announced_copy then marks
// flags already set as announced, so they get no banner.
void make_achievement_pictures(const ProgressScreen& screen) {
  AchievementState& a = screen.progress.achievements;
  TextImages& text = screen.text;
  for (int i = 0; i < kAchievements; ++i) {
    a.unearned_image[i] = make_text_image(text, kAchievementTexts[i], kUnearnedOpacity);
    a.earned_image[i] = make_text_image(text, kAchievementTexts[i], kEarnedOpacity);
  }
  a.title_image = make_text_image(text, u"実績一覧", kEarnedOpacity);
  take_announced_copy(a, screen.save.achievements);
  a.made = 1;
}

}  // namespace

void run_achievement_banner(const ProgressScreen& screen) {
  AchievementState& a = screen.progress.achievements;
  if (!a.made) make_achievement_pictures(screen);
  // The banner is drawn before the step. A banner started in this call is first drawn on the next
  // call, and one ended here is still drawn this frame.
  if (a.banner_counter > 0 && a.banner_index >= 0 && a.banner_index < kAchievements) {
    plat::draw_image(a.banner_x + 3, kBannerY, image(screen.images, kImageInterface, kInterfaceAchievementBanner),
                     true);
    plat::draw_image(a.banner_x + kBannerTextDx, kBannerTextY, a.earned_image[a.banner_index], true);
  }
  // Only a newly started banner requests the sound, and it does so once.
  if (step_achievement_banner(a, screen.save.achievements) >= 0) {
    request_sound(screen.sounds, kSoundAchievement);
  }
}

int run_achievement_list(const ProgressScreen& screen) {
  const AchievementState& a = screen.progress.achievements;
  const int top = screen.top;
  // The list draws nothing until the banner step has made the pictures, but a click still returns
  // to the title.
  if (a.made) {
    plat::draw_image(kListTitleX, top + kListTitleY, a.title_image, true);
    for (int i = 0; i < kAchievements; ++i) {
      // Only a flag equal to 1 shows the brighter name, at opacity 190 against 100.
      const int picture = screen.save.achievements[i] == 1 ? a.earned_image[i] : a.unearned_image[i];
      // Each row sits 28 px below the one before, so row 15 lands at top + 66 + 420 = top + 486.
      plat::draw_image(kListX, top + kListY + kListPitch * i, picture, true);
    }
  }
  return page_click(screen.pointer, screen.ui) ? state::kTitle : kStateNone;
}

}  // namespace zev2
