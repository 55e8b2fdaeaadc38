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
  // The seven times table: 7 x 1 .. 7 x 9, nothing else.
  std::vector<std::string> times;
  for (int b = 1; b <= 9; ++b) {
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

// --- theater pictures: calm backdrops behind the sea game ----------------
// Soft, low-contrast washes with no outlines and no creatures, so that they
// never read as the sea's sprites (bold outlines, bright colours), which are
// the things a player can hit. Each scene is made in the two screen shapes,
// 16:9 (960 x 540) and 16:10 (960 x 600), so that a picture fills the
// screen of its own shape from edge to edge. The theater's movie is the
// first scene in motion: the light sways and a few bubbles rise.
struct Backdrop {
  const char* name;
  uint32_t top, bottom, ridge, light;
  int ridges;        // layers of distant rock
  float rays;        // strength of the light from above, 0..1
  float weed;        // strength of the far kelp silhouettes, 0..1
};

const Backdrop kBackdrops[] = {
    {"あさのいりえ", 0x9cc8c8, 0x4f7f92, 0x5f8c96, 0xf4f0d8, 3, 0.35f, 0.0f},
    {"みどりのもり", 0x9cc4b0, 0x3f6c6a, 0x4f7c70, 0xe8f4d8, 2, 0.25f, 0.6f},
    {"ゆうぐれのうみ", 0xb4aec8, 0x4a5478, 0x6a6a8c, 0xf8e4d0, 3, 0.2f, 0.0f},
};

// The height (0 top .. 1 bottom) of a distant ridge at x, as gentle hills.
float ridge_line(float x, int layer, uint32_t seed) {
  const float base = 0.58f + 0.1f * layer;
  const float big = noise(x / 260.0f, layer * 7.0f, seed), small = noise(x / 70.0f, layer * 7.0f + 3, seed + 1);
  return base - 0.16f * big - 0.03f * small;
}

Canvas backdrop(const Backdrop& b, int w, int h, uint32_t seed, float time = 0) {
  Canvas c(w, h);
  const Color top = hex(b.top), bottom = hex(b.bottom), ridge = hex(b.ridge), light = hex(b.light);
  for (int y = 0; y < h; ++y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      // The water: a slow wash from top to bottom with a watercolour bloom.
      const float bloom = noise(x * 960.0f / w / 180.0f, y * 960.0f / w / 140.0f, seed) - 0.5f;
      Color col = mix(top, bottom, clamp01(v * 0.95f + 0.08f * bloom));
      // Light from above: broad soft shafts leaning a little to the left.
      const float sx = x * 960.0f / w;   // the same light at every size
      const float shaft = 0.5f + 0.5f * std::sin((sx + v * 160.0f) / 95.0f + seed * 0.7f + time * 0.4f) *
                                     std::sin((sx + v * 90.0f) / 41.0f + seed - time * 0.25f);
      col = mix(col, light, b.rays * 0.35f * shaft * shaft * (1.0f - v));
      // Far kelp: wavering vertical bands, barely darker than the water.
      if (b.weed > 0) {
        const float sway = x * 960.0f / w + 14.0f * std::sin(v * 9.0f + x * 0.01f + time);
        const float band = std::pow(0.5f + 0.5f * std::sin(sway / 23.0f), 12.0f) *
                           noise(sway / 60.0f, 0.5f, seed + 5);
        col = mix(col, ridge, b.weed * 0.45f * band * smooth(0.25f, 0.9f, v));
      }
      // Distant rock: each nearer layer a little darker, all of them pale.
      for (int layer = 0; layer < b.ridges; ++layer) {
        const float edge = ridge_line(x * 960.0f / w, layer, seed);
        const float inside = smooth(edge - 0.004f, edge + 0.012f, v);
        const float depth = 0.22f + 0.16f * layer;
        col = mix(col, mix(ridge, bottom, 0.4f * layer / std::max(1, b.ridges - 1)), inside * depth);
      }
      // Paper grain, and a soft vignette.
      const float grain = (noise(x * 0.9f, y * 0.9f, seed + 9) - 0.5f) * 0.03f;
      const float dx = (x + 0.5f) / w - 0.5f, dy = v - 0.5f;
      const float vignette = 0.12f * (dx * dx + dy * dy);
      col = lighten(darken(col, vignette), grain > 0 ? grain : 0);
      col = darken(col, grain < 0 ? -grain : 0);
      c.blend(x, y, with_alpha(col, 1.0f), 1.0f);
    }
  }
  // A few soft bubbles rising through the movie.
  if (time > 0) {
    Rng rng(seed * 31);
    const float s = w / 960.0f;
    for (int i = 0; i < 10; ++i) {
      const float x = rng.uniform(0.05f, 0.95f) * w, y0 = rng.uniform(0, 1) * h, r = rng.uniform(3, 8) * s;
      const float y = std::fmod(y0 - time * 50 * s + 10 * h, float(h));
      fill(c, Circle{x, y, r}, with_alpha(light, 0.18f));
    }
  }
  return c;
}

void make_backdrops() {
  uint32_t seed = 41;
  for (const Backdrop& b : kBackdrops) {
    save_picture(std::string("img/") + b.name + "_16x9.png", backdrop(b, 960, 540, seed));
    save_picture(std::string("img/") + b.name + "_16x10.png", backdrop(b, 960, 600, seed));
    ++seed;
  }
}

void make_theater_media() {
  const double chords_a[4] = {261.63, 220.0, 174.61, 196.0};  // C Am F G
  const double chords_b[4] = {293.66, 246.94, 196.0, 220.0};  // D Bm G A
  make_music("bgm/うみのさんぽ.wav", chords_a, 8, 100, 11, 0.5f);
  make_music("bgm/なみのゆりかご.wav", chords_b, 6, 80, 12, 0.3f);
  const int w = 384, h = 216, fps = 15, frames = 75;
  std::vector<uint8_t> movie;
  movie.reserve(size_t(w) * h * 4 * frames);
  for (int i = 0; i < frames; ++i) {
    Canvas c = backdrop(kBackdrops[0], w, h, 41, (i + 1) / float(fps));
    const std::vector<uint8_t> px = c.to_rgba8();
    movie.insert(movie.end(), px.begin(), px.end());
  }
  const std::string movie_path = "bgm/しずかなうみ.avi";
  if (!plat::offline::write_movie(output_path(movie_path).c_str(), movie.data(), frames, w, h, fps))
    std::fprintf(stderr, "gen_content: cannot write the movie\n");
  make_backdrops();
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
