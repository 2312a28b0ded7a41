// Script classes and the fixture of the script component tests: probes that write what the
// engine called into one log, a frame driver that runs the managers and the delayed-call
// passes in the player loop's order, and game objects carrying script components.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

class ScriptAsset;

namespace BehaviourTests
{
// What the probes were called with, in order: "Awake", "Tick", ...
std::vector<std::string>& Log();

// What a probe does inside Awake.
enum class AwakeAction
{
    None,
    DestroyGameObject,
    Disable,
    Throw,
};

class BehaviourLifecycleProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BehaviourLifecycleProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests",
                 "BehaviourLifecycleProbe")
public:
    static inline AwakeAction s_AwakeAction = AwakeAction::None;

    void Awake();
    void OnEnable();
    void Start();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void OnDisable();
    void OnDestroy();
};

// A scriptable object: awoken and enabled at load, without a game object.
class BehaviourSettingsProbe : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(BehaviourSettingsProbe, RevazErevav::ScriptableObject, kGameAssemblyName, "BehaviourTests",
                 "BehaviourSettingsProbe")
public:
    int32_t level;

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
};

class BehaviourStartOnly : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BehaviourStartOnly, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests",
                 "BehaviourStartOnly")
public:
    void Start();
};

class BehaviourHitInfo : public ScriptObject
{
    SCRIPT_CLASS(BehaviourHitInfo, ScriptObject, kGameAssemblyName, "BehaviourTests", "BehaviourHitInfo")
};

class BehaviourOtherInfo : public ScriptObject
{
    SCRIPT_CLASS(BehaviourOtherInfo, ScriptObject, kGameAssemblyName, "BehaviourTests", "BehaviourOtherInfo")
};

// Engine messages, calls by name and the internal calls.
class BehaviourMessageProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BehaviourMessageProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests",
                 "BehaviourMessageProbe")
public:
    void OnBecameVisible();
    void OnWillRenderObject();
    void OnJointBreak(float force);
    void OnControllerColliderHit(BehaviourHitInfo* hit);
    void Tick();
    void Tock();
    void TakeInt(int32_t value);
    static void Shared();
    // Through the script-side internal calls.
    void CallInvoke(ScriptString* name, float time);
    void CallInvokeRepeating(ScriptString* name, float time, float repeatRate);
    void CallCancelInvoke(ScriptString* name);
};

// Logs "<game object name> OnHit": which game objects a message reached, in order.
class BehaviourHitProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BehaviourHitProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests",
                 "BehaviourHitProbe")
public:
    void OnHit();
};

// The fixture: scripting started, the component functions installed, a manual clock and fresh
// time and delayed-call managers, and clean-up of every game object made.
class ScriptBehaviourTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a Transform.
    GameObject& MakeGameObject(const char* name = "Probe", bool active = true);
    // Adds a script component of the class (through its script asset when one is given).
    ::ScriptBehaviour* AddScript(GameObject& gameObject, ScriptClass* klass);
    // A script asset for the class, registered with the scripting manager.
    ScriptAsset& MakeScript(ScriptClass* klass);
    // One frame: frame-start pass, one fixed step and its pass, Update and its pass,
    // LateUpdate and its pass, the end-of-frame pass.
    void Frame();
    int CountInConsole(const std::string& text) const;

    BridgeTests::ScopedScriptComponentFunctions m_ScriptComponents;
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    ConsoleCapture m_Console;
    std::vector<InstanceID> m_Made;
};
}
