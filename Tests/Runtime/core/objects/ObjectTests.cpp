/*
 * Checks the life of an engine object: its instance id, its packed flags word, its entry in the
 * object map, its events and its destruction. Tests create objects by class id or by type, look
 * them up by instance id and destroy them before returning, because the map, the id counter and
 * TestObject's live count are shared by the whole process. The exact id sequence needs a fresh
 * counter and runs in a child process. Event callbacks write to gEventLog, which each test clears
 * before raising events.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

using ObjectTestClasses::TestObject;

namespace
{
// Instance ids are process-wide and never reused, so the exact sequence is checked in a fresh
// process; the child reports the first mismatch and exits with 1.
void Expect(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "failed: %s\n", what);
        std::exit(1);
    }
}

// Returns 0 when nothing was created; no expected id is 0, so a failed creation shows up as a
// mismatch. Destroying the object does not give its id back, so the next call gets a new one.
InstanceID CreateAndDestroy(ClassID classID)
{
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    const InstanceID instanceID = object->GetInstanceID();
    DestroySingleObject(object);
    return instanceID;
}

// Runtime ids go down in steps of two: -12, then -14. Reserving moves the counter so that the next
// id is -10002; a second reserve leaves it alone and -10004 follows. The failed creation of
// abstract class 9 comes first and must not use up an id, or the sequence would not start at -12.
// Exit code 0 is reached only if every step matched.
void RunRuntimeIdSequence()
{
    Expect(CreateObjectOfClass(9, 0, kMemBaseObject, kCreateObjectDefault) == nullptr, "abstract class creates");
    Expect(CreateAndDestroy(TestObject::kClassID) == -12, "first id is -12");
    Expect(CreateAndDestroy(TestObject::kClassID) == -14, "second id is -14");
    ReserveRuntimeInstanceIDs();
    Expect(CreateAndDestroy(TestObject::kClassID) == -10002, "after reserving, -10002");
    ReserveRuntimeInstanceIDs();
    Expect(CreateAndDestroy(TestObject::kClassID) == -10004, "a second reserve changes nothing");
    std::exit(0);
}

// Order matters here: the entries show which callback ran first.
std::vector<int> gEventLog;

// Packs the entry's number and the event kind into one value: user data 2 with event kind 2 logs
// 2002.
void RecordEvent(void* userData, Object* object, int eventKind)
{
    // The id is still set while the destroy event runs.
    gEventLog.push_back(static_cast<int>(reinterpret_cast<intptr_t>(userData)) * 1000 + eventKind);
    EXPECT_NE(object->GetInstanceID(), 0);
}

// Unlinks its own entry while the event is still being raised, then logs -1, a value that
// RecordEvent does not produce in these tests.
void RemoveSelf(void* userData, Object* object, int)
{
    object->RemoveEvent(RemoveSelf, userData);
    gEventLog.push_back(-1);
}
}

TEST(ObjectDeathTest, RuntimeIdsCountDownFromMinusTwelve)
{
    // The threadsafe style starts the test program anew for the child. A plain fork would inherit
    // a counter already moved on by earlier tests, and the first id would not be -12.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunRuntimeIdSequence(), testing::ExitedWithCode(0), "");
}

TEST(Object, CreationStampsFlagsAndRegisters)
{
    Object* object = CreateObjectOfClass(TestObject::kClassID, 0, kMemTexture, kCreateObjectDefault);
    ASSERT_NE(object, nullptr);
    EXPECT_LT(object->GetInstanceID(), 0);
    EXPECT_EQ(object->GetInstanceID() % 2, 0);
    EXPECT_EQ(object->GetClassID(), TestObject::kClassID);
    EXPECT_EQ(object->GetMemoryLabel(), kMemTexture);
    EXPECT_STREQ(object->GetClassName(), "TestObject");
    // Bit 13: the texture label's heap tells its blocks apart by address. Builds that hand every
    // label to the system heap (the sanitizers') have no label allocators to ask.
    constexpr uint32_t kHeapBlock = 1u << 13;
    // Sets bit 13 by hand where the allocators are not routed, so one expected value serves both
    // kinds of build.
    const auto flagsOf = [](const Object* checked) {
        return kAllocatorRoutingEnabled ? checked->GetFlagsWord() : checked->GetFlagsWord() | kHeapBlock;
    };
    EXPECT_EQ(flagsOf(object), (uint32_t(200) << 20) | kHeapBlock | kMemTexture);

    object->SetHideFlags(13);
    object->SetIsPersistent(true);
    EXPECT_EQ(object->GetHideFlags(), 13u);
    // The word holds the class id from bit 20 up, the persistent flag in bit 19, the hide flags
    // from bit 15, the heap bit 13 and the memory label at the bottom. With class 200 and hide
    // flags 13 that is 0x0C8EA000 combined with the label.
    EXPECT_EQ(flagsOf(object), (uint32_t(200) << 20) | (1u << 19) | (13u << 15) | kHeapBlock | kMemTexture);
    object->SetIsPersistent(false);

    EXPECT_EQ(FindObjectInMap(object->GetInstanceID()), object);
    EXPECT_EQ(InstanceIDToObject(object->GetInstanceID()), object);
    EXPECT_TRUE(IsObjectAvailable(object->GetInstanceID()));
    DestroySingleObject(object);

    // The temporary stack keeps no record per block: bit 13 stays clear.
    Object* temporary = CreateObjectOfClass(TestObject::kClassID, 0, kMemTempAlloc, kCreateObjectDefault);
    ASSERT_NE(temporary, nullptr);
    if (kAllocatorRoutingEnabled)
    {
        EXPECT_EQ(temporary->GetFlagsWord(), (uint32_t(200) << 20) | kMemTempAlloc);
    }
    DestroySingleObject(temporary);
}

TEST(Object, CreationFailsForUnknownAndAbstractClasses)
{
    // A refused class id gives null, including ids outside the class table on either side, such as
    // -1 and 500.
    for (ClassID classID : {7, 9, 0, 130, -1, 500})
        EXPECT_EQ(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault), nullptr) << classID;
}

// A nonzero id is used as given, while 0 asks for a generated one. The creation mode decides who
// puts the object in the map and who holds its lock.
TEST(Object, GivenIdsAndCreationModes)
{
    // Mode 1 leaves registration to the loader.
    Object* threaded = CreateObjectOfClass(TestObject::kClassID, 900002, kMemBaseObject, kCreateObjectFromThread);
    ASSERT_NE(threaded, nullptr);
    EXPECT_EQ(threaded->GetInstanceID(), 900002);
    EXPECT_EQ(threaded->GetClassID(), TestObject::kClassID);
    EXPECT_EQ(FindObjectInMap(900002), nullptr);
    Object::RegisterInstanceIDLocking(threaded);
    EXPECT_EQ(FindObjectInMap(900002), threaded);

    // Mode 2: the caller holds the lock.
    LockObjectMap();
    Object* locked = CreateObjectOfClass(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectLockHeld);
    UnlockObjectMap();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(FindObjectInMapLocked(locked->GetInstanceID()), locked);

    DestroySingleObject(threaded);
    DestroySingleObject(locked);
}

// The map keeps the first object registered under an id. Destroying the second must compare
// objects and not just ids, or it would remove the first one's entry and leave a live object that
// cannot be found.
TEST(Object, DuplicateIdKeepsFirstObjectEvenWhenTheSecondIsDestroyed)
{
    Object* first = CreateObjectOfClass(TestObject::kClassID, 900004, kMemBaseObject, kCreateObjectDefault);
    Object* second = CreateObjectOfClass(TestObject::kClassID, 900004, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(FindObjectInMap(900004), first);
    DestroyLoadedObject(second);
    EXPECT_EQ(FindObjectInMap(900004), first);
    DestroySingleObject(first);
    EXPECT_EQ(FindObjectInMap(900004), nullptr);
}

TEST(Object, DestroyRaisesEventsNewestFirstThenForgetsTheId)
{
    const int liveBefore = TestObject::sLiveCount;
    Object* object = CreateObjectOfType<TestObject>();
    const InstanceID instanceID = object->GetInstanceID();
    object->AddEvent(RecordEvent, reinterpret_cast<void*>(1));
    object->AddEvent(RecordEvent, reinterpret_cast<void*>(2));
    EXPECT_TRUE(object->HasEvent(RecordEvent, reinterpret_cast<void*>(1)));
    EXPECT_FALSE(object->HasEvent(RecordEvent, reinterpret_cast<void*>(3)));

    gEventLog.clear();
    DestroySingleObject(object);
    // The entry added last runs first. Destruction is event kind 2, so user data 2 and 1 log 2002
    // and then 1002.
    EXPECT_EQ(gEventLog, (std::vector<int>{2002, 1002}));
    EXPECT_EQ(FindObjectInMap(instanceID), nullptr);
    EXPECT_EQ(TestObject::sLiveCount, liveBefore);
}

TEST(Object, EventCallbackMayRemoveItsOwnEntry)
{
    Object* object = CreateObjectOfType<TestObject>();
    object->AddEvent(RecordEvent, reinterpret_cast<void*>(1));
    object->AddEvent(RemoveSelf, nullptr);
    gEventLog.clear();
    object->InvokeEvent(0);
    // RemoveSelf was added last, so it runs first and logs -1. The walk must still reach the older
    // entry after that removal, which logs 1 * 1000 + 0.
    EXPECT_EQ(gEventLog, (std::vector<int>{-1, 1000}));
    EXPECT_FALSE(object->HasEvent(RemoveSelf, nullptr));

    object->RemoveEvent(RecordEvent, reinterpret_cast<void*>(9)); // not there: no change
    EXPECT_TRUE(object->HasEvent(RecordEvent, reinterpret_cast<void*>(1)));
    object->RemoveEvent(RecordEvent, reinterpret_cast<void*>(1));
    gEventLog.clear();
    DestroySingleObject(object);
    EXPECT_TRUE(gEventLog.empty());
}

TEST(Object, EventEntriesComeFromTheirPool)
{
    // 24-byte entries in 4096-byte bubbles: twenty of them take at most one bubble from the heap
    // (and room in the pool's list of bubbles), never one allocation each.
    Object* object = CreateObjectOfType<TestObject>();
    // Read after the object exists, so that its own allocations are not counted. Twenty entries
    // need 480 bytes, well within one bubble.
    const uint64_t before = GetThreadHeapAllocationCount();
    for (intptr_t i = 0; i < 20; ++i)
        object->AddEvent(RecordEvent, reinterpret_cast<void*>(i));
    for (intptr_t i = 0; i < 10; ++i)
        object->RemoveEvent(RecordEvent, reinterpret_cast<void*>(i));
    EXPECT_LE(GetThreadHeapAllocationCount() - before, 2u);
    EXPECT_TRUE(object->HasEvent(RecordEvent, reinterpret_cast<void*>(19)));
    EXPECT_FALSE(object->HasEvent(RecordEvent, reinterpret_cast<void*>(9)));
    gEventLog.clear();
    DestroySingleObject(object);
    // Entries 0 to 9 were removed, so 10 to 19 are left to run.
    EXPECT_EQ(gEventLog.size(), 10u);
}

TEST(Object, LookupsOfUnknownIds)
{
    EXPECT_EQ(LoadObjectByInstanceID(-12), nullptr);
    EXPECT_EQ(LoadObjectByInstanceID(0), nullptr);
    EXPECT_EQ(InstanceIDToObject(0), nullptr);
    EXPECT_EQ(InstanceIDToObject(777777), nullptr);
    EXPECT_FALSE(IsObjectAvailable(777777));
}

TEST(Object, FindObjectsOfClassIDTakesDerivedClassesSorted)
{
    // Other tests may have left objects of this class alive, so the count below is compared with
    // this starting point.
    std::vector<InstanceID> before;
    FindObjectsOfClassID(TestObject::kClassID, &before, true);

    Object* a = CreateObjectOfType<TestObject>();
    Object* b = CreateObjectOfType<TestObject>();
    std::vector<InstanceID> ids;
    // Asking for the base class must also find TestObject instances, since they derive from it.
    const int count = FindObjectsOfClassID(EditorExtension::kClassID, &ids, true);
    EXPECT_EQ(count, static_cast<int>(ids.size()));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_NE(std::find(ids.begin(), ids.end(), a->GetInstanceID()), ids.end());
    // With no output vector the call just counts.
    EXPECT_EQ(FindObjectsOfClassID(TestObject::kClassID, nullptr, false), static_cast<int>(before.size()) + 2);

    std::vector<Object*> pointers;
    FindObjectPointersOfClassID(TestObject::kClassID, &pointers, true);
    ASSERT_GE(pointers.size(), 2u);
    // b was created after a, so its id is lower and it sorts first.
    EXPECT_LT(std::find(pointers.begin(), pointers.end(), b), std::find(pointers.begin(), pointers.end(), a));

    InstanceID probe[] = {a->GetInstanceID(), 777779, b->GetInstanceID()};
    {
        ObjectMapAutoLock lock;
        // Ids of loaded objects are overwritten with 0 in place and the others stay, so positions
        // in the array do not shift. The lock covers just this call and is released before the
        // objects are destroyed.
        RemoveLoadedInstanceIDs(probe, 3);
    }
    EXPECT_EQ(probe[0], 0);
    EXPECT_EQ(probe[1], 777779);
    EXPECT_EQ(probe[2], 0);

    DestroyObjectByInstanceID(a->GetInstanceID());
    DestroySingleObject(b);
}

TEST(Object, DestroyImmediateForbiddenFlag)
{
    EXPECT_FALSE(IsDestroyImmediateForbidden());
    SetDestroyImmediateForbidden(true);
    EXPECT_TRUE(IsDestroyImmediateForbidden());
    // The flag is shared by the whole process; leaving it set would carry over into later tests.
    SetDestroyImmediateForbidden(false);
}

TEST(NamedObject, NameIsCopiedAndEqualTextChangesNothing)
{
    Object* asset = CreateObjectOfClass(ObjectTestClasses::TestNamedAsset::kClassID, 0, kMemBaseObject,
                                        kCreateObjectDefault);
    ASSERT_NE(asset, nullptr);
    EXPECT_STREQ(asset->GetName(), "");
    char name[] = "Hero";
    asset->SetName(name);
    // Changing the caller's buffer must not show in the object, which proves that the text was
    // copied.
    name[0] = 'Z';
    EXPECT_STREQ(asset->GetName(), "Hero");
    const char* stored = asset->GetName();
    asset->SetName("Hero");
    EXPECT_EQ(asset->GetName(), stored); // same storage: nothing was reallocated
    asset->SetName("");
    EXPECT_STREQ(asset->GetName(), "");
    DestroySingleObject(asset);
}
