// The terrain's per-camera costs on a 513 x 513 heightmap. CullAllTerrains along a fixed path of
// 100 camera positions (level of detail, neighbour constraint and the queued patch renderers)
// against a plain walk of the same quad tree doing the same distance, error and edge tests (it
// queues nothing); and
// a frame at a still camera, whose patches are all built, against the first frame there, which
// builds every drawn patch's vertices and indices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainInstance.h"
#include "Runtime/terrain/TerrainManager.h"
#include "Runtime/terrain/TerrainRenderer.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace terrain_culling_benchmark
{
constexpr int kLevels = 5; // 16 * 2^5 + 1 = 513 samples a side
constexpr int kPathLength = 100;

// The engine, a device on a 1x1 framebuffer under a 1024 x 768 window, the splat and base-map
// shaders by name, a rough 513 x 513 terrain (one unit a sample, 60 high, a base map of 64)
// drawing only its heightmap, and a camera.
struct TerrainBenchmarkScene
{
    // If the device cannot be created, this returns with ready still false and the pointers null.
    // Benchmarks must test ready before using the scene, and the destructor copes with the
    // half-built state.
    TerrainBenchmarkScene()
    {
        StartEngineForBenchmarks();
        std::string error;
        if (!gles.Create(1, 1, error))
            return;
        // The levels of detail of a 1024 x 768 view; the device draws into one pixel of it.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1024.0f, 768.0f});
        // Kept so that the destructor can put the previous mapper back into the global slot.
        savedMapper = GetManagerContext().m_Managers[kScriptMapperSlot];
        mapper = CreateObjectOfType<ScriptMapper>();
        GetManagerContext().m_Managers[kScriptMapperSlot] = mapper;
        for (const char* name : {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass",
                                 "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Diffuse"})
        {
            Shader* shader = CreateObjectOfType<Shader>();
            shader->SetScript(std::string("Shader \"") + name +
                              "\" { SubShader { Tags { \"SplatCount\"=\"4\" } Pass { Lighting Off Color (1,1,1,1) } } "
                              "Fallback Off }");
            mapper->AddShader(shader, name);
            shaders.push_back(shader);
        }
        // The name table is rebuilt once, after all three shaders have been added.
        mapper->GetShaders().RebuildNameToObject();

        data = CreateObjectOfType<TerrainData>();
        const int side = 16 * (1 << kLevels) + 1;
        std::vector<int16_t> heights(static_cast<size_t>(side) * side);
        // Two waves plus a repeatable roughness of 0 to 299 keep the heights between 2000 and
        // 14299, well within int16_t. The index is y + x * side, so y runs fastest.
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                heights[static_cast<size_t>(y) + static_cast<size_t>(x) * side] = static_cast<int16_t>(
                    8000 + 6000 * std::sin(x * 0.05f) * std::cos(y * 0.07f) + ((x * 7919 + y * 104729) % 300));
        data->GetHeightmap().SetHeights(kLevels, heights);
        data->GetHeightmap().SetScale(Vector3f(1.0f, 60.0f, 1.0f));
        data->GetSplatDatabase().SetBaseMapResolution(64);
        std::vector<int> recomputed;
        data->GetHeightmap().RecomputeDirtyPatches(recomputed);

        terrainObject = CreateGameObjectWithComponents("Terrain", "Transform", nullptr);
        // Created with plain new, so the destructor deletes it by hand. It is enabled only after
        // its data and render flags are set.
        terrain = new TerrainInstance(terrainObject);
        terrain->SetTerrainData(data->GetInstanceID());
        terrain->SetEditorRenderFlags(kTerrainRenderHeightmap);
        terrain->OnEnable();

        cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
        camera->SetFar(2000.0f);
        // Set last, so true means that every object above exists.
        ready = true;
    }

    // The terrain is disabled and deleted first, while its game object and data still exist. The
    // device is a member, so it outlives this whole body.
    ~TerrainBenchmarkScene()
    {
        if (terrain != nullptr)
        {
            terrain->OnDisable();
            delete terrain;
        }
        if (cameraObject != nullptr)
            DestroyObjectImmediate(cameraObject, true);
        if (terrainObject != nullptr)
            DestroyObjectImmediate(terrainObject, true);
        if (data != nullptr)
            DestroySingleObject(data);
        for (Shader* shader : shaders)
            DestroySingleObject(shader);
        if (mapper != nullptr)
        {
            // The slot is restored before the mapper is destroyed, so it never points at a dead
            // object. A non-null mapper also tells that the slot was replaced.
            GetManagerContext().m_Managers[kScriptMapperSlot] = savedMapper;
            DestroySingleObject(mapper);
        }
    }

    // Position k of the path: a low pass across the terrain, looking ahead and down.
    void MoveTo(int k)
    {
        auto* transform = static_cast<Transform*>(cameraObject->GetTransformComponent());
        // t runs from 0 to 0.99. At k = 50 it is 0.5, which puts the camera at about (255, 72.8,
        // 250) with a yaw of 0.8 radians.
        const float t = static_cast<float>(k) / kPathLength;
        transform->SetPosition(Vector3f(40.0f + 430.0f * t, 70.0f + 20.0f * std::sin(t * 6.0f), 60.0f + 380.0f * t));
        transform->SetRotation(EulerToQuaternion(Vector3f(0.35f, 0.6f + 0.4f * t, 0.0f)));
    }

    GLES20TestDevice gles;
    Object* savedMapper = nullptr;
    ScriptMapper* mapper = nullptr;
    std::vector<Shader*> shaders;
    TerrainData* data = nullptr;
    GameObject* terrainObject = nullptr;
    TerrainInstance* terrain = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    bool ready = false;
};

// The plain walk: one record per patch in the same level-by-level array, the same squared
// distance to the bounds against the projected error, the same neighbour constraint, and for
// each drawn patch the four same-level neighbours' modes.
struct PlainPatch
{
    AABB bounds;
    float error;
    int x, y, level;
    // 0 is hidden, 1 is split into its four children, 2 is drawn. Everything beneath a hidden or
    // drawn patch is hidden.
    int mode;
};

struct PlainQuadTree
{
    explicit PlainQuadTree(const Heightmap& heightmap) : levels(heightmap.GetLevels())
    {
        // Level 0 is the finest. With 5 levels the counts are 1024, 256, 64, 16, 4 and 1, so the
        // offsets are 0, 1024, 1280, 1344, 1360 and 1364. The root comes last, which is why
        // callers start from patches.back().
        for (int level = 0; level <= levels; ++level)
        {
            offsets.push_back(static_cast<int>(patches.size()));
            const int count = 1 << (levels - level);
            for (int y = 0; y < count; ++y)
                for (int x = 0; x < count; ++x)
                    patches.push_back(PlainPatch{heightmap.GetPatchBounds(x, y, level),
                                                 heightmap.GetPatchError(x, y, level), x, y, level, 0});
        }
    }

    // Gives null beyond the terrain's edge, which neighbour lookups must check. The pointers stay
    // valid because patches does not grow after construction.
    PlainPatch* At(int x, int y, int level)
    {
        const int count = 1 << (levels - level);
        if (x < 0 || y < 0 || x >= count || y >= count)
            return nullptr;
        return &patches[static_cast<size_t>(offsets[static_cast<size_t>(level)] + x + y * count)];
    }

    // Hides the descendants but leaves the patch's own mode to the caller. A child that is already
    // hidden ends the descent, as nothing beneath it can be visible.
    void Hide(PlainPatch& patch)
    {
        if (patch.level == 0)
            return;
        for (int child = 0; child < 4; ++child)
        {
            // Bit 0 of child picks the column and bit 1 the row: child 3 of patch (2, 1) is (5, 3)
            // one level down.
            PlainPatch& below = *At(patch.x * 2 + (child & 1), patch.y * 2 + (child >> 1), patch.level - 1);
            if (below.mode == 0)
                continue;
            below.mode = 0;
            Hide(below);
        }
    }

    // Starts at the root and sets each visited patch to drawn or split. With scale 100 and error
    // 0.5 the limit is 50: at distance 60, 3600 > 2500 and the patch is drawn; at distance 40,
    // 1600 is not greater and it splits. Comparing squares avoids a square root.
    void Select(PlainPatch& patch, const Vector3f& camera, float scale)
    {
        const float distanceSquared = SqrDistancePointAABB(camera, patch.bounds);
        const float projected = scale * patch.error;
        if (distanceSquared > projected * projected || patch.level == 0)
        {
            patch.mode = 2;
            // The tree keeps its modes between camera positions, so descendants selected for an
            // earlier position have to be cleared.
            Hide(patch);
            return;
        }
        patch.mode = 1;
        for (int child = 0; child < 4; ++child)
            Select(*At(patch.x * 2 + (child & 1), patch.y * 2 + (child >> 1), patch.level - 1), camera, scale);
    }

    PlainPatch* Parent(const PlainPatch& patch) { return patch.level == levels ? nullptr : At(patch.x / 2, patch.y / 2, patch.level + 1); }

    // A drawn patch beside a hidden one whose parent is hidden too splits that parent's drawn
    // ancestor down, so that neighbours differ by one level at most.
    void Constrain(PlainPatch& patch)
    {
        // Needs the modes that Select has just set. Nothing beneath a hidden patch is visible, so
        // the walk can stop here.
        if (patch.mode == 0)
            return;
        if (patch.mode == 1)
        {
            for (int child = 0; child < 4; ++child)
                Constrain(*At(patch.x * 2 + (child & 1), patch.y * 2 + (child >> 1), patch.level - 1));
            return;
        }
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps)
        {
            PlainPatch* neighbour = At(patch.x + step[0], patch.y + step[1], patch.level);
            // A visible neighbour is equally fine or finer; if finer, its own drawn patches make
            // this check from their side. The root has no parent to look at, so it is skipped too.
            if (neighbour == nullptr || neighbour->mode != 0 || neighbour->level == levels)
                continue;
            PlainPatch* parent = Parent(*neighbour);
            // If the hidden neighbour's parent is drawn, the two differ by one level, which is
            // allowed. A hidden parent means a difference of two or more.
            if (parent->mode == 0)
                SplitParent(*parent);
        }
    }

    // Makes a hidden patch visible by splitting its parent. If the parent is hidden too, the
    // recursion works from the drawn ancestor downwards: for a hidden level 1 patch under a drawn
    // level 3 one, level 3 is split into level 2 patches first, and then the level 2 parent into
    // level 1.
    void SplitParent(PlainPatch& patch)
    {
        PlainPatch* parent = Parent(patch);
        if (parent == nullptr)
            return;
        if (parent->mode == 0)
            SplitParent(*parent);
        // Tested again because the recursive call may have changed the mode. A parent that is
        // already split keeps its children as they are.
        if (parent->mode == 2)
        {
            for (int child = 0; child < 4; ++child)
            {
                PlainPatch& below = *At(parent->x * 2 + (child & 1), parent->y * 2 + (child >> 1), parent->level - 1);
                below.mode = 2;
                Hide(below);
            }
            // The new, finer patches may now lie beside patches two levels coarser, so the
            // constraint spreads outwards from them. All four are marked drawn before the first is
            // checked, so siblings do not see each other as hidden.
            for (int child = 0; child < 4; ++child)
                Constrain(*At(parent->x * 2 + (child & 1), parent->y * 2 + (child >> 1), parent->level - 1));
        }
        parent->mode = 1;
    }

    // Must follow Constrain. The sum itself has no use beyond making the neighbour lookups count
    // as work.
    int EdgeMasks(PlainPatch& patch)
    {
        if (patch.mode == 0)
            return 0;
        int sum = 0;
        if (patch.mode == 1)
        {
            for (int child = 0; child < 4; ++child)
                sum += EdgeMasks(*At(patch.x * 2 + (child & 1), patch.y * 2 + (child >> 1), patch.level - 1));
            return sum;
        }
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        int mask = 0;
        for (int direction = 0; direction < 4; ++direction)
        {
            const PlainPatch* neighbour = At(patch.x + steps[direction][0], patch.y + steps[direction][1], patch.level);
            // Bits 0 to 3 stand for -x, +x, +y and -y. A clear bit means that a coarser patch
            // covers that side; the terrain's edge counts as set.
            if (neighbour == nullptr || neighbour->mode != 0)
                mask |= 1 << direction;
        }
        // Adding 1 makes even a patch with an empty mask contribute. If only the +x neighbour is
        // hidden, the mask is 13 and the result 14.
        return mask + 1;
    }

    int levels;
    std::vector<int> offsets;
    std::vector<PlainPatch> patches;
};
}

using namespace terrain_culling_benchmark;

static void BM_CullAllTerrains513Path(benchmark::State& state)
{
    TerrainBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        return;
    }
    // CullAllTerrains is given no camera, so the current one is set beforehand. It is reset after
    // the loop, before the scene destroys the camera.
    GetRenderManager().SetCurrentCamera(scene.camera);
    IntermediateRendererList& queued = scene.camera->GetRenderLoop().GetIntermediateRenderers();
    int k = 0;
    for (auto _ : state)
    {
        scene.MoveTo(k);
        // After position 99 the path starts again at 0. Moving the camera is timed here and in the
        // plain walk alike.
        k = (k + 1) % kPathLength;
        GetTerrainManager()->CullAllTerrains(~0u);
        benchmark::DoNotOptimize(queued.GetCount());
        // Emptied every time so that one position's renderers do not pile up on the next one's.
        queued.Clear();
    }
    GetRenderManager().SetCurrentCamera(nullptr);
}
BENCHMARK(BM_CullAllTerrains513Path);

static void BM_PlainQuadTreeWalk513Path(benchmark::State& state)
{
    TerrainBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        return;
    }
    // Copies the bounds and errors out of the heightmap before timing starts, so the loop reads
    // only the tree's own array.
    PlainQuadTree tree(scene.data->GetHeightmap());
    // The renderer's own scale for this camera, so both walks refine alike.
    GetRenderManager().SetCurrentCamera(scene.camera);
    // One cull runs with the camera current before the scale is read, since front() needs a
    // renderer in the list. What it queued is dropped, and the scale then serves for the whole
    // path.
    scene.MoveTo(0);
    GetTerrainManager()->CullAllTerrains(~0u);
    scene.camera->GetRenderLoop().GetIntermediateRenderers().Clear();
    const float scale = scene.terrain->GetRenderers().front().terrainRenderer->GetLODScale();
    GetRenderManager().SetCurrentCamera(nullptr);
    auto* transform = static_cast<Transform*>(scene.cameraObject->GetTransformComponent());
    int k = 0;
    for (auto _ : state)
    {
        scene.MoveTo(k);
        k = (k + 1) % kPathLength;
        // The order matters: Select sets the modes for this position, Constrain evens out the
        // levels, and EdgeMasks reads the result.
        tree.Select(tree.patches.back(), transform->GetPosition(), scale);
        tree.Constrain(tree.patches.back());
        benchmark::DoNotOptimize(tree.EdgeMasks(tree.patches.back()));
    }
}
BENCHMARK(BM_PlainQuadTreeWalk513Path);

static void BM_TerrainFrameStillCamera(benchmark::State& state)
{
    TerrainBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        return;
    }
    scene.MoveTo(50);
    GfxDevice& device = GetGfxDevice();
    // This first frame, outside the timing, builds the patches that the measured frames then
    // reuse.
    device.BeginFrame();
    GetRenderManager().RenderCameras();
    device.EndFrame();
    for (auto _ : state)
    {
        device.BeginFrame();
        GetRenderManager().RenderCameras();
        device.EndFrame();
    }
    // Called after the loop, so whatever it costs is not part of the frame times.
    device.FinishRendering();
}
BENCHMARK(BM_TerrainFrameStillCamera);

static void BM_TerrainFrameFirstAtCamera(benchmark::State& state)
{
    TerrainBenchmarkScene scene;
    if (!scene.ready)
    {
        state.SkipWithError("no device");
        return;
    }
    // The same position as in the still-camera benchmark, so the two differ in the flush and the
    // rebuilding it causes. No warm-up frame is needed, as every iteration starts by flushing, and
    // that flush is timed too.
    scene.MoveTo(50);
    GfxDevice& device = GetGfxDevice();
    for (auto _ : state)
    {
        // A flush drops the camera's renderers: the frame builds every drawn patch anew.
        scene.terrain->Flush();
        device.BeginFrame();
        GetRenderManager().RenderCameras();
        device.EndFrame();
    }
    device.FinishRendering();
}
BENCHMARK(BM_TerrainFrameFirstAtCamera);
