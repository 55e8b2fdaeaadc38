// Drawing cost of a busy frame: 2,000 rotated and scaled 64 x 64 sprites and
// five full-screen half-transparent pictures into the 960 x 720 logical
// screen, through the platform layer and, side by side, as the same draws
// made directly through SDL on the same renderer.
//
// This file is the one place outside src/platform that includes SDL (and the
// platform's internal header, for the renderer): it measures the platform
// against the library underneath it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core.h"
#include "platform/platform.h"
#include "support/pixels.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kOverlays = 5;
constexpr int kScreenW = 960, kScreenH = 720;

struct Scene {
  int sprite = -1, overlay = -1;
  struct Placement {
    float x, y;
    double scale, angle;
  };
  std::vector<Placement> placements;
};

// A round sprite with soft edges and a half-transparent full-screen picture.
Scene make_scene() {
  Scene s;
  std::vector<uint8_t> px(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      double d = std::hypot(x - 31.5, y - 31.5);
      int a = d < 28 ? 255 : d < 32 ? int((32 - d) * 64) : 0;
      uint8_t* p = &px[(y * 64 + x) * 4];
      p[0] = uint8_t(240 * a / 255);
      p[1] = uint8_t(180 * a / 255);
      p[2] = uint8_t(60 * a / 255);
      p[3] = uint8_t(a);
    }
  }
  s.sprite = plat::make_image_from_pixels(px.data(), 64, 64, 64 * 4);
  std::vector<uint8_t> over(size_t(kScreenW) * kScreenH * 4);
  for (size_t i = 0; i < over.size(); i += 4) {
    over[i] = 20;
    over[i + 1] = 40;
    over[i + 2] = 64;
    over[i + 3] = 128;
  }
  s.overlay = plat::make_image_from_pixels(over.data(), kScreenW, kScreenH, kScreenW * 4);
  uint32_t r = 12345;
  auto next = [&r] { r = r * 1664525u + 1013904223u; return (r >> 8) & 0xFFFF; };
  for (int i = 0; i < kSprites; ++i)
    s.placements.push_back({float(next() % kScreenW), float(next() % kScreenH),
                            0.5 + (next() % 100) / 100.0, (next() % 628) / 100.0});
  return s;
}

// Waits until the renderer has finished the frame (one pixel read back).
void finish_frame() {
  uint8_t px[4];
  plat::read_pixels(plat::kScreen, px, 1, 1);
}

void BM_PlatformFrame(benchmark::State& state) {
  if (!zev2::test::start_hidden_platform(kScreenW, kScreenH)) {
    state.SkipWithError("the platform did not start");
    return;
  }
  Scene s = make_scene();
  for (auto _ : state) {
    plat::set_draw_target(plat::kScreen);
    plat::clear_screen();
    plat::set_blend(plat::kBlendPremultiplied, 255);
    for (int i = 0; i < kOverlays; ++i) plat::draw_image(0, 0, s.overlay, true);
    for (const auto& p : s.placements)
      plat::draw_rotated(p.x, p.y, p.scale, p.angle, s.sprite, true);
    finish_frame();
  }
  zev2::test::stop_platform();
}
BENCHMARK(BM_PlatformFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSdlFrame(benchmark::State& state) {
  if (!zev2::test::start_hidden_platform(kScreenW, kScreenH)) {
    state.SkipWithError("the platform did not start");
    return;
  }
  Scene s = make_scene();
  const plat::core::Display& d = plat::core::display();
  SDL_Renderer* r = d.renderer;
  SDL_Texture* sprite = plat::core::ready_image(s.sprite)->texture;
  SDL_Texture* overlay = plat::core::ready_image(s.overlay)->texture;
  for (SDL_Texture* t : {sprite, overlay}) {
    SDL_SetTextureBlendMode(t, d.premultiplied);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  for (auto _ : state) {
    SDL_SetRenderTarget(r, d.screen);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kOverlays; ++i) SDL_RenderCopy(r, overlay, nullptr, nullptr);
    for (const auto& p : s.placements) {
      SDL_FRect dst{float(p.x - 32 * p.scale), float(p.y - 32 * p.scale), float(64 * p.scale),
                    float(64 * p.scale)};
      SDL_RenderCopyExF(r, sprite, nullptr, &dst, p.angle * 57.29577951308232, nullptr,
                        SDL_FLIP_NONE);
    }
    finish_frame();
  }
  zev2::test::stop_platform();
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
