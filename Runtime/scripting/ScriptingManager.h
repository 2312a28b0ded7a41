// The scripting manager: the script assemblies and their images, the classes and entry
// points the engine needs by name, the engine-class-id to script-class table, the table of
// shared method caches and the set of script assets. Uses ScriptingGlue and the class registry.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/threads/Mutex.h"
#include "Runtime/scripting/ScriptingGlue.h"

class ScriptAsset;
class ScriptAssetCache;

// Classes and entry points resolved once when the manager wakes; null or empty when missing.
struct CommonScriptingClasses
{
    ScriptingClassPtr scriptBehaviour = nullptr;
    ScriptingClassPtr component = nullptr;
    ScriptingClassPtr scriptableObject = nullptr;
    ScriptingClassPtr vector3 = nullptr;
    ScriptingClassPtr renderTexture = nullptr;
    ScriptingClassPtr collision = nullptr;
    ScriptingClassPtr collision2D = nullptr;
    ScriptingClassPtr revazErevavObject = nullptr;
    ScriptingClassPtr bitStream = nullptr;
    ScriptingClassPtr networkMessageInfo = nullptr;
    ScriptingClassPtr iEnumerator = nullptr;
    ScriptingClassPtr systemObject = nullptr;
    ScriptingClassPtr systemString = nullptr;
    ScriptingClassPtr int32 = nullptr;
    ScriptingClassPtr int64 = nullptr;
    ScriptingClassPtr floatSingle = nullptr;
    ScriptingClassPtr floatDouble = nullptr;
    ScriptingClassPtr boolean = nullptr;
    ScriptingClassPtr floatSingleArray = nullptr;
    ScriptingMethodHandle invokeMember;
    ScriptingMethodHandle invokeStatic;
    ScriptingMethodHandle enumeratorMoveNext;
    ScriptingMethodHandle enumeratorGetCurrent;
};

class ScriptingManager
{
public:
    ScriptingManager();
    ~ScriptingManager();
    ScriptingManager(const ScriptingManager&) = delete;
    ScriptingManager& operator=(const ScriptingManager&) = delete;

    // The script assemblies, in search order; image 0 is the engine's own.
    void SetAssemblyNames(std::vector<std::string> names) { m_AssemblyNames = std::move(names); }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }

    // Opens the assemblies, resolves the common classes, rebuilds the class-id table.
    void AwakeFromLoad();
    void LoadAssemblies();
    void RebuildClassIDToScriptingClass();

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }

    // Core library first, then each open image in table order.
    ScriptingClassPtr FindClass(const char* nameSpace, const char* name) const;
    ScriptingClassPtr GetRevazErevavClass(const char* name, bool optional) const;
    ScriptImage* GetAssemblyImage(int index) const;
    int GetAssemblyIndexOfImage(const ScriptImage* image) const;

    // The class id must lie inside the table.
    ScriptingClassPtr ClassIDToScriptingClass(ClassID classID) const { return m_ClassIDToClass[classID]; }
    int GetClassIDTableSize() const { return static_cast<int>(m_ClassIDToClass.size()); }
    // The engine class a script class stands for; -1 for any other class.
    ClassID FindClassIDOfClass(ScriptingClassPtr klass) const;
    ScriptingObjectPtr InstantiateClass(ScriptingClassPtr klass) const;

    // The cache table, keyed by the key hash and, on every hit, the full key. The
    // manager's mutex guards it; holders go through ScriptAssetCache.
    ScriptAssetCache* FindScriptCache(uint32_t hash, const std::string& key);
    void RegisterScriptCache(ScriptAssetCache* cache);
    void ReleaseScriptCache(ScriptAssetCache* cache);
    int GetScriptCacheCount();

    // The script assets of the build, by instance id. Lookups drop dead entries.
    void RegisterScript(ScriptAsset* script);
    ScriptAsset* FindScriptByClassName(const std::string& className);
    ScriptAsset* FindScriptByFullName(const std::string& className, const std::string& nameSpace,
                                      const std::string& assemblyName);
    ScriptAsset* FindScriptForClass(ScriptingClassPtr klass);
    const std::set<int32_t>& GetScripts() const { return m_Scripts; }

    // Guards the cache table and the script set: the loading thread and the main thread
    // both build caches and look scripts up.
    Mutex& GetMutex() { return m_Mutex; }

private:
    void ResolveCommonClasses();
    template <class Matches>
    ScriptAsset* FindScript(Matches matches);

    std::set<int32_t> m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    std::map<std::pair<uint32_t, std::string>, ScriptAssetCache*> m_Caches;
    std::vector<std::pair<ScriptingClassPtr, ClassID>> m_ClassPairs;
    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptImage*> m_Images;
    Mutex m_Mutex;
};

// The process's scripting manager, made on first use.
ScriptingManager& GetScriptingManager();
// Null until the manager was made.
ScriptingManager* GetScriptingManagerIfExists();
