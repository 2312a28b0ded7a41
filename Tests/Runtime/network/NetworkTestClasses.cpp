/*
 * Records remote calls as text and supplies the fixture that creates, connects and updates the
 * managers. SetUp starts the server, MakeManager keeps each manager in m_Managers, and Pump gives
 * all of them a turn on the calling thread, so nothing here needs locking.
 */
#include "Tests/Runtime/network/NetworkTestClasses.h"

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/network/NetworkView.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/core/objects/ClassRegistry.h"

namespace NetworkTests
{
// Registered on first use, after the engine started: the manager context was filled from the
// player's class list, so slot 13 keeps no class and no test elsewhere sees a network manager.
void RegisterNetworkClassesOnce()
{
    // The lambda runs when the static is first initialized, so later tests skip the registration.
    static const bool registered = [] {
        RegisterNetworkClasses();
        RegisterAllClasses();
        return true;
    }();
    (void)registered;
}

void Hero::SetScore(int32_t score, ScriptString* name)
{
    s_Calls.push_back("SetScore " + std::to_string(score) + " " + ScriptingStringToUTF8(name));
}

void Hero::Unmarked(int32_t value)
{
    s_Calls.push_back("Unmarked " + std::to_string(value));
}

void Hero::Jump(ScriptArrayOf<int32_t>* heights)
{
    std::string call = "Jump";
    // Heights 1 and 2 give "Jump 1 2"; an empty array gives just "Jump".
    for (int32_t height : *heights)
        call += " " + std::to_string(height);
    s_Calls.push_back(call);
}

void Hero::Dash(double speed)
{
    s_Calls.push_back("Dash " + std::to_string(speed));
}

void Hero::OnNetworkInstantiate(RevazErevav::NetworkMessageInfo info)
{
    s_Calls.push_back("OnNetworkInstantiate " + std::to_string(info.m_Sender.index) + " " +
                      std::to_string(info.m_ViewID.b));
}

void NetworkLoopbackTest::SetUp()
{
    // The network classes must be registered before MakeManager can create a manager.
    RegisterNetworkClassesOnce();
    ScriptBehaviourTest::SetUp();
    Hero::s_Calls.clear();
    m_Server = &MakeManager();
    // Port 0 lets the system choose a free port. ConnectClient asks the server's own address for
    // the real one.
    ASSERT_TRUE(m_Server->InitializeServer("127.0.0.1", 0, 8));
}

void NetworkLoopbackTest::TearDown()
{
    // The managers go before the base class takes down what they were created in.
    for (NetworkManager* manager : m_Managers)
        DestroySingleObject(manager);
    m_Managers.clear();
    Hero::s_Calls.clear();
    ScriptBehaviourTest::TearDown();
}

NetworkManager& NetworkLoopbackTest::MakeManager()
{
    NetworkManager* manager = CreateObjectOfType<NetworkManager>(kMemManager);
    m_Managers.push_back(manager);
    return *manager;
}

NetworkManager& NetworkLoopbackTest::ConnectClient(GameObject* prefab)
{
    NetworkManager& client = MakeManager();
    // Registered before connecting, because buffered instantiations may already arrive during the
    // pump below.
    if (prefab != nullptr)
        client.RegisterNetworkPrefab(kHeroAsset, *prefab);
    // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which a function
    // returning a reference cannot do.
    EXPECT_TRUE(client.Connect("127.0.0.1", m_Server->GetOwnAddress().port));
    EXPECT_TRUE(Pump([&] { return client.GetPlayerID() > 0; }));
    return client;
}

bool NetworkLoopbackTest::Pump(const std::function<bool()>& done, int rounds)
{
    for (int round = 0; round < rounds; ++round)
    {
        // Updates come before the check, so even a condition that already holds costs one round.
        for (NetworkManager* manager : m_Managers)
            manager->NetworkUpdate();
        if (done())
            return true;
        for (NetworkManager* manager : m_Managers)
            manager->WaitForNetworkData(1);
    }
    return false;
}

GameObject& NetworkLoopbackTest::MakePrefab()
{
    GameObject& root = MakeGameObject("HeroPrefab");
    GameObject& child = MakeGameObject("Sword");
    std::string error;
    AddComponent(root, NetworkView::kClassID, nullptr, &error);
    AddScript(root, ScriptClassOf<Hero>());
    AddComponent(child, NetworkView::kClassID, nullptr, &error);
    EXPECT_EQ(error, "");
    child.QueryComponent<Transform>()->SetParent(root.QueryComponent<Transform>());
    // Managers created later do not get the prefab here and need it passed to ConnectClient.
    for (NetworkManager* manager : m_Managers)
        manager->RegisterNetworkPrefab(kHeroAsset, root);
    return root;
}
}

using namespace NetworkTests;

SCRIPT_MEMBERS(Hero)
{
    SCRIPT_METHOD(SetScore).Attribute<RevazErevav::RPC>();
    // Left without the RPC attribute on purpose, for the test that expects such a call to be
    // refused.
    SCRIPT_METHOD(Unmarked);
    SCRIPT_METHOD(Jump).Attribute<RevazErevav::RPC>();
    SCRIPT_METHOD(Dash).Attribute<RevazErevav::RPC>();
    SCRIPT_METHOD(OnNetworkInstantiate);
}
