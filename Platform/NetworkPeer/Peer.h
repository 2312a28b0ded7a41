// The peer kit's UDP peer: one non-blocking IPv4 socket polled from the main thread, with
// connections set up by a handshake, remote calls by name delivered reliably and in order
// (sequence numbers, acknowledgements, resends), and proxied calls sent through a relay.
// Datagrams from addresses without a connection are dropped, except a connection request
// to a peer that accepts them; every length in a datagram is checked before it is used.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Platform/NetworkPeer/SystemAddress.h"

class BitStream;

enum class PeerEventKind
{
    ConnectionAccepted,    // our connection request was accepted
    ConnectionFailed,      // our connection request went unanswered
    NewIncomingConnection, // a system connected to us
    Disconnected,          // the other side closed the connection
    RemoteCall,            // a remote call arrived
};

struct PeerEvent
{
    PeerEventKind kind = PeerEventKind::RemoteCall;
    SystemAddress sender;
    // Remote calls: the function name, the argument bits and the sender's timestamp.
    std::string name;
    std::vector<uint8_t> data;
    uint32_t bitCount = 0;
    bool hasTimestamp = false;
    uint64_t timestamp = 0;
};

class Peer
{
public:
    // A remote call must fit one datagram of this many bytes.
    static constexpr uint32_t kMaxDatagramSize = 1400;
    static constexpr uint32_t kResendIntervalMs = 30;
    static constexpr int kConnectAttempts = 20;
    // Reliable datagrams further ahead of the next expected one are dropped unacknowledged,
    // so a peer cannot make us hold back without bound; the sender resends them later.
    static constexpr int32_t kReceiveWindow = 1024;
    // Message identifiers of proxied calls.
    static constexpr uint8_t kProxiedToServer = 133;
    static constexpr uint8_t kProxiedToClient = 134;

    Peer() = default;
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Binds to the dotted host and port (0 picks a free one). A peer with room for
    // incoming connections accepts connection requests up to that many.
    bool Startup(const char* bindHost, uint16_t port, int maxIncomingConnections);
    void Shutdown();
    bool IsActive() const { return m_Socket >= 0; }

    // Starts the handshake; the answer comes as a ConnectionAccepted or ConnectionFailed event.
    bool Connect(const SystemAddress& address);
    // Tells the other side and forgets the connection.
    void CloseConnection(const SystemAddress& address);
    bool IsConnected(const SystemAddress& address) const;
    // The bound address; the unassigned one before Startup.
    SystemAddress GetOwnAddress() const { return m_OwnAddress; }

    // A reliable ordered remote call to a connected system. False for an address without a
    // connection, a name longer than 255 bytes, or a call too big for one datagram.
    bool RPC(const char* name, const BitStream& arguments, const SystemAddress& target, const uint64_t* timestamp);
    // A remote call handed to a relay (the proxy) with the message identifier and the address
    // it is finally for; sent once, as the relay owns delivery from there.
    bool ProxiedRPC(const char* name, const BitStream& arguments, const SystemAddress& proxy,
                    const uint64_t* timestamp, uint8_t messageIdentifier, const SystemAddress& finalTarget);

    // Reads every waiting datagram and resends what is overdue.
    void Update();
    // Handles one datagram as Update does for each one it reads (the fuzzer and tests feed
    // datagrams here without a socket in between).
    void HandleDatagram(const SystemAddress& sender, const uint8_t* data, uint32_t size);
    // The oldest event not yet taken; false when none.
    bool Receive(PeerEvent& event);
    // Waits at most this long for a datagram to arrive; true when one is waiting.
    bool WaitForData(int timeoutMs) const;

    // Drops every nth datagram this peer sends (0 drops none), to exercise the resends.
    void SetSimulatedLoss(uint32_t everyNth) { m_DropEveryNth = everyNth; }

private:
    struct Outgoing
    {
        std::vector<uint8_t> datagram;
        uint64_t lastSent = 0;
    };
    struct Connection
    {
        SystemAddress address;
        bool connected = false;
        int connectAttempts = 0;
        uint64_t lastConnectSent = 0;
        uint32_t nextSendSequence = 0;
        uint32_t nextExpectedSequence = 0;
        std::map<uint32_t, Outgoing> unacknowledged;
        std::map<uint32_t, std::vector<uint8_t>> heldBack;
    };

    Connection* FindConnection(const SystemAddress& address);
    const Connection* FindConnection(const SystemAddress& address) const;
    bool EncodeCall(const char* name, const BitStream& arguments, const uint64_t* timestamp,
                    std::vector<uint8_t>& out) const;
    void SendDatagram(const SystemAddress& target, const std::vector<uint8_t>& datagram);
    void HandleReliable(Connection& connection, const uint8_t* data, uint32_t size);
    void DeliverCall(const SystemAddress& sender, const uint8_t* data, uint32_t size);
    void PushEvent(PeerEventKind kind, const SystemAddress& sender);
    void ResendOverdue();

    int m_Socket = -1;
    SystemAddress m_OwnAddress;
    int m_MaxIncoming = 0;
    std::vector<Connection> m_Connections;
    std::deque<PeerEvent> m_Events;
    uint32_t m_DropEveryNth = 0;
    uint32_t m_SentCount = 0;
};
