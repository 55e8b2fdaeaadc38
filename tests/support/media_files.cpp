// Makes the WAV and movie files the media tests play. The movie encoder uses
// FFmpeg's own encoders, so this one test helper includes FFmpeg headers (the
// game's code never does; it goes through the platform layer).
#include "support/media_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace test_support {
namespace {

// Low byte first: RIFF and BMP store numbers little-endian.
void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
// The low half goes first, so the whole 32-bit value stays little-endian.
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// Sample i of a 440 Hz sine at amplitude 8000 out of 32767, for a stream of rate samples per
// second.
int16_t tone(int64_t i, int rate) {
  return static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
}

// Sends one frame (or the flush, frame == nullptr) through an encoder into the file.
bool encode(AVFormatContext* fmt, AVCodecContext* enc, AVStream* st, AVFrame* frame) {
  // A null frame starts the flush, and the loop below then drains every packet still held.
  if (avcodec_send_frame(enc, frame) < 0) return false;
  AVPacket* pkt = av_packet_alloc();
  bool ok = true;
  for (;;) {
    int rc = avcodec_receive_packet(enc, pkt);
    // EAGAIN means the encoder wants more input, and EOF means the flush is done; neither is an
    // error.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
    if (rc < 0) {
      ok = false;
      break;
    }
    // Packet times come in encoder time-base units and are converted to the stream's before
    // writing.
    av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
    pkt->stream_index = st->index;
    // A write failure is recorded but draining goes on, so the encoder is still emptied and the
    // packet freed.
    if (av_interleaved_write_frame(fmt, pkt) < 0) ok = false;
  }
  av_packet_free(&pkt);
  return ok;
}

// The codec a container takes: `preferred` when it accepts it, else its own default.
AVCodecID codec_for(const AVOutputFormat* format, AVCodecID preferred, AVCodecID fallback) {
  // avformat_query_codec gives 1 for a supported codec and 0 for an unsupported one; a negative
  // answer also keeps preferred.
  return avformat_query_codec(format, preferred, FF_COMPLIANCE_NORMAL) == 0 ? fallback : preferred;
}

// Fills samples [0, count) of a frame in any sample format with a tone (or silence).
void fill_sound(AVFrame* frame, int64_t first, int count, int rate, bool silent) {
  // Packed and planar layouts of S16, S32, float and double are filled; any other format is
  // zero-filled.
  const auto format = static_cast<AVSampleFormat>(frame->format);
  const int channels = frame->ch_layout.nb_channels;
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const int bytes = av_get_bytes_per_sample(format);
  for (int k = 0; k < count; ++k) {
    // Samples are scaled to [-1, 1) first, so every sample type is derived from one value.
    const double v = silent ? 0.0 : tone(first + k, rate) / 32768.0;
    for (int c = 0; c < channels; ++c) {
      // Planar formats keep a buffer per channel. Packed ones interleave channels in data[0], so
      // sample k of channel c sits at (k * channels + c) * bytes.
      uint8_t* at = planar ? frame->extended_data[c] + k * bytes : frame->data[0] + (k * channels + c) * bytes;
      // av_get_packed_sample_fmt maps a planar type to its packed twin, so one switch covers both
      // layouts.
      switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_S16: { int16_t x = static_cast<int16_t>(v * 32767); std::memcpy(at, &x, 2); break; }
        case AV_SAMPLE_FMT_S32: { int32_t x = static_cast<int32_t>(v * 2147483647.0); std::memcpy(at, &x, 4); break; }
        case AV_SAMPLE_FMT_FLT: { float x = static_cast<float>(v); std::memcpy(at, &x, 4); break; }
        case AV_SAMPLE_FMT_DBL: std::memcpy(at, &v, 8); break;
        default: std::memset(at, 0, static_cast<size_t>(bytes)); break;
      }
    }
  }
}

// An audio encoder for `id` at about `rate`, opened; null when there is none.
AVCodecContext* open_sound_encoder(AVCodecID id, int rate, int channels, bool global_header) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return nullptr;
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  // The encoder's first listed sample format is used, or S16 when it lists none.
  enc->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  enc->sample_rate = rate;
  // A codec with a rate list starts at its first entry and takes the asked rate only if it is
  // listed, so callers must read sample_rate back.
  if (codec->supported_samplerates) {
    enc->sample_rate = codec->supported_samplerates[0];
    for (const int* r = codec->supported_samplerates; *r; ++r) {
      if (*r == rate) enc->sample_rate = rate;
    }
  }
  av_channel_layout_default(&enc->ch_layout, channels);
  // The time base is one sample, so frame pts count samples.
  enc->time_base = AVRational{1, enc->sample_rate};
  enc->bit_rate = 64000;
  // Experimental encoders are accepted too.
  enc->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  // Containers that want codec headers up front need this flag set before the encoder opens.
  if (global_header) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // On failure the context is freed and enc becomes null, which is what the caller gets.
  if (avcodec_open2(enc, codec, nullptr) < 0) avcodec_free_context(&enc);
  return enc;
}

// Sample frames per encoded frame.
int sound_chunk_of(const AVCodecContext* enc) {
  // Encoders with a fixed frame size must get exactly that many samples per frame; the rest
  // (frame_size 0 or variable) get 1024.
  if (enc->frame_size > 0 && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) return enc->frame_size;
  return 1024;
}

}  // namespace

bool write_test_wav(const std::string& path, int ms, int rate, int channels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  // Example: 500 ms at 44100 Hz is 22050 frames; stereo at 2 bytes a sample gives 88200 data
  // bytes.
  int64_t frames = int64_t{rate} * ms / 1000;
  uint32_t data_bytes = static_cast<uint32_t>(frames * channels * 2);
  out.write("RIFF", 4);
  // The RIFF size counts everything after itself: 4 for "WAVE", 24 for the fmt chunk and 8 for the
  // data chunk header, hence 36 plus the data.
  put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  // A 16-byte fmt chunk: format 1 (PCM), channels, rate, bytes per second, bytes per frame and 16
  // bits per sample.
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint16_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate * channels * 2));
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, data_bytes);
  for (int64_t i = 0; i < frames; ++i) {
    // Every channel gets the same tone sample.
    for (int c = 0; c < channels; ++c) put16(out, static_cast<uint16_t>(tone(i, rate)));
  }
  return static_cast<bool>(out);
}

namespace {

// A movie's pictures: flat greys (tests), or a moving pattern with detail for
// the decoder to work at (benchmarks).
enum class Pictures { kFlat, kPattern };

bool write_movie(const std::string& path, int w, int h, int frames, int fps, bool with_sound, int turn_degrees,
                 AVCodecID video_codec, Pictures pictures) {
  // av_log_set_level is process-wide, so later FFmpeg calls stay quiet too.
  if (pictures == Pictures::kPattern) av_log_set_level(AV_LOG_ERROR);   // no encoder statistics
  AVFormatContext* fmt = nullptr;
  // The container is chosen from the path's extension.
  if (avformat_alloc_output_context2(&fmt, nullptr, nullptr, path.c_str()) < 0) return false;
  bool ok = true;

  // The wanted video codec is used if the container takes it, else the container's default.
  const AVCodec* vcodec = avcodec_find_encoder(codec_for(fmt->oformat, video_codec, fmt->oformat->video_codec));
  AVStream* vst = avformat_new_stream(fmt, nullptr);
  AVCodecContext* venc = vcodec ? avcodec_alloc_context3(vcodec) : nullptr;
  if (!venc || !vst) {
    avformat_free_context(fmt);
    return false;
  }
  venc->width = w;
  venc->height = h;
  venc->pix_fmt = AV_PIX_FMT_YUV420P;
  venc->time_base = AVRational{1, fps};
  venc->framerate = AVRational{fps, 1};
  // Flat test movies get a key frame every 5 frames; pattern movies get one every second.
  venc->gop_size = pictures == Pictures::kPattern ? fps : 5;
  // Example: 320 x 240 at 30 fps gives 576000 bits per second.
  if (pictures == Pictures::kPattern) venc->bit_rate = int64_t{w} * h * fps / 4;   // about a phone's rate
  // The H.264 encoder's "superfast" preset keeps encoding time short.
  if (vcodec && vcodec->id == AV_CODEC_ID_H264) av_opt_set(venc->priv_data, "preset", "superfast", 0);
  if (fmt->oformat->flags & AVFMT_GLOBALHEADER) venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // Stream parameters are copied from the opened encoder, so the encoder must be opened first.
  ok = avcodec_open2(venc, vcodec, nullptr) >= 0 && avcodec_parameters_from_context(vst->codecpar, venc) >= 0;
  vst->time_base = venc->time_base;
  if (ok && turn_degrees != 0) {
    // A 3 x 3 matrix of 32-bit values attached to the stream gives the picture's turn.
    auto* matrix = reinterpret_cast<int32_t*>(av_stream_new_side_data(vst, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
    ok = matrix != nullptr;
    // What av_display_rotation_get() reads back is the negative of what this sets.
    if (ok) av_display_rotation_set(matrix, -turn_degrees);
  }

  AVCodecContext* aenc = nullptr;
  AVStream* ast = nullptr;
  // 44100 until the sound encoder settles on a rate of its own.
  int rate = 44100;
  if (ok && with_sound) {
    ast = avformat_new_stream(fmt, nullptr);
    // Uncompressed 16-bit PCM is used where the container takes it, else its default audio codec.
    aenc = open_sound_encoder(codec_for(fmt->oformat, AV_CODEC_ID_PCM_S16LE, fmt->oformat->audio_codec), rate, 2,
                              (fmt->oformat->flags & AVFMT_GLOBALHEADER) != 0);
    ok = aenc && avcodec_parameters_from_context(ast->codecpar, aenc) >= 0;
    if (ok) {
      ast->time_base = aenc->time_base;
      rate = aenc->sample_rate;
    }
  }

  // Formats flagged AVFMT_NOFILE do their own I/O, so no file is opened for them here.
  if (ok && !(fmt->oformat->flags & AVFMT_NOFILE)) ok = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  if (ok) ok = avformat_write_header(fmt, nullptr) >= 0;

  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = w;
  picture->height = h;
  if (ok) ok = av_frame_get_buffer(picture, 0) >= 0;
  AVFrame* sound = nullptr;
  const int sound_chunk = aenc ? sound_chunk_of(aenc) : 1024;
  int64_t sound_written = 0;
  // The sound lasts as long as the pictures: frames / fps seconds at rate samples each.
  int64_t sound_total = int64_t{rate} * frames / fps;
  if (ok && aenc) {
    sound = av_frame_alloc();
    sound->format = aenc->sample_fmt;
    sound->sample_rate = rate;
    av_channel_layout_default(&sound->ch_layout, 2);
    sound->nb_samples = sound_chunk;
    ok = av_frame_get_buffer(sound, 0) >= 0;
  }
  for (int i = 0; ok && i < frames; ++i) {
    ok = av_frame_make_writable(picture) >= 0;
    // Flat greys step by 10 per frame through 20..230: frame 0 is 20, and frame 25 is 20 + 250 %
    // 220 = 50.
    int level = 20 + (10 * i) % 220;
    for (int y = 0; y < h; ++y) std::fill_n(picture->data[0] + y * picture->linesize[0], w, level);
    if (pictures == Pictures::kPattern) {   // bands drifting right over squares drifting down
      for (int y = 0; y < h; ++y) {
        uint8_t* row = picture->data[0] + y * picture->linesize[0];
        for (int x = 0; x < w; ++x) {
          // Bands slope 255 over 97 pixels and move 4 pixels a frame; squares are 32 pixels wide
          // and move down 2 pixels a frame.
          const int band = ((x + 4 * i) * 255 / 97) & 255;
          const int square = (((x >> 5) + ((y + 2 * i) >> 5)) & 1) * 60;
          // The value is scaled into video range: band 255 and square 60 at the bottom row give 16
          // + 251 * 219 / 255 / 2 + 99 = 16 + 107 + 99 = 222.
          row[x] = static_cast<uint8_t>(16 + (band * 3 / 4 + square) * 219 / 255 / 2 + (y * 100 / h));
        }
      }
    }
    if (turn_degrees != 0) {   // left half light, right half dark: which side is which shows the turn
      for (int y = 0; y < h; ++y) {
        std::fill_n(picture->data[0] + y * picture->linesize[0], w / 2, 230);
        std::fill_n(picture->data[0] + y * picture->linesize[0] + w / 2, w - w / 2, 25);
      }
    }
    // In 4:2:0 the chroma planes are half width and half height; 128 is neutral, so flat pictures
    // stay grey.
    for (int y = 0; y < h / 2; ++y) {
      std::fill_n(picture->data[1] + y * picture->linesize[1], w / 2, 128);
      std::fill_n(picture->data[2] + y * picture->linesize[2], w / 2, 128);
      if (pictures == Pictures::kPattern) {
        // The pattern also varies U across x and over time, so the chroma carries detail too.
        for (int x = 0; x < w / 2; ++x) picture->data[1][y * picture->linesize[1] + x] = static_cast<uint8_t>(96 + (x + i) % 64);
      }
    }
    // pts counts frames, matching the time base of 1/fps.
    picture->pts = i;
    ok = ok && encode(fmt, venc, vst, picture);
    // Sound up to the end of this picture.
    int64_t until = int64_t{rate} * (i + 1) / fps;
    // Chunks are written while the sound is behind this picture's end. At 44100 Hz and 25 fps,
    // frame 0 ends at sample 1764, which chunks at 0 and 1024 cover, leaving 2048 written.
    while (ok && sound && sound_written < until && sound_written < sound_total) {
      ok = av_frame_make_writable(sound) >= 0;
      fill_sound(sound, sound_written, sound_chunk, rate, false);
      sound->pts = sound_written;
      ok = ok && encode(fmt, aenc, ast, sound);
      sound_written += sound_chunk;
    }
  }
  // Video is flushed, then sound, so each encoder's delayed packets reach the file before the
  // trailer.
  if (ok) ok = encode(fmt, venc, vst, nullptr);
  if (ok && aenc) ok = encode(fmt, aenc, ast, nullptr);
  if (ok) ok = av_write_trailer(fmt) >= 0;

  av_frame_free(&picture);
  av_frame_free(&sound);
  avcodec_free_context(&venc);
  avcodec_free_context(&aenc);
  // The file is closed only if it was opened here.
  if (fmt->pb && !(fmt->oformat->flags & AVFMT_NOFILE)) avio_closep(&fmt->pb);
  avformat_free_context(fmt);
  return ok;
}

}  // namespace

bool write_test_movie(const std::string& path, int w, int h, int frames, int fps, bool with_sound) {
  // MPEG-4 video in flat greys, with no turn.
  return write_movie(path, w, h, frames, fps, with_sound, 0, AV_CODEC_ID_MPEG4, Pictures::kFlat);
}

bool write_test_movie_turned(const std::string& path, int w, int h, int frames, int fps, bool with_sound,
                             int turn_degrees) {
  return write_movie(path, w, h, frames, fps, with_sound, turn_degrees, AV_CODEC_ID_MPEG4, Pictures::kFlat);
}

// Callers can check this before asking for an H.264 pattern movie.
bool h264_encoder_present() { return avcodec_find_encoder(AV_CODEC_ID_H264) != nullptr; }

bool write_pattern_movie(const std::string& path, int w, int h, int frames, int fps, bool h264) {
  return write_movie(path, w, h, frames, fps, true, 0, h264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_MPEG4,
                     Pictures::kPattern);
}

// Decodes the first video picture and converts it to RGBA; w and h are written only when a picture
// comes out.
bool decode_first_picture(const std::string& path, std::vector<uint8_t>* rgba, int* w, int* h) {
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return false;
  bool ok = avformat_find_stream_info(fmt, nullptr) >= 0;
  // The best video stream, or -1 when there is none, which makes every later step fail.
  const int stream = ok ? av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
  const AVCodec* codec = stream >= 0 ? avcodec_find_decoder(fmt->streams[stream]->codecpar->codec_id) : nullptr;
  AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
  ok = dec && avcodec_parameters_to_context(dec, fmt->streams[stream]->codecpar) >= 0 &&
       avcodec_open2(dec, codec, nullptr) >= 0;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  bool got = false;
  while (ok && !got && av_read_frame(fmt, pkt) >= 0) {
    // One packet may not give a picture yet, so packets are fed until one does.
    if (pkt->stream_index == stream && avcodec_send_packet(dec, pkt) >= 0) got = avcodec_receive_frame(dec, frame) == 0;
    av_packet_unref(pkt);
  }
  // At end of file with no picture, a flush gets any picture the decoder still holds.
  if (ok && !got && avcodec_send_packet(dec, nullptr) >= 0) got = avcodec_receive_frame(dec, frame) == 0;
  if (got) {
    *w = frame->width;
    *h = frame->height;
    // Four bytes per pixel with rows tightly packed, so the pitch is w * 4.
    rgba->assign(size_t(*w) * *h * 4, 0);
    SwsContext* sws = sws_getContext(*w, *h, static_cast<AVPixelFormat>(frame->format), *w, *h, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
    uint8_t* dst[4] = {rgba->data(), nullptr, nullptr, nullptr};
    int pitch[4] = {*w * 4, 0, 0, 0};
    // sws_scale returns the rows written, so zero counts as failure.
    got = sws && sws_scale(sws, frame->data, frame->linesize, 0, *h, dst, pitch) > 0;
    sws_freeContext(sws);
  }
  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&dec);
  avformat_close_input(&fmt);
  return got;
}

bool write_claiming_avi(const std::string& path, int claimed_w, int claimed_h, uint32_t claimed_frames,
                        int frames) {
  // The headers claim a size and frame count, while the frames are really 16 x 16, 24-bit and
  // uncompressed.
  constexpr int kSide = 16;
  constexpr uint32_t kFrameBytes = kSide * kSide * 3;
  const uint32_t w = static_cast<uint32_t>(claimed_w), h = static_cast<uint32_t>(claimed_h);
  // Each movie chunk is 8 bytes of id and size plus 768 pixel bytes; with 3 frames the movi list
  // holds 4 + 3 * 776 = 2332 bytes.
  const uint32_t movi_bytes = 4 + static_cast<uint32_t>(frames) * (8 + kFrameBytes);
  // The strl list holds its 4-byte name, the 56-byte stream header and the 40-byte format, each
  // with an 8-byte chunk head: 116 bytes.
  const uint32_t strl_bytes = 4 + (8 + 56) + (8 + 40);
  // The hdrl list holds its name, the 56-byte main header and the strl list: 4 + 64 + 124 = 192
  // bytes.
  const uint32_t hdrl_bytes = 4 + (8 + 56) + (8 + strl_bytes);
  // One 16-byte index entry per frame.
  const uint32_t idx1_bytes = static_cast<uint32_t>(frames) * 16;
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out.write("RIFF", 4);
  put32(out, 4 + (8 + hdrl_bytes) + (8 + movi_bytes) + (8 + idx1_bytes));
  out.write("AVI LIST", 8);
  put32(out, hdrl_bytes);
  out.write("hdrlavih", 8);
  put32(out, 56);
  // Main header: 40000 microseconds per frame (25 fps), a byte rate for 25 frames, no padding,
  // flags, the claimed frame count, no initial frames, one stream, a buffer for one frame, the
  // claimed size and four reserved words.
  for (uint32_t v : {40000u, kFrameBytes * 25, 0u, 0x10u /* has an index */, claimed_frames, 0u, 1u,
                     kFrameBytes, w, h, 0u, 0u, 0u, 0u})
    put32(out, v);
  out.write("LIST", 4);
  put32(out, strl_bytes);
  out.write("strlstrh", 8);
  put32(out, 56);
  out.write("vidsDIB ", 8);
  // Stream header after "vids" and "DIB ": flags, priority and language, initial frames, scale 1
  // over rate 25, start, the claimed length, buffer size, quality 0xFFFFFFFF and sample size 0.
  for (uint32_t v : {0u, 0u, 0u, 1u, 25u, 0u, claimed_frames, kFrameBytes, 0xFFFFFFFFu, 0u}) put32(out, v);
  // The frame rectangle follows as four 16-bit values: left, top, and the claimed width and height
  // cut to 16 bits.
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint16_t>(w));
  put16(out, static_cast<uint16_t>(h));
  out.write("strf", 4);
  put32(out, 40);
  // A 40-byte bitmap info header with the claimed size, one plane, 24 bits, no compression and one
  // frame's byte count.
  put32(out, 40);
  put32(out, w);
  put32(out, h);
  put16(out, 1);
  put16(out, 24);
  for (uint32_t v : {0u, kFrameBytes, 0u, 0u, 0u, 0u}) put32(out, v);
  out.write("LIST", 4);
  put32(out, movi_bytes);
  out.write("movi", 4);
  std::vector<char> picture(kFrameBytes);
  for (int f = 0; f < frames; ++f) {
    // Each frame is a single grey: frame 0 is 40, frame 1 is 60.
    std::fill(picture.begin(), picture.end(), static_cast<char>(40 + 20 * f));
    out.write("00db", 4);
    put32(out, kFrameBytes);
    out.write(picture.data(), kFrameBytes);
  }
  out.write("idx1", 4);
  put32(out, idx1_bytes);
  for (int f = 0; f < frames; ++f) {
    out.write("00db", 4);
    put32(out, 0x10);   // a key frame
    // Index offsets count from the "movi" name, so frame 0 starts at 4 and each later frame 776
    // bytes on.
    put32(out, 4 + static_cast<uint32_t>(f) * (8 + kFrameBytes));
    put32(out, kFrameBytes);
  }
  return static_cast<bool>(out);
}

bool write_test_bmp(const std::string& path, int w, int h, int r, int g, int b) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
  int row = (w * 3 + 3) / 4 * 4;
  uint32_t data_bytes = static_cast<uint32_t>(row * h);
  out.write("BM", 2);
  // The file size comes first; the pixels start after the 14-byte file header and the 40-byte info
  // header, at 54.
  put32(out, 54 + data_bytes);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<uint32_t>(w));
  put32(out, static_cast<uint32_t>(h));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, data_bytes);
  // 2835 pixels per metre in each direction, and no palette.
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  std::vector<char> line(row, 0);
  // Pixels are stored blue, green, red.
  for (int x = 0; x < w; ++x) {
    line[x * 3] = static_cast<char>(b);
    line[x * 3 + 1] = static_cast<char>(g);
    line[x * 3 + 2] = static_cast<char>(r);
  }
  // A positive height means rows run bottom-up; every row is the same, so the order makes no
  // difference.
  for (int y = 0; y < h; ++y) out.write(line.data(), row);
  return static_cast<bool>(out);
}

std::string test_temp_dir() {
  // A random number names the folder; it is created and left for the caller.
  std::string dir = (std::filesystem::temp_directory_path() /
                     ("zev2_test_" + std::to_string(std::random_device{}())))
                        .string();
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace test_support

namespace test_support {

namespace {
// Declared here because write_test_sound below uses it before its definition.
std::vector<uint8_t> encode_picture(AVCodecID id, int w, int h);
}  // namespace

bool write_test_sound(const std::string& path, int64_t ms, bool silent, int rate, bool with_cover) {
  AVFormatContext* fmt = nullptr;
  if (avformat_alloc_output_context2(&fmt, nullptr, nullptr, path.c_str()) < 0) return false;
  // The container's default audio codec, or AAC when it names none.
  AVCodecID id = fmt->oformat->audio_codec;
  if (id == AV_CODEC_ID_NONE) id = AV_CODEC_ID_AAC;
  AVStream* st = avformat_new_stream(fmt, nullptr);
  // The encoder may settle on a rate other than the one asked; the length below uses its rate.
  AVCodecContext* enc = st ? open_sound_encoder(id, rate, 2, (fmt->oformat->flags & AVFMT_GLOBALHEADER) != 0) : nullptr;
  bool ok = enc && avcodec_parameters_from_context(st->codecpar, enc) >= 0;
  if (ok) st->time_base = enc->time_base;
  // Cover art: a JPEG in a stream of its own marked as an attached picture.
  std::vector<uint8_t> cover = with_cover ? encode_picture(AV_CODEC_ID_MJPEG, 16, 16) : std::vector<uint8_t>{};
  AVStream* cover_st = nullptr;
  if (ok && with_cover) {
    cover_st = avformat_new_stream(fmt, nullptr);
    // A missing stream or an empty picture fails the whole file.
    ok = cover_st && !cover.empty();
    if (ok) {
      cover_st->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
      cover_st->codecpar->codec_id = AV_CODEC_ID_MJPEG;
      cover_st->codecpar->width = 16;
      cover_st->codecpar->height = 16;
      // The attached-picture disposition marks the stream as cover art, not as video.
      cover_st->disposition = AV_DISPOSITION_ATTACHED_PIC;
      cover_st->time_base = AVRational{1, 90000};
    }
  }
  // The file opens only after all streams exist, because the header written next lists them.
  if (ok) ok = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  if (ok) ok = avformat_write_header(fmt, nullptr) >= 0;
  // The cover goes out once, as a single key packet, before any sound.
  if (ok && cover_st) {
    AVPacket* pkt = av_packet_alloc();
    ok = pkt && av_new_packet(pkt, static_cast<int>(cover.size())) >= 0;
    if (ok) {
      std::memcpy(pkt->data, cover.data(), cover.size());
      pkt->stream_index = cover_st->index;
      pkt->flags |= AV_PKT_FLAG_KEY;
      ok = av_interleaved_write_frame(fmt, pkt) >= 0;
    }
    av_packet_free(&pkt);
  }
  AVFrame* frame = av_frame_alloc();
  const int chunk = ok ? sound_chunk_of(enc) : 0;
  if (ok) {
    frame->format = enc->sample_fmt;
    frame->sample_rate = enc->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout);
    frame->nb_samples = chunk;
    ok = av_frame_get_buffer(frame, 0) >= 0;
  }
  // Example: 100 ms at 44100 Hz is 4410 samples, sent as four 1024-sample frames and then one of
  // 314.
  const int64_t total = ok ? ms * enc->sample_rate / 1000 : 0;
  // Silence is filled once here; the loop refills the frame only for a tone.
  if (ok && silent) fill_sound(frame, 0, chunk, enc->sample_rate, true);
  for (int64_t done = 0; ok && done < total; done += chunk) {
    ok = av_frame_make_writable(frame) >= 0;
    if (!silent) fill_sound(frame, done, chunk, enc->sample_rate, false);
    frame->nb_samples = static_cast<int>(std::min<int64_t>(chunk, total - done));   // the last one may be short
    frame->pts = done;
    ok = ok && encode(fmt, enc, st, frame);
  }
  // The encoder is flushed before the trailer.
  if (ok) ok = encode(fmt, enc, st, nullptr) && av_write_trailer(fmt) >= 0;
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  if (fmt->pb) avio_closep(&fmt->pb);
  avformat_free_context(fmt);
  return ok;
}

namespace {

void put_be16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// An "Exif" APP1 segment holding only the orientation tag (big-endian TIFF).
std::vector<uint8_t> exif_segment(int orientation) {
  // A big-endian TIFF header: "MM", 42, and the first directory at offset 8.
  std::vector<uint8_t> tiff = {'M', 'M', 0, 42, 0, 0, 0, 8};
  put_be16(tiff, 1);                       // one entry
  put_be16(tiff, 0x0112);                  // orientation
  put_be16(tiff, 3);                       // SHORT
  for (uint8_t b : {0, 0, 0, 1}) tiff.push_back(b);
  // The value takes the first two bytes of the 4-byte field, as a big-endian SHORT, and zeros pad
  // the rest.
  put_be16(tiff, static_cast<unsigned>(orientation));
  put_be16(tiff, 0);
  for (int i = 0; i < 4; ++i) tiff.push_back(0);   // no next IFD
  std::vector<uint8_t> segment = {0xFF, 0xE1};
  // The length counts itself (2), "Exif\0\0" (6) and the 26-byte TIFF part: 34.
  put_be16(segment, static_cast<unsigned>(2 + 6 + tiff.size()));
  for (char b : {'E', 'x', 'i', 'f', '\0', '\0'}) segment.push_back(static_cast<uint8_t>(b));
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  return segment;
}

// One picture, light on its left half and dark on its right, as the file
// bytes of `id`; empty on failure.
std::vector<uint8_t> encode_picture(AVCodecID id, int w, int h) {
  const AVCodec* codec = avcodec_find_encoder(id);
  // Codecs that list no pixel formats are refused.
  if (!codec || !codec->pix_fmts) return {};
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  enc->width = w;
  enc->height = h;
  enc->pix_fmt = codec->pix_fmts[0];
  // GRAY8 is chosen when the encoder takes it, else its first listed format.
  for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
    if (*f == AV_PIX_FMT_GRAY8) enc->pix_fmt = *f;
  }
  enc->time_base = AVRational{1, 25};
  enc->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
  bool ok = avcodec_open2(enc, codec, nullptr) >= 0;
  // Left half light, right half dark.
  std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) grey[static_cast<size_t>(y) * w + x] = x < w / 2 ? 230 : 25;
  AVFrame* frame = av_frame_alloc();
  frame->format = enc->pix_fmt;
  frame->width = w;
  frame->height = h;
  ok = ok && av_frame_get_buffer(frame, 0) >= 0;
  if (ok) {
    // The grey picture is converted to the encoder's format with point sampling, so values are
    // copied without blending.
    SwsContext* sws = sws_getContext(w, h, AV_PIX_FMT_GRAY8, w, h, enc->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    const uint8_t* src[4] = {grey.data(), nullptr, nullptr, nullptr};
    const int src_pitch[4] = {w, 0, 0, 0};
    ok = sws && sws_scale(sws, src, src_pitch, 0, h, frame->data, frame->linesize) > 0;
    sws_freeContext(sws);
  }
  std::vector<uint8_t> bytes;
  AVPacket* pkt = av_packet_alloc();
  // One frame is sent, then the flush, so every packet is ready before collecting.
  if (ok) ok = avcodec_send_frame(enc, frame) >= 0 && avcodec_send_frame(enc, nullptr) >= 0;
  while (ok && avcodec_receive_packet(enc, pkt) == 0) {
    // All packets are appended; together they make the picture file's bytes.
    bytes.insert(bytes.end(), pkt->data, pkt->data + pkt->size);
    av_packet_unref(pkt);
  }
  av_packet_free(&pkt);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  return ok ? bytes : std::vector<uint8_t>{};
}

}  // namespace

bool write_test_picture(const std::string& path, int w, int h, int exif_orientation) {
  // The lowercased extension picks the encoder, so ".JPG" counts as ".jpg".
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  AVCodecID id = AV_CODEC_ID_NONE;
  if (ext == ".jpg" || ext == ".jpeg") id = AV_CODEC_ID_MJPEG;
  if (ext == ".gif") id = AV_CODEC_ID_GIF;
  if (ext == ".webp") id = AV_CODEC_ID_WEBP;
  if (ext == ".png") id = AV_CODEC_ID_PNG;
  std::vector<uint8_t> bytes = encode_picture(id, w, h);
  if (bytes.empty()) return false;
  // A GIF must start with the "GIF" signature.
  if (id == AV_CODEC_ID_GIF && bytes.size() > 6 && std::memcmp(bytes.data(), "GIF", 3) != 0) return false;
  if (exif_orientation > 0 && id == AV_CODEC_ID_MJPEG) {
    const std::vector<uint8_t> exif = exif_segment(exif_orientation);
    // The Exif segment goes right after the two-byte start-of-image marker.
    bytes.insert(bytes.begin() + 2, exif.begin(), exif.end());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace test_support
