// Sample content in the user's folders: the settings file, question sets
// (text in UTF-16, UTF-8 and code page 932, pictures, sounds, numbers),
// theater music, a short movie and pictures for the picture show.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "output.h"
#include "platform/offline.h"
#include "samples.h"
#include "sounds.h"
#include "style.h"

namespace gen {
namespace {

std::string utf8_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Lines ended by CR LF in code page 932, as a Japanese Windows editor saves
// "ANSI" text.
std::string cp932_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    char bytes[1024];
    const int n = plat::offline::encode_text(l.c_str(), "CP932", bytes, sizeof bytes);
    if (n < 0) {
      std::fprintf(stderr, "gen_content: \"%s\" has no form in code page 932\n", l.c_str());
      continue;
    }
    out.append(bytes, size_t(n));
    out += "\r\n";
  }
  return out;
}

void make_settings() {
  save_bytes("system/plox_sys/sys.txt",
             utf16le_with_bom({"ウィンドウのタイトル", "zev2 うみのクイズ", "バージョンの添え字", "a",
                               "背景色0の赤・緑・青 (0～255)", "24", "92", "150",
                               "シアターの開始モード (0 または 1)", "0"}));
}

void make_text_sets() {
  const std::vector<std::string> capitals = {
      "日本", "東京", "フランス", "パリ", "イギリス", "ロンドン", "ドイツ", "ベルリン", "イタリア", "ローマ",
      "スペイン", "マドリード", "アメリカ", "ワシントン", "カナダ", "オタワ", "ブラジル", "ブラジリア",
      "オーストラリア", "キャンベラ", "中国", "北京", "韓国", "ソウル", "インド", "ニューデリー",
      "エジプト", "カイロ", "ロシア", "モスクワ", "タイ", "バンコク", "ケニア", "ナイロビ",
      "トルコ", "アンカラ", "ペルー", "リマ", "ノルウェー", "オスロ", "ギリシャ", "アテネ",
      "メキシコ", "メキシコシティ", "アルゼンチン", "ブエノスアイレス"};
  save_bytes("questions/世界の首都.txt", utf16le_with_bom(capitals));
  const std::vector<std::string> words = {
      "apple", "りんご", "river", "川", "ocean", "海", "fish", "魚", "shell", "貝", "wave", "波",
      "island", "島", "sand", "砂", "boat", "ボート", "whale", "クジラ", "moon", "月", "star", "星",
      "library", "図書館", "question", "質問", "answer", "答え", "bubble", "泡", "deep", "深い",
      "swim", "泳ぐ", "bright", "明るい", "quiet", "静かな", "treasure", "宝物", "garbage", "ごみ"};
  save_bytes("questions/words_basic.txt", utf8_lines(words));
  const std::vector<std::string> elements = {
      "H", "水素", "He", "ヘリウム", "Li", "リチウム", "C", "炭素", "N", "窒素", "O", "酸素", "F", "フッ素",
      "Ne", "ネオン", "Na", "ナトリウム", "Mg", "マグネシウム", "Al", "アルミニウム", "Si", "ケイ素",
      "P", "リン", "S", "硫黄", "Cl", "塩素", "K", "カリウム", "Ca", "カルシウム", "Fe", "鉄", "Cu", "銅",
      "Ag", "銀", "Au", "金", "Zn", "亜鉛"};
  save_bytes("questions/元素記号.txt", utf8_lines(elements));
  std::vector<std::string> times;
  for (int a = 7; a <= 8; ++a)
    for (int b = 1; b <= 9; ++b)
      if (!(a == 8 && b > 3)) {
        times.push_back(std::to_string(a) + " × " + std::to_string(b) + " ＝ ？");
        times.push_back(std::to_string(a * b));
      }
  for (int b = 11; b <= 19; b += 2) {
    times.push_back("7 × " + std::to_string(b) + " ＝ ？");
    times.push_back(std::to_string(7 * b));
  }
  save_bytes("questions/7の段.txt", utf8_lines(times));
  // Sea creatures written in kanji, and their readings: saved as a Japanese
  // Windows machine saves "ANSI" text.
  const std::vector<std::string> sea_kanji = {
      "鯨", "くじら", "鮫", "さめ", "鰯", "いわし", "鯛", "たい", "鮪", "まぐろ", "蛸", "たこ",
      "烏賊", "いか", "海老", "えび", "蟹", "かに", "鰻", "うなぎ", "鮭", "さけ", "鯖", "さば",
      "鰹", "かつお", "鱈", "たら", "河豚", "ふぐ", "海月", "くらげ", "海豚", "いるか", "秋刀魚", "さんま",
      "鮃", "ひらめ", "海星", "ひとで"};
  save_bytes("questions/海の漢字.txt", cp932_lines(sea_kanji));
}

void make_shape_set() {
  auto shape = [](const std::string& name, const std::function<void(Canvas&)>& draw) {
    Canvas c(240, 240);
    fill(c, RoundRect{0, 0, 240, 240, 24}, Linear{0, 0, 0, 240, hex(0xf4fbff), hex(0xd0ecff)});
    draw(c);
    save_picture("questions/図形/" + name + ".png", c);
  };
  auto solid = [](Canvas& c, const auto& s, uint32_t col) {
    fill(c, stroke(s, 6), darken(hex(col), 0.5f));
    fill(c, s, Linear{0, 30, 0, 210, lighten(hex(col), 0.3f), hex(col)});
  };
  auto poly = [](int n, float r, float rot) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
      const float a = rot + i * 2 * kPi / n;
      p.pts.push_back(120 + r * std::cos(a));
      p.pts.push_back(124 + r * std::sin(a));
    }
    return p;
  };
  shape("円", [&](Canvas& c) { solid(c, Circle{120, 120, 80}, 0xff5a4a); });
  shape("三角", [&](Canvas& c) { solid(c, poly(3, 92, -kPi / 2), 0x3a9ae0); });
  shape("四角", [&](Canvas& c) { solid(c, RoundRect{45, 45, 195, 195, 2}, 0x2fbf6f); });
  shape("五角形", [&](Canvas& c) { solid(c, poly(5, 88, -kPi / 2), 0xffb02a); });
  shape("六角形", [&](Canvas& c) { solid(c, poly(6, 88, 0), 0x8a5cf0); });
  shape("ひし形", [&](Canvas& c) { solid(c, Polygon{{120, 25, 190, 120, 120, 215, 50, 120}}, 0xff6aa0); });
  shape("楕円", [&](Canvas& c) { solid(c, Ellipse{120, 120, 95, 55}, 0x3ac0c0); });
  shape("星", [&](Canvas& c) {
    Polygon p;
    for (int i = 0; i < 10; ++i) {
      const float a = -kPi / 2 + i * kPi / 5, r = (i % 2) ? 40.0f : 95.0f;
      p.pts.push_back(120 + r * std::cos(a));
      p.pts.push_back(126 + r * std::sin(a));
    }
    solid(c, p, 0xffd23f);
  });
  shape("ハート", [&](Canvas& c) {
    Polygon p;
    for (int i = 0; i < 64; ++i) {
      const float t = i * 2 * kPi / 64;
      const float x = 16 * std::pow(std::sin(t), 3.0f);
      const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      p.pts.push_back(120 + x * 5.5f);
      p.pts.push_back(112 - y * 5.5f);
    }
    solid(c, p, 0xff3a6a);
  });
  shape("三日月", [&](Canvas& c) {
    const auto moon = clip(Circle{120, 120, 80}, [](float x, float y) { return -(std::hypot(x - 150, y - 100) - 70); });
    fill(c, moon, Linear{0, 40, 0, 200, hex(0xfff0a0), hex(0xffc830)});
  });
}

void make_tone_set() {
  const char* names[8] = {"ド", "レ", "ミ", "ファ", "ソ", "ラ", "シ", "高いド"};
  const double freqs[8] = {261.63, 293.66, 329.63, 349.23, 392.0, 440.0, 493.88, 523.25};
  for (int i = 0; i < 8; ++i) {
    std::vector<float> w(size_t(1.4 * kSampleRate), 0.0f);
    add_note(w, 0.02, 0.9, freqs[i], 0.8f, kSampleRate, 0.6f);
    save_wav(std::string("questions/音階/") + names[i] + ".wav", w, -6);
  }
}

// A gentle loop: a chord progression with a bass and a melody line, the same
// at its end as at its start so it repeats cleanly.
void make_music(const std::string& path, const double* chords, int bars, double bpm, uint64_t seed, float bright) {
  const double beat = 60.0 / bpm, bar = beat * 4;
  std::vector<float> w(size_t(bars * bar * kSampleRate), 0.0f);
  Rng rng(seed);
  for (int b = 0; b < bars; ++b) {
    const double root = chords[b % 4];
    const double third = root * ((b % 4 == 1 || b % 4 == 2) ? 1.18921 : 1.25992), fifth = root * 1.49831;
    add_note(w, b * bar, bar * 0.9, root / 2, 0.35f, kSampleRate, 0.3f);
    for (int k = 0; k < 4; ++k) {
      const double tone[3] = {root, third, fifth};
      add_note(w, b * bar + k * beat, beat * 0.8, tone[k % 3] * 2, 0.16f, kSampleRate, bright);
    }
    for (int k = 0; k < 8; ++k)
      if (rng.range(0, 3) != 0) {
        const double scale[5] = {1.0, 1.12246, 1.25992, 1.49831, 1.68179};
        add_note(w, b * bar + k * beat / 2, beat * 0.4, root * 4 * scale[rng.range(0, 4)] / (rng.range(0, 1) ? 1 : 2),
                 0.18f, kSampleRate, bright);
      }
  }
  // Fade the last half second so the loop joins its start without a click.
  const size_t fade = std::min(w.size(), size_t(0.5 * kSampleRate));
  for (size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= float(i) / float(fade);
  save_wav(path, w, -3);
}

Canvas sea_scene(int w, int h, int seed, float time) {
  Canvas c(w, h);
  Rng rng(seed);
  const Color top = mix(hex(0x4fd8f0), hex(0x7ae0c8), rng.uniform(0, 1));
  const Color bottom = mix(hex(0x0b3f78), hex(0x1a2a6a), rng.uniform(0, 1));
  fill(c, RoundRect{0, 0, float(w), float(h), 0}, Linear{0, 0, 0, float(h), top, bottom});
  for (int i = 0; i < 4; ++i) {
    const float x = rng.uniform(0.1f, 0.9f) * w;
    fill(c, Polygon{{x - 20, 0, x + 20, 0, x + 90, float(h) * 0.8f, x - 10, float(h) * 0.8f}},
         Linear{0, 0, 0, float(h) * 0.8f, with_alpha(pal::kWhite, 0.22f), with_alpha(pal::kWhite, 0.0f)});
  }
  const float floor_y = h * 0.82f;
  Polygon sand{{0, float(h), 0, floor_y}};
  for (int i = 0; i <= 16; ++i) {
    sand.pts.push_back(w * i / 16.0f);
    sand.pts.push_back(floor_y + 10 * std::sin(i * 0.9f + seed));
  }
  sand.pts.push_back(float(w));
  sand.pts.push_back(float(h));
  fill(c, sand, Linear{0, floor_y, 0, float(h), hex(0xf2d38e), hex(0xb08040)});
  const float s = w / 640.0f;
  for (int i = 0; i < 4; ++i) {
    const float x = rng.uniform(0, 1) * w;
    for (int k = 0; k < 12; ++k) {
      const float t0 = k / 12.0f, t1 = (k + 1) / 12.0f, tall = rng.uniform(80, 160) * s;
      fill(c, Capsule{x + 8 * s * std::sin(t0 * 5 + time * 2), floor_y - tall * t0, x + 8 * s * std::sin(t1 * 5 + time * 2),
                      floor_y - tall * t1, 4 * s * (1 - t0) + 1},
           mix(hex(0x2f8a3a), hex(0x8af07a), t0));
    }
  }
  static const uint32_t kColours[5] = {0xff8a3d, 0xffd23f, 0xff5a7a, 0x5ad0ff, 0x9a7aff};
  for (int i = 0; i < 5; ++i) {
    const float len = rng.uniform(40, 90) * s, speed = rng.uniform(40, 90) * s;
    const float x = std::fmod(rng.uniform(0, 1) * (w + 200) - speed * time + 10 * (w + 200), float(w + 200)) - 100;
    icon_fish(c, x, rng.uniform(0.15f, 0.7f) * h, len, hex(kColours[rng.range(0, 4)]), false);
  }
  for (int i = 0; i < 14; ++i) {
    const float x = rng.uniform(0, 1) * w, y0 = rng.uniform(0, 1) * h, r = rng.uniform(2, 7) * s;
    const float y = std::fmod(y0 - time * 40 * s + 10 * h, float(h));
    fill(c, stroke(Circle{x, y, r}, 1.5f), with_alpha(pal::kFoam, 0.8f));
  }
  return c;
}

void make_theater_media() {
  const double chords_a[4] = {261.63, 220.0, 174.61, 196.0};  // C Am F G
  const double chords_b[4] = {293.66, 246.94, 196.0, 220.0};  // D Bm G A
  make_music("bgm/うみのさんぽ.wav", chords_a, 8, 100, 11, 0.5f);
  make_music("bgm/なみのゆりかご.wav", chords_b, 6, 80, 12, 0.3f);
  const int w = 320, h = 240, fps = 15, frames = 75;
  std::vector<uint8_t> movie;
  movie.reserve(size_t(w) * h * 4 * frames);
  for (int i = 0; i < frames; ++i) {
    Canvas c = sea_scene(w, h, 5, i / float(fps));
    const std::vector<uint8_t> px = c.to_rgba8();
    movie.insert(movie.end(), px.begin(), px.end());
  }
  const std::string movie_path = "bgm/さかなのむれ.avi";
  if (!plat::offline::write_movie(output_path(movie_path).c_str(), movie.data(), frames, w, h, fps))
    std::fprintf(stderr, "gen_content: cannot write the movie\n");
  for (int i = 0; i < 6; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "img/うみのけしき%d.png", i + 1);
    save_picture(name, sea_scene(640, 480, 30 + i, float(i)));
  }
}

}  // namespace

void make_user_content() {
  make_settings();
  make_text_sets();
  make_shape_set();
  make_tone_set();
  make_theater_media();
}

}  // namespace gen
