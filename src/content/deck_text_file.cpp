// Deck text files read whole and decoded into UTF-16.
#include "content/deck_text_file.h"

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace zev2 {
namespace {

// UTF-16 bytes after the mark, in either byte order; an odd last byte is
// counted as undecodable.
void decode_utf16(const unsigned char* p, int size, bool big_endian, DeckText& out) {
  // Each pair of bytes gives one unit, so 7 bytes after the mark give 3 units and leave one byte
  // over for the odd-size check below.
  out.text.resize(static_cast<size_t>(size / 2));
  for (int i = 0; i + 1 < size; i += 2) {
    unsigned hi = big_endian ? p[i] : p[i + 1];
    unsigned lo = big_endian ? p[i + 1] : p[i];
    out.text[static_cast<size_t>(i / 2)] = static_cast<char16_t>(hi << 8 | lo);
  }
  if (size % 2 != 0) out.undecodable = 1;
}

void decode_bytes(plat::TextEncoding encoding, const char* p, int size, DeckText& out) {
  out.encoding = plat::encoding_name(encoding);
  // A byte gives at most one UTF-16 unit (four UTF-8 bytes give two).
  out.text.resize(static_cast<size_t>(size) + 1);
  int replaced = 0;
  // The capacity passed matches the size + 1 units reserved above; the decoder's unit count then
  // trims the buffer, and its replacement count becomes undecodable.
  int units = plat::decode_text(encoding, p, size, out.text.data(), size + 1, &replaced);
  out.text.resize(static_cast<size_t>(units));
  out.undecodable = replaced;
}

}  // namespace

DeckText decode_deck_text(const char* bytes, int size, bool legacy) {
  DeckText out;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  // A negative size is read as an empty buffer: no mark matches and the text comes back empty.
  if (size < 0) size = 0;
  // Marks are tested before any decoding and skipped; the UTF-16 marks are two bytes, the UTF-8
  // mark three.
  if (size >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
    out.encoding = plat::encoding_name(plat::TextEncoding::kUtf16);
    decode_utf16(p + 2, size - 2, false, out);
  } else if (size >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
    out.encoding = "UTF-16 big-endian";
    decode_utf16(p + 2, size - 2, true, out);
  } else if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
    decode_bytes(plat::TextEncoding::kUtf8Marked, bytes + 3, size - 3, out);
  } else {
    decode_bytes(legacy ? plat::TextEncoding::kLegacy : plat::TextEncoding::kUtf8, bytes, size, out);
  }
  return out;
}

DeckText read_deck_text(const char* path) {
  int64_t size = plat::file_size(path);
  if (size < 0) {
    DeckText out;
    out.damage = "cannot be opened";
    return out;
  }
  // The limit is checked before the buffer is allocated, so an oversize file is never read.
  if (size > kMaxDeckTextBytes) {
    DeckText out;
    out.damage = "larger than 32 MB";
    return out;
  }
  std::vector<char> bytes(static_cast<size_t>(size) + 1);
  // Fewer bytes than the size may come back; only the count read is decoded.
  int got = plat::read_file(path, bytes.data(), static_cast<int>(size));
  if (got < 0) {
    DeckText out;
    out.damage = "cannot be opened";
    return out;
  }
  // Detection works on the path separately; a mark in the bytes still overrides its answer in
  // decode_deck_text.
  bool legacy = plat::detect_text_encoding(path) == plat::TextEncoding::kLegacy;
  return decode_deck_text(bytes.data(), got, legacy);
}

}  // namespace zev2
