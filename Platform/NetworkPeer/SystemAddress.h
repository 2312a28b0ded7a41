// The peer kit's address of a system (IPv4 host in host byte order, port, and the index of
// the connection slot, which equality ignores), and its millisecond clock.
#pragma once

#include <cstdint>
#include <string>

struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = 0xFFFF;

    SystemAddress() = default;
    SystemAddress(uint32_t host, uint16_t hostPort) : binaryAddress(host), port(hostPort) {}
    // From dotted text ("127.0.0.1"); the unassigned address when it does not parse.
    static SystemAddress FromText(const char* dottedHost, uint16_t hostPort);

    bool IsUnassigned() const { return *this == SystemAddress(); }
    // "a.b.c.d:port", or "UNASSIGNED_SYSTEM_ADDRESS".
    std::string ToString() const;

    friend bool operator==(const SystemAddress& a, const SystemAddress& b)
    {
        return a.binaryAddress == b.binaryAddress && a.port == b.port;
    }
};

extern const SystemAddress kUnassignedSystemAddress;

// Milliseconds since the first call.
uint64_t GetNetworkTime();
