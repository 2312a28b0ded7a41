/*
 * Copies the serialized state of one object into another, directly or by way of a byte array, and
 * checks what is carried over and what stays with the destination. The direct copy also awakes the
 * destination, while reading from memory only fills in the fields. The same object types serve to
 * check the collection of instance IDs, which walks from one object along its marked references.
 */
#include "Runtime/serialize/CopySerializedState.h"

#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Support/ConsoleCapture.h"

using PersistentTests::PersistentFileAsset;
using PersistentTests::PersistentTestAsset;

namespace
{
// Owns the test objects: Make creates and records them, and the destructor destroys them in the
// order they were made. Pointers from Make are valid only as long as this object lives, also when
// a failed assertion leaves the test early.
struct Objects
{
    ~Objects()
    {
        for (Object* object : list)
            DestroySingleObject(object);
    }
    template <class T>
    T* Make()
    {
        T* object = CreateObjectOfType<T>();
        list.push_back(object);
        return object;
    }
    std::vector<Object*> list;
};
}

TEST(CopySerializedState, CopiesTheSourceStateAndAwakesTheCopy)
{
    Objects objects;
    auto* source = objects.Make<PersistentFileAsset>();
    auto* destination = objects.Make<PersistentFileAsset>();
    auto* target = objects.Make<PersistentTestAsset>();
    source->SetName("source");
    source->m_Value = 17;
    source->m_Other = PPtr<Object>(target);
    CopySerializedState(*source, *destination);
    EXPECT_STREQ(destination->GetName(), "source");
    EXPECT_EQ(destination->m_Value, 17);
    // The reference is copied as an ID and still names the same target; the target itself is not
    // duplicated.
    EXPECT_EQ(destination->m_Other.GetInstanceID(), target->GetInstanceID());
    // One entry means that the copy was awoken exactly once, with the mode for instantiated
    // objects.
    EXPECT_EQ(destination->m_AwakeModes, std::vector<int>{kAwakeInstantiated});
    EXPECT_NE(destination->GetInstanceID(), source->GetInstanceID());

    // The in-memory form round-trips through a byte array of exactly the written size.
    DynamicArray<uint8_t> bytes;
    WriteObjectToMemory(*source, bytes, 0);
    // The name takes a 4-byte length and 6 characters padded to 8. With 4 for the value and 8 for
    // each reference this makes 32 bytes.
    EXPECT_EQ(bytes.size(), 4u + 8u + 4u + 8u + 8u); // name "source" padded, value, two references
    auto* copy = objects.Make<PersistentFileAsset>();
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->m_Value, 17);
    EXPECT_TRUE(copy->m_AwakeModes.empty());
}

// The types are compared before anything is written: the value stays 9 and no awake call reaches
// the destination.
TEST(CopySerializedState, DifferentClassesCopyNothing)
{
    Objects objects;
    auto* source = objects.Make<PersistentFileAsset>();
    auto* destination = objects.Make<PersistentTestAsset>();
    source->m_Value = 3;
    destination->m_Value = 9;
    ConsoleCapture console;
    CopySerializedState(*source, *destination);
    EXPECT_NE(console.Text().find("Source and Destination Types do not match"), std::string::npos);
    EXPECT_EQ(destination->m_Value, 9);
    EXPECT_TRUE(destination->m_AwakeModes.empty());
}

// Name and layer are taken over, but the component list is not. Otherwise both game objects would
// point at the source's transform, and the destination's own would lose its owner.
TEST(CopySerializedState, AGameObjectCopyKeepsItsOwnComponents)
{
    GameObject* source = CreateGameObjectWithTransform("Source");
    GameObject* destination = CreateGameObjectWithTransform("Destination");
    source->SetLayer(5);
    // Taken before the copy, so the same pointer can be looked for afterwards.
    Component* destinationTransform = destination->GetComponentAtIndex(0);
    CopySerializedState(*source, *destination);
    EXPECT_STREQ(destination->GetName(), "Source");
    EXPECT_EQ(destination->GetLayer(), 5u);
    ASSERT_EQ(destination->GetComponentCount(), 1);
    EXPECT_EQ(destination->GetComponentAtIndex(0), destinationTransform);
    EXPECT_EQ(destinationTransform->GetGameObject(), destination);
    DestroyObjectImmediate(source, false);
    DestroyObjectImmediate(destination, false);
}

// The 6 zero bytes hold a name length of 0 in the first 4, which leaves 2 for a value that needs
// 4. The read runs out in the middle of the object and has to say so.
TEST(CopySerializedState, ReadingPastTheDataIsReported)
{
    Objects objects;
    auto* asset = objects.Make<PersistentFileAsset>();
    DynamicArray<uint8_t> bytes;
    bytes.resize_initialized(6, 0);
    ConsoleCapture console;
    ReadObjectFromMemory(*asset, bytes, 0);
    EXPECT_NE(console.Text().find("Error while reading serialized data."), std::string::npos);
}

// The two objects refer to each other, so the walk must stop at an ID it has already collected or
// it would go on without end. The starting object is part of the result.
TEST(CollectReferencedObjects, FollowsMarkedReferencesOnceThroughCycles)
{
    Objects objects;
    auto* first = objects.Make<PersistentFileAsset>();
    auto* second = objects.Make<PersistentFileAsset>();
    auto* unmarked = objects.Make<PersistentFileAsset>();
    first->m_Dependency = PPtr<Object>(second);
    second->m_Dependency = PPtr<Object>(first);
    first->m_Other = PPtr<Object>(unmarked); // not marked: not followed
    std::set<InstanceID> ids;
    CollectReferencedObjects(*first, ids);
    EXPECT_EQ(ids, (std::set<InstanceID>{first->GetInstanceID(), second->GetInstanceID()}));

    // Uses the functor directly on the same set. RemapID hands the ID back unchanged, and without
    // the mark it does not add it, so the set keeps its two entries.
    IDCollectorFunctor collector(ids);
    EXPECT_EQ(collector.RemapID(unmarked->GetInstanceID(), 0), unmarked->GetInstanceID());
    EXPECT_EQ(ids.size(), 2u);
}
