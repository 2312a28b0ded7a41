// A 100-byte remote call's round trip through two peers on loopback, against the same
// exchange with plain sendto/recvfrom on two sockets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "Platform/NetworkPeer/BitStream.h"
#include "Platform/NetworkPeer/Peer.h"

namespace PeerBenchmarks
{
// Waits for the next remote call on the peer; false when none comes within a second.
bool AwaitCall(Peer& peer)
{
    for (int round = 0; round < 1000; ++round)
    {
        peer.Update();
        PeerEvent event;
        while (peer.Receive(event))
        {
            if (event.kind == PeerEventKind::RemoteCall)
                return true;
        }
        peer.WaitForData(1);
    }
    return false;
}

bool AwaitEvent(Peer& a, Peer& b, PeerEventKind kind)
{
    for (int round = 0; round < 1000; ++round)
    {
        for (Peer* peer : {&a, &b})
        {
            peer->Update();
            PeerEvent event;
            while (peer->Receive(event))
            {
                if (event.kind == kind)
                    return true;
            }
        }
        a.WaitForData(1);
    }
    return false;
}

int BoundLoopbackSocket(sockaddr_in& address)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return fd;
}
}

using namespace PeerBenchmarks;

static void BM_PeerCallRoundTrip100Bytes(benchmark::State& state)
{
    Peer server;
    Peer client;
    if (!server.Startup("127.0.0.1", 0, 1) || !client.Startup("127.0.0.1", 0, 0) ||
        !client.Connect(server.GetOwnAddress()) || !AwaitEvent(client, server, PeerEventKind::ConnectionAccepted))
    {
        state.SkipWithError("no loopback connection");
        return;
    }
    BitStream arguments;
    const uint8_t payload[100] = {};
    arguments.WriteBytes(payload, sizeof(payload));
    for (auto _ : state)
    {
        client.RPC("Ping", arguments, server.GetOwnAddress(), nullptr);
        if (!AwaitCall(server))
            state.SkipWithError("call lost");
        server.RPC("Pong", arguments, client.GetOwnAddress(), nullptr);
        if (!AwaitCall(client))
            state.SkipWithError("reply lost");
    }
}
BENCHMARK(BM_PeerCallRoundTrip100Bytes);

static void BM_RawDatagramRoundTrip100Bytes(benchmark::State& state)
{
    sockaddr_in addressA{};
    sockaddr_in addressB{};
    const int a = BoundLoopbackSocket(addressA);
    const int b = BoundLoopbackSocket(addressB);
    uint8_t buffer[256] = {};
    for (auto _ : state)
    {
        sendto(a, buffer, 100, 0, reinterpret_cast<sockaddr*>(&addressB), sizeof(addressB));
        pollfd waitB{b, POLLIN, 0};
        poll(&waitB, 1, 1000);
        recvfrom(b, buffer, sizeof(buffer), 0, nullptr, nullptr);
        sendto(b, buffer, 100, 0, reinterpret_cast<sockaddr*>(&addressA), sizeof(addressA));
        pollfd waitA{a, POLLIN, 0};
        poll(&waitA, 1, 1000);
        recvfrom(a, buffer, sizeof(buffer), 0, nullptr, nullptr);
    }
    close(a);
    close(b);
}
BENCHMARK(BM_RawDatagramRoundTrip100Bytes);
