// Object pools over plain poolable objects and typed pools, and the colour blends.
#include <gtest/gtest.h>

#include "Game/Framework/ColorBlends.h"
#include "Game/Framework/ObjectLifecycle/ObjectPools.h"
#include "Tests/Game/Framework/FrameworkLevels.h"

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

    int32_t activations = 0;
    int32_t passivations = 0;
};

// A pool that answers its name and type id.
class NamedPool : public GenericObjectPool, public virtual TypedObjectPool
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(NamedPool, GenericObjectPool, kGameAssemblyName, "FrameworkTests", "NamedPool")
public:
    NamedPool(const char* name, int32_t typeId) : m_name(Framework::Text(name)), m_typeId(typeId) {}
    NamedPool() = default;
    ScriptString* get_name() override { return m_name; }
    int32_t get_objectTypeId() override { return m_typeId; }

    ScriptString* m_name = nullptr;
    int32_t m_typeId = 0;
};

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
    EXPECT_EQ(pool->get_numNewCalls(), 1);
    EXPECT_EQ(pool->get_numGetCalls(), 2);
    EXPECT_EQ(pool->get_numReuseGetCalls(), 1);
    EXPECT_EQ(first->passivations, 1);
    EXPECT_EQ(first->activations, 1);

    auto* second = ScriptViewAs<CountingPoolable>(pool->GetInstance());
    ASSERT_NE(second, first);
    second->Delete();
    first->Delete();
    EXPECT_EQ(pool->GetInstance(), first);

    // Destroyed with the pool: no longer tied to it.
    pool->DestroyPool();
    EXPECT_EQ(first->get_deletionDelegate(), nullptr);
    EXPECT_TRUE(pool->m_objectPool.empty());
}

TEST(ObjectPoolTest, TypedPoolsOfOneIdAreRefusedWhenValidated)
{
    ScriptVector<TypedObjectPool*> pools{ScriptNew<NamedPool>("A", 3), ScriptNew<NamedPool>("B", 3)};
    EXPECT_EQ(RaisedMessage([&] { ScriptNew<GenericMultitypeObjectPool>(pools); }),
              "Exception: Illegal duplication of objectTypeId 3 in pools B and A");
    auto* unchecked = ScriptNew<GenericMultitypeObjectPool>(pools, false);
    EXPECT_EQ(unchecked->get_numSupportedTypes(), 2);
}

TEST(ColorBlendTest, BlendsPerChannelKeepTheBaseAlpha)
{
    using RevazErevav::Color;
    EXPECT_EQ(ScriptNew<CvMultiplyBlend>()->Blend(Color(1, 1, 1, 1), Color(0.5f, 0.25f, 0, 0)),
              Color(0.5f, 0.25f, 0, 1));
    CvColorBlend* linear = ScriptNew<CvLinearLightBlendComponent>()->NewBlend();
    const struct
    {
        float base, blend, expected;
    } cases[] = {{0.25f, 1.0f, 0.75f}, {0.9f, 1.0f, 1.0f}, {0.75f, 0.0f, 0.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(linear->Blend(Color(c.base, c.base, c.base, 0.5f), Color(c.blend, c.blend, c.blend, 1)).r,
                        c.expected)
            << c.base << " " << c.blend;
    CvColorBlend* hard = ScriptNew<CvHardLightBlend>(0.0f);
    EXPECT_EQ(hard->Blend(Color(0.3f, 0.3f, 0.3f, 1), Color(0.5f, 0.6f, 1, 1)), Color(0, 1, 1, 1));
    EXPECT_EQ(ScriptNew<CvHardLightBlend>(1.7f)->m_pct, 1.0f);
    EXPECT_EQ(hard->Blend(Color(0.3f, 0.3f, 0.3f, 0), Color(1, 1, 1, 1)), Color(0.3f, 0.3f, 0.3f, 0));
}
}
}

SCRIPT_MEMBERS(FrameworkTests::CountingPoolable) {}
SCRIPT_MEMBERS(FrameworkTests::NamedPool)
{
    builder.Interface<Corvane::ObjectLifecycle::TypedObjectPool>();
}
