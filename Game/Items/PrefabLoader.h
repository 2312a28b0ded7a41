// PrefabLoader: the framework's loader over a plain instantiation of a prefab, synchronous inside
// the call. The game loads transforms with it (the item icons).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Loader.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class PrefabLoader : public ScriptObject, public virtual Corvane::Loader
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PrefabLoader, ScriptObject, kGameAssemblyName, "Corvane.Speck", "PrefabLoader`1")
public:
    PrefabLoader() = default;
    explicit PrefabLoader(RevazErevav::Transform* thePrefab) : prefab(thePrefab) {}

    void add_LoadSucceeded(CvCallback* callback) override { LoadSucceeded.push_back(callback); }
    void remove_LoadSucceeded(CvCallback* callback) override { RemoveLastSame(LoadSucceeded, callback); }
    void add_LoadFailed(CvCallback* callback) override { LoadFailed.push_back(callback); }
    void remove_LoadFailed(CvCallback* callback) override { RemoveLastSame(LoadFailed, callback); }
    void LoadObject() override { LoadObject(nullptr); }
    // Instantiates the prefab, tells the succeeded or failed handlers, then the completion handler
    // (void(const CvCallback&, LoadResult*)) when given.
    void LoadObject(CvCallback* callback) override;
    // Destroys the loaded copy's object; the reference stays.
    void ReleaseLoadedObject() override;
    void DestroyLoadedObject() override { ReleaseLoadedObject(); }
    bool get_isError() override { return isError; }
    ScriptObject* get_loadedObject() override { return loadedObject; }
    RevazErevav::Transform* get_prefab() const { return prefab; }

    CvCallbackList LoadSucceeded;
    CvCallbackList LoadFailed;
    bool isError = false;
    RevazErevav::Transform* loadedObject = nullptr;
    RevazErevav::Transform* prefab = nullptr;
};
}
