// Offline helpers for the content tools: writing PNG pictures and movies,
// rendering Japanese text into an alpha mask, and encoding sample text. The content generator uses them
// to build the default pictures and sample media; the game itself never calls
// them (it draws through platform.h).
#pragma once

#include <cstdint>

namespace plat::offline {

// Writes straight (not premultiplied) RGBA pixels, rows top to bottom, as a
// PNG file. The same pixels always give the same bytes.
bool write_png(const char* path, const uint8_t* straight_rgba, int w, int h);

// Renders one line of UTF-8 text in the game's Japanese font ("Noto Sans CJK
// JP", found through fontconfig) into an alpha mask of w x h bytes, drawn at
// the top-left corner and clipped to the mask. outline_px > 0 thickens the
// glyphs by that many pixels (for outlined captions). The text's full size is
// reported in text_w and text_h even when it was clipped. out_alpha may be
// null to only measure.
bool render_text(const char* utf8, int size_px, bool bold, int outline_px, uint8_t* out_alpha,
                 int w, int h, int* text_w, int* text_h);

// Writes a short silent movie: frame_count frames of w x h straight RGBA
// pixels (frame after frame, rows top to bottom) at fps frames per second,
// encoded as MPEG-4 part 2 video in an AVI file. Deterministic: bit-exact
// encoder flags and fixed timestamps.
bool write_movie(const char* path, const uint8_t* frames_rgba, int frame_count, int w, int h,
                 int fps);

// Encodes UTF-8 text into the named encoding (for example "CP932") through
// iconv, for sample files written the way players' editors save them.
// Returns the bytes written into out, or -1 when a character has no form in
// that encoding, the encoding is unknown or out is too small.
int encode_text(const char* utf8, const char* encoding, char* out, int out_bytes);

}  // namespace plat::offline
