/*
 * Checks how a script class becomes a cache of method slots, and how such caches are shared and
 * released. The first tests create a cache directly and compare its slots, and the errors logged
 * for refused methods, with fixed expectations. The later ones acquire caches through the
 * scripting manager's table, where a key and its hash identify a class. Log entries are caught by
 * a recorder that takes over the global stack trace hook, so it must exist before the cache is
 * created.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

using namespace BridgeTests;

namespace
{
struct LoggedEntry
{
    std::string message;
    std::string file;
    int line;
    LogMode mode;
    int instanceID;
};

// The hook is a plain function and cannot carry state, so it finds the current recorder's list
// through this pointer. Null means that nothing is recorded.
std::vector<LoggedEntry>* gLogged = nullptr;

void RecordLogEntry(const std::string& message, std::string&, std::string&, int, std::string& file, int& line,
                    LogMode mode, int instanceID)
{
    if (gLogged != nullptr)
        gLogged->push_back({message, file, line, mode, instanceID});
}

// Collects every log entry made while it lives.
class LogRecorder
{
public:
    // The list is published before the hook is installed, and the destructor goes the other way
    // round. Only one recorder may live at a time, since a second would redirect the shared
    // pointer and clear it when it ends.
    LogRecorder() : m_PreviousHook(GetStackTraceHook())
    {
        gLogged = &entries;
        SetStackTraceHook(&RecordLogEntry);
    }
    ~LogRecorder()
    {
        SetStackTraceHook(m_PreviousHook);
        gLogged = nullptr;
    }
    // A copy would put the old hook back and clear the pointer while the first recorder is still
    // in use.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    std::vector<LoggedEntry> entries;

private:
    StackTraceHook m_PreviousHook;
};

// Message slots come after the fixed ones, so the message at table index i has slot
// kScriptMessageSlotCount + i. An unknown name gives -1.
int MessageSlot(const char* name)
{
    const MessageHandlerTable& table = GetMessageHandlerTable();
    for (int i = 0; i < table.GetMessageCount(); ++i)
        if (std::strcmp(table.GetMessage(i).messageName, name) == 0)
            return kScriptMessageSlotCount + i;
    return -1;
}

// An empty slot gives an empty string, which lets filled and refused slots be compared in the same
// way.
const char* SlotMethodName(const ScriptAssetCache& cache, int slot)
{
    ScriptingMethodHandle method = cache.GetMethod(slot);
    return method.IsEmpty() ? "" : ScriptingMethodGetName(method);
}

class ScriptAssetCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpScripting(); }
};
}

TEST_F(ScriptAssetCacheTest, BehaviourSlotsAreFilledOrRefusedWithTheirMessages)
{
    ScriptAsset* owner = CreateObjectOfType<ScriptAsset>();
    LogRecorder log;
    ScriptAssetCache* cache = CreateScriptAssetCache(ScriptClassOf<MessageBehaviour>(), owner);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetScriptType(), kScriptKindBehaviour);
    EXPECT_EQ(cache->GetMethodCount(), kScriptMessageSlotCount + GetMessageHandlerTable().GetMessageCount());

    struct SlotCase
    {
        int slot;
        const char* method;
    };
    // Start of this class fills only the coroutine slot. LateUpdate and OnTriggerEnter are refused
    // for their parameters, and these two account for the two errors expected below.
    const SlotCase slots[] = {
        {kSlotUpdate, "Update"},
        {kSlotLateUpdate, ""},
        {kSlotStart, ""},
        {kSlotCoroutineStart, "Start"},
        {MessageSlot("OnCollisionEnter"), "OnCollisionEnter"},
        {MessageSlot("OnTriggerEnter"), ""},
    };
    for (const SlotCase& c : slots)
        EXPECT_STREQ(SlotMethodName(*cache, c.slot), c.method) << "slot " << c.slot;

    struct Expected
    {
        const char* text;
        int line;
    };
    const Expected expected[] = {
        {"Script error (MessageBehaviour): LateUpdate() can not take parameters.", 391},
        {"Script error: OnTriggerEnter\nThis message parameter has to be of type: Collider\n"
         "The message will be ignored.",
         284},
    };
    ASSERT_EQ(log.entries.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(log.entries[i].message, expected[i].text);
        EXPECT_EQ(log.entries[i].line, expected[i].line);
        EXPECT_EQ(log.entries[i].file, "Runtime/Scripting/ScriptAssetCache");
        EXPECT_EQ(log.entries[i].mode, 0x804u);
        EXPECT_EQ(log.entries[i].instanceID, owner->GetInstanceID());
    }
    // The cache came with one reference that belongs to the test, so it is released before its
    // owner is destroyed.
    cache->Release();
    DestroySingleObject(owner);
}

TEST_F(ScriptAssetCacheTest, MessageParametersMayBeTheirTypeOrABaseOrObject)
{
    LogRecorder log;
    ScriptAssetCache* cache = CreateScriptAssetCache(ScriptClassOf<TriggerBehaviour>(), nullptr);
    EXPECT_STREQ(SlotMethodName(*cache, kSlotStart), "Start");
    // Unlike in the test above, the Start of this class fills both the plain and the coroutine
    // slot.
    EXPECT_STREQ(SlotMethodName(*cache, kSlotCoroutineStart), "Start");
    EXPECT_STREQ(SlotMethodName(*cache, MessageSlot("OnTriggerEnter")), "OnTriggerEnter");
    EXPECT_STREQ(SlotMethodName(*cache, MessageSlot("OnCollisionEnter")), "OnCollisionEnter");
    // A bool message given an int parameter names no type.
    EXPECT_STREQ(SlotMethodName(*cache, MessageSlot("OnApplicationPause")), "");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, "Script error: OnApplicationPause\nThis message parameter has to be of type: "
                                      "\nThe message will be ignored.");
    // The cache was created without an owner, so the entry carries instance ID 0.
    EXPECT_EQ(log.entries[0].instanceID, 0);
    cache->Release();
}

TEST_F(ScriptAssetCacheTest, ClassesThatCannotBeScriptsGetKindsWithoutSlots)
{
    struct Case
    {
        ScriptClass* klass;
        int32_t kind;
        const char* key;
    };
    const Case cases[] = {
        {nullptr, kScriptKindMissing, "ClassNotFound"},
        {ScriptClassOf<AbstractBehaviour>(), kScriptKindAbstract, "BridgeTests.dll:BridgeTests:AbstractBehaviour"},
        {ScriptClassOf<PlainClass>(), kScriptKindNotDerived, "BridgeTests.dll:BridgeTests:PlainClass"},
        {ScriptClassOf<SettingsObject>(), kScriptKindScriptableObject, "BridgeTests.dll:BridgeTests:SettingsObject"},
    };
    for (const Case& c : cases)
    {
        // Acquiring the same class twice must find the first cache in the table rather than build
        // another. This holds for the null class too, which has a fixed key of its own.
        ScriptAssetCache* first = AcquireScriptAssetCache(c.klass, nullptr);
        ScriptAssetCache* second = AcquireScriptAssetCache(c.klass, nullptr);
        EXPECT_EQ(first, second) << c.key;
        EXPECT_EQ(first->GetKey(), c.key);
        EXPECT_EQ(first->GetScriptType(), c.kind) << c.key;
        EXPECT_EQ(first->GetScriptClass(), c.klass);
        // Kinds below zero mark classes that cannot be used as scripts, and their caches have no
        // method slots.
        if (c.kind < 0)
        {
            EXPECT_EQ(first->GetMethodCount(), 0) << c.key;
        }
        // The table and both holders.
        EXPECT_EQ(first->GetReferenceCount(), 3);
        first->Release();
        second->Release();
        // The table's own reference does not keep the cache alive: when both holders have released
        // it, a lookup finds nothing.
        EXPECT_EQ(GetScriptingManager().FindScriptCache(ComputeScriptCacheKeyHash(c.key), c.key), nullptr);
    }
    // The message for a missing script ignores the name passed in, while the one for an abstract
    // class puts 'Unknown' in place of an empty name.
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptKindMissing, "X"), "The referenced script on this Behaviour is missing!");
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptKindAbstract, ""),
              "The class named 'Unknown' is abstract. The script class can't be abstract!");
}

TEST_F(ScriptAssetCacheTest, TheTableComparesTheWholeKeyNotOnlyItsHash)
{
    ScriptAssetCache* cache = AcquireScriptAssetCache(ScriptClassOf<PlainClass>(), nullptr);
    const uint32_t hash = cache->GetKeyHash();
    EXPECT_EQ(GetScriptingManager().FindScriptCache(hash, cache->GetKey()), cache);
    // Another key that happened to share the hash must not be handed this class's cache.
    EXPECT_EQ(GetScriptingManager().FindScriptCache(hash, "Other.dll::Colliding"), nullptr);
    // Only the acquire is balanced here; the lookups above are not released.
    cache->Release();
}
