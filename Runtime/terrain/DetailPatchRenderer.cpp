/*
 * Keeps a cache of patch meshes per render mode and queues the visible ones for a camera. The
 * cache entries carry the state between the steps of Render: FindOrBuildPatch fills an entry and
 * stamps it with the frame counter, the visibility pass sets its flag, the queueing loop reads the
 * flag, and the final purge compares the stamp. The counter must therefore advance before any
 * patch is visited. Entries own their meshes through raw pointers, so a mesh has to be destroyed
 * before its entry goes. The terrain is held by ID and looked up on each use, so a vanished
 * terrain makes Render return early.
 */
#include "Runtime/terrain/DetailPatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/terrain/TerrainData.h"

namespace detail_patch_renderer
{
constexpr uint32_t kDetailMaterialHideFlags = 13;
constexpr int kDetailNodeBubbleBytes = 32768;
// Indexed by render mode, like the material and patch arrays, so the order must match the render
// mode constants.
const char* const kDetailShaderNames[kDetailRenderModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
    "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass",
};

struct DetailPropertyIDs
{
    int cutoff = InternPropertyName("_Cutoff");
    int mainTex = InternPropertyName("_MainTex");
    int maxDistanceSqr = InternPropertyName("_maxDistanceSqr");
    int cameraPosition = InternPropertyName("_CameraPosition");
    int waveAndDistance = InternPropertyName("_WaveAndDistance");
    int wavingTint = InternPropertyName("_WavingTint");
    int cameraRight = InternPropertyName("_CameraRight");
    int cameraUp = InternPropertyName("_CameraUp");
};

// Built on the first call, not during static initialisation, so names are interned only once the
// renderer is in use. The language makes this first construction thread-safe.
const DetailPropertyIDs& DetailProperties()
{
    static const DetailPropertyIDs ids;
    return ids;
}

MemoryPool* gDetailNodePool = nullptr;
std::once_flag gDetailNodePoolOnce;

// A vector too short to have a usable direction becomes zero instead of being divided by almost
// nothing, which would give huge or NaN components.
Vector3f UnitOrZero(const Vector3f& vector)
{
    const float length = Magnitude(vector);
    return length < 0.00001f ? Vector3f(0.0f, 0.0f, 0.0f) : vector / length;
}

// The class check protects the cast: an ID that resolves to some other kind of object counts as no
// terrain.
TerrainData* ResolveDetailTerrain(InstanceID id)
{
    Object* object = InstanceIDToObject(id);
    return object != nullptr && object->IsDerivedFromClass(TerrainData::kClassID) ? static_cast<TerrainData*>(object)
                                                                                  : nullptr;
}
}

MemoryPool& GetDetailPatchNodePool(size_t nodeSize)
{
    using namespace detail_patch_renderer;
    // Only the first caller's node size shapes the pool; later sizes are ignored. That works as
    // long as all single-node requests come from the same map type, as DetailPatchMap's do.
    std::call_once(gDetailNodePoolOnce, [nodeSize] {
        void* memory = NewWithLabel(sizeof(MemoryPool), kMemPoolAlloc, alignof(MemoryPool), __FILE__, __LINE__);
        gDetailNodePool = new (memory) MemoryPool(true, "mempoolalloc", static_cast<int>(nodeSize),
                                                  kDetailNodeBubbleBytes, kMemPoolAlloc);
        RegisterMemoryPool(gDetailNodePool);
    });
    return *gDetailNodePool;
}

// A mode whose own shader is missing falls back to "Diffuse". If that is missing too, or there is
// no mapper, its material stays null and Render queues nothing for it. The terrain's size isn't
// known yet; Render sets it.
DetailPatchRenderer::DetailPatchRenderer(InstanceID terrainData, int lightmapIndex, const Vector3f& position)
    : m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex), m_Position(position)
{
    using namespace detail_patch_renderer;
    const ScriptMapper* mapper = GetScriptMapperPtr();
    bool missing = false;
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        Shader* shader = mapper != nullptr ? mapper->FindShader(kDetailShaderNames[mode]) : nullptr;
        if (shader == nullptr)
        {
            missing = true;
            shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
        }
        if (shader == nullptr)
            continue;
        m_Materials[mode] = Darev::Material::CreateMaterial(*shader, kDetailMaterialHideFlags);
        m_Materials[mode]->SetFloat(DetailProperties().cutoff, 0.375f);
    }
    // One message after the loop, however many modes lack their shader.
    if (missing)
        LogError("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                 "Graphics settings.");
}

DetailPatchRenderer::~DetailPatchRenderer()
{
    // Has to run before the maps are cleared, because clearing frees the nodes but not the meshes
    // they point to.
    DestroyResources();
    for (DetailPatchMap& patches : m_Patches)
        patches.clear();
}

void DetailPatchRenderer::DestroyResources()
{
    // A reference to the slot, so that the array itself is nulled and a second call, such as the
    // destructor's, finds no stale pointer.
    for (Darev::Material*& material : m_Materials)
    {
        DestroySingleObject(material);
        material = nullptr;
    }
    for (DetailPatchMap& patches : m_Patches)
    {
        for (auto& [key, entry] : patches)
        {
            DestroySingleObject(entry.mesh);
            entry.mesh = nullptr;
            // Makes FindOrBuildPatch build the mesh anew; left true, the entry would keep its null
            // mesh for good.
            entry.built = false;
        }
    }
}

// The test is a plain function pointer, so the lambdas passed in can't capture anything and
// receive the renderer as an argument instead.
void DetailPatchRenderer::ErasePatches(int renderMode,
                                       bool (*drop)(const DetailPatchRenderer&, const DetailPatchEntry&))
{
    DetailPatchMap& patches = m_Patches[renderMode];
    for (auto entry = patches.begin(); entry != patches.end();)
    {
        if (!drop(*this, entry->second))
        {
            ++entry;
            continue;
        }
        DestroySingleObject(entry->second.mesh);
        // Erasing invalidates this iterator, so the loop goes on from the one that erase returns.
        entry = patches.erase(entry);
    }
}

void DetailPatchRenderer::DropAllPatches()
{
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
        ErasePatches(mode, [](const DetailPatchRenderer&, const DetailPatchEntry&) { return true; });
}

void DetailPatchRenderer::DropDirtyPatches()
{
    TerrainData* data = detail_patch_renderer::ResolveDetailTerrain(m_TerrainData);
    if (data == nullptr)
        return;
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        // Goes by the coordinates stored in the entry, since the map key can only be split into x
        // and z with the patch count it was made with.
        ErasePatches(mode, [](const DetailPatchRenderer& self, const DetailPatchEntry& entry) {
            TerrainData* terrain = detail_patch_renderer::ResolveDetailTerrain(self.m_TerrainData);
            return terrain != nullptr && terrain->GetDetailDatabase().IsPatchDirty(entry.x, entry.z);
        });
    }
}

// Also returns an entry when the database builds no mesh, so an empty patch isn't tried again
// every frame. Density and terrain size matter only at the moment of building: a later change
// doesn't reach a cached mesh until its entry is dropped or reset. Render must have set
// m_TerrainSize before this is called.
DetailPatchEntry& DetailPatchRenderer::FindOrBuildPatch(int x, int z, int renderMode, float density)
{
    TerrainData* data = detail_patch_renderer::ResolveDetailTerrain(m_TerrainData);
    const int patchCount = data != nullptr ? data->GetDetailDatabase().GetPatchCount() : 0;
    // With 16 patches per side, x = 3, z = 2 has the key 35. Inserting into a std::map leaves
    // references to other entries valid.
    DetailPatchEntry& entry = m_Patches[renderMode][x + z * patchCount];
    if (!entry.built && data != nullptr)
    {
        entry.mesh = data->GetDetailDatabase().CreatePatchMesh(x, z, m_TerrainSize, renderMode, density);
        entry.empty = entry.mesh == nullptr;
        entry.x = x;
        entry.z = z;
        entry.built = true;
    }
    // Stamped on every request, not only on a build; otherwise the purge at the end of Render
    // would drop patches still in use.
    entry.lastUsedFrame = m_FrameCounter;
    return entry;
}

void DetailPatchRenderer::Render(Camera& camera, int layer, bool collectDetailPatches, float detailObjectDistance,
                                 float detailObjectDensity)
{
    using namespace detail_patch_renderer;
    const DetailPropertyIDs& ids = DetailProperties();
    const float density = std::clamp(detailObjectDensity, 0.0f, 1.0f);
    TerrainData* data = ResolveDetailTerrain(m_TerrainData);
    if (data == nullptr)
        return;
    DetailDatabase& details = data->GetDetailDatabase();

    // The wave stands still outside play mode. A frame of 0.02 s at strength 0.5 adds 0.02 * 0.5 *
    // 0.05 = 0.0005.
    if (IsPlayModeActive())
    {
        const TimeManager* time = GetTimeManagerPointer();
        m_WaveTime += (time != nullptr ? time->GetDeltaTime() : 0.0f) * details.GetWavingGrassStrength() * 0.05f;
    }
    ++m_FrameCounter;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int patchCount = details.GetPatchCount();
    // Without patches the last index below would be -1 and the range meaningless.
    if (patchCount == 0)
        return;

    // Comes before the atlas is read and any mesh is built, so both see the updated database.
    details.UpdateIfDirty();
    for (Darev::Material* material : m_Materials)
    {
        if (material != nullptr && material->HasProperty(ids.mainTex))
            material->SetTexture(ids.mainTex, details.GetAtlasTexture());
    }

    // The patches around the camera, the range's ends kept within the terrain.
    const Vector3f relative = camera.GetPosition() - m_Position;
    // An infinite distance, a far camera or a terrain without extent give values past any int:
    // they are held at the int range and summed in 64 bits, so the ends still clamp to the terrain.
    const float count = static_cast<float>(patchCount);
    // The patch border nearest to the camera: with 16 patches over 1000 units, 300 units in is
    // 4.8, which becomes 5.
    const int64_t px = SaturatingInt32(std::floor(count * relative.x / m_TerrainSize.x + 0.5f));
    const int64_t pz = SaturatingInt32(std::floor(count * relative.z / m_TerrainSize.z + 0.5f));
    // Rounded up, plus one patch to make up for the rounding of the centre. A distance of 80 in
    // that example gives 2 + 1 = 3, so patches 2 to 8 are visited, although only 3 to 6 can lie
    // within reach.
    const int64_t rx = int64_t{SaturatingInt32(std::ceil(count * detailObjectDistance / m_TerrainSize.x))} + 1;
    const int64_t rz = int64_t{SaturatingInt32(std::ceil(count * detailObjectDistance / m_TerrainSize.z))} + 1;
    const int64_t last = patchCount - 1;
    // A camera far off the terrain has both ends held at the same edge, so the edge patches are
    // still visited; the distance test then rejects them.
    const auto rangeEnd = [last](int64_t end) { return static_cast<int>(std::min(std::max<int64_t>(end, 0), last)); };
    const int minX = rangeEnd(px - rx);
    const int maxX = rangeEnd(px + rx);
    const int minZ = rangeEnd(pz - rz);
    const int maxZ = rangeEnd(pz + rz);
    const float distanceSquared = detailObjectDistance * detailObjectDistance;

    Plane planes[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    bool takesPart[kDetailRenderModeCount] = {true, true, true};
    Shader* billboardShader = m_Materials[kDetailBillboard] != nullptr ? m_Materials[kDetailBillboard]->GetShader()
                                                                       : nullptr;
    // Billboards depend on their shader's support; without it their meshes aren't even built. The
    // other modes always take part.
    takesPart[kDetailBillboard] = billboardShader != nullptr && billboardShader->IsSupported();

    const auto visit = [&](int x, int z, bool inRange) {
        if (details.IsPatchEmpty(x, z))
            return;
        for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
        {
            if (!takesPart[mode])
                continue;
            // Requested before the range check, so a patch out of range is still built and stamped
            // when the whole terrain is visited.
            DetailPatchEntry& entry = FindOrBuildPatch(x, z, mode, density);
            entry.visible = false;
            if (!inRange || entry.empty || entry.mesh == nullptr)
                continue;
            const AABB local = entry.mesh->GetBounds();
            // The mesh bounds and the camera position are both relative to the terrain here. Only
            // the frustum test below needs the box in world space.
            if (SqrDistancePointAABB(relative, local) > distanceSquared)
                continue;
            AABB world = local;
            world.center += m_Position;
            entry.visible = IntersectAABBFrustum(world, planes);
        }
    };
    if (collectDetailPatches)
    {
        for (int z = minZ; z <= maxZ; ++z)
            for (int x = minX; x <= maxX; ++x)
                visit(x, z, true);
    }
    else
    {
        // Without collecting, every patch that isn't empty is built and stays cached. Patches
        // below the lower ends of the range pass as in range here and are left to the distance
        // test.
        for (int z = 0; z < patchCount; ++z)
            for (int x = 0; x < patchCount; ++x)
                visit(x, z, x <= maxX && z <= maxZ);
    }

    // Billboards turn to the camera about the world's up axis.
    Vector3f up(0.0f, 1.0f, 0.0f);
    Vector3f back(0.0f, 0.0f, -1.0f);
    if (GameObject* gameObject = camera.GetGameObject())
    {
        if (auto* transform = static_cast<Transform*>(gameObject->GetTransformComponent()))
        {
            Vector3f localUp = transform->InverseTransformDirection(up);
            // Removes the part of world up that runs along the view direction, leaving an up
            // vector in the camera's image plane. Pitched down 30 degrees, the camera sees it as
            // about (0, 0.866, -0.5), which becomes (0, 0.866, 0) and is normalised below. Looking
            // straight down leaves zero, which UnitOrZero passes on as zero.
            localUp.z = 0.0f;
            up = transform->TransformDirection(localUp);
            back = transform->TransformDirection(back);
        }
    }
    up = UnitOrZero(up);
    back = UnitOrZero(back);
    // The order of the operands sets the sign: the defaults, back (0, 0, -1) and up (0, 1, 0),
    // give right (1, 0, 0). Swapped, the billboards would be mirrored.
    const Vector3f right = UnitOrZero(Cross(back, up));

    Matrix4x4f matrix;
    // Patch vertices are already scaled to the terrain's size, so a plain translation puts them
    // into the world.
    matrix.SetTranslate(m_Position);
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        RendererPropertyBlock block;
        block.AddFloat(ids.maxDistanceSqr, distanceSquared);
        const float cameraPosition[4] = {relative.x, relative.y, relative.z, 1.0f / distanceSquared};
        block.AddVector(ids.cameraPosition, cameraPosition);
        // Vertex-lit details get a wave amount of 0 and the other two modes share the terrain's
        // value.
        const float wave[4] = {m_WaveTime, details.GetWavingGrassSpeed() * 0.4f,
                               mode == kDetailVertexLit ? 0.0f : details.GetWavingGrassAmount() * 6.0f, distanceSquared};
        block.AddVector(ids.waveAndDistance, wave);
        block.AddColor(ids.wavingTint, details.GetWavingGrassTint());
        const float rightVector[4] = {right.x, right.y, right.z, 0.0f};
        const float upVector[4] = {up.x, up.y, up.z, 0.0f};
        block.AddVector(ids.cameraRight, rightVector);
        block.AddVector(ids.cameraUp, upVector);
        Darev::Material* material = m_Materials[mode];
        if (material == nullptr)
            continue;
        for (auto& [key, entry] : m_Patches[mode])
        {
            if (!entry.visible || entry.mesh == nullptr)
                continue;
            MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
                matrix, entry.mesh, material->GetInstanceID(), layer, false, true, 0, &camera);
            renderer->GetPropertyBlock() = block;
            // Has to follow the assignment of the block, as the hash is taken from its contents.
            renderer->UpdateCustomPropertiesHash();
            // Kept to 8 bits, so an index of -1 arrives as 255.
            renderer->SetLightmapIndex(static_cast<uint8_t>(m_LightmapIndex));
        }
    }

    // Only the patches around the camera stay in memory.
    if (collectDetailPatches)
    {
        for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
        {
            // Any entry not requested in this frame goes, whether its patch left the range, became
            // empty or belongs to a mode that no longer takes part.
            ErasePatches(mode, [](const DetailPatchRenderer& self, const DetailPatchEntry& entry) {
                return entry.lastUsedFrame < self.m_FrameCounter;
            });
        }
    }
}
