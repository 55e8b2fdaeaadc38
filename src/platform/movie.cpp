// Movies: the theater's moving pictures, decoded by FFmpeg. A movie is an
// image handle (reserved from the image module) whose pixels follow the
// movie's clock: each movie has a decoding thread that keeps a small ring of
// RGBA frames ahead, and once a frame media_frame() puts the frame due at the
// movie's position into the image. The movie's sound is converted to the
// mixer's format and mixed into the mixer's output through its music hook.
//
// The movie clock is the playback clock of media.h: with the virtual clock a
// scripted run sees the same frame at the same time on any machine, because
// media_frame() then waits for the decoder to reach the frame due.
//
// Opening decodes the first picture, so a file FFmpeg cannot open or decode
// fails at once (or, loading asynchronously, at its status query) with -1.
// A file with sound but no pictures opens as a movie without a picture
// (movie_has_picture() says so), for the caller to play it as music instead.
// A movie whose display matrix turns it is turned upright as it decodes, and
// its size is the turned size.
// Each picture is converted to the size it is drawn at, the movie fitted
// upright inside the logical screen (never larger than the movie itself), in
// the decoding thread: the game thread uploads only what is shown, and the
// image still measures and draws at the movie's own size. A 4K movie behind
// a 960 x 540 screen uploads 2 MB a picture instead of 33 MB.
// The video decoder runs FFmpeg's own frame or slice threads, one a core.
// Also here: decode_audio_file(), which turns a whole music file into samples
// for the sound module, and the music decoder that music_stream.cpp plays
// from a packet at a time.
#include "platform/ffmpeg_calls.h"
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core.h"
#include "platform/internal.h"
#include "platform/media.h"
#include "platform/media_limits.h"
#include "platform/platform.h"

namespace plat::media {
namespace {

constexpr int kRingFrames = 4;                          // decoded pictures kept ahead
constexpr int kAudioRingBytes = kMixRate * kMixFrameBytes;  // one second of movie sound
constexpr int kConvertFrames = 8192;                    // sample frames converted at a time
constexpr int kFrameWaitMs = 2000;                      // virtual clock: longest wait for a picture
constexpr int kMaxDecodeThreads = 8;                    // FFmpeg's threads for one movie's pictures

// FFmpeg's side of one open file.
struct Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int video_stream = -1;
  int audio_stream = -1;
  SwsContext* scale = nullptr;
  SwrContext* resample = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  uint8_t* converted = nullptr;   // kConvertFrames of mixer-format sound
  bool no_video = false;          // the file holds no picture stream
};

void close_decoder(Decoder& d) {
  // Without FFmpeg's libraries nothing was opened, and their calls are not there.
  if (internal::ffmpeg_loaded()) {
    avcodec_free_context(&d.video);
    avcodec_free_context(&d.audio);
    avformat_close_input(&d.format);
    sws_freeContext(d.scale);
    d.scale = nullptr;
    swr_free(&d.resample);
    av_packet_free(&d.packet);
    av_frame_free(&d.frame);
  }
  std::free(d.converted);
  d.converted = nullptr;
  d.video_stream = d.audio_stream = -1;
  d.no_video = false;
}

// The threads a movie's picture decoder runs: one a core, within the cap.
int decode_threads() {
  const int cores = SDL_GetCPUCount();
  return cores < 1 ? 1 : cores > kMaxDecodeThreads ? kMaxDecodeThreads : cores;
}

// threads > 1: the codec decodes on that many threads of its own (whole
// pictures or slices at once, whichever it can).
AVCodecContext* open_stream_decoder(AVFormatContext* format, int stream, int threads = 1) {
  AVCodecParameters* par = format->streams[stream]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(par->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  if (!ctx) return nullptr;
  if (threads > 1) {
    ctx->thread_count = threads;
    ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  }
  if (avcodec_parameters_to_context(ctx, par) < 0 || avcodec_open2(ctx, codec, nullptr) < 0) {
    avcodec_free_context(&ctx);
    return nullptr;
  }
  return ctx;
}

bool open_resampler(Decoder& d) {
  AVChannelLayout out_layout;
  av_channel_layout_default(&out_layout, kMixChannels);
  AVChannelLayout in_layout;
  if (d.audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || d.audio->ch_layout.nb_channels <= 0) {
    av_channel_layout_default(&in_layout, d.audio->ch_layout.nb_channels > 0 ? d.audio->ch_layout.nb_channels : 1);
  } else {
    av_channel_layout_copy(&in_layout, &d.audio->ch_layout);
  }
  int rc = swr_alloc_set_opts2(&d.resample, &out_layout, AV_SAMPLE_FMT_S16, kMixRate, &in_layout,
                               d.audio->sample_fmt, d.audio->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&in_layout);
  av_channel_layout_uninit(&out_layout);
  if (rc < 0 || swr_init(d.resample) < 0) {
    swr_free(&d.resample);
    return false;
  }
  d.converted = static_cast<uint8_t*>(std::malloc(kConvertFrames * kMixFrameBytes));
  return d.converted != nullptr;
}

// Opens a file with the streams wanted. Quiet: the game reports failures itself.
bool open_decoder(const char* path, Decoder& d, bool want_video, bool want_audio) {
  if (!internal::ffmpeg_loaded()) return false;
  av_log_set_level(AV_LOG_QUIET);
  if (avformat_open_input(&d.format, path, nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(d.format, nullptr) < 0) return false;
  // Beyond the media limits a file is bad, whatever else it holds.
  if (d.format->duration != AV_NOPTS_VALUE && d.format->duration > kMaxMovieMs * (AV_TIME_BASE / 1000)) return false;
  if (want_video) {
    d.video_stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Cover art of a music file is a picture stream too, but nothing to play.
    if (d.video_stream >= 0 && (d.format->streams[d.video_stream]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
      d.video_stream = -1;
    }
    if (d.video_stream < 0) {
      d.no_video = true;
      return false;
    }
    const AVCodecParameters* par = d.format->streams[d.video_stream]->codecpar;
    if (!picture_size_acceptable(par->width, par->height)) return false;
    d.video = open_stream_decoder(d.format, d.video_stream, decode_threads());
    if (!d.video || !picture_size_acceptable(d.video->width, d.video->height)) return false;
  }
  if (want_audio) {
    d.audio_stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (d.audio_stream >= 0) {
      const AVCodecParameters* par = d.format->streams[d.audio_stream]->codecpar;
      if (!audio_format_acceptable(par->sample_rate, par->ch_layout.nb_channels)) return false;
      d.audio = open_stream_decoder(d.format, d.audio_stream);
      if (d.audio && !audio_format_acceptable(d.audio->sample_rate, d.audio->ch_layout.nb_channels)) return false;
      if (!d.audio || !open_resampler(d)) {
        avcodec_free_context(&d.audio);
        swr_free(&d.resample);
        d.audio_stream = -1;
      }
    }
  }
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  return d.packet && d.frame;
}

// Milliseconds of a frame's time stamp from the stream's start.
int64_t frame_time_ms(const Decoder& d, int stream, const AVFrame* frame) {
  int64_t ts = frame->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = frame->pts;
  if (ts == AV_NOPTS_VALUE) return 0;
  const AVStream* st = d.format->streams[stream];
  if (st->start_time != AV_NOPTS_VALUE) ts -= st->start_time;
  return av_rescale_q(ts, st->time_base, AVRational{1, 1000});
}

// Converts one decoded sound frame; calls sink(bytes, count) for each piece.
template <typename Sink>
void convert_audio(Decoder& d, const AVFrame* frame, Sink sink) {
  const uint8_t** in = const_cast<const uint8_t**>(frame->extended_data);
  int in_count = frame->nb_samples;
  for (;;) {
    int n = swr_convert(d.resample, &d.converted, kConvertFrames, in, in_count);
    if (n <= 0) return;
    sink(d.converted, n * kMixFrameBytes);
    in = nullptr;  // drain what the resampler still holds
    in_count = 0;
    if (n < kConvertFrames) return;
  }
}

// --- movies ---

struct Movie {
  bool used = false;
  int image = 0;                       // the image handle the movie draws as
  int status = 1;                      // as the game sees it: 1 loading, 0 ready, -1 failed
  bool in_background = false;          // opened asynchronously, result not yet reported
  bool reported_loading = false;       // the game has seen status 1 once
  std::atomic<int> open_state{0};      // 0 opening, 1 open, -1 failed (set by the opener)
  char path[1024] = {};
  Decoder dec;
  int w = 0, h = 0;                    // picture size in pixels, turned upright
  int coded_w = 0, coded_h = 0;        // as decoded, before turning
  int pic_w = 0, pic_h = 0;            // the converted pictures (the size drawn at), upright
  int orientation = 1;                 // how the pictures turn upright (media_limits.h)
  uint8_t* unturned = nullptr;         // one converted picture before turning (decoding thread)
  bool no_picture = false;             // sound only: opened, never decoded
  int frame_ms = 33;                   // one picture's duration
  std::thread thread;

  // Shared with the decoding thread (and the sound hook), under `mutex`.
  std::mutex mutex;
  std::condition_variable changed;     // a picture was decoded or taken, or a request came
  uint8_t* frames[kRingFrames] = {};   // RGBA pictures, pic_w * pic_h * 4 bytes each
  int64_t frames_ms[kRingFrames] = {}; // their times
  int head = 0, count = 0;             // the ring's oldest picture and how many are held
  bool eof = false;                    // the decoder reached the end of the file
  int64_t end_ms = -1;                 // where the movie ends (known at eof)
  int64_t last_ms = -1;                // the latest picture decoded
  int64_t seek_ms = -1;                // a seek the decoder has still to make, -1 none
  int64_t skip_before_ms = 0;          // after a seek: pictures and sound before this are dropped
  bool quit = false;
  uint8_t* sound = nullptr;            // ring of mixer-format movie sound
  int sound_read = 0, sound_count = 0;

  // Game thread.
  bool playing = false;                // the clock runs
  bool ended = false;                  // played to its end
  int64_t base_ms = 0;                 // movie position when the clock last started or stopped
  int64_t base_clock_ms = 0;           // playback clock at that moment
  int64_t shown_ms = -1;               // time of the picture in the image, -1 none
  std::atomic<bool> sound_on{false};   // the hook mixes this movie's sound
  std::atomic<int> gain{SDL_MIX_MAXVOLUME};  // sound volume for SDL_MixAudioFormat, 0..128
  int64_t known_end_ms = -1;           // end_ms once the game thread has seen the end
};

Movie g_movies[kMaxMovies];
MovieCounters g_counters;  // game thread only
std::mutex g_hook_mutex;  // held while the sound hook reads the movie table

Movie* find_movie(int handle) {
  if (handle <= 0) return nullptr;
  for (Movie& m : g_movies) {
    if (m.used && m.image == handle) return &m;
  }
  return nullptr;
}

// Keeps decoded movie sound; the oldest is dropped when the ring is full, so
// pictures never wait for the sound.
void store_sound(Movie& m, const uint8_t* data, int bytes) {
  std::lock_guard lock(m.mutex);
  if (m.quit || m.seek_ms >= 0) return;
  if (bytes > kAudioRingBytes) {
    data += bytes - kAudioRingBytes;
    bytes = kAudioRingBytes;
  }
  int overflow = m.sound_count + bytes - kAudioRingBytes;
  if (overflow > 0) {
    m.sound_read = (m.sound_read + overflow) % kAudioRingBytes;
    m.sound_count -= overflow;
  }
  int write = (m.sound_read + m.sound_count) % kAudioRingBytes;
  int first = bytes < kAudioRingBytes - write ? bytes : kAudioRingBytes - write;
  std::memcpy(m.sound + write, data, first);
  std::memcpy(m.sound, data + first, bytes - first);
  m.sound_count += bytes;
}

// Puts one decoded picture into the ring, waiting for room; the picture is
// dropped when a seek or the close comes in meanwhile.
void store_picture(Movie& m, const AVFrame* frame, int64_t ms) {
  std::unique_lock lock(m.mutex);
  m.changed.wait(lock, [&] { return m.quit || m.seek_ms >= 0 || m.count < kRingFrames; });
  if (m.quit || m.seek_ms >= 0) return;
  int slot = (m.head + m.count) % kRingFrames;
  lock.unlock();
  // The slot is outside the ring's held pictures: only this thread touches it.
  // Converted to the size drawn at, still the coded way round, then turned.
  const bool swap = orientation_swaps_sides(m.orientation);
  const int out_w = swap ? m.pic_h : m.pic_w, out_h = swap ? m.pic_w : m.pic_h;
  m.dec.scale = sws_getCachedContext(m.dec.scale, frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), out_w, out_h,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  bool ok = false;
  if (m.dec.scale) {
    uint8_t* target = m.unturned ? m.unturned : m.frames[slot];
    uint8_t* dst[4] = {target, nullptr, nullptr, nullptr};
    int dst_pitch[4] = {out_w * 4, 0, 0, 0};
    ok = sws_scale(m.dec.scale, frame->data, frame->linesize, 0, frame->height, dst, dst_pitch) > 0;
    if (ok && m.unturned) orient_pixels(m.unturned, out_w, out_h, m.orientation, m.frames[slot]);
  }
  lock.lock();
  if (!ok || m.quit || m.seek_ms >= 0) return;
  m.frames_ms[slot] = ms;
  m.count++;
  m.last_ms = ms;
  m.changed.notify_all();
}

// Takes the frames a decoder has ready (decoding thread, or the opener).
void take_frames(Movie& m, AVCodecContext* ctx, int stream) {
  Decoder& d = m.dec;
  while (avcodec_receive_frame(ctx, d.frame) == 0) {
    int64_t ms = frame_time_ms(d, stream, d.frame);
    if (ctx == d.video) {
      if (ms + m.frame_ms > m.skip_before_ms) store_picture(m, d.frame, ms);
    } else if (ms >= m.skip_before_ms) {
      convert_audio(d, d.frame, [&](const uint8_t* data, int bytes) { store_sound(m, data, bytes); });
    }
    av_frame_unref(d.frame);
  }
}

// Reads one packet and decodes it; false at the end of the file.
bool decode_packet(Movie& m) {
  Decoder& d = m.dec;
  if (av_read_frame(d.format, d.packet) < 0) return false;
  int stream = d.packet->stream_index;
  AVCodecContext* ctx = stream == d.video_stream ? d.video : stream == d.audio_stream ? d.audio : nullptr;
  if (ctx && avcodec_send_packet(ctx, d.packet) >= 0) take_frames(m, ctx, stream);
  av_packet_unref(d.packet);
  return true;
}

// Takes what the decoders still hold after the last packet.
void drain_decoders(Movie& m) {
  Decoder& d = m.dec;
  if (d.video && avcodec_send_packet(d.video, nullptr) >= 0) take_frames(m, d.video, d.video_stream);
  if (d.audio && avcodec_send_packet(d.audio, nullptr) >= 0) take_frames(m, d.audio, d.audio_stream);
}

void seek_decoder(Movie& m, int64_t ms) {
  Decoder& d = m.dec;
  const AVStream* st = d.format->streams[d.video_stream];
  int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  int64_t ts = start + av_rescale_q(ms, AVRational{1, 1000}, st->time_base);
  if (av_seek_frame(d.format, d.video_stream, ts, AVSEEK_FLAG_BACKWARD) < 0) {
    av_seek_frame(d.format, d.video_stream, start, AVSEEK_FLAG_BACKWARD);
  }
  avcodec_flush_buffers(d.video);
  if (d.audio) avcodec_flush_buffers(d.audio);
  if (d.resample) swr_init(d.resample);
}

// The decoding thread's loop: keeps the ring full, seeks on request, and
// waits at the end of the file until a seek or the close.
void decode_movie(Movie& m) {
  for (;;) {
    int64_t target = -1;
    {
      std::unique_lock lock(m.mutex);
      m.changed.wait(lock, [&] { return m.quit || m.seek_ms >= 0 || (!m.eof && m.count < kRingFrames); });
      if (m.quit) return;
      target = m.seek_ms;
    }
    if (target >= 0) {
      seek_decoder(m, target);
      std::lock_guard lock(m.mutex);
      if (m.seek_ms == target) m.seek_ms = -1;
      m.skip_before_ms = target;
      m.last_ms = -1;
      m.eof = false;
      continue;
    }
    if (decode_packet(m)) continue;
    drain_decoders(m);
    std::lock_guard lock(m.mutex);
    if (m.seek_ms >= 0 || m.quit) continue;
    m.eof = true;
    int64_t last = m.last_ms > m.skip_before_ms ? m.last_ms : m.skip_before_ms;
    m.end_ms = last + m.frame_ms;
    m.changed.notify_all();
  }
}

// How the display matrix of a stream turns its pictures upright (1: not at all).
int stream_orientation(const AVStream* st) {
  size_t size = 0;
  const uint8_t* matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, &size);
  if (!matrix || size < 9 * sizeof(int32_t)) return 1;
  int32_t values[9];
  std::memcpy(values, matrix, sizeof values);
  return orientation_from_rotation(av_display_rotation_get(values));
}

// Opens the file and decodes up to the first picture. Runs on the opener
// (the game thread, or the movie's thread when opening in the background).
bool open_movie_file(Movie& m) {
  if (!open_decoder(m.path, m.dec, true, true)) {
    // Sound alone: the caller plays it as music.
    m.no_picture = m.dec.no_video && m.dec.format &&
                   av_find_best_stream(m.dec.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    close_decoder(m.dec);
    return m.no_picture;
  }
  m.coded_w = m.dec.video->width;
  m.coded_h = m.dec.video->height;
  m.orientation = stream_orientation(m.dec.format->streams[m.dec.video_stream]);
  const bool swap = orientation_swaps_sides(m.orientation);
  m.w = swap ? m.coded_h : m.coded_w;
  m.h = swap ? m.coded_w : m.coded_h;
  const core::Display& screen = core::display();
  fitted_size(m.w, m.h, screen.logical_w, screen.logical_h, &m.pic_w, &m.pic_h);
  if (m.orientation != 1) {
    m.unturned = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(m.pic_w) * m.pic_h * 4));
    if (!m.unturned) return false;
  }
  AVRational rate = m.dec.format->streams[m.dec.video_stream]->avg_frame_rate;
  if (rate.num > 0 && rate.den > 0) {
    int ms = static_cast<int>(1000LL * rate.den / rate.num);
    m.frame_ms = ms > 0 ? ms : 1;
  }
  for (uint8_t*& frame : m.frames) {
    frame = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(m.pic_w) * m.pic_h * 4));
    if (!frame) return false;
  }
  m.sound = static_cast<uint8_t*>(std::malloc(kAudioRingBytes));
  if (!m.sound) return false;
  while (m.count == 0) {
    if (!decode_packet(m)) {
      drain_decoders(m);
      break;
    }
  }
  return m.count > 0;
}

void movie_thread(Movie* m) {
  if (m->open_state.load() == 0) {
    bool ok = open_movie_file(*m);
    m->open_state.store(ok ? 1 : -1, std::memory_order_release);
    if (!ok) return;
  }
  if (!m->no_picture) decode_movie(*m);
}

void free_movie(Movie& m) {
  {
    std::lock_guard lock(m.mutex);
    m.quit = true;
    m.changed.notify_all();
  }
  if (m.thread.joinable()) m.thread.join();
  std::lock_guard hook(g_hook_mutex);
  close_decoder(m.dec);
  for (uint8_t*& frame : m.frames) {
    std::free(frame);
    frame = nullptr;
  }
  std::free(m.sound);
  m.sound = nullptr;
  std::free(m.unturned);
  m.unturned = nullptr;
  m.sound_on.store(false);
  m.used = false;
}

int64_t movie_position(const Movie& m) {
  int64_t pos = m.base_ms;
  if (m.playing) pos += clock_ms() - m.base_clock_ms;
  if (m.known_end_ms >= 0 && pos > m.known_end_ms) pos = m.known_end_ms;
  return pos < 0 ? 0 : pos;
}

void show_picture(Movie& m, int slot) {
  internal::image_fill_next(m.image, m.frames[slot], m.pic_w, m.pic_h, m.pic_w * 4, m.w, m.h);
  m.shown_ms = m.frames_ms[slot];
  g_counters.shown++;
}

// Hands a finished background open to the game thread's side.
void publish_movie(Movie& m) {
  if (m.status != 1) return;
  int state = m.open_state.load(std::memory_order_acquire);
  if (state == 0) return;
  if (state < 0) {
    m.status = -1;
    internal::image_mark_failed(m.image);
    if (m.thread.joinable()) m.thread.join();
    return;
  }
  m.status = 0;
  if (m.no_picture) return;
  std::lock_guard lock(m.mutex);
  show_picture(m, m.head);
}

// Brings the image up to the movie's position (game thread, once a frame).
void update_movie(Movie& m) {
  std::unique_lock lock(m.mutex);
  int64_t pos = movie_position(m);
  auto drop_passed = [&] {
    bool dropped = false;
    while (m.count >= 2 && m.frames_ms[(m.head + 1) % kRingFrames] <= pos) {
      if (m.frames_ms[m.head] != m.shown_ms) g_counters.dropped++;   // due, passed, never shown
      m.head = (m.head + 1) % kRingFrames;
      m.count--;
      dropped = true;
    }
    if (dropped) m.changed.notify_all();
  };
  drop_passed();
  if (internal::virtual_clock()) {
    // Wait until the picture due is known: a later one is decoded, or the end.
    auto settled = [&] {
      drop_passed();
      return m.quit || m.eof ||
             (m.seek_ms < 0 && m.count > 0 && (m.count >= 2 || m.frames_ms[m.head] > pos));
    };
    if (!settled()) {
      g_counters.waited++;
      const auto start = std::chrono::steady_clock::now();
      m.changed.wait_for(lock, std::chrono::milliseconds(kFrameWaitMs), settled);
      g_counters.wait_us +=
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    }
  }
  if (m.eof) {
    m.known_end_ms = m.end_ms;  // the position stops there from now on
    pos = movie_position(m);
  }
  if (m.count > 0 && m.seek_ms < 0 && m.frames_ms[m.head] != m.shown_ms &&
      (m.frames_ms[m.head] <= pos || m.shown_ms < 0)) {
    show_picture(m, m.head);
  }
  bool at_end = m.eof && pos >= m.known_end_ms;
  lock.unlock();
  if (at_end && m.playing) {
    m.base_ms = m.known_end_ms;
    m.playing = false;
    m.ended = true;
    m.sound_on.store(false);
  }
}

int free_movie_slot() {
  for (int i = 0; i < kMaxMovies; ++i) {
    if (!g_movies[i].used) return i;
  }
  // Full: give up the first movie that failed and was already reported.
  for (int i = 0; i < kMaxMovies; ++i) {
    if (g_movies[i].status == -1 && !g_movies[i].in_background) {
      int image = g_movies[i].image;
      free_movie(g_movies[i]);
      delete_image(image);
      return i;
    }
  }
  return -1;
}

void request_seek(Movie& m, int64_t ms) {
  std::lock_guard lock(m.mutex);
  m.seek_ms = ms;
  m.head = 0;
  m.count = 0;
  m.eof = false;
  m.end_ms = -1;
  m.known_end_ms = -1;
  m.sound_read = 0;
  m.sound_count = 0;
  m.changed.notify_all();
}

// A WAV file this small cannot hold more than the longest sound allowed in
// any coding the mixer reads (four bits a sample or more, at the lowest rate
// allowed), so its header's rate and channels say all there is to check, and
// the game's own sound effects never need FFmpeg opened for them.
constexpr std::uintmax_t kSmallWavBytes = static_cast<std::uintmax_t>(kMaxDecodedAudioMs) * kMinSampleRate / 1000 / 2;

bool small_wav_file(const char* path) {
  const int64_t bytes = file_size(path);
  return bytes >= 0 && static_cast<std::uintmax_t>(bytes) <= kSmallWavBytes;
}

}  // namespace

bool audio_file_acceptable(const char* path) {
  uint8_t head[4096];
  const int got = read_file(path, head, sizeof head);
  if (got < 0) return false;
  const HeaderCheck wav = check_wav_header(head, static_cast<size_t>(got));
  if (wav == HeaderCheck::kRefused) return false;
  if (wav == HeaderCheck::kAcceptable && small_wav_file(path)) return true;   // the mixer reads it
  // What FFmpeg makes of it: the best sound stream's format and the length.
  if (!internal::ffmpeg_loaded()) return true;   // no FFmpeg: the mixer decides
  av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path, nullptr, nullptr) < 0) return true;   // not FFmpeg's: the mixer decides
  bool ok = true;
  if (avformat_find_stream_info(format, nullptr) >= 0) {
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream >= 0) {
      const AVCodecParameters* par = format->streams[stream]->codecpar;
      ok = audio_format_acceptable(par->sample_rate, par->ch_layout.nb_channels);
    }
    if (format->duration != AV_NOPTS_VALUE && format->duration > kMaxDecodedAudioMs * (AV_TIME_BASE / 1000)) ok = false;
  }
  avformat_close_input(&format);
  return ok;
}

bool decode_audio_file(const char* path, uint8_t** pcm, int* bytes) {
  *pcm = nullptr;
  *bytes = 0;
  Decoder d;
  bool ok = open_decoder(path, d, false, true) && d.audio;
  if (ok && d.format->duration != AV_NOPTS_VALUE && d.format->duration > kMaxDecodedAudioMs * (AV_TIME_BASE / 1000)) {
    ok = false;
  }
  // A header may understate the length: the samples stop at the limit too.
  constexpr size_t kMaxBytes = static_cast<size_t>(kMaxDecodedAudioMs / 1000 * kMixRate * kMixFrameBytes);
  size_t size = 0, capacity = 0;
  uint8_t* data = nullptr;
  auto sink = [&](const uint8_t* samples, int n) {
    if (!ok) return;
    if (size + n > kMaxBytes) {
      ok = false;
      return;
    }
    if (size + n > capacity) {
      size_t grown = capacity ? capacity * 2 : 1 << 20;
      while (grown < size + n) grown *= 2;
      auto* bigger = static_cast<uint8_t*>(std::realloc(data, grown));
      if (!bigger) {
        ok = false;
        return;
      }
      data = bigger;
      capacity = grown;
    }
    std::memcpy(data + size, samples, n);
    size += n;
  };
  auto take = [&] {
    while (avcodec_receive_frame(d.audio, d.frame) == 0) {
      convert_audio(d, d.frame, sink);
      av_frame_unref(d.frame);
    }
  };
  while (ok && av_read_frame(d.format, d.packet) >= 0) {
    if (d.packet->stream_index == d.audio_stream && avcodec_send_packet(d.audio, d.packet) >= 0) take();
    av_packet_unref(d.packet);
  }
  if (ok && avcodec_send_packet(d.audio, nullptr) >= 0) take();
  close_decoder(d);
  if (!ok || size < kMixFrameBytes || size > 0x7fffffff) {
    std::free(data);
    return false;
  }
  *pcm = data;
  *bytes = static_cast<int>(size);
  return true;
}

// --- music decoded in pieces (music_stream.cpp plays it) ---

struct MusicDecoder {
  Decoder dec;
  int64_t drop_until = 0;   // after a seek: sound before this mixer sample frame is dropped
};

// The mixer sample frame a decoded frame starts at.
int64_t frame_start_sample(const Decoder& d, const AVFrame* frame) {
  int64_t ts = frame->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = frame->pts;
  if (ts == AV_NOPTS_VALUE) return 0;
  const AVStream* st = d.format->streams[d.audio_stream];
  if (st->start_time != AV_NOPTS_VALUE) ts -= st->start_time;
  return av_rescale_q(ts, st->time_base, AVRational{1, kMixRate});
}

MusicDecoder* open_music_decoder(const char* path, int* length_ms) {
  auto* m = new MusicDecoder;
  Decoder& d = m->dec;
  bool ok = open_decoder(path, d, false, true) && d.audio && d.format->duration != AV_NOPTS_VALUE &&
            d.format->duration > 0 && d.format->duration <= kMaxStreamedMusicMs * (AV_TIME_BASE / 1000);
  if (!ok) {
    close_decoder(d);
    delete m;
    return nullptr;
  }
  *length_ms = static_cast<int>(d.format->duration / (AV_TIME_BASE / 1000));
  return m;
}

bool decode_music(MusicDecoder* m, MusicSink sink, void* user) {
  Decoder& d = m->dec;
  const bool more = av_read_frame(d.format, d.packet) >= 0;
  if (more && d.packet->stream_index != d.audio_stream) {
    av_packet_unref(d.packet);
    return true;
  }
  if (avcodec_send_packet(d.audio, more ? d.packet : nullptr) >= 0) {
    while (avcodec_receive_frame(d.audio, d.frame) == 0) {
      // Sample frames before the seek target are cut off.
      const int64_t start = frame_start_sample(d, d.frame);
      int64_t drop = start < m->drop_until ? (m->drop_until - start) * kMixFrameBytes : 0;
      convert_audio(d, d.frame, [&](const uint8_t* data, int bytes) {
        const int cut = static_cast<int>(drop < bytes ? drop : bytes);
        drop -= cut;
        if (bytes > cut) sink(user, data + cut, bytes - cut);
      });
      av_frame_unref(d.frame);
    }
  }
  if (more) av_packet_unref(d.packet);
  return more;
}

void seek_music_decoder(MusicDecoder* m, int64_t ms) {
  Decoder& d = m->dec;
  const AVStream* st = d.format->streams[d.audio_stream];
  const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  const int64_t ts = start + av_rescale_q(ms, AVRational{1, 1000}, st->time_base);
  if (av_seek_frame(d.format, d.audio_stream, ts, AVSEEK_FLAG_BACKWARD) < 0) {
    av_seek_frame(d.format, d.audio_stream, start, AVSEEK_FLAG_BACKWARD);
  }
  avcodec_flush_buffers(d.audio);
  swr_init(d.resample);
  m->drop_until = ms * kMixRate / 1000;
}

void close_music_decoder(MusicDecoder* m) {
  if (!m) return;
  close_decoder(m->dec);
  delete m;
}

int movie_load_status(int handle) {
  Movie* m = find_movie(handle);
  if (!m) return -2;
  if (m->in_background) {
    if (!m->reported_loading) {
      m->reported_loading = true;
      return 1;
    }
    publish_movie(*m);
    if (m->status == 1) return 1;
    m->in_background = false;
  }
  return m->status;
}

int movies_pending() {
  int n = 0;
  for (const Movie& m : g_movies) n += m.used && m.in_background;
  return n;
}

void movies_frame() {
  const auto start = std::chrono::steady_clock::now();
  const int64_t cpu_start = os::thread_cpu_us();
  for (Movie& m : g_movies) {
    if (!m.used) continue;
    publish_movie(m);
    if (m.status == 0 && !m.no_picture) update_movie(m);
  }
  g_counters.step_us +=
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  g_counters.step_cpu_us += os::thread_cpu_us() - cpu_start;
}

MovieCounters movie_counters() { return g_counters; }

void close_all_movies() {
  for (Movie& m : g_movies) {
    if (m.used) close_movie(m.image);
  }
}

void mix_movie_audio(uint8_t* out, int bytes) {
  std::lock_guard hook(g_hook_mutex);
  for (Movie& m : g_movies) {
    // sound_on is set only once the movie is open and cleared before it closes.
    if (!m.sound_on.load() || !m.used || !m.sound) continue;
    std::lock_guard lock(m.mutex);
    mix_from_ring(out, bytes, m.sound, kAudioRingBytes, &m.sound_read, &m.sound_count, m.gain.load());
  }
}

int64_t movie_shown_ms(int movie) {
  Movie* m = find_movie(movie);
  return m ? m->shown_ms : -1;
}

bool movie_picture_size(int movie, int* w, int* h) {
  Movie* m = find_movie(movie);
  if (!m || m->status != 0 || m->no_picture) return false;
  *w = m->pic_w;
  *h = m->pic_h;
  return true;
}

int movie_sound_gain(int movie) {
  Movie* m = find_movie(movie);
  return m ? m->gain.load() : -1;
}

}  // namespace plat::media

namespace plat {

using media::Movie;

int open_movie(const char* path) {
  if (!path) return -1;
  int slot = media::free_movie_slot();
  if (slot < 0) return -1;
  int image = internal::image_reserve();
  if (image <= 0) return -1;
  Movie& m = media::g_movies[slot];
  m.used = true;
  m.image = image;
  m.status = 1;
  m.open_state.store(0);
  std::snprintf(m.path, sizeof m.path, "%s", path);
  m.w = m.h = 0;
  m.coded_w = m.coded_h = 0;
  m.pic_w = m.pic_h = 0;
  m.orientation = 1;
  m.no_picture = false;
  m.frame_ms = 33;
  m.head = m.count = 0;
  m.eof = false;
  m.end_ms = m.last_ms = m.seek_ms = m.known_end_ms = -1;
  m.skip_before_ms = 0;
  m.quit = false;
  m.sound_read = m.sound_count = 0;
  m.playing = m.ended = false;
  m.base_ms = m.base_clock_ms = 0;
  m.shown_ms = -1;
  m.sound_on.store(false);
  m.gain.store(SDL_MIX_MAXVOLUME);
  m.in_background = internal::async_enabled();
  m.reported_loading = !m.in_background;
  if (m.in_background && !internal::virtual_clock()) {
    m.thread = std::thread(media::movie_thread, &m);  // opens, then decodes
    return image;
  }
  bool ok = media::open_movie_file(m);
  m.open_state.store(ok ? 1 : -1);
  if (ok) m.thread = std::thread(media::movie_thread, &m);
  if (m.in_background) return image;  // the status query reports it, loading first
  media::publish_movie(m);
  if (ok) return image;
  media::free_movie(m);
  delete_image(image);
  return -1;
}

bool movie_has_picture(int movie) {
  Movie* m = media::find_movie(movie);
  return m && m->status == 0 && !m->no_picture;
}

void play_movie(int movie) {
  Movie* m = media::find_movie(movie);
  if (!m || m->status != 0 || m->playing || m->no_picture) return;
  if (m->ended) {
    m->ended = false;
    m->base_ms = 0;
    media::request_seek(*m, 0);
  }
  m->playing = true;
  m->base_clock_ms = media::clock_ms();
  m->sound_on.store(true);
}

void pause_movie(int movie) {
  Movie* m = media::find_movie(movie);
  if (!m || m->status != 0 || !m->playing) return;
  m->base_ms = media::movie_position(*m);
  m->playing = false;
  m->sound_on.store(false);
}

bool movie_playing(int movie) {
  Movie* m = media::find_movie(movie);
  return m && m->status == 0 && m->playing;
}

void seek_movie_ms(int movie, int ms) {
  Movie* m = media::find_movie(movie);
  if (!m || m->status != 0) return;
  m->base_ms = ms < 0 ? 0 : ms;
  m->base_clock_ms = media::clock_ms();
  m->ended = false;
  media::request_seek(*m, m->base_ms);
}

int movie_position_ms(int movie) {
  Movie* m = media::find_movie(movie);
  if (!m || m->status != 0) return -1;
  return static_cast<int>(media::movie_position(*m));
}

void set_movie_volume(int movie, int volume) {
  Movie* m = media::find_movie(movie);
  if (!m) return;
  // 0..10000 is hundredths of a decibel above -100 dB: 10000 is full volume,
  // 8000 is -20 dB (a tenth of the amplitude), 0 is silence.
  int v = volume < 0 ? 0 : volume > 10000 ? 10000 : volume;
  double amplitude = v == 0 ? 0.0 : std::pow(10.0, (v - 10000) / 2000.0);
  m->gain.store(static_cast<int>(std::lround(amplitude * SDL_MIX_MAXVOLUME)));
}

void close_movie(int movie) {
  Movie* m = media::find_movie(movie);
  if (!m) return;
  int image = m->image;
  media::free_movie(*m);
  delete_image(image);
}

}  // namespace plat
