/*
 * Writes a string as a raw 32-bit length and its bytes, and reads it back as one step that either
 * completes or restores the stream.
 */
#include "Platform/NetworkPeer/NetworkString.h"

#include "Platform/NetworkPeer/BitStream.h"

void EncodeString(std::string_view text, BitStream& stream)
{
    const uint32_t length = static_cast<uint32_t>(text.size());
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&length), 32);
    stream.WriteBits(reinterpret_cast<const uint8_t*>(text.data()), length * 8);
}

bool DecodeString(char* out, uint32_t capacity, BitStream& stream, int language)
{
    // Refusing capacity 0 here keeps `capacity - 1` below from wrapping; a capacity of 8 takes at
    // most 7 characters.
    if (language != 0 || capacity == 0)
        return false;
    const uint32_t start = stream.GetReadOffset();
    uint32_t length = 0;
    if (!stream.ReadBits(reinterpret_cast<uint8_t*>(&length), 32))
        return false;
    // Checked against the capacity and the bits left before anything is copied.
    if (length > capacity - 1 || length > stream.GetNumberOfUnreadBits() / 8)
    {
        // Undoes the length read.
        stream.SetReadOffset(start);
        return false;
    }
    stream.ReadBits(reinterpret_cast<uint8_t*>(out), length * 8);
    out[length] = '\0';
    return true;
}
