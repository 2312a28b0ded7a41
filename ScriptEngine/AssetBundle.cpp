#include "ScriptEngine/AssetBundle.h"

#include "Platform/ScriptRuntime/InternalCalls/AssetBundleCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AssetBundleCreateRequestCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
Object* AssetBundle::Load(ScriptString* name, System::Type* type)
{
    return CallEngine<InternalCalls::AssetBundle::Load, Object*>(this, name, type);
}

AssetBundle* AssetBundleCreateRequest::get_assetBundle()
{
    return CallEngine<InternalCalls::AssetBundleCreateRequest::get_assetBundle, AssetBundle*>(this);
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    CallEngine<InternalCalls::AssetBundleCreateRequest::DisableCompatibilityChecks>(this);
}

SCRIPT_MEMBERS(AssetBundle)
{
    SCRIPT_METHOD(Load);
}

SCRIPT_MEMBERS(AssetBundleRequest)
{
    SCRIPT_FIELD(m_AssetBundle).Private();
    SCRIPT_FIELD(m_Path).Private();
    SCRIPT_FIELD(m_Type).Private();
    SCRIPT_METHOD(get_asset);
}

SCRIPT_MEMBERS(CacheIndex)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(bytesUsed);
    SCRIPT_FIELD(expires);
}

SCRIPT_MEMBERS(AssetBundleCreateRequest)
{
    SCRIPT_METHOD(get_assetBundle);
    SCRIPT_METHOD(DisableCompatibilityChecks);
}
}
