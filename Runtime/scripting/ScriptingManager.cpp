/*
 * Looks up script classes, maps them to engine class ids and back, and keeps the tables of shared
 * method caches and script assets. RebuildClassIDToScriptingClass fills two tables together: a
 * vector indexed by class id, and pairs sorted by class pointer that FindClassIDOfClass searches.
 * Until it has run, every reverse lookup answers -1. The cache table and the script set are shared
 * between threads under m_Mutex, and the code leaves that lock before it releases a cache or
 * dereferences a script.
 */
#include "Runtime/scripting/ScriptingManager.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptClassManager.h"

ScriptingManager* GetScriptingManagerIfExists()
{
    return static_cast<ScriptingManager*>(GetManagerFromContext(kScriptClassManagerSlot));
}

ScriptClassManager& GetScriptClassManager()
{
    auto* manager = static_cast<ScriptClassManager*>(GetManagerFromContext(kScriptClassManagerSlot));
    // Only the first call creates the manager. It goes into the slot at once, so later calls, and
    // GetScriptingManagerIfExists, find the same one.
    if (manager == nullptr)
    {
        manager = CreateObjectOfType<ScriptClassManager>(kMemManager);
        SetManagerInContext(kScriptClassManagerSlot, manager);
    }
    return *manager;
}

ScriptingManager& GetScriptingManager()
{
    return GetScriptClassManager();
}

ScriptingManager::ScriptingManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ScriptingManager::~ScriptingManager()
{
    // The table gives up its reference on each cache; a cache still held by a script asset
    // lives on until that holder releases it. Dropping a shared reference goes through the
    // manager in the slot, so without one the shared caches keep it rather than make one.
    std::map<std::pair<uint32_t, std::string>, ScriptAssetCache*> caches;
    {
        Mutex_AutoLock lock(m_Mutex);
        // Swapping empties the table under the lock, and the releases then run on the local copy
        // with the mutex free.
        caches.swap(m_Caches);
    }
    for (auto& entry : caches)
        if (entry.second->GetReferenceCount() == 1 || GetScriptingManagerIfExists() != nullptr)
            entry.second->Release();
}

ScriptingClassPtr ScriptingManager::FindClass(const char* nameSpace, const char* name) const
{
    // The core library is asked first, so a class there hides one of the same namespace and name
    // in any loaded assembly.
    if (ScriptingClassPtr klass = ScriptRuntime::ClassFromName(ScriptRuntime::GetCoreLibraryImage(), nameSpace, name))
        return klass;
    const int count = GetAssemblyCount();
    for (int i = 0; i < count; ++i)
    {
        ScriptImage* image = GetAssemblyImage(i);
        if (image == nullptr)
            continue;
        if (ScriptingClassPtr klass = ScriptRuntime::ClassFromName(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

namespace
{
// Every build of any manager's class pairs takes the next number.
std::atomic<uint64_t> gClassPairsGenerations{0};
}

// Each id gets its own class or the nearest ancestor's in the first table, but only its own class
// in the pairs. If id 7 has no script class and its parent 3 has class C, entry 7 becomes C, while
// the reverse lookup of C still gives 3.
void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<ClassID> ids;
    FindDerivedClassIDs(0, ids, false);
    ClassID largest = 0;
    for (ClassID id : ids)
        largest = std::max(largest, id);
    // One slot for each id up to the largest: a largest id of 114 gives 115 entries. Ids that are
    // not registered stay null.
    m_ClassIDToClass.assign(ids.empty() ? 1 : largest + 1, nullptr);
    m_ClassPairs.clear();
    // The counter starts at 0, so the first build gets number 1 and 0 stays free for "never
    // built". Relaxed order is enough because only the uniqueness of the number matters.
    m_ClassPairsGeneration = gClassPairsGenerations.fetch_add(1, std::memory_order_relaxed) + 1;

    ScriptingClassPtr reference = FindClass(kScriptingEngineNamespace, "Object");
    auto ownClassOf = [&](ClassID id) -> ScriptingClassPtr {
        const char* name = ClassIDToName(id);
        if (name == nullptr || reference == nullptr)
            return nullptr;
        for (const char* nameSpace : {kScriptingEngineNamespace, kScriptingAudioNamespace})
        {
            ScriptingClassPtr klass = FindClass(nameSpace, name);
            // The first namespace that has the name decides. If that class does not derive from
            // Object the answer is null, and the next namespace is not tried.
            if (klass != nullptr)
                return ScriptingClassIsSubclassOf(klass, reference) ? klass : nullptr;
        }
        return nullptr;
    };
    for (ClassID id : ids)
    {
        ScriptingClassPtr own = ownClassOf(id);
        ScriptingClassPtr klass = own;
        // Climbs one superclass at a time until a class is found. Id 0 is still tried as a base
        // before the loop ends, and a negative superclass id ends it early.
        for (ClassID base = id; klass == nullptr && base != 0;)
        {
            base = GetSuperClassID(base);
            if (base < 0)
                break;
            klass = ownClassOf(base);
        }
        m_ClassIDToClass[id] = klass;
        if (own != nullptr)
            m_ClassPairs.emplace_back(own, id);
    }
    // Sorted by pointer for the binary search in FindClassIDOfClass. When two ids share a class,
    // the stable sort keeps them in the order of the id list, so the unique step below retains the
    // first.
    std::stable_sort(m_ClassPairs.begin(), m_ClassPairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_ClassPairs.erase(std::unique(m_ClassPairs.begin(), m_ClassPairs.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       m_ClassPairs.end());
}

ClassID ScriptingManager::FindClassIDOfClass(ScriptingClassPtr klass) const
{
    // Component queries ask for the same class over and over: the last answer of this thread
    // holds while the table it came from is unchanged.
    struct LastClassIDLookup
    {
        uint64_t generation = 0;
        ScriptingClassPtr klass = nullptr;
        ClassID classID = -1;
    };
    thread_local LastClassIDLookup last;
    // Generation numbers are never shared between managers, so one remembered answer per thread
    // serves them all without mixing them up. A rebuild changes the number and so retires the
    // answer. Misses are remembered too, as -1. Null is excluded because it is also the initial
    // value of the remembered class.
    if (last.klass == klass && last.generation == m_ClassPairsGeneration && klass != nullptr)
        return last.classID;
    auto found = std::lower_bound(m_ClassPairs.begin(), m_ClassPairs.end(), klass,
                                  [](const auto& pair, ScriptingClassPtr value) { return pair.first < value; });
    // lower_bound gives the first pair not below the class, which may be a different class or the
    // end, so equality must be checked as well.
    const ClassID classID = found != m_ClassPairs.end() && found->first == klass ? found->second : -1;
    last = {m_ClassPairsGeneration, klass, classID};
    return classID;
}

ScriptingObjectPtr ScriptingManager::InstantiateClass(ScriptingClassPtr klass) const
{
    return klass != nullptr ? ScriptRuntime::ObjectNew(klass) : nullptr;
}

ScriptAssetCache* ScriptingManager::FindScriptCache(uint32_t hash, const std::string& key)
{
    Mutex_AutoLock lock(m_Mutex);
    // The full key is part of the map key, so two keys with the same hash keep separate entries.
    auto found = m_Caches.find({hash, key});
    return found != m_Caches.end() ? found->second : nullptr;
}

void ScriptingManager::RegisterScriptCache(ScriptAssetCache* cache)
{
    Mutex_AutoLock lock(m_Mutex);
    ScriptAssetCache*& entry = m_Caches[{cache->GetKeyHash(), cache->GetKey()}];
    // The first cache registered under a key stays; a later one with the same key does not replace
    // it and is not in the table.
    if (entry == nullptr)
        entry = cache;
}

void ScriptingManager::ReleaseScriptCache(ScriptAssetCache* cache)
{
    ScriptAssetCache* erased = nullptr;
    {
        Mutex_AutoLock lock(m_Mutex);
        auto found = m_Caches.find({cache->GetKeyHash(), cache->GetKey()});
        // Only this very cache is removed, not another one registered under the same key, and only
        // when nobody besides the table holds a reference. The count is read under the mutex,
        // together with the removal.
        if (found == m_Caches.end() || found->second != cache || cache->GetReferenceCount() > 1)
            return;
        erased = found->second;
        m_Caches.erase(found);
    }
    // Drops the table's reference after the entry is gone and the mutex is free, so no lookup can
    // return this cache from the table any more.
    erased->Release();
}

int ScriptingManager::GetScriptCacheCount()
{
    Mutex_AutoLock lock(m_Mutex);
    return static_cast<int>(m_Caches.size());
}

void ScriptingManager::RegisterScript(ScriptAsset* script)
{
    Mutex_AutoLock lock(m_Mutex);
    m_Scripts.insert(script != nullptr ? script->GetInstanceID() : 0);
}

// Scripts are dereferenced with the mutex released: a dereference may load the script, and the
// loading thread takes the persistent manager's lock before this mutex.
template <class Matches>
ScriptAsset* ScriptingManager::FindScript(Matches matches)
{
    std::vector<int32_t> instanceIDs;
    {
        Mutex_AutoLock lock(m_Mutex);
        // Works on a copy of the ids, since the set may change while the mutex is free. The ids
        // are in ascending order, so the lowest matching one wins.
        instanceIDs.assign(m_Scripts.begin(), m_Scripts.end());
    }
    std::vector<int32_t> gone;
    ScriptAsset* found = nullptr;
    for (int32_t instanceID : instanceIDs)
    {
        ScriptAsset* script = DereferencePPtr<ScriptAsset>(instanceID);
        if (script == nullptr)
            gone.push_back(instanceID);
        else if (matches(*script))
        {
            found = script;
            break;
        }
    }
    // Only dead ids met before the match are dropped; the search stops there, and later ones wait
    // for another lookup.
    if (!gone.empty())
    {
        Mutex_AutoLock lock(m_Mutex);
        for (int32_t instanceID : gone)
            m_Scripts.erase(instanceID);
    }
    return found;
}

ScriptAsset* ScriptingManager::FindScriptByClassName(const std::string& className)
{
    return FindScript([&](const ScriptAsset& script) { return script.GetScriptClassName() == className; });
}

ScriptAsset* ScriptingManager::FindScriptByFullName(const std::string& className, const std::string& nameSpace,
                                                    const std::string& assemblyName)
{
    return FindScript([&](const ScriptAsset& script) {
        return script.GetScriptClassName() == className && script.GetNameSpace() == nameSpace &&
               script.GetAssemblyName() == assemblyName;
    });
}

ScriptAsset* ScriptingManager::FindScriptForClass(ScriptingClassPtr klass)
{
    // Without this test, null would match any script asset whose own class is null.
    if (klass == nullptr)
        return nullptr;
    return FindScript([&](const ScriptAsset& script) { return script.GetScriptClass() == klass; });
}
