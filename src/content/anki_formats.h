// The small data formats inside an Anki package: the JSON of the older
// collection (decks, note types) and media list, the protobuf messages of the
// current one (media list, note type and template settings), and zstd
// streams. Each reader takes untrusted bytes and fails rather than reading
// past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zev2::anki {

// Appends code point c (0..0x10FFFF, not a surrogate) to out as UTF-8.
void append_utf8(uint32_t c, std::string* out);

constexpr int kMaxJsonDepth = 64;   // nesting a package's JSON may use

struct Json {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = kNull;
  std::string text;                                   // a string's value, a number's digits
  bool truth = false;                                 // a bool's value
  std::vector<Json> items;                            // an array's values
  std::vector<std::string> keys;                      // an object's member names in file order
  std::vector<Json> values;                           // and their values

  const Json* find(const char* key) const;            // nullptr when missing
  int64_t integer(int64_t fallback = 0) const;        // a number (or a string of digits)
};

// False when the text is not one complete JSON value.
bool parse_json(const char* text, size_t size, Json* out);

// One field of a protobuf message.
struct ProtoField {
  uint32_t number = 0;      // the field number
  int wire = 0;             // 0 varint, 1 fixed64, 2 length-delimited, 5 fixed32
  uint64_t value = 0;       // varint and fixed values
  const uint8_t* data = nullptr;   // length-delimited bytes
  size_t size = 0;
};

struct ProtoReader {
  const uint8_t* at = nullptr;
  const uint8_t* end = nullptr;
  bool broken = false;      // a field ran past the message
};

ProtoReader proto_reader(const void* data, size_t size);
// The next field; false at the end of the message or when it is broken.
bool next_proto_field(ProtoReader& reader, ProtoField* field);

// True when the bytes start with a zstd frame's magic number.
bool is_zstd(const void* data, size_t size);
// Decompresses every frame of a zstd stream into out (at most max_bytes).
// False with reason when the stream is not zstd, is damaged, ends early or
// would be larger than max_bytes.
bool unzstd(const void* data, size_t size, size_t max_bytes, std::string* out, std::string* reason);

}  // namespace zev2::anki
