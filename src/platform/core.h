// Shared state of the window, drawing, text and input modules of the platform
// layer (everything but sound, movies and files). Only src/platform includes it.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/platform.h"

namespace plat::core {

// The window and renderer, and the window as the game last set it. The
// position and size are kept even without a window (video none), so the
// pointer mapping and the window queries answer the same in every mode.
struct Display {
  RunOptions options;
  int logical_w = 960;            // the logical picture everything draws into
  int logical_h = 540;
  char title[256] = "zev2";
  int icon_resource = 0;          // the program's icon resource (0: none asked)
  int icon_size = 0;              // the width of the large icon the window has
  bool up = false;                // init() succeeded and shutdown() not yet run
  bool sdl_video = false;         // SDL video is initialised
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // the logical picture (kScreen)
  SDL_BlendMode premultiplied = SDL_BLENDMODE_INVALID;
  bool shown = false;             // the visible window was shown (first flip)
  int win_x = 0, win_y = 0;       // client area position on the screen
  int win_w = 960, win_h = 540;   // client area size in pixels
  int style = 7;
  bool resizable = false;
  int stacking = 0;
  bool maximised = false;
  bool close_request = false;
  bool cursor_shown = true;
  WindowHook hook = nullptr;
  void* hook_user = nullptr;
  int max_texture_w = 16384;
  int max_texture_h = 16384;
};
Display& display();

// Sends a message to the game's window hook (if any).
void send_window_message(WindowMessage message, uint64_t param);
// Refreshes the cached client-area position and size from the real window.
void refresh_window_geometry();

// --- images ---
enum class SlotState : uint8_t { kFree, kLoading, kReady, kFailed };

struct ImageSlot {
  SlotState state = SlotState::kFree;
  SDL_Texture* texture = nullptr;  // own texture, or the sheet's for a frame
  int parent = 0;                  // sheet frames: the hidden slot owning the texture
  int frames_left = 0;             // hidden sheet slots: frames still using the texture
  bool hidden = false;             // a sheet's texture holder, never handed out
  bool drawable_target = false;    // make_image(): can be a draw target
  SDL_Rect cell{0, 0, 0, 0};       // the picture inside the texture (w, h = size)
  // Pictures from files: the part of the cell inside its fully transparent
  // margins, relative to the cell (w 0: the whole cell, or nothing to trim).
  // Draws that map texels to pixels one to one draw only this part.
  SDL_Rect ink{0, 0, 0, 0};
  // The size the game sees and draws the image at when its texture holds
  // fewer pixels (a movie converted to the size it is shown at); 0: the
  // cell's own size.
  int shown_w = 0, shown_h = 0;
  // Movies: a second texture of the cell's size that the next picture goes
  // into before it takes the first's place (image_fill_next()).
  SDL_Texture* spare = nullptr;
};

// The size an image is measured and drawn at.
inline int shown_w(const ImageSlot& s) { return s.shown_w > 0 ? s.shown_w : s.cell.w; }
inline int shown_h(const ImageSlot& s) { return s.shown_h > 0 ? s.shown_h : s.cell.h; }

// The slot of a ready image, or nullptr (0, -1, unknown, loading, failed).
ImageSlot* ready_image(int image);
// Reads a rectangle of a texture back as premultiplied RGBA.
bool read_texture(SDL_Texture* texture, const SDL_Rect& rect, uint8_t* rgba);
// A texture of w x h that can be drawn, drawn into and updated, blending
// premultiplied alpha. nullptr on failure.
SDL_Texture* make_texture(int w, int h);
// Frees every image and font (shutdown).
void release_all_images();
void release_all_fonts();
// Destroys a texture (and forgets its blending).
void destroy_texture(SDL_Texture* texture);
// Finds the cell's fully transparent margins in its premultiplied pixels
// (rgba at the cell's top left) and keeps a texel of each as its ink.
void find_ink(ImageSlot& s, const uint8_t* rgba, int pitch);
// Multiplies colour by alpha in place (rows of pitch bytes, RGBA or BGRA).
void premultiply(uint8_t* pixels, int w, int h, int pitch);

// --- drawing ---
// The texture drawing currently goes into (the logical picture by default).
SDL_Texture* current_target_texture();
// Points the renderer at the current draw target again (after a read-back).
void restore_draw_target();
// Forgets an image that is being deleted as a draw target.
void forget_draw_target(int image);
// Back to the start: the screen as target, mode 17 at 255, no clip.
void reset_drawing();
// Forgets which blending a texture was last given (call when one is destroyed
// or changed outside the drawing code).
void forget_texture_state();
// Draws a whole texture rectangle with the current blend and opacity.
void copy_texture(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                  bool transparent);

// --- input ---
void input_init();
void input_shutdown();
// Handles one SDL event that belongs to input (keys, mouse, gamepads, touch).
void input_event(const SDL_Event& event);
// A new frame's events are about to arrive: presses the game has seen in its
// last poll stop counting unless still held.
void input_new_frame();

// --- text ---
// UTF-16 (chars < 0: up to the terminator) to UTF-8; returns the bytes written.
int to_utf8(const char16_t* in, int chars, char* out, int out_bytes);

}  // namespace plat::core
