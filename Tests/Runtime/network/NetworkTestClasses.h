// The script class and the fixture of the network tests: a hero whose remote-call methods
// record what they received, and a server and a client manager connected over loopback.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/NetworkTypes.h"
#include "Runtime/network/NetworkManager.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace NetworkTests
{
class Hero : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Hero, RevazErevav::ScriptBehaviour, kGameAssemblyName, "NetworkTests", "Hero")
public:
    // What the methods were called with: "SetScore 7 Tobbin", "OnNetworkInstantiate 1", ...
    static inline std::vector<std::string> s_Calls;

    void SetScore(int32_t score, ScriptString* name);
    void Unmarked(int32_t value);
    void Jump(ScriptArrayOf<int32_t>* heights);
    void Dash(double speed);
    void OnNetworkInstantiate(RevazErevav::NetworkMessageInfo info);
};

class NetworkLoopbackTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    NetworkManager& MakeManager();
    // Connects a client to the server and waits until it has its player id; the prefab, when
    // given, is registered first.
    NetworkManager& ConnectClient(GameObject* prefab = nullptr);
    // Updates every manager until the condition holds or the round limit passes, waiting
    // briefly on the sockets between rounds.
    bool Pump(const std::function<bool()>& done, int rounds = 400);
    // A prefab registered with every manager: views on the root and its child, a hero on the root.
    GameObject& MakePrefab();

    NetworkManager* m_Server = nullptr;
    std::vector<NetworkManager*> m_Managers;
    static constexpr NetworkAssetID kHeroAsset{1, 2, 3, 4};
};
}
