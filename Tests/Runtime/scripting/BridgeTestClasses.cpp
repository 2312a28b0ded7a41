/*
 * Registers the members of the bridge tests' script classes, starts scripting once per process and
 * guards the function tables that connect the engine core to script components. SetUpScripting
 * comes first in a test, as it loads the image these classes are declared in. A
 * ScopedScriptComponentFunctions made afterwards can install the bridge's tables, and its
 * destructor undoes that.
 */
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

#include "Runtime/player/ScriptingStartup.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptComponentInstallation.h"
#include "Runtime/scripting/bindings/ScriptableObjectBindings.h"

namespace BridgeTests
{
void MessageBehaviour::Throw()
{
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", "the script gave up");
}

ScriptClassManager& SetUpScripting()
{
    // Once for the program; a test that puts its own manager into the slot restores this one.
    static ScriptClassManager* manager = [] {
        // The runtime may already be running when the first caller gets here, so it is started
        // only when it is not.
        if (!ScriptRuntime::IsStarted())
            ScriptRuntime::Start(kScriptingRootDomainName);
        ScriptClassManager& scripting = GetScriptClassManager();
        // The names have to be in place before the wake below, which loads the images in this
        // order: the engine's first, because the test classes derive from engine classes.
        scripting.SetAssemblyNames({kEngineAssemblyName, kBridgeTestsImageName});
        scripting.AwakeFromLoad(kAwakeDefault);
        // A scriptable object's script constructor binds it through its internal call, which
        // the player registers with the rest; the registry keeps it.
        RegisterInternalCallGroups(GetScriptableObjectBindingGroups());
        return &scripting;
    }();
    return *manager;
}

ScopedScriptComponentFunctions::ScopedScriptComponentFunctions()
    : m_Components(GetScriptComponentFunctions()), m_Searches(GetScriptSearchFunctions()),
      m_CloneSetup(GetCloneScriptSetupFunction()), m_ExecutionOrder(GetScriptExecutionOrderFunction()),
      m_UnusedAssets(GetUnusedAssetScriptingFunctions())
{
}

ScopedScriptComponentFunctions::~ScopedScriptComponentFunctions()
{
    // Mirrors the constructor's five getters. A table saved there but not put back here would leak
    // from one test into the next.
    SetScriptComponentFunctions(m_Components);
    SetScriptSearchFunctions(m_Searches);
    SetCloneScriptSetupFunction(m_CloneSetup);
    SetScriptExecutionOrderFunction(m_ExecutionOrder);
    SetUnusedAssetScriptingFunctions(m_UnusedAssets);
}

void ScopedScriptComponentFunctions::Install()
{
    InstallScriptComponentFunctions();
}
}

using namespace BridgeTests;

SCRIPT_MEMBERS(MessageBehaviour)
{
    SCRIPT_FIELD(m_Updates);
    SCRIPT_FIELD(m_ReceivedInt);
    SCRIPT_FIELD(m_ReceivedFloat);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(TakeInt);
    SCRIPT_METHOD(TakeFloat);
    SCRIPT_METHOD(TakeTwo);
    SCRIPT_METHOD(Throw);
}

SCRIPT_MEMBERS(TriggerBehaviour)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnApplicationPause);
}

SCRIPT_MEMBERS(AbstractBehaviour)
{
    // The class declares no members; being abstract is what sets it apart from the other
    // behaviours.
    builder.Abstract();
}

SCRIPT_MEMBERS(PlainClass) {}
SCRIPT_MEMBERS(SettingsObject) {}
