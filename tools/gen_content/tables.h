// The fixed pictures and sounds of the game, as the generator makes them:
// every picture's file (under system/plox_img/ktp/), its frame count and the
// size of one frame (a sheet is one column of frames, top to bottom), and every
// sound effect's file (under system/plox_snd/) by sound id.
#pragma once

namespace gen {

struct PictureEntry {
  int id;           // image id of the registry
  int variant;      // first variant this file fills
  const char* file; // relative to system/plox_img/ktp/
  int frames;       // 1 for a single picture
  int w, h;         // size of one frame
};

inline constexpr PictureEntry kPictures[] = {
    {1, 0, "surfaco.png", 1, 500, 60},
    {2, 0, "brilo/brilo0.png", 1, 110, 420},
    {2, 1, "brilo/brilo1.png", 1, 90, 460},
    {2, 2, "brilo/brilo2.png", 1, 70, 400},
    {2, 3, "brilo/brilo3.png", 1, 130, 380},
    {3, 0, "spr_bubble1.png", 8, 50, 40},
    {4, 0, "spr_bubble2.png", 8, 45, 35},
    {5, 0, "spr_bubble3.png", 8, 30, 20},
    {6, 0, "spr_bubble4.png", 8, 20, 20},
    {7, 0, "kero.png", 11, 70, 70},
    {8, 0, "eksplodo01.png", 30, 200, 200},
    {9, 0, "fumo01.png", 30, 60, 60},
    {10, 0, "kuglo01.png", 19, 60, 60},
    {11, 0, "eksplodo02.png", 30, 150, 150},
    {12, 0, "gawgho_framo.png", 1, 104, 19},
    {13, 0, "gawgho_r.png", 10, 100, 8},
    {14, 0, "gawgho_b.png", 10, 100, 8},
    {15, 0, "ordono.png", 2, 68, 68},
    {16, 0, "fumo02.png", 30, 70, 70},
    {17, 0, "brileto01.png", 10, 40, 40},
    {18, 0, "brileto02.png", 18, 50, 50},
    {19, 0, "komenco.png", 1, 460, 110},
    {19, 1, "konfigurado.png", 1, 50, 50},
    {19, 3, "opt02.png", 1, 880, 470},
    {19, 4, "mousescr.png", 1, 200, 40},
    {19, 5, "HN.png", 1, 80, 22},
    {19, 6, "btn03.png", 1, 100, 50},
    {19, 7, "high.png", 1, 230, 30},
    {19, 8, "report.png", 1, 180, 40},
    {19, 9, "shop.png", 1, 100, 40},
    {19, 10, "hatena.png", 1, 50, 50},
    {19, 11, "yen.png", 1, 48, 96},
    {19, 12, "yenmini.png", 1, 12, 16},
    {19, 13, "x.png", 1, 16, 16},
    {19, 14, "hp.png", 1, 40, 22},
    {19, 15, "close.png", 1, 30, 20},
    {19, 16, "win.png", 1, 30, 20},
    {19, 17, "halto.png", 1, 50, 50},
    {19, 18, "sago.png", 1, 32, 32},
    {19, 19, "QASCR.png", 1, 32, 24},
    {19, 20, "QASCR_l.png", 1, 12, 24},
    {19, 21, "QASCR_r.png", 1, 12, 24},
    {19, 22, "btn04.png", 1, 86, 40},
    {19, 23, "Q.png", 1, 50, 50},
    {19, 24, "nusi.png", 1, 54, 22},
    {19, 25, "atd.png", 1, 220, 50},
    {19, 26, "NNDSP.png", 1, 280, 40},
    {19, 27, "FLS.png", 1, 60, 60},
    {19, 28, "grat.png", 1, 300, 64},
    {19, 29, "nxt.png", 1, 50, 50},
    {19, 30, "MRIV.png", 1, 480, 200},
    {20, 0, "btn02.png", 3, 185, 50},
    {21, 0, "bmt.png", 8, 240, 136},
    {22, 0, "btn01.png", 3, 150, 50},
    {23, 0, "XYAB_b.png", 4, 24, 24},
    {24, 0, "OX.png", 2, 30, 30},
    {25, 0, "NF.png", 3, 50, 50},
    {26, 0, "rank.png", 10, 100, 50},
    {27, 0, "GK_CTL_m.png", 9, 14, 14},
    {28, 0, "kcf.png", 3, 185, 40},
    {29, 0, "ombro_t.png", 1, 64, 16},
    {29, 1, "ombro_l.png", 1, 16, 64},
    {29, 2, "ombro_r.png", 1, 16, 64},
    {29, 3, "ombro_b.png", 1, 64, 16},
    {30, 0, "UNK.png", 5, 50, 40},
    {31, 0, "stpika.png", 3, 240, 80},
    {32, 0, "jk.png", 4, 80, 80},
    {33, 0, "4k.png", 4, 80, 80},
    {34, 0, "clrscrn.png", 4, 50, 50},
    {35, 0, "kuglo02.png", 19, 60, 60},
    {36, 0, "btm1.png", 1, 500, 100},
    {36, 1, "btm2.png", 1, 500, 100},
    {36, 2, "btm3.png", 1, 500, 100},
    {37, 0, "XYAB_n.png", 4, 24, 24},
    {38, 0, "kozeni001.png", 1, 26, 26},
    {38, 1, "kozeni005.png", 1, 28, 28},
    {38, 2, "kozeni010.png", 1, 30, 30},
    {38, 3, "kozeni050.png", 1, 28, 28},
    {38, 4, "kozeni100.png", 1, 32, 32},
    {38, 5, "kozeni500.png", 1, 38, 38},
    {39, 0, "nk.png", 4, 80, 80},
    {40, 0, "ombrscl100.png", 1, 240, 136},
    {40, 1, "ombrscl080.png", 1, 240, 136},
    {40, 2, "ombrscl060.png", 1, 240, 136},
    {40, 3, "ombrscl040.png", 1, 240, 136},
    {40, 4, "ombrscl020.png", 1, 240, 136},
    {41, 0, "hp2.png", 4, 80, 50},
    {42, 0, "bb1.png", 1, 60, 50},
    {42, 1, "bb2.png", 1, 60, 50},
    {42, 2, "bb3.png", 1, 50, 40},
    {42, 3, "bb4.png", 1, 50, 40},
    {43, 0, "LFBL.png", 6, 70, 70},
    {44, 0, "SISLV.png", 7, 76, 76},
    {45, 0, "kuglo03.png", 19, 70, 70},
};

struct SoundEntry {
  int id;
  const char* file;  // relative to system/plox_snd/
};

inline constexpr SoundEntry kSounds[] = {
    {1, "px_bbl_long2.wav"},   {2, "px_bbl_short2.wav"}, {3, "px_bell2.wav"},
    {4, "px_breath_long.wav"}, {5, "px_eat2.wav"},       {6, "px_onara2.wav"},
    {7, "px_pan.wav"},         {8, "px_pika2.wav"},      {9, "px_throw01.wav"},
    {10, "px_breath_short.wav"}, {11, "px_kon01.wav"},   {12, "px_zevready.wav"},
    {13, "px_pan_s.wav"},      {14, "px_kon02.wav"},     {15, "px_kon03.wav"},
    {16, "px_kon04.wav"},      {17, "px_kon05.wav"},     {18, "px_kon06.wav"},
    {19, "px_kon07.wav"},      {20, "px_kon08.wav"},     {21, "px_kon09.wav"},
    {22, "px_gemo.wav"},       {23, "px_kon10.wav"},     {24, "px_fls.wav"},
    {25, "px_breath_rbj.wav"}, {26, "px_oik.wav"},       {27, "px_spls.wav"},
    {28, "px_zskg.wav"},       {29, "px_acht.wav"},      {30, "px_pan_big.wav"},
};

inline constexpr const char* kPictureDir = "system/plox_img/ktp/";
inline constexpr const char* kSoundDir = "system/plox_snd/";

}  // namespace gen
