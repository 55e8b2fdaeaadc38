// FFmpeg, opened the first time a movie or a sound file needs it rather than
// when the program starts: its libraries pull in about a hundred codec, crypto
// and picture libraries whose loading cost about 80 ms of every start here.
//
// The movie and offline modules include this header instead of FFmpeg's own:
// each FFmpeg function they call is a pointer filled by ffmpeg_loaded(), under
// the function's own name. Everything that reaches FFmpeg first asks
// ffmpeg_loaded(); when the libraries cannot be opened, movies and sound files
// that need FFmpeg fail as files FFmpeg cannot read.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#define ZEV2_FFMPEG_FUNCTIONS(X) \
  X(avutil, av_channel_layout_copy) \
  X(avutil, av_channel_layout_default) \
  X(avutil, av_channel_layout_uninit) \
  X(avutil, av_display_rotation_get) \
  X(avutil, av_frame_alloc) \
  X(avutil, av_frame_free) \
  X(avutil, av_frame_get_buffer) \
  X(avutil, av_frame_make_writable) \
  X(avutil, av_frame_unref) \
  X(avutil, av_log_set_level) \
  X(avutil, av_rescale_q) \
  X(avcodec, av_packet_alloc) \
  X(avcodec, av_packet_free) \
  X(avcodec, av_packet_rescale_ts) \
  X(avcodec, av_packet_unref) \
  X(avcodec, avcodec_alloc_context3) \
  X(avcodec, avcodec_find_decoder) \
  X(avcodec, avcodec_find_encoder) \
  X(avcodec, avcodec_flush_buffers) \
  X(avcodec, avcodec_free_context) \
  X(avcodec, avcodec_open2) \
  X(avcodec, avcodec_parameters_from_context) \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_receive_frame) \
  X(avcodec, avcodec_receive_packet) \
  X(avcodec, avcodec_send_frame) \
  X(avcodec, avcodec_send_packet) \
  X(avformat, av_find_best_stream) \
  X(avformat, av_interleaved_write_frame) \
  X(avformat, av_read_frame) \
  X(avformat, av_seek_frame) \
  X(avformat, av_stream_get_side_data) \
  X(avformat, av_write_trailer) \
  X(avformat, avformat_alloc_output_context2) \
  X(avformat, avformat_close_input) \
  X(avformat, avformat_find_stream_info) \
  X(avformat, avformat_free_context) \
  X(avformat, avformat_new_stream) \
  X(avformat, avformat_open_input) \
  X(avformat, avformat_write_header) \
  X(avformat, avio_closep) \
  X(avformat, avio_open) \
  X(swscale, sws_freeContext) \
  X(swscale, sws_getCachedContext) \
  X(swscale, sws_getContext) \
  X(swscale, sws_scale) \
  X(swresample, swr_alloc_set_opts2) \
  X(swresample, swr_convert) \
  X(swresample, swr_free) \
  X(swresample, swr_init)

namespace plat::internal {

struct FfmpegCalls {
#define ZEV2_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
  ZEV2_FFMPEG_FUNCTIONS(ZEV2_FFMPEG_POINTER)
#undef ZEV2_FFMPEG_POINTER
};

// Opens the libraries on the first call (thread-safe); false when they or one
// of the functions cannot be found.
bool ffmpeg_loaded();
// The functions; only after ffmpeg_loaded() returned true.
const FfmpegCalls& ffmpeg_calls();

}  // namespace plat::internal

// The calls below go through the loaded pointers.
#ifndef ZEV2_FFMPEG_LOADER
#define av_channel_layout_copy (::plat::internal::ffmpeg_calls().av_channel_layout_copy)
#define av_channel_layout_default (::plat::internal::ffmpeg_calls().av_channel_layout_default)
#define av_channel_layout_uninit (::plat::internal::ffmpeg_calls().av_channel_layout_uninit)
#define av_display_rotation_get (::plat::internal::ffmpeg_calls().av_display_rotation_get)
#define av_find_best_stream (::plat::internal::ffmpeg_calls().av_find_best_stream)
#define av_frame_alloc (::plat::internal::ffmpeg_calls().av_frame_alloc)
#define av_frame_free (::plat::internal::ffmpeg_calls().av_frame_free)
#define av_frame_get_buffer (::plat::internal::ffmpeg_calls().av_frame_get_buffer)
#define av_frame_make_writable (::plat::internal::ffmpeg_calls().av_frame_make_writable)
#define av_frame_unref (::plat::internal::ffmpeg_calls().av_frame_unref)
#define av_interleaved_write_frame (::plat::internal::ffmpeg_calls().av_interleaved_write_frame)
#define av_log_set_level (::plat::internal::ffmpeg_calls().av_log_set_level)
#define av_packet_alloc (::plat::internal::ffmpeg_calls().av_packet_alloc)
#define av_packet_free (::plat::internal::ffmpeg_calls().av_packet_free)
#define av_packet_rescale_ts (::plat::internal::ffmpeg_calls().av_packet_rescale_ts)
#define av_packet_unref (::plat::internal::ffmpeg_calls().av_packet_unref)
#define av_read_frame (::plat::internal::ffmpeg_calls().av_read_frame)
#define av_rescale_q (::plat::internal::ffmpeg_calls().av_rescale_q)
#define av_seek_frame (::plat::internal::ffmpeg_calls().av_seek_frame)
#define av_stream_get_side_data (::plat::internal::ffmpeg_calls().av_stream_get_side_data)
#define av_write_trailer (::plat::internal::ffmpeg_calls().av_write_trailer)
#define avcodec_alloc_context3 (::plat::internal::ffmpeg_calls().avcodec_alloc_context3)
#define avcodec_find_decoder (::plat::internal::ffmpeg_calls().avcodec_find_decoder)
#define avcodec_find_encoder (::plat::internal::ffmpeg_calls().avcodec_find_encoder)
#define avcodec_flush_buffers (::plat::internal::ffmpeg_calls().avcodec_flush_buffers)
#define avcodec_free_context (::plat::internal::ffmpeg_calls().avcodec_free_context)
#define avcodec_open2 (::plat::internal::ffmpeg_calls().avcodec_open2)
#define avcodec_parameters_from_context (::plat::internal::ffmpeg_calls().avcodec_parameters_from_context)
#define avcodec_parameters_to_context (::plat::internal::ffmpeg_calls().avcodec_parameters_to_context)
#define avcodec_receive_frame (::plat::internal::ffmpeg_calls().avcodec_receive_frame)
#define avcodec_receive_packet (::plat::internal::ffmpeg_calls().avcodec_receive_packet)
#define avcodec_send_frame (::plat::internal::ffmpeg_calls().avcodec_send_frame)
#define avcodec_send_packet (::plat::internal::ffmpeg_calls().avcodec_send_packet)
#define avformat_alloc_output_context2 (::plat::internal::ffmpeg_calls().avformat_alloc_output_context2)
#define avformat_close_input (::plat::internal::ffmpeg_calls().avformat_close_input)
#define avformat_find_stream_info (::plat::internal::ffmpeg_calls().avformat_find_stream_info)
#define avformat_free_context (::plat::internal::ffmpeg_calls().avformat_free_context)
#define avformat_new_stream (::plat::internal::ffmpeg_calls().avformat_new_stream)
#define avformat_open_input (::plat::internal::ffmpeg_calls().avformat_open_input)
#define avformat_write_header (::plat::internal::ffmpeg_calls().avformat_write_header)
#define avio_closep (::plat::internal::ffmpeg_calls().avio_closep)
#define avio_open (::plat::internal::ffmpeg_calls().avio_open)
#define swr_alloc_set_opts2 (::plat::internal::ffmpeg_calls().swr_alloc_set_opts2)
#define swr_convert (::plat::internal::ffmpeg_calls().swr_convert)
#define swr_free (::plat::internal::ffmpeg_calls().swr_free)
#define swr_init (::plat::internal::ffmpeg_calls().swr_init)
#define sws_freeContext (::plat::internal::ffmpeg_calls().sws_freeContext)
#define sws_getCachedContext (::plat::internal::ffmpeg_calls().sws_getCachedContext)
#define sws_getContext (::plat::internal::ffmpeg_calls().sws_getContext)
#define sws_scale (::plat::internal::ffmpeg_calls().sws_scale)
#endif
