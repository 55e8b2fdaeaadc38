// The texts of the option rows: each row's label and the values it offers,
// in choice order (choice 1 first).
#pragma once

namespace zev2::option_texts {

// Eleven texts, one per entry of the 11-entry volume tables in option_values.h; choice c shows
// kVolumes[c - 1], so choice 8 shows "70" beside effect volume 135 or music volume 180.
inline constexpr const char16_t* kVolumes[] = {u"0",  u"10", u"20", u"30", u"40", u"50",
                                               u"60", u"70", u"80", u"90", u"100"};
inline constexpr const char16_t* kOffOn[] = {u"OFF", u"ON"};
inline constexpr const char16_t* kRepeat[] = {u"全曲", u"１曲"};
// These eleven texts pair by position with the eleven millisecond values of zev2::kWeakItemTimes;
// the last text sits beside the stored 99000. The arrays share a name but live in different
// namespaces.
inline constexpr const char16_t* kWeakItemTimes[] = {u"無効", u"3秒",  u"5秒",  u"7秒",
                                                     u"9秒",  u"11秒", u"13秒", u"15秒",
                                                     u"17秒", u"20秒", u"不正解時のみ"};
inline constexpr const char16_t* kStrongThrowTimes[] = {
    u"+0秒",   u"+0.3秒", u"+0.6秒", u"+0.9秒", u"+1.2秒", u"+1.5秒", u"+2秒",
    u"+2.5秒", u"+3秒",   u"+4秒",   u"+6秒",   u"+8秒",   u"+10秒"};
inline constexpr const char16_t* kPastQuestions[] = {
    u" 1/30", u" 2/30", u" 3/30", u" 4/30", u" 5/30", u" 6/30", u" 7/30", u" 8/30",
    u" 9/30", u"10/30", u"11/30", u"12/30", u"13/30", u"14/30", u"15/30", u"16/30",
    u"17/30", u"18/30", u"19/30", u"20/30", u"21/30", u"22/30", u"23/30", u"24/30",
    u"25/30", u"26/30", u"27/30", u"28/30", u"29/30", u"30/30"};
inline constexpr const char16_t* kBackgrounds[] = {u"0番", u"1番", u"2番", u"3番", u"4番",
                                                   u"5番", u"6番", u"7番", u"8番"};
// Same order as the double table kTheaterScales: choice 1 is 1.00 and the rest rise from 0.50, so
// the choice a stored 0 scale becomes is the first.
inline constexpr const char16_t* kTheaterScales[] = {u"1.00", u"0.50", u"0.55", u"0.60",
                                                     u"0.65", u"0.70", u"0.75", u"0.80",
                                                     u"0.85", u"0.90", u"0.95"};
// Order matches the alignment index in theater_offsets (0 centre, 1 top, ... 8 bottom-right), so
// choice c is alignment c - 1.
inline constexpr const char16_t* kAlignments[] = {u"中央", u"上",   u"下",   u"左",  u"右",
                                                  u"左上", u"左下", u"右上", u"右下"};
inline constexpr const char16_t* kPenalties[] = {u"1秒", u"2秒", u"3秒", u"4秒", u"5秒",
                                                 u"6秒", u"7秒", u"8秒", u"9秒", u"10秒"};
// Ten texts pairing with kIntervalQuestions and kIntervalSeconds: the first five change by
// question count, the last five by seconds.
inline constexpr const char16_t* kPictureTimings[] = {u"一問毎", u"三問毎", u"五問毎", u"十問毎",
                                                      u"十五問毎", u"5秒毎", u"10秒毎",
                                                      u"15秒毎", u"20秒毎", u"30秒毎"};
inline constexpr const char16_t* kArithmeticKinds[] = {
    u"1桁x1桁",         u"2桁x1桁",         u"3桁x1桁",         u"2桁x2桁",
    u"1桁+1桁",         u"2桁+1桁",         u"2桁+2桁",         u"3桁+2桁",
    u"3桁+3桁",         u"引き算(答え1桁)", u"引き算(答え2桁)", u"引き算(答え3桁)",
    u"割り算(答え1桁)", u"割り算(答え2桁)"};
inline constexpr const char16_t* kShares[] = {u"0％",  u"10％", u"20％", u"30％",
                                              u"40％", u"50％", u"60％", u"70％",
                                              u"80％", u"90％", u"100％"};
inline constexpr const char16_t* kDisplayTimes[] = {u"∞",   u"1秒", u"2秒", u"3秒",
                                                    u"4秒", u"5秒", u"6秒", u"7秒",
                                                    u"8秒", u"9秒", u"10秒"};
inline constexpr const char16_t* kShadows[] = {u"影無し", u"20％", u"40％",
                                               u"60％",   u"80％", u"100％"};
// Five texts, one per kChoiceWidthLimits entry; the first pairs with 960.
inline constexpr const char16_t* kChoiceWidths[] = {u"∞", u"短め", u"やや短め", u"やや長め",
                                                    u"長め"};
// Same order as kPictureQuestionScales: 0.50 first, which is what a stored 0 becomes, then up to
// 1.00, then 0.25..0.45.
inline constexpr const char16_t* kPictureQuestionScales[] = {
    u"0.50", u"0.60", u"0.70", u"0.80", u"0.90", u"1.00",
    u"0.25", u"0.30", u"0.35", u"0.40", u"0.45"};

// Gives an array's length at compile time, so a row's choice count follows its text table;
// count(kPenalties) is 10.
template <typename T, int N>
constexpr int count(const T (&)[N]) {
  return N;
}

}  // namespace zev2::option_texts
