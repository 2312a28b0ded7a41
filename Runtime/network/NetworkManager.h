// The legacy network manager (class 149, manager slot 13): a UDP peer acting as server or
// client, the connected players, view-id batches, remote calls sent, buffered and received,
// and instantiation of registered prefabs on every peer. Every operation works on its own
// manager, so one process can hold a server and a client. The player registers neither this
// class nor NetworkView; RegisterNetworkClasses does. Uses the peer kit, cloning and the
// scripting bridge.
#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/NetworkPeer/BitStream.h"
#include "Platform/NetworkPeer/Peer.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/network/NetworkViewIDAllocator.h"

class GameObject;
class NetworkView;

// A prefab's asset id: four words, ordered word by word.
using NetworkAssetID = std::array<uint32_t, 4>;

struct NetworkPlayerRecord
{
    int32_t playerID = -1;
    SystemAddress address;
    uint32_t receiveGroups = 0xFFFFFFFFu;
    bool excluded = false;
    bool relayedThroughProxy = false;
};

struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int32_t senderID = 0;
    int32_t group = 0;
    std::vector<uint8_t> bytes;
    uint32_t bitCount = 0;
};

// Remote-call mode bit: the server keeps the call for players who join later.
constexpr int kRPCModeBuffered = 4;

// The names of the manager's own remote calls.
inline constexpr const char* kRPCNetworkInstantiate = "__RPCNetworkInstantiate";
inline constexpr const char* kRPCRequestViewIDBatch = "__RPCRequestViewIDBatch";
inline constexpr const char* kRPCSendViewIDBatch = "__RPCSendViewIDBatch";
inline constexpr const char* kRPCNetworkInitialization = "__RPCNetworkInitialization";

class NetworkManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(NetworkManager, GlobalGameManager, 149, false)

public:
    enum PeerType
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2,
    };

    NetworkManager(MemLabel label, ObjectCreationMode mode);
    ~NetworkManager() override;
    static void RegisterClassCallbacks();

    // Starts a server on the dotted host and port (0: any); its player id is 0.
    bool InitializeServer(const char* host, uint16_t port, int maxConnections);
    // Connects to a server; the peer type becomes client once the server accepts, and the
    // player id arrives right after.
    bool Connect(const char* host, uint16_t port);
    void Disconnect();
    // Reads the peer: connections, disconnections and arriving remote calls.
    void NetworkUpdate() override;
    void NetworkShutdown() override { Disconnect(); }
    // The socket's wait, for callers that poll with a bound.
    bool WaitForNetworkData(int timeoutMs) const { return m_Peer.WaitForData(timeoutMs); }

    int GetPeerType() const { return m_PeerType; }
    bool IsServer() const { return m_PeerType == kServer; }
    int32_t GetPlayerID() const { return m_PlayerID; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    int GetDebugLevel() const { return m_DebugLevel; }
    int GetScopeSize() const { return m_ScopeSize; }
    void SetScopeSize(int size) { m_ScopeSize = size; }
    void SetProxy(bool useProxy, const SystemAddress& proxy);
    // Loss simulation on the peer, for tests of the reliable delivery.
    Peer& GetPeer() { return m_Peer; }

    NetworkViewIDAllocator& GetViewIDAllocator() { return m_Allocator; }
    NetworkViewID AllocateViewID();
    bool WasViewIDAllocatedByMe(const NetworkViewID& id) const;
    int32_t GetViewIDOwner(const NetworkViewID& id) const;
    SystemAddress GetOwnAddress() const { return m_Peer.GetOwnAddress(); }
    const SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    // This peer's own address gives its own id; -1 for none.
    int32_t GetPlayerIDForAddress(const SystemAddress& address) const;
    SystemAddress GetAddressForPlayerID(int32_t playerID) const;
    NetworkPlayerRecord* FindPlayerByAddress(const SystemAddress& address);
    bool IsPlayerReceivingGroup(const SystemAddress& address, int32_t group);
    const std::vector<NetworkPlayerRecord>& GetPlayers() const { return m_Players; }

    void SendRPC(const char* name, int mode, const BitStream& stream, const NetworkViewID& viewID, int32_t group);
    void SendRPCToPlayers(const char* name, const BitStream& stream, const SystemAddress& excluded, uint64_t timestamp,
                          int32_t group);
    void BufferRPC(const char* name, int32_t senderID, const NetworkViewID& viewID, int32_t group,
                   const BitStream& stream);
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_BufferedRPCs; }

    // The prefab tables: asset id to prefab, prefab to asset id.
    void RegisterNetworkPrefab(const NetworkAssetID& assetID, GameObject& prefab);
    Object* Instantiate(Object& prefab, int32_t group, const Vector3f& position, const Quaternionf& rotation);
    Object* DoInstantiate(BitStream& stream, const SystemAddress& sender, uint64_t timestamp);

    // The view given this id through this manager, if it still exists.
    NetworkView* FindView(const NetworkViewID& id) const;
    void RememberView(NetworkView& view);

    void NetworkErrorLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void NetworkInfoLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void NetworkVerboseLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    void LogAtLevel(int level, int line, int mode, const char* format, va_list arguments);
    void ResetSession();
    void HandleEvent(PeerEvent& event);
    void HandleRemoteCall(PeerEvent& event);
    void OnPlayerConnected(const SystemAddress& address);
    void HandleInstantiateCall(const PeerEvent& event, BitStream& stream);
    void HandleScriptCall(const PeerEvent& event, BitStream& stream);
    bool SendCall(const char* name, const BitStream& stream, const SystemAddress& target, const uint64_t* timestamp);

    int m_PeerType = kDisconnected;
    int32_t m_PlayerID = -1;
    Peer m_Peer;
    SystemAddress m_ServerAddress;
    std::vector<BufferedRPC> m_BufferedRPCs;
    std::vector<NetworkPlayerRecord> m_Players;
    int m_DebugLevel = 0;
    NetworkViewIDAllocator m_Allocator;
    int m_ScopeSize = 0;
    SystemAddress m_ProxyAddress;
    bool m_UseProxy = false;
    int32_t m_NextPlayerID = 1;
    std::map<NetworkAssetID, InstanceID> m_AssetToPrefab;
    std::map<InstanceID, NetworkAssetID> m_PrefabToAsset;
    std::map<std::array<uint32_t, 3>, InstanceID> m_Views;
};

// The manager in slot 13, or null when none is loaded.
NetworkManager* GetNetworkManager();
// Adds the class callbacks of NetworkManager and NetworkView (once); RegisterAllClasses then
// registers them.
void RegisterNetworkClasses();
