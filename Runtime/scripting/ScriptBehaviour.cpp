// ScriptBehaviour: construction, class registration, binding a script class and its script
// object, the queries on the bound script, the name and the serialized form.
#include "Runtime/scripting/ScriptBehaviour.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptFieldCommands.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/TransferFunctions.h"

// Binds a behaviour to a script class and a script object, and replaces that binding as a whole
// when the script changes. SetScript, CreateForScriptClass and CopyScriptFrom pick a script asset
// or a bare class and lead to SetScriptClass, which takes the behaviour off its managers while
// RebuildScriptInstance works. The rebuild drops the old object and cache, takes the new cache,
// then binds an object. The queries read what it left in m_ScriptCache, and Transfer goes through
// SetScript when reading, so a usable script has its object before its fields arrive.
void RegisterScriptBehaviourMessageHandler();

namespace
{
// The script object whose constructor RebuildScriptInstance runs on this thread.
thread_local ScriptingObjectPtr t_BoundInstanceUnderConstruction = nullptr;
}

bool ScriptBehaviour::IsConstructingBoundInstance(ScriptingObjectPtr instance)
{
    // The null test matters because the thread-local is null outside a constructor run, so a null
    // instance would otherwise compare equal and report true.
    return instance != nullptr && instance == t_BoundInstanceUnderConstruction;
}

ScriptBehaviour::ScriptBehaviour(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this), m_GUINode(this),
      m_RenderObjectNode(this)
{
}

void ScriptBehaviour::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(
        kClassID, &RegisterClass,
        [] {
            RegisterScriptBehaviourMessageHandler();
            RegisterRenamedField("ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
            RegisterRenamedField("GUISkin", "customStyles", "m_CustomStyles");
        },
        nullptr, nullptr);
}

bool ScriptBehaviour::IsInstanceBound() const
{
    ScriptingObjectPtr instance = GetInstance();
    // Both halves are needed: the behaviour can still hold an object whose link back to the engine
    // has been cleared, as happens while its constructor runs.
    return instance != nullptr && GetScriptingObjectCachedPtr(instance) != nullptr;
}

ScriptAsset* ScriptBehaviour::GetScriptAsset() const
{
    return m_Script.Get();
}

ScriptingClassPtr ScriptBehaviour::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptClass() : nullptr;
}

int32_t ScriptBehaviour::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptType() : kScriptKindNotInitialized;
}

std::string ScriptBehaviour::GetScriptClassName() const
{
    // The asset comes first, so a name is available even when no class is bound; the class is
    // asked only for behaviours bound without a live asset.
    if (ScriptAsset* script = GetScriptAsset())
        return script->GetScriptClassName();
    if (ScriptingClassPtr klass = GetScriptClass())
        return ScriptRuntime::ClassGetName(klass);
    return std::string();
}

std::string ScriptBehaviour::GetScriptFullClassName() const
{
    if (ScriptAsset* script = GetScriptAsset())
        return script->GetScriptFullClassName();
    if (ScriptingClassPtr klass = GetScriptClass())
    {
        const std::string nameSpace = ScriptRuntime::ClassGetNamespace(klass);
        const std::string name = ScriptRuntime::ClassGetName(klass);
        // Namespace "Game" and class "Player" give "Game.Player"; with an empty namespace the
        // result is "Player", without a leading dot.
        return nameSpace.empty() ? name : nameSpace + "." + name;
    }
    return std::string();
}

const char* ScriptBehaviour::GetName() const
{
    if (GameObject* gameObject = GetGameObject())
        return gameObject->GetName();
    // The pointer refers to m_Name's own buffer, so it holds only until the name next changes or
    // the behaviour is destroyed.
    return m_Name.c_str();
}

void ScriptBehaviour::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

void ScriptBehaviour::ReleaseScriptCache()
{
    // The method table is borrowed from the cache, so the pointer and count are cleared before the
    // reference that keeps it is given up. GetMethod then returns empty handles.
    m_Methods = nullptr;
    m_MethodCount = 0;
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
    }
}

void ScriptBehaviour::ReleaseScriptInstance()
{
    // Unbinding clears the script object's engine pointer and frees the handle.
    if (GetInstance() != nullptr)
        SetCachedScriptingObject(nullptr);
    ReleaseScriptCache();
}

void ScriptBehaviour::RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance,
                                            ScriptAsset* script)
{
    // The old object and cache go first, so each early return below leaves nothing of the previous
    // script behind.
    ReleaseScriptInstance();

    if (script != nullptr && script->GetScriptCache() != nullptr)
    {
        m_ScriptCache = script->GetScriptCache();
        // The asset's cache is shared, so this behaviour takes its own reference, which
        // ReleaseScriptCache later gives back.
        m_ScriptCache->Retain();
    }
    else
        m_ScriptCache = AcquireScriptAssetCache(klass, this);

    const int32_t kind = m_ScriptCache->GetScriptType();
    // On an invalid kind the cache stays held but the method table stays empty: GetScriptType and
    // GetScriptClass still answer, while GetMethod finds nothing and no script object is made.
    if (!IsValidScriptType(kind))
    {
        if (IsPlayModeActive())
            LogWarning(GetScriptTypeErrorMessage(kind, GetScriptFullClassName()), GetInstanceID());
        return;
    }

    m_Methods = m_ScriptCache->GetMethodTable();
    m_MethodCount = m_ScriptCache->GetMethodCount();

    if (existingInstance != nullptr)
    {
        // A supplied object is only bound; its constructor is not run here.
        BindScriptingWrapper(existingInstance, this);
        return;
    }

    ScriptingObjectPtr instance = ScriptRuntime::ObjectNew(m_ScriptCache->GetScriptClass());
    if (instance == nullptr)
    {
        if (IsPlayModeActive())
            LogWarning(FormatString("The script behaviour '%s' could not be instantiated!",
                                    GetScriptFullClassName().c_str()),
                       GetInstanceID());
        return;
    }
    // Binding comes before the constructor so that script code running inside it already has an
    // engine object behind it.
    BindScriptingWrapper(instance, this);
    ScriptingObjectPtr exception = nullptr;
    {
        // Constructors can nest on one thread: if A's constructor causes B to be built, the
        // variable goes from A to B and back to A. Resetting it to null instead would make A look
        // finished too early.
        ScriptingObjectPtr const outerConstruction = t_BoundInstanceUnderConstruction;
        t_BoundInstanceUnderConstruction = instance;
        ScriptRuntime::ObjectRunConstructor(instance, &exception);
        t_BoundInstanceUnderConstruction = outerConstruction;
    }
    // The runtime runs a C++ constructor, which starts by zeroing every field, the link to
    // this behaviour included; the link is the engine's, so it is put back.
    if (GetInstance() == instance)
    {
        // The test above skips this when the constructor led to another object being bound, since
        // the link must belong to the current instance only.
        SetScriptingObjectCachedPtr(instance, this);
        SetScriptingObjectInstanceID(instance, GetInstanceID());
    }
    // Logged after the link is restored, because the instance id for the message is read from the
    // script object. An object whose constructor threw is not unbound here.
    if (exception != nullptr)
        LogScriptingException(exception, GetScriptingObjectInstanceID(instance), nullptr);
}

void ScriptBehaviour::SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance)
{
    // Membership in the manager lists depends on which methods the script defines, so the
    // behaviour leaves under the old method table and joins again under the new one. A behaviour
    // that was not added stays out.
    const bool wasAdded = IsAddedToManager();
    if (wasAdded)
        RemoveFromManager();
    RebuildScriptInstance(klass, existingInstance, GetScriptAsset());
    if (wasAdded)
        AddToManager();
}

void ScriptBehaviour::SetScript(InstanceID scriptID, ScriptingObjectPtr existingInstance)
{
    // The same id keeps the present object and its state; existingInstance is not bound in this
    // case.
    if (scriptID == m_Script.GetInstanceID())
    {
        CheckScriptMissing();
        return;
    }
    // Must precede SetScriptClass, which looks up the asset through m_Script. If the id has no
    // live asset, a null class is passed on and the old binding is still released.
    m_Script.SetInstanceID(scriptID);
    ScriptAsset* script = GetScriptAsset();
    SetScriptClass(script != nullptr ? script->GetScriptClass() : nullptr, existingInstance);
}

void ScriptBehaviour::CheckScriptMissing()
{
    // Tests the bound class rather than the asset reference, so a behaviour bound by class alone
    // is not reported as missing its script.
    if (GetScriptClass() == nullptr && IsPlayModeActive())
        LogWarning("The referenced script on this Behaviour is missing!", GetInstanceID());
}

void ScriptBehaviour::CreateForScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance)
{
    if (klass == nullptr)
    {
        CheckScriptMissing();
        return;
    }
    if (ScriptAsset* script = GetScriptingManager().FindScriptForClass(klass))
    {
        const int32_t kind = script->GetScriptType();
        const char* className = ScriptRuntime::ClassGetName(klass);
        if (kind != kScriptKindBehaviour && kind != kScriptKindScriptableObject && kind != kScriptKindValidOther)
            LogError(FormatString("Instance of %s couldn't be created. The the script class needs to derive from "
                                  "ScriptableObject.",
                                  className),
                     GetInstanceID());
        else if (script->GetScriptClass() != nullptr)
        {
            // Binding through the asset's id also records it in m_Script, which is what Transfer
            // writes out.
            SetScript(script->GetInstanceID(), existingInstance);
            return;
        }
        else
            LogError(FormatString("Instance of %s couldn't be created. All script needs to successfully compile first!",
                                  className),
                     GetInstanceID());
    }
    // Reached when the class has no asset, and also after either error above. It binds by class
    // and leaves m_Script as it was.
    SetScriptClass(klass, existingInstance);
}

void ScriptBehaviour::CopyScriptFrom(ScriptBehaviour& source)
{
    if (ScriptAsset* script = source.GetScriptAsset())
        SetScript(script->GetInstanceID());
    else
        CreateForScriptClass(source.GetScriptClass());
}

// The behaviour's own fields, then the bound script's. A changed script reference is bound
// (and its object made) before the script's fields are read into it.
template <class TransferFunction>
void ScriptBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Works on a copy because SetScript compares the incoming id with m_Script. Reading straight
    // into m_Script would make the two equal, and the new script would never be bound.
    PPtr<ScriptAsset> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMetaFlag);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        SetScript(script.GetInstanceID());
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // Remapping rebinds only if the ids are written back and this one changed; a pass that
        // merely visits references leaves the script object alone.
        if (transfer.IsWriteBack() && script.GetInstanceID() != m_Script.GetInstanceID())
            SetScript(script.GetInstanceID());
    }
    // Without a script object only the behaviour's own fields are transferred.
    if (ScriptingObjectPtr instance = GetInstance())
        TransferScriptFields(transfer, instance, GetScriptClass(), m_ScriptCache);
}

IMPLEMENT_OBJECT_SERIALIZE(ScriptBehaviour)
