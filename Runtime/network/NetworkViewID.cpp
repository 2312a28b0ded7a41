/*
 * Packs a view id into 16 or 32 bits and unpacks it again. Leading flag bits tell the length and
 * the type, and the numbers follow. Read consumes the fields in the order Write emits them, so a
 * changed width or order must change in both.
 */
#include "Runtime/network/NetworkViewID.h"

#include "Platform/NetworkPeer/BitStream.h"
#include "Runtime/core/logging/FormatString.h"

namespace NetworkViewIDWire
{
void WriteNumber(BitStream& stream, uint32_t value, uint32_t bitCount)
{
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&value), bitCount);
}

// The caller has checked that the bits remain.
uint32_t ReadNumber(BitStream& stream, uint32_t bitCount)
{
    // Starts at zero because fewer than 32 bits are read into it.
    uint32_t value = 0;
    stream.ReadBits(reinterpret_cast<uint8_t*>(&value), bitCount);
    return value;
}
}

using namespace NetworkViewIDWire;

bool NetworkViewID::IsRepresentable() const
{
    // These limits match the long form's fields, 14 bits of id and 15 of prefix.
    if (type == kScene)
        return id < 16384 && levelPrefix < 32768;
    return id <= kMaxAllocatedID;
}

bool NetworkViewID::Write(BitStream& stream) const
{
    if (!IsRepresentable())
        return false;
    if (type == kScene)
    {
        // Two flags, 4 and 10 bits make 16. Prefix 3 with id 500 fits here; prefix 16 with the
        // same id takes the 32-bit form.
        if (id < 1024 && levelPrefix < 16)
        {
            stream.Write0();
            stream.Write0();
            WriteNumber(stream, levelPrefix, 4);
            WriteNumber(stream, id, 10);
        }
        else
        {
            stream.Write1();
            stream.Write0();
            stream.Write0();
            WriteNumber(stream, levelPrefix, 15);
            WriteNumber(stream, id, 14);
        }
    }
    else if (id < 16384)
    {
        stream.Write0();
        stream.Write1();
        WriteNumber(stream, id, 14);
    }
    else
    {
        // Three flags and 29 bits fill 32; the middle 0 rules out the 64-bit form.
        stream.Write1();
        stream.Write0();
        stream.Write1();
        WriteNumber(stream, id, 29);
    }
    return true;
}

bool NetworkViewID::Read(BitStream& stream)
{
    *this = NetworkViewID();
    // 16 bits is the shortest form, so nothing is consumed when fewer remain.
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool longForm = false;
    stream.ReadBit(longForm);
    if (longForm)
    {
        // Two of the 32 bits are gone by now, leaving the type flag and 29 bits of numbers.
        // Failing here leaves the id zero, but the flags stay consumed.
        bool widest = false;
        stream.ReadBit(widest);
        if (widest || stream.GetNumberOfUnreadBits() < 30)
            return false;
    }
    bool allocated = false;
    stream.ReadBit(allocated);
    if (allocated)
    {
        type = kAllocated;
        id = ReadNumber(stream, longForm ? 29 : 14);
    }
    else
    {
        type = kScene;
        levelPrefix = ReadNumber(stream, longForm ? 15 : 4);
        id = ReadNumber(stream, longForm ? 14 : 10);
    }
    return true;
}

std::string NetworkViewID::ToString() const
{
    if (type == kScene)
        return FormatString("SceneID: %u Level Prefix: %u", id, levelPrefix);
    return FormatString("AllocatedID: %u", id);
}
