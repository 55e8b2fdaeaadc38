// Writing the generated files and the contact sheet of all pictures.
#include "output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/offline.h"

namespace gen {
namespace {

// One picture kept for the contact sheet: its relative path, later used as the label, and a copy
// shrunk to fit the thumbnail area.
struct Thumb {
  std::string path;
  Canvas small;
};

// Shared by every save call: the folder that relative paths join onto, whether thumbnails are
// kept, the count of failed writes that main turns into its exit status, and the kept thumbnails
// in write order.
std::string g_root = ".";
bool g_collect = false;
int g_failures = 0;
std::vector<Thumb> g_thumbs;

// The largest size of a thumbnail in pixels; write_contact_sheet places each one inside a 170 by
// 150 cell.
constexpr int kThumbW = 150, kThumbH = 110;

// Creates the parent folders before returning the joined path. A failure to create them is ignored
// here, so it only shows up when the write itself fails and is counted.
std::string full_path(const std::string& rel) {
  const std::filesystem::path p = std::filesystem::path(g_root) / rel;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  return p.string();
}

// A thumbnail: the frames of a sheet laid out in a grid, scaled to fit.
void keep_thumbnail(const std::string& rel, const std::vector<const Canvas*>& frames) {
  // frames must not be empty, since the first frame sets the cell size. Every column count is
  // tried and the grid with the largest scale wins. For example, three 64 by 64 frames give 0.57
  // in one column, 0.86 in two and 0.78 in three, so two columns are used. Only a strictly larger
  // scale replaces the best, so a tie keeps fewer columns.
  const int n = int(frames.size());
  const int fw = frames[0]->w(), fh = frames[0]->h();
  int best_cols = 1;
  float best_scale = 0;
  for (int cols = 1; cols <= n; ++cols) {
    const int rows = (n + cols - 1) / cols;
    const float s = std::min(float(kThumbW) / (cols * fw), float(kThumbH) / (rows * fh));
    if (s > best_scale) {
      best_scale = s;
      best_cols = cols;
    }
  }
  // Capped at 1 so that small pictures are never enlarged.
  const float s = std::min(best_scale, 1.0f);
  const int rows = (n + best_cols - 1) / best_cols;
  Canvas small(std::max(1, int(best_cols * fw * s)), std::max(1, int(rows * fh * s)));
  for (int i = 0; i < n; ++i)
    small.draw_scaled(*frames[i], (i % best_cols) * fw * s, (i / best_cols) * fh * s, fw * s, fh * s);
  g_thumbs.push_back({rel, std::move(small)});
}

// A failed write is reported and counted but does not stop the run.
void write_png(const std::string& rel, const Canvas& c) {
  const std::vector<uint8_t> rgba = c.to_rgba8();
  if (!plat::offline::write_png(full_path(rel).c_str(), rgba.data(), c.w(), c.h())) {
    std::fprintf(stderr, "gen_content: cannot write %s\n", rel.c_str());
    ++g_failures;
  }
}

// Least significant byte first, as the WAV header needs.
void put_u32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 255));
}
void put_u16(std::string& s, uint16_t v) {
  s.push_back(char(v & 255));
  s.push_back(char(v >> 8));
}

}  // namespace

void set_output_root(const std::string& root) { g_root = root; }
std::string output_path(const std::string& rel_path) { return full_path(rel_path); }
void collect_thumbnails(bool on) { g_collect = on; }
int write_failures() { return g_failures; }

void save_picture(const std::string& rel_path, const Canvas& picture) {
  write_png(rel_path, picture);
  if (g_collect) keep_thumbnail(rel_path, {&picture});
}

// The separate frames, not the tall sheet, go to keep_thumbnail, so the thumbnail lays them out in
// a grid.
void save_sheet(const std::string& rel_path, const std::vector<Canvas>& frames) {
  const int fw = frames[0].w(), fh = frames[0].h();
  Canvas sheet(fw, fh * int(frames.size()));
  for (size_t i = 0; i < frames.size(); ++i) sheet.paste(frames[i], 0, int(i) * fh);
  write_png(rel_path, sheet);
  if (g_collect) {
    std::vector<const Canvas*> list;
    for (const Canvas& f : frames) list.push_back(&f);
    keep_thumbnail(rel_path, list);
  }
}

// peak_dbfs is capped at -1. For example, -3 gives a target of 10^(-3/20) = 0.708, so a peak of
// 0.5 is scaled by 1.416. Silent input (peak 0) gets k = 0 and is written as zeros.
void save_wav(const std::string& rel_path, std::vector<float> samples, float peak_dbfs, int rate) {
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  const float target = std::pow(10.0f, std::min(peak_dbfs, -1.0f) / 20.0f);
  const float k = peak > 0 ? target / peak : 0;
  std::string data;
  data.reserve(samples.size() * 2);
  for (float v : samples) {
    const long q = std::lround(std::clamp(v * k, -1.0f, 1.0f) * 32767.0f);
    put_u16(data, uint16_t(int16_t(q)));
  }
  // The RIFF size counts everything after its own 8 bytes: the 36 header bytes that follow plus
  // the data.
  std::string wav = "RIFF";
  put_u32(wav, uint32_t(36 + data.size()));
  wav += "WAVEfmt ";
  put_u32(wav, 16);
  put_u16(wav, 1);                      // PCM
  put_u16(wav, 1);                      // mono
  put_u32(wav, uint32_t(rate));
  // Two bytes per mono sample, so 22050 Hz gives 44100.
  put_u32(wav, uint32_t(rate * 2));     // bytes per second
  put_u16(wav, 2);                      // block align
  put_u16(wav, 16);                     // bits per sample
  wav += "data";
  put_u32(wav, uint32_t(data.size()));
  wav += data;
  save_bytes(rel_path, wav);
}

void save_bytes(const std::string& rel_path, const std::string& bytes) {
  // Binary mode writes the bytes unchanged, so the CR LF pairs built by utf16le_with_bom are not
  // altered.
  std::ofstream out(full_path(rel_path), std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "gen_content: cannot write %s\n", rel_path.c_str());
    ++g_failures;
  }
}

// Each code point from U+10000 up becomes a surrogate pair. For example, U+1F600 minus 0x10000 is
// 0xF600, which gives 0xD83D then 0xDE00. Every line, including the last, ends with CR LF.
std::string utf16le_with_bom(const std::vector<std::string>& utf8_lines) {
  std::string out = "\xFF\xFE";
  auto put = [&out](uint32_t u) {
    out.push_back(char(u & 255));
    out.push_back(char(u >> 8));
  };
  for (const std::string& line : utf8_lines) {
    for (size_t i = 0; i < line.size();) {
      const unsigned char c = line[i];
      uint32_t cp;
      int len;
      if (c < 0x80) { cp = c; len = 1; }
      else if ((c >> 5) == 6) { cp = c & 0x1F; len = 2; }
      else if ((c >> 4) == 14) { cp = c & 0x0F; len = 3; }
      else { cp = c & 0x07; len = 4; }
      // The i + k bound stops at the end of the line when a sequence is cut short.
      for (int k = 1; k < len && i + k < line.size(); ++k) cp = (cp << 6) | (line[i + k] & 0x3F);
      i += len;
      if (cp >= 0x10000) {
        cp -= 0x10000;
        put(0xD800 + (cp >> 10));
        put(0xDC00 + (cp & 0x3FF));
      } else {
        put(cp);
      }
    }
    put('\r');
    put('\n');
  }
  return out;
}

bool write_contact_sheet(const std::string& path) {
  constexpr int kCellW = 170, kCellH = 150, kCols = 12;
  // Thumbnails are placed row by row in write order, 12 to a row. For example, 25 thumbnails give
  // 3 rows and a sheet of 2040 by 450.
  const int rows = (int(g_thumbs.size()) + kCols - 1) / kCols;
  Canvas sheet(kCellW * kCols, kCellH * rows);
  fill(sheet, RoundRect{0, 0, float(sheet.w()), float(sheet.h()), 0}, hex(0x203040));
  for (size_t i = 0; i < g_thumbs.size(); ++i) {
    const int cx = int(i % kCols) * kCellW, cy = int(i / kCols) * kCellH;
    const Canvas& t = g_thumbs[i].small;
    // Each thumbnail is centred in its cell's width and in a 110-pixel band starting 6 pixels
    // down, leaving the bottom of the cell for the label.
    const int ox = cx + (kCellW - t.w()) / 2, oy = cy + 6 + (kThumbH - t.h()) / 2;
    // A checkerboard shows which parts are transparent.
    for (int y = 0; y < t.h(); ++y)
      for (int x = 0; x < t.w(); ++x)
        sheet.blend(ox + x, oy + y, ((x / 6 + y / 6) & 1) ? hex(0x5a6a7a) : hex(0x46566a), 1);
    sheet.paste(t, ox, oy);
    std::string label = g_thumbs[i].path;
    // A path longer than 24 characters is cut to its last folder and file name, so the label fits
    // under the cell.
    const size_t cut = label.rfind('/', label.rfind('/') - 1);
    if (cut != std::string::npos && label.size() > 24) label = label.substr(cut + 1);
    TextStyle style;
    style.size = 11;
    style.bold = false;
    style.color = hex(0xe8f0ff);
    style.max_w = kCellW - 6;
    draw_text(sheet, label, cx + kCellW / 2.0f, cy + kCellH - 16, style);
  }
  const std::vector<uint8_t> rgba = sheet.to_rgba8();
  return plat::offline::write_png(path.c_str(), rgba.data(), sheet.w(), sheet.h());
}

}  // namespace gen
