/*
 * Binds a serialized script asset to the shared method cache of the class it names. The stored
 * class name and namespace are the lasting identity; class pointer and kind come from the cache,
 * which the awake steps take by looking the class up again. The asset holds one reference on that
 * cache and gives it back when it takes another or is destroyed.
 */
#include "Runtime/scripting/ScriptAsset.h"

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr uint32_t kNotEditableMetaFlag = 0x10;
}

ScriptAsset::~ScriptAsset()
{
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
    }
}

void ScriptAsset::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void ScriptAsset::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Objects read on the loading thread were rebuilt by their threaded step there.
    if ((mode & 2) != 0)
        return;
    Rebuild();
}

void ScriptAsset::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    Rebuild();
}

void ScriptAsset::Rebuild()
{
    RebuildFromClass(ScriptingFindClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

void ScriptAsset::RebuildFromClass(ScriptingClassPtr klass)
{
    // The old reference goes back before the new one is taken, so when this asset is the last
    // holder the cache is dropped and built afresh, even for the same class. A pointer read
    // earlier through GetScriptCache must not be used past this point.
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
    }
    // A null class still yields a cache, the shared one of kind kScriptKindMissing, so
    // m_ScriptCache is set even when the lookup found nothing.
    m_ScriptCache = AcquireScriptAssetCache(klass, this);
}

void ScriptAsset::Init(const std::string& text, const std::string& className, const std::string& nameSpace,
                       const std::string& assemblyName, bool isEditorScript)
{
    SetScript(text);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_PropertiesHash = 0;
    m_IsEditorScript = isEditorScript;
    GetScriptingManager().RegisterScript(this);
}

void ScriptAsset::InitFromClass(ScriptingClassPtr klass)
{
    Init("", ScriptRuntime::ClassGetName(klass), ScriptRuntime::ClassGetNamespace(klass),
         ScriptRuntime::ClassGetImageName(klass), false);
}

ScriptingClassPtr ScriptAsset::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptClass() : nullptr;
}

int32_t ScriptAsset::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptType() : kScriptKindMissing;
}

std::string ScriptAsset::GetScriptFullClassName() const
{
    // Namespace Game with class Player gives Game.Player, an empty namespace just Player.
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

// The text is not stored: NamedObject's fields, then the script's own.
template <class TransferFunction>
void ScriptAsset::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    // The fields below hold no object references, so a pass that only remaps references ends after
    // the base fields.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kNotEditableMetaFlag);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kNotEditableMetaFlag);
    transfer.Transfer(m_ClassName, "m_ClassName", kNotEditableMetaFlag);
    transfer.Transfer(m_Namespace, "m_Namespace", kNotEditableMetaFlag);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kNotEditableMetaFlag);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kHideInEditorMetaFlag);
}

IMPLEMENT_OBJECT_SERIALIZE(ScriptAsset)

ScriptAsset* CreateScriptAssetForClass(ScriptingClassPtr klass)
{
    auto* script = static_cast<ScriptAsset*>(CreateObjectOfClass(ScriptAsset::kClassID, 0, kMemBaseObject,
                                                                 kCreateObjectDefault));
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // The names must be set first, since the rebuild inside AwakeFromLoad searches by them and not
    // by klass.
    script->InitFromClass(klass);
    script->AwakeFromLoad(kAwakeInstantiated);
    return script;
}
