// Makes the WAV and movie files the media tests play. The movie encoder uses
// FFmpeg's own encoders, so this one test helper includes FFmpeg headers (the
// game's code never does; it goes through the platform layer).
#include "support/media_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace test_support {
namespace {

void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

int16_t tone(int64_t i, int rate) {
  return static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
}

// Sends one frame (or the flush, frame == nullptr) through an encoder into the file.
bool encode(AVFormatContext* fmt, AVCodecContext* enc, AVStream* st, AVFrame* frame) {
  if (avcodec_send_frame(enc, frame) < 0) return false;
  AVPacket* pkt = av_packet_alloc();
  bool ok = true;
  for (;;) {
    int rc = avcodec_receive_packet(enc, pkt);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
    if (rc < 0) {
      ok = false;
      break;
    }
    av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
    pkt->stream_index = st->index;
    if (av_interleaved_write_frame(fmt, pkt) < 0) ok = false;
  }
  av_packet_free(&pkt);
  return ok;
}

}  // namespace

bool write_test_wav(const std::string& path, int ms, int rate, int channels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  int64_t frames = int64_t{rate} * ms / 1000;
  uint32_t data_bytes = static_cast<uint32_t>(frames * channels * 2);
  out.write("RIFF", 4);
  put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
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
    for (int c = 0; c < channels; ++c) put16(out, static_cast<uint16_t>(tone(i, rate)));
  }
  return static_cast<bool>(out);
}

bool write_test_movie(const std::string& path, int w, int h, int frames, int fps, bool with_sound) {
  AVFormatContext* fmt = nullptr;
  if (avformat_alloc_output_context2(&fmt, nullptr, nullptr, path.c_str()) < 0) return false;
  bool ok = true;

  const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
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
  venc->gop_size = 5;
  if (fmt->oformat->flags & AVFMT_GLOBALHEADER) venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  ok = avcodec_open2(venc, vcodec, nullptr) >= 0 && avcodec_parameters_from_context(vst->codecpar, venc) >= 0;
  vst->time_base = venc->time_base;

  AVCodecContext* aenc = nullptr;
  AVStream* ast = nullptr;
  const int rate = 44100;
  if (ok && with_sound) {
    const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    ast = avformat_new_stream(fmt, nullptr);
    aenc = avcodec_alloc_context3(acodec);
    aenc->sample_fmt = AV_SAMPLE_FMT_S16;
    aenc->sample_rate = rate;
    av_channel_layout_default(&aenc->ch_layout, 2);
    aenc->time_base = AVRational{1, rate};
    ok = avcodec_open2(aenc, acodec, nullptr) >= 0 && avcodec_parameters_from_context(ast->codecpar, aenc) >= 0;
    ast->time_base = aenc->time_base;
  }

  if (ok && !(fmt->oformat->flags & AVFMT_NOFILE)) ok = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  if (ok) ok = avformat_write_header(fmt, nullptr) >= 0;

  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = w;
  picture->height = h;
  if (ok) ok = av_frame_get_buffer(picture, 0) >= 0;
  AVFrame* sound = nullptr;
  const int sound_chunk = 1024;
  int64_t sound_written = 0;
  int64_t sound_total = int64_t{rate} * frames / fps;
  if (ok && aenc) {
    sound = av_frame_alloc();
    sound->format = AV_SAMPLE_FMT_S16;
    sound->sample_rate = rate;
    av_channel_layout_default(&sound->ch_layout, 2);
    sound->nb_samples = sound_chunk;
    ok = av_frame_get_buffer(sound, 0) >= 0;
  }
  for (int i = 0; ok && i < frames; ++i) {
    ok = av_frame_make_writable(picture) >= 0;
    int level = 20 + (10 * i) % 220;
    for (int y = 0; y < h; ++y) std::fill_n(picture->data[0] + y * picture->linesize[0], w, level);
    for (int y = 0; y < h / 2; ++y) {
      std::fill_n(picture->data[1] + y * picture->linesize[1], w / 2, 128);
      std::fill_n(picture->data[2] + y * picture->linesize[2], w / 2, 128);
    }
    picture->pts = i;
    ok = ok && encode(fmt, venc, vst, picture);
    // Sound up to the end of this picture.
    int64_t until = int64_t{rate} * (i + 1) / fps;
    while (ok && sound && sound_written < until && sound_written < sound_total) {
      ok = av_frame_make_writable(sound) >= 0;
      auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
      for (int k = 0; k < sound_chunk; ++k) samples[2 * k] = samples[2 * k + 1] = tone(sound_written + k, rate);
      sound->pts = sound_written;
      ok = ok && encode(fmt, aenc, ast, sound);
      sound_written += sound_chunk;
    }
  }
  if (ok) ok = encode(fmt, venc, vst, nullptr);
  if (ok && aenc) ok = encode(fmt, aenc, ast, nullptr);
  if (ok) ok = av_write_trailer(fmt) >= 0;

  av_frame_free(&picture);
  av_frame_free(&sound);
  avcodec_free_context(&venc);
  avcodec_free_context(&aenc);
  if (fmt->pb && !(fmt->oformat->flags & AVFMT_NOFILE)) avio_closep(&fmt->pb);
  avformat_free_context(fmt);
  return ok;
}

bool write_claiming_avi(const std::string& path, int claimed_w, int claimed_h, uint32_t claimed_frames,
                        int frames) {
  constexpr int kSide = 16;
  constexpr uint32_t kFrameBytes = kSide * kSide * 3;
  const uint32_t w = static_cast<uint32_t>(claimed_w), h = static_cast<uint32_t>(claimed_h);
  const uint32_t movi_bytes = 4 + static_cast<uint32_t>(frames) * (8 + kFrameBytes);
  const uint32_t strl_bytes = 4 + (8 + 56) + (8 + 40);
  const uint32_t hdrl_bytes = 4 + (8 + 56) + (8 + strl_bytes);
  const uint32_t idx1_bytes = static_cast<uint32_t>(frames) * 16;
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out.write("RIFF", 4);
  put32(out, 4 + (8 + hdrl_bytes) + (8 + movi_bytes) + (8 + idx1_bytes));
  out.write("AVI LIST", 8);
  put32(out, hdrl_bytes);
  out.write("hdrlavih", 8);
  put32(out, 56);
  for (uint32_t v : {40000u, kFrameBytes * 25, 0u, 0x10u /* has an index */, claimed_frames, 0u, 1u,
                     kFrameBytes, w, h, 0u, 0u, 0u, 0u})
    put32(out, v);
  out.write("LIST", 4);
  put32(out, strl_bytes);
  out.write("strlstrh", 8);
  put32(out, 56);
  out.write("vidsDIB ", 8);
  for (uint32_t v : {0u, 0u, 0u, 1u, 25u, 0u, claimed_frames, kFrameBytes, 0xFFFFFFFFu, 0u}) put32(out, v);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint16_t>(w));
  put16(out, static_cast<uint16_t>(h));
  out.write("strf", 4);
  put32(out, 40);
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
    put32(out, 4 + static_cast<uint32_t>(f) * (8 + kFrameBytes));
    put32(out, kFrameBytes);
  }
  return static_cast<bool>(out);
}

bool write_test_bmp(const std::string& path, int w, int h, int r, int g, int b) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  int row = (w * 3 + 3) / 4 * 4;
  uint32_t data_bytes = static_cast<uint32_t>(row * h);
  out.write("BM", 2);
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
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  std::vector<char> line(row, 0);
  for (int x = 0; x < w; ++x) {
    line[x * 3] = static_cast<char>(b);
    line[x * 3 + 1] = static_cast<char>(g);
    line[x * 3 + 2] = static_cast<char>(r);
  }
  for (int y = 0; y < h; ++y) out.write(line.data(), row);
  return static_cast<bool>(out);
}

std::string test_temp_dir() {
  std::string dir = (std::filesystem::temp_directory_path() /
                     ("zev2_test_" + std::to_string(std::random_device{}())))
                        .string();
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace test_support
