// Weak fallbacks for every platform operation: each does nothing and reports
// failure, so that the game links while a part of the layer is missing. A real
// definition elsewhere in the layer replaces the fallback at link time.
#include "platform/internal.h"
#include "platform/platform.h"

// This is the GCC and Clang attribute form: a weak definition linked beside a strong one of the
// same name is dropped rather than reported as a duplicate.
#define WEAK __attribute__((weak))

namespace plat {

WEAK void configure(const RunOptions& options) {}
// Void fallbacks write nothing, so out-parameters such as those of monitor_size keep whatever the
// caller put in them.
WEAK void monitor_size(int* w, int* h) {}
WEAK void set_logical_size(int w, int h) {}
WEAK void set_window_title(const char16_t* title) {}
WEAK void set_window_title(const char* utf8_title) {}
// The -1 of init is its failure, and initialised() below answers false to match.
WEAK int init() { return -1; }
WEAK void shutdown() {}
WEAK bool initialised() { return false; }
WEAK void set_window_style(int style) {}
WEAK void set_window_resizable(bool resizable) {}
WEAK void set_window_position(int x, int y) {}
WEAK void set_window_size(int w, int h) {}
WEAK void set_window_stacking(int mode) {}
// window_client_size and window_position leave *w, *h, *x and *y untouched.
WEAK void window_client_size(int* w, int* h) {}
WEAK void window_position(int* x, int* y) {}
WEAK bool window_maximised() { return false; }
WEAK void show_cursor(bool shown) {}
WEAK void set_window_hook(WindowHook hook, void* user) {}
WEAK bool take_close_request() { return false; }
WEAK void discard_close_request() {}
// Both pointer queries answer false and leave their outputs unwritten.
WEAK bool pointer_type(uint32_t pointer_id, uint32_t* type) { return false; }
WEAK bool pointer_info(uint32_t pointer_id, uint32_t* id_out, int32_t* x, int32_t* y) { return false; }
// clear_screen, flip and pump all report failure with false.
WEAK bool clear_screen() { return false; }
WEAK bool flip() { return false; }
WEAK bool pump() { return false; }
WEAK void max_texture_size(int* w, int* h) {}
// Every image constructor returns -1, a handle that core::ready_image answers with nullptr, so
// later draws with it do nothing.
WEAK int load_image(const char* path) { return -1; }
WEAK int load_image_sheet(const char* path, int count, int x_count, int y_count, int w, int h, int* out) { return -1; }
WEAK int make_image(int w, int h) { return -1; }
WEAK int make_image_from_pixels(const uint8_t* rgba, int w, int h, int pitch) { return -1; }
// update_image_pixels and image_size report false; image_size leaves *w and *h as they were.
WEAK bool update_image_pixels(int image, const uint8_t* rgba, int pitch) { return false; }
WEAK void delete_image(int image) {}
WEAK bool image_size(int image, int* w, int* h) { return false; }
WEAK void set_draw_target(int image) {}
WEAK void clear_draw_target() {}
// The read-back and the PNG savers report false and write nothing.
WEAK bool read_pixels(int image, uint8_t* rgba, int w, int h) { return false; }
WEAK bool save_png(int image, const char* path) { return false; }
WEAK bool save_screen_png(const char* path) { return false; }
// Every drawing call from here to reset_clip returns without touching any state, so no blend, clip
// or target is remembered.
WEAK void set_blend(int mode, int opacity) {}
WEAK void draw_image(int x, int y, int image, bool transparent) {}
WEAK void draw_image_f(float x, float y, int image, bool transparent) {}
WEAK void draw_stretched(int x1, int y1, int x2, int y2, int image, bool transparent) {}
WEAK void draw_stretched_f(float x1, float y1, float x2, float y2, int image, bool transparent) {}
WEAK void draw_part(int x, int y, int src_x, int src_y, int w, int h, int image, bool transparent) {}
WEAK void draw_rotated(float cx, float cy, double scale, double angle, int image, bool transparent, bool flip_x) {}
WEAK void draw_rotated_pivot(float x, float y, float px, float py, double scale_x, double scale_y, double angle, int image, bool transparent, bool flip_x) {}
WEAK void fill_box(int x1, int y1, int x2, int y2, uint32_t colour) {}
WEAK void draw_box_outline(int x1, int y1, int x2, int y2, uint32_t colour) {}
WEAK void set_clip(int x1, int y1, int x2, int y2) {}
WEAK void reset_clip() {}
// Returns 0 whatever its arguments, where the drawing module's colour packs the clamped components
// as 0xRRGGBB.
WEAK uint32_t colour(int r, int g, int b) { return 0; }
// The filters report false and write nothing to dst.
WEAK bool filter_mono(int src, int dst, int cb, int cr) { return false; }
WEAK bool filter_hsb(int src, int dst, int hue, int saturation, int brightness) { return false; }
WEAK bool filter_tint(int src, int dst, int r, int g, int b, int amount) { return false; }
WEAK bool filter_level(int src, int dst, int in_min, int in_max, int gamma, int out_min, int out_max) { return false; }
// Font handles are -1; text_width and font_height below also answer -1 rather than a size of 0.
WEAK int make_font(const char16_t* face, int size, int thickness, int type) { return -1; }
WEAK int make_font(const char* utf8_face, int size, int thickness, int type) { return -1; }
WEAK void delete_font(int font) {}
WEAK void draw_text(int x, int y, const char16_t* text, uint32_t colour, int font, uint32_t edge_colour) {}
WEAK void draw_text(int x, int y, const char* utf8, uint32_t colour, int font, uint32_t edge_colour) {}
WEAK int text_width(const char16_t* text, int chars, int font) { return -1; }
WEAK int text_width(const char* utf8, int font) { return -1; }
WEAK int font_height(int font) { return -1; }
WEAK int make_text_image(const char16_t* text, uint32_t colour, int font, uint32_t edge_colour) { return -1; }
// play_sound, stop_sound and the position and length queries return -1; sound_playing answers
// false.
WEAK int load_sound(const char* path, int buffers) { return -1; }
WEAK void delete_sound(int sound) {}
WEAK int play_sound(int sound, int mode, bool from_start) { return -1; }
WEAK int stop_sound(int sound) { return -1; }
WEAK bool sound_playing(int sound) { return false; }
WEAK void set_sound_volume(int sound, int volume) {}
WEAK int sound_position_ms(int sound) { return -1; }
WEAK int sound_length_ms(int sound) { return -1; }
WEAK void set_sound_position_ms(int sound, int ms) {}
// open_movie and movie_position_ms return -1; the other movie calls do nothing.
WEAK int open_movie(const char* path) { return -1; }
WEAK void play_movie(int movie) {}
WEAK void pause_movie(int movie) {}
WEAK bool movie_playing(int movie) { return false; }
WEAK void seek_movie_ms(int movie, int ms) {}
WEAK int movie_position_ms(int movie) { return -1; }
WEAK void set_movie_volume(int movie, int volume) {}
WEAK void close_movie(int movie) {}
WEAK void set_async_loading(bool on) {}
// load_status and loads_pending answer -1, not a count.
WEAK int load_status(int handle) { return -1; }
WEAK int loads_pending() { return -1; }
WEAK int key_code_by_name(const char* name) { return -1; }
// read_key_table reports false and leaves keys unchanged.
WEAK bool read_key_table(uint8_t keys[256]) { return false; }
WEAK int gamepad_count() { return -1; }
// gamepad_bits returns 0, with no button held, while gamepad_count returns -1.
WEAK uint32_t gamepad_bits() { return 0; }
WEAK bool mouse_left_down() { return false; }
WEAK void mouse_position(int* x, int* y) {}
// The injection hooks of driver_hooks.h do nothing here, so scripted input has no effect without
// their real definitions.
WEAK void inject_key(int code, bool down) {}
WEAK void inject_mouse_move(int x, int y) {}
WEAK void inject_mouse_button(bool down) {}
WEAK void inject_touch(int id, int phase, int x, int y) {}
WEAK void inject_pad(uint32_t bit, bool down) {}
WEAK void inject_close() {}
WEAK void inject_maximise() {}
// A -1 from now_ms is not a time; the clock module's strong now_ms, sleep_ms, local_date, set_date
// and set_virtual_time_ms replace these five when linked.
WEAK int now_ms() { return -1; }
WEAK void sleep_ms(int ms) {}
WEAK void set_virtual_time_ms(int64_t ms) {}
WEAK void local_date(int* year, int* month, int* day) {}
WEAK void set_date(int year, int month, int day) {}
// rand_int returns -1 for every n, and seed_random ignores its seed.
WEAK int rand_int(int n) { return -1; }
WEAK void seed_random(uint32_t seed) {}
// open_text_file and read_text_line return -1; text_file_eof and text_line_continues answer false.
WEAK int open_text_file(const char* path) { return -1; }
WEAK bool text_file_eof(int file) { return false; }
WEAK int read_text_line(int file, char16_t* buf, int units) { return -1; }
WEAK void close_text_file(int file) {}
WEAK bool text_line_continues(int file) { return false; }
// list_directory returns -1 without calling visit.
WEAK int list_directory(const char* folder, const char* ext, bool folders_only, NameVisitor visit, void* user) { return -1; }
WEAK bool is_folder(const char* path) { return false; }
WEAK bool file_exists(const char* path) { return false; }
WEAK bool resolve_shortcut(const char* path, char* out, int out_size) { return false; }
// write_file_atomic reports false; read_file and file_size return -1, so no size here is ever 0 or
// more.
WEAK bool write_file_atomic(const char* path, const void* data, int size) { return false; }
WEAK int read_file(const char* path, void* data, int size) { return -1; }
WEAK int64_t file_size(const char* path) { return -1; }
// Each converter returns -1 and writes nothing to its output buffer.
WEAK int utf8_to_utf16(const char* in, char16_t* out, int out_units) { return -1; }
WEAK int utf16_to_utf8(const char16_t* in, char* out, int out_bytes) { return -1; }
WEAK int ansi_to_utf16(const char* in, int in_bytes, char16_t* out, int out_units) { return -1; }
WEAK void use_user_locale() {}
// os_version answers 0.0, and the library, folder and environment lookups below answer nullptr or
// false.
WEAK double os_version() { return 0.0; }
WEAK void raise_priority() {}
WEAK void* load_library(const char* path) { return nullptr; }
WEAK void* library_symbol(void* library, const char* name) { return nullptr; }
WEAK void unload_library(void* library) {}
WEAK bool program_folder(char* out, int out_size) { return false; }
WEAK const char* environment(const char* name) { return nullptr; }
WEAK bool make_folders(const char* path) { return false; }
WEAK bool copy_file(const char* from, const char* to) { return false; }
WEAK bool file_fingerprint(const char* path, uint64_t* out) { return false; }
WEAK bool change_folder(const char* path) { return false; }

}  // namespace plat

namespace plat::internal {

// image_reserve returns -1 and image_fill false; decode_image_file reports false and leaves *rgba,
// *w and *h as they were.
WEAK int image_reserve() { return -1; }
WEAK bool image_fill(int image, const uint8_t* rgba, int w, int h, int pitch) { return false; }
WEAK void image_mark_failed(int image) {}
WEAK bool decode_image_file(const char* path, uint8_t** rgba, int* w, int* h) { return false; }
// Unlike the rest, media_init reports success with true.
WEAK bool media_init() { return true; }
WEAK void media_shutdown() {}
WEAK void media_frame() {}
WEAK bool async_enabled() { return false; }
WEAK int async_load_image(const char* path) { return -1; }
// media_load_status answers -2, not the -1 that the public load_status fallback gives.
WEAK int media_load_status(int handle) { return -2; }
// Both switches read off: without their real definitions, the clock module's now_ms reads SDL
// ticks and sleep_ms really sleeps.
WEAK bool video_none() { return false; }
WEAK bool virtual_clock() { return false; }

}  // namespace plat::internal
