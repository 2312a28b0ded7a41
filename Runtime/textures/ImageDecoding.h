// Filling a Texture2D from the bytes of a JPEG (libjpeg, fed from memory) or PNG (libpng)
// file. The bytes come from scripts and downloads: every size the file declares is checked
// against the texture it is decoded into. Images are stored bottom-up, files top-down.
#pragma once

#include <cstddef>
#include <cstdint>

class Texture2D;
struct jpeg_decompress_struct;

// JPEG first, then PNG; bytes that are neither become the 8 x 8 question-mark image (still
// a success). False when the decoded image was meant for run-time compression, which is not
// done. Uploads the texture with its mip chain rebuilt.
bool LoadImage(Texture2D& texture, const uint8_t* bytes, size_t byteCount, bool compress = false,
               bool markNonReadable = false);

// Each false on any failure, the texture then in an unspecified but consistent state. With
// compress, the pixels go to a new RGBA32 buffer (its whole mip chain) handed back through
// buffer, which the caller frees with FreeDecodeBuffer.
bool DecodeJPEGIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t byteCount, bool compress,
                           uint8_t*& buffer);
bool DecodePNGIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t byteCount, bool compress,
                          uint8_t*& buffer);
void FreeDecodeBuffer(uint8_t*& buffer);

// A libjpeg data source over bytes in memory that never blocks: reading past the end warns
// (JWRN_JPEG_EOF) and supplies an end-of-image marker, so a cut file ends normally.
void SetJpegMemorySource(jpeg_decompress_struct* decompressor, const uint8_t* data, size_t byteCount);

// Writes the error image (8 x 8 RGB24, a red question mark on white) into the texture.
bool SetErrorImage(Texture2D& texture);
