// Screenshots of the program's frames as PNG files (libpng), for --screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The largest side a screenshot may have (the largest render buffer any device here makes).
constexpr int kScreenshotMaximumSide = 16384;

// RGBA rows, the first row the top of the image, written to a temporary name in the same folder
// and renamed. False when the size is out of range or the file cannot be written.
bool WriteRGBAPNG(const std::string& path, int width, int height, const uint8_t* topDownRows, size_t byteCount);
bool WriteRGBAPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& topDownRows);
// Every pixel's alpha set to 255. The screen shows no alpha: what a framebuffer keeps there (a scrim
// blended over the frame leaves 192-199) would make image viewers blend a screenshot with their
// own background, so a screenshot is written opaque, as the player sees it.
void MakeOpaque(uint8_t* rgbaRows, size_t byteCount);
// Reads the framebuffer's colour on the current context and writes it opaque, top row first
// (false when the copies cannot be allocated).
bool WriteFramebufferPNG(unsigned framebuffer, int width, int height, const std::string& path);
