// Where the generator's files go: pictures (single pictures and frame sheets)
// written as PNG, sounds as 16-bit mono WAV, plain bytes for text files, all
// relative to the output folder; and the contact sheet that shows every
// picture written in one PNG for review.
#pragma once

#include <string>
#include <vector>

#include "raster.h"

namespace gen {

inline constexpr int kSampleRate = 22050;

void set_output_root(const std::string& root);
// Keeps a small copy of every picture written, for the contact sheet.
void collect_thumbnails(bool on);
// Number of files that could not be written.
int write_failures();

void save_picture(const std::string& rel_path, const Canvas& picture);
// Stacks the frames (all of one size) into one column, top to bottom.
void save_sheet(const std::string& rel_path, const std::vector<Canvas>& frames);
// Normalises the peak to peak_dbfs (at most -1 dBFS) and writes 16-bit PCM.
void save_wav(const std::string& rel_path, std::vector<float> samples, float peak_dbfs,
              int rate = kSampleRate);
// The full path of a file in the output folder; makes its folders.
std::string output_path(const std::string& rel_path);
void save_bytes(const std::string& rel_path, const std::string& bytes);
// UTF-16 little endian with a byte-order mark, lines ended by CR LF.
std::string utf16le_with_bom(const std::vector<std::string>& utf8_lines);

bool write_contact_sheet(const std::string& path);

}  // namespace gen
