/*
 * Checks how AwakeQueue sorts loaded objects into eight buckets and in which order it wakes them.
 * Probes take on the class id a test asks for, are added to a queue, and append their instance ID
 * to gAwoken when woken, so each order is checked by comparing ID lists. The fixture swaps two
 * engine-wide hooks for the length of a test and puts them back afterwards. Run-time instance IDs
 * count down, which the ordering tests rely on: a probe made later has the lower ID.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Shared by all probes and cleared only in SetUp, so a test that wakes twice sees both rounds in
// one list.
std::vector<InstanceID> gAwoken;
std::map<InstanceID, int> gExecutionOrders;

// Stands in for any class: the queue sorts by the class id in the flags word, which the
// probe stamps from the class it is told to pretend to be.
class AwakeProbe : public EditorExtension
{
public:
    using Super = EditorExtension;
    static constexpr ClassID kClassID = 215;
    static constexpr const char* kClassName = "AwakeProbe";
    static constexpr bool kIsAbstract = false;
    static void RegisterClass() { RegisterObjectClassOf<AwakeProbe>(); }

    using EditorExtension::EditorExtension;
    ClassID GetClassIDVirtual() const override { return m_PretendClassID; }
    void AwakeFromLoad(AwakeFromLoadMode) override { gAwoken.push_back(GetInstanceID()); }

    // Setting the field is not enough, because the queue reads the stamped flags word. Setting the
    // same instance ID again renews the stamp through GetClassIDVirtual, so the field has to
    // change first.
    void Pretend(ClassID classID)
    {
        m_PretendClassID = classID;
        SetInstanceIDAndStampClass(GetInstanceID());
    }

private:
    ClassID m_PretendClassID = kClassID;
};

// The initializer runs during static initialization, so the registration is queued before any test
// starts; the constant exists only to trigger it.
const bool gAwakeQueueTestsRegistered = AddTestClassRegistration(
    [] { RegisterClassCallbacks(AwakeProbe::kClassID, &AwakeProbe::RegisterClass, nullptr, nullptr, nullptr); });

// Behaviours without an entry count as order 0, so they wake after negative orders and before
// positive ones.
int ExecutionOrderFromTable(Object& behaviour)
{
    auto found = gExecutionOrders.find(behaviour.GetInstanceID());
    return found != gExecutionOrders.end() ? found->second : 0;
}

class AwakeQueueTests : public testing::Test
{
protected:
    void SetUp() override
    {
        gAwoken.clear();
        gExecutionOrders.clear();
        // The previous hook has to be read before it is replaced, or TearDown would have nothing
        // to restore.
        m_PreviousExecutionOrder = GetScriptExecutionOrderFunction();
        SetScriptExecutionOrderFunction(&ExecutionOrderFromTable);
        // The probes only pretend to be of the classes whose order they show.
        m_PreviousRepair = GetLoadedObjectsRepairFunction();
        SetLoadedObjectsRepairFunction(nullptr);
    }
    void TearDown() override
    {
        SetLoadedObjectsRepairFunction(m_PreviousRepair);
        SetScriptExecutionOrderFunction(m_PreviousExecutionOrder);
        for (AwakeProbe* probe : m_Probes)
        {
            // Each probe takes back its real class before it is destroyed, so that destruction
            // does not meet an object stamped as, say, a Transform.
            probe->Pretend(AwakeProbe::kClassID);
            DestroySingleObject(probe);
        }
    }

    // The fixture owns the probes made here and destroys them in TearDown, so a test must not
    // destroy one itself.
    AwakeProbe* MakeProbe(ClassID pretendClassID)
    {
        AwakeProbe* probe = CreateObjectOfType<AwakeProbe>();
        probe->Pretend(pretendClassID);
        m_Probes.push_back(probe);
        return probe;
    }

    std::vector<AwakeProbe*> m_Probes;
    ScriptExecutionOrderFunction m_PreviousExecutionOrder = nullptr;
    LoadedObjectsRepairFunction m_PreviousRepair = nullptr;
};

constexpr ClassID kTransform = 4;
constexpr ClassID kTexture2D = 28;
constexpr ClassID kScriptBehaviour = 114;
constexpr ClassID kGameObject = 1;

TEST(AwakeQueueBucketTests, ClassesGoToTheirBuckets)
{
    struct Case
    {
        ClassID classID;
        int bucket;
    };
    // Managers and components by derivation (registered classes); the rest by exact id.
    const Case cases[] = {
        {129, 0} /* PlayerSettings */, {104, 0} /* RenderSettings */, {200, 1} /* a plain object */,
        {kTexture2D, 1},  {21, 1} /* Material */, {54, 2} /* Rigidbody */, {50, 2} /* Rigidbody2D */,
        {223, 3} /* Canvas */, {kGameObject, 4}, {kTransform, 4}, {95, 5} /* Animator */,
        {156, 6} /* TerrainData */, {kScriptBehaviour, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAwakeQueueBucket(c.classID), c.bucket) << "class " << c.classID;
}

TEST_F(AwakeQueueTests, AwakeAllGoesBucketByBucketInInsertionOrder)
{
    // Made and added in an order that matches no bucket order, so the result can only come from
    // sorting. The buckets are 4, 1, 7, 4 and 0; the transform wakes before the game object
    // because both are in bucket 4 and it was added first.
    AwakeProbe* transform = MakeProbe(kTransform);
    AwakeProbe* texture = MakeProbe(kTexture2D);
    AwakeProbe* behaviour = MakeProbe(kScriptBehaviour);
    AwakeProbe* gameObject = MakeProbe(kGameObject);
    AwakeProbe* manager = MakeProbe(129);

    AwakeQueue queue(kMemTempAlloc);
    for (AwakeProbe* probe : {transform, texture, behaviour, gameObject, manager})
        queue.Add(*probe);
    queue.AwakeAll(kAwakeLoadedFromDisk);
    EXPECT_EQ(gAwoken, (std::vector<InstanceID>{manager->GetInstanceID(), texture->GetInstanceID(),
                                                transform->GetInstanceID(), gameObject->GetInstanceID(),
                                                behaviour->GetInstanceID()}));
    // Awaking leaves the buckets as they were.
    EXPECT_EQ(queue.Size(), 5u);
}

TEST_F(AwakeQueueTests, AddingManyAtOnceFillsTheBucketsAsAddingOneByOne)
{
    AwakeProbe* earlier = MakeProbe(kTexture2D);
    AwakeProbe* texture = MakeProbe(kTexture2D);
    AwakeProbe* behaviour = MakeProbe(kScriptBehaviour);
    AwakeProbe* transform = MakeProbe(kTransform);
    AwakeProbe* manager = MakeProbe(129);

    AwakeQueue queue(kMemTempAlloc);
    // Added alone beforehand to show that the bulk call appends: bucket 1 must hold earlier first
    // and texture second.
    queue.Add(*earlier);
    queue.AddObjects({texture, behaviour, transform, manager});
    // An empty list is accepted and changes nothing; the size checked at the end is still 5.
    queue.AddObjects({});
    const auto idsIn = [&](int bucket) {
        std::vector<InstanceID> ids;
        for (const AwakeQueue::Item& item : queue.GetBucket(bucket))
        {
            // The item keeps its own copies of the ID and class, which must agree with the object
            // they were taken from.
            EXPECT_EQ(item.instanceID, item.object->GetInstanceID());
            EXPECT_EQ(item.classID, item.object->GetClassID());
            ids.push_back(item.instanceID);
        }
        return ids;
    };
    EXPECT_EQ(idsIn(0), std::vector<InstanceID>{manager->GetInstanceID()});
    EXPECT_EQ(idsIn(1), (std::vector<InstanceID>{earlier->GetInstanceID(), texture->GetInstanceID()}));
    EXPECT_EQ(idsIn(4), std::vector<InstanceID>{transform->GetInstanceID()});
    EXPECT_EQ(idsIn(7), std::vector<InstanceID>{behaviour->GetInstanceID()});
    EXPECT_EQ(queue.Size(), 5u);
}

TEST_F(AwakeQueueTests, ScriptComponentsWakeByExecutionOrderThenDescendingID)
{
    AwakeProbe* first = MakeProbe(kScriptBehaviour);
    AwakeProbe* second = MakeProbe(kScriptBehaviour);
    AwakeProbe* third = MakeProbe(kScriptBehaviour);
    AwakeProbe* withoutScript = MakeProbe(kScriptBehaviour);
    // With withoutScript at the default 0, the orders sort as -5, 0, 10, 10, and only the two 10s
    // need the ID to decide.
    gExecutionOrders[first->GetInstanceID()] = 10;
    gExecutionOrders[second->GetInstanceID()] = -5;
    gExecutionOrders[third->GetInstanceID()] = 10;

    AwakeQueue queue(kMemTempAlloc);
    for (AwakeProbe* probe : {first, second, third, withoutScript})
        queue.Add(*probe);
    queue.AwakeAll(kAwakeLoadedFromDisk);
    // Run-time ids count down, so of the two 10s the first made has the higher id.
    EXPECT_EQ(gAwoken, (std::vector<InstanceID>{second->GetInstanceID(), withoutScript->GetInstanceID(),
                                                first->GetInstanceID(), third->GetInstanceID()}));
}

TEST_F(AwakeQueueTests, PersistentManagerOrderIsAscendingIDInEveryBucket)
{
    AwakeProbe* behaviourA = MakeProbe(kScriptBehaviour);
    AwakeProbe* behaviourB = MakeProbe(kScriptBehaviour);
    AwakeProbe* textureA = MakeProbe(kTexture2D);
    AwakeProbe* textureB = MakeProbe(kTexture2D);
    // An order of 100 would put behaviourB after behaviourA, whose order is 0, if this path looked
    // at execution orders. It wakes first because its ID is lower.
    gExecutionOrders[behaviourB->GetInstanceID()] = 100;

    AwakeQueue queue(kMemTempAlloc);
    for (AwakeProbe* probe : {behaviourA, textureA, behaviourB, textureB})
        queue.Add(*probe);
    queue.PersistentManagerAwakeFromLoad(kAwakeLoadedThreaded);
    // Buckets still go in turn, so both textures from bucket 1 precede the behaviours from bucket
    // 7; within each pair the one made later has the lower ID.
    EXPECT_EQ(gAwoken, (std::vector<InstanceID>{textureB->GetInstanceID(), textureA->GetInstanceID(),
                                                behaviourB->GetInstanceID(), behaviourA->GetInstanceID()}));
}

TEST_F(AwakeQueueTests, DestroyedObjectsAreSkippedAndEmptyQueuesWakeNothing)
{
    AwakeQueue empty(kMemTempAlloc);
    empty.AwakeAll(kAwakeLoadedFromDisk);
    EXPECT_TRUE(gAwoken.empty());

    AwakeProbe* kept = MakeProbe(kTexture2D);
    // Created without MakeProbe because the test destroys it; TearDown would otherwise destroy it
    // a second time.
    AwakeProbe* destroyed = CreateObjectOfType<AwakeProbe>();
    AwakeQueue queue(kMemTempAlloc);
    queue.Add(*destroyed);
    queue.Add(*kept);
    // The queue still holds an entry for this object, so AwakeAll has to find out that it is gone
    // before calling into it.
    DestroySingleObject(destroyed);
    queue.AwakeAll(kAwakeLoadedFromDisk);
    EXPECT_EQ(gAwoken, std::vector<InstanceID>{kept->GetInstanceID()});

    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
}

TEST_F(AwakeQueueTests, BucketIndicesOutsideTheEightAreLoggedAndTouchNothing)
{
    AwakeProbe* texture = MakeProbe(kTexture2D);
    AwakeQueue queue(kMemTempAlloc);
    queue.Add(*texture);
    // One below the first bucket, one past the last, and one far outside.
    for (const int bucket : {-1, kAwakeQueueBucketCount, 1 << 20})
    {
        // A fresh capture for each index keeps the messages of one round from satisfying the
        // checks of the next.
        ConsoleCapture console;
        EXPECT_TRUE(queue.GetBucket(bucket).empty()) << bucket;
        queue.AwakeBucket(bucket, kAwakeLoadedFromDisk);
        queue.ClearBucket(bucket);
        EXPECT_NE(console.Text().find("AwakeQueue::GetBucket: there is no bucket " + std::to_string(bucket)),
                  std::string::npos);
        EXPECT_NE(console.Text().find("AwakeQueue::AwakeBucket: there is no bucket"), std::string::npos);
        EXPECT_NE(console.Text().find("AwakeQueue::ClearBucket: there is no bucket"), std::string::npos);
    }
    EXPECT_TRUE(gAwoken.empty());
    // The bad ClearBucket calls must not have emptied a real bucket, so the texture is still
    // queued and bucket 1 can wake it.
    EXPECT_EQ(queue.Size(), 1u);
    queue.AwakeBucket(1, kAwakeLoadedFromDisk);
    EXPECT_EQ(gAwoken, std::vector<InstanceID>{texture->GetInstanceID()});
}

TEST_F(AwakeQueueTests, ObjectsMadeOnAnotherThreadAreRegisteredInOnePass)
{
    const InstanceID id = -900002;
    Object* object = CreateObjectOfClass(AwakeProbe::kClassID, id, kMemBaseObject, kCreateObjectFromThread);
    ASSERT_NE(object, nullptr);
    // An object created with kCreateObjectFromThread is not in the object map yet. It can be
    // queued all the same, and RegisterObjectInstanceIDs then enters what the queue holds.
    EXPECT_EQ(FindObjectInMap(id), nullptr);
    AwakeQueue queue(kMemTempAlloc);
    queue.Add(*object);
    queue.RegisterObjectInstanceIDs();
    EXPECT_EQ(FindObjectInMap(id), object);
    EXPECT_EQ(object->GetClassID(), AwakeProbe::kClassID);
    queue.AwakeAll(kAwakeLoadedThreaded);
    EXPECT_EQ(gAwoken, std::vector<InstanceID>{id});
    // This object is not in m_Probes, so the test has to destroy it.
    DestroySingleObject(object);
}
}
