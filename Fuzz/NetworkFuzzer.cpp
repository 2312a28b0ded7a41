// libFuzzer entry over what the network reads from other systems. The first input byte picks:
//  - even: datagrams into Peer::HandleDatagram, each from a fixed stranger or from a connected
//    peer (a flag byte, a 16-bit length, the bytes), then every event the peer queued;
//  - odd: a state update read over BitStream: a list of value kinds (a count byte, one byte a
//    kind), then the stream, read plainly and then as two deltas (the second against the state
//    the first one left, as the network keeps it), view ids and remote-call strings among the
//    values.
// The peer answers to two UDP sockets of this process that are never read, on the loopback.
// Seeds: datagrams the peer itself sent to a loopback socket (handshakes, remote calls with and
// without timestamp, acknowledgement, disconnect) and state written by the packer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Platform/NetworkPeer/BitStream.h"
#include "Platform/NetworkPeer/NetworkString.h"
#include "Platform/NetworkPeer/Peer.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/network/NetworkViewID.h"
#include "Runtime/network/StatePacker.h"

namespace
{
// A UDP socket on the loopback owned by this process; its address stands for a remote system.
struct LoopbackSocket
{
    int fd = -1;
    SystemAddress address;

    LoopbackSocket()
    {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in bound{};
        bound.sin_family = AF_INET;
        bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(bound);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof(bound)) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
            std::abort();
        address = SystemAddress(ntohl(bound.sin_addr.s_addr), ntohs(bound.sin_port));
    }
    ~LoopbackSocket() { close(fd); }

    // The datagrams waiting, without blocking.
    std::vector<std::vector<uint8_t>> Drain() const
    {
        std::vector<std::vector<uint8_t>> datagrams;
        uint8_t buffer[2048];
        for (;;)
        {
            const ssize_t size = recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (size < 0)
                break;
            datagrams.emplace_back(buffer, buffer + size);
        }
        return datagrams;
    }
};

LoopbackSocket& NetworkFuzzStranger()
{
    static LoopbackSocket stranger;
    return stranger;
}

LoopbackSocket& NetworkFuzzConnected()
{
    static LoopbackSocket connected;
    return connected;
}

void AppendNetworkFuzzDatagram(std::vector<uint8_t>& input, bool fromConnected, const std::vector<uint8_t>& datagram)
{
    input.push_back(fromConnected ? 1 : 0);
    input.push_back(static_cast<uint8_t>(datagram.size() >> 8));
    input.push_back(static_cast<uint8_t>(datagram.size()));
    input.insert(input.end(), datagram.begin(), datagram.end());
}

enum StateKind : uint8_t
{
    kStateBool,
    kStateByte,
    kStateInt,
    kStateFloat,
    kStateViewID,
    kStateVector,
    kStateQuaternion,
    kStateBlock,
    kStateString,
    kStateKindCount
};

// One pass over the values in the given kinds; blocks are 16 bytes, as a caller knows its own;
// strings are remote-call string arguments, read into the receiver's fixed buffer.
bool PackNetworkFuzzState(StatePacker& packer, BitStream& stream, const std::vector<uint8_t>& kinds)
{
    for (const uint8_t kind : kinds)
    {
        bool flag = true;
        unsigned char byte = 3;
        int32_t number = -5;
        float real = 0.25f;
        NetworkViewID viewID = NetworkViewID::Allocated(77);
        Vector3f vector(1, 2, 3);
        Quaternionf rotation(0, 0, 0, 1);
        char block[16] = "block of bytes";
        switch (kind % kStateKindCount)
        {
        case kStateBool: packer.Serialize(flag); break;
        case kStateByte: packer.Serialize(byte); break;
        case kStateInt: packer.Serialize(number); break;
        case kStateFloat: packer.Serialize(real, 0.01f); break;
        case kStateViewID: packer.Serialize(viewID); break;
        case kStateVector: packer.Serialize(vector, 0.01f); break;
        case kStateQuaternion: packer.Serialize(rotation, 0.001f); break;
        case kStateBlock: packer.Serialize(block, sizeof(block)); break;
        default:
            if (!packer.IsReading())
                EncodeString("a remote text", stream);
            else
            {
                char text[kMaxEncodedStringCapacity];
                if (!DecodeString(text, sizeof(text), stream, 0))
                    return false;
            }
            break;
        }
        if (!packer.NoErrors())
            return false;
    }
    return true;
}

void FuzzPeerDatagrams(const uint8_t* data, size_t size)
{
    Peer peer;
    if (!peer.Startup("127.0.0.1", 0, 2))
        std::abort();
    const SystemAddress connected = NetworkFuzzConnected().address;
    const SystemAddress stranger = NetworkFuzzStranger().address;
    const uint8_t request[] = {1, 0x42, 0x4D, 0x52, 0x42};
    peer.HandleDatagram(connected, request, sizeof(request));
    PeerEvent event;
    while (peer.Receive(event))
    {
    }
    size_t at = 0;
    while (size - at >= 3)
    {
        const bool fromConnected = (data[at] & 1) != 0;
        const size_t length = std::min<size_t>(size - at - 3, size_t(data[at + 1]) << 8 | data[at + 2]);
        at += 3;
        // Each datagram its own allocation of its exact size, so the sanitizer sees a read past it.
        const std::vector<uint8_t> datagram(data + at, data + at + length);
        at += length;
        peer.HandleDatagram(fromConnected ? connected : stranger, datagram.data(),
                            static_cast<uint32_t>(datagram.size()));
        while (peer.Receive(event))
        {
            if (event.kind != PeerEventKind::RemoteCall)
                continue;
            // The call's arguments as the receiver reads them.
            BitStream arguments(event.data.data(), static_cast<uint32_t>(event.data.size()), event.bitCount);
            NetworkViewID viewID;
            viewID.Read(arguments);
            int32_t value = 0;
            StatePacker reader(arguments, true);
            reader.Serialize(value);
        }
    }
    NetworkFuzzStranger().Drain();
    NetworkFuzzConnected().Drain();
}

void FuzzNetworkState(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const size_t count = std::min<size_t>(data[0], size - 1);
    const std::vector<uint8_t> kinds(data + 1, data + 1 + count);
    const std::vector<uint8_t> bytes(data + 1 + count, data + size);
    {
        BitStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        StatePacker reader(stream, true);
        PackNetworkFuzzState(reader, stream, kinds);
    }
    BitStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::vector<uint8_t> first;
    StatePacker firstReader(stream, &first, nullptr, 0, true);
    if (!PackNetworkFuzzState(firstReader, stream, kinds))
        return;
    std::vector<uint8_t> second;
    StatePacker secondReader(stream, &second, first.data(), static_cast<int32_t>(first.size()), true);
    PackNetworkFuzzState(secondReader, stream, kinds);
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartEngineForFuzzing();
    // The datagrams a peer sends, caught by a socket standing for the other system.
    LoopbackSocket other;
    std::vector<std::vector<uint8_t>> sent;
    const auto keep = [&] {
        for (auto& datagram : other.Drain())
            sent.push_back(std::move(datagram));
    };
    Peer caller;
    Peer answerer;
    if (!caller.Startup("127.0.0.1", 0, 2) || !answerer.Startup("127.0.0.1", 0, 2))
    {
        seeds.Fail("the peers cannot start on the loopback");
        return;
    }
    caller.Connect(other.address);
    usleep(20000);
    keep();
    if (sent.empty())
    {
        seeds.Fail("the peer sent no connection request");
        return;
    }
    // Another peer takes the request as if from `other`, and answers it.
    answerer.HandleDatagram(other.address, sent.front().data(), static_cast<uint32_t>(sent.front().size()));
    BitStream arguments;
    NetworkViewID::Allocated(12).Write(arguments);
    arguments.WriteBytes("argument", 8);
    const uint64_t timestamp = 123456789;
    answerer.RPC("OnFuzzedCall", arguments, other.address, nullptr);
    answerer.RPC("WithTimestamp", arguments, other.address, &timestamp);
    answerer.CloseConnection(other.address);
    usleep(20000);
    keep();

    std::vector<uint8_t> conversation = {0};
    for (const auto& datagram : sent)
        AppendNetworkFuzzDatagram(conversation, true, datagram);
    seeds.Add("conversation", conversation);
    int index = 0;
    for (const auto& datagram : sent)
    {
        std::vector<uint8_t> single = {0};
        AppendNetworkFuzzDatagram(single, index % 2 == 0, datagram);
        seeds.Add("datagram-" + std::to_string(index++), single);
    }

    // State as the packer writes it: every kind once, plainly.
    std::vector<uint8_t> kinds;
    for (uint8_t kind = 0; kind < kStateKindCount; ++kind)
        kinds.push_back(kind);
    BitStream state;
    StatePacker writer(state, false);
    PackNetworkFuzzState(writer, state, kinds);
    std::vector<uint8_t> stateInput = {1, static_cast<uint8_t>(kinds.size())};
    stateInput.insert(stateInput.end(), kinds.begin(), kinds.end());
    stateInput.insert(stateInput.end(), state.GetData(), state.GetData() + state.GetNumberOfBytesUsed());
    seeds.Add("state", stateInput);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartEngineForFuzzing();
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        FuzzPeerDatagrams(data + 1, size - 1);
    else
        FuzzNetworkState(data + 1, size - 1);
    return 0;
}
