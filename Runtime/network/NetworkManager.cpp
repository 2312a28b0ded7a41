/*
 * Runs a network session as server or client and creates prefab clones on the connected peers.
 * NetworkUpdate drains the peer's events into HandleEvent, which keeps the player list and passes
 * remote calls on to the session handlers, to instantiation or to script methods. Instantiate
 * writes a payload, sends it and then reads it back through DoInstantiate, the same routine that
 * serves received calls. View ids tie both halves together: they come from batches the server
 * hands out, and their owner is checked before a received instantiation runs. ResetSession returns
 * the shared state to its disconnected values.
 */
#include "Runtime/network/NetworkManager.h"

#include <algorithm>

#include "Platform/ScriptRuntime/NetworkTypes.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectDefines.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/network/NetworkView.h"
#include "Runtime/network/RPCInvocation.h"
#include "Runtime/network/StatePacker.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"

namespace NetworkManagerDetail
{
constexpr uint32_t kDefaultBatchSize = 50;
constexpr int32_t kDefaultMinimumViewIDs = 100;
constexpr int32_t kServerPlayerID = 0;
// Every bit is set, so a player with this mask receives whichever group a call is sent to.
constexpr uint32_t kAllGroups = 0xFFFFFFFFu;
// Takes the place of a component index when the prefab was passed as a game object, so 255 can't
// name a component.
constexpr uint8_t kWholeGameObject = 255;

// What "__RPCNetworkInstantiate" carries.
struct InstantiatePayload
{
    int32_t group = 0;
    NetworkAssetID assetID{};
    uint8_t componentIndex = kWholeGameObject;
    Vector3f position;
    Quaternionf rotation;
    // One id for each network view, in the order WalkHierarchyComponents meets them. The receiver
    // pairs them by position alone.
    std::vector<NetworkViewID> viewIDs;
};

// Serves both writing and reading, so the two sides can't drift apart in field order. idCount is
// an input when writing and an output when reading; the ids themselves follow after it.
void SerializePayloadHead(StatePacker& packer, InstantiatePayload& payload, int32_t& idCount)
{
    packer.Serialize(payload.group);
    for (uint32_t& word : payload.assetID)
    {
        // The word passes through a signed value of the same width and back, which keeps its bits.
        // When reading, the value that went in is replaced by the one from the stream.
        int32_t value = static_cast<int32_t>(word);
        packer.Serialize(value);
        word = static_cast<uint32_t>(value);
    }
    packer.Serialize(payload.componentIndex);
    packer.Serialize(payload.position, 0.0f);
    packer.Serialize(payload.rotation, 0.0f);
    packer.Serialize(idCount);
}

// Every id takes at least 16 bits, so the count is checked against the bits left first.
bool ReadInstantiatePayload(BitStream& stream, InstantiatePayload& payload)
{
    StatePacker reader(stream, true);
    int32_t idCount = 0;
    SerializePayloadHead(reader, payload, idCount);
    // The count comes from the network and decides the size of an allocation, so it is tested
    // before the resize. Ten ids need at least 160 unread bits. The product is formed in 64 bits
    // because a count of 2,000,000,000 times 16 would not fit in 32.
    if (!reader.NoErrors() || idCount < 0 || static_cast<uint64_t>(idCount) * 16 > stream.GetNumberOfUnreadBits())
        return false;
    payload.viewIDs.resize(static_cast<size_t>(idCount));
    for (NetworkViewID& id : payload.viewIDs)
        reader.Serialize(id);
    return reader.NoErrors();
}

// A clone placed or turned by a value that is not finite would stay at NaN for good, and its
// children with it: such a place is refused on both sides, as Object.Instantiate refuses it.
bool IsFinitePlacement(const Vector3f& position, const Quaternionf& rotation)
{
    return IsFinite(position) && IsFinite(rotation);
}

// Depth first: a game object's components in list order, then each child in order.
template <class Visit>
void WalkHierarchyComponents(Transform& transform, Visit&& visit)
{
    // Sender and receiver both rely on this order to match view ids to views. Changing it, or the
    // order of components or children in a prefab on one side only, would give views the wrong
    // ids.
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr)
        return;
    for (int index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        if (Component* component = gameObject->GetComponentAtIndex(index))
            visit(*component);
    }
    for (int child = 0; child < transform.GetChildrenCount(); ++child)
        WalkHierarchyComponents(transform.GetChild(child), visit);
}

// Gives the transform of the object's own game object, not the topmost one in its hierarchy. It is
// null for an object that is neither a game object nor a component, and for a component without a
// game object.
Transform* RootTransformOf(Object& object)
{
    GameObject* gameObject = nullptr;
    if (object.GetClassID() == GameObject::kClassID)
        gameObject = static_cast<GameObject*>(&object);
    else if (IsDerivedFrom(object.GetClassID(), Component::kClassID))
        gameObject = static_cast<Component&>(object).GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponent<Transform>() : nullptr;
}

bool IsNetworkView(const Component& component)
{
    return IsDerivedFrom(component.GetClassID(), NetworkView::kClassID);
}

// Puts the three parts of an id into an array that can serve as the key of m_Views.
std::array<uint32_t, 3> ViewKey(const NetworkViewID& id)
{
    return {id.levelPrefix, id.id, id.type};
}
}

using namespace NetworkManagerDetail;

NetworkManager::NetworkManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_Allocator.Clear(kDefaultBatchSize, kDefaultMinimumViewIDs, kServerPlayerID, kServerPlayerID);
}

NetworkManager::~NetworkManager()
{
    Disconnect();
}

void NetworkManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void RegisterNetworkClasses()
{
    NetworkManager::RegisterClassCallbacks();
    NetworkView::RegisterClassCallbacks();
    // The engine assembly's network types come with the classes that use them.
    ScriptClassOf<RevazErevav::NetworkPlayer>();
    ScriptClassOf<RevazErevav::NetworkViewID>();
    ScriptClassOf<RevazErevav::NetworkMessageInfo>();
    ScriptClassOf<RevazErevav::RPC>();
}

// The class is checked before the cast, so an empty slot and a slot holding some other manager
// both give null.
NetworkManager* GetNetworkManager()
{
    Object* manager = GetManagerFromContext(kNetworkManagerSlot);
    return manager != nullptr && manager->GetClassID() == NetworkManager::kClassID ? static_cast<NetworkManager*>(manager)
                                                                                   : nullptr;
}

// Logging: three levels keyed on the debug level, each with its own mode and line.

void NetworkManager::LogAtLevel(int level, int line, int mode, const char* format, va_list arguments)
{
    if (m_DebugLevel < level)
        return;
    LogMessage(FormatStringV(format, arguments), 0, "", line, static_cast<LogMode>(mode), 0, 0);
}

void NetworkManager::NetworkErrorLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogAtLevel(0, 2463, kLogModeError, format, arguments);
    va_end(arguments);
}

void NetworkManager::NetworkInfoLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogAtLevel(1, 2484, kLogNotice, format, arguments);
    va_end(arguments);
}

void NetworkManager::NetworkVerboseLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogAtLevel(2, 2494, kLogNotice, format, arguments);
    va_end(arguments);
}

// Sessions.

void NetworkManager::ResetSession()
{
    // Clears what belongs to one session. The peer is not shut down here, and the registered
    // prefabs and proxy settings stay for the next session.
    m_PeerType = kDisconnected;
    m_PlayerID = -1;
    m_ServerAddress = SystemAddress();
    m_Players.clear();
    m_BufferedRPCs.clear();
    m_Views.clear();
    // Id 0 belongs to the server, so the first client to connect gets 1.
    m_NextPlayerID = kServerPlayerID + 1;
    // Read before the allocator is cleared, so that the batch size in use carries over to the next
    // session.
    const uint32_t batchSize = m_Allocator.GetBatchSize();
    m_Allocator.Clear(batchSize, kDefaultMinimumViewIDs, kServerPlayerID, kServerPlayerID);
    // Holds for the server and for a client that is still connecting; HandleEvent turns it off
    // once the server accepts the client.
    m_Allocator.SetKeepsBatchOwners(true);
}

// Startup is the last test, so it is not tried while a session or a pending connection exists. The
// role and player id are set after ResetSession, which would otherwise overwrite them with the
// disconnected values.
bool NetworkManager::InitializeServer(const char* host, uint16_t port, int maxConnections)
{
    if (m_PeerType != kDisconnected || m_Peer.IsActive() || !m_Peer.Startup(host, port, maxConnections))
        return false;
    ResetSession();
    m_PeerType = kServer;
    m_PlayerID = kServerPlayerID;
    return true;
}

// A true result means that the attempt has begun. m_PeerType stays disconnected until
// NetworkUpdate handles the acceptance, and the player id stays -1 until the server sends one.
bool NetworkManager::Connect(const char* host, uint16_t port)
{
    const SystemAddress server = SystemAddress::FromText(host, port);
    // While an attempt is pending the type is still disconnected, so it is the active peer that
    // stops a second call.
    if (m_PeerType != kDisconnected || m_Peer.IsActive() || server.IsUnassigned())
        return false;
    // A server on loopback is reached from loopback; any other from every interface.
    const bool loopback = (server.binaryAddress >> 24) == 127;
    if (!m_Peer.Startup(loopback ? "127.0.0.1" : "0.0.0.0", 0, 0))
        return false;
    ResetSession();
    // Set after ResetSession, which clears it. HandleEvent compares the sender of the acceptance
    // with this address.
    m_ServerAddress = server;
    if (!m_Peer.Connect(server))
    {
        // A peer left active would make every later Connect and InitializeServer return false.
        m_Peer.Shutdown();
        return false;
    }
    return true;
}

// Ends a session in either role. The destructor calls it, and so does HandleEvent when a
// connection attempt fails or a client loses its server.
void NetworkManager::Disconnect()
{
    m_Peer.Shutdown();
    ResetSession();
}

void NetworkManager::SetProxy(bool useProxy, const SystemAddress& proxy)
{
    m_UseProxy = useProxy;
    m_ProxyAddress = proxy;
}

void NetworkManager::NetworkUpdate()
{
    m_Peer.Update();
    PeerEvent event;
    // Events are handled in the order they are received until none is left, so one update may run
    // many remote calls and the scripts behind them.
    while (m_Peer.Receive(event))
        HandleEvent(event);
}

void NetworkManager::HandleEvent(PeerEvent& event)
{
    switch (event.kind)
    {
    case PeerEventKind::ConnectionAccepted:
        // Accepts the address that was dialled and no other. Once the type is client a repeated
        // acceptance does nothing, so the server is not listed twice.
        if (event.sender == m_ServerAddress && m_PeerType == kDisconnected)
        {
            m_PeerType = kClient;
            m_Allocator.SetKeepsBatchOwners(false);
            // A client lists its server as player 0, which lets the address and group lookups work
            // for it as they do for players on the server.
            NetworkPlayerRecord server;
            server.playerID = kServerPlayerID;
            server.address = m_ServerAddress;
            m_Players.push_back(server);
        }
        return;
    case PeerEventKind::ConnectionFailed:
        NetworkErrorLog("Failed to connect to %s", event.sender.ToString().c_str());
        Disconnect();
        return;
    case PeerEventKind::NewIncomingConnection:
        if (m_PeerType == kServer)
            OnPlayerConnected(event.sender);
        return;
    case PeerEventKind::Disconnected:
        // For a client, losing the server ends the session. In other cases only the player's
        // record goes; the calls it had buffered stay and are still replayed to later players.
        if (m_PeerType == kClient && event.sender == m_ServerAddress)
            Disconnect();
        else
            std::erase_if(m_Players, [&](const NetworkPlayerRecord& player) { return player.address == event.sender; });
        return;
    case PeerEventKind::RemoteCall:
        HandleRemoteCall(event);
        return;
    }
}

void NetworkManager::OnPlayerConnected(const SystemAddress& address)
{
    NetworkPlayerRecord player;
    // The counter only goes up during a session, so the id of a player who left is not given to
    // another.
    player.playerID = m_NextPlayerID++;
    player.address = address;
    player.receiveGroups = kAllGroups;
    m_Players.push_back(player);

    // The id is sent ahead of the buffered calls, so the new client is told who it is before they
    // are sent.
    BitStream initialization;
    StatePacker writer(initialization, false);
    writer.Serialize(player.playerID);
    SendCall(kRPCNetworkInitialization, initialization, address, nullptr);

    // Calls buffered so far reach the new player in their order.
    for (const BufferedRPC& buffered : m_BufferedRPCs)
    {
        // Each replay gets its own stream over the stored bytes and carries the current network
        // time, not the time of the first sending.
        BitStream copy(buffered.bytes.data(), static_cast<uint32_t>(buffered.bytes.size()), buffered.bitCount);
        const uint64_t timestamp = GetNetworkTime();
        if (!SendCall(buffered.name.c_str(), copy, address, &timestamp))
            NetworkErrorLog("Couldn't send RPC function '%s'\n", buffered.name.c_str());
    }
}

bool NetworkManager::SendCall(const char* name, const BitStream& stream, const SystemAddress& target,
                              const uint64_t* timestamp)
{
    return m_Peer.RPC(name, stream, target, timestamp);
}

// Players and groups.

int32_t NetworkManager::GetPlayerIDForAddress(const SystemAddress& address) const
{
    // The player list does not contain this peer itself, so its own address is matched first. -1
    // stands for an unknown address, and HandleInstantiateCall drops calls on that result.
    if (m_Peer.IsActive() && address == m_Peer.GetOwnAddress())
        return m_PlayerID;
    for (const NetworkPlayerRecord& player : m_Players)
    {
        if (player.address == address)
            return player.playerID;
    }
    return -1;
}

// Searches the list of other players only, so this peer's own id gives an unassigned address, as
// an unknown id does.
SystemAddress NetworkManager::GetAddressForPlayerID(int32_t playerID) const
{
    for (const NetworkPlayerRecord& player : m_Players)
    {
        if (player.playerID == playerID)
            return player.address;
    }
    return SystemAddress();
}

// The pointer leads into m_Players and becomes invalid when a player is added or removed.
NetworkPlayerRecord* NetworkManager::FindPlayerByAddress(const SystemAddress& address)
{
    for (NetworkPlayerRecord& player : m_Players)
    {
        if (player.address == address)
            return &player;
    }
    return nullptr;
}

bool NetworkManager::IsPlayerReceivingGroup(const SystemAddress& address, int32_t group)
{
    NetworkPlayerRecord* player = FindPlayerByAddress(address);
    if (player == nullptr)
    {
        NetworkInfoLog("NetworkPlayer instance not found for address %s, probably not connected",
                       address.ToString().c_str());
        return false;
    }
    // The mask has 32 bits, so group numbers wrap: group 33 uses bit 1 and shares it with group 1.
    // The cast keeps the remainder in range for negative numbers too, with -1 falling on bit 31.
    return (player->receiveGroups >> (static_cast<uint32_t>(group) % 32) & 1u) != 0;
}

// View ids.

NetworkViewID NetworkManager::AllocateViewID()
{
    // The supply is topped up before an id is taken. A disconnected manager skips the top-up and
    // can only use what the allocator already holds.
    const int32_t needed = m_Allocator.ShouldRequestMoreBatches();
    if (needed > 0)
    {
        if (m_PeerType == kClient)
        {
            // The requests are counted before they are sent, because a reply is accepted only
            // while a request is outstanding. The batches arrive in a later NetworkUpdate, so the
            // id taken below must come from the present stock.
            m_Allocator.AddRequestedBatches(needed);
            const BitStream empty;
            for (int32_t request = 0; request < needed; ++request)
            {
                if (!SendCall(kRPCRequestViewIDBatch, empty, m_ServerAddress, nullptr))
                    LogMessage("Failed to request view id batch", 0, "", 1748, kLogModeError, 0, 0);
            }
        }
        else if (m_PeerType == kServer)
        {
            // The server is the source of batches, so it assigns them to itself and can use them
            // at once.
            for (int32_t batch = 0; batch < needed; ++batch)
                m_Allocator.FeedAvailableBatch(m_Allocator.AllocateBatch(m_PlayerID));
        }
    }
    // An id of zero means that none was left. It is returned after the error is logged, so callers
    // have to test for it.
    const NetworkViewID id = m_Allocator.AllocateViewID();
    if (id.IsZero())
        LogMessage("Failed to allocate view id because no NetworkView's were available to allocate from. You should "
                   "increase the minimum client NetworkViewID count.",
                   0, "", 1756, kLogModeError, 0, 0);
    NetworkInfoLog("Allocating view ID %s.\n", id.ToString().c_str());
    return id;
}

bool NetworkManager::WasViewIDAllocatedByMe(const NetworkViewID& id) const
{
    return m_Allocator.FindOwner(id) == m_PlayerID;
}

int32_t NetworkManager::GetViewIDOwner(const NetworkViewID& id) const
{
    return m_Allocator.FindOwner(id);
}

// The table holds instance ids, so a view that has been destroyed is simply not found. The last
// comparison rejects an entry whose view has since been given a different id.
NetworkView* NetworkManager::FindView(const NetworkViewID& id) const
{
    const auto found = m_Views.find(ViewKey(id));
    if (found == m_Views.end())
        return nullptr;
    Object* object = FindObjectInMap(found->second);
    if (object == nullptr || !IsDerivedFrom(object->GetClassID(), NetworkView::kClassID))
        return nullptr;
    NetworkView* view = static_cast<NetworkView*>(object);
    return view->GetViewID() == id ? view : nullptr;
}

// The view must already carry its id. An earlier entry under the same id is replaced.
void NetworkManager::RememberView(NetworkView& view)
{
    m_Views[ViewKey(view.GetViewID())] = view.GetInstanceID();
}

// Sending.

void NetworkManager::SendRPC(const char* name, int mode, const BitStream& stream, const NetworkViewID& viewID,
                             int32_t group)
{
    // Read once, so every receiver of this call gets the same timestamp.
    const uint64_t timestamp = GetNetworkTime();
    if (m_PeerType == kServer)
    {
        // An unassigned address as the excluded one leaves nobody out for that reason.
        SendRPCToPlayers(name, stream, SystemAddress(), timestamp, group);
        NetworkInfoLog("Sent RPC call '%s' to all connected clients\n", name);
        // Buffering happens on the server, which replays the calls to players who join later. For
        // a client's instantiation HandleInstantiateCall does it when the call arrives.
        if ((mode & kRPCModeBuffered) != 0)
            BufferRPC(name, m_PlayerID, viewID, group, stream);
    }
    else if (m_PeerType == kClient)
    {
        if (m_UseProxy && IsPlayerReceivingGroup(m_ServerAddress, group))
        {
            NetworkVerboseLog("Performing proxied RPC '%s' to server %s", name, m_ServerAddress.ToString().c_str());
            if (!m_Peer.ProxiedRPC(name, stream, m_ProxyAddress, &timestamp, Peer::kProxiedToServer, m_ServerAddress))
                NetworkErrorLog("Couldn't send proxied RPC function '%s' to proxy server\n", name);
        }
        else if (!SendCall(name, stream, m_ServerAddress, &timestamp))
            NetworkErrorLog("Couldn't send RPC function '%s' to server\n", name);
    }
}

void NetworkManager::SendRPCToPlayers(const char* name, const BitStream& stream, const SystemAddress& excluded,
                                      uint64_t timestamp, int32_t group)
{
    // Copied: a send that logs must not see the list change under it.
    const std::vector<NetworkPlayerRecord> players = m_Players;
    for (const NetworkPlayerRecord& player : players)
    {
        // The excluded address is the original sender when a call is relayed. The group test looks
        // in the live list, so a player removed since the copy was made is skipped as well.
        if (player.address == excluded || player.excluded || !IsPlayerReceivingGroup(player.address, group))
            continue;
        if (player.relayedThroughProxy)
        {
            if (!m_Peer.ProxiedRPC(name, stream, m_ProxyAddress, &timestamp, Peer::kProxiedToClient, player.address))
                NetworkErrorLog("Couldn't send RPC function '%s' through proxy\n", name);
        }
        else if (!SendCall(name, stream, player.address, &timestamp))
            NetworkErrorLog("Couldn't send RPC function '%s'\n", name);
    }
}

// Keeps its own copy of the name and the data, because the caller's stream is gone by the time a
// new player connects.
void NetworkManager::BufferRPC(const char* name, int32_t senderID, const NetworkViewID& viewID, int32_t group,
                               const BitStream& stream)
{
    BufferedRPC buffered;
    buffered.name = name;
    buffered.viewID = viewID;
    buffered.senderID = senderID;
    buffered.group = group;
    buffered.bytes.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    // Stored beside the bytes because the last byte may be partly used: 13 bits take 2 bytes, and
    // a replay must not send the 3 spare bits as data.
    buffered.bitCount = stream.GetNumberOfBitsUsed();
    m_BufferedRPCs.push_back(std::move(buffered));
    NetworkInfoLog("Added RPC '%s' to buffer.", name);
}

// Receiving.

void NetworkManager::HandleRemoteCall(PeerEvent& event)
{
    BitStream stream(event.data.data(), static_cast<uint32_t>(event.data.size()), event.bitCount);
    // On the server this is always false, so the branches that set the player id or take a batch
    // have no effect there.
    const bool fromServer = m_PeerType == kClient && event.sender == m_ServerAddress;
    if (event.name == kRPCNetworkInitialization)
    {
        StatePacker reader(stream, true);
        int32_t playerID = -1;
        reader.Serialize(playerID);
        // Id 0 is the server's and -1 is unassigned, so a client takes only ids from 1 up. The
        // allocator is told as well, to keep both in step.
        if (fromServer && reader.NoErrors() && playerID > kServerPlayerID)
        {
            m_PlayerID = playerID;
            m_Allocator.SetOwnPlayerID(playerID);
        }
    }
    else if (event.name == kRPCRequestViewIDBatch)
    {
        const int32_t requester = GetPlayerIDForAddress(event.sender);
        // Turns away unknown senders, whose id is -1, along with the server's own id 0.
        if (m_PeerType != kServer || requester <= kServerPlayerID)
            return;
        BitStream reply;
        StatePacker writer(reply, false);
        // The batch is allocated under the requester's id, the owner that later instantiations by
        // that player are checked against.
        int32_t batch = static_cast<int32_t>(m_Allocator.AllocateBatch(requester));
        writer.Serialize(batch);
        if (!SendCall(kRPCSendViewIDBatch, reply, event.sender, nullptr))
            NetworkErrorLog("Couldn't send RPC function '%s'\n", kRPCSendViewIDBatch);
    }
    else if (event.name == kRPCSendViewIDBatch)
    {
        StatePacker reader(stream, true);
        // Starting at -1 means a batch number that was not filled in is refused.
        // TakeRequestedBatch is tested last, so an unreadable or foreign reply does not use up an
        // outstanding request.
        int32_t batch = -1;
        reader.Serialize(batch);
        // Only batches this client asked for are taken.
        if (fromServer && reader.NoErrors() && batch >= 0 && m_Allocator.TakeRequestedBatch())
        {
            m_Allocator.AddOwnBatch(static_cast<uint32_t>(batch));
            m_Allocator.FeedAvailableBatch(static_cast<uint32_t>(batch));
        }
    }
    else if (event.name == kRPCNetworkInstantiate)
        HandleInstantiateCall(event, stream);
    else
        HandleScriptCall(event, stream);
}

// Checks a received instantiation completely, runs it here and, on the server, relays and buffers
// it. An unknown sender is dropped without a log line.
void NetworkManager::HandleInstantiateCall(const PeerEvent& event, BitStream& stream)
{
    const int32_t senderID = GetPlayerIDForAddress(event.sender);
    if (senderID < 0)
        return;
    // This first read serves the checks alone; DoInstantiate decodes the same stream again for
    // itself.
    InstantiatePayload payload;
    if (!ReadInstantiatePayload(stream, payload))
    {
        NetworkErrorLog("Network.Instantiate from %s could not be read.", event.sender.ToString().c_str());
        return;
    }
    // Refused before it is relayed or buffered, so no other peer gets it either.
    if (!IsFinitePlacement(payload.position, payload.rotation))
    {
        NetworkErrorLog("Network.Instantiate from %s refused: its position or rotation is not finite.",
                        event.sender.ToString().c_str());
        return;
    }
    // Each peer instantiates only with ids that belong to whoever sent the call.
    for (const NetworkViewID& id : payload.viewIDs)
    {
        if (m_Allocator.FindOwner(id) != senderID)
        {
            NetworkErrorLog("Network.Instantiate from %s refused: view id %s is not the sender's.",
                            event.sender.ToString().c_str(), id.ToString().c_str());
            return;
        }
    }
    // The checks have consumed the stream, so DoInstantiate would find nothing to read without
    // this.
    stream.ResetReadPointer();
    DoInstantiate(stream, event.sender, event.timestamp);
    if (m_PeerType == kServer)
    {
        // The sender is left out because it made its own clone in Instantiate. The relay and the
        // buffering don't depend on whether the clone could be made here.
        SendRPCToPlayers(event.name.c_str(), stream, event.sender, event.timestamp, payload.group);
        BufferRPC(event.name.c_str(), senderID, payload.viewIDs.empty() ? NetworkViewID() : payload.viewIDs.front(),
                  payload.group, stream);
    }
}

void NetworkManager::HandleScriptCall(const PeerEvent& event, BitStream& stream)
{
    // The id of the target view comes first in the stream, ahead of the method's arguments.
    NetworkViewID viewID;
    if (!viewID.Read(stream))
        return;
    NetworkView* view = FindView(viewID);
    GameObject* gameObject = view != nullptr ? view->GetGameObject() : nullptr;
    if (gameObject == nullptr)
    {
        NetworkErrorLog("Could not find the network view %s that RPC '%s' was sent to.", viewID.ToString().c_str(),
                        event.name.c_str());
        return;
    }
    ScriptingClassPtr rpcAttribute = GetScriptingManager().GetCommonClasses().rpc;
    // Remembers where the arguments begin, just after the view id, so that each behaviour can read
    // them from the start.
    const uint32_t argumentsStart = stream.GetReadOffset();
    // Behaviours are found again by id after every call: a script may destroy objects.
    std::vector<InstanceID> behaviours;
    for (int index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        if (gameObject->GetComponentClassIDAtIndex(index) == ScriptBehaviour::kClassID)
            behaviours.push_back(gameObject->GetComponentAtIndex(index)->GetInstanceID());
    }
    bool ran = false;
    for (InstanceID behaviourID : behaviours)
    {
        Object* object = FindObjectInMap(behaviourID);
        if (object == nullptr)
            continue;
        ScriptBehaviour& behaviour = static_cast<ScriptBehaviour&>(*object);
        ScriptingClassPtr klass = behaviour.GetScriptClass();
        if (klass == nullptr || behaviour.GetInstance() == nullptr)
            continue;
        ScriptingMethodHandle method =
            ScriptingFindMethod(klass, event.name.c_str(), -1, kScriptingMethodInstanceOnly);
        // Only methods marked as remote calls may be run from the network.
        if (method.IsEmpty() || rpcAttribute == nullptr || !ScriptingMethodHasAttribute(method, rpcAttribute))
            continue;
        // Several behaviours may have a method of this name. Without going back, the second would
        // start reading where the first one stopped.
        stream.SetReadOffset(argumentsStart);
        InvokeRPCMethod(*this, behaviour, method, stream, event.sender, viewID, event.timestamp, behaviour);
        ran = true;
    }
    // The game object's name is read only when no method ran, so no script called from here can
    // have destroyed the object before this line.
    if (!ran)
        NetworkErrorLog("RPC '%s' found no method marked as RPC in the scripts of '%s'.", event.name.c_str(),
                        gameObject->GetName());
}

// Instantiation on every peer.

Object* NetworkManager::Instantiate(Object& prefab, int32_t group, const Vector3f& position,
                                    const Quaternionf& rotation)
{
    // Everything that can be refused is refused before the call is sent, so a failed check leaves
    // the other peers unaware of it.
    if (m_PeerType == kDisconnected)
    {
        NetworkErrorLog("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    GameObject* prefabObject = nullptr;
    uint8_t componentIndex = kWholeGameObject;
    if (prefab.GetClassID() == GameObject::kClassID)
        prefabObject = static_cast<GameObject*>(&prefab);
    else if (IsDerivedFrom(prefab.GetClassID(), Component::kClassID))
    {
        prefabObject = static_cast<Component&>(prefab).GetGameObject();
        // Names the component by its position in the prefab. The receiver looks up the same
        // position in its own copy, so the prefab's components must be in the same order on all
        // peers.
        if (prefabObject != nullptr)
            componentIndex = static_cast<uint8_t>(prefabObject->GetComponentIndex(static_cast<Component*>(&prefab)));
    }
    if (prefabObject == nullptr)
    {
        NetworkErrorLog("The prefab '%s' reference must be a component or game object.", prefab.GetName());
        return nullptr;
    }
    // Only prefabs given to RegisterNetworkPrefab can be sent. The asset id travels because an
    // instance id has a meaning only within its own process.
    const auto asset = m_PrefabToAsset.find(prefabObject->GetInstanceID());
    if (asset == m_PrefabToAsset.end())
    {
        NetworkErrorLog("The object %s must be a prefab in the project view.", prefabObject->GetName());
        return nullptr;
    }
    if (!IsFinitePlacement(position, rotation))
    {
        NetworkErrorLog("Failed Network.Instantiate because the position or rotation of %s is not finite.",
                        prefabObject->GetName());
        return nullptr;
    }

    InstantiatePayload payload;
    payload.group = group;
    payload.assetID = asset->second;
    payload.componentIndex = componentIndex;
    payload.position = position;
    payload.rotation = rotation;
    // Reserves one empty entry for each network view; a prefab with three views needs three ids.
    // The loop below then fills the entries.
    if (Transform* root = RootTransformOf(*prefabObject))
    {
        WalkHierarchyComponents(*root, [&](Component& component) {
            if (IsNetworkView(component))
                payload.viewIDs.push_back(NetworkViewID());
        });
    }
    for (NetworkViewID& id : payload.viewIDs)
    {
        id = AllocateViewID();
        // The allocation logged why; views without an id would clash on every peer.
        if (id.IsZero())
            return nullptr;
    }

    BitStream stream;
    StatePacker writer(stream, false);
    // The count goes out with the head and the ids follow it, the order ReadInstantiatePayload
    // expects.
    int32_t idCount = static_cast<int32_t>(payload.viewIDs.size());
    SerializePayloadHead(writer, payload, idCount);
    for (NetworkViewID& id : payload.viewIDs)
        writer.Serialize(id);
    if (!writer.NoErrors())
    {
        NetworkErrorLog("Failed Network.Instantiate because a view id cannot be sent.");
        return nullptr;
    }
    // Sent before the local clone is made, so calls that its scripts send while waking up follow
    // the instantiation and don't precede it.
    SendRPC(kRPCNetworkInstantiate, 6, stream, payload.viewIDs.empty() ? NetworkViewID() : payload.viewIDs.front(),
            group);
    // The local clone is built from the bytes that were sent, so this peer takes the same path as
    // the receivers.
    stream.ResetReadPointer();
    return DoInstantiate(stream, GetOwnAddress(), GetNetworkTime());
}

// Builds the clone from a payload, for the peer that asked and for those that receive the call.
// The stream must stand at the start of the payload. The order matters: clone, assign view ids,
// wake the objects, then call the scripts' instantiation handlers.
Object* NetworkManager::DoInstantiate(BitStream& stream, const SystemAddress& sender, uint64_t timestamp)
{
    InstantiatePayload payload;
    if (!ReadInstantiatePayload(stream, payload))
    {
        NetworkErrorLog("Network.Instantiate on the receiving client failed because its data could not be read.");
        return nullptr;
    }
    if (!IsFinitePlacement(payload.position, payload.rotation))
    {
        NetworkErrorLog("Network.Instantiate on the receiving client failed because its position or rotation is "
                        "not finite.");
        return nullptr;
    }
    const auto asset = m_AssetToPrefab.find(payload.assetID);
    if (asset == m_AssetToPrefab.end())
    {
        NetworkErrorLog("Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                        "project");
        return nullptr;
    }
    Object* prefabObject = FindObjectInMap(asset->second);
    // The registered prefab is looked up by instance id and may no longer exist.
    if (prefabObject == nullptr || prefabObject->GetClassID() != GameObject::kClassID)
    {
        NetworkErrorLog("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    GameObject& prefab = static_cast<GameObject&>(*prefabObject);
    Object* source = &prefab;
    if (payload.componentIndex != kWholeGameObject)
    {
        // The index comes from the sender and is checked against the local prefab: with three
        // components, 0 to 2 are accepted.
        if (payload.componentIndex >= prefab.GetComponentCount())
        {
            NetworkErrorLog("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = prefab.GetComponentAtIndex(payload.componentIndex);
        if (source == nullptr)
            return nullptr;
    }

    TempRemapTable clonedObjects;
    Object* clone = InstantiateObjectImpl(*source, payload.position, payload.rotation, clonedObjects);
    if (clone == nullptr)
        return nullptr;
    // Waking the clone runs scripts that may destroy it, so from there on it is found through this
    // id and not through the pointer.
    const InstanceID cloneID = clone->GetInstanceID();
    Transform* root = RootTransformOf(*clone);
    size_t nextID = 0;
    bool missing = false;
    if (root != nullptr)
    {
        WalkHierarchyComponents(*root, [&](Component& component) {
            if (!IsNetworkView(component) || missing)
                return;
            // The prefab here has more views than ids were sent. The walk goes on, but the
            // remaining views are left as they are.
            if (nextID == payload.viewIDs.size())
            {
                missing = true;
                return;
            }
            NetworkView& view = static_cast<NetworkView&>(component);
            view.SetNetworkManager(this);
            view.SetViewID(payload.viewIDs[nextID++]);
        });
    }
    // Also catches spare ids: two views and three ids end with nextID at 2. A mismatch is logged,
    // and the clone is still woken and returned.
    if (missing || nextID != payload.viewIDs.size())
        NetworkErrorLog("Network.Instantiate received non-matching number of view id's as contained in prefab");

    // Comes after the ids are assigned, so scripts that run while waking find their network views
    // ready to use.
    AwakeAndActivateClonedObjects(clonedObjects);

    std::vector<InstanceID> behaviours;
    // The root is fetched again because the clone may have been destroyed while waking; the list
    // then stays empty.
    if (Object* awoken = FindObjectInMap(cloneID); awoken != nullptr && (root = RootTransformOf(*awoken)) != nullptr)
    {
        WalkHierarchyComponents(*root, [&](Component& component) {
            if (component.GetClassID() == ScriptBehaviour::kClassID)
                behaviours.push_back(component.GetInstanceID());
        });
    }
    for (InstanceID behaviourID : behaviours)
    {
        Object* object = FindObjectInMap(behaviourID);
        // A handler called earlier in this loop may have destroyed this behaviour.
        if (object == nullptr)
            continue;
        ScriptBehaviour& behaviour = static_cast<ScriptBehaviour&>(*object);
        if (behaviour.GetInstance() == nullptr)
        {
            NetworkErrorLog("Network instantiated object, %s, has a missing script component attached",
                            behaviour.GetName());
            continue;
        }
        ScriptingMethodHandle method = behaviour.GetMethod(kSlotOnNetworkInstantiate);
        // The handler is optional, so a script without one is passed over silently.
        if (method.IsEmpty())
            continue;
        BitStream noArguments;
        InvokeRPCMethod(*this, behaviour, method, noArguments, sender, NetworkViewID(), timestamp, behaviour);
    }
    // Looked up once more, so the caller gets null if a handler destroyed the clone.
    return FindObjectInMap(cloneID);
}

// Fills both directions: Instantiate goes from prefab to asset id, DoInstantiate from asset id to
// the local prefab. Each peer has to register the prefab under the same asset id before a call for
// it arrives.
void NetworkManager::RegisterNetworkPrefab(const NetworkAssetID& assetID, GameObject& prefab)
{
    m_AssetToPrefab[assetID] = prefab.GetInstanceID();
    m_PrefabToAsset[prefab.GetInstanceID()] = assetID;
}
