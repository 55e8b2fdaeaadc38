// Seams between the platform layer's own modules (window and drawing, sound
// and movies, asynchronous loading). Only files under src/platform include it.
#pragma once

#include <cstdint>

#include "platform/os.h"
#include "platform/platform.h"

namespace plat::internal {

// --- images (owned by the drawing module) ---
// Reserves an image handle whose pixels arrive later (asynchronous loads and
// movies); load_status() reports it as loading until filled or failed.
int image_reserve();
// Fills a reserved (or existing) image with premultiplied RGBA pixels. With
// no pixels to show (video none) only the size is kept. With a shown size
// other than w x h the image is measured and drawn at that size, its pixels
// stretched over it (a movie's pictures converted to the size they are
// drawn at).
bool image_fill(int image, const uint8_t* rgba, int w, int h, int pitch, int shown_w = 0, int shown_h = 0);
// The same for pictures that follow each other (a movie's): from the second
// picture of the same size on, the pixels go into a second texture that then
// takes the first's place, so that an upload never waits for the renderer to
// finish drawing the picture before (a software renderer does).
bool image_fill_next(int image, const uint8_t* rgba, int w, int h, int pitch, int shown_w, int shown_h);
void image_mark_failed(int image);
// For a picture from a file, just filled: finds its transparent margins.
void image_find_ink(int image, const uint8_t* rgba, int pitch);
// Decodes a picture file into premultiplied RGBA (thread-safe, no renderer
// needed). The caller frees *rgba with free().
bool decode_image_file(const char* path, uint8_t** rgba, int* w, int* h);
// The pixels of a file prefetch_images() decoded ahead, waiting for its
// decoder if need be; false when the file was not named (or already taken).
// *ok tells whether the decoding succeeded; the caller frees *rgba.
bool take_prefetched_image(const char* path, uint8_t** rgba, int* w, int* h, bool* ok);

// --- sound, movies and asynchronous loads (owned by the media module) ---
// Called by init(), shutdown() and once a frame by flip().
bool media_init();
void media_shutdown();
void media_frame();
bool async_enabled();
// Starts an asynchronous image load into a reserved handle.
int async_load_image(const char* path);
// Status of a handle owned by the media module (sounds, movies, async images):
// -1 failed, 0 ready, 1 loading; -2 when the media module does not know it.
int media_load_status(int handle);

// --- run mode (owned by the window module) ---
bool video_none();
bool virtual_clock();

// --- text encodings (owned by the text encoding module) ---
// Decodes in[0..in_bytes-1] as decode_text() does and tells in *used how many
// bytes the units written hold (fewer than in_bytes when out is full).
int decode_prefix(TextEncoding encoding, const char* in, int in_bytes, char16_t* out, int out_units,
                  int* used, int* replaced);
// True when the bytes from file's offset to its end are all valid UTF-8.
bool rest_is_utf8(os::File file);

// UTF-16 units a code point takes (1 or 2), and writing it there.
int utf16_units(char32_t cp);
void put_utf16(char32_t cp, char16_t* out);

}  // namespace plat::internal
