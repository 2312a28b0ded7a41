/*
 * Loads one asset from the resources by path and reports the outcome. DoLoadObject chooses between
 * a prefab's game object and a direct load of the requested type, stores the result in
 * loadedObject, then dispatches success or failure, all before it returns its routine.
 * DestroyLoadedObject later drops that reference and unloads the asset where its kind allows.
 */
#include "Game/Framework/ResourceLoader.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoaderSupport.h"
#include "ScriptEngine/Resources.h"

namespace Corvane
{
namespace
{
System::Type* SystemTypeOfClass(const ScriptClass* klass)
{
    return static_cast<System::Type*>(
        ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(const_cast<ScriptClass*>(klass))));
}
}

ScriptObject* ResourceLoader::DoLoadObject()
{
    const ScriptClass* gameObjectClass = ScriptClassOf<RevazErevav::GameObject>();
    const bool holdsGameObject = IsOrDerives(gameObjectClass, m_objectType);
    const bool holdsComponent = IsOrDerives(ScriptClassOf<RevazErevav::Component>(), m_objectType);
    ScriptObject* result = nullptr;
    // A component is not loaded by itself: the prefab's game object is loaded, and the component
    // is then taken from it.
    if (holdsGameObject || holdsComponent)
    {
        auto* object = ScriptViewAs<RevazErevav::GameObject>(
            RevazErevav::Resources::Load(m_resourcePath, ScriptSystemTypeOf<RevazErevav::GameObject>()));
        // The prefab may load and still lack the component; that null is reported as a failed load
        // like a missing path.
        if (object != nullptr)
            result = holdsGameObject ? static_cast<ScriptObject*>(object)
                                     : object->GetComponent(SystemTypeOfClass(m_objectType));
    }
    else
        result = RevazErevav::Resources::Load(m_resourcePath, SystemTypeOfClass(m_objectType));
    // Stored before the dispatch, so code reacting to the result can already read it; a failed
    // load leaves null here.
    loadedObject = result;
    if (result != nullptr)
        DispatchResult(true);
    else
    {
        Framework::LogWarning(LoaderPrefix(this) + "::LoadObject unable to load resource of type " +
                              ScriptRuntime::ClassGetFullName(m_objectType) + ", from path '" +
                              Framework::Utf8(m_resourcePath) + "'");
        DispatchResult(false);
    }
    return FrameworkRoutine::Make(&LoaderEndAtOnce, this);
}

void ResourceLoader::DestroyLoadedObject()
{
    ScriptObject* object = loadedObject;
    // Cleared before unloading, so a second call has no object left to unload.
    loadedObject = nullptr;
    auto* engineObject = ScriptViewAs<RevazErevav::Object>(object);
    // UnloadAsset is meant for individual assets, such as textures, so game objects and components
    // are filtered out first.
    if (Framework::IsAlive(engineObject) && ScriptViewAs<RevazErevav::GameObject>(object) == nullptr &&
        ScriptViewAs<RevazErevav::Component>(object) == nullptr)
        RevazErevav::Resources::UnloadAsset(engineObject);
}
}

SCRIPT_MEMBERS(Corvane::ResourceLoader)
{
    SCRIPT_FIELD(m_resourcePath).NotSerialized();
}
