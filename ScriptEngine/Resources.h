// Loading assets by path from the game's resource list, finding and unloading loaded objects,
// and the request that loads by path when its asset is read.
#pragma once

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/AsyncOperation.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class Resources : public ScriptObject
{
    SCRIPT_CLASS(Resources, ScriptObject, kEngineAssemblyName, "RevazErevav", "Resources")
public:
    // Paths compare with A-Z lower-cased; the first object listed under the path that is of the
    // type, or that type's component of a listed game object. Null when none; a null type raises.
    static Object* Load(ScriptString* path, System::Type* systemTypeInstance);
    static Object* Load(ScriptString* path) { return Load(path, ScriptSystemTypeOf<Object>()); }
    template <class T>
    static T* Load(ScriptString* path)
    {
        return ScriptCastTo<T>(Load(path, ScriptSystemTypeOf<T>()));
    }

    static ScriptArrayOf<Object*>* FindObjectsOfTypeAll(System::Type* type);
    static Object* GetBuiltinResource(System::Type* type, ScriptString* path);
    static void UnloadAsset(Object* assetToUnload);
    static AsyncOperation* UnloadUnusedAssets();

    // Each object cast to T (raising at the first that is not one); null for null.
    template <class T>
    static ScriptArrayOf<T*>* ConvertObjects(ScriptArrayOf<Object*>* rawObjects)
    {
        if (rawObjects == nullptr)
            return nullptr;
        ScriptArrayOf<T*>* typed = ScriptNewArray<T*>(rawObjects->GetLength());
        for (int32_t i = 0; i < rawObjects->GetLength(); ++i)
            (*typed)[i] = ScriptCastTo<T>((*rawObjects)[i]);
        return typed;
    }
};

// Remembers what to load; reading asset loads it then, every time.
class ResourceRequest : public AsyncOperation
{
    SCRIPT_CLASS(ResourceRequest, AsyncOperation, kEngineAssemblyName, "RevazErevav", "ResourceRequest")
public:
    ScriptString* m_Path;
    System::Type* m_Type;

    Object* get_asset() { return Resources::Load(m_Path, m_Type); }
};
}
