// A loader that downloads its object and can keep a copy in a cache file inside the caches folder.
#pragma once

#include "Game/Framework/LoaderBase.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane
{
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
