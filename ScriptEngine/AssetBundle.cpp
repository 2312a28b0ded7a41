#include "ScriptEngine/AssetBundle.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<Object*(AssetBundle*, ScriptString*, System::Type*)> s_AssetBundleLoad(
    "RevazErevav.AssetBundle::Load(System.String,System.Type)");
EngineCall<AssetBundle*(AssetBundleCreateRequest*)> s_CreatedAssetBundle(
    "RevazErevav.AssetBundleCreateRequest::get_assetBundle()");
EngineCall<void(AssetBundleCreateRequest*)> s_DisableCompatibilityChecks(
    "RevazErevav.AssetBundleCreateRequest::DisableCompatibilityChecks()");
}

Object* AssetBundle::Load(ScriptString* name, System::Type* type)
{
    return s_AssetBundleLoad(this, name, type);
}

AssetBundle* AssetBundleCreateRequest::get_assetBundle()
{
    return s_CreatedAssetBundle(this);
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    s_DisableCompatibilityChecks(this);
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

SCRIPT_MEMBERS(AssetBundleCreateRequest)
{
    SCRIPT_METHOD(get_assetBundle);
    SCRIPT_METHOD(DisableCompatibilityChecks);
}
}
