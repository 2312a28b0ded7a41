// Reading and writing single pixels and rectangles of images in memory, converting between
// the stored formats and colours. The clamp flag picks clamping (true) or repeating (false)
// for pixels outside the image; rectangles are never wrapped. Every refusal logs its message
// and writes nothing. Used by the texture's pixel access.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Color.h"

class ImageView;

bool SetImageVader(const ImageView& image, int x, int y, bool clamp, const ColorRGBAf& color);
ColorRGBA32 GetImageVader(const uint8_t* data, int width, int height, int format, bool clamp, int x, int y);
ColorRGBAf GetImageVaderBilinear(const uint8_t* data, int width, int height, int format, bool clamp, float u,
                                 float v);
bool GetImageVaderBlock(const uint8_t* data, int width, int height, int format, int x, int y, int blockWidth,
                        int blockHeight, ColorRGBAf* colors);
bool SetImageVaderBlock(uint8_t* data, int width, int height, int format, int x, int y, int blockWidth,
                        int blockHeight, int colorCount, const ColorRGBAf* colors);
