// PNG files from images (libpng): the bytes in memory, or written to a file. Images are stored
// bottom-up and PNG files top-down, so the last stored row is encoded first. Uses the blitter
// for the conversion into the encoded layout and the file utilities for the write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ImageView;

// RGB24 and RGB565 images become colour-type-2 (RGB) files, every other format colour type 6
// (RGBA), 8 bits per channel, at the fastest compression level. Appends the file's bytes to
// output; false (and output as it was) when libpng fails or the image has no pixels.
bool EncodeImageToPNG(const ImageView& image, std::vector<uint8_t>& output);
// Encodes and writes the file; false when nothing was encoded or the file could not be written.
bool EncodeImageToPNGFile(const ImageView& image, const std::string& path);
