// The machine's network interfaces as the reachability answer reads them: one record per
// interface name, from the system's interface list (getifaddrs). Includes nothing of the engine.
#pragma once

#include <string>
#include <vector>

struct HostNetworkInterface
{
    std::string name;
    bool up = false;
    bool running = false;  // the link is operational (a cable plugged in, an association made)
    bool loopback = false;
    bool hasInternetAddress = false;  // an IPv4 or IPv6 address is assigned
};

// False when the system cannot list its interfaces; the list is then empty.
bool GetHostNetworkInterfaces(std::vector<HostNetworkInterface>& interfaces);
