/*
 * Lists the machine's network interfaces, folding the system's several entries for one name into
 * one record whose flags are the union of what those entries say.
 */
#include "Platform/Host/HostNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

bool GetHostNetworkInterfaces(std::vector<HostNetworkInterface>& interfaces)
{
    interfaces.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    // The system lists one entry per address (and one for the link itself): merge them by name.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_name == nullptr)
            continue;
        auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [entry](const HostNetworkInterface& known) { return known.name == entry->ifa_name; });
        // Growing the vector can move its records, so the iterator is taken from the insertion
        // itself.
        if (found == interfaces.end())
            found = interfaces.insert(interfaces.end(), HostNetworkInterface{entry->ifa_name});
        found->up = found->up || (entry->ifa_flags & IFF_UP) != 0;
        found->running = found->running || (entry->ifa_flags & IFF_RUNNING) != 0;
        found->loopback = found->loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may carry no address; it then counts as unspecified and leaves the internet
        // flag as it was.
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        found->hasInternetAddress = found->hasInternetAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return true;
}
