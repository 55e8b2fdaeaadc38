// The platform layer: the one place where the game meets the operating
// system, SDL2 (window, drawing, text, sound, input), FFmpeg (movies) and
// fontconfig. Everything else in the game includes only this header, which
// names no system type.
//
// Handles are plain integers. Images, fonts, sounds and movies count from 1;
// 0 is "no image" (an empty registry slot) and -1 is a failed load. Drawing or
// playing 0 or -1 does nothing and never crashes.
//
// Text handed to the layer is UTF-16 (char16_t, zero-terminated) as the game
// keeps it; a UTF-8 overload exists where tools and tests find it handy.
#pragma once

#include <cstdint>
#include <cstdio>

// The file name ending of the system's shared libraries.
#ifdef _WIN32
#define PLAT_SHARED_LIBRARY_SUFFIX ".dll"
#else
#define PLAT_SHARED_LIBRARY_SUFFIX ".so"
#endif

namespace plat {

// ---------------------------------------------------------------------------
// Start-up and run mode
// ---------------------------------------------------------------------------

enum class Video {
  kWindow,  // a visible window
  kHidden,  // a window that is never shown (SDL's off-screen driver, GL renderer)
  kNone,    // no pixels at all: draws are skipped, sizes and text widths stay real
};

struct RunOptions {
  Video video = Video::kWindow;
  int monitor_w = 0;           // 0 = ask the system; otherwise the monitor size reported
  int monitor_h = 0;
  bool virtual_clock = false;  // clock only moves when told (scripted runs)
  bool scripted_input = false; // real devices are ignored; input comes from inject_*()
  bool gamepad = false;        // scripted runs: one gamepad connected from the start
  bool vsync = true;
  bool silent = false;         // no sound device is opened; sounds still load, play and time
  uint32_t seed = 1;           // the seed of the game's random streams
};

// Must run before init(): the monitor size and the run mode.
void configure(const RunOptions& options);
void monitor_size(int* w, int* h);

// Window set-up before init(). The window is created hidden at init().
void set_logical_size(int w, int h);        // the 960 x H picture everything draws into
void set_window_title(const char16_t* title);
void set_window_title(const char* utf8_title);
// The window's icon: on Windows the icon resource of that number in the
// program file, at the sizes the system shows (title bar, taskbar, Alt+Tab)
// for the window's display scaling; on other systems, whose programs hold no
// icons, the picture kWindowIconPicture in the game folder. Without either the
// window keeps the system's own. Takes effect when the window opens.
void set_window_icon(int resource);
inline constexpr const char* kWindowIconPicture = "system/plox_sys/icon.png";
// The width in pixels of the large icon the window was given; 0 when it has
// none of the game's (no window yet, no resource, no picture).
int window_icon_size();

// Opens the window and the renderer. Returns 0, or -1 with a message on
// stderr (for example a renderer that cannot blend premultiplied alpha).
int init();
void shutdown();
bool initialised();
// Starts the font renderer ahead of init(), so that fonts can be made on
// another thread while init() opens the window (init() starts it otherwise).
// Until init() returns, only that one thread may make fonts; when init()
// fails, it leaves them alone, and the caller calls shutdown() once that
// thread is done.
bool start_fonts();
// The sound device and the mixer open in init() unless open_media_later() was
// called before it; then they open at start_media(), which the player's
// program calls once its first frame is shown. Nothing may load or play a
// sound before that.
void open_media_later();
void start_media();

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------

// Window styles the game uses: 4 = no frame or title bar, 7 = title bar with
// minimise and maximise boxes.
void set_window_style(int style);
void set_window_resizable(bool resizable);
void set_window_position(int x, int y);
void set_window_size(int w, int h);
// Stacking: 0 = normal, 3 = kept on top of other windows.
void set_window_stacking(int mode);
void window_client_size(int* w, int* h);
void window_position(int* x, int* y);
bool window_maximised();
void show_cursor(bool shown);

// Messages the window hook receives (on the game thread, inside pump() or a
// window operation). For pointer messages, `param` carries the pointer id in
// its low 16 bits: on Windows it is the message's own wParam, the window's
// pointer messages reaching the hook through SDL's Windows message hook;
// elsewhere the platform makes them from touch contacts and the hook can ask
// pointer_type()/pointer_info().
enum class WindowMessage {
  kCreate,
  kResize,               // client area changed (also on maximise)
  kPointerDown,
  kPointerUpdate,
  kPointerUp,
  kPointerLeave,
  kPointerCaptureChanged,
};
using WindowHook = void (*)(WindowMessage message, uint64_t param, void* user);
void set_window_hook(WindowHook hook, void* user);
// Windows: the window's tablet behaviour (press-and-hold, pen feedback,
// flicks and the touch keyboard switched off through the window property
// "MicrosoftTabletPenServiceProperty"), and no touch window, so that touch
// contacts come as pointer messages. Nothing on other systems.
void set_tablet_behaviour();

// True once after the window's own close button was pressed; the program does
// not end by itself.
bool take_close_request();
void discard_close_request();

// Pointer records for the message being handled (for the touch library).
// Type: 2 = touch, 3 = pen, 4 = mouse. Returns false when the id is unknown.
bool pointer_type(uint32_t pointer_id, uint32_t* type);
// Raw position in screen pixels.
bool pointer_info(uint32_t pointer_id, uint32_t* id_out, int32_t* x, int32_t* y);

// ---------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------

bool clear_screen();            // clears the logical picture to black
bool flip();                    // shows the logical picture stretched to the window
// The same, returning only once the picture is drawn: a flip that is
// displayed, not only queued (on a display without vsync the renderer could
// otherwise queue flips far faster than it draws them).
bool flip_drawn();
bool pump();                    // runs the message pump; false when the program should end
void max_texture_size(int* w, int* h);

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------

int load_image(const char* path);
// Starts decoding these picture files on worker threads; the next
// load_image() or load_image_sheet() of each takes the decoded pixels, with
// the same result as decoding it then. end_prefetch() waits for the workers
// and drops what was not taken.
void prefetch_images(const char* const* paths, int count);
// The same list decoded on the calling thread before it returns: a thread that
// does this must be joined before the pictures load.
void decode_images_now(const char* const* paths, int count);
void end_prefetch();
// Cuts a sheet into count frames, x_count across and y_count down, each w x h,
// in reading order, writing the handles into out[0..count-1]. Returns 0, or -1
// (every out[] = -1) when the file fails or is too small.
int load_image_sheet(const char* path, int count, int x_count, int y_count,
                     int w, int h, int* out);
// A drawable off-screen image of w x h with an alpha channel, cleared to
// transparent.
int make_image(int w, int h);
// An image from premultiplied RGBA pixels (4 bytes a pixel, rows of pitch bytes).
int make_image_from_pixels(const uint8_t* rgba, int w, int h, int pitch);
bool update_image_pixels(int image, const uint8_t* rgba, int pitch);
void delete_image(int image);
bool image_size(int image, int* w, int* h);
// Where drawing goes: an image from make_image(), or kScreen.
constexpr int kScreen = -2;
void set_draw_target(int image);
void clear_draw_target();       // clears the current target to transparent black
// Reads back the current target as premultiplied RGBA (w*h*4 bytes).
bool read_pixels(int image, uint8_t* rgba, int w, int h);
bool save_png(int image, const char* path);       // image or kScreen
bool save_screen_png(const char* path);

// ---------------------------------------------------------------------------
// Drawing. Every picture is premultiplied; blend mode 17 is
// result = source x opacity + destination x (1 - source alpha x opacity).
// ---------------------------------------------------------------------------

constexpr int kBlendPremultiplied = 17;
constexpr int kBlendNone = 0;       // opacity 255, no blending (plain copy)
void set_blend(int mode, int opacity);
void draw_image(int x, int y, int image, bool transparent);
void draw_image_f(float x, float y, int image, bool transparent);
void draw_stretched(int x1, int y1, int x2, int y2, int image, bool transparent);
void draw_stretched_f(float x1, float y1, float x2, float y2, int image, bool transparent);
// A part of an image (src rectangle) drawn at (x, y).
void draw_part(int x, int y, int src_x, int src_y, int w, int h, int image, bool transparent);
// Rotated by angle (radians, clockwise on screen) and scaled about the image
// centre placed at (cx, cy).
void draw_rotated(float cx, float cy, double scale, double angle, int image,
                  bool transparent, bool flip_x = false);
// Same about a pivot (px, py) inside the image, placed at (x, y), with
// separate x and y scales.
void draw_rotated_pivot(float x, float y, float px, float py, double scale_x,
                        double scale_y, double angle, int image, bool transparent,
                        bool flip_x = false);
void fill_box(int x1, int y1, int x2, int y2, uint32_t colour);   // x2, y2 exclusive
void draw_box_outline(int x1, int y1, int x2, int y2, uint32_t colour);
void set_clip(int x1, int y1, int x2, int y2);
void reset_clip();
uint32_t colour(int r, int g, int b);      // packed 0x00RRGGBB

// Image filters, each writing a new picture into dst (same size as src).
// Tinted monochrome: grey levels coloured by the two colour differences
// (cb, cr, -255..255).
bool filter_mono(int src, int dst, int cb, int cr);
// Hue, saturation and brightness: hue shift in degrees, saturation and
// brightness as percentages of change (0 = unchanged).
bool filter_hsb(int src, int dst, int hue, int saturation, int brightness);
// A colour tint towards (r, g, b) by amount 0..255, keeping alpha.
bool filter_tint(int src, int dst, int r, int g, int b, int amount);
// Levels: input in_min..in_max mapped to out_min..out_max with a gamma in
// percent (100 = straight), on each colour channel; alpha kept.
bool filter_level(int src, int dst, int in_min, int in_max, int gamma, int out_min, int out_max);

// ---------------------------------------------------------------------------
// Fonts and text
// ---------------------------------------------------------------------------

// Font types: 2 = anti-aliased, 35 = anti-aliased with an outline.
constexpr int kFontAntialiased = 2;
constexpr int kFontAntialiasedEdge = 35;
// The face is a family name looked up through fontconfig; a Japanese face is
// used when it is not found. Returns -1 when no face can be opened.
int make_font(const char16_t* face, int size, int thickness, int type);
int make_font(const char* utf8_face, int size, int thickness, int type);
void delete_font(int font);
void draw_text(int x, int y, const char16_t* text, uint32_t colour, int font,
               uint32_t edge_colour = 0);
void draw_text(int x, int y, const char* utf8, uint32_t colour, int font,
               uint32_t edge_colour = 0);
int text_width(const char16_t* text, int chars, int font);   // chars < 0: whole text
int text_width(const char* utf8, int font);
int font_height(int font);
// Renders text once into a new image of its own size (for widgets and labels).
int make_text_image(const char16_t* text, uint32_t colour, int font, uint32_t edge_colour = 0);

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------

// Play modes: 1 = background (returns at once), 2 = loop (background, repeats).
constexpr int kPlayBackground = 1;
constexpr int kPlayLoop = 2;
int load_sound(const char* path, int buffers);
// Music of any length: decoded as it plays (ahead, on a thread of its own)
// instead of whole when it loads. One play buffer; otherwise a sound like any.
int open_music(const char* path);
void delete_sound(int sound);
int play_sound(int sound, int mode, bool from_start = true);
int stop_sound(int sound);
bool sound_playing(int sound);
void set_sound_volume(int sound, int volume);           // 0..255
int sound_position_ms(int sound);                       // -1 when unknown
int sound_length_ms(int sound);
void set_sound_position_ms(int sound, int ms);          // where the next play starts

// ---------------------------------------------------------------------------
// Movies: a movie is an image handle whose pixels the layer updates while it
// plays (draw it like any image).
// ---------------------------------------------------------------------------

int open_movie(const char* path);
// False for a movie that failed or is still loading, and for a file that
// opened with sound but no pictures (it does not play: load it as a sound).
bool movie_has_picture(int movie);
void play_movie(int movie);
void pause_movie(int movie);
bool movie_playing(int movie);
void seek_movie_ms(int movie, int ms);
int movie_position_ms(int movie);
void set_movie_volume(int movie, int volume);           // 0..10000
void close_movie(int movie);

// ---------------------------------------------------------------------------
// Asynchronous loading: while on, load_image, load_sound and open_movie
// return a handle at once and decode in the background. The status query is
// the only way the game learns that a load finished.
// ---------------------------------------------------------------------------

void set_async_loading(bool on);
// -1 failed, 0 ready, 1 still loading. Handles not loaded asynchronously are
// ready (or failed).
int load_status(int handle);
// Handles still loading (0 when everything has settled).
int loads_pending();

// ---------------------------------------------------------------------------
// Input. The key table is indexed by DirectInput scan codes.
// ---------------------------------------------------------------------------

namespace key {
constexpr int kEscape = 0x01, k1 = 0x02, k2 = 0x03, k3 = 0x04, k4 = 0x05, k5 = 0x06;
constexpr int k6 = 0x07, k7 = 0x08, k8 = 0x09, k9 = 0x0A, k0 = 0x0B;
constexpr int kReturn = 0x1C, kSpace = 0x39;
constexpr int kQ = 0x10, kW = 0x11, kE = 0x12, kR = 0x13, kT = 0x14, kY = 0x15, kU = 0x16;
constexpr int kI = 0x17, kO = 0x18, kP = 0x19, kA = 0x1E, kS = 0x1F, kD = 0x20, kF = 0x21;
constexpr int kG = 0x22, kH = 0x23, kJ = 0x24, kK = 0x25, kL = 0x26, kZ = 0x2C, kX = 0x2D;
constexpr int kC = 0x2E, kV = 0x2F, kB = 0x30, kN = 0x31, kM = 0x32;
constexpr int kNumpad7 = 0x47, kNumpad8 = 0x48, kNumpad9 = 0x49, kNumpad4 = 0x4B;
constexpr int kNumpad5 = 0x4C, kNumpad6 = 0x4D, kNumpad1 = 0x4F, kNumpad2 = 0x50;
constexpr int kNumpad3 = 0x51, kNumpad0 = 0x52, kNumpadEnter = 0x9C;
constexpr int kUp = 0xC8, kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0;
}  // namespace key

// Key code for a name of the driver's script ("UP", "A", "7", "NUMPAD3"...),
// or -1.
int key_code_by_name(const char* name);

// Fills 256 bytes, 1 for every key down. Returns false on failure.
bool read_key_table(uint8_t keys[256]);
int gamepad_count();
// Gamepad 1: 0x1 down, 0x2 left, 0x4 right, 0x8 up, 0x10 << (k - 1) button k.
uint32_t gamepad_bits();
bool mouse_left_down();
void mouse_position(int* x, int* y);   // logical coordinates


// ---------------------------------------------------------------------------
// Time and chance
// ---------------------------------------------------------------------------

int now_ms();
void sleep_ms(int ms);
// Start-up milestones for the start-up benchmark: when the environment
// variable ZEV2_START_UP_STAMPS is set, writes "zev2-stamp NAME NS" to
// standard error, NS the monotonic clock in nanoseconds (the clock a parent
// process reads when it starts the program). Otherwise it does nothing.
constexpr const char* kStartUpStampsVariable = "ZEV2_START_UP_STAMPS";
void stamp_start_up(const char* name);
void local_date(int* year, int* month, int* day);
// The run's random seed (RunOptions::seed); the game seeds its random
// streams (core/random_stream.h) from it.
uint32_t random_seed();
// A seed that differs from one start to the next (the wall clock and the
// high-resolution counter): the player's program seeds its run with it, so
// each start asks other questions and meets other fish; scripted runs keep
// their fixed seed.
uint32_t seed_from_clock();

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

// Encodings of the text files the user writes (question files, the system
// settings file, text shortcuts). A file that begins with FF FE is UTF-16
// little-endian; one that begins with EF BB BF is UTF-8 (the mark is not part
// of its first line); any other file is UTF-8 when all of it is valid UTF-8,
// and otherwise in the legacy encoding: on Linux code page 932 (Windows
// Japanese), whatever the locale; on Windows the user's ANSI code page, as
// Windows programs read "ANSI" text. The environment variable
// ZEV2_LEGACY_ENCODING names another one when the system can convert from it
// (any name iconv knows on Linux; "CP<n>", "windows-<n>", "Shift_JIS",
// "EUC-JP" or "UTF-8" on Windows).
enum class TextEncoding { kUtf16, kUtf8Marked, kUtf8, kLegacy };

constexpr const char* kLegacyEncodingVariable = "ZEV2_LEGACY_ENCODING";
// The legacy encoding on Linux when the variable names none.
constexpr const char* kDefaultLegacyEncoding = "CP932";

// The legacy encoding in use, as named ("CP932" on Linux and "CP<ANSI code
// page>" on Windows unless the variable names another one the system knows).
// Read from the environment at first use.
const char* legacy_encoding();
// The name the variable gave when the system does not know it ("" otherwise).
const char* refused_legacy_encoding();
// Uses another legacy encoding from now on; nullptr or "" returns to the
// system's own (above). False (and the system's own) when the system does not
// know the name.
bool set_legacy_encoding(const char* name);
// "UTF-16", "UTF-8 with mark", "UTF-8", or the legacy encoding's name.
const char* encoding_name(TextEncoding encoding);
// The encoding of the file at path by the rules above (a missing file counts
// as UTF-8: it has nothing to decode).
TextEncoding detect_text_encoding(const char* path);
// Bytes of text in a byte encoding (not kUtf16) into UTF-16: at most
// out_units including the terminator, a character is never split. Each byte
// that does not decode becomes U+FFFD and is counted in *replaced (if given).
// Returns the units written.
int decode_text(TextEncoding encoding, const char* in, int in_bytes, char16_t* out, int out_units,
                int* replaced = nullptr);
// The length of the longest prefix of in that does not end inside a
// character: where a piece of a longer line may be cut.
int whole_characters(TextEncoding encoding, const char* in, int in_bytes);

// Line-oriented text reading in any of the encodings above. Lines end at
// CR LF or LF; a byte-order mark is not part of line 1.
int open_text_file(const char* path);
TextEncoding text_file_encoding(int file);
bool text_file_eof(int file);
// Reads one line into buf (units including the terminator). A line longer
// than units - 1 comes in pieces. Returns the characters read, or -1 at end of
// file.
int read_text_line(int file, char16_t* buf, int units);
void close_text_file(int file);
// True when the last read_text_line() stopped before the end of its line
// (the rest comes with the next read).
bool text_line_continues(int file);
// Bytes of the last read_text_line() that did not decode (each shown as U+FFFD).
int text_line_replaced(int file);

// Lists the names in folder matching "*.<ext>" (ext matched in any letter
// case; ext "*" or nullptr lists every entry, "." and ".." included as the
// system lists them), sorted as Windows lists them: names compared with
// letters upper-cased, code unit by code unit. folders_only keeps folders.
// Calls visit for each name until it returns false; returns the count visited.
using NameVisitor = bool (*)(const char* name, bool is_folder, void* user);
int list_directory(const char* folder, const char* ext, bool folders_only,
                   NameVisitor visit, void* user);
bool is_folder(const char* path);
bool file_exists(const char* path);
// A shortcut "*.lnk" is a Windows shell link (on Windows) or a symbolic link
// (on Linux) to a folder, or a small text file whose first line is the
// folder's path (in any encoding of the text files above). Writes the folder
// path; false when it does not resolve or names no folder. *encoding (when
// given) becomes the text shortcut's encoding name, or "" for a link.
bool resolve_shortcut(const char* path, char* out, int out_size, const char** encoding = nullptr);
// Writes a whole file atomically: a temporary file in the same folder, then
// renamed over the old one. The old file stays intact on failure.
bool write_file_atomic(const char* path, const void* data, int size);
// Removes the temporary files write_file_atomic(path, ...) leaves behind when
// the process is killed mid-write ("<name>.tmpXXXXXX" beside path). Returns
// how many it removed.
int remove_stale_temp_files(const char* path);
// Reads at most size bytes; returns the bytes read, or -1 when it cannot open.
int read_file(const char* path, void* data, int size);
int64_t file_size(const char* path);   // -1 when missing
// std::fopen for a UTF-8 path on every system (Windows opens it by its UTF-16
// name).
std::FILE* open_file(const char* path, const char* mode);

// Text conversion between UTF-16 and UTF-8, and from the text a user wrote
// (ANSI: UTF-8 when all of it is valid UTF-8, otherwise the legacy encoding).
// Each writes at most out_units including the terminator and returns the
// units written without it.
int utf8_to_utf16(const char* in, char16_t* out, int out_units);
int utf16_to_utf8(const char16_t* in, char* out, int out_bytes);
int ansi_to_utf16(const char* in, int in_bytes, char16_t* out, int out_units);
// Sets the runtime locale to the user's default.
void use_user_locale();

// ---------------------------------------------------------------------------
// System
// ---------------------------------------------------------------------------

// The operating-system version as Windows numbers it (6.1 for Windows 7, 10.0
// for Windows 10 and 11); Linux reports 10.0.
double os_version();
void raise_priority();
// Shared libraries: the file name of one ends in PLAT_SHARED_LIBRARY_SUFFIX.
// On Windows a library is loaded by its full path alone.
void* load_library(const char* path);
void* library_symbol(void* library, const char* name);
void unload_library(void* library);

// The game folder (the working folder) is used by one program at a time:
// lock_game_folder() takes a lock on a file under system/ that the system
// drops when the process ends, even by a crash. False when another running
// program holds it (nothing was changed then); true when taken, and also when
// the folder cannot hold a lock (no system/ folder, read-only, or a file
// system without locks). unlock_game_folder() lets it go.
bool lock_game_folder();
void unlock_game_folder();

// A message with an OK button, for what the game must say before or without
// its window. Also written to standard error as "zev2: " and the text; in
// scripted runs (the driver) only there, with no box to wait for.
void message_box(const char* utf8_title, const char* utf8_text);

// ---------------------------------------------------------------------------
// Installation and the player's game folder
// ---------------------------------------------------------------------------

// The folder holding the running program (no trailing "/"); false when the
// system cannot tell.
bool program_folder(char* out, int out_size);
// The folder the system keeps each user's own program data in, with '/'
// between names: Local AppData (%LOCALAPPDATA%) on Windows. False where the
// system names none (Linux, whose XDG rules the game applies itself).
bool user_data_folder(char* out, int out_size);
// An environment variable's value; nullptr when it is not set.
const char* environment(const char* name);
// Makes a folder and any missing parents, new ones readable by their owner
// only (as the XDG folders are made); true when it is a folder afterwards.
bool make_folders(const char* path);
// Copies a file through a temporary file beside the target that is renamed
// over it, so the target is either the old file or a whole copy. The copy can
// be written by its owner whatever the source's permissions.
bool copy_file(const char* from, const char* to);
// A 64-bit FNV-1a fingerprint of a file's bytes; false when it cannot be read.
bool file_fingerprint(const char* path, uint64_t* out);
// Removes a file; false when it is still there.
bool delete_file(const char* path);
// Decodes a sound file FFmpeg reads (MP3, Ogg Vorbis, ...) and writes it
// whole as a WAV file the mixer plays (16-bit stereo at the mixer's rate),
// atomically. False when it cannot be decoded or written.
bool convert_sound_to_wav(const char* from, const char* to);
// Makes path the working folder, the folder every relative path counts from.
bool change_folder(const char* path);

}  // namespace plat
