// The peer kit's string encoding for remote-call arguments: a 32-bit length, then the bytes.
#pragma once

#include <cstdint>
#include <string_view>

class BitStream;

// Decoding never writes more than this many bytes, terminator included.
constexpr uint32_t kMaxEncodedStringCapacity = 4096;

void EncodeString(std::string_view text, BitStream& stream);
// Fills `out` with the text and a terminator. False, with the read position where it was,
// when the length and terminator exceed `capacity` or the stream holds fewer bytes than the
// length says. Only language 0 is known.
bool DecodeString(char* out, uint32_t capacity, BitStream& stream, int language);
