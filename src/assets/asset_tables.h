// The game's fixed pictures and sound effects: which file fills which image id
// and variant, how a frame sheet is cut, which pictures are glow-baked, and
// which file is which sound id. The registries load from these tables, the
// content generator draws and synthesises the default pack from them, and the
// pack's tests check the files against them: the one place they are written.
#pragma once

namespace zev2 {

constexpr const char* kImageFolder = "system/plox_img/ktp/";
constexpr const char* kSoundFolder = "system/plox_snd/";

// One picture file. A sheet is one column of `frames` cells of w x h, top to
// bottom, cell k filling variant `variant` + k; a single picture (frames 1) is
// w x h as the default pack draws it, and the game takes it at whatever size
// the file has.
struct ImageEntry {
  int id;           // image id 1..45
  int variant;      // first variant filled
  const char* file; // under kImageFolder
  int frames;       // 1 for a single picture
  int w, h;         // size of one frame
  bool glow;        // glow-baked right after loading
};

// Image ids by what they show (variants in the table below).
constexpr int kImageSurface = 1;          // sea surface
constexpr int kImageGlitter = 2;          // light rays 0..3
constexpr int kImageBubbleLarge = 3;      // bubbles, largest to smallest: 3..6
constexpr int kImageBubbleSmallest = 6;
constexpr int kImageWaterSplash = 7;     // a splash on the surface
constexpr int kImageExplosion = 8;
constexpr int kImageSmoke = 9;
constexpr int kImageBall = 10;
constexpr int kImageExplosionSmall = 11;
constexpr int kImageGaugeFrame = 12;
constexpr int kImageGaugeRed = 13;
constexpr int kImageGaugeBlue = 14;
constexpr int kImageMarker = 15;        // the answer marker: 0 the air marker, 1 the throw marker
constexpr int kImageSmokeLarge = 16;
constexpr int kImageSparkle = 17;
constexpr int kImageSparkleLarge = 18;
constexpr int kImageInterface = 19;       // single interface pictures by variant
constexpr int kImageWideButton = 20;      // button plates, 185 x 50
constexpr int kImageOverlay = 21;         // the eight darkening levels of fades and overlays
constexpr int kImageButton = 22;          // button plates, 150 x 50
constexpr int kImagePadMarks = 23;        // gamepad button marks
constexpr int kImageMarks = 24;           // right and wrong marks
constexpr int kImageReviewButtons = 25;   // weak marker, delete, register
constexpr int kImageRankPlaces = 26;      // ranking place badges
constexpr int kImageTheaterControls = 27; // theater control marks
constexpr int kImageRowButtons = 28;      // option row plates
constexpr int kImageEdgeShadows = 29;     // top, left, right, bottom
constexpr int kImageReadyNotice = 30;   // the full-gauge notice over the swimmer
constexpr int kImageStrongBanner = 31;    // strong-throw banner
constexpr int kImagePadKey = 32;          // touch-pad keys: 32, 33, 39
constexpr int kImagePadKeyFour = 33;
constexpr int kImageLayoutPreview = 34;   // the question layout preview's areas
constexpr int kImageBallSmall = 35;
constexpr int kImageBottom = 36;          // sea-bottom pieces, glow-baked
constexpr int kImageDigitMarks = 37;      // gamepad marks of digit entry
constexpr int kImageCoins = 38;           // coins of 1, 5, 10, 50, 100, 500 yen
constexpr int kImagePadKeyNumber = 39;
constexpr int kImageShadow = 40;          // underwater shadow at 100..20 %
constexpr int kImageHpBadge = 41;        // price tags of the parts page
constexpr int kImageLockedSlot = 42;    // the shop's locks
constexpr int kImageItems = 43;         // food 0..2 and gauge items 3..5
constexpr int kImageLeverBadge = 44;    // the flush boost's lever badge
constexpr int kImageBallLarge = 45;

// Variants of kImageInterface, the single interface pictures.
constexpr int kInterfaceStartButton = 0;
constexpr int kInterfaceOptionsButton = 1;
constexpr int kInterfaceOptionsPanel = 3;     // the theater page's background
constexpr int kInterfaceRowHighlight = 4;
constexpr int kInterfaceHintButton = 5;
constexpr int kInterfaceButtonPlate = 6;      // a blank plate under a label
constexpr int kInterfaceRankingsButton = 7;
constexpr int kInterfaceFishBookButton = 8;
constexpr int kInterfaceShopButton = 9;
constexpr int kInterfaceQuestionMark = 10;    // a fish kind not yet eaten
constexpr int kInterfaceLargeYen = 11;        // the money display's yen sign
constexpr int kInterfaceSmallYen = 12;        // the yen sign of cards
constexpr int kInterfaceTimes = 13;           // the "×" before a fish's eaten count
constexpr int kInterfaceHp = 14;              // the "HP" plate of the parts page
constexpr int kInterfaceCloseButton = 15;
constexpr int kInterfaceWindowCloseButton = 16;
constexpr int kInterfacePauseButton = 17;
constexpr int kInterfaceArrow = 18;           // the virtual cursor
constexpr int kInterfaceStrip = 19;           // a question strip's middle
constexpr int kInterfaceStripLeft = 20;       // its left cap
constexpr int kInterfaceStripRight = 21;      // its right cap
constexpr int kInterfaceSmallPlate = 22;      // a small blank plate under a label
constexpr int kInterfacePracticeButton = 23;
constexpr int kInterfaceOutOfUse = 24;        // "休み" crossed out on a garbage card
constexpr int kInterfaceBalloon = 25;         // the shop's notice balloon
constexpr int kInterfaceDigitHint = 26;       // the digit entry's hint
constexpr int kInterfaceFlushButton = 27;
constexpr int kInterfaceAchievementBanner = 28;
constexpr int kInterfaceNext = 29;            // the next-page arrow
constexpr int kInterfaceSplashLogo = 30;

// Fixed variants of the other sheets.
constexpr int kRowPlateTwoWay = 0, kRowPlateOneWay = 1, kRowPlateNumber = 2;   // kImageRowButtons
constexpr int kMarkerAir = 0, kMarkerThrow = 1;                                  // kImageMarker
constexpr int kMarkPictureRight = 0, kMarkPictureWrong = 1;                      // kImageMarks
constexpr int kReviewWeakMark = 0, kReviewDelete = 1, kReviewRegister = 2;      // kImageReviewButtons
constexpr int kLayoutSquare = 0, kLayoutCorner = 1, kLayoutDead = 2;            // kImageLayoutPreview
constexpr int kPlateFull = 0, kPlateEmpty = 1;                                   // kImageWideButton, kImageButton
constexpr int kEdgeShadowTop = 0, kEdgeShadowLeft = 1, kEdgeShadowRight = 2;     // kImageEdgeShadows
constexpr int kEdgeShadowBottom = 3;
// kImageTheaterControls: the marks of the theater's control bar.
constexpr int kTheaterMarkPause = 0, kTheaterMarkPlay = 1;
constexpr int kTheaterMarkBack10 = 2, kTheaterMarkForward10 = 3;     // seek by 10 seconds
constexpr int kTheaterMarkBack60 = 4, kTheaterMarkForward60 = 5;     // seek by a minute
constexpr int kTheaterMarkPrevious = 6, kTheaterMarkNext = 7;        // skip a movie
constexpr int kTheaterMarks = 8;

inline constexpr ImageEntry kImageTable[] = {
    {1, 0, "surfaco.png", 1, 500, 60, false},
    {2, 0, "brilo/brilo0.png", 1, 110, 420, false},
    {2, 1, "brilo/brilo1.png", 1, 90, 460, false},
    {2, 2, "brilo/brilo2.png", 1, 70, 400, false},
    {2, 3, "brilo/brilo3.png", 1, 130, 380, false},
    {3, 0, "spr_bubble1.png", 8, 50, 40, false},
    {4, 0, "spr_bubble2.png", 8, 45, 35, false},
    {5, 0, "spr_bubble3.png", 8, 30, 20, false},
    {6, 0, "spr_bubble4.png", 8, 20, 20, false},
    {7, 0, "kero.png", 11, 70, 70, false},
    {8, 0, "eksplodo01.png", 30, 200, 200, false},
    {9, 0, "fumo01.png", 30, 60, 60, false},
    {10, 0, "kuglo01.png", 19, 60, 60, false},
    {11, 0, "eksplodo02.png", 30, 150, 150, false},
    {12, 0, "gawgho_framo.png", 1, 104, 19, false},
    {13, 0, "gawgho_r.png", 10, 100, 8, false},
    {14, 0, "gawgho_b.png", 10, 100, 8, false},
    {15, 0, "ordono.png", 2, 68, 68, false},
    {16, 0, "fumo02.png", 30, 70, 70, false},
    {17, 0, "brileto01.png", 10, 40, 40, false},
    {18, 0, "brileto02.png", 18, 50, 50, false},
    {19, 0, "komenco.png", 1, 460, 110, false},
    {19, 1, "konfigurado.png", 1, 50, 50, false},
    {19, 3, "opt02.png", 1, 880, 470, false},
    {19, 4, "mousescr.png", 1, 200, 40, false},
    {19, 5, "HN.png", 1, 80, 22, false},
    {19, 6, "btn03.png", 1, 100, 50, false},
    {19, 7, "high.png", 1, 230, 30, false},
    {19, 8, "report.png", 1, 180, 40, false},
    {19, 9, "shop.png", 1, 100, 40, false},
    {19, 10, "hatena.png", 1, 50, 50, false},
    {19, 11, "yen.png", 1, 48, 96, false},
    {19, 12, "yenmini.png", 1, 12, 16, false},
    {19, 13, "x.png", 1, 16, 16, false},
    {19, 14, "hp.png", 1, 40, 22, false},
    {19, 15, "close.png", 1, 30, 20, false},
    {19, 16, "win.png", 1, 30, 20, false},
    {19, 17, "halto.png", 1, 50, 50, false},
    {19, 18, "sago.png", 1, 32, 32, false},
    {19, 19, "QASCR.png", 1, 32, 24, false},
    {19, 20, "QASCR_l.png", 1, 12, 24, false},
    {19, 21, "QASCR_r.png", 1, 12, 24, false},
    {19, 22, "btn04.png", 1, 86, 40, false},
    {19, 23, "Q.png", 1, 50, 50, false},
    {19, 24, "nusi.png", 1, 54, 22, false},
    {19, 25, "atd.png", 1, 220, 50, false},
    {19, 26, "NNDSP.png", 1, 280, 40, false},
    {19, 27, "FLS.png", 1, 60, 60, false},
    {19, 28, "grat.png", 1, 300, 64, false},
    {19, 29, "nxt.png", 1, 50, 50, false},
    {19, 30, "MRIV.png", 1, 480, 200, false},
    {20, 0, "btn02.png", 3, 185, 50, false},
    {21, 0, "bmt.png", 8, 240, 136, false},
    {22, 0, "btn01.png", 3, 150, 50, false},
    {23, 0, "XYAB_b.png", 4, 24, 24, false},
    {24, 0, "OX.png", 2, 30, 30, false},
    {25, 0, "NF.png", 3, 50, 50, false},
    {26, 0, "rank.png", 10, 100, 50, false},
    {27, 0, "GK_CTL_m.png", 9, 14, 14, false},
    {28, 0, "kcf.png", 3, 185, 40, false},
    {29, 0, "ombro_t.png", 1, 64, 16, false},
    {29, 1, "ombro_l.png", 1, 16, 64, false},
    {29, 2, "ombro_r.png", 1, 16, 64, false},
    {29, 3, "ombro_b.png", 1, 64, 16, false},
    {30, 0, "UNK.png", 5, 50, 40, false},
    {31, 0, "stpika.png", 3, 240, 80, false},
    {32, 0, "jk.png", 4, 80, 80, false},
    {33, 0, "4k.png", 4, 80, 80, false},
    {34, 0, "clrscrn.png", 4, 50, 50, false},
    {35, 0, "kuglo02.png", 19, 60, 60, false},
    {36, 0, "btm1.png", 1, 500, 100, true},
    {36, 1, "btm2.png", 1, 500, 100, true},
    {36, 2, "btm3.png", 1, 500, 100, true},
    {37, 0, "XYAB_n.png", 4, 24, 24, false},
    {38, 0, "kozeni001.png", 1, 26, 26, true},
    {38, 1, "kozeni005.png", 1, 28, 28, true},
    {38, 2, "kozeni010.png", 1, 30, 30, true},
    {38, 3, "kozeni050.png", 1, 28, 28, true},
    {38, 4, "kozeni100.png", 1, 32, 32, true},
    {38, 5, "kozeni500.png", 1, 38, 38, true},
    {39, 0, "nk.png", 4, 80, 80, false},
    {40, 0, "ombrscl100.png", 1, 240, 136, false},
    {40, 1, "ombrscl080.png", 1, 240, 136, false},
    {40, 2, "ombrscl060.png", 1, 240, 136, false},
    {40, 3, "ombrscl040.png", 1, 240, 136, false},
    {40, 4, "ombrscl020.png", 1, 240, 136, false},
    {41, 0, "hp2.png", 4, 80, 50, false},
    {42, 0, "bb1.png", 1, 60, 50, false},
    {42, 1, "bb2.png", 1, 60, 50, false},
    {42, 2, "bb3.png", 1, 50, 40, false},
    {42, 3, "bb4.png", 1, 50, 40, false},
    {43, 0, "LFBL.png", 6, 70, 70, false},
    {44, 0, "SISLV.png", 7, 76, 76, false},
    {45, 0, "kuglo03.png", 19, 70, 70, false},
};

// Sound ids by what the player hears.
constexpr int kSoundAirBubble = 1;       // bubbles from the swimmer's mouth
constexpr int kSoundBreathBubble = 2;    // a breath's bubbles under water
constexpr int kSoundBell = 3;            // the low-air alarm, looped
constexpr int kSoundSurfaceBreath = 4;   // a long breath at the surface
constexpr int kSoundGulp = 5;            // a fish eaten
constexpr int kSoundBlast = 6;           // the special move's blast
constexpr int kSoundBurst = 7;           // a burst
constexpr int kSoundWindUp = 8;          // a strong throw's wind-up
constexpr int kSoundThrow = 9;           // a throw; also a right answer in practice
constexpr int kSoundShortBreath = 10;    // a fish reaching the surface
constexpr int kSoundKnock1 = 11;         // knocks of garbage hitting hard, 1..10 by their file
constexpr int kSoundReady = 12;          // the gauge is full
constexpr int kSoundBurstSmall = 13;
constexpr int kSoundKnock2 = 14, kSoundKnock3 = 15, kSoundKnock4 = 16, kSoundKnock5 = 17;
constexpr int kSoundKnock6 = 18, kSoundKnock7 = 19, kSoundKnock8 = 20, kSoundKnock9 = 21;
constexpr int kSoundKnock10 = 23;
constexpr int kSoundGroan = 22;          // the swimmer dies
constexpr int kSoundFlush = 24;          // the flush boost
constexpr int kSoundGarbageSurfaces = 25;   // garbage bobbing up at the surface
constexpr int kSoundPenalty = 26;        // a wrong answer
constexpr int kSoundSplash = 27;         // something falls into the sea
constexpr int kSoundAchievement = 28;
constexpr int kSoundBuy = 29;            // a purchase in the shop
constexpr int kSoundBurstBig = 30;
// The knocks of garbage hitting hard, by the knock token 0..9 of its file name.
inline constexpr int kKnockSounds[10] = {kSoundKnock1, kSoundKnock2, kSoundKnock3, kSoundKnock4,
                                         kSoundKnock5, kSoundKnock6, kSoundKnock7, kSoundKnock8,
                                         kSoundKnock9, kSoundKnock10};

struct SoundEntry {
  int id;           // sound id 1..30
  const char* file; // under kSoundFolder
};

inline constexpr SoundEntry kSoundTable[] = {
    {1, "px_bbl_long2.wav"},
    {2, "px_bbl_short2.wav"},
    {3, "px_bell2.wav"},
    {4, "px_breath_long.wav"},
    {5, "px_eat2.wav"},
    {6, "px_onara2.wav"},
    {7, "px_pan.wav"},
    {8, "px_pika2.wav"},
    {9, "px_throw01.wav"},
    {10, "px_breath_short.wav"},
    {11, "px_kon01.wav"},
    {12, "px_zevready.wav"},
    {13, "px_pan_s.wav"},
    {14, "px_kon02.wav"},
    {15, "px_kon03.wav"},
    {16, "px_kon04.wav"},
    {17, "px_kon05.wav"},
    {18, "px_kon06.wav"},
    {19, "px_kon07.wav"},
    {20, "px_kon08.wav"},
    {21, "px_kon09.wav"},
    {22, "px_gemo.wav"},
    {23, "px_kon10.wav"},
    {24, "px_fls.wav"},
    {25, "px_breath_rbj.wav"},
    {26, "px_oik.wav"},
    {27, "px_spls.wav"},
    {28, "px_zskg.wav"},
    {29, "px_acht.wav"},
    {30, "px_pan_big.wav"},
};

}  // namespace zev2
