// Fifty horizontal steam vents in rows, their columns running against a wall, in one frame: each
// vent places its marker by an unlimited ray and each column resizes (one ray from its mouth) and
// tests its box against the hero's; against a loop casting the same rays through Physics.Raycast,
// placing the same markers and testing the same boxes.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <vector>

#include "Benchmarks/Game/GameScripts.h"
#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Doodads/HorizontalSteamVent.h"
#include "Game/Doodads/RotatableSteam.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Presentation/CvStubAnim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace VentBenchmarks
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::Vector3;

constexpr int kVents = 50;
// The x of the wall face that the steam runs against.
constexpr float kWallX = 12.0f;
// The mask bit of layer 10, the layer the wall is put on.
constexpr int32_t kTerrain = 1 << 10;

class VentScene
{
public:
    VentScene()
    {
        // A centre at 12.5 and a width of 1 put the near face at x 12. In height the wall is 154
        // units around y 75, from -2 to 152, which covers the vent rows at y 0 to 147 with room to
        // spare.
        SE::GameObject* wall = Made("Wall", Vector3(kWallX + 0.5f, 1.5f * kVents, 0.0f));
        wall->set_layer(10);
        wall->AddComponent<SE::BoxCollider>()->set_size(Vector3(1.0f, 3.0f * kVents + 4.0f, 1.0f));

        // The hero's collider spans x 4.5 to 5.5 and y -1 to 1, level with the first row and below
        // the second at y 3. Layer 20 is outside kTerrain, so rays cast with that mask pass
        // through it.
        SE::GameObject* heroObject = Made("Tobbin", Vector3(5.0f, 0.0f, 0.0f));
        heroObject->set_layer(20);
        heroObject->AddComponent<SE::BoxCollider>()->set_size(Vector3(1.0f, 2.0f, 1.0f));
        auto* body = heroObject->AddComponent<SE::Rigidbody>();
        body->set_useGravity(false);
        body->set_isKinematic(true);
        m_Box = heroObject->AddComponent<RigidbodySkinnedBoxController>();
        auto* movement = heroObject->AddComponent<TobbinMovementController>();
        movement->m_characterController = m_Box;
        auto* hero = heroObject->AddComponent<Tobbin>();
        hero->m_tobbinMovementController = movement;
        // The earlier hero is kept so that the destructor can put it back. This scene replaces a
        // static that other code may read.
        m_SavedHero = Tobbin::m_instance;
        Tobbin::m_instance = hero;

        SE::GameObject* prefabs = Made("Prefabs", Vector3(0.0f, 0.0f, 0.0f));
        // Switched off before the prefab is parented to it, so the steam component is added within
        // an inactive hierarchy and the prefab does not act as a live column.
        prefabs->SetActive(false);
        SE::GameObject* prefabObject = Made("Steam", Vector3(0.0f, 0.0f, 0.0f));
        prefabObject->get_transform()->SetParent(prefabs->get_transform(), false);
        auto* prefab = prefabObject->AddComponent<RotatableSteam>();
        prefab->blockingLayers = SE::LayerMask{kTerrain};
        for (int i = 0; i < kVents; ++i)
        {
            SE::GameObject* object = Made("Vent", Vector3(0.0f, 3.0f * static_cast<float>(i), 0.0f));
            auto* vent = object->AddComponent<HorizontalSteamVent>();
            // The effect, the prefab and the marker are assigned before OnInit, and the steam is
            // fetched only after it.
            vent->m_steamEffect = Made("Art", Vector3(0.0f, 0.0f, 0.0f))->AddComponent<CvStubAnim>();
            vent->m_steamColliderPrefab = prefab;
            vent->m_steamEffectCollisionLocation = Made("Marker", Vector3(0.0f, 0.0f, 0.0f))->get_transform();
            static_cast<IDoodad*>(vent)->OnInit(nullptr);
            // Grown to the wall.
            const Vector3 mouth = vent->get_steam()->get_transform()->get_position();
            // A box from the mouth to the wall, 2 units high and centred on the mouth's y. With a
            // mouth at x 1 the centre is 6.5 and the width 11, so it spans 1 to 12. The columns
            // therefore start at full length and the loops time a settled frame.
            vent->get_steam()->set_bounds(SE::Bounds(Vector3((mouth.x + kWallX) / 2.0f, mouth.y, 0.0f),
                                                     Vector3(kWallX - mouth.x, 2.0f, 1.0f)));
            m_Vents.push_back(vent);
        }
    }
    ~VentScene()
    {
        // Put back before the objects go, so that the static does not keep pointing at this
        // scene's hero.
        Tobbin::m_instance = m_SavedHero;
        for (SE::GameObject* object : m_Objects)
            SE::Object::DestroyImmediate(object);
    }
    VentScene(const VentScene&) = delete;
    VentScene& operator=(const VentScene&) = delete;

    // The allocator makes the vector's storage visible to the garbage collector, which keeps the
    // vents alive.
    std::vector<HorizontalSteamVent*, traceable_allocator<HorizontalSteamVent*>> m_Vents;
    RigidbodySkinnedBoxController* m_Box = nullptr;

private:
    SE::GameObject* Made(const char* name, Vector3 at)
    {
        auto* object = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8(name));
        object->get_transform()->set_position(at);
        m_Objects.push_back(object);
        return object;
    }
    std::vector<SE::GameObject*, traceable_allocator<SE::GameObject*>> m_Objects;
    Tobbin* m_SavedHero = nullptr;
};

void BM_VentsWithColumns50(benchmark::State& state)
{
    StartGameScripts();
    PhysicsBenchManagers managers;
    // Declared after the managers, so it is destroyed first, while they still exist.
    VentScene scene;
    int touching = 0;
    for (auto _ : state)
        for (HorizontalSteamVent* vent : scene.m_Vents)
        {
            // The vent runs first, then its column, and the flag is read last so that it reflects
            // this frame's box.
            vent->DoUpdate();
            vent->get_steam()->Update();
            touching += vent->get_steam()->get_isTriggeringTobbin();
        }
    benchmark::DoNotOptimize(touching);
}
BENCHMARK(BM_VentsWithColumns50)->Unit(benchmark::kMicrosecond);

void BM_PlainVentRaysAndBoxTests50(benchmark::State& state)
{
    StartGameScripts();
    PhysicsBenchManagers managers;
    VentScene scene;
    // Copies of the grown boxes. Resizing them below leaves the vents' own steam as it was, while
    // the markers are the scene's real transforms.
    std::vector<SE::Bounds> columns;
    std::vector<SE::Transform*, traceable_allocator<SE::Transform*>> markers, vents;
    for (HorizontalSteamVent* vent : scene.m_Vents)
    {
        columns.push_back(vent->get_steam()->get_bounds());
        markers.push_back(vent->m_steamEffectCollisionLocation);
        vents.push_back(vent->get_transform());
    }
    int touching = 0;
    for (auto _ : state)
        for (int i = 0; i < kVents; ++i)
        {
            SE::RaycastHit hit;
            // Both rays of a row use this direction, so it is read once.
            const Vector3 right = vents[i]->get_right();
            // FLT_MAX makes the reach unlimited. On a miss the marker stays where it was.
            if (SE::Physics::Raycast(vents[i]->get_position(), right, hit, FLT_MAX, kTerrain))
            {
                markers[i]->set_position(hit.get_point());
                markers[i]->set_up(hit.get_normal());
            }
            SE::Bounds& column = columns[i];
            const Vector3 low = column.get_min();
            // Starts at the column's left edge, at its middle height, and reaches only as far as
            // the column is wide now. This ray can shorten a column but not lengthen it past its
            // present end.
            if (SE::Physics::Raycast(Vector3(low.x, column.get_center().y, 0.0f), right, hit, column.get_size().x, kTerrain))
            {
                Vector3 high = column.get_max();
                // Only the right edge moves to the hit. SetMinMax then rebuilds the box from both
                // corners, so the left edge and the height are unchanged.
                high.x = hit.get_point().x;
                column.SetMinMax(low, high);
            }
            // Adds 1 for a column that overlaps the hero's box in the plane. The sum is consumed
            // after the loop so the test cannot be optimised away.
            touching += BoundsUtility::Intersect2D(column, scene.m_Box->get_bounds());
        }
    benchmark::DoNotOptimize(touching);
}
BENCHMARK(BM_PlainVentRaysAndBoxTests50)->Unit(benchmark::kMicrosecond);
}
