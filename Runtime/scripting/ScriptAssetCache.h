// The per-class method cache: one ScriptAssetCache per script class, shared by every script
// asset and behaviour of that class, holding the class's kind and a fixed slot per engine
// message with the checked method or nothing. Uses ScriptingGlue and the message table.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/scripting/ScriptingGlue.h"

class Object;
struct ScriptCommandListCache;

// What a script class is, for the engine.
enum ScriptClassKind : int32_t
{
    kScriptKindBehaviour = 0,
    kScriptKindScriptableObject = 1,
    kScriptKindValidOther = 2,
    kScriptKindNotInitialized = -1,
    kScriptKindNotDerived = -2,
    kScriptKindDoesNotExist = -3,
    kScriptKindAbstract = -4,
    kScriptKindInterface = -5,
    kScriptKindGeneric = -6,
    kScriptKindMissing = -7,
};

// Slots 0-20 of the method table follow these names; slot 21 + i is engine message i.
enum ScriptMessageSlot : int
{
    kSlotUpdate = 0,
    kSlotLateUpdate = 1,
    kSlotFixedUpdate = 2,
    kSlotAwake = 3,
    kSlotStart = 4,
    kSlotMain = 5,
    kSlotOnRenderObject = 6,
    kSlotOnEnable = 7,
    kSlotOnDisable = 8,
    kSlotOnDisableInternal = 9,
    kSlotCoroutineStart = 10,
    kSlotCoroutineMain = 11,
    kSlotOnRenderImage = 12,
    kSlotOnDrawGizmos = 13,
    kSlotOnGUI = 14,
    kSlotOnValidate = 15,
    kSlotOnSerializeNetworkView = 16,
    kSlotOnNetworkInstantiate = 17,
    kSlotOnDestroy = 18,
    kSlotOnAudioFilterRead = 19,
    kSlotOnDidApplyAnimationProperties = 20,
    kScriptMessageSlotCount = 21,
};

extern const char* const ScriptMessageNames[kScriptMessageSlotCount];

inline constexpr const char* kScriptCacheMissingClassKey = "ClassNotFound";
inline constexpr uint32_t kScriptCacheHashSeed = 0xD00DD00D;

class ScriptAssetCache
{
public:
    ScriptAssetCache(ScriptingClassPtr klass, std::string key, uint32_t keyHash);
    ~ScriptAssetCache();
    ScriptAssetCache(const ScriptAssetCache&) = delete;
    ScriptAssetCache& operator=(const ScriptAssetCache&) = delete;

    // One more holder; enters the cache in the manager's table when its key has no entry.
    void Retain();
    // One holder less; the last holder besides the table takes it out and destroys it.
    void Release();

    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }
    ScriptingClassPtr GetScriptClass() const { return m_ScriptClass; }
    int32_t GetScriptType() const { return m_ScriptType; }
    const std::string& GetKey() const { return m_Key; }
    uint32_t GetKeyHash() const { return m_KeyHash; }
    // The method table; sized once when built, so a pointer to it stays valid.
    const ScriptingMethodHandle* GetMethodTable() const { return m_Methods.data(); }
    int GetMethodCount() const { return static_cast<int>(m_Methods.size()); }
    ScriptingMethodHandle GetMethod(int slot) const
    {
        return slot >= 0 && slot < GetMethodCount() ? m_Methods[slot] : ScriptingMethodHandle{};
    }
    // The class's instance method of that name (the most derived declaration); empty when none.
    ScriptingMethodHandle FindMethodByName(const char* name) const;

    // The compiled field transfers, null until the first transfer builds them. Published once
    // with a compare-and-swap from null (any thread may build); freed with the cache.
    ScriptCommandListCache* GetCommandListCache() const { return m_CommandLists.load(std::memory_order_acquire); }
    bool InstallCommandListCache(ScriptCommandListCache* commandLists)
    {
        ScriptCommandListCache* expected = nullptr;
        return m_CommandLists.compare_exchange_strong(expected, commandLists, std::memory_order_acq_rel);
    }

private:
    friend ScriptAssetCache* BuildScriptAssetCache(ScriptingClassPtr klass, const std::string& key, uint32_t hash,
                                                   Object* owner);
    std::atomic<int32_t> m_ReferenceCount;
    ScriptingClassPtr m_ScriptClass;
    std::vector<ScriptingMethodHandle> m_Methods;
    // Keys compare byte-wise, so names are case-sensitive.
    std::map<std::string, ScriptingMethodHandle> m_MethodsByName;
    int32_t m_ScriptType;
    uint32_t m_KeyHash;
    std::string m_Key;
    std::atomic<ScriptCommandListCache*> m_CommandLists{nullptr};
};

// The key text of a class ("Assembly-CSharp.dll:Namespace:Name", or "ClassNotFound").
std::string GetScriptCacheKey(ScriptingClassPtr klass);
uint32_t ComputeScriptCacheKeyHash(const std::string& key);

// The table's cache for the class (returned as it is, without a reference), else a newly
// built one with one reference that is not yet in the table; the caller then retains it.
// `owner` only gives the instance id of the messages.
ScriptAssetCache* CreateScriptAssetCache(ScriptingClassPtr klass, Object* owner);
// Find-or-build and retain in one step, under the manager's lock: what holders use, so a
// cache cannot be dropped from the table between being found and being retained.
ScriptAssetCache* AcquireScriptAssetCache(ScriptingClassPtr klass, Object* owner);

bool IsValidScriptType(int32_t kind);
std::string GetScriptTypeErrorMessage(int32_t kind, const std::string& className);

bool CheckScriptMethodSignature(ScriptingMethodHandle method, ScriptingClassPtr klass,
                                const ScriptingClassPtr* expectedClasses, int expectedCount, Object* owner);
