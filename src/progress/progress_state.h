// The records of dives and what money and achievements buy: the result
// screen that closes a dive, the rankings screen opened from the title, the
// shop, the achievement banner and list, and the play screen's indicators
// with the flush boost. The three top-ten tables themselves
// live in the save record (SaveFile::rankings) and are saved with it; this
// struct holds what the two screens keep from frame to frame. A test makes a
// fresh one.
#pragma once

#include "content/save_file.h"
#include "progress/achievements.h"
#include "progress/flush_boost.h"
#include "progress/indicators.h"
#include "progress/shop.h"
#include "ui/widgets.h"

namespace zev2 {

// The three tables, in the order the save record keeps them.
enum RankingTable { kRankingScore = 0, kRankingDistance = 1, kRankingCatch = 2 };
constexpr int kRankingSpareRow = kRankingRows;   // row 10 takes the row pushed out of the ten
constexpr int kRankingRowsShown = kRankingRows + 1;   // the ten and the spare
constexpr int kStatisticsRows = 9;
constexpr int kResultWaitFrames = 50;            // the result stays at least this long

// The figures of one dive, as the result screen shows and ranks them.
struct DiveResult {
  int score = 0;                // yen collected in the dive
  int distance = 0;             // metres swum
  double catch_tonnes = 0.0;    // weight of everything eaten, t
  int asked = 0;                // questions of the dive
  int correct = 0;
  int wrong = 0;
  int strong = 0;               // correct answers fast enough for a strong throw
  int correct_rate = 0;         // %
  int wrong_rate = 0;           // %
  int strong_rate = 0;          // %
};

// A day of the calendar, as a ranking row stores it.
struct CalendarDate {
  int year = 0, month = 0, day = 0;
};

// The pictures of one table on the rankings screen: 300 x 30 each.
struct RankingRowImages {
  int image[kRankingRows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

struct ProgressState {
  // --- result screen
  int result_entry = 1;                 // 1 until the result screen has taken the dive in
  int places[kRankingTables] = {};     // the dive's place 1..10 in each table; 0 not placed
  int result_frames = 0;               // frames spent on the result screen
  DiveResult dive;                     // the dive shown; the statistics rows point into it
  StatisticsRow statistics[kStatisticsRows];
  int statistics_ready = 0;            // the rows' pictures are made (once)

  // --- rankings screen
  int rankings_open = 0;               // the row pictures are made for this visit
  RankingRowImages rows[kRankingTables];
  int titles[kRankingTables] = {-1, -1, -1};   // "得点順位", "泳いだ距離順位", "漁獲量順位"
  int titles_made = 0;

  // --- shop, achievements
  ShopState shop;
  AchievementState achievements;

  // --- play-screen indicators
  ScoreCounter counter;                // the dive score at the top right
  FlushBoost flush;                    // with its lever badge
  StrongBanner strong_banner;
  ReadyNotice ready;
};

struct ImageRegistry;
struct SoundRegistry;

// What the progress screens take from the game each frame.
struct ProgressScreen {
  ProgressState& progress;
  SaveFile& save;
  const ImageRegistry& images;
  SoundRegistry& sounds;
  TextImages& text;              // the large digits and text pictures
  UiContext& ui;
  const PointerInput& pointer;   // this frame's pointer and click
  int top = 0;                   // the screen's vertical offset
  int h = 540;                   // the logical height
};

}  // namespace zev2
