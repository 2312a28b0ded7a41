// The collision module: planes from transforms and the response at a hit (bounce, dampen, lifetime
// loss, kills), world collisions against a physics scene at high and medium quality, the ray-cast
// budget's windows and the voxel cache that answers the rest, the cache's keys, and the events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/particles/CollisionVoxelCache.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"

namespace particle_collision_tests
{
using namespace PhysicsSceneTests;

class ParticleCollisionTest : public PhysicsSceneTest
{
protected:
    // A world-space system at the origin that plays nothing by itself; its collision module on.
    ParticleSystem& MakeSystem(int32_t type, int32_t quality = CollisionModule::kQualityHigh)
    {
        GameObject& gameObject = MakeObject("Particles", Vector3f(0, 0, 0));
        ParticleSystem& system = Add<ParticleSystem>(gameObject);
        system.readOnlyState->moveWithTransform = false;
        system.state->localToWorld = kIdentityMatrix4x4f;
        system.state->worldToLocal = kIdentityMatrix4x4f;
        CollisionModule& collision = *system.collisionModule;
        collision.enabled = true;
        collision.type = type;
        collision.quality = quality;
        return system;
    }

    // n particles at `position` with `velocity` (after a step that moved them), lifetime 4.
    static void Fill(ParticleSystem& system, size_t n, const Vector3f& position, const Vector3f& velocity)
    {
        ParticleSystemParticles& store = system.particles;
        store.resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            store.position[i] = position;
            store.velocity[i] = velocity;
            store.animatedVelocity[i] = Vector3f(0, 0, 0);
            store.startLifetime[i] = 4.0f;
            store.lifetime[i] = 4.0f;
            store.randomSeed[i] = static_cast<uint32_t>(i);
        }
    }

    static void Collide(ParticleSystem& system, int64_t budget, float dt = 0.02f)
    {
        system.state->raycastBudget = budget;
        system.collisionModule->Update(system, system.particles, 0, dt);
    }

    // A plane through the origin facing +y.
    ParticleSystem& PlaneSystem()
    {
        ParticleSystem& system = MakeSystem(CollisionModule::kPlanes);
        GameObject& floor = MakeObject("Floor", Vector3f(0, 0, 0));
        system.collisionModule->planes[0] = PPtr<Transform>(&TransformOf(floor));
        system.collisionModule->BuildPlanes(*system.readOnlyState, *system.state);
        return system;
    }
};

void ExpectVector(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ParticleCollisionTest, APlaneReflectsByBounceAndDampenAndTakesLifetime)
{
    struct Case
    {
        const char* name;
        float bounce;
        float dampen;
        Vector3f expected;
    };
    const Case cases[] = {
        {"defaults mirror", 1.0f, 0.0f, Vector3f(3, 5, 0)},
        {"bounce 0 slides", 0.0f, 0.0f, Vector3f(3, 0, 0)},
        {"bounce 2 doubles the normal part", 2.0f, 0.0f, Vector3f(3, 10, 0)},
        {"dampen 1 stops", 1.0f, 1.0f, Vector3f(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = PlaneSystem();
        system.collisionModule->bounce = c.bounce;
        system.collisionModule->dampen = c.dampen;
        Fill(system, 1, Vector3f(0, -0.05f, 0), Vector3f(3, -5, 0));
        Collide(system, 0);
        ASSERT_EQ(system.GetParticleCount(), 1u) << c.name;
        ExpectVector(system.particles.velocity[0], c.expected);
        EXPECT_GE(system.particles.position[0].y, 0.0f) << c.name;
    }

    ParticleSystem& lossy = PlaneSystem();
    lossy.collisionModule->energyLossOnCollision = 0.5f;
    Fill(lossy, 2, Vector3f(0, -0.05f, 0), Vector3f(0, -5, 0));
    lossy.particles.lifetime[1] = 1.0f;
    Collide(lossy, 0);
    ASSERT_EQ(lossy.GetParticleCount(), 1u) << "the particle with 1 s left dies";
    EXPECT_FLOAT_EQ(lossy.particles.lifetime[0], 2.0f);

    ParticleSystem& stopped = PlaneSystem();
    stopped.collisionModule->dampen = 1.0f;
    stopped.collisionModule->minKillSpeed = 0.1f;
    Fill(stopped, 1, Vector3f(0, -0.05f, 0), Vector3f(0, -5, 0));
    Collide(stopped, 0);
    EXPECT_EQ(stopped.GetParticleCount(), 0u);
}

TEST_F(ParticleCollisionTest, APlaneTakesParticlesWithinItsRadiusOrBehindItAndMakesNoEvents)
{
    ParticleSystem& system = PlaneSystem();
    system.collisionModule->collisionMessages = true;
    Fill(system, 3, Vector3f(0, 0.5f, 0), Vector3f(0, -5, 0));
    system.particles.position[1] = Vector3f(0, -30, 0);  // far behind
    system.particles.position[2] = Vector3f(0, 0.005f, 0);
    Collide(system, 0);
    EXPECT_EQ(system.particles.velocity[0].y, -5.0f) << "in front, beyond the radius";
    EXPECT_EQ(system.particles.velocity[1].y, 5.0f);
    EXPECT_EQ(system.particles.velocity[2].y, 5.0f);
    EXPECT_EQ(system.particles.collisionEvents.GetCurrent().size(), 0u);
}

TEST_F(ParticleCollisionTest, HighQualityHitsAMovingBodyAndMediumOnlyStaticColliders)
{
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 0, 5), 0.5f);
    (void)ball;
    struct Case
    {
        int32_t quality;
        float expectedZ;
    };
    for (const Case& c : {Case{CollisionModule::kQualityHigh, -35.0f}, Case{CollisionModule::kQualityMedium, 35.0f}})
    {
        ParticleSystem& system = MakeSystem(CollisionModule::kWorld, c.quality);
        Fill(system, 1, Vector3f(0, 0, 4.6f), Vector3f(0, 0, 35));
        Collide(system, 1);
        ASSERT_EQ(system.GetParticleCount(), 1u);
        EXPECT_NEAR(system.particles.velocity[0].z, c.expectedZ, 1e-3f) << c.quality;
    }
}

TEST_F(ParticleCollisionTest, TheBudgetSweepsTheParticlesInWindowsAndTheCacheAnswersTheRest)
{
    BoxCollider& floor = MakeBox("Floor", Vector3f(0, 0, 0), Vector3f(10, 1, 10));
    ParticleSystem& system = MakeSystem(CollisionModule::kWorld, CollisionModule::kQualityMedium);
    system.collisionModule->collisionMessages = true;
    const Vector3f falling(0, -5, 0);
    Fill(system, 250, Vector3f(0.1f, 0.45f, 0.1f), falling);
    Collide(system, 100);
    EXPECT_EQ(system.state->raycastStartIndex, 100);
    EXPECT_EQ(system.state->raycastBudget, 0);
    EXPECT_EQ(system.particles.velocity[0].y, 5.0f) << "cast and bounced";
    EXPECT_EQ(system.particles.velocity[150].y, -5.0f) << "outside the window, nothing cached yet";
    EXPECT_EQ(system.collisionModule->cache.size(), 1u);
    // A hundred hits on one collider: a hundred events, with the floor as receiver.
    EXPECT_EQ(system.particles.collisionEvents.GetCurrent().size(), 100u);
    EXPECT_EQ(system.particles.collisionEvents.GetCurrent()[0].receiverInstanceID, floor.GetInstanceID());

    // A second step in the same frame: no budget left, every particle from the cache.
    Fill(system, 250, Vector3f(0.1f, 0.45f, 0.1f), falling);
    Collide(system, 0);
    for (size_t i = 0; i < 250; ++i)
        ASSERT_EQ(system.particles.velocity[i].y, 5.0f) << i;

    // The windows of the following frames.
    const int64_t starts[] = {200, 300, 100};
    const int64_t left[] = {0, 50, 0};
    system.state->raycastStartIndex = 100;
    for (int frame = 0; frame < 3; ++frame)
    {
        Fill(system, 250, Vector3f(0.1f, 0.45f, 0.1f), falling);
        Collide(system, 100);
        EXPECT_EQ(system.state->raycastStartIndex, starts[frame]) << frame;
        EXPECT_EQ(system.state->raycastBudget, left[frame]) << frame;
    }
}

// Only type 1 is the world: a stored type outside the two collides with the planes alone, as the
// budget sharing counts it, instead of searching the world and resolving as if it were planes.
TEST_F(ParticleCollisionTest, ATypeOtherThanTheWorldCollidesWithThePlanes)
{
    MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(10, 1, 10));
    ParticleSystem& system = PlaneSystem();
    system.collisionModule->type = 2;
    Fill(system, 2, Vector3f(0, 0.45f, 0), Vector3f(0, -5, 0));
    system.particles.position[1] = Vector3f(0, -0.05f, 0);
    Collide(system, 0);
    EXPECT_EQ(system.particles.velocity[0].y, -5.0f) << "above the plane, whatever the world holds";
    EXPECT_EQ(system.particles.velocity[1].y, 5.0f) << "behind the plane";
}

// A system moving with its transform (the default) simulates in the emitter's space: planes and
// hits come into it, and the events go out in world space.
TEST_F(ParticleCollisionTest, ALocalSystemCollidesInItsOwnSpaceAndReportsInTheWorlds)
{
    // The emitter 2 above the world, turned +90 degrees about z: its local -x is the world's down.
    auto local = [](ParticleSystem& system) {
        system.readOnlyState->moveWithTransform = true;
        system.state->localToWorld.SetPositionAndOrthoNormalBasis(Vector3f(0, 2, 0), Vector3f(0, 1, 0),
                                                                   Vector3f(-1, 0, 0), Vector3f(0, 0, 1));
        system.state->localToWorld.InvertAffine(system.state->worldToLocal);
    };
    ParticleSystem& planes = MakeSystem(CollisionModule::kPlanes);
    local(planes);
    GameObject& floor = MakeObject("Floor", Vector3f(0, 0, 0));
    planes.collisionModule->planes[0] = PPtr<Transform>(&TransformOf(floor));
    planes.collisionModule->BuildPlanes(*planes.readOnlyState, *planes.state);
    ASSERT_EQ(planes.state->collisionPlanes.size(), 1u);
    ExpectVector(planes.state->collisionPlanes[0].normal, Vector3f(1, 0, 0));
    EXPECT_NEAR(planes.state->collisionPlanes[0].distance, 2.0f, 1e-5f) << "the world's y = 0 is local x = -2";
    Fill(planes, 1, Vector3f(-2.05f, 0, 0), Vector3f(-5, 3, 0));
    Collide(planes, 0);
    ExpectVector(planes.particles.velocity[0], Vector3f(5, 3, 0));
    EXPECT_GE(planes.particles.position[0].x, -2.0f);

    MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(10, 1, 10));
    ParticleSystem& world = MakeSystem(CollisionModule::kWorld);
    local(world);
    world.collisionModule->collisionMessages = true;
    Fill(world, 1, Vector3f(-1.55f, 0, 0), Vector3f(-5, 0, 0));
    Collide(world, 0);
    ExpectVector(world.particles.velocity[0], Vector3f(5, 0, 0));
    ASSERT_EQ(world.particles.collisionEvents.GetCurrent().size(), 1u);
    const ParticleCollisionEvent& event = world.particles.collisionEvents.GetCurrent()[0];
    ExpectVector(event.intersection, Vector3f(0, 0.5f, 0), 1e-3f);
    ExpectVector(event.normal, Vector3f(0, 1, 0));
    ExpectVector(event.velocity, Vector3f(0, -5, 0));
}

// The cached rays are four voxels long in the voxel the cache keys them by: a stored voxel size
// that is not finite counts as the default there too, instead of casting rays that end nowhere
// and so never hit.
TEST_F(ParticleCollisionTest, AVoxelSizeThatIsNotFiniteCastsRaysOfTheDefaultVoxel)
{
    MakeBox("Floor", Vector3f(0, 0, 0), Vector3f(10, 1, 10));
    for (const float voxelSize : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(voxelSize);
        ParticleSystem& system = MakeSystem(CollisionModule::kWorld, CollisionModule::kQualityMedium);
        system.collisionModule->voxelSize = voxelSize;
        Fill(system, 10, Vector3f(0.1f, 0.45f, 0.1f), Vector3f(0, -5, 0));
        Collide(system, 10);
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(system.particles.velocity[i].y, 5.0f) << i;
        EXPECT_EQ(system.collisionModule->cache.size(), 1u);
        EXPECT_EQ(CollisionVoxelCache::Key(Vector3f(0.1f, 0.55f, 0.1f), Vector3f(0, -1, 0), voxelSize),
                  CollisionVoxelCache::Key(Vector3f(0.1f, 0.55f, 0.1f), Vector3f(0, -1, 0), 0.5f));
    }
}

TEST(CollisionVoxelCache, KeysTakeTheMainDirectionsFaceAndSaneCells)
{
    EXPECT_EQ(CollisionVoxelCache::Face(Vector3f(0, 0, 0)), 1);
    EXPECT_EQ(CollisionVoxelCache::Face(Vector3f(0, -1, 0)), 3);
    EXPECT_EQ(CollisionVoxelCache::Face(Vector3f(0.5f, 0.5f, 0)), 0);
    EXPECT_EQ(CollisionVoxelCache::Face(Vector3f(0, 0.2f, -0.3f)), 5);

    const Vector3f p(1.2f, 3.1f, -0.7f);
    const Vector3f down(0, -1, 0);
    EXPECT_EQ(CollisionVoxelCache::Key(p, down, 0.5f) ^ 3u, CollisionVoxelCache::Key(p, Vector3f(-1, 0, 0), 0.5f) ^ 1u)
        << "one cell, the faces mixed in";
    EXPECT_EQ(CollisionVoxelCache::Key(p, down, 0.5f), CollisionVoxelCache::Key(Vector3f(1.4f, 3.9f, -0.6f), down, 0.5f))
        << "a cell 0.5 wide and 2 tall";

    // Voxel sizes that would divide by zero, and points beyond the cell range, still make keys;
    // a size that is not a number counts as the default.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CollisionVoxelCache::Key(p, down, nan), CollisionVoxelCache::Key(p, down, 0.5f));
    EXPECT_EQ(CollisionVoxelCache::Key(p, down, 0.0f), CollisionVoxelCache::Key(p, down, -3.0f));
    EXPECT_EQ(CollisionVoxelCache::Key(Vector3f(1e30f, 0, 0), down, 0.0f),
              CollisionVoxelCache::Key(Vector3f(3e38f, 0, 0), down, 0.0f));

    CollisionVoxelCache cache;
    const Plane floor{Vector3f(0, 1, 0), -0.5f};
    EXPECT_TRUE(cache.Insert(p, down, floor, 7, 8, 0.5f));
    EXPECT_TRUE(cache.Insert(p, down, Plane{Vector3f(0, 1, 0), -1.0f}, 9, 10, 0.5f)) << "overwrites";
    Plane found{};
    int32_t collider = 0;
    int32_t receiver = 0;
    ASSERT_TRUE(cache.Find(p, down, found, collider, receiver, 0.5f));
    EXPECT_EQ(found.distance, -1.0f);
    EXPECT_EQ(collider, 9);
    EXPECT_EQ(receiver, 10);
    EXPECT_FALSE(cache.Find(p, Vector3f(1, 0, 0), found, collider, receiver, 0.5f));

    // The cell whose key is the map's reserved one (face 0) is never stored and never found.
    const Vector3f east(1, 0, 0);
    ASSERT_EQ(CollisionVoxelCache::Key(Vector3f(3e38f, 3e38f, 3e38f), east, 0.5f), CollisionVoxelCache::EmptyKey());
    EXPECT_TRUE(cache.Insert(Vector3f(3e38f, 3e38f, 3e38f), east, floor, 1, 2, 0.5f));
    EXPECT_FALSE(cache.Find(Vector3f(3e38f, 3e38f, 3e38f), east, found, collider, receiver, 0.5f));
    EXPECT_EQ(cache.size(), 1u);
}
}  // namespace particle_collision_tests
