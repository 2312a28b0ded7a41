/*
 * Converts addresses between text and host byte order, and supplies the clock that times resends.
 */
#include "Platform/NetworkPeer/SystemAddress.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>

const SystemAddress kUnassignedSystemAddress;

SystemAddress SystemAddress::FromText(const char* dottedHost, uint16_t hostPort)
{
    in_addr parsed{};
    if (dottedHost == nullptr || inet_pton(AF_INET, dottedHost, &parsed) != 1)
        return SystemAddress();
    return SystemAddress(ntohl(parsed.s_addr), hostPort);
}

std::string SystemAddress::ToString() const
{
    if (IsUnassigned())
        return "UNASSIGNED_SYSTEM_ADDRESS";
    char text[32];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u:%u", (binaryAddress >> 24) & 0xFFu, (binaryAddress >> 16) & 0xFFu,
                  (binaryAddress >> 8) & 0xFFu, binaryAddress & 0xFFu, static_cast<unsigned>(port));
    return text;
}

uint64_t GetNetworkTime()
{
    // Set once, on the first call; a steady clock never runs backwards.
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
