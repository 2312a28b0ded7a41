/*
 * Runs peers against each other and against plain sockets over loopback, covering connection,
 * remote calls, refusal of bad datagrams, relaying and delivery under loss. The peers here advance
 * only when something calls them, so Pump supplies the loop: it updates each peer, drains its
 * events and stops once the test's condition holds. RawSocket plays the parties that do not follow
 * the protocol, using datagrams written byte by byte. Ports are given as 0 wherever a peer starts,
 * and the address actually used is asked for afterwards, so tests do not collide on fixed ports.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/NetworkPeer/BitStream.h"
#include "Platform/NetworkPeer/NetworkString.h"
#include "Platform/NetworkPeer/Peer.h"

namespace PeerTests
{
// Updates the peers, handing every event to `onEvent`, until `done` or the round limit;
// between rounds it waits briefly on the sockets instead of sleeping.
bool Pump(const std::vector<Peer*>& peers, const std::function<void(Peer&, PeerEvent&)>& onEvent,
          const std::function<bool()>& done, int rounds = 400)
{
    // The condition is checked only after every peer has had its turn, so at least one full round
    // runs even if it already holds. One round may deliver more events than the condition asks
    // for, because each peer is drained completely.
    for (int round = 0; round < rounds; ++round)
    {
        for (Peer* peer : peers)
        {
            peer->Update();
            // The same object is refilled by every Receive, so a callback that wants to keep an
            // event has to copy it.
            PeerEvent event;
            while (peer->Receive(event))
                onEvent(*peer, event);
        }
        if (done())
            return true;
        for (Peer* peer : peers)
            peer->WaitForData(2);
    }
    // False means that the rounds ran out. Some tests ignore this and check the collected events
    // instead, which says more about what went wrong.
    return false;
}

// A plain UDP socket on loopback, standing in for a stranger or a relay.
class RawSocket
{
public:
    RawSocket()
    {
        // The port in the address stays 0, so the system picks a free one at bind. Only
        // getsockname afterwards can tell which, so it must come second.
        m_Socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        // SystemAddress keeps host and port in host byte order, so both are converted here and
        // converted back in SendTo.
        m_Address = SystemAddress(ntohl(address.sin_addr.s_addr), ntohs(address.sin_port));
    }
    ~RawSocket() { close(m_Socket); }
    // A copy would close the same descriptor a second time.
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    const SystemAddress& Address() const { return m_Address; }
    void SendTo(const SystemAddress& target, const std::vector<uint8_t>& datagram) const
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(target.binaryAddress);
        address.sin_port = htons(target.port);
        sendto(m_Socket, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    // One datagram, waiting at most this long for it; empty when none came.
    std::vector<uint8_t> ReceiveOne(int timeoutMs = 1000) const
    {
        pollfd entry{m_Socket, POLLIN, 0};
        // poll returns 0 on timeout and -1 on error, and both count as nothing received. With a
        // timeout of 0 it only looks at what has already arrived.
        if (poll(&entry, 1, timeoutMs) <= 0)
            return {};
        std::vector<uint8_t> buffer(2048);
        const ssize_t size = recv(m_Socket, buffer.data(), buffer.size(), 0);
        // A failed recv returns -1, which must not become a huge size. A datagram of zero bytes
        // also gives an empty result, so callers cannot tell it from silence.
        buffer.resize(size > 0 ? static_cast<size_t>(size) : 0);
        return buffer;
    }

private:
    int m_Socket = -1;
    SystemAddress m_Address;
};

// Both peers live as long as the pair, and a test must check that Connect succeeded before using
// them.
struct ConnectedPair
{
    Peer server;
    Peer client;

    bool Connect()
    {
        // The server admits up to four connections, the client none, since it only connects
        // outward.
        if (!server.Startup("127.0.0.1", 0, 4) || !client.Startup("127.0.0.1", 0, 0))
            return false;
        client.Connect(server.GetOwnAddress());
        // The two events appear on different peers and possibly in different rounds, so each is
        // remembered until both have been seen.
        bool accepted = false;
        bool incoming = false;
        return Pump(
            {&server, &client},
            [&](Peer&, PeerEvent& event) {
                accepted |= event.kind == PeerEventKind::ConnectionAccepted;
                incoming |= event.kind == PeerEventKind::NewIncomingConnection;
            },
            [&] { return accepted && incoming; });
    }
};
}

using namespace PeerTests;

TEST(Peer, ConnectsAndDeliversCallsWithTheirArgumentsAndTimestamp)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    EXPECT_TRUE(pair.server.IsConnected(pair.client.GetOwnAddress()));
    EXPECT_TRUE(pair.client.IsConnected(pair.server.GetOwnAddress()));
    EXPECT_EQ(pair.server.GetOwnAddress().ToString().rfind("127.0.0.1:", 0), 0u);

    BitStream arguments;
    arguments.Write1();
    EncodeString("Tobbin", arguments);
    // Needs more than 32 bits, so a timestamp cut to 32 bits on the way would not compare equal.
    const uint64_t timestamp = 0x123456789ull;
    ASSERT_TRUE(pair.client.RPC("SetScore", arguments, pair.server.GetOwnAddress(), &timestamp));
    ASSERT_TRUE(pair.server.RPC("Reply", BitStream(), pair.client.GetOwnAddress(), nullptr));

    std::vector<PeerEvent> calls;
    ASSERT_TRUE(Pump({&pair.server, &pair.client}, [&](Peer&, PeerEvent& event) { calls.push_back(event); },
                     [&] { return calls.size() == 2; }));
    // The calls travel in opposite directions, so either may be collected first.
    const PeerEvent& setScore = calls[0].name == "SetScore" ? calls[0] : calls[1];
    const PeerEvent& reply = calls[0].name == "SetScore" ? calls[1] : calls[0];
    EXPECT_EQ(setScore.sender, pair.client.GetOwnAddress());
    EXPECT_TRUE(setScore.hasTimestamp);
    EXPECT_EQ(setScore.timestamp, timestamp);
    // The bit count has to travel with the bytes. The arguments begin with a single bit and end
    // inside a byte, and the byte size alone would count the padding as data.
    BitStream received(setScore.data.data(), static_cast<uint32_t>(setScore.data.size()), setScore.bitCount);
    EXPECT_EQ(received.GetNumberOfBitsUsed(), arguments.GetNumberOfBitsUsed());
    bool bit = false;
    ASSERT_TRUE(received.ReadBit(bit));
    char text[16];
    ASSERT_TRUE(DecodeString(text, sizeof(text), received, 0));
    EXPECT_STREQ(text, "Tobbin");
    EXPECT_EQ(reply.name, "Reply");
    EXPECT_FALSE(reply.hasTimestamp);
    EXPECT_EQ(reply.bitCount, 0u);

    // Closing tells the other side.
    pair.client.CloseConnection(pair.server.GetOwnAddress());
    bool disconnected = false;
    // Only the server is pumped, so the notice must arrive without any further Update of the
    // client.
    ASSERT_TRUE(Pump(
        {&pair.server}, [&](Peer&, PeerEvent& event) { disconnected |= event.kind == PeerEventKind::Disconnected; },
        [&] { return disconnected; }));
    EXPECT_FALSE(pair.server.IsConnected(pair.client.GetOwnAddress()));
}

TEST(Peer, RefusesCallsItCannotSend)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    const BitStream empty;
    // Has a valid address but never connected, so the call must be refused for lack of a
    // connection.
    RawSocket stranger;
    EXPECT_FALSE(pair.server.RPC("Hello", empty, stranger.Address(), nullptr));
    EXPECT_FALSE(pair.server.RPC("", empty, pair.client.GetOwnAddress(), nullptr));
    // The name's length is sent in one byte, which ends at 255, so 256 characters are one too
    // many.
    EXPECT_FALSE(pair.server.RPC(std::string(256, 'n').c_str(), empty, pair.client.GetOwnAddress(), nullptr));
    BitStream oversized;
    // The arguments alone fill the largest datagram, leaving no room for the call's header and
    // name.
    const std::vector<uint8_t> block(Peer::kMaxDatagramSize, 0xAB);
    oversized.WriteBytes(block.data(), static_cast<uint32_t>(block.size()));
    EXPECT_FALSE(pair.server.RPC("Big", oversized, pair.client.GetOwnAddress(), nullptr));
    // Never started, so it has neither an address of its own nor a way to send.
    Peer idle;
    EXPECT_FALSE(idle.RPC("Hello", empty, pair.client.GetOwnAddress(), nullptr));
    EXPECT_TRUE(idle.GetOwnAddress().IsUnassigned());
}

TEST(Peer, DropsDatagramsFromStrangersAndMalformedCalls)
{
    Peer server;
    ASSERT_TRUE(server.Startup("127.0.0.1", 0, 4));
    Peer client;
    ASSERT_TRUE(client.Startup("127.0.0.1", 0, 0));
    RawSocket stranger;
    // A connection request is the type byte 1 followed by four fixed mark bytes. The request with
    // zeros in their place below must be ignored.
    const std::vector<uint8_t> handshake{1, 0x42, 0x4D, 0x52, 0x42};
    // A well-formed reliable call (sequence 0, name "X", no timestamp, no bits) from a stranger,
    // a connection request without the handshake mark, and one to a peer taking no connections.
    stranger.SendTo(server.GetOwnAddress(), {4, 0, 0, 0, 0, 1, 'X', 0, 0, 0, 0, 0});
    stranger.SendTo(server.GetOwnAddress(), {1, 0, 0, 0, 0});
    stranger.SendTo(client.GetOwnAddress(), handshake);

    // A connected system whose calls lie about their lengths, then one good call.
    RawSocket liar;
    liar.SendTo(server.GetOwnAddress(), handshake);
    // A call is laid out as type 4, a four-byte sequence number with the low byte first, name
    // length, name, timestamp flag, four-byte bit count and the data. The last entry reads as
    // sequence 3, name "X", no timestamp, 9 bits in FF 80.
    const std::vector<std::vector<uint8_t>> datagrams{
        {4, 0, 0, 0, 0, 200, 'X'},                         // name longer than the datagram
        {4, 1, 0, 0, 0, 1, 'X', 1, 0, 0},                   // timestamp cut short
        {4, 2, 0, 0, 0, 1, 'X', 0, 0xFF, 0xFF, 0, 0},       // bit count past the end
        {4, 0xFF, 0xFF, 0, 0, 1, 'Y', 0, 0, 0, 0, 0},      // far past the window: never held
        {4, 3, 0, 0, 0, 1, 'X', 0, 9, 0, 0, 0, 0xFF, 0x80}, // 9 bits in 2 bytes: good
    };
    std::vector<PeerEvent> events;
    // Waits for the connection before any call is sent, as calls from a system that is not
    // connected are dropped.
    ASSERT_TRUE(Pump({&server, &client}, [&](Peer&, PeerEvent& event) { events.push_back(event); },
                     [&] { return !events.empty(); }));
    // The three malformed calls carry the sequence numbers 0, 1 and 2 and must use them up.
    // Otherwise the good call, number 3, would wait behind a gap for ever.
    for (const std::vector<uint8_t>& datagram : datagrams)
        liar.SendTo(server.GetOwnAddress(), datagram);
    Pump({&server, &client}, [&](Peer&, PeerEvent& event) { events.push_back(event); },
         [&] { return events.size() >= 2; });
    // The datagram past the window is not acknowledged either.
    std::vector<uint32_t> acknowledged;
    // Takes only what has already arrived, since the pumping above gave the server its chance to
    // answer.
    for (std::vector<uint8_t> datagram = liar.ReceiveOne(0); !datagram.empty(); datagram = liar.ReceiveOne(0))
    {
        // Keeps only acknowledgements, which are five bytes of type 5, and skips other replies.
        // Three bytes of the number are enough for the values used here.
        if (datagram.size() == 5 && datagram[0] == 5)
            acknowledged.push_back(static_cast<uint32_t>(datagram[1] | datagram[2] << 8 | datagram[3] << 16));
    }
    // Malformed calls are acknowledged like good ones, so a sender would not repeat them. Number
    // 65535 (FF FF 00 00) must be missing.
    EXPECT_EQ(acknowledged, (std::vector<uint32_t>{0, 1, 2, 3}));

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PeerEventKind::NewIncomingConnection);
    EXPECT_EQ(events[0].sender, liar.Address());
    EXPECT_EQ(events[1].kind, PeerEventKind::RemoteCall);
    EXPECT_EQ(events[1].bitCount, 9u);
    EXPECT_FALSE(server.IsConnected(stranger.Address()));
    EXPECT_FALSE(client.IsConnected(stranger.Address()));
}

TEST(Peer, HandlesDatagramsHandedToItDirectlyLikeThoseItReceives)
{
    Peer server;
    ASSERT_TRUE(server.Startup("127.0.0.1", 0, 4));
    RawSocket other;
    const uint8_t handshake[] = {1, 0x42, 0x4D, 0x52, 0x42};
    // No Update runs in this test: the event must be ready for Receive as soon as the call
    // returns.
    server.HandleDatagram(other.Address(), handshake, sizeof(handshake));
    PeerEvent event;
    ASSERT_TRUE(server.Receive(event));
    EXPECT_EQ(event.kind, PeerEventKind::NewIncomingConnection);
    // An empty datagram, from the connected system and from a stranger, is dropped unread.
    server.HandleDatagram(other.Address(), nullptr, 0);
    server.HandleDatagram(SystemAddress(0x7F000001, 9), nullptr, 0);
    EXPECT_FALSE(server.Receive(event));
    // Sequence 0 is the first one expected, so the call is delivered at once and not held back.
    const uint8_t call[] = {4, 0, 0, 0, 0, 1, 'X', 0, 0, 0, 0, 0};
    server.HandleDatagram(other.Address(), call, sizeof(call));
    ASSERT_TRUE(server.Receive(event));
    EXPECT_EQ(event.kind, PeerEventKind::RemoteCall);
    EXPECT_EQ(event.name, "X");
}

TEST(Peer, ProxiedCallsGoToTheRelayWithTheirIdentifierAndFinalTarget)
{
    Peer client;
    ASSERT_TRUE(client.Startup("127.0.0.1", 0, 0));
    RawSocket proxy;
    // Nothing needs to listen here; the address is only carried inside the datagram.
    const SystemAddress server = SystemAddress::FromText("127.0.0.1", 25002);
    BitStream arguments;
    arguments.WriteBytes("hi", 2);
    // Unlike RPC, this succeeds without a connection: the client never connected to the relay, and
    // the datagram is read there without a further Update.
    ASSERT_TRUE(client.ProxiedRPC("Hello", arguments, proxy.Address(), nullptr, Peer::kProxiedToServer, server));
    const std::vector<uint8_t> datagram = proxy.ReceiveOne();
    ASSERT_GE(datagram.size(), 8u);
    EXPECT_EQ(datagram[1], 133);
    // The final target is sent high byte first, unlike the sequence numbers. Port 25002 is 0x61AA,
    // so it travels as 61 AA and becomes 0x61 << 8 | 0xAA again.
    const uint32_t host = static_cast<uint32_t>(datagram[2]) << 24 | static_cast<uint32_t>(datagram[3]) << 16 |
                          static_cast<uint32_t>(datagram[4]) << 8 | datagram[5];
    const uint16_t port = static_cast<uint16_t>(datagram[6] << 8 | datagram[7]);
    EXPECT_EQ(SystemAddress(host, port), server);
}

TEST(Peer, ReliableCallsArriveOnceAndInOrderDespiteLoss)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.Connect());
    // Switched on only after connecting, so the handshake is not affected, and on both sides, so
    // that calls and acknowledgements are both exposed to loss.
    pair.client.SetSimulatedLoss(3);
    pair.server.SetSimulatedLoss(3);
    for (uint32_t i = 0; i < 200; ++i)
    {
        BitStream arguments;
        arguments.WriteBits(reinterpret_cast<const uint8_t*>(&i), 32);
        // All 200 calls must be accepted before the first Update, so the sender has to queue what
        // it cannot yet send or have confirmed.
        ASSERT_TRUE(pair.client.RPC("Count", arguments, pair.server.GetOwnAddress(), nullptr));
    }
    std::vector<uint32_t> received;
    // Resends take time, so the limit is 2000 rounds instead of 400. The result is ignored because
    // the size check below reports how many calls arrived.
    Pump({&pair.server, &pair.client},
         [&](Peer&, PeerEvent& event) {
             BitStream stream(event.data.data(), static_cast<uint32_t>(event.data.size()), event.bitCount);
             uint32_t value = 0;
             if (stream.ReadBits(reinterpret_cast<uint8_t*>(&value), 32))
                 received.push_back(value);
         },
         [&] { return received.size() >= 200; }, 2000);
    ASSERT_EQ(received.size(), 200u);
    // Comparing each value with its index catches a swap, a gap and a repeat alike.
    for (uint32_t i = 0; i < 200; ++i)
        ASSERT_EQ(received[i], i);
    // Nothing more comes once the resends settle.
    Pump({&pair.server, &pair.client}, [&](Peer&, PeerEvent&) { received.push_back(0); }, [] { return false; }, 40);
    EXPECT_EQ(received.size(), 200u);
}
