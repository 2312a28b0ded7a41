// The id of a network view: level prefix, id and type (1 scene id, 0 allocated id), its
// compact wire form of 16 or 32 bits and its text form. Uses the peer kit's bit stream.
#pragma once

#include <cstdint>
#include <string>

class BitStream;

struct NetworkViewID
{
    enum Type : uint32_t
    {
        kAllocated = 0,
        kScene = 1,
    };

    uint32_t levelPrefix = 0;
    uint32_t id = 0;
    uint32_t type = kAllocated;

    static constexpr uint32_t kMaxAllocatedID = (1u << 29) - 1;

    static NetworkViewID Scene(uint32_t levelPrefix, uint32_t id) { return {levelPrefix, id, kScene}; }
    static NetworkViewID Allocated(uint32_t id) { return {0, id, kAllocated}; }

    bool IsZero() const { return levelPrefix == 0 && id == 0 && type == 0; }
    // Whether the compact form can hold it: scene ids need id < 16384 and prefix < 32768,
    // allocated ids id <= kMaxAllocatedID.
    bool IsRepresentable() const;

    // Appends the compact form; an id the form cannot hold writes nothing and gives false.
    bool Write(BitStream& stream) const;
    // Zero first, then the compact form. False when too few bits remain, and for the 64-bit
    // form, which this side never writes and cannot hold.
    bool Read(BitStream& stream);
    std::string ToString() const;

    friend bool operator==(const NetworkViewID&, const NetworkViewID&) = default;
};
