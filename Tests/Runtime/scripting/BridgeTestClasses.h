// Script classes the scripting bridge's tests use. They live in their own image,
// "BridgeTests.dll", which the tests' scripting manager loads after the engine's; the
// engine classes Collider and Rigidbody are the object-model tests' stand-ins.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/serialize/AwakeQueue.h"

inline constexpr const char* kBridgeTestsImageName = "BridgeTests.dll";

namespace BridgeTests
{
// What a script method declared as returning System.Collections.IEnumerator returns.
struct EnumeratorResult
{
    using ScriptReferencedType = System::Collections::IEnumerator;
    ScriptObject* object = nullptr;
    ScriptObject* Get() const { return object; }
};

class ScriptCollision : public ScriptObject
{
    SCRIPT_CLASS(ScriptCollision, ScriptObject, kBridgeTestsImageName, "RevazErevav", "Collision")
};

class ScriptCollider : public RevazErevav::Component
{
    SCRIPT_CLASS(ScriptCollider, RevazErevav::Component, kBridgeTestsImageName, "RevazErevav", "Collider")
};

class ScriptRigidbody : public RevazErevav::Component
{
    SCRIPT_CLASS(ScriptRigidbody, RevazErevav::Component, kBridgeTestsImageName, "RevazErevav", "Rigidbody")
};

class MessageBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MessageBehaviour, RevazErevav::ScriptBehaviour, kBridgeTestsImageName, "BridgeTests",
                 "MessageBehaviour")
public:
    int32_t m_Updates;
    int32_t m_ReceivedInt;
    float m_ReceivedFloat;

    void Update() { ++m_Updates; }
    EnumeratorResult Start() { return {}; }
    void OnCollisionEnter(ScriptCollision*) {}
    void OnTriggerEnter(ScriptRigidbody*) {}
    void LateUpdate(int32_t) {}
    void TakeInt(int32_t value) { m_ReceivedInt = value; }
    void TakeFloat(float value) { m_ReceivedFloat = value; }
    void TakeTwo(int32_t, int32_t) {}
    void Throw();
};

// Accepted message declarations: the parameter's own class, a base of it, or System.Object.
class TriggerBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TriggerBehaviour, RevazErevav::ScriptBehaviour, kBridgeTestsImageName, "BridgeTests",
                 "TriggerBehaviour")
public:
    void Start() {}
    void OnTriggerEnter(RevazErevav::Component*) {}
    void OnCollisionEnter(ScriptObject*) {}
    void OnApplicationPause(int32_t) {}
};

class AbstractBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AbstractBehaviour, RevazErevav::ScriptBehaviour, kBridgeTestsImageName, "BridgeTests",
                 "AbstractBehaviour")
};

class PlainClass : public ScriptObject
{
    SCRIPT_CLASS(PlainClass, ScriptObject, kBridgeTestsImageName, "BridgeTests", "PlainClass")
};

class SettingsObject : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(SettingsObject, RevazErevav::ScriptableObject, kBridgeTestsImageName, "BridgeTests",
                 "SettingsObject")
};

// Starts the runtime and wakes the process's scripting manager over the engine's image
// and this one; every bridge test calls it first.
ScriptClassManager& SetUpScripting();

// Keeps the function tables through which the engine core reaches script components
// (component rules, searches, clone set-up, awake order, unused-asset liveness) as they were
// when it was made, and puts them back when it goes, so a test that installs them leaves
// the next test the tables it found.
class ScopedScriptComponentFunctions
{
public:
    ScopedScriptComponentFunctions();
    ~ScopedScriptComponentFunctions();
    ScopedScriptComponentFunctions(const ScopedScriptComponentFunctions&) = delete;
    ScopedScriptComponentFunctions& operator=(const ScopedScriptComponentFunctions&) = delete;

    // The scripting bridge's tables, until this goes.
    void Install();

private:
    ScriptComponentFunctions m_Components;
    ScriptSearchFunctions m_Searches;
    CloneScriptSetupFunction m_CloneSetup;
    ScriptExecutionOrderFunction m_ExecutionOrder;
    UnusedAssetScriptingFunctions m_UnusedAssets;
};
}
