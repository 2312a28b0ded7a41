/*
 * Scripted probes that record what the engine calls on them, plus the fixture that drives them.
 * Each message method appends its name to one shared log, and tests compare that log with the
 * calls they expect, in order. SetUp starts scripting and clears the state left by the test
 * before; MakeGameObject, AddScript and MakeScript build the objects under test, and Frame steps
 * the managers once. Objects made through the fixture are remembered by instance id, which
 * TearDown uses to destroy those that still exist. The member lists at the end name the fields and
 * methods of each script class.
 */
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

#include "Platform/ScriptRuntime/InternalCalls/ScriptBehaviourCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviourBindings.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace BehaviourTests
{
// The vector is created on the first call and lives until the process ends, so entries from one
// test would still be there in the next if SetUp did not clear them.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

namespace
{
// The engine component of a probe, through the link every engine-object wrapper holds.
::ScriptBehaviour& EngineSide(RevazErevav::ScriptBehaviour* self)
{
    // The cast is unchecked: the wrapper must be linked to a live script component when this is
    // called.
    return *static_cast<::ScriptBehaviour*>(self->m_DarevRuntimeReferenceData.cachedPtr);
}
}

void BehaviourLifecycleProbe::Awake()
{
    // Logged before the action runs, so the entry is there even when the action destroys the
    // object or throws.
    Log().push_back("Awake");
    switch (s_AwakeAction)
    {
    case AwakeAction::None:
        break;
    case AwakeAction::DestroyGameObject:
        // The game object goes away while its own Awake is still on the stack. Nothing after this
        // call may use EngineSide(this); AddScript handles the same case on the caller's side.
        DestroyObjectImmediate(EngineSide(this).GetGameObject(), false);
        break;
    case AwakeAction::Disable:
        EngineSide(this).SetEnabled(false);
        break;
    case AwakeAction::Throw:
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no awakening");
    }
}

void BehaviourLifecycleProbe::OnEnable() { Log().push_back("OnEnable"); }
void BehaviourLifecycleProbe::Start() { Log().push_back("Start"); }
void BehaviourLifecycleProbe::FixedUpdate() { Log().push_back("FixedUpdate"); }
void BehaviourLifecycleProbe::Update() { Log().push_back("Update"); }
void BehaviourLifecycleProbe::LateUpdate() { Log().push_back("LateUpdate"); }
void BehaviourLifecycleProbe::OnDisable() { Log().push_back("OnDisable"); }
void BehaviourLifecycleProbe::OnDestroy() { Log().push_back("OnDestroy"); }

void BehaviourSettingsProbe::Awake() { Log().push_back("Settings Awake"); }
void BehaviourSettingsProbe::OnEnable() { Log().push_back("Settings OnEnable"); }
void BehaviourSettingsProbe::OnDisable() { Log().push_back("Settings OnDisable"); }
void BehaviourSettingsProbe::OnDestroy() { Log().push_back("Settings OnDestroy"); }

void BehaviourStartOnly::Start() { Log().push_back("Start"); }

void BehaviourMessageProbe::OnBecameVisible() { Log().push_back("OnBecameVisible"); }
void BehaviourMessageProbe::OnWillRenderObject() { Log().push_back("OnWillRenderObject"); }
// std::to_string writes a float with six decimals, so a force of 2.5 is logged as "OnJointBreak
// 2.500000". Expected strings must use that form.
void BehaviourMessageProbe::OnJointBreak(float force) { Log().push_back("OnJointBreak " + std::to_string(force)); }
void BehaviourMessageProbe::OnControllerColliderHit(BehaviourHitInfo*) { Log().push_back("OnControllerColliderHit"); }
void BehaviourMessageProbe::Tick() { Log().push_back("Tick"); }
void BehaviourMessageProbe::Tock() { Log().push_back("Tock"); }
void BehaviourMessageProbe::TakeInt(int32_t value) { Log().push_back("TakeInt " + std::to_string(value)); }
void BehaviourMessageProbe::Shared() { Log().push_back("Shared"); }

void BehaviourHitProbe::OnHit()
{
    Log().push_back(std::string(EngineSide(this).GetGameObject()->GetName()) + " OnHit");
}

void BehaviourMessageProbe::CallInvoke(ScriptString* name, float time)
{
        // Calls the internal call with the wrapper as its first argument, the way script code
        // would, instead of going to the engine component directly.
        InternalCalls::ScriptBehaviour::Invoke::Call(this, name, time);
}

void BehaviourMessageProbe::CallInvokeRepeating(ScriptString* name, float time, float repeatRate)
{
        InternalCalls::ScriptBehaviour::InvokeRepeating::Call(this, name, time, repeatRate);
}

void BehaviourMessageProbe::CallCancelInvoke(ScriptString* name)
{
        InternalCalls::ScriptBehaviour::CancelInvoke::Call(this, name);
}

void ScriptBehaviourTest::SetUp()
{
    BridgeTests::SetUpScripting();
    m_ScriptComponents.Install();
    // The player registers these through its internal-call list; the registry keeps them.
    RegisterInternalCallGroups(GetScriptBehaviourBindingGroups());
    Log().clear();
    // The action is a static shared by all instances of the probe, so a value set by one test
    // would change Awake in the next.
    BehaviourLifecycleProbe::s_AwakeAction = AwakeAction::None;
    m_Time->Update();
    m_Time->Update();
}

void ScriptBehaviourTest::TearDown()
{
    // Pending calls are dropped before the objects are destroyed, so none is left that targets an
    // object already gone.
    m_Calls->ClearAll();
    // Ids are kept rather than pointers because a test, or a probe's Awake, may already have
    // destroyed an object. Its id is then no longer in the map and the entry is skipped.
    for (InstanceID instanceID : m_Made)
    {
        if (Object* object = FindObjectInMap(instanceID))
            DestroyObjectImmediate(object, true);
    }
}

GameObject& ScriptBehaviourTest::MakeGameObject(const char* name, bool active)
{
    GameObject* gameObject = CreateGameObjectWithHideFlags(name, active, 0, "Transform", nullptr);
    m_Made.push_back(gameObject->GetInstanceID());
    return *gameObject;
}

::ScriptBehaviour* ScriptBehaviourTest::AddScript(GameObject& gameObject, ScriptClass* klass)
{
    // The old component count is the index of the new component. An object with only a Transform
    // has a count of 1, so its first script is read from index 1.
    const int before = gameObject.GetComponentCount();
    // The id is taken while the object surely exists. Afterwards the reference may dangle, so the
    // check below first compares only its address with the map entry, and asks for the component
    // count only if they match.
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    std::string error;
    AddComponent(gameObject, ::ScriptBehaviour::kClassID, klass, &error);
    EXPECT_EQ(error, "");
    // Awake may have destroyed the game object with its new component.
    if (FindObjectInMap(gameObjectID) != &gameObject || gameObject.GetComponentCount() <= before)
        return nullptr;
    return static_cast<::ScriptBehaviour*>(gameObject.GetComponentAtIndex(before));
}

ScriptAsset& ScriptBehaviourTest::MakeScript(ScriptClass* klass)
{
    ScriptAsset* script = CreateScriptAssetForClass(klass);
    // The test classes live outside the manager's images: bind the class itself.
    script->RebuildFromClass(klass);
    m_Made.push_back(script->GetInstanceID());
    return *script;
}

void ScriptBehaviourTest::Frame()
{
    m_Clock.Advance(0.02);
    m_Time->Update();
    m_Calls->Update(kRunStartupFrame);
    // The fixed step is run directly, so each frame has exactly one, whatever time has built up.
    GetFixedBehaviourManager().Update();
    m_Calls->Update(kRunFixedFrameRate);
    GetBehaviourManager().Update();
    m_Calls->Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
    // The same mode runs a second time, so calls that become eligible during LateUpdate can still
    // run in this frame.
    m_Calls->Update(kRunDynamicFrameRate);
    m_Calls->Update(kEndOfFrame);
}

int ScriptBehaviourTest::CountInConsole(const std::string& text) const
{
    int count = 0;
    const std::string& console = m_Console.Text();
    // The search resumes after the whole match, so overlapping matches are not counted: "aa" is
    // found twice in "aaaa". The text must not be empty, since the search moves on by its length.
    for (size_t at = console.find(text); at != std::string::npos; at = console.find(text, at + text.size()))
        ++count;
    return count;
}
}

using namespace BehaviourTests;

SCRIPT_MEMBERS(BehaviourLifecycleProbe)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(BehaviourSettingsProbe)
{
    // Listed as a field so that its value is part of the stored state; the transfer test writes 7
    // here and expects it in the copy.
    SCRIPT_FIELD(level);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(BehaviourHitProbe)
{
    SCRIPT_METHOD(OnHit);
}

SCRIPT_MEMBERS(BehaviourStartOnly)
{
    SCRIPT_METHOD(Start);
}

// These two have no members of their own. BehaviourHitInfo serves as the parameter type of
// OnControllerColliderHit.
SCRIPT_MEMBERS(BehaviourHitInfo) {}
SCRIPT_MEMBERS(BehaviourOtherInfo) {}

SCRIPT_MEMBERS(BehaviourMessageProbe)
{
    SCRIPT_METHOD(OnBecameVisible);
    SCRIPT_METHOD(OnWillRenderObject);
    SCRIPT_METHOD(OnJointBreak);
    SCRIPT_METHOD(OnControllerColliderHit);
    SCRIPT_METHOD(Tick);
    SCRIPT_METHOD(Tock);
    SCRIPT_METHOD(TakeInt);
    SCRIPT_METHOD(Shared);
    SCRIPT_METHOD(CallInvoke);
    SCRIPT_METHOD(CallInvokeRepeating);
    SCRIPT_METHOD(CallCancelInvoke);
}
