// Screenshots of the program's frames as PNG files (libpng), for --screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// RGBA rows, the first row the top of the image. False when the file cannot be written.
bool WriteRGBAPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& topDownRows);
// Reads the framebuffer's colour on the current context and writes it, top row first.
bool WriteFramebufferPNG(unsigned framebuffer, int width, int height, const std::string& path);
