/*
 * Turns one UDP socket into connections that carry named calls reliably and in order. Update
 * drains the socket through HandleDatagram, which changes connection state and queues events, then
 * resends what is overdue; Receive hands the events out, so nothing arrives unless Update is
 * called regularly. RPC stores each datagram under its sequence number until the matching
 * acknowledgement erases it. On the receiving side HandleReliable releases calls to DeliverCall
 * strictly by sequence number. Connections live by value in a vector, so pointers to them last
 * only until one is added or removed.
 */
#include "Platform/NetworkPeer/Peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Platform/NetworkPeer/BitStream.h"

namespace PeerWire
{
// First byte of every datagram.
enum DatagramKind : uint8_t
{
    kConnectRequest = 1,
    kConnectAccept = 2,
    // The kind byte alone; it is sent once and never acknowledged.
    kDisconnect = 3,
    // Followed by a 32-bit sequence number and the encoded call.
    kReliable = 4,
    // Followed by the sequence number it confirms, five bytes in all.
    kAcknowledge = 5,
    // Only sent here: HandleDatagram ignores this kind when it arrives.
    kProxied = 6,
};

// Marks the handshake as ours, so stray traffic to the port is not taken for a peer.
constexpr uint32_t kHandshakeMagic = 0x42524D42;
constexpr uint8_t kCallHasTimestamp = 1;

// Appends the low byte first on any host, as GetU32 reads it: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetU32(const uint8_t* data)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign
    // bit of an int.
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

std::vector<uint8_t> Handshake(DatagramKind kind)
{
    std::vector<uint8_t> datagram{kind};
    PutU32(datagram, kHandshakeMagic);
    return datagram;
}

sockaddr_in ToSocketAddress(const SystemAddress& address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = htonl(address.binaryAddress);
    socketAddress.sin_port = htons(address.port);
    return socketAddress;
}
}

using namespace PeerWire;

Peer::~Peer()
{
    Shutdown();
}

bool Peer::Startup(const char* bindHost, uint16_t port, int maxIncomingConnections)
{
    // Starting an active peer again first drops its socket, connections and waiting events.
    Shutdown();
    const SystemAddress requested = SystemAddress::FromText(bindHost, port);
    // Text that does not parse gives host 0xFFFFFFFF, so this test also refuses 255.255.255.255.
    if (requested.binaryAddress == kUnassignedSystemAddress.binaryAddress)
        return false;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address = ToSocketAddress(requested);
    socklen_t length = sizeof(address);
    // Update reads until recvfrom fails, so a blocking socket would hang it. getsockname then
    // replaces a requested port 0 with the one the system picked.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK) != 0 ||
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(fd);
        return false;
    }
    // Members are set only once every step has succeeded, so a failed start leaves the peer
    // inactive.
    m_Socket = fd;
    m_OwnAddress = SystemAddress(ntohl(address.sin_addr.s_addr), ntohs(address.sin_port));
    m_OwnAddress.systemIndex = 0;
    m_MaxIncoming = std::max(0, maxIncomingConnections);
    return true;
}

void Peer::Shutdown()
{
    if (m_Socket < 0)
        return;
    for (const Connection& connection : m_Connections)
    {
        // Has to go out before the socket closes. A connection still in its handshake gets no
        // notice.
        if (connection.connected)
            SendDatagram(connection.address, {kDisconnect});
    }
    close(m_Socket);
    m_Socket = -1;
    m_OwnAddress = SystemAddress();
    m_Connections.clear();
    m_Events.clear();
}

// The result points into m_Connections and dangles after the next push_back or erase there.
Peer::Connection* Peer::FindConnection(const SystemAddress& address)
{
    for (Connection& connection : m_Connections)
    {
        if (connection.address == address)
            return &connection;
    }
    return nullptr;
}

const Peer::Connection* Peer::FindConnection(const SystemAddress& address) const
{
    return const_cast<Peer*>(this)->FindConnection(address);
}

// True means only that the request was sent. An address that already has an entry, even one still
// connecting, is refused.
bool Peer::Connect(const SystemAddress& address)
{
    if (m_Socket < 0 || address.IsUnassigned() || FindConnection(address) != nullptr)
        return false;
    Connection connection;
    connection.address = address;
    // The request sent below counts as the first attempt.
    connection.connectAttempts = 1;
    connection.lastConnectSent = GetNetworkTime();
    m_Connections.push_back(std::move(connection));
    SendDatagram(address, Handshake(kConnectRequest));
    return true;
}

void Peer::CloseConnection(const SystemAddress& address)
{
    if (Connection* connection = FindConnection(address))
    {
        if (connection->connected)
            SendDatagram(address, {kDisconnect});
        // The pointer's distance from the start of the vector is the index to erase.
        // Unacknowledged calls go with the entry, and no event is queued on this side.
        m_Connections.erase(m_Connections.begin() + (connection - m_Connections.data()));
    }
}

bool Peer::IsConnected(const SystemAddress& address) const
{
    const Connection* connection = FindConnection(address);
    return connection != nullptr && connection->connected;
}

// Appends the call to the header the caller has already put in `out`. A 4-letter name with 12
// argument bits and no timestamp takes 1 + 4 + 1 + 4 + 2 = 12 bytes. On false `out` may be partly
// extended, so callers discard it.
bool Peer::EncodeCall(const char* name, const BitStream& arguments, const uint64_t* timestamp,
                      std::vector<uint8_t>& out) const
{
    const size_t nameLength = name != nullptr ? std::strlen(name) : 0;
    if (nameLength == 0 || nameLength > 255)
        return false;
    out.push_back(static_cast<uint8_t>(nameLength));
    out.insert(out.end(), name, name + nameLength);
    out.push_back(timestamp != nullptr ? kCallHasTimestamp : 0);
    if (timestamp != nullptr)
    {
        PutU32(out, static_cast<uint32_t>(*timestamp));
        PutU32(out, static_cast<uint32_t>(*timestamp >> 32));
    }
    // The exact bit count travels too, as the last byte may be only partly used.
    PutU32(out, arguments.GetNumberOfBitsUsed());
    out.insert(out.end(), arguments.GetData(), arguments.GetData() + arguments.GetNumberOfBytesUsed());
    // The limit covers the caller's header as well as the call.
    return out.size() <= kMaxDatagramSize;
}

bool Peer::RPC(const char* name, const BitStream& arguments, const SystemAddress& target, const uint64_t* timestamp)
{
    Connection* connection = FindConnection(target);
    if (m_Socket < 0 || connection == nullptr || !connection->connected)
        return false;
    std::vector<uint8_t> datagram{kReliable};
    PutU32(datagram, connection->nextSendSequence);
    // A refused call returns before its sequence number is used up. A gap in the numbers would
    // leave the receiver holding back every later call.
    if (!EncodeCall(name, arguments, timestamp, datagram))
        return false;
    // The kept copy is what ResendOverdue sends again, unchanged and under the same number, until
    // it is acknowledged.
    Outgoing& outgoing = connection->unacknowledged[connection->nextSendSequence++];
    outgoing.datagram = std::move(datagram);
    outgoing.lastSent = GetNetworkTime();
    SendDatagram(target, outgoing.datagram);
    return true;
}

bool Peer::ProxiedRPC(const char* name, const BitStream& arguments, const SystemAddress& proxy,
                      const uint64_t* timestamp, uint8_t messageIdentifier, const SystemAddress& finalTarget)
{
    // The proxy needs no connection here, and no copy is kept for resending.
    if (m_Socket < 0 || proxy.IsUnassigned() || finalTarget.IsUnassigned())
        return false;
    std::vector<uint8_t> datagram{kProxied, messageIdentifier};
    // The final target in network byte order, as the relay reads addresses.
    for (int shift = 24; shift >= 0; shift -= 8)
        datagram.push_back(static_cast<uint8_t>(finalTarget.binaryAddress >> shift));
    datagram.push_back(static_cast<uint8_t>(finalTarget.port >> 8));
    datagram.push_back(static_cast<uint8_t>(finalTarget.port));
    if (!EncodeCall(name, arguments, timestamp, datagram))
        return false;
    SendDatagram(proxy, datagram);
    return true;
}

void Peer::SendDatagram(const SystemAddress& target, const std::vector<uint8_t>& datagram)
{
    // Counts every datagram, including acknowledgements and resends. With m_DropEveryNth at 3, the
    // third, sixth and ninth are dropped.
    ++m_SentCount;
    if (m_DropEveryNth != 0 && m_SentCount % m_DropEveryNth == 0)
        return;
    const sockaddr_in address = ToSocketAddress(target);
    // A full socket buffer loses the datagram like the network would; reliable ones come again.
    sendto(m_Socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

void Peer::Update()
{
    if (m_Socket < 0)
        return;
    uint8_t buffer[kMaxDatagramSize + 64];
    for (;;)
    {
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t size =
            recvfrom(m_Socket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (size < 0)
        {
            if (errno == EINTR)
                continue;
            // Normally reached when no datagram is waiting; any other error also ends reading
            // until the next Update.
            break;
        }
        if (fromLength < sizeof(from) || from.sin_family != AF_INET || size == 0)
            continue;
        HandleDatagram(SystemAddress(ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)), buffer,
                       static_cast<uint32_t>(size));
    }
    // Runs after reading, so calls whose acknowledgements have just arrived are not sent again.
    ResendOverdue();
}

void Peer::HandleDatagram(const SystemAddress& sender, const uint8_t* data, uint32_t size)
{
    // Every kind of datagram starts with its kind byte.
    if (size == 0)
        return;
    Connection* connection = FindConnection(sender);
    const bool handshake = size == 5 && GetU32(data + 1) == kHandshakeMagic;
    switch (data[0])
    {
    case kConnectRequest:
        if (!handshake)
            return;
        if (connection == nullptr)
        {
            const auto incoming = std::count_if(m_Connections.begin(), m_Connections.end(),
                                                [](const Connection& c) { return c.connected; });
            // A full peer gives no answer, so the requester keeps asking until its attempts run
            // out.
            if (incoming >= m_MaxIncoming)
                return;
            Connection accepted;
            accepted.address = sender;
            accepted.connected = true;
            m_Connections.push_back(std::move(accepted));
            PushEvent(PeerEventKind::NewIncomingConnection, sender);
        }
        else if (!connection->connected)
            return;
        // Also answers a repeated request whose first answer was lost.
        SendDatagram(sender, Handshake(kConnectAccept));
        return;
    case kConnectAccept:
        // A repeated accept finds the connection already established and queues no second event.
        if (handshake && connection != nullptr && !connection->connected)
        {
            connection->connected = true;
            PushEvent(PeerEventKind::ConnectionAccepted, sender);
        }
        return;
    default:
        break;
    }
    // Everything else comes only from an established connection.
    if (connection == nullptr || !connection->connected)
        return;
    switch (data[0])
    {
    case kDisconnect:
        // `connection` dangles from here on, so the event takes the address from `sender`.
        m_Connections.erase(m_Connections.begin() + (connection - m_Connections.data()));
        PushEvent(PeerEventKind::Disconnected, sender);
        return;
    case kAcknowledge:
        // Erasing by key does nothing for an unknown number, so a repeated acknowledgement has no
        // effect.
        if (size == 5)
            connection->unacknowledged.erase(GetU32(data + 1));
        return;
    case kReliable:
        if (size >= 5)
            HandleReliable(*connection, data, size);
        return;
    default:
        return;
    }
}

void Peer::HandleReliable(Connection& connection, const uint8_t* data, uint32_t size)
{
    const uint32_t sequence = GetU32(data + 1);
    // Wrap-safe distance from what comes next: older ones are repeats, newer ones wait.
    const int32_t ahead = static_cast<int32_t>(sequence - connection.nextExpectedSequence);
    // With 0xFFFFFFFE expected, sequence 1 gives 3 across the wrap, and 0xFFFFFFFD gives -1.
    if (ahead > kReceiveWindow)
        return;
    // Repeats are acknowledged too: the first acknowledgement may have been lost, and without
    // another the sender would go on resending.
    std::vector<uint8_t> acknowledge{kAcknowledge};
    PutU32(acknowledge, sequence);
    SendDatagram(connection.address, acknowledge);
    if (ahead < 0)
        return;
    if (ahead > 0)
    {
        // Kept without its five header bytes, the form DeliverCall takes. emplace ignores a second
        // copy of a number already held.
        connection.heldBack.emplace(sequence, std::vector<uint8_t>(data + 5, data + size));
        return;
    }
    const SystemAddress sender = connection.address;
    DeliverCall(sender, data + 5, size - 5);
    // Delivering never adds or removes connections, so `connection` stays valid here.
    ++connection.nextExpectedSequence;
    // Releases the run that has become complete: if 7 arrives while 8, 9 and 11 are held, 7, 8 and
    // 9 are delivered and 11 waits for 10.
    for (auto held = connection.heldBack.find(connection.nextExpectedSequence); held != connection.heldBack.end();
         held = connection.heldBack.find(connection.nextExpectedSequence))
    {
        DeliverCall(sender, held->second.data(), static_cast<uint32_t>(held->second.size()));
        connection.heldBack.erase(held);
        ++connection.nextExpectedSequence;
    }
}

// A malformed call queues no event, but HandleReliable still moves past its number, so later calls
// are not blocked.
void Peer::DeliverCall(const SystemAddress& sender, const uint8_t* data, uint32_t size)
{
    // name length, name, flags, [timestamp], bit count, bytes: each length checked first.
    uint32_t at = 0;
    // Lengths are compared by subtraction throughout; `at` never exceeds `size`, so `size - at`
    // cannot wrap.
    if (size < 1 || data[0] == 0 || size - 1 < data[0])
        return;
    PeerEvent event;
    event.kind = PeerEventKind::RemoteCall;
    event.sender = sender;
    event.name.assign(reinterpret_cast<const char*>(data + 1), data[0]);
    at = 1 + data[0];
    if (size - at < 1)
        return;
    event.hasTimestamp = (data[at++] & kCallHasTimestamp) != 0;
    if (event.hasTimestamp)
    {
        if (size - at < 8)
            return;
        event.timestamp = GetU32(data + at) | static_cast<uint64_t>(GetU32(data + at + 4)) << 32;
        at += 8;
    }
    if (size - at < 4)
        return;
    event.bitCount = GetU32(data + at);
    at += 4;
    // Rounds up without adding 7 first, which would wrap for a huge count: 0xFFFFFFFF bits give
    // 536870912 bytes, not 0.
    const uint32_t byteCount = (event.bitCount / 8) + (event.bitCount % 8 != 0 ? 1 : 0);
    // Must match exactly, so surplus bytes are refused as well as missing ones.
    if (size - at != byteCount)
        return;
    event.data.assign(data + at, data + size);
    m_Events.push_back(std::move(event));
}

void Peer::PushEvent(PeerEventKind kind, const SystemAddress& sender)
{
    PeerEvent event;
    event.kind = kind;
    event.sender = sender;
    m_Events.push_back(std::move(event));
}

void Peer::ResendOverdue()
{
    const uint64_t now = GetNetworkTime();
    // The index advances only at the end of the body, because a failed connection is erased during
    // the walk.
    for (size_t index = 0; index < m_Connections.size();)
    {
        Connection& connection = m_Connections[index];
        if (!connection.connected && now - connection.lastConnectSent >= kResendIntervalMs)
        {
            // With 20 attempts 30 ms apart, failure comes no sooner than 600 ms after Connect.
            if (connection.connectAttempts >= kConnectAttempts)
            {
                // Copied first, as `connection` no longer refers to this entry after the erase.
                const SystemAddress address = connection.address;
                m_Connections.erase(m_Connections.begin() + static_cast<std::ptrdiff_t>(index));
                PushEvent(PeerEventKind::ConnectionFailed, address);
                // The next connection has moved into this index.
                continue;
            }
            ++connection.connectAttempts;
            connection.lastConnectSent = now;
            SendDatagram(connection.address, Handshake(kConnectRequest));
        }
        // Resends have no attempt limit; they end with the acknowledgement or the connection.
        for (auto& [sequence, outgoing] : connection.unacknowledged)
        {
            if (now - outgoing.lastSent >= kResendIntervalMs)
            {
                outgoing.lastSent = now;
                SendDatagram(connection.address, outgoing.datagram);
            }
        }
        ++index;
    }
}

bool Peer::Receive(PeerEvent& event)
{
    if (m_Events.empty())
        return false;
    event = std::move(m_Events.front());
    m_Events.pop_front();
    return true;
}

bool Peer::WaitForData(int timeoutMs) const
{
    if (m_Socket < 0)
        return false;
    // Reads nothing, so Update must still run. As poll defines it, a timeout of 0 returns at once
    // and a negative one waits without limit.
    pollfd entry{m_Socket, POLLIN, 0};
    return poll(&entry, 1, timeoutMs) > 0;
}
