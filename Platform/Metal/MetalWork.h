// Inside the Metal stand-in: the lock every byte of texture storage is touched under (the CPU's
// replaceRegion and getBytes, and the queue's thread running committed work), and the byte work
// of passes and blits.
#pragma once

#include <cstdint>
#include <mutex>

#include "Platform/Metal/Metal.h"

std::mutex& MetalWorkMutex();

// The bytes of one texel of format holding colour (or depth, or stencil); false for formats
// without a clear value here (compressed).
bool EncodeMetalClearValue(MTLVaderFormat format, const MTLClearColor& color, double depth, uint32_t stencil,
                           uint8_t out[16], uint32_t& size);
// Every texel of (slice, level) set to the value; DontCare writes 0xCD bytes.
void FillMetalImage(MTLTexture& texture, uint32_t slice, uint32_t level, const uint8_t* value, uint32_t size);
void FillMetalImageDontCare(MTLTexture& texture, uint32_t slice, uint32_t level);
// Levels 1 and up from level 0 of every slice: a 2x2 box of plain formats.
void GenerateMetalMipmaps(MTLTexture& texture);

// Half floats as the stand-in stores RGBA16Float.
uint16_t MetalFloatToHalf(float value);
float MetalHalfToFloat(uint16_t value);

// Appends one encoded draw to the log (the oldest goes past its limit).
void AppendMetalDrawRecord(MetalDrawRecord&& record);
