// Asset bundles as scripts see them: the bundle, the request that loads one of its assets
// when read, the request that makes a bundle, and the record of one download cache's use.
#pragma once

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/AsyncOperation.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class AssetBundle : public Object
{
    SCRIPT_CLASS(AssetBundle, Object, kEngineAssemblyName, "RevazErevav", "AssetBundle")
public:
    // The first asset of the name (A-Z lower-cased) of the type, or that type's component of a
    // game object of the name; null when none. A null type raises.
    Object* Load(ScriptString* name, System::Type* type);
};

class AssetBundleRequest : public AsyncOperation
{
    SCRIPT_CLASS(AssetBundleRequest, AsyncOperation, kEngineAssemblyName, "RevazErevav", "AssetBundleRequest")
public:
    ObjectRef<AssetBundle> m_AssetBundle;
    ScriptString* m_Path;
    System::Type* m_Type;

    // Loads when read; a request without a bundle raises the null-reference error.
    Object* get_asset() { return m_AssetBundle->Load(m_Path, m_Type); }
};

// One download cache as the caching statistics list it: its name, the bytes it holds and when it
// expires (seconds since 1970). Plain data; the engine's class table finds it by name.
struct CacheIndex
{
    SCRIPT_STRUCT(CacheIndex, kEngineAssemblyName, "RevazErevav", "CacheIndex")
public:
    ScriptString* name;
    int32_t bytesUsed;
    int32_t expires;
};

class AssetBundleCreateRequest : public AsyncOperation
{
    SCRIPT_CLASS(AssetBundleCreateRequest, AsyncOperation, kEngineAssemblyName, "RevazErevav",
                 "AssetBundleCreateRequest")
public:
    // Both raise the null-reference error "GetRef" on a request without an engine operation.
    AssetBundle* get_assetBundle();
    void DisableCompatibilityChecks();
};
}
