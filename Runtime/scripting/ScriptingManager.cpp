#include "Runtime/scripting/ScriptingManager.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"

namespace
{
ScriptingManager* gScriptingManager = nullptr;

const char* AssemblyNameOfNamespace(const char* nameSpace)
{
    const std::string text = nameSpace;
    return text == "System" || text.rfind("System.", 0) == 0 ? kScriptingCoreLibraryName
                                                              : kScriptingEngineAssemblyName;
}
}

ScriptingManager& GetScriptingManager()
{
    if (gScriptingManager == nullptr)
        gScriptingManager = new ScriptingManager();
    return *gScriptingManager;
}

ScriptingManager* GetScriptingManagerIfExists()
{
    return gScriptingManager;
}

ScriptingManager::ScriptingManager() = default;

ScriptingManager::~ScriptingManager()
{
    for (auto& entry : m_Caches)
        delete entry.second;
}

void ScriptingManager::AwakeFromLoad()
{
    LoadAssemblies();
    ResolveCommonClasses();
    RebuildClassIDToScriptingClass();
}

void ScriptingManager::LoadAssemblies()
{
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    ScriptDomain* domain = ScriptRuntime::GetDomain();
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_AssemblyNames[i].empty())
            continue;
        if (ScriptAssembly* assembly = ScriptRuntime::OpenAssembly(domain, m_AssemblyNames[i].c_str()))
            m_Images[i] = ScriptRuntime::GetAssemblyImage(assembly);
    }
}

ScriptingClassPtr ScriptingManager::FindClass(const char* nameSpace, const char* name) const
{
    if (ScriptingClassPtr klass = ScriptRuntime::ClassFromName(ScriptRuntime::GetCoreLibraryImage(), nameSpace, name))
        return klass;
    for (ScriptImage* image : m_Images)
    {
        if (image == nullptr)
            continue;
        if (ScriptingClassPtr klass = ScriptRuntime::ClassFromName(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

ScriptingClassPtr ScriptingManager::GetRevazErevavClass(const char* name, bool optional) const
{
    ScriptImage* image = GetAssemblyImage(0);
    ScriptingClassPtr klass =
        image != nullptr ? ScriptRuntime::ClassFromName(image, kScriptingEngineNamespace, name) : nullptr;
    if (klass == nullptr && !optional)
        LogError(FormatString("Script class %s couldn't be found! This might lead to random crashes later on!", name));
    return klass;
}

ScriptImage* ScriptingManager::GetAssemblyImage(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Images.size()) ? m_Images[index] : nullptr;
}

int ScriptingManager::GetAssemblyIndexOfImage(const ScriptImage* image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
        if (m_Images[i] == image)
            return static_cast<int>(i);
    return -1;
}

void ScriptingManager::ResolveCommonClasses()
{
    auto findClass = [this](const char* nameSpace, const char* name, bool logged) {
        ScriptingClassPtr klass = FindClass(nameSpace, name);
        if (klass == nullptr && logged)
            LogError(FormatString("Unable to find type [%s]%s.%s", AssemblyNameOfNamespace(nameSpace), nameSpace,
                                  name));
        return klass;
    };
    auto findMethod = [this](const char* nameSpace, const char* className, const char* methodName) {
        ScriptingClassPtr klass = FindClass(nameSpace, className);
        ScriptingMethodHandle method = klass != nullptr ? ScriptingFindMethod(klass, methodName, -1, 0)
                                                        : ScriptingMethodHandle{};
        if (method.IsEmpty())
            LogError(FormatString("Unable to find method %s in [%s]%s.%s", methodName,
                                  AssemblyNameOfNamespace(nameSpace), nameSpace, className));
        return method;
    };
    const char* engine = kScriptingEngineNamespace;
    CommonScriptingClasses& common = m_CommonClasses;
    common = CommonScriptingClasses{};
    // In the engine's resolution order; the classes this player's bridge does not use yet
    // are left out.
    common.scriptBehaviour = findClass(engine, "ScriptBehaviour", true);
    common.component = findClass(engine, "Component", true);
    common.scriptableObject = findClass(engine, "ScriptableObject", true);
    common.vector3 = findClass(engine, "Vector3", true);
    common.renderTexture = findClass(engine, "RenderTexture", true);
    common.collision = findClass(engine, "Collision", false);
    common.collision2D = findClass(engine, "Collision2D", false);
    common.revazErevavObject = findClass(engine, "Object", true);
    common.bitStream = findClass(engine, "BitStream", false);
    common.networkMessageInfo = findClass(engine, "NetworkMessageInfo", false);
    common.iEnumerator = findClass("System.Collections", "IEnumerator", true);
    common.systemObject = findClass("System", "Object", true);
    common.systemString = findClass("System", "String", true);
    common.int32 = findClass("System", "Int32", true);
    common.int64 = findClass("System", "Int64", true);
    common.floatSingle = findClass("System", "Single", true);
    common.floatDouble = findClass("System", "Double", true);
    common.boolean = findClass("System", "Boolean", true);
    common.invokeMember = findMethod(engine, "SetupCoroutine", "InvokeMember");
    common.invokeStatic = findMethod(engine, "SetupCoroutine", "InvokeStatic");
    common.enumeratorMoveNext = findMethod("System.Collections", "IEnumerator", "MoveNext");
    common.enumeratorGetCurrent = findMethod("System.Collections", "IEnumerator", "get_Current");
    if (common.floatSingle != nullptr)
        common.floatSingleArray = ScriptRuntime::ArrayClassOf(common.floatSingle, 1);
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<ClassID> ids;
    FindDerivedClassIDs(0, ids, false);
    ClassID largest = 0;
    for (ClassID id : ids)
        largest = std::max(largest, id);
    m_ClassIDToClass.assign(ids.empty() ? 1 : largest + 1, nullptr);
    m_ClassPairs.clear();

    ScriptingClassPtr reference = FindClass(kScriptingEngineNamespace, "Object");
    auto ownClassOf = [&](ClassID id) -> ScriptingClassPtr {
        const char* name = ClassIDToName(id);
        if (name == nullptr || reference == nullptr)
            return nullptr;
        for (const char* nameSpace : {kScriptingEngineNamespace, kScriptingAudioNamespace})
        {
            ScriptingClassPtr klass = FindClass(nameSpace, name);
            if (klass != nullptr)
                return ScriptingClassIsSubclassOf(klass, reference) ? klass : nullptr;
        }
        return nullptr;
    };
    for (ClassID id : ids)
    {
        ScriptingClassPtr own = ownClassOf(id);
        ScriptingClassPtr klass = own;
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
    std::stable_sort(m_ClassPairs.begin(), m_ClassPairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_ClassPairs.erase(std::unique(m_ClassPairs.begin(), m_ClassPairs.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       m_ClassPairs.end());
}

ClassID ScriptingManager::FindClassIDOfClass(ScriptingClassPtr klass) const
{
    auto found = std::lower_bound(m_ClassPairs.begin(), m_ClassPairs.end(), klass,
                                  [](const auto& pair, ScriptingClassPtr value) { return pair.first < value; });
    return found != m_ClassPairs.end() && found->first == klass ? found->second : -1;
}

ScriptingObjectPtr ScriptingManager::InstantiateClass(ScriptingClassPtr klass) const
{
    return klass != nullptr ? ScriptRuntime::ObjectNew(klass) : nullptr;
}

ScriptAssetCache* ScriptingManager::FindScriptCache(uint32_t hash, const std::string& key)
{
    Mutex_AutoLock lock(m_Mutex);
    auto found = m_Caches.find({hash, key});
    return found != m_Caches.end() ? found->second : nullptr;
}

void ScriptingManager::RegisterScriptCache(ScriptAssetCache* cache)
{
    Mutex_AutoLock lock(m_Mutex);
    ScriptAssetCache*& entry = m_Caches[{cache->GetKeyHash(), cache->GetKey()}];
    if (entry == nullptr)
        entry = cache;
}

void ScriptingManager::ReleaseScriptCache(ScriptAssetCache* cache)
{
    ScriptAssetCache* erased = nullptr;
    {
        Mutex_AutoLock lock(m_Mutex);
        auto found = m_Caches.find({cache->GetKeyHash(), cache->GetKey()});
        if (found == m_Caches.end() || found->second->GetReferenceCount() > 1)
            return;
        erased = found->second;
        m_Caches.erase(found);
    }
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

template <class Matches>
ScriptAsset* ScriptingManager::FindScript(Matches matches)
{
    Mutex_AutoLock lock(m_Mutex);
    for (auto it = m_Scripts.begin(); it != m_Scripts.end();)
    {
        ScriptAsset* script = DereferencePPtr<ScriptAsset>(*it);
        if (script == nullptr)
        {
            it = m_Scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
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
    if (klass == nullptr)
        return nullptr;
    return FindScript([&](const ScriptAsset& script) { return script.GetScriptClass() == klass; });
}
