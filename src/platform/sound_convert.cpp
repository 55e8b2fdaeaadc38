// Sound files turned into WAV once (for decks whose sounds are MP3 or Ogg),
// so that the quiz loads them as it loads any WAV question.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/media.h"
#include "platform/platform.h"

namespace plat {
namespace {

void put_u16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  put_u16(out, v & 0xFFFF);
  put_u16(out, v >> 16);
}

}  // namespace

bool convert_sound_to_wav(const char* from, const char* to) {
  uint8_t* pcm = nullptr;
  int bytes = 0;
  if (!media::audio_file_acceptable(from) || !media::decode_audio_file(from, &pcm, &bytes)) return false;
  constexpr uint32_t kHeaderBytes = 44;
  if (bytes <= 0 || static_cast<uint32_t>(bytes) > 0x7fffffffu - kHeaderBytes) {
    std::free(pcm);
    return false;
  }
  std::vector<uint8_t> wav;
  wav.reserve(kHeaderBytes + static_cast<size_t>(bytes));
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  put_u32(wav, 36 + static_cast<uint32_t>(bytes));
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put_u32(wav, 16);
  put_u16(wav, 1);   // PCM
  put_u16(wav, media::kMixChannels);
  put_u32(wav, media::kMixRate);
  put_u32(wav, media::kMixRate * media::kMixFrameBytes);
  put_u16(wav, media::kMixFrameBytes);
  put_u16(wav, 16);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  put_u32(wav, static_cast<uint32_t>(bytes));
  wav.insert(wav.end(), pcm, pcm + bytes);
  std::free(pcm);
  return write_file_atomic(to, wav.data(), static_cast<int>(wav.size()));
}

}  // namespace plat
