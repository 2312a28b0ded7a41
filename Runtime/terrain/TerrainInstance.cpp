/*
 * Keeps, for one terrain in the scene, a set of ground, tree and detail renderers per camera,
 * built when a camera first asks for them. Changes of the shared terrain data arrive as flags:
 * some drop renderers or patches at once, the others gather in m_PendingChanges until
 * ApplyPendingChanges hands them to the renderers. An entry joins m_Renderers only with all three
 * renderers made, which is why the loops here use them without a null check. Entries go when their
 * data or camera goes, or when they stay unused too long. The terrain data, template material and
 * game object are held by id and looked up at each use.
 */
#include "Runtime/terrain/TerrainInstance.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/materials/Material.h"
#include "Runtime/terrain/DetailPatchRenderer.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainManager.h"
#include "Runtime/terrain/TerrainRenderer.h"
#include "Runtime/terrain/TreeRenderer.h"

namespace terrain_instance
{
// Entries unused for more frames than this go at the next cull.
constexpr int kRendererFramesKept = 100;

// Without a time manager the frame is 0, so entries stamped meanwhile have age 0 and do not
// expire.
int CurrentFrame()
{
    const TimeManager* time = GetTimeManagerPointer();
    return time != nullptr ? time->GetFrameCount() : 0;
}
}

// These are defined here, where the renderer classes are complete, because unique_ptr needs the
// full type to delete what it holds.
TerrainCameraRenderers::TerrainCameraRenderers() = default;
TerrainCameraRenderers::TerrainCameraRenderers(TerrainCameraRenderers&&) noexcept = default;
TerrainCameraRenderers& TerrainCameraRenderers::operator=(TerrainCameraRenderers&&) noexcept = default;

TerrainCameraRenderers::~TerrainCameraRenderers()
{
    Destroy();
}

// May run twice on one entry, as it does when Flush destroys the entries and then clears the
// vector: resetting an empty pointer does nothing.
void TerrainCameraRenderers::Destroy()
{
    treeRenderer.reset();
    terrainRenderer.reset();
    detailRenderer.reset();
}

TerrainInstance::TerrainInstance(GameObject* gameObject)
    : m_GameObject(gameObject != nullptr ? gameObject->GetInstanceID() : 0)
{
    // The manager knows the instance from construction on, but it is added as an active terrain
    // only in OnEnable.
    if (TerrainManager* manager = GetTerrainManager())
        manager->AddInstance(this);
}

TerrainInstance::~TerrainInstance()
{
    // The manager may be gone already, as it is destroyed with the terrain data class's shutdown.
    // RemoveTerrain is called whatever m_Enabled says, so an instance destroyed while enabled
    // leaves no pointer behind.
    if (TerrainManager* manager = GetTerrainManager())
    {
        manager->RemoveTerrain(this);
        manager->RemoveInstance(this);
    }
    m_Renderers.clear();
}

GameObject* TerrainInstance::GetGameObject() const
{
    return DynamicCastGameObject(InstanceIDToObject(m_GameObject));
}

TerrainData* TerrainInstance::GetTerrainData() const
{
    Object* object = InstanceIDToObject(m_TerrainData);
    return object != nullptr && object->IsDerivedFromClass(TerrainData::kClassID) ? static_cast<TerrainData*>(object)
                                                                                  : nullptr;
}

Darev::Material* TerrainInstance::GetMaterialTemplate() const
{
    Object* object = InstanceIDToObject(m_MaterialTemplate);
    return object != nullptr && object->IsDerivedFromClass(Darev::Material::kClassID)
               ? static_cast<Darev::Material*>(object)
               : nullptr;
}

Vector3f TerrainInstance::GetPosition() const
{
    GameObject* gameObject = GetGameObject();
    auto* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Enabling and the terrain data

void TerrainInstance::OnEnable()
{
    // Users are a set of game object ids, so enabling twice adds no second entry. Being a user is
    // what brings this game object the change messages.
    if (TerrainData* data = GetTerrainData())
        data->AddUser(GetGameObject());
    m_Enabled = true;
    if (TerrainManager* manager = GetTerrainManager())
        manager->AddTerrainAndSetActive(this);
}

void TerrainInstance::OnDisable()
{
    if (TerrainManager* manager = GetTerrainManager())
        manager->RemoveTerrain(this);
    m_Enabled = false;
    if (TerrainData* data = GetTerrainData())
        data->RemoveUser(GetGameObject());
    // No longer a user, the game object hears of no further changes, so kept renderers could go
    // stale. They are built afresh on the next request.
    Flush();
}

void TerrainInstance::SetTerrainData(InstanceID terrainData)
{
    if (terrainData == m_TerrainData)
        return;
    // An enabled terrain stays a user of what it draws: the entry moves with the data.
    if (m_Enabled)
    {
        // This must come before the id changes, since GetTerrainData resolves m_TerrainData and
        // would then find the new data.
        if (TerrainData* old = GetTerrainData())
            old->RemoveUser(GetGameObject());
    }
    m_TerrainData = terrainData;
    if (m_Enabled)
    {
        if (TerrainData* data = GetTerrainData())
            data->AddUser(GetGameObject());
        // The old renderers were built from the former data and its tree database.
        Flush();
    }
}

// Pointers handed out by GetRenderersForCurrentCamera and FindTerrainRendererForCurrentCamera are
// dead after this.
void TerrainInstance::Flush()
{
    for (TerrainCameraRenderers& entry : m_Renderers)
        entry.Destroy();
    m_Renderers.clear();
}

// ---------------------------------------------------------------------------------------------
// Settings that reach the renderers

void TerrainInstance::SetLightmapIndex(int index)
{
    // Stored as well as passed on, because renderers built later take the index from here.
    m_LightmapIndex = index;
    for (TerrainCameraRenderers& entry : m_Renderers)
    {
        entry.terrainRenderer->SetLightmapIndex(index);
        entry.treeRenderer->SetLightmapIndex(index);
        entry.detailRenderer->SetLightmapIndex(index);
    }
}

void TerrainInstance::SetDetailObjectDensity(float value)
{
    // NaN passes through a clamp and would reach every patch build: a script's no-number is
    // refused, and the density it had stays.
    if (std::isnan(value))
    {
        LogError("The terrain's detail object density must be a number; it stays at the value it had.");
        return;
    }
    const float density = std::clamp(value, 0.0f, 1.0f);
    // The clamped value is compared: setting 1.7 stores 1, and setting 1.7 again drops no patches.
    if (density == m_DetailObjectDensity)
        return;
    m_DetailObjectDensity = density;
    for (TerrainCameraRenderers& entry : m_Renderers)
        entry.detailRenderer->DropAllPatches();
}

void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom)
{
    // The pointers are not owned and only this side of each border is set; the neighbours do not
    // learn of it. ForgetNeighbor has to run before a neighbour dies.
    m_Left = left;
    m_Top = top;
    m_Right = right;
    m_Bottom = bottom;
}

void TerrainInstance::ForgetNeighbor(const TerrainInstance* instance)
{
    // All four sides are checked without stopping at the first match, since one instance may have
    // been set on several.
    for (TerrainInstance** neighbor : {&m_Left, &m_Top, &m_Right, &m_Bottom})
    {
        if (*neighbor == instance)
            *neighbor = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Queries and changes of the asset

float TerrainInstance::SampleHeight(const Vector3f& worldPosition) const
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return 0.0f;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f position = GetPosition();
    const Vector3f size = heightmap.GetSize();
    // The heightmap is sampled by fractions of its size: a terrain at x 100 and 200 wide samples
    // world x 150 at 0.25. The terrain's own y is not added, so the result is relative to its
    // position.
    return heightmap.GetInterpolatedHeight((worldPosition.x - position.x) / size.x,
                                           (worldPosition.z - position.z) / size.z);
}

void TerrainInstance::ApplyDelayedHeightmapModification()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    std::vector<int> recomputed;
    data->GetHeightmap().RecomputeDirtyPatches(recomputed);
    // When no patch was dirty, the heights are as before and the renderers keep what they have.
    if (recomputed.empty())
        return;
    // Runs after the recomputation so that the trees are placed on the new heights.
    data->GetTreeDatabase().RecalculateTreePositions();
    for (TerrainCameraRenderers& entry : m_Renderers)
    {
        entry.terrainRenderer->ReloadPrecomputedError();
        entry.terrainRenderer->ReloadBounds();
        entry.detailRenderer->DropAllPatches();
    }
}

void TerrainInstance::AddTreeInstance(const TreeInstance& tree)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    TreeDatabase& trees = data->GetTreeDatabase();
    // Has to be read before AddTree, after which the database is no longer empty.
    const bool hadTrees = !trees.GetTreeInstances().empty();
    if (!trees.AddTree(tree))
        return;
    for (TerrainCameraRenderers& entry : m_Renderers)
    {
        // A renderer that already has trees takes in the new one; one built over an empty database
        // is replaced whole.
        if (hadTrees)
            entry.treeRenderer->InjectTree();
        else
            entry.treeRenderer = std::make_unique<TreeRenderer>(trees, GetPosition(), m_LightmapIndex);
    }
}

void TerrainInstance::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    TerrainData* data = GetTerrainData();
    // Nothing removed means nothing to reload. The null test must stay first, as the removal goes
    // through the pointer.
    if (data == nullptr || data->GetTreeDatabase().RemoveTrees(position, radius, prototypeIndex) == 0)
        return;
    for (TerrainCameraRenderers& entry : m_Renderers)
        entry.treeRenderer->ReloadTrees();
}

void TerrainInstance::OnTerrainChanged(uint32_t flags)
{
    if ((flags & kTerrainChangedRemoveDirtyDetailsImmediately) != 0)
    {
        // Done at once rather than at the next cull. The flag also ends up in m_PendingChanges,
        // where ApplyPendingChanges has no case for it.
        for (TerrainCameraRenderers& entry : m_Renderers)
            entry.detailRenderer->DropDirtyPatches();
    }
    // A terrain data that is going takes its tree database along: nothing may hold it till the
    // next cull.
    if ((flags & (kTerrainChangedFlushEverythingImmediately | kTerrainChangedWillBeDestroyed)) != 0)
    {
        // Flags sent along are not kept: with 9 (flush and heightmap) the heightmap bit is
        // dropped, because renderers built after the flush read the current heights anyway.
        Flush();
        return;
    }
    m_PendingChanges |= flags;
}

void TerrainInstance::ApplyPendingChanges()
{
    // The flags are taken and cleared before anything else, so they are used up even if the
    // terrain data is gone.
    const uint32_t pending = m_PendingChanges;
    m_PendingChanges = 0;
    // The renderers of data that went are flushed when they are asked for.
    if (pending == 0 || GetTerrainData() == nullptr)
        return;
    // Pending 4 reloads only the error values, 2 only the trees, and 1 the trees, the detail
    // patches and the whole ground.
    if ((pending & kTerrainChangedDelayedHeightmapUpdate) != 0)
    {
        for (TerrainCameraRenderers& entry : m_Renderers)
            entry.terrainRenderer->ReloadPrecomputedError();
    }
    // Trees stand on the ground, so a changed heightmap reloads them just as changed instances do.
    if ((pending & (kTerrainChangedHeightmap | kTerrainChangedTreeInstances)) != 0)
    {
        for (TerrainCameraRenderers& entry : m_Renderers)
            entry.treeRenderer->ReloadTrees();
    }
    if ((pending & kTerrainChangedHeightmap) != 0)
    {
        for (TerrainCameraRenderers& entry : m_Renderers)
        {
            entry.detailRenderer->DropAllPatches();
            entry.terrainRenderer->ReloadAll();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Renderers per camera

TerrainCameraRenderers* TerrainInstance::FindEntry(InstanceID camera)
{
    // The pointer returned leads into m_Renderers and holds only until an entry is added or
    // removed.
    for (TerrainCameraRenderers& entry : m_Renderers)
    {
        if (entry.camera == camera)
            return &entry;
    }
    return nullptr;
}

TerrainCameraRenderers* TerrainInstance::GetRenderersForCurrentCamera()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    GameObject* gameObject = GetGameObject();
    // The camera's mask has one bit per layer: a terrain on layer 8 needs bit 256, or this camera
    // gets no renderers.
    if (camera == nullptr || gameObject == nullptr || (camera->GetCullingMask() & (1u << gameObject->GetLayer())) == 0)
        return nullptr;
    if (TerrainCameraRenderers* entry = FindEntry(camera->GetInstanceID()))
    {
        if (entry->terrainRenderer->GetTerrainData() != nullptr)
        {
            entry->lastUsedFrame = terrain_instance::CurrentFrame();
            return entry;
        }
        // The terrain data behind the entry is gone, which holds for the other cameras' entries
        // too, so all go. The entry pointer is dead from here on, and the code below builds a new
        // one if there is data.
        Flush();
    }
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return nullptr;
    const Vector3f position = GetPosition();
    TerrainCameraRenderers entry;
    entry.camera = camera->GetInstanceID();
    entry.terrainRenderer = std::make_unique<TerrainRenderer>(m_TerrainData, position, m_LightmapIndex);
    entry.treeRenderer = std::make_unique<TreeRenderer>(data->GetTreeDatabase(), position, m_LightmapIndex);
    entry.detailRenderer = std::make_unique<DetailPatchRenderer>(m_TerrainData, m_LightmapIndex, position);
    entry.lastUsedFrame = terrain_instance::CurrentFrame();
    // The vector may move its entries when it grows, so pointers from earlier calls must not be
    // kept across this one.
    m_Renderers.push_back(std::move(entry));
    return &m_Renderers.back();
}

// Looks up but never builds or flushes: an entry whose data is gone gives null and is left for
// GetRenderersForCurrentCamera to clear. A successful lookup counts as use and keeps the entry
// alive.
TerrainRenderer* TerrainInstance::FindTerrainRendererForCurrentCamera()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    GameObject* gameObject = GetGameObject();
    if (camera == nullptr || gameObject == nullptr || (camera->GetCullingMask() & (1u << gameObject->GetLayer())) == 0)
        return nullptr;
    TerrainCameraRenderers* entry = FindEntry(camera->GetInstanceID());
    if (entry == nullptr || entry->terrainRenderer->GetTerrainData() == nullptr)
        return nullptr;
    entry->lastUsedFrame = terrain_instance::CurrentFrame();
    return entry->terrainRenderer.get();
}

void TerrainInstance::GarbageCollectRenderers()
{
    const int frame = terrain_instance::CurrentFrame();
    const auto unused = [frame](const TerrainCameraRenderers& entry) {
        // A camera that no longer exists loses its entry at once. Otherwise age decides: an entry
        // last used in frame 500 survives frame 600 and goes in frame 601.
        return InstanceIDToObject(entry.camera) == nullptr ||
               frame - entry.lastUsedFrame > terrain_instance::kRendererFramesKept;
    };
    // The surviving entries are moved forward to fill the gaps, so entry pointers obtained before
    // this call may no longer be used.
    m_Renderers.erase(std::remove_if(m_Renderers.begin(), m_Renderers.end(), unused), m_Renderers.end());
}
