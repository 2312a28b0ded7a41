// Object pools over plain poolable objects, components and typed pools, and the colour blends.
#include <gtest/gtest.h>

#include "Game/Framework/CvColorBlend.h"
#include "Game/Framework/CvHardLightBlend.h"
#include "Game/Framework/CvLinearLightBlendComponent.h"
#include "Game/Framework/CvMultiplyBlend.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ObjectLifecycle/CvPoolableBase.h"
#include "Game/Framework/ObjectLifecycle/DarevComponentRetainer.h"
#include "Game/Framework/ObjectLifecycle/GenericMultitypeObjectPool.h"
#include "Game/Framework/ObjectLifecycle/GenericObjectPool.h"
#include "Game/Framework/ObjectLifecycle/GenericPrototypeObjectFactory.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Game/Framework/ObjectLifecycle/PocoObjectRetainer.h"
#include "Game/Framework/ObjectLifecycle/PoolableBase.h"
#include "Game/Framework/ObjectLifecycle/PoolableUtil.h"
#include "Game/Framework/ObjectLifecycle/PooledObject.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
namespace
{
using namespace Corvane::ObjectLifecycle;

// Counts its activations and passivations.
class CountingPoolable : public PoolableBase
{
    SCRIPT_CLASS(CountingPoolable, PoolableBase, kGameAssemblyName, "FrameworkTests", "CountingPoolable")
public:
    void Activate() override { ++activations; }
    void Passivate() override { ++passivations; }

    // Stays 0 through an object's first checkout; it rises when a returned object is leased again.
    int32_t activations = 0;
    int32_t passivations = 0;
};

// A pool that answers its name and type id.
class NamedPool : public GenericObjectPool, public virtual TypedObjectPool
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(NamedPool, GenericObjectPool, kGameAssemblyName, "FrameworkTests", "NamedPool")
public:
    // Passes no factory or retainer to the base pool. A test that leases from such a pool has to
    // set m_objectFactory and m_objectRetainer first; one that only compares ids need not.
    NamedPool(const char* name, int32_t typeId) : m_name(Framework::Text(name)), m_typeId(typeId) {}
    NamedPool() = default;
    ScriptString* get_name() override { return m_name; }
    int32_t get_objectTypeId() override { return m_typeId; }

    ScriptString* m_name = nullptr;
    int32_t m_typeId = 0;
};

// Builds a new prototype, factory and retainer on each call, so no counter or record is shared
// between tests.
GenericObjectPool* PoolOfCountingPoolables()
{
    return ScriptNew<GenericObjectPool>(ScriptNew<GenericPrototypeObjectFactory>(ScriptNew<CountingPoolable>()),
                                        ScriptNew<PocoObjectRetainer>());
}

TEST(ObjectPoolTest, AReturnedObjectIsLeasedAgainOldestFirst)
{
    GenericObjectPool* pool = PoolOfCountingPoolables();
    auto* first = ScriptViewAs<CountingPoolable>(pool->GetInstance());
    ASSERT_NE(first, nullptr);
    first->Delete();
    EXPECT_EQ(pool->GetInstance(), first);
    // The counts add up: two checkouts, one served by a new object and one by reuse.
    EXPECT_EQ(pool->get_numNewCalls(), 1);
    EXPECT_EQ(pool->get_numGetCalls(), 2);
    EXPECT_EQ(pool->get_numReuseGetCalls(), 1);
    EXPECT_EQ(first->passivations, 1);
    // Two leases but one activation: a newly made object is handed out as it is, and only the
    // second lease activates it.
    EXPECT_EQ(first->activations, 1);

    // The first object is out on lease at this point, so the pool has to make another.
    auto* second = ScriptViewAs<CountingPoolable>(pool->GetInstance());
    ASSERT_NE(second, first);
    // The second object is returned before the first, yet the first is leased next. The order is
    // that in which the pool made its objects, not that in which they came back.
    second->Delete();
    first->Delete();
    EXPECT_EQ(pool->GetInstance(), first);

    // Destroyed with the pool: no longer tied to it.
    pool->DestroyPool();
    // The delegate is what leads Delete back to the pool. If it outlived the pool, deleting the
    // object would reach into one that no longer keeps it.
    EXPECT_EQ(first->get_deletionDelegate(), nullptr);
    EXPECT_TRUE(pool->m_objectPool.empty());
}

// A factory whose objects are not poolable (a prototype of another class) gets no record made
// for what it returns: the pool refuses it as a cast to the pooled type would.
TEST(ObjectPoolTest, AnObjectThatIsNotPoolableIsRefusedWithTheInvalidCastError)
{
    // Both checkout paths are covered, the one that keeps a record and the one that does not; each
    // has to refuse the object.
    for (bool pooling : {true, false})
    {
        // The first PocoObjectRetainer serves as the prototype, merely as a script object that is
        // not poolable; the second does its usual job as the retainer.
        auto* pool = ScriptNew<GenericObjectPool>(
            ScriptNew<GenericPrototypeObjectFactory>(ScriptNew<PocoObjectRetainer>()), ScriptNew<PocoObjectRetainer>());
        pool->disablePooling = !pooling;
        EXPECT_EQ(RaisedMessage([&] { pool->GetInstance(); }), "InvalidCastException: Specified cast is not valid.")
            << pooling;
        EXPECT_TRUE(pool->m_objectPool.empty());
        // A refused object is not counted as a checkout, so the statistics cover successful leases
        // only.
        EXPECT_EQ(pool->get_numGetCalls(), 0);
    }
}

TEST(ObjectPoolTest, TypedPoolsOfOneIdAreRefusedWhenValidated)
{
    ScriptVector<TypedObjectPool*> pools{ScriptNew<NamedPool>("A", 3), ScriptNew<NamedPool>("B", 3)};
    // The message names the pool that brought the clash before the one already holding the id,
    // hence B and then A.
    EXPECT_EQ(RaisedMessage([&] { ScriptNew<GenericMultitypeObjectPool>(pools); }),
              "Exception: Illegal duplication of objectTypeId 3 in pools B and A");
    // The second argument switches the validation off. Both pools are then accepted and counted,
    // although they share one type id.
    auto* unchecked = ScriptNew<GenericMultitypeObjectPool>(pools, false);
    EXPECT_EQ(unchecked->get_numSupportedTypes(), 2);
}

TEST(ObjectPoolTest, ARecordMadeByHandReturnsAndLeasesItsObject)
{
    auto* object = ScriptNew<CountingPoolable>();
    GenericObjectPool* stats = PoolOfCountingPoolables();
    // The pool is passed for its statistics alone. It never made this object and holds no record
    // of it, so what changes below is the work of the record itself.
    auto* record = ScriptNew<PooledObject>(object, false, ScriptNew<PocoObjectRetainer>(),
                                           static_cast<ObjectPoolStats*>(stats));
    record->ReturnToPool();
    EXPECT_TRUE(record->get_free());
    EXPECT_EQ(object->passivations, 1);
    EXPECT_EQ(stats->m_statDeleteCount, 1);
    // Taking succeeds only while the record is free, and it activates the object in the same step.
    // The second attempt returns false and so cannot activate an object already in use.
    EXPECT_TRUE(record->TakeActivated());
    EXPECT_EQ(object->activations, 1);
    EXPECT_FALSE(record->TakeActivated()) << "already leased";
    // Hands the object back and leaves the record empty; the return that follows then has nothing
    // to passivate or count.
    EXPECT_EQ(record->ClearObject(), object);
    record->ReturnToPool();
    EXPECT_EQ(stats->m_statDeleteCount, 1) << "a cleared record takes nothing back";
}

TEST(ObjectPoolTest, WithPoolingDisabledEveryCheckoutIsANewUntrackedObject)
{
    GenericObjectPool* pool = PoolOfCountingPoolables();
    // Set before the first checkout, so no record is ever made in this pool.
    pool->disablePooling = true;
    auto* first = ScriptViewAs<CountingPoolable>(pool->GetInstance());
    ASSERT_NE(first, nullptr);
    // Without a delegate the object has no way back to the pool, which is why the Delete below
    // passivates nothing.
    EXPECT_EQ(first->get_deletionDelegate(), nullptr);
    first->Delete();
    EXPECT_EQ(first->passivations, 0) << "not returned to any pool";
    EXPECT_NE(pool->GetInstance(), first);
    EXPECT_TRUE(pool->m_objectPool.empty());
    // New objects and checkouts rise together, two each, and the reuse count stays at 0.
    EXPECT_EQ(pool->get_numNewCalls(), 2);
    EXPECT_EQ(pool->get_numGetCalls(), 2);
    EXPECT_EQ(pool->get_numReuseGetCalls(), 0);
}

// The diagnostics read the game time, and components need a scene: the engine's managers up.
using EngineObjectPoolTest = FrameworkLevelsTest;

TEST_F(EngineObjectPoolTest, TheStatisticsLineNamesThePoolByItsFullTypeName)
{
    GenericObjectPool* pool = PoolOfCountingPoolables();
    pool->logPoolStats = true;
    ConsoleCapture console;
    // One lease and one return in a single statement; each is expected to write its own statistics
    // line.
    PoolableUtil::Delete(FrameworkInterfaceOf<Poolable>(pool->GetInstance()));
    // Written at checkout, when nothing has been returned yet. The line searched next differs from
    // it only in delete-calls=1, which comes from the return.
    EXPECT_NE(console.Text().find("] Corvane.ObjectLifecycle.GenericObjectPool`1: checkout-calls=1, delete-calls=0, "
                                  "instantiate-calls=1"),
              std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find("] Corvane.ObjectLifecycle.GenericObjectPool`1: checkout-calls=1, delete-calls=1, "
                                  "instantiate-calls=1"),
              std::string::npos)
        << console.Text();
}

TEST_F(EngineObjectPoolTest, AMultitypePoolLeasesFromThePoolOfTheIdAndWarnsTwiceForAMissingOne)
{
    auto* ones = ScriptNew<NamedPool>("Ones", 1);
    auto* twos = ScriptNew<NamedPool>("Twos", 2);
    // NamedPool's constructor sets just the name and the id, so each pool needs its factory and
    // retainer before the first lease.
    for (NamedPool* pool : {ones, twos})
    {
        pool->m_objectFactory = ScriptNew<GenericPrototypeObjectFactory>(ScriptNew<CountingPoolable>());
        pool->m_objectRetainer = ScriptNew<PocoObjectRetainer>();
    }
    auto* pools = ScriptNew<GenericMultitypeObjectPool>(ScriptVector<TypedObjectPool*>{ones, twos});
    EXPECT_NE(ScriptViewAs<CountingPoolable>(pools->GetInstance(2)), nullptr);
    // The request for id 2 must leave the other pool untouched; its count staying 0 shows that it
    // was not tried first.
    EXPECT_EQ(twos->get_numGetCalls(), 1);
    EXPECT_EQ(ones->get_numGetCalls(), 0);
    // The ids come in the order in which the pools were given.
    EXPECT_EQ(pools->get_supportedTypeIds(), (ScriptVector<int32_t>{1, 2}));

    ConsoleCapture console;
    // An unknown id yields null and two log lines, not an exception, so a caller has to check the
    // result.
    EXPECT_EQ(pools->GetInstance(9), nullptr);
    const std::string& text = console.Text();
    const size_t pool = text.find("] Corvane.ObjectLifecycle.GenericMultitypeObjectPool`1::GetInstance NO SERVICE "
                                  "POOL FOUND FOR TYPE ID: 9");
    const size_t type = text.find("] Corvane.ObjectLifecycle.GenericMultitypeObjectPool`1::GetInstance NO SERVICE "
                                  "TYPE FOUND FOR TYPE ID: 9");
    ASSERT_NE(pool, std::string::npos) << text;
    ASSERT_NE(type, std::string::npos) << text;
    // Comparing the positions fixes the order: the missing pool is reported before the missing
    // type.
    EXPECT_LT(pool, type);
}

// A prototype component that is not poolable: its copy does not stay behind the refusal.
TEST_F(EngineObjectPoolTest, ACopyThatIsNotPoolableIsRefusedAndLeavesNothingInTheScene)
{
    auto* prototype = ScriptNew<RevazErevav::GameObject>(Framework::Text("Plain"));
    // The prototype is the transform, a component that is not poolable. Copying it brings a whole
    // game object, "Plain(Clone)", into the scene.
    auto* pool = ScriptNew<GenericObjectPool>(ScriptNew<GenericPrototypeObjectFactory>(prototype->get_transform()),
                                              ScriptNew<PocoObjectRetainer>());
    EXPECT_EQ(RaisedMessage([&] { pool->GetInstance(); }), "InvalidCastException: Specified cast is not valid.");
    // No frame has run since the refusal, so the copy has to be gone at once and not at the end of
    // the frame.
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("Plain(Clone)")), nullptr);
}

TEST_F(EngineObjectPoolTest, ReturnedComponentsParkUnderTheRetainerAndLeaveForTheSceneRoot)
{
    using RevazErevav::Vector3;
    auto* prototype = ScriptNew<RevazErevav::GameObject>(Framework::Text("Shot"));
    prototype->AddComponent<CvPoolableBase>();
    auto* parking = ScriptNew<RevazErevav::GameObject>(Framework::Text("Parking"));
    // Away from the world origin, so that being moved to the retainer can be told from being reset
    // to zero.
    parking->get_transform()->set_position(Vector3(5, 0, 0));
    for (bool toOrigin : {true, false})
    {
        SCOPED_TRACE(toOrigin ? "moved to the retainer's origin" : "left where it was");
        // Each pass has a pool of its own, so the shot still on lease from the first pass plays no
        // part in the second.
        auto* pool = ScriptNew<GenericObjectPool>(
            ScriptNew<GenericPrototypeObjectFactory>(prototype->GetComponent<CvPoolableBase>()),
            ScriptNew<DarevComponentRetainer>(parking->get_transform(), toOrigin));
        auto* shot = ScriptViewAs<CvPoolableBase>(pool->GetInstance());
        ASSERT_NE(shot, nullptr);
        ASSERT_NE(shot->get_gameObject(), prototype);
        shot->get_transform()->set_position(Vector3(3, 4, 0));

        shot->Delete();
        EXPECT_FALSE(shot->get_gameObject()->get_activeSelf());
        EXPECT_EQ(shot->get_transform()->get_parent(), parking->get_transform());
        // Moved to the retainer, the shot takes the parking place's (5, 0, 0). Otherwise its world
        // position (3, 4, 0) survives the change of parent, which makes its local position (-2, 4,
        // 0).
        EXPECT_EQ(shot->get_transform()->get_position(), toOrigin ? Vector3(5, 0, 0) : Vector3(3, 4, 0));

        EXPECT_EQ(pool->GetInstance(), shot);
        EXPECT_TRUE(shot->get_gameObject()->get_activeSelf());
        // Leasing takes the shot out from under the parking object. It would otherwise go on
        // following that object while in use.
        EXPECT_EQ(shot->get_transform()->get_parent(), nullptr);
    }
}

TEST(ColorBlendTest, BlendsPerChannelKeepTheBaseAlpha)
{
    using RevazErevav::Color;
    // White times the blend colour gives the blend colour. The alpha is not multiplied: the base's
    // 1 stays although the blend's is 0.
    EXPECT_EQ(ScriptNew<CvMultiplyBlend>()->Blend(Color(1, 1, 1, 1), Color(0.5f, 0.25f, 0, 0)),
              Color(0.5f, 0.25f, 0, 1));
    CvColorBlend* linear = ScriptNew<CvLinearLightBlendComponent>()->NewBlend();
    // The rows fit base + blend - 0.5, held within 0 and 1: 0.25 + 1 - 0.5 = 0.75, then 0.9 + 1 -
    // 0.5 = 1.4 cut to 1, and 0.75 + 0 - 0.5 = 0.25.
    const struct
    {
        float base, blend, expected;
    } cases[] = {{0.25f, 1.0f, 0.75f}, {0.9f, 1.0f, 1.0f}, {0.75f, 0.0f, 0.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(linear->Blend(Color(c.base, c.base, c.base, 0.5f), Color(c.blend, c.blend, c.blend, 1)).r,
                        c.expected)
            << c.base << " " << c.blend;
    CvColorBlend* hard = ScriptNew<CvHardLightBlend>(0.0f);
    // At a pct of 0 these channels come out as 0 or 1 with nothing between. Over a base of 0.3, a
    // blend of exactly 0.5 still gives 0 while 0.6 gives 1.
    EXPECT_EQ(hard->Blend(Color(0.3f, 0.3f, 0.3f, 1), Color(0.5f, 0.6f, 1, 1)), Color(0, 1, 1, 1));
    // A pct above the range is cut to 1 when the blend is constructed.
    EXPECT_EQ(ScriptNew<CvHardLightBlend>(1.7f)->m_pct, 1.0f);
    // A base with alpha 0 is returned unchanged. Judging by the blue channel above, the white
    // blend would otherwise have turned its 0.3 into 1.
    EXPECT_EQ(hard->Blend(Color(0.3f, 0.3f, 0.3f, 0), Color(1, 1, 1, 1)), Color(0.3f, 0.3f, 0.3f, 0));
}
}
}

SCRIPT_MEMBERS(FrameworkTests::CountingPoolable) {}
SCRIPT_MEMBERS(FrameworkTests::NamedPool)
{
    // Records the interface on the script type as well; the C++ base list alone tells only the
    // compiler about it.
    builder.Interface<Corvane::ObjectLifecycle::TypedObjectPool>();
}
