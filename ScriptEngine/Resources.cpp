/*
 * Passes each resource operation to its engine internal call through CallEngine and registers the
 * members that scripts can reach. Where a call returns an object, the second template argument
 * names the script-side type it comes back as. The one-argument Load and ResourceRequest's
 * get_asset are defined in the header and both end in the two-argument Load here.
 */
#include "ScriptEngine/Resources.h"

#include "Platform/ScriptRuntime/InternalCalls/ResourcesCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
Object* Resources::Load(ScriptString* path, System::Type* systemTypeInstance)
{
    return CallEngine<InternalCalls::Resources::Load, Object*>(path, systemTypeInstance);
}

ScriptArrayOf<Object*>* Resources::FindObjectsOfTypeAll(System::Type* type)
{
    return CallEngine<InternalCalls::Resources::FindObjectsOfTypeAll, ScriptArrayOf<Object*>*>(type);
}

Object* Resources::GetBuiltinResource(System::Type* type, ScriptString* path)
{
    return CallEngine<InternalCalls::Resources::GetBuiltinResource, Object*>(type, path);
}

void Resources::UnloadAsset(Object* assetToUnload)
{
    CallEngine<InternalCalls::Resources::UnloadAsset>(assetToUnload);
}

AsyncOperation* Resources::UnloadUnusedAssets()
{
    return CallEngine<InternalCalls::Resources::UnloadUnusedAssets, AsyncOperation*>();
}

SCRIPT_MEMBERS(Resources)
{
    // Load is overloaded, so the cast picks which address is registered; both go in under one
    // name.
    builder.Method<static_cast<Object* (*)(ScriptString*, System::Type*)>(&Resources::Load)>("Load");
    builder.Method<static_cast<Object* (*)(ScriptString*)>(&Resources::Load)>("Load");
    SCRIPT_METHOD(FindObjectsOfTypeAll);
    SCRIPT_METHOD(GetBuiltinResource);
    SCRIPT_METHOD(UnloadAsset);
    SCRIPT_METHOD(UnloadUnusedAssets);
}

SCRIPT_MEMBERS(ResourceRequest)
{
    SCRIPT_FIELD(m_Path).Private();
    SCRIPT_FIELD(m_Type).Private();
    SCRIPT_METHOD(get_asset);
}
}
