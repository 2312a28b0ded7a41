/*
 * Holds a text buffer shared by all threads under a mutex, and creates and prints random 16-byte
 * ids. An id is filled from the kernel's generator, topped up from the library if needed, and then
 * stamped with its version and variant bits.
 */
#include "Runtime/core/process/ProcessServices.h"

#include <sys/random.h>

#include <mutex>
#include <random>

namespace
{
std::mutex gCopyBufferMutex;
std::string gCopyBuffer;
}

std::string GetCopyBuffer()
{
    // The returned copy is made while the lock is still held.
    std::lock_guard<std::mutex> lock(gCopyBufferMutex);
    return gCopyBuffer;
}

void SetCopyBuffer(const std::string& text)
{
    std::lock_guard<std::mutex> lock(gCopyBufferMutex);
    gCopyBuffer = text;
}

UniqueID CreateUniqueID()
{
    UniqueID id{};
    size_t filled = 0;
    while (filled < id.size())
    {
        // A call may deliver fewer bytes than asked for, so the loop continues from the first
        // unfilled one.
        const ssize_t got = getrandom(id.data() + filled, id.size() - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    // Without the kernel's generator, fall back to the library's non-deterministic source.
    if (filled < id.size())
    {
        std::random_device device;
        for (size_t i = filled; i < id.size(); ++i)
            id[i] = static_cast<uint8_t>(device());
    }
    // Fixes the version nibble and the two variant bits: 0xAB becomes 0x4B here, and 0xFF becomes
    // 0xBF below.
    id[6] = static_cast<uint8_t>((id[6] & 0x0F) | 0x40);
    id[8] = static_cast<uint8_t>((id[8] & 0x3F) | 0x80);
    return id;
}

std::string UniqueIDToString(const UniqueID& id)
{
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (int word = 0; word < 4; ++word)
    {
        // Bytes 12 34 56 78 (hex) form the word 0x78563412 and print as "21436587".
        uint32_t value = uint32_t(id[word * 4]) | uint32_t(id[word * 4 + 1]) << 8 | uint32_t(id[word * 4 + 2]) << 16 |
                         uint32_t(id[word * 4 + 3]) << 24;
        for (int digit = 0; digit < 8; ++digit, value >>= 4)
            text.push_back(kHexDigits[value & 0xF]);
    }
    return text;
}
