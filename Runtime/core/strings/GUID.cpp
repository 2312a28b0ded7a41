/*
 * Draws 16 bytes from the kernel's random source, stamps the UUID marker bits over them, and turns
 * such a value into hex text.
 */
#include "Runtime/core/strings/GUID.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/random.h>

GUID CreateGUID()
{
    GUID guid;
    size_t filled = 0;
    while (filled < guid.size())
    {
        // getrandom may deliver fewer bytes than asked, so each pass requests only the rest and
        // stores it behind what is already filled.
        const ssize_t got = getrandom(guid.data() + filled, guid.size() - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            // Without a random source two folders could share a name; nothing sound can follow.
            std::fputs("CreateGUID: no random source\n", stderr);
            std::abort();
        }
        filled += static_cast<size_t>(got);
    }
    // Only the marker bits change: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF.
    guid[6] = static_cast<uint8_t>((guid[6] & 0x0F) | 0x40);
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
    return guid;
}

std::string GUIDToString(const GUID& guid)
{
    static const char kGUIDHexDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
    {
        // Bytes 01 02 03 04 make 0x04030201 and print as "04030201".
        const uint32_t value = static_cast<uint32_t>(guid[word * 4]) | static_cast<uint32_t>(guid[word * 4 + 1]) << 8 |
                               static_cast<uint32_t>(guid[word * 4 + 2]) << 16 |
                               static_cast<uint32_t>(guid[word * 4 + 3]) << 24;
        for (int digit = 0; digit < 8; ++digit)
            text[word * 8 + digit] = kGUIDHexDigits[(value >> (28 - digit * 4)) & 0xF];
    }
    return text;
}
