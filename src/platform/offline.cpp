// Offline helpers for the content tools: PNG writing through SDL2_image, text
// rendering through SDL2_ttf with the Japanese font found by fontconfig, and
// movie writing through FFmpeg's MPEG-4 encoder, text encoding through iconv.
// Used by tools only.
#include "platform/offline.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include "platform/ffmpeg_calls.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace plat::offline {

// Wraps the caller's straight (not premultiplied) RGBA buffer in a surface without copying it,
// with a row pitch of w * 4 bytes, and returns true only when SDL2_image reports a successful
// save.
bool write_png(const char* path, const uint8_t* straight_rgba, int w, int h) {
  if (!path || !straight_rgba || w <= 0 || h <= 0) return false;
  // The const_cast exists only because SDL takes a non-const pointer; the surface is only read
  // while the PNG is saved.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(straight_rgba), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

namespace {

// A font file together with the face index inside it, since one collection file can hold several
// faces.
struct FontFile {
  std::string path;
  int index = 0;
};

// Asks fontconfig for the Japanese face in the wanted weight.
FontFile find_font(bool bold) {
  // An empty path means no font was found, which callers treat as failure.
  FontFile found;
  if (!FcInit()) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(
      bold ? "Noto Sans CJK JP:style=Bold" : "Noto Sans CJK JP:style=Regular"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    // The file name is copied into the string before the match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found.path = (const char*)file;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

struct OpenFont {
  int size_px;
  bool bold;
  int outline_px;
  TTF_Font* font;
};

// Returns a cached font for each (size, bold, outline) combination it has already opened. The
// fonts are kept for the life of the program and never closed.
TTF_Font* open_font(int size_px, bool bold, int outline_px) {
  static std::vector<OpenFont> fonts;
  static FontFile files[2];
  static bool looked_up = false;
  for (const OpenFont& f : fonts)
    if (f.size_px == size_px && f.bold == bold && f.outline_px == outline_px) return f.font;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  // Looks up both weights once, on the first call that reaches here. A failed lookup stays empty,
  // so later calls for that weight return null without asking fontconfig again.
  if (!looked_up) {
    files[0] = find_font(false);
    files[1] = find_font(true);
    looked_up = true;
  }
  const FontFile& file = files[bold ? 1 : 0];
  if (file.path.empty()) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size_px, file.index);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline_px > 0) TTF_SetFontOutline(font, outline_px);
  fonts.push_back({size_px, bold, outline_px, font});
  return font;
}

}  // namespace

bool render_text(const char* utf8, int size_px, bool bold, int outline_px, uint8_t* out_alpha,
                 int w, int h, int* text_w, int* text_h) {
  if (text_w) *text_w = 0;
  if (text_h) *text_h = 0;
  if (!utf8 || size_px <= 0) return false;
  TTF_Font* font = open_font(size_px, bold, outline_px);
  if (!font) return false;
  // The buffer is cleared before anything is drawn, so an empty string or a short text leaves
  // zeros everywhere else.
  if (out_alpha && w > 0 && h > 0) std::memset(out_alpha, 0, size_t(w) * size_t(h));
  // An empty string still needs an open font to count as success, and it reports a size of 0 by 0.
  if (!*utf8) return true;
  // The text is drawn in opaque white, so only the alpha channel carries the glyph coverage that
  // is copied below.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return false;
  // The full rendered size is reported even when the copy into out_alpha is clipped to w by h.
  if (text_w) *text_w = surface->w;
  if (text_h) *text_h = surface->h;
  if (out_alpha) {
    const int cw = surface->w < w ? surface->w : w;
    const int ch = surface->h < h ? surface->h : h;
    for (int y = 0; y < ch; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      // Byte 3 of each RGBA32 pixel is its alpha value.
      for (int x = 0; x < cw; ++x) out_alpha[y * w + x] = row[x * 4 + 3];
    }
  }
  SDL_FreeSurface(surface);
  return true;
}

namespace {

// Sends one frame (or the flush when frame is null) and writes the packets.
bool encode_and_write(AVCodecContext* codec, AVFormatContext* format, AVStream* stream,
                      AVFrame* frame, AVPacket* packet) {
  // A null frame puts the encoder into drain mode.
  if (avcodec_send_frame(codec, frame) < 0) return false;
  while (true) {
    const int got = avcodec_receive_packet(codec, packet);
    // EAGAIN means the encoder needs more input; EOF means draining is complete. Both end this
    // call successfully.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return false;
    // Packet times move from the codec's 1/fps time base to the stream's time base.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
}

}  // namespace

bool write_movie(const char* path, const uint8_t* frames_rgba, int frame_count, int w, int h,
                 int fps) {
  if (!internal::ffmpeg_loaded()) return false;
  if (!path || !frames_rgba || frame_count <= 0 || w <= 0 || h <= 0 || fps <= 0) return false;
  AVFormatContext* format = nullptr;
  // The AVI container is chosen by name rather than guessed from the path's extension.
  if (avformat_alloc_output_context2(&format, nullptr, "avi", path) < 0 || !format) return false;
  format->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = encoder ? avformat_new_stream(format, nullptr) : nullptr;
  AVCodecContext* codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  SwsContext* scaler = nullptr;
  bool ok = stream && codec && frame && packet;
  if (ok) {
    codec->width = w;
    codec->height = h;
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // With gop_size equal to fps, a keyframe comes once per second, and no B-frames are used.
    codec->gop_size = fps;
    codec->max_b_frames = 0;
    codec->thread_count = 1;
    codec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // Together with the QSCALE flag, this asks for a fixed quantizer of 3, given in lambda units.
    codec->global_quality = FF_QP2LAMBDA * 3;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
         avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
  }
  if (ok) {
    // The stream uses the codec's time base so that timestamps line up before the header is
    // written.
    stream->time_base = codec->time_base;
    ok = avio_open(&format->pb, path, AVIO_FLAG_WRITE) >= 0;
  }
  if (ok) ok = avformat_write_header(format, nullptr) >= 0;
  if (ok) {
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = w;
    frame->height = h;
    ok = av_frame_get_buffer(frame, 0) >= 0;
    scaler = sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_YUV420P,
                            SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr,
                            nullptr);
    ok = ok && scaler;
  }
  for (int i = 0; ok && i < frame_count; ++i) {
    ok = av_frame_make_writable(frame) >= 0;
    // Frames lie back to back at w * h * 4 bytes each. For example, frame 2 of a 640 by 480 movie
    // starts at byte 2,457,600.
    const uint8_t* src[1] = {frames_rgba + size_t(i) * size_t(w) * size_t(h) * 4};
    const int src_stride[1] = {w * 4};
    if (ok) sws_scale(scaler, src, src_stride, 0, h, frame->data, frame->linesize);
    // With a time base of 1/fps, frame i falls at i/fps seconds. At 30 fps, frame 45 falls at 1.5
    // seconds.
    frame->pts = i;
    ok = ok && encode_and_write(codec, format, stream, frame, packet);
  }
  // Drains the frames still held inside the encoder before the trailer is written.
  if (ok) ok = encode_and_write(codec, format, stream, nullptr, packet);
  if (ok) ok = av_write_trailer(format) >= 0;
  if (format && format->pb) avio_closep(&format->pb);
  sws_freeContext(scaler);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avformat_free_context(format);
  return ok;
}

// Returns the number of bytes written, or -1 if the encoding is unknown, the input cannot be
// converted, or out_bytes is too small. No terminating null is written.
int encode_text(const char* utf8, const char* encoding, char* out, int out_bytes) {
  if (utf8 == nullptr || encoding == nullptr || out == nullptr || out_bytes < 0) return -1;
  iconv_t cd = iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  char* in = const_cast<char*>(utf8);
  // The length leaves out the null terminator, so the terminator is not converted.
  size_t in_left = std::strlen(utf8);
  char* op = out;
  size_t out_left = static_cast<size_t>(out_bytes);
  // The second call, with null input, writes any shift sequence that a stateful encoding needs to
  // end its output.
  const bool ok = iconv(cd, &in, &in_left, &op, &out_left) != static_cast<size_t>(-1) &&
                  iconv(cd, nullptr, nullptr, &op, &out_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  return ok ? static_cast<int>(op - out) : -1;
}

}  // namespace plat::offline
