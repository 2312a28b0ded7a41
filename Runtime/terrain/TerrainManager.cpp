/*
 * Keeps the list of enabled terrains and drives their culling and drawing for the current camera.
 * CullAllTerrains runs in four passes: it brings each terrain on a visible layer up to date and
 * selects its patch levels, links neighbouring renderers, evens out levels across the borders and
 * queues the draws. The passes hand over through m_CulledTerrains and the modes kept in each
 * renderer's patches, so their order matters. The lists hold plain pointers and own nothing; a
 * terrain has to be removed before it is deleted.
 */
#include "Runtime/terrain/TerrainManager.h"

#include <algorithm>
#include <limits>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/terrain/DetailPatchRenderer.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainInstance.h"
#include "Runtime/terrain/TerrainRenderer.h"
#include "Runtime/terrain/TreeRenderer.h"

namespace terrain_manager
{
TerrainManager* gTerrainManager = nullptr;

// A tree or detail distance at or below this turns that kind of drawing off.
constexpr float kSmallestDrawnDistance = 0.001f;

bool DrawsTrees(const TerrainInstance& terrain)
{
    return (terrain.GetEditorRenderFlags() & kTerrainRenderTrees) != 0 && terrain.GetDrawTreesAndFoliage() &&
           terrain.GetTreeDistance() > kSmallestDrawnDistance;
}

bool DrawsDetails(const TerrainInstance& terrain)
{
    return (terrain.GetEditorRenderFlags() & kTerrainRenderDetails) != 0 && terrain.GetDrawTreesAndFoliage() &&
           terrain.GetDetailObjectDistance() > kSmallestDrawnDistance;
}

bool DrawsHeightmap(const TerrainInstance& terrain)
{
    return (terrain.GetEditorRenderFlags() & kTerrainRenderHeightmap) != 0;
}

// The layer is a bit position in the culling mask; a terrain whose game object is gone counts as
// layer 0.
int LayerOf(const TerrainInstance& terrain)
{
    GameObject* gameObject = terrain.GetGameObject();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}
}

TerrainManager* GetTerrainManager()
{
    return terrain_manager::gTerrainManager;
}

void CreateTerrainManager()
{
    // The class initialisation may run again; the manager and its terrains stay.
    if (terrain_manager::gTerrainManager != nullptr)
        return;
    terrain_manager::gTerrainManager = new TerrainManager();
    SetITerrainManager(terrain_manager::gTerrainManager);
}

void DestroyTerrainManager()
{
    // The module slot is emptied before the delete, so that nobody can fetch a deleted manager
    // through it.
    SetITerrainManager(nullptr);
    delete terrain_manager::gTerrainManager;
    terrain_manager::gTerrainManager = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The heightmap's services

void* TerrainManager::GetHeightField(Heightmap& heightmap)
{
    return heightmap.GetHeightField();
}

int TerrainManager::GetPhysicMaterialIndex(const Heightmap& heightmap)
{
    return heightmap.GetPhysicMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(const Heightmap& heightmap)
{
    return heightmap.GetSize();
}

// Maps the world point to 0..1 across the terrain: with the terrain at x = 100 and 200 wide, a
// point at x = 150 gives u = 0.25. Both edges count as inside. Outside, or for an object that is
// no TerrainData, it returns false and leaves height as it was.
bool TerrainManager::GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                           const Vector3f& point, float& height)
{
    if (terrainData == nullptr || !terrainData->IsDerivedFromClass(TerrainData::kClassID))
        return false;
    const Heightmap& heightmap = static_cast<const TerrainData*>(terrainData)->GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    const float u = (point.x - terrainPosition.x) * (1.0f / size.x);
    if (u > 1.0f)
        return false;
    const float v = (point.z - terrainPosition.z) * (1.0f / size.z);
    // Written so that NaN (a terrain of no size) fails too.
    if (!(u >= 0.0f) || !(v >= 0.0f && v <= 1.0f))
        return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The lists

void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain)
{
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

void TerrainManager::RemoveTerrain(TerrainInstance* terrain)
{
    m_ActiveTerrains.erase(std::remove(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain),
                           m_ActiveTerrains.end());
    // The culled list keeps its pointers after a cull has ended, so the terrain must leave it too.
    m_CulledTerrains.erase(std::remove(m_CulledTerrains.begin(), m_CulledTerrains.end(), terrain),
                           m_CulledTerrains.end());
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::RemoveInstance(TerrainInstance* terrain)
{
    // Taken out first, so the loop below visits the remaining instances, enabled or not.
    m_Instances.erase(std::remove(m_Instances.begin(), m_Instances.end(), terrain), m_Instances.end());
    for (TerrainInstance* other : m_Instances)
        other->ForgetNeighbor(terrain);
}

void TerrainManager::SetLightmapIndexOnAllTerrains(int lightmapIndex)
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
        terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::UnloadTerrainsFromGfxDevice()
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        for (const TerrainCameraRenderers& entry : terrain->GetRenderers())
            entry.terrainRenderer->UnloadFromGfxDevice();
    }
}

// ---------------------------------------------------------------------------------------------
// Culling

void TerrainManager::CullAllTerrains(uint32_t cullingMask)
{
    using namespace terrain_manager;
    m_CulledTerrains.clear();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return;
    // Every selection first, then the links, then the constraint passes, then every draw.
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        if ((cullingMask & (1u << LayerOf(*terrain))) == 0)
            continue;
        m_CulledTerrains.push_back(terrain);
        // A terrain renderer takes its position when it is made and adds it into its patch bounds,
        // so a moved terrain has to flush its renderers.
        const Vector3f position = terrain->GetPosition();
        if (position.x != terrain->GetLastPosition().x || position.y != terrain->GetLastPosition().y ||
            position.z != terrain->GetLastPosition().z)
        {
            terrain->SetLastPosition(position);
            terrain->Flush();
        }
        // Both calls come before the lookup: collection can drop entries from the vector that the
        // entry pointer refers to.
        terrain->GarbageCollectRenderers();
        terrain->ApplyPendingChanges();
        TerrainCameraRenderers* entry = terrain->GetRenderersForCurrentCamera();
        // The terrain stays in the culled list, so the later passes test for missing renderers
        // again. Past this check the terrain data has resolved, which is why it is used below
        // without a null test.
        if (entry == nullptr)
            continue;
        terrain->GetTerrainData()->GetSplatDatabase().RecalculateBasemapIfDirty();
        if (DrawsHeightmap(*terrain))
        {
            // With the heightmap as the only thing drawn, the largest float is passed; its square
            // overflows to infinity, so every drawn patch counts as near and gets the splat
            // materials.
            const float basemapDistance = terrain->GetEditorRenderFlags() == kTerrainRenderHeightmap
                                              ? std::numeric_limits<float>::max()
                                              : terrain->GetBasemapDistance();
            entry->terrainRenderer->SelectLevelsOfDetail(*camera, terrain->GetHeightmapMaximumLOD(),
                                                         terrain->GetHeightmapVaderError(), basemapDistance);
        }
    }

    // Gathered so that all links are set before the first constraint pass, which follows them into
    // neighbouring terrains.
    std::vector<TerrainRenderer*> linked;
    for (TerrainInstance* terrain : m_CulledTerrains)
    {
        TerrainRenderer* renderer = DrawsHeightmap(*terrain) ? terrain->FindTerrainRendererForCurrentCamera() : nullptr;
        if (renderer == nullptr)
            continue;
        const auto of = [](TerrainInstance* neighbor) {
            return neighbor != nullptr ? neighbor->FindTerrainRendererForCurrentCamera() : nullptr;
        };
        renderer->SetNeighbors(of(terrain->GetTopNeighbor()), of(terrain->GetRightNeighbor()),
                               of(terrain->GetBottomNeighbor()), of(terrain->GetLeftNeighbor()));
        linked.push_back(renderer);
    }
    // This can split patches of another terrain, also one already handled, so no draw may be
    // queued until the whole loop is done.
    for (TerrainRenderer* renderer : linked)
        renderer->EnforceNeighborConstraint();

    std::vector<Light*> lights;
    for (TerrainInstance* terrain : m_CulledTerrains)
    {
        TerrainCameraRenderers* entry = terrain->GetRenderersForCurrentCamera();
        if (entry == nullptr)
            continue;
        const int layer = LayerOf(*terrain);
        // The list is shared by the terrains and refilled for each, as their layers can differ;
        // only the trees use it.
        lights.clear();
        if (const LightList* list = GetLightListPointer())
            list->CollectLights(kDirectionalLight, layer, lights);
        if (DrawsHeightmap(*terrain))
            entry->terrainRenderer->Render(camera, layer, terrain->GetCastShadows(), terrain->GetMaterialTemplate());
        if (DrawsDetails(*terrain))
            entry->detailRenderer->Render(*camera, layer, terrain->GetCollectDetailPatches(),
                                          terrain->GetDetailObjectDistance(), terrain->GetDetailObjectDensity());
        if (DrawsTrees(*terrain))
            entry->treeRenderer->Render(*camera, lights, layer, terrain->GetTreeBillboardDistance(),
                                        terrain->GetTreeDistance(), terrain->GetTreeCrossFadeLength());
    }
}

// Walks the active terrains instead of the culled ones; a terrain whose layer the camera does not
// see yields no renderers and is passed over.
void TerrainManager::CollectTreeRenderers(DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds)
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        if (!terrain_manager::DrawsTrees(*terrain))
            continue;
        if (TerrainCameraRenderers* entry = terrain->GetRenderersForCurrentCamera())
            entry->treeRenderer->CollectTreeRenderers(nodes, bounds);
    }
}
