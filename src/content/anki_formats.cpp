// JSON, protobuf fields and zstd streams for the Anki package reader.
#include "content/anki_formats.h"

#include <zstd.h>

#include <cstring>

namespace zev2::anki {

// Encodes one code point as 1 to 4 UTF-8 bytes, chosen by range; U+00E9 becomes C3 A9. Callers
// must replace surrogates and values above U+10FFFF first.
void append_utf8(uint32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | c >> 6));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | c >> 12));
    out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | c >> 18));
    out->push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Scans the parallel key and value lists linearly, so the first of any duplicate keys wins.
// Returns null when the key is absent or the value has no keys.
const Json* Json::find(const char* key) const {
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    if (keys[i] == key) return &values[i];
  }
  return nullptr;
}

// Reads only the leading decimal digits of a number or a string, so "12.7" gives 12, "1e3" gives
// 1, and the string "42" gives 42. With no leading digit, the fallback is returned.
int64_t Json::integer(int64_t fallback) const {
  if (kind != kNumber && kind != kString) return fallback;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return fallback;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Above this bound, value * 10 + 9 could exceed 64 bits, so the check runs before the
    // multiply.
    if (value > (UINT64_MAX - 9) / 10) return fallback;   // beyond 64 bits
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  // The magnitude must fit INT64_MAX even for a negative number, so INT64_MIN itself returns the
  // fallback.
  if (value > static_cast<uint64_t>(INT64_MAX)) return fallback;
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

namespace {

// Recursive descent over [at, end). `at` advances as each piece is consumed, and on failure it
// stays where parsing stopped.
struct JsonParser {
  const char* at;
  const char* end;

  void skip_space() {
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
  }
  // Matches bytes exactly, with no word-boundary check. "trueX" consumes "true", and the trailing
  // "X" then fails in the caller.
  bool literal(const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(end - at) < n || std::memcmp(at, word, n) != 0) return false;
    at += n;
    return true;
  }

  // Consumes the four hex digits only when all of them are valid; `at` is unchanged on failure.
  bool hex4(uint32_t* out) {
    if (end - at < 4) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = at[i];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
      else return false;
    }
    at += 4;
    *out = v;
    return true;
  }
  // Appends the decoded content to out without clearing it. Unescaped bytes are copied as they
  // are.
  bool string(std::string* out) {
    if (at >= end || *at != '"') return false;
    ++at;
    while (at < end && *at != '"') {
      if (*at != '\\') {
        out->push_back(*at++);
        continue;
      }
      if (++at >= end) return false;
      const char e = *at++;
      switch (e) {
        case '"': case '\\': case '/': out->push_back(e); break;
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case 'u': {
          uint32_t c = 0;
          if (!hex4(&c)) return false;
          if (c >= 0xD800 && c < 0xDC00 && end - at >= 6 && at[0] == '\\' && at[1] == 'u') {
            const char* back = at;
            at += 2;
            uint32_t low = 0;
            if (hex4(&low) && low >= 0xDC00 && low < 0xE000) {
              c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            } else {
              at = back;
            }
          }
          // An unpaired surrogate becomes U+FFFD, so the output stays valid UTF-8.
          if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;   // a lone surrogate
          append_utf8(c, out);
          break;
        }
        default: return false;
      }
    }
    if (at >= end) return false;
    ++at;
    return true;
  }
  // Scans loosely over digits, signs, '.', 'e' and 'E', and keeps the text verbatim. Its form is
  // not checked here; Json::integer interprets it later.
  bool number(std::string* out) {
    const char* start = at;
    if (at < end && *at == '-') ++at;
    while (at < end && ((*at >= '0' && *at <= '9') || *at == '.' || *at == 'e' || *at == 'E' ||
                        *at == '+' || *at == '-')) {
      ++at;
    }
    if (at == start) return false;
    out->assign(start, at);
    return true;
  }
  bool value(Json* out, int depth) {
    // The depth cap bounds recursion on deeply nested input.
    if (depth > kMaxJsonDepth) return false;
    skip_space();
    if (at >= end) return false;
    const char c = *at;
    if (c == '{') {
      out->kind = Json::kObject;
      ++at;
      skip_space();
      if (at < end && *at == '}') {
        ++at;
        return true;
      }
      for (;;) {
        skip_space();
        std::string key;
        Json member;
        if (!string(&key)) return false;
        skip_space();
        if (at >= end || *at != ':') return false;
        ++at;
        if (!value(&member, depth + 1)) return false;
        // Members are kept in source order, and duplicate keys are all stored.
        out->keys.push_back(std::move(key));
        out->values.push_back(std::move(member));
        skip_space();
        if (at < end && *at == ',') {
          ++at;
          continue;
        }
        if (at < end && *at == '}') {
          ++at;
          return true;
        }
        return false;
      }
    }
    if (c == '[') {
      out->kind = Json::kArray;
      ++at;
      skip_space();
      if (at < end && *at == ']') {
        ++at;
        return true;
      }
      for (;;) {
        Json item;
        if (!value(&item, depth + 1)) return false;
        out->items.push_back(std::move(item));
        skip_space();
        if (at < end && *at == ',') {
          ++at;
          continue;
        }
        if (at < end && *at == ']') {
          ++at;
          return true;
        }
        return false;
      }
    }
    if (c == '"') {
      out->kind = Json::kString;
      return string(&out->text);
    }
    if (literal("true")) {
      out->kind = Json::kBool;
      out->truth = true;
      return true;
    }
    if (literal("false")) {
      out->kind = Json::kBool;
      return true;
    }
    // A null value keeps the default kind.
    if (literal("null")) return true;
    // Anything else is taken as a number. A byte that cannot start one fails, because number then
    // consumes nothing.
    out->kind = Json::kNumber;
    return number(&out->text);
  }
};

// Little-endian base-128: each byte gives 7 bits, and a set high bit means more bytes follow; 0x96
// 0x01 gives 150. After ten bytes without an end, or at the end of input, it returns false.
bool read_varint(const uint8_t*& at, const uint8_t* end, uint64_t* out) {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= end) return false;
    const uint8_t byte = *at++;
    value |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      *out = value;
      return true;
    }
  }
  return false;
}

}  // namespace

// Resets out first. The whole input must be one value followed only by white space.
bool parse_json(const char* text, size_t size, Json* out) {
  *out = Json();
  JsonParser parser{text, text + size};
  if (!parser.value(out, 0)) return false;
  parser.skip_space();
  return parser.at == parser.end;
}

// The reader points into the caller's buffer. Length-delimited fields point into it too, so the
// buffer must outlive them.
ProtoReader proto_reader(const void* data, size_t size) {
  ProtoReader reader;
  reader.at = static_cast<const uint8_t*>(data);
  reader.end = reader.at + size;
  return reader;
}

// The key's low 3 bits are the wire type and the rest is the field number, so key 0x12 is field 2,
// wire 2. Once `broken` is set, every later call returns false. A clean end also returns false,
// and `broken` tells the two cases apart.
bool next_proto_field(ProtoReader& r, ProtoField* field) {
  if (r.broken || r.at >= r.end) return false;
  uint64_t key = 0;
  if (!read_varint(r.at, r.end, &key)) {
    r.broken = true;
    return false;
  }
  *field = ProtoField();
  field->number = static_cast<uint32_t>(key >> 3);
  field->wire = static_cast<int>(key & 7);
  bool ok = true;
  switch (field->wire) {
    case 0:
      ok = read_varint(r.at, r.end, &field->value);
      break;
    case 1:
    case 5: {
      // Fixed64 and fixed32 values are read little-endian.
      const size_t n = field->wire == 1 ? 8 : 4;
      ok = static_cast<size_t>(r.end - r.at) >= n;
      for (size_t i = 0; ok && i < n; ++i) field->value |= static_cast<uint64_t>(r.at[i]) << (8 * i);
      if (ok) r.at += n;
      break;
    }
    case 2: {
      uint64_t size = 0;
      // The length must fit in the bytes that remain. The data is not copied; field->data points
      // into the buffer.
      ok = read_varint(r.at, r.end, &size) && size <= static_cast<uint64_t>(r.end - r.at);
      if (ok) {
        field->data = r.at;
        field->size = static_cast<size_t>(size);
        r.at += size;
      }
      break;
    }
    default:
      ok = false;   // groups and unknown wire types: not in the messages read here
  }
  // Field number 0 is invalid in protobuf, so it marks the reader broken.
  if (!ok || field->number == 0) {
    r.broken = true;
    return false;
  }
  return true;
}

// Only the four magic bytes at the start of a zstd frame are checked.
bool is_zstd(const void* data, size_t size) {
  static const uint8_t kMagic[4] = {0x28, 0xB5, 0x2F, 0xFD};
  return size >= 4 && std::memcmp(data, kMagic, 4) == 0;
}

// Streams the output in chunk-sized pieces, capping the total at max_bytes. On any failure, out is
// cleared and reason is set.
bool unzstd(const void* data, size_t size, size_t max_bytes, std::string* out, std::string* reason) {
  out->clear();
  if (!is_zstd(data, size)) {
    *reason = "not zstd-compressed";
    return false;
  }
  ZSTD_DStream* stream = ZSTD_createDStream();
  if (!stream) {
    *reason = "out of memory";
    return false;
  }
  ZSTD_inBuffer in{data, size, 0};
  std::string chunk(ZSTD_DStreamOutSize(), '\0');
  // ZSTD_decompressStream returns 0 once a frame is fully decoded and flushed.
  size_t last = 1;   // 0 once a frame is complete
  bool ok = true;
  while (in.pos < in.size) {
    ZSTD_outBuffer piece{chunk.data(), chunk.size(), 0};
    last = ZSTD_decompressStream(stream, &piece, &in);
    if (ZSTD_isError(last)) {
      *reason = std::string("damaged zstd stream (") + ZSTD_getErrorName(last) + ")";
      ok = false;
      break;
    }
    // The size is checked before appending, so out never exceeds max_bytes.
    if (out->size() + piece.pos > max_bytes) {
      *reason = "zstd stream too large";
      ok = false;
      break;
    }
    out->append(chunk.data(), piece.pos);
    // Stops when a call made no output and all input has been consumed; the loop below then
    // flushes the rest.
    if (piece.pos == 0 && in.pos == in.size) break;
  }
  // The input is used up; what the decoder still holds is flushed.
  while (ok && last != 0) {
    ZSTD_outBuffer piece{chunk.data(), chunk.size(), 0};
    last = ZSTD_decompressStream(stream, &piece, &in);
    if (ZSTD_isError(last)) {
      *reason = std::string("damaged zstd stream (") + ZSTD_getErrorName(last) + ")";
      ok = false;
      break;
    }
    if (out->size() + piece.pos > max_bytes) {
      *reason = "zstd stream too large";
      ok = false;
      break;
    }
    out->append(chunk.data(), piece.pos);
    // No output while the decoder still expects more means the input was cut short. Setting ok to
    // false ends the loop.
    if (piece.pos == 0 && last != 0) {
      *reason = "zstd stream ends early";
      ok = false;
    }
  }
  // The stream is freed on every path once it has been created.
  ZSTD_freeDStream(stream);
  if (!ok) out->clear();
  return ok;
}

}  // namespace zev2::anki
