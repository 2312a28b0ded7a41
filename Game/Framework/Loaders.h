// Loaders (Corvane): fetch one object of a type T asynchronously and report by events and a
// one-shot callback. The local family (FakeWaitLoader: FailLoader, LocalAssetLoader,
// ResourceLoader) finishes after an optional wait; WWWLoader downloads the object and can keep a
// copy in a cache file inside the caches folder. Loads run as coroutines on a host object
// "Loader-<T>" made on demand.
//
// Loaders are type-erased: each holds the script class of T (LoaderTypeOf<T>()). Events take
// void(const CvCallback&, Corvane::Loader* loader); a load's callback
// void(const CvCallback&, Corvane::LoadResult* result).
#pragma once

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane
{
// The script class of a loaded type: a script class, ScriptString or ScriptArrayOf<uint8_t>.
template <class T>
const ScriptClass* LoaderTypeOf()
{
    return ScriptTypeOf<T*>()->klass;
}

struct Loader
{
    SCRIPT_VIRTUAL_INTERFACE(Loader, kGameAssemblyName, "Corvane", "Loader`1")
public:
    virtual ~Loader() = default;
    virtual void add_LoadSucceeded(CvCallback* callback) = 0;
    virtual void remove_LoadSucceeded(CvCallback* callback) = 0;
    virtual void add_LoadFailed(CvCallback* callback) = 0;
    virtual void remove_LoadFailed(CvCallback* callback) = 0;
    virtual void LoadObject() = 0;
    virtual void LoadObject(CvCallback* callback) = 0;
    virtual void DestroyLoadedObject() = 0;
    virtual void ReleaseLoadedObject() = 0;
    virtual bool get_isError() = 0;
    virtual ScriptObject* get_loadedObject() = 0;
};

class LoadResult : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LoadResult, ScriptObject, kGameAssemblyName, "Corvane", "LoadResult`1")
public:
    LoadResult(Loader* l, bool success) : loader(l), didLoadSuccessfully(success) {}
    LoadResult() = default;

    Loader* loader = nullptr;
    bool didLoadSuccessfully = false;
};

// What both families share: the events, the pending callback and the coroutine host.
class LoaderBase : public ScriptObject, public virtual Loader
{
    SCRIPT_CLASS(LoaderBase, ScriptObject, kGameAssemblyName, "Corvane", "LoaderBase")
public:
    void add_LoadSucceeded(CvCallback* callback) override { LoadSucceeded.push_back(callback); }
    void remove_LoadSucceeded(CvCallback* callback) override { RemoveLastSame(LoadSucceeded, callback); }
    void add_LoadFailed(CvCallback* callback) override { LoadFailed.push_back(callback); }
    void remove_LoadFailed(CvCallback* callback) override { RemoveLastSame(LoadFailed, callback); }
    void LoadObject() override { static_cast<Loader*>(this)->LoadObject(nullptr); }
    // Honours a pending callback of an earlier load at once ("FOUND ZOMBIE CALLBACK"), then
    // starts the load coroutine on the host.
    void LoadObject(CvCallback* callback) override;
    bool get_isError() override { return isError; }
    ScriptObject* get_loadedObject() override { return loadedObject; }

    const ScriptClass* ObjectType() const { return m_objectType; }
    // The load coroutine of the family.
    virtual ScriptObject* LoadRoutine() = 0;
    // Fires the event of the outcome and calls the pending callback.
    void Report(bool success);
    void DestroyHost();

    const ScriptClass* m_objectType = nullptr;
    RevazErevav::ScriptBehaviour* m_coroutineMgr = nullptr;
    CvCallbackList LoadSucceeded;
    CvCallbackList LoadFailed;
    bool isError = false;
    ScriptObject* loadedObject = nullptr;
    CvCallback* pendingCallback = nullptr;
};

class FakeWaitLoader : public LoaderBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FakeWaitLoader, LoaderBase, kGameAssemblyName, "Corvane", "FakeWaitLoader`1")
public:
    FakeWaitLoader(const ScriptClass* objectType, float wait)
    {
        m_objectType = objectType;
        addWaitSeconds = wait;
    }
    FakeWaitLoader() = default;

    void DestroyLoadedObject() override {}
    void ReleaseLoadedObject() override {}
    // The actual load; it ends by calling DispatchResult.
    virtual ScriptObject* DoLoadObject() = 0;
    // A failure sets isError; the host is destroyed. isError is "not success", so a success
    // after a failure reads false again.
    virtual void DispatchResult(bool success);
    ScriptObject* LoadRoutine() override;

    float addWaitSeconds = 0.0f;
};

class FailLoader : public FakeWaitLoader
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FailLoader, FakeWaitLoader, kGameAssemblyName, "Corvane", "FailLoader`1")
public:
    FailLoader(const ScriptClass* objectType, float wait) : FakeWaitLoader(objectType, wait) {}
    FailLoader() = default;
    ScriptObject* DoLoadObject() override;
};

class LocalAssetLoader : public FakeWaitLoader
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LocalAssetLoader, FakeWaitLoader, kGameAssemblyName, "Corvane", "LocalAssetLoader`1")
public:
    LocalAssetLoader(const ScriptClass* objectType, ScriptObject* asset, float wait = 0.0f)
        : FakeWaitLoader(objectType, wait)
    {
        loadedObject = asset;
    }
    LocalAssetLoader() = default;
    ScriptObject* DoLoadObject() override;
};

class ResourceLoader : public FakeWaitLoader
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ResourceLoader, FakeWaitLoader, kGameAssemblyName, "Corvane", "ResourceLoader`1")
public:
    ResourceLoader(const ScriptClass* objectType, ScriptString* resourcePath, float wait = 0.0f)
        : FakeWaitLoader(objectType, wait), m_resourcePath(resourcePath)
    {
    }
    ResourceLoader() = default;
    ScriptObject* DoLoadObject() override;
    // Unloads a loaded asset; prefab objects and components are left alone.
    void DestroyLoadedObject() override;

    ScriptString* m_resourcePath = nullptr;
};

class WWWLoader : public LoaderBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WWWLoader, LoaderBase, kGameAssemblyName, "Corvane", "WWWLoader`1")
public:
    // A cache file is used only inside the caches folder; another is refused with a logged
    // error and the load goes over the network without a cache.
    WWWLoader(const ScriptClass* objectType, ScriptString* address, ScriptString* cache = nullptr,
              bool cacheFirst = false)
        : url(address), cacheFile(cache), checkCacheFirst(cacheFirst)
    {
        m_objectType = objectType;
    }
    WWWLoader() = default;

    void DestroyLoadedObject() override { ReleaseLoadedObject(); }
    void ReleaseLoadedObject() override;
    void DispatchResult(bool success);
    ScriptObject* LoadRoutine() override;
    // The response reader: waits for the download and takes the object of T from it.
    ScriptObject* ReadWWW(ScriptObject* readState);
    // The cache file when it lies inside the caches folder; null otherwise (logged).
    ScriptString* UsableCacheFile();
    ScriptString* ToString();

    ScriptString* url = nullptr;
    ScriptString* cacheFile = nullptr;
    bool checkCacheFirst = false;
};
}
