// The window and the renderer: start-up and shutdown, the run modes, window
// styles and geometry, the window hook, the close request, and the frame
// (clear, flip, message pump).
//
// Run modes: kWindow opens a visible window (shown at the first flip, after
// the game has placed it); kHidden opens a window that is never shown; kNone
// opens no window at all. For kHidden, and for kWindow when there is no
// display (no DISPLAY or WAYLAND_DISPLAY), SDL's off-screen video driver is
// chosen unless SDL_VIDEODRIVER says otherwise.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core.h"
#include "platform/internal.h"
#include "platform/driver_hooks.h"
#include "platform/os.h"
#include "platform/platform.h"

namespace plat {
namespace core {

Display& display() {
  static Display d;
  return d;
}

void send_window_message(WindowMessage message, uint64_t param) {
  Display& d = display();
  if (d.hook) d.hook(message, param, d.hook_user);
}

void refresh_window_geometry() {
  Display& d = display();
  if (!d.window) return;
  SDL_GetWindowPosition(d.window, &d.win_x, &d.win_y);
  SDL_GetWindowSize(d.window, &d.win_w, &d.win_h);
  d.maximised = (SDL_GetWindowFlags(d.window) & SDL_WINDOW_MAXIMIZED) != 0;
}

}  // namespace core

namespace {

using core::display;

bool g_quit = false;
// start_fonts() ran and init() has not returned yet: another thread may be
// making fonts, so a failing init() leaves the fonts alone.
bool g_fonts_elsewhere = false;
bool g_media_later = false;     // init() leaves the sound device to start_media()
bool g_media_started = false;

// Picks SDL's off-screen driver where no display can be opened, and for a
// window that is never shown where the system wants it.
void choose_video_driver() {
  const RunOptions& o = display().options;
  if (std::getenv("SDL_VIDEODRIVER")) return;
  if (!os::display_available()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else if (o.video == Video::kHidden && os::hidden_video_driver() != nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, os::hidden_video_driver());
  }
}

// Mesa's software rasteriser (llvmpipe: the GL of a machine without a
// graphics driver) starts one thread per core, and the game's own thread (its
// step, the movie's decoding) competes with all of them, so a frame waits for
// the last tile of the thread that lost the core. One thread more than there
// are cores cuts the tiles finer and spreads them evenly: on two cores at
// 1920 x 1080 the slowest frames of a dive drop from about 19 to 15 ms
// (bench_dive's p99). Any number of threads draws the same pixels; other GL
// drivers ignore the variable, and a value the player set wins.
void spread_software_rasteriser() {
  const int cores = SDL_GetCPUCount();
  if (cores < 1 || cores >= 16) return;
  char threads[8];
  std::snprintf(threads, sizeof threads, "%d", cores + 1);
  os::set_environment_default("LP_NUM_THREADS", threads);
}

bool start_video() {
  core::Display& d = display();
  if (d.sdl_video) return true;
  choose_video_driver();
  spread_software_rasteriser();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  d.sdl_video = true;
  return true;
}

// Renderers tried in order when SDL_RENDER_DRIVER does not name one: those
// known to blend premultiplied alpha exactly.
constexpr const char* kRendererOrder[] = {"opengl", "opengles2", "direct3d11", "metal"};

SDL_Renderer* try_renderer(SDL_Window* window, const char* name, Uint32 flags) {
  int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
      return SDL_CreateRenderer(window, i, flags);
  }
  return nullptr;
}

SDL_Renderer* open_renderer(SDL_Window* window, Uint32 flags) {
  if (std::getenv("SDL_RENDER_DRIVER")) return SDL_CreateRenderer(window, -1, flags);
  for (const char* name : kRendererOrder) {
    if (SDL_Renderer* r = try_renderer(window, name, flags)) return r;
  }
  return nullptr;
}

int fail_init(const char* what) {
  std::fprintf(stderr, "zev2: %s: %s\n", what, SDL_GetError());
  shutdown();
  return -1;
}

int open_window_and_renderer() {
  core::Display& d = display();
  if (!start_video()) return fail_init("cannot start the video system");
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (d.style == 4) flags |= SDL_WINDOW_BORDERLESS;
  if (d.resizable) flags |= SDL_WINDOW_RESIZABLE;
  d.window = SDL_CreateWindow(d.title, d.win_x, d.win_y, d.win_w, d.win_h, flags);
  if (!d.window) return fail_init("cannot open the window");
  d.icon_size = os::set_window_icon(d.window, d.icon_resource, kWindowIconPicture);

  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (d.options.vsync && !d.options.virtual_clock) rflags |= SDL_RENDERER_PRESENTVSYNC;
  d.renderer = open_renderer(d.window, rflags);
  if (!d.renderer) return fail_init("no accelerated renderer (opengl or opengles2) could be opened");

  SDL_RendererInfo info;
  SDL_GetRendererInfo(d.renderer, &info);
  d.max_texture_w = info.max_texture_width > 0 ? info.max_texture_width : 16384;
  d.max_texture_h = info.max_texture_height > 0 ? info.max_texture_height : 16384;

  // Every picture is premultiplied: source x 1 + destination x (1 - source alpha)
  // for colour and alpha alike.
  d.premultiplied = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  d.screen = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                               d.logical_w, d.logical_h);
  if (!d.screen) return fail_init("cannot make the logical screen");
  if (SDL_SetTextureBlendMode(d.screen, d.premultiplied) != 0 ||
      SDL_SetRenderDrawBlendMode(d.renderer, d.premultiplied) != 0) {
    std::fprintf(stderr,
                 "zev2: the renderer \"%s\" cannot blend premultiplied alpha; "
                 "use SDL_RENDER_DRIVER=opengl or opengles2\n",
                 info.name);
    shutdown();
    return -1;
  }
  SDL_SetTextureBlendMode(d.screen, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(d.renderer, d.screen);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  if (!d.cursor_shown) SDL_ShowCursor(SDL_DISABLE);
  if (d.stacking == 3) SDL_SetWindowAlwaysOnTop(d.window, SDL_TRUE);
  core::refresh_window_geometry();
  os::window_opened(d.window);
  return 0;
}

}  // namespace

namespace internal {
bool video_none() { return display().options.video == Video::kNone; }
bool virtual_clock() { return display().options.virtual_clock; }
}  // namespace internal

void configure(const RunOptions& options) { display().options = options; }

uint32_t random_seed() { return display().options.seed; }

void message_box(const char* utf8_title, const char* utf8_text) {
  std::fprintf(stderr, "zev2: %s\n", utf8_text);
  if (display().options.scripted_input) return;
  // Shown over no window; without a display the box fails and the line on
  // standard error is what is left.
  (void)SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, utf8_title, utf8_text, nullptr);
}

void monitor_size(int* w, int* h) {
  const RunOptions& o = display().options;
  int mw = 1920, mh = 1080;
  if (o.monitor_w > 0 && o.monitor_h > 0) {
    mw = o.monitor_w;
    mh = o.monitor_h;
  } else if (o.video != Video::kNone && start_video()) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      mw = mode.w;
      mh = mode.h;
    }
  }
  if (w) *w = mw;
  if (h) *h = mh;
}

void set_logical_size(int w, int h) {
  core::Display& d = display();
  if (d.up || w <= 0 || h <= 0) return;
  d.logical_w = w;
  d.logical_h = h;
  d.win_w = w;
  d.win_h = h;
}

void set_window_title(const char* utf8_title) {
  core::Display& d = display();
  if (!utf8_title) return;
  std::snprintf(d.title, sizeof d.title, "%s", utf8_title);
  if (d.window) SDL_SetWindowTitle(d.window, d.title);
}

void set_window_icon(int resource) {
  core::Display& d = display();
  d.icon_resource = resource;
  if (d.window) d.icon_size = os::set_window_icon(d.window, resource, kWindowIconPicture);
}

int window_icon_size() { return display().window ? display().icon_size : 0; }

void set_window_title(const char16_t* title) {
  if (!title) return;
  char utf8[256];
  core::to_utf8(title, -1, utf8, sizeof utf8);
  set_window_title(utf8);
}

int init() {
  core::Display& d = display();
  if (d.up) return 0;
  struct FontsBackHome {
    ~FontsBackHome() { g_fonts_elsewhere = false; }
  } fonts_back_home;
  g_quit = false;
  d.close_request = false;
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return fail_init("cannot start SDL");
  core::reset_drawing();
  if (d.options.video != Video::kNone) {
    if (open_window_and_renderer() != 0) return -1;
  } else {
    d.max_texture_w = d.max_texture_h = 16384;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) return fail_init("cannot start the font renderer");
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  core::input_init();
  d.up = true;
  g_media_started = false;
  if (!g_media_later) start_media();
  core::send_window_message(WindowMessage::kCreate, 0);
  return 0;
}

void shutdown() {
  core::Display& d = display();
  end_prefetch();
  if (d.up) internal::media_shutdown();
  g_media_later = false;
  g_media_started = false;
  core::input_shutdown();
  // Images and fonts live in their own tables; their textures go with the renderer.
  core::release_all_images();
  if (!g_fonts_elsewhere) core::release_all_fonts();
  if (d.screen) SDL_DestroyTexture(d.screen);
  if (d.renderer) SDL_DestroyRenderer(d.renderer);
  if (d.window) {
    os::window_closing();
    SDL_DestroyWindow(d.window);
  }
  d.screen = nullptr;
  d.renderer = nullptr;
  d.window = nullptr;
  d.icon_size = 0;
  d.shown = false;
  d.up = false;
  d.sdl_video = false;
  if (TTF_WasInit() && !g_fonts_elsewhere) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

bool initialised() { return display().up; }

void open_media_later() { g_media_later = true; }

void start_media() {
  if (!display().up || g_media_started) return;
  g_media_started = true;
  if (!internal::media_init()) std::fprintf(stderr, "zev2: sound and movies are off\n");
}

bool start_fonts() {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  g_fonts_elsewhere = !display().up;
  return true;
}

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------

void set_window_style(int style) {
  core::Display& d = display();
  d.style = style;
  if (d.window) SDL_SetWindowBordered(d.window, style == 4 ? SDL_FALSE : SDL_TRUE);
}

void set_window_resizable(bool resizable) {
  core::Display& d = display();
  d.resizable = resizable;
  if (d.window) SDL_SetWindowResizable(d.window, resizable ? SDL_TRUE : SDL_FALSE);
}

void set_window_position(int x, int y) {
  core::Display& d = display();
  d.win_x = x;
  d.win_y = y;
  if (d.window) SDL_SetWindowPosition(d.window, x, y);
}

void set_window_size(int w, int h) {
  core::Display& d = display();
  if (w <= 0 || h <= 0) return;
  bool changed = w != d.win_w || h != d.win_h || d.maximised;
  if (d.window) {
    if (SDL_GetWindowFlags(d.window) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(d.window);
    SDL_SetWindowSize(d.window, w, h);
  }
  d.win_w = w;
  d.win_h = h;
  d.maximised = false;
  if (changed && d.up) core::send_window_message(WindowMessage::kResize, 0);
}

void set_window_stacking(int mode) {
  core::Display& d = display();
  d.stacking = mode;
  if (d.window) SDL_SetWindowAlwaysOnTop(d.window, mode == 3 ? SDL_TRUE : SDL_FALSE);
}

void window_client_size(int* w, int* h) {
  if (w) *w = display().win_w;
  if (h) *h = display().win_h;
}

void window_position(int* x, int* y) {
  if (x) *x = display().win_x;
  if (y) *y = display().win_y;
}

bool window_maximised() { return display().maximised; }

void show_cursor(bool shown) {
  core::Display& d = display();
  if (d.cursor_shown == shown) return;
  d.cursor_shown = shown;
  if (d.window) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void set_tablet_behaviour() { os::set_tablet_behaviour(display().window); }

void set_window_hook(WindowHook hook, void* user) {
  display().hook = hook;
  display().hook_user = user;
}

bool take_close_request() {
  bool r = display().close_request;
  display().close_request = false;
  return r;
}

void discard_close_request() { display().close_request = false; }

void inject_close() { display().close_request = true; }

void inject_maximise() {
  core::Display& d = display();
  int mw, mh;
  monitor_size(&mw, &mh);
  d.maximised = true;
  d.win_x = 0;
  d.win_y = 0;
  d.win_w = mw;
  d.win_h = mh;
  core::send_window_message(WindowMessage::kResize, 0);
}

// ---------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------

bool clear_screen() {
  core::Display& d = display();
  if (!d.up) return false;
  if (!d.renderer) return true;
  SDL_SetRenderTarget(d.renderer, d.screen);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  core::restore_draw_target();
  return true;
}

bool flip() {
  core::Display& d = display();
  if (!d.up) return false;
  internal::media_frame();
  if (!d.renderer) return true;
  // The logical screen is copied without blending over the whole window, so
  // the window needs no clear first (on a software renderer a clear of a
  // full-screen window costs as much as a copy).
  SDL_SetRenderTarget(d.renderer, nullptr);
  SDL_RenderCopy(d.renderer, d.screen, nullptr, nullptr);
  SDL_RenderPresent(d.renderer);
  if (d.options.video == Video::kWindow && !d.shown) {
    SDL_ShowWindow(d.window);
    d.shown = true;
  }
  core::restore_draw_target();
  return true;
}

bool flip_drawn() {
  if (!flip()) return false;
  if (!display().renderer) return true;
  // Both renderers the game opens are GL ones.
  using Finish = void (*)();
  static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  if (finish) finish();
  return true;
}

bool pump() {
  core::Display& d = display();
  if (!d.up) return false;
  core::input_new_frame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        g_quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            d.close_request = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            core::refresh_window_geometry();
            core::send_window_message(WindowMessage::kResize, 0);
            break;
          case SDL_WINDOWEVENT_MOVED:
            core::refresh_window_geometry();
            break;
          default:
            break;
        }
        break;
      default:
        core::input_event(e);
        break;
    }
  }
  return !g_quit;
}

void max_texture_size(int* w, int* h) {
  if (w) *w = display().max_texture_w;
  if (h) *h = display().max_texture_h;
}

}  // namespace plat
