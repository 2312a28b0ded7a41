/*
 * Runs a server manager and its clients in one process over loopback sockets, and checks what each
 * peer holds after view id requests, instantiations and script calls. Calls sent with SendRPC take
 * effect on the other side only while the fixture's Pump updates the managers, so a test sends,
 * pumps until a visible result appears, then compares. Hero::s_Calls is shared by the clones of
 * all peers, so one list mixes what client and server ran, and tests clear it before the part they
 * measure. Error paths are checked through counts of console messages, and payloads are built by
 * hand where Network.Instantiate itself would not send them.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/NetworkPeer/NetworkString.h"
#include "Platform/ScriptRuntime/InternalCalls/NetworkCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/network/NetworkBindings.h"
#include "Runtime/network/NetworkView.h"
#include "Runtime/network/StatePacker.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/network/NetworkTestClasses.h"
#include "Tests/Support/ScriptExceptionText.h"

using namespace NetworkTests;
using NetworkCalls = std::vector<std::string>;

namespace NetworkLoopbackTestHelpers
{
// The network views of a clone, depth first.
std::vector<NetworkView*> ViewsOf(Object* clone)
{
    // Null and objects of another class give an empty list. The class check has to come before the
    // cast to GameObject further down.
    std::vector<NetworkView*> views;
    if (clone == nullptr || clone->GetClassID() != GameObject::kClassID)
        return views;
    // A std::function rather than a plain lambda, because the walk calls itself by name for the
    // children.
    std::function<void(Transform&)> walk = [&](Transform& transform) {
        GameObject* gameObject = transform.GetGameObject();
        for (int index = 0; index < gameObject->GetComponentCount(); ++index)
        {
            // An object's own views are added before those of its children, so for the hero prefab
            // index 0 is the root's view and index 1 the child's.
            if (gameObject->GetComponentClassIDAtIndex(index) == NetworkView::kClassID)
                views.push_back(static_cast<NetworkView*>(gameObject->GetComponentAtIndex(index)));
        }
        for (int child = 0; child < transform.GetChildrenCount(); ++child)
            walk(transform.GetChild(child));
    };
    walk(*static_cast<GameObject*>(clone)->QueryComponent<Transform>());
    return views;
}

// A script call's stream: the view id, then the arguments.
BitStream& StartCall(BitStream& stream, NetworkViewID id)
{
    // An allocated id up to 16383 takes 16 bits, so the arguments that follow start on a byte
    // boundary.
    id.Write(stream);
    return stream;
}

// What Network.Instantiate sends: group 0, asset id, component index, place and turn (origin and
// identity unless given), ids.
void WriteInstantiatePayload(BitStream& stream, const NetworkAssetID& asset, unsigned char componentIndex,
                             std::vector<NetworkViewID> ids, Vector3f position = Vector3f(),
                             Quaternionf rotation = Quaternionf())
{
    // Plain mode: values go out whole, without change bits or tags. The order of these calls is
    // therefore the format, and it must stay the order in which DoInstantiate reads.
    StatePacker writer(stream, false);
    int32_t group = 0;
    writer.Serialize(group);
    for (uint32_t word : asset)
    {
        // Serialize takes a signed int by reference, so each word is copied into one first. The 32
        // bits stay the same.
        int32_t value = static_cast<int32_t>(word);
        writer.Serialize(value);
    }
    // The tests pass 255 to mean the whole object rather than one of its components.
    writer.Serialize(componentIndex);
    writer.Serialize(position, 0.0f);
    writer.Serialize(rotation, 0.0f);
    // The count goes ahead of the ids because nothing else marks where the list ends. It is taken
    // from the list itself, so a payload with a false count has to be written by hand.
    int32_t count = static_cast<int32_t>(ids.size());
    writer.Serialize(count);
    for (NetworkViewID& id : ids)
        writer.Serialize(id);
}

int CountCalls(const std::string& prefix)
{
    // rfind with position 0 can match only at the start of the string, so this is a prefix test:
    // "Jump" counts "Jump 1 2" but not a call that has the word further in.
    return static_cast<int>(std::count_if(Hero::s_Calls.begin(), Hero::s_Calls.end(),
                                          [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}
}

using namespace NetworkLoopbackTestHelpers;

// Follows one id request through both peers: the failed allocation sends it, pumping lets the
// server answer, and then both sides are asked who owns the ids.
TEST_F(NetworkLoopbackTest, ClientAsksForTwoBatchesAndTheServerRecordsItAsTheirOwner)
{
    NetworkManager& client = ConnectClient();
    EXPECT_EQ(client.GetPeerType(), NetworkManager::kClient);
    EXPECT_EQ(client.GetPlayerID(), 1);

    // Nothing is available yet: two batches are asked for and this id fails.
    EXPECT_TRUE(client.AllocateViewID().IsZero());
    // The count of requested batches falls back to 0 once the answers are in, which is what the
    // pump below waits for.
    EXPECT_EQ(client.GetViewIDAllocator().GetRequestedBatches(), 2);
    EXPECT_EQ(CountInConsole("Failed to allocate view id because no NetworkView's were available"), 1);
    ASSERT_TRUE(Pump([&] { return client.GetViewIDAllocator().GetRequestedBatches() == 0; }));

    // Batch 0 starts at 1; batch 1 follows at 50.
    NetworkViewID first = client.AllocateViewID();
    EXPECT_EQ(first, NetworkViewID::Allocated(1));
    // Id 0 is the zero id, so batch 0 holds only 1 to 49. One is taken already and these 48 use up
    // the rest, which makes the next id the first of batch 1.
    for (int i = 0; i < 48; ++i)
        client.AllocateViewID();
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(50));
    EXPECT_EQ(m_Server->GetViewIDOwner(first), client.GetPlayerID());
    // Id 99 is the last of batch 1 and was never handed out. It still has an owner, because
    // ownership is recorded for whole batches.
    EXPECT_EQ(m_Server->GetViewIDOwner(NetworkViewID::Allocated(99)), client.GetPlayerID());
    EXPECT_TRUE(client.WasViewIDAllocatedByMe(first));

    // The server's own ids come from the batches after them.
    const NetworkViewID serverID = m_Server->AllocateViewID();
    // The client holds batches 0 and 1, ids up to 99, so the server's first batch is number 2 and
    // starts at 2 * 50 = 100.
    EXPECT_EQ(serverID, NetworkViewID::Allocated(100));
    EXPECT_EQ(m_Server->GetViewIDOwner(serverID), 0);
    // Owner 0 is the server. The client answers 0 for an id outside its own batches, and a scene
    // id belongs to the server without any batch.
    EXPECT_EQ(client.GetViewIDOwner(serverID), 0);
    EXPECT_EQ(m_Server->GetViewIDOwner(NetworkViewID::Scene(0, 3)), 0);
}

TEST_F(NetworkLoopbackTest, InstantiateClonesWithTheSameIdsOnBothPeersAndRefusesForgedIds)
{
    NetworkManager& client = ConnectClient();
    // MakePrefab registers the prefab with the managers that exist at that moment, so the client
    // has to be connected first.
    GameObject& prefab = MakePrefab();
    // This call returns no id. It is made for the batch request it triggers, so that Instantiate
    // below finds ids ready.
    client.AllocateViewID();
    ASSERT_TRUE(Pump([&] { return client.GetViewIDAllocator().GetRequestedBatches() == 0; }));
    Hero::s_Calls.clear();

    // The local clone is made inside this call, before any pumping, so the checks that follow
    // concern the client alone.
    Object* clientClone = client.Instantiate(prefab, 0, Vector3f(1, 2, 3), Quaternionf());
    ASSERT_NE(clientClone, nullptr);
    m_Made.push_back(clientClone->GetInstanceID());
    EXPECT_STREQ(clientClone->GetName(), "HeroPrefab(Clone)");
    const std::vector<NetworkView*> clientViews = ViewsOf(clientClone);
    ASSERT_EQ(clientViews.size(), 2u);
    // The ids come in hierarchy order: root first, then the child.
    EXPECT_EQ(clientViews[0]->GetViewID(), NetworkViewID::Allocated(1));
    EXPECT_EQ(clientViews[1]->GetViewID(), NetworkViewID::Allocated(2));
    EXPECT_EQ(clientViews[0]->GetOwnerAddress(), client.GetOwnAddress());
    // The sender instantiates through the receiver's path and sees itself as the sender.
    EXPECT_EQ(Hero::s_Calls, (NetworkCalls{"OnNetworkInstantiate 1 0"}));

    // Waits for the child's id. The client's clone has the same ids, but FindView is asked of the
    // server's manager, so only the server's own clone can satisfy it.
    ASSERT_TRUE(Pump([&] { return m_Server->FindView(NetworkViewID::Allocated(2)) != nullptr; }));
    NetworkView* serverRoot = m_Server->FindView(NetworkViewID::Allocated(1));
    ASSERT_NE(serverRoot, nullptr);
    GameObject* serverClone = serverRoot->GetGameObject();
    ASSERT_NE(serverClone, nullptr);
    m_Made.push_back(serverClone->GetInstanceID());
    EXPECT_EQ(ViewsOf(serverClone)[1]->GetViewID(), NetworkViewID::Allocated(2));
    EXPECT_EQ(serverRoot->GetOwnerAddress(), client.GetOwnAddress());
    EXPECT_EQ(serverClone->QueryComponent<Transform>()->GetPosition().z, 3.0f);
    // Two equal entries, one from each peer's clone: both name player 1 as the sender.
    EXPECT_EQ(Hero::s_Calls, (NetworkCalls{"OnNetworkInstantiate 1 0", "OnNetworkInstantiate 1 0"}));
    // The server keeps it for players who join later.
    ASSERT_EQ(m_Server->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(m_Server->GetBufferedRPCs()[0].senderID, 1);

    // A client sending the server's own ids: nothing is cloned.
    const NetworkViewID serverIDs[] = {m_Server->AllocateViewID(), m_Server->AllocateViewID()};
    BitStream forged;
    WriteInstantiatePayload(forged, kHeroAsset, 255, {serverIDs[0], serverIDs[1]});
    client.SendRPC(kRPCNetworkInstantiate, 0, forged, serverIDs[0], 0);
    // A refusal leaves no object to wait for, so the console message is the sign that the server
    // has handled the payload. Only then do the unchanged counts below prove anything.
    ASSERT_TRUE(Pump([&] { return CountInConsole("is not the sender's") == 1; }));
    EXPECT_EQ(m_Server->FindView(serverIDs[0]), nullptr);
    EXPECT_EQ(CountCalls("OnNetworkInstantiate"), 2);
    EXPECT_EQ(m_Server->GetBufferedRPCs().size(), 1u);

    // A player joining later gets the buffered instantiation.
    NetworkManager& late = ConnectClient(&prefab);
    EXPECT_EQ(late.GetPlayerID(), 2);
    ASSERT_TRUE(Pump([&] { return late.FindView(NetworkViewID::Allocated(2)) != nullptr; }));
    GameObject* lateClone = late.FindView(NetworkViewID::Allocated(1))->GetGameObject();
    ASSERT_NE(lateClone, nullptr);
    m_Made.push_back(lateClone->GetInstanceID());
    // Relayed by the server, so the server is the sender there.
    EXPECT_EQ(Hero::s_Calls.back(), "OnNetworkInstantiate 0 0");
}

// Sends five calls to the server's hero, of which two are valid, and tells the outcomes apart by
// the recorded calls and by one console message for each refusal.
TEST_F(NetworkLoopbackTest, ScriptCallsRunOnlyMarkedMethodsWithMatchingParameters)
{
    NetworkManager& client = ConnectClient();
    GameObject& prefab = MakePrefab();
    client.AllocateViewID();
    ASSERT_TRUE(Pump([&] { return client.GetViewIDAllocator().GetRequestedBatches() == 0; }));
    Object* clone = client.Instantiate(prefab, 0, Vector3f(), Quaternionf());
    ASSERT_NE(clone, nullptr);
    m_Made.push_back(clone->GetInstanceID());
    // The hero script sits on the root, so calls are addressed to the root's view, the first in
    // depth-first order.
    const NetworkViewID heroID = ViewsOf(clone)[0]->GetViewID();
    ASSERT_TRUE(Pump([&] { return m_Server->FindView(heroID) != nullptr; }));
    m_Made.push_back(m_Server->FindView(heroID)->GetGameObject()->GetInstanceID());
    Hero::s_Calls.clear();

    BitStream setScore;
    {
        // The arguments follow the id in the order SetScore declares them: the int, then the
        // string. Packer and EncodeString append to the same stream, so they must not change
        // places.
        StartCall(setScore, heroID);
        StatePacker writer(setScore, false);
        int32_t score = 7;
        writer.Serialize(score);
        EncodeString("Tobbin", setScore);
    }
    client.SendRPC("SetScore", 0, setScore, heroID, 0);
    BitStream unmarked;
    {
        // The argument matches the declaration of Unmarked, so the missing RPC attribute is the
        // only ground for refusing the call.
        StartCall(unmarked, heroID);
        StatePacker writer(unmarked, false);
        int32_t value = 1;
        writer.Serialize(value);
    }
    client.SendRPC("Unmarked", 0, unmarked, heroID, 0);
    // An int array claiming a million elements in 20 bytes of arguments.
    BitStream jump;
    {
        StartCall(jump, heroID);
        StatePacker writer(jump, false);
        // The count takes 4 bytes and 16 follow, room for four ints, where a million would need
        // 4,000,000 bytes.
        int32_t count = 1000000;
        writer.Serialize(count);
        jump.WriteBytes("0123456789abcdef", 16);
    }
    client.SendRPC("Jump", 0, jump, heroID, 0);
    BitStream dash;
    {
        StartCall(dash, heroID);
        // Dash takes a double, and eight bytes is the size of one, so the call is not refused for
        // want of data.
        dash.WriteBytes("01234567", 8);
    }
    client.SendRPC("Dash", 0, dash, heroID, 0);
    // A well-formed array still arrives.
    BitStream smallJump;
    {
        StartCall(smallJump, heroID);
        StatePacker writer(smallJump, false);
        int32_t count = 2;
        writer.Serialize(count);
        // The ints 1 and 2, low byte first. The length is given because the text contains zero
        // bytes.
        smallJump.WriteBytes("\1\0\0\0\2\0\0\0", 8);
    }
    client.SendRPC("Jump", 0, smallJump, heroID, 0);

    // This call was sent last and calls arrive in order, so once it has run the four before it
    // have been dealt with. The lone "Jump" also shows that the oversized array never reached the
    // method.
    ASSERT_TRUE(Pump([&] { return CountCalls("Jump") == 1; }));
    EXPECT_EQ(Hero::s_Calls, (NetworkCalls{"SetScore 7 Tobbin", "Jump 1 2"}));
    EXPECT_EQ(CountInConsole("Failed to invoke arriving RPC method because the parameters didn't match the function "
                             "declaration. 'Jump' of 'Hero'."),
              1);
    EXPECT_EQ(CountInConsole("'Dash' of 'Hero'."), 1);
    EXPECT_EQ(CountInConsole("RPC 'Unmarked' found no method marked as RPC"), 1);
}

// A bare UDP socket plays the proxy, so the test can look at the raw datagram the client sends
// instead of having it forwarded.
TEST_F(NetworkLoopbackTest, ProxiedCallsGoToTheProxyForTheServer)
{
    NetworkManager& client = ConnectClient();
    const int proxy = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(proxy, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port is still zero from the initializer, so the system picks a free one. getsockname
    // then writes the chosen port back into the same struct, for SetProxy to use.
    ASSERT_EQ(bind(proxy, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    getsockname(proxy, reinterpret_cast<sockaddr*>(&address), &length);
    // SystemAddress takes host byte order, hence the conversion of both fields.
    client.SetProxy(true, SystemAddress(ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)));

    BitStream call;
    // No view with this id exists on either side. That does not matter, as nothing runs the call.
    StartCall(call, NetworkViewID::Allocated(2));
    client.SendRPC("SetScore", 0, call, NetworkViewID::Allocated(2), 0);
    // recv alone would block for good if nothing came, so poll limits the wait to a second. No
    // manager is updated in between: the datagram has to leave with SendRPC.
    pollfd entry{proxy, POLLIN, 0};
    ASSERT_GT(poll(&entry, 1, 1000), 0);
    uint8_t datagram[2048];
    const ssize_t size = recv(proxy, datagram, sizeof(datagram), 0);
    close(proxy);
    // The last byte read below is at index 7, so a shorter datagram must stop the test here.
    ASSERT_GE(size, 8);
    EXPECT_EQ(datagram[1], 133);
    // The server's address, high byte first: 127, 0, 0, 1 becomes 0x7F000001. The casts keep the
    // shift by 24 unsigned, because a plain byte would be promoted to a signed int.
    const uint32_t host = static_cast<uint32_t>(datagram[2]) << 24 | static_cast<uint32_t>(datagram[3]) << 16 |
                          static_cast<uint32_t>(datagram[4]) << 8 | datagram[5];
    const uint16_t port = static_cast<uint16_t>(datagram[6] << 8 | datagram[7]);
    EXPECT_EQ(SystemAddress(host, port), m_Server->GetOwnAddress());
}

// Goes through the reasons for which Instantiate and DoInstantiate give up, then makes one clone
// from a prefab that has no views.
TEST_F(NetworkLoopbackTest, InstantiateNeedsAConnectionAndARegisteredPrefab)
{
    // Created before the prefab, so the prefab is registered with it too and the missing
    // connection is the only thing wrong.
    NetworkManager& idle = MakeManager();
    GameObject& prefab = MakePrefab();
    EXPECT_EQ(idle.Instantiate(prefab, 0, Vector3f(), Quaternionf()), nullptr);
    EXPECT_EQ(CountInConsole("Failed Network.Instantiate because we are not connected."), 1);

    GameObject& stranger = MakeGameObject("Stranger");
    EXPECT_EQ(m_Server->Instantiate(stranger, 0, Vector3f(), Quaternionf()), nullptr);
    EXPECT_EQ(CountInConsole("The object Stranger must be a prefab in the project view."), 1);

    // Payloads the receiving side cannot honour.
    const struct
    {
        NetworkAssetID asset;
        unsigned char componentIndex;
        std::vector<NetworkViewID> ids;
        const char* error;
        bool clones;
    } refused[] = {
        {{5, 5, 5, 5}, 255, {}, "because the asset couldn't be found in the project", false},
        {kHeroAsset, 9, {}, "Network.Instantiate component index is out of bounds.", false},
        {kHeroAsset, 255, {NetworkViewID::Allocated(400)},
         "Network.Instantiate received non-matching number of view id's as contained in prefab", true},
    };
    for (const auto& c : refused)
    {
        BitStream payload;
        WriteInstantiatePayload(payload, c.asset, c.componentIndex, c.ids);
        // Called directly on the payload, so the receiving code is tested without the transport or
        // a second peer.
        Object* result = m_Server->DoInstantiate(payload, m_Server->GetOwnAddress(), 0);
        // One id for a prefab with two views is logged as an error, yet the clone is still made.
        // The other two cases return null.
        EXPECT_EQ(result != nullptr, c.clones) << c.error;
        if (result != nullptr)
            m_Made.push_back(result->GetInstanceID());
        EXPECT_EQ(CountInConsole(c.error), 1) << c.error;
    }
    // A count larger than the ids the bits could hold is refused before anything is read.
    BitStream forgedCount;
    {
        StatePacker writer(forgedCount, false);
        // Group 0 followed by the four words of the hero asset, so the reader finds a real prefab
        // and gets as far as the count.
        int32_t head[5] = {0, 1, 2, 3, 4};
        for (int32_t& value : head)
            writer.Serialize(value);
        unsigned char wholeObject = 255;
        writer.Serialize(wholeObject);
        // Three floats of position and four of rotation. In plain mode, single floats give the
        // same bits as the vector and the quaternion would.
        float zeros[7] = {};
        for (float& value : zeros)
            writer.Serialize(value, 0.0f);
        // The stream ends right after this count, so not one of the million ids is there.
        int32_t count = 1000000;
        writer.Serialize(count);
    }
    EXPECT_EQ(m_Server->DoInstantiate(forgedCount, m_Server->GetOwnAddress(), 0), nullptr);
    EXPECT_EQ(CountInConsole("failed because its data could not be read"), 1);

    // A prefab without views: no ids, and the server's own clone.
    GameObject& plain = MakeGameObject("Plain");
    m_Server->RegisterNetworkPrefab({9, 9, 9, 9}, plain);
    Object* clone = m_Server->Instantiate(plain, 0, Vector3f(), Quaternionf());
    ASSERT_NE(clone, nullptr);
    m_Made.push_back(clone->GetInstanceID());
    // Exactly one entry, from the clone just made: none of the attempts above was buffered. Its
    // view id is zero because the prefab has no view to name.
    ASSERT_EQ(m_Server->GetBufferedRPCs().size(), 1u);
    EXPECT_TRUE(m_Server->GetBufferedRPCs()[0].viewID.IsZero());
}

TEST_F(NetworkLoopbackTest, InstantiateRefusesAPlaceOrTurnThatIsNotFinite)
{
    NetworkManager& client = ConnectClient();
    GameObject& prefab = MakePrefab();
    const float nan = std::nanf("");
    const float infinity = std::numeric_limits<float>::infinity();

    // Sent: nothing is made, no id is taken, nothing is sent or buffered.
    const struct
    {
        // Each entry has a single bad value in a different place, two in the position and two in
        // the rotation, so checking only one component or only for NaN would let some through.
        Vector3f position;
        Quaternionf rotation;
    } places[] = {
        {Vector3f(nan, 0, 0), Quaternionf()},
        {Vector3f(0, 0, -infinity), Quaternionf()},
        {Vector3f(1, 2, 3), Quaternionf(0, nan, 0, 1)},
        {Vector3f(1, 2, 3), Quaternionf(0, 0, 0, infinity)},
    };
    for (const auto& place : places)
        EXPECT_EQ(m_Server->Instantiate(prefab, 0, place.position, place.rotation), nullptr);
    EXPECT_EQ(
        CountInConsole("Failed Network.Instantiate because the position or rotation of HeroPrefab is not finite."),
        4);
    EXPECT_TRUE(m_Server->GetBufferedRPCs().empty());
    // The client never asked for ids here, so the server's first batch is batch 0. Getting id 1
    // shows that the four refused attempts used none.
    EXPECT_EQ(m_Server->AllocateViewID(), NetworkViewID::Allocated(1));

    // Received: a payload that would place the clone at no place is not cloned.
    BitStream received;
    // The empty id list does not fit the prefab's two views either. The last check of this test
    // finds no message about that, so the place is checked before the ids are matched.
    WriteInstantiatePayload(received, kHeroAsset, 255, {}, Vector3f(0, infinity, 0));
    EXPECT_EQ(m_Server->DoInstantiate(received, m_Server->GetOwnAddress(), 0), nullptr);
    EXPECT_EQ(CountInConsole("failed because its position or rotation is not finite."), 1);

    // From a peer: refused before the server clones, relays or buffers it.
    BitStream sent;
    WriteInstantiatePayload(sent, kHeroAsset, 255, {}, Vector3f(), Quaternionf(nan, 0, 0, 1));
    client.SendRPC(kRPCNetworkInstantiate, 0, sent, NetworkViewID(), 0);
    // This text differs from the one DoInstantiate logged above, so the count covers only the
    // refusal of the client's message.
    ASSERT_TRUE(Pump([&] { return CountInConsole("refused: its position or rotation is not finite.") == 1; }));
    EXPECT_TRUE(m_Server->GetBufferedRPCs().empty());
    EXPECT_EQ(CountInConsole("non-matching number of view id's"), 0);
}

TEST_F(NetworkLoopbackTest, LogLevelsDecideWhatIsLogged)
{
    // Level 0: errors only; level 1 adds information, level 2 verbose lines.
    for (int level : {0, 1, 2})
    {
        // The level is part of each text, so lines logged in one round are not counted in another.
        m_Server->SetDebugLevel(level);
        m_Server->NetworkErrorLog("error at %d", level);
        m_Server->NetworkInfoLog("info at %d", level);
        m_Server->NetworkVerboseLog("verbose at %d", level);
        EXPECT_EQ(CountInConsole("error at " + std::to_string(level)), 1);
        // Level 0 logs the error alone, level 1 the error and the information, level 2 all three.
        EXPECT_EQ(CountInConsole("info at " + std::to_string(level)), level >= 1 ? 1 : 0);
        EXPECT_EQ(CountInConsole("verbose at " + std::to_string(level)), level >= 2 ? 1 : 0);
    }
}

TEST_F(NetworkLoopbackTest, TheScriptBindingUsesTheManagerInItsSlot)
{
    // The calls made through CallEngine below belong to these groups, so they are registered
    // first.
    RegisterInternalCallGroups(GetNetworkBindingGroups());
    GameObject& prefab = MakePrefab();
    ScriptObject* prefabWrapper = GetScriptingWrapper(&prefab);
    const RevazErevav::Vector3 position{0, 1, 0};
    const RevazErevav::Quaternion rotation{0, 0, 0, 1};

    // No manager in the slot: null, but a missing prefab still raises.
    ASSERT_EQ(GetNetworkManager(), nullptr);
    // The prefab is valid here, so null can only come from the empty slot. The next check passes
    // no prefab and expects the exception although the slot is still empty.
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Network::INTERNAL_CALL_Instantiate>(prefabWrapper, position, rotation, 0), nullptr);
    EXPECT_EQ(RaisedBy([&] {
                  RevazErevav::CallEngine<InternalCalls::Network::INTERNAL_CALL_Instantiate>(nullptr, position, rotation, 0);
              }),
              "System.NullReferenceException: ");

    // The old manager goes back right after the call and before the assertions. A failing ASSERT
    // leaves the test at once, and the slot would then keep a server that TearDown destroys.
    Object* previous = GetManagerFromContext(kNetworkManagerSlot);
    SetManagerInContext(kNetworkManagerSlot, m_Server);
    ScriptObject* clone = RevazErevav::CallEngine<InternalCalls::Network::INTERNAL_CALL_Instantiate>(prefabWrapper, position, rotation, 0);
    SetManagerInContext(kNetworkManagerSlot, previous);
    ASSERT_NE(clone, nullptr);
    Object* engineClone = static_cast<Object*>(GetScriptingObjectCachedPtr(clone));
    ASSERT_NE(engineClone, nullptr);
    m_Made.push_back(engineClone->GetInstanceID());
    EXPECT_STREQ(engineClone->GetName(), "HeroPrefab(Clone)");
    EXPECT_EQ(ViewsOf(engineClone).size(), 2u);
}

TEST_F(NetworkLoopbackTest, ViewsTakeTheirOwnerAndScopeFromTheirManager)
{
    GameObject& gameObject = MakeGameObject("Lamp");
    std::string error;
    NetworkView* view = static_cast<NetworkView*>(AddComponent(gameObject, NetworkView::kClassID, nullptr, &error));
    ASSERT_NE(view, nullptr);
    // The slot holds no manager in these tests, so the view is told which one to use before it
    // gets an id.
    view->SetNetworkManager(m_Server);
    m_Server->SetDebugLevel(2);
    // 70 slots are numbered 0 to 69, which is why 69 is in scope and 70 is not.
    m_Server->SetScopeSize(70);
    const NetworkViewID id = m_Server->AllocateViewID();
    view->SetViewID(id);
    EXPECT_EQ(CountInConsole("Assigning a view ID: old view ID 'AllocatedID: 0', new view ID 'AllocatedID: 1'"), 1);
    EXPECT_EQ(view->GetOwnerAddress(), m_Server->GetOwnAddress());
    EXPECT_EQ(m_Server->FindView(id), view);
    EXPECT_EQ(view->GetScopeBitCount(), 70);
    EXPECT_TRUE(view->IsInScope(0));
    EXPECT_TRUE(view->IsInScope(69));
    EXPECT_FALSE(view->IsInScope(70));

    // Shrinking keeps the bits that stay; growing adds slots in scope.
    m_Server->SetScopeSize(3);
    // Assigning the same id again makes the view take up the manager's present scope size.
    view->SetViewID(id);
    EXPECT_EQ(view->GetScopeBitCount(), 3);
    EXPECT_TRUE(view->IsInScope(2));
    EXPECT_FALSE(view->IsInScope(3));
    m_Server->SetScopeSize(65);
    view->SetViewID(id);
    // With 65 slots, 64 is the last. It lies beyond the three that were kept, so it is one of the
    // new ones.
    EXPECT_TRUE(view->IsInScope(64));

    // An id owned by a player the server does not know: the unassigned address.
    m_Server->GetViewIDAllocator().AllocateBatch(7);
    m_Server->GetViewIDAllocator().AllocateBatch(7);
    m_Server->GetViewIDAllocator().AllocateBatch(7);
    view->SetViewID(NetworkViewID::Allocated(m_Server->GetViewIDAllocator().GetBatchSize() * 4 + 1));
    EXPECT_TRUE(view->GetOwnerAddress().IsUnassigned());
}

TEST_F(NetworkLoopbackTest, CallsArriveOnceAndInOrderWhenEveryThirdDatagramIsLost)
{
    NetworkManager& client = ConnectClient();
    GameObject& prefab = MakePrefab();
    client.AllocateViewID();
    ASSERT_TRUE(Pump([&] { return client.GetViewIDAllocator().GetRequestedBatches() == 0; }));
    Object* clone = client.Instantiate(prefab, 0, Vector3f(), Quaternionf());
    ASSERT_NE(clone, nullptr);
    m_Made.push_back(clone->GetInstanceID());
    const NetworkViewID heroID = ViewsOf(clone)[0]->GetViewID();
    ASSERT_TRUE(Pump([&] { return m_Server->FindView(heroID) != nullptr; }));
    m_Made.push_back(m_Server->FindView(heroID)->GetGameObject()->GetInstanceID());
    Hero::s_Calls.clear();

    // Loss starts only now, when both clones exist, so the set-up is not affected. It applies to
    // both directions, so what the server sends back is lost as well.
    client.GetPeer().SetSimulatedLoss(3);
    m_Server->GetPeer().SetSimulatedLoss(3);
    NetworkCalls expected;
    for (int32_t score = 0; score < 200; ++score)
    {
        BitStream call;
        StartCall(call, heroID);
        StatePacker writer(call, false);
        int32_t value = score;
        writer.Serialize(value);
        EncodeString("Tobbin", call);
        client.SendRPC("SetScore", 0, call, heroID, 0);
        expected.push_back("SetScore " + std::to_string(score) + " Tobbin");
    }
    // At least 200 rather than exactly 200: a duplicate would also end the wait and then fail the
    // comparison below. The limit is well above the usual 400 rounds because lost datagrams have
    // to be sent again.
    ASSERT_TRUE(Pump([&] { return Hero::s_Calls.size() >= 200; }, 3000));
    // Resends that are still under way deliver nothing twice.
    Pump([] { return false; }, 40);
    // Comparing the whole lists covers loss, duplicates and order at once, since each score
    // appears in its own entry.
    EXPECT_EQ(Hero::s_Calls, expected);
}
