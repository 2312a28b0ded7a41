#include "ScriptEngine/Resources.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<Object*(ScriptString*, System::Type*)> s_ResourcesLoad(
    "RevazErevav.Resources::Load(System.String,System.Type)");
EngineCall<ScriptArrayOf<Object*>*(System::Type*)> s_FindObjectsOfTypeAll(
    "RevazErevav.Resources::FindObjectsOfTypeAll(System.Type)");
EngineCall<Object*(System::Type*, ScriptString*)> s_GetBuiltinResource(
    "RevazErevav.Resources::GetBuiltinResource(System.Type,System.String)");
EngineCall<void(Object*)> s_UnloadAsset("RevazErevav.Resources::UnloadAsset(RevazErevav.Object)");
EngineCall<AsyncOperation*()> s_UnloadUnusedAssets("RevazErevav.Resources::UnloadUnusedAssets()");
}

Object* Resources::Load(ScriptString* path, System::Type* systemTypeInstance)
{
    return s_ResourcesLoad(path, systemTypeInstance);
}

ScriptArrayOf<Object*>* Resources::FindObjectsOfTypeAll(System::Type* type)
{
    return s_FindObjectsOfTypeAll(type);
}

Object* Resources::GetBuiltinResource(System::Type* type, ScriptString* path)
{
    return s_GetBuiltinResource(type, path);
}

void Resources::UnloadAsset(Object* assetToUnload)
{
    s_UnloadAsset(assetToUnload);
}

AsyncOperation* Resources::UnloadUnusedAssets()
{
    return s_UnloadUnusedAssets();
}

SCRIPT_MEMBERS(Resources)
{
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
