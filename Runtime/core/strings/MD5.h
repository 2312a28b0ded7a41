// The MD5 message digest (128 bits), fed in pieces. Used to name cached files after the
// exact content they stand for; not a protection against a deliberate collision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MD5Digest
{
public:
    MD5Digest();

    void Update(const void* data, size_t length);
    // Ends the message; the object must not be fed afterwards.
    void Finish(uint8_t digest[16]);
    // Ends the message and answers the digest as 32 lowercase hexadecimal characters.
    std::string FinishHex();

private:
    void ProcessBlock(const uint8_t block[64]);

    uint32_t m_State[4];
    uint64_t m_Length = 0;
    uint8_t m_Buffer[64];
};
