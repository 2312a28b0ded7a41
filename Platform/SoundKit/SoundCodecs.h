// The decoders of the compressed formats (Ogg Vorbis, MPEG, trackers) over the system's codec
// libraries.
#pragma once

#include <memory>

#include "Platform/SoundKit/SoundDecoders.h"

namespace SoundKit
{
// Opens the decoder of a type (kTypeUnknown: chosen by content). On failure the bytes stay with
// the caller, so another format may be tried.
int OpenCodecDecoder(int type, std::unique_ptr<SoundBytes>& bytes, uint32_t mode,
                     std::unique_ptr<SoundDecoder>* decoder);
}  // namespace SoundKit
