// The 2D physics against the library it stands on. The fixed step: 500 boxes piled in 20 columns
// on a ground box, one Physics2DManager::FixedUpdate (step, write-back of every awake body parents
// first, contact reports) against the library's own world of the same bodies stepped with the same
// iterations, followed by a plain loop writing each awake body's pose to its transform. Both run
// the same 300 steps from the same start. The ray casts: 10,000 RaycastAll through 200 boxes
// against the library's ray cast of the same segments, keeping one hit per fixture, sorted.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/physics2d/box2d/Box2DTuning.h"

namespace
{
// 20 columns by 25 rows give the 500 boxes, and 300 steps of 0.02 s cover 6 s of simulated time.
constexpr int kPileColumns = 20;
constexpr int kPileRows = 25;
constexpr int kPileSteps = 300;
constexpr float kStep = 0.02f;
constexpr int kRayColumns = 20;  // 20 x 10 boxes on a grid
constexpr int kRayRows = 10;
constexpr int kRays = 10000;

// Centres run from x = -15 to 13.5 and from y = 0.5 to 25.7. Unit boxes thus start 0.5 apart
// sideways and 0.05 apart vertically, with the bottom row resting on the ground's top at y = 0.
// Both pile benchmarks use this function, so they start alike.
Vector3f PileBoxPosition(int column, int row)
{
    return Vector3f(column * 1.5f - 15.0f, 0.5f + row * 1.05f, 0.0f);
}

// A time manager of fixed steps of 0.02 s in its slot while a benchmark runs.
class BenchTime
{
public:
    // Members are initialized in declaration order, so the previous manager is read from the slot
    // before the new one replaces it.
    BenchTime()
        : m_Previous(GetManagerPointerFromContext(kTimeManagerSlot)),
          m_Time(static_cast<TimeManager*>(CreateObjectOfClass(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault)))
    {
        SetManagerInContext(kTimeManagerSlot, m_Time);
        m_Time->SetFixedTimestep(kStep);
    }
    ~BenchTime()
    {
        // The slot gets its previous manager back before the temporary one is destroyed, so it
        // never points to a destroyed object.
        SetManagerInContext(kTimeManagerSlot, m_Previous);
        DestroySingleObject(m_Time);
    }
    BenchTime(const BenchTime&) = delete;
    BenchTime& operator=(const BenchTime&) = delete;

private:
    Object* m_Previous;
    TimeManager* m_Time;
};

GameObject& MakeObject(const char* name, const Vector3f& position)
{
    GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, "Transform", nullptr);
    static_cast<Transform*>(gameObject->GetTransformComponent())->SetPosition(position);
    return *gameObject;
}

// The component class is chosen by T::kClassID, and the result is cast to T without a check, so T
// must be the class that id names.
template <class T>
T& Add(GameObject& gameObject)
{
    std::string error;
    return *static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
}

BoxCollider2D& AddBox(GameObject& gameObject, const Vector2f& size)
{
    BoxCollider2D& box = Add<BoxCollider2D>(gameObject);
    box.SetSize(size);
    return box;
}

// Clearing the list afterwards leaves no pointers to destroyed objects behind.
void DestroyAll(std::vector<GameObject*>& objects)
{
    for (GameObject* gameObject : objects)
        DestroyObjectImmediate(gameObject, true);
    objects.clear();
}

void BM_Physics2DFixedUpdate500Boxes(benchmark::State& state)
{
    StartEngineForBenchmarks();
    BenchTime time;
    std::vector<GameObject*> objects;
    // The ground gets a collider but no Rigidbody2D, the counterpart of the static body in the
    // library's version. Centred at y = -0.5 with height 1, its top lies at y = 0.
    objects.push_back(&MakeObject("Ground", Vector3f(0, -0.5f, 0)));
    AddBox(*objects.back(), Vector2f{40.0f, 1.0f});
    for (int row = 0; row < kPileRows; ++row)
        for (int column = 0; column < kPileColumns; ++column)
        {
            objects.push_back(&MakeObject("Box", PileBoxPosition(column, row)));
            Add<Rigidbody2D>(*objects.back());
            AddBox(*objects.back(), Vector2f{1.0f, 1.0f});
        }
    Physics2DManager& manager = *GetPhysics2DManager();
    for (auto _ : state)
        manager.FixedUpdate();
    DestroyAll(objects);
}
// The iteration count is fixed because each iteration advances the same pile: a step costs more or
// less as boxes fall, touch and come to rest. Letting the library choose the count would average a
// different stretch of the simulation in each benchmark.
BENCHMARK(BM_Physics2DFixedUpdate500Boxes)->Iterations(kPileSteps)->Unit(benchmark::kMicrosecond);

// The library's world built as the 2D physics builds it: the same fixtures, skins, frictions and
// masses, and each box's transform written after the step as the write-back does.
void BM_RawBox2DStep500Boxes(benchmark::State& state)
{
    // The engine is needed even here, since the loop writes poses to real transforms.
    StartEngineForBenchmarks();
    const float skin = GetBox2DTuning().polygonRadius;
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundShape;
    // SetAsBox takes half extents, so 20 by 0.5 matches the 40 by 1 collider of the other
    // benchmark.
    groundShape.SetAsBox(20.0f, 0.5f);
    groundShape.m_radius = skin;
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = 0.4f;
    ground->CreateFixture(&groundFixture);

    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    boxShape.m_radius = skin;
    b2FixtureDef boxFixture;
    // CreateFixture clones the shape, so one shape and one definition serve all 500 bodies.
    // Density 1 over an area of 1 gives each box a mass of 1.
    boxFixture.shape = &boxShape;
    boxFixture.friction = 0.4f;
    boxFixture.density = 1.0f;
    std::vector<b2Body*> bodies;
    std::vector<GameObject*> objects;
    for (int row = 0; row < kPileRows; ++row)
        for (int column = 0; column < kPileColumns; ++column)
        {
            const Vector3f position = PileBoxPosition(column, row);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(position.x, position.y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&boxFixture);
            bodies.push_back(body);
            objects.push_back(&MakeObject("Box", position));
        }
    // Transforms are looked up before timing starts. Entry i belongs to bodies[i], since both
    // lists are filled in the same order.
    std::vector<Transform*> transforms;
    for (GameObject* gameObject : objects)
        transforms.push_back(static_cast<Transform*>(gameObject->GetTransformComponent()));

    for (auto _ : state)
    {
        // The arguments after the step are 8 velocity iterations and 3 position iterations; they
        // must match the manager's for the comparison to hold.
        world.Step(kStep, 8, 3);
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            // A sleeping body isn't moving, so its transform is left alone; as the pile settles,
            // fewer poses are written.
            if (!bodies[i]->IsAwake())
                continue;
            const b2Vec2& p = bodies[i]->GetPosition();
            const float angle = bodies[i]->GetAngle();
            // A rotation about z is stored as the sine and cosine of half the angle: a quarter
            // turn gives z and w of about 0.707.
            transforms[i]->SetPositionAndRotation(Vector3f(p.x, p.y, 0.0f),
                                                  Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)));
        }
    }
    DestroyAll(objects);
}
BENCHMARK(BM_RawBox2DStep500Boxes)->Iterations(kPileSteps)->Unit(benchmark::kMicrosecond);

// Centres run from x = -30 to 27 and from y = -15 to 12. Unit boxes at a spacing of 3 leave gaps
// of 2 that rays can pass through.
Vector2f RayBoxPosition(int column, int row)
{
    return Vector2f{column * 3.0f - 30.0f, row * 3.0f - 15.0f};
}

// Rays across the grid from its left, slanting up or down.
void RayOf(int index, Vector2f& origin, Vector2f& direction)
{
    // Rays start left of the first boxes, whose edge is at -30.5, at heights from -16 to 16.56.
    // Slopes run from -0.3 to 0.3 in 13 steps. As 89 and 13 share no factor, a pair of height and
    // slope repeats only after 1,157 rays.
    origin = Vector2f{-35.0f, static_cast<float>(index % 89) * 0.37f - 16.0f};
    const float slope = static_cast<float>(index % 13) * 0.05f - 0.3f;
    const float length = std::sqrt(1.0f + slope * slope);
    // Dividing by the length makes a unit vector, so that the ray length is a true distance. A
    // slope of 0.3 gives about (0.958, 0.287).
    direction = Vector2f{1.0f / length, slope / length};
}

// Even the steepest ray advances about 76.6 in x, from -35 to about 41.6, past the last column's
// edge at 27.5.
constexpr float kRayLength = 80.0f;

void BM_Physics2DRaycastAll10k(benchmark::State& state)
{
    StartEngineForBenchmarks();
    std::vector<GameObject*> objects;
    for (int row = 0; row < kRayRows; ++row)
        for (int column = 0; column < kRayColumns; ++column)
        {
            const Vector2f position = RayBoxPosition(column, row);
            objects.push_back(&MakeObject("Target", Vector3f(position.x, position.y, 0.0f)));
            AddBox(*objects.back(), Vector2f{1.0f, 1.0f});
        }
    Physics2DManager& manager = *GetPhysics2DManager();
    RaycastHit2DList hits;
    const float infinity = std::numeric_limits<float>::infinity();
    size_t found = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i)
        {
            Vector2f origin;
            Vector2f direction;
            RayOf(i, origin, direction);
            // RaycastAll appends: each ray starts from an empty list, as the baseline's does.
            hits.clear();
            // The returned hit counts are summed and handed to DoNotOptimize after the loop, which
            // keeps the casts from being discarded.
            found += static_cast<size_t>(manager.RaycastAll(origin, direction, -1, hits, kRayLength, -infinity, infinity));
        }
    benchmark::DoNotOptimize(found);
    DestroyAll(objects);
}
BENCHMARK(BM_Physics2DRaycastAll10k)->Unit(benchmark::kMillisecond);

// The fraction is the position along the cast segment, from 0 at its start to 1 at its end; with a
// length of 80, 0.25 means a distance of 20.
struct RawHit
{
    b2Fixture* fixture;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
};

// Every fixture along the segment once, at its nearest hit.
class RawAllHits final : public b2RayCastCallback
{
public:
    explicit RawAllHits(std::vector<RawHit>& hits) : m_Hits(hits) {}
    // Returning 1 tells the library to go on with the full segment; returning the fraction would
    // clip it there and lose farther fixtures. A fixture reported again replaces its entry only if
    // the new hit is nearer. The linear search suits the few hits a ray collects.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        for (RawHit& hit : m_Hits)
            if (hit.fixture == fixture)
            {
                if (fraction < hit.fraction)
                    hit = RawHit{fixture, point, normal, fraction};
                return 1.0f;
            }
        m_Hits.push_back(RawHit{fixture, point, normal, fraction});
        return 1.0f;
    }

private:
    std::vector<RawHit>& m_Hits;
};

void BM_RawBox2DRayCast10k(benchmark::State& state)
{
    StartEngineForBenchmarks();
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef def;
    // A default definition gives a static body at the origin, so each box's offset in its shape is
    // also its world position. One body carries all 200 fixtures.
    b2Body* ground = world.CreateBody(&def);
    for (int row = 0; row < kRayRows; ++row)
        for (int column = 0; column < kRayColumns; ++column)
        {
            const Vector2f position = RayBoxPosition(column, row);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f, b2Vec2(position.x, position.y), 0.0f);
            ground->CreateFixture(&box, 1.0f);
        }
    std::vector<RawHit> hits;
    size_t found = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i)
        {
            Vector2f origin;
            Vector2f direction;
            RayOf(i, origin, direction);
            hits.clear();
            // The callback appends to the shared list by reference, so the list must be empty
            // before each cast; clearing it keeps its capacity for the next ray.
            RawAllHits callback(hits);
            world.RayCast(&callback, b2Vec2(origin.x, origin.y),
                          b2Vec2(origin.x + direction.x * kRayLength, origin.y + direction.y * kRayLength));
            // The library reports fixtures in no particular order, so sorting by fraction is what
            // puts the nearest hit first.
            std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
            found += hits.size();
        }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_RawBox2DRayCast10k)->Unit(benchmark::kMillisecond);
}
