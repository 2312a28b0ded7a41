#include "Runtime/terrain/bindings/TerrainBindings.h"

#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/TerrainCalls.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/terrain/TerrainCollider.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainInstance.h"
#include "Runtime/terrain/TerrainManager.h"
#include "Runtime/terrain/TreeDatabase.h"

namespace terrain_bindings
{
// The instance behind a terrain's handle. A terrain that never made one passes zero: the
// null-reference exception, as for a terrain that is gone.
TerrainInstance& InstanceOf(void* handle)
{
    return *RequireNotNull(static_cast<TerrainInstance*>(handle));
}

ScriptingObjectPtr TerrainComponentOf(TerrainInstance* terrain)
{
    GameObject* gameObject = terrain != nullptr ? terrain->GetGameObject() : nullptr;
    ScriptingManager* manager = GetScriptingManagerIfExists();
    if (gameObject == nullptr || manager == nullptr || manager->GetCommonClasses().terrain == nullptr)
        return nullptr;
    return GetComponentOfClass(*gameObject, manager->GetCommonClasses().terrain);
}

InstanceID InstanceIDOfObject(ScriptingObjectPtr object, ClassID classID)
{
    Object* engineObject = ScriptingObjectToObjectOfClass(object, classID);
    return engineObject != nullptr ? engineObject->GetInstanceID() : 0;
}
}

using terrain_bindings::InstanceOf;

// ---------------------------------------------------------------------------------------------
// The native instance

void Terrain_MakeSureObjectIsAlive(ScriptingObjectPtr self)
{
    ScriptingObjectToScriptBehaviour(self);
}

void* Terrain_Construct(ScriptingObjectPtr self)
{
    ScriptBehaviour& behaviour = ScriptingObjectToScriptBehaviourOrThrow(self);
    return new TerrainInstance(behaviour.GetGameObject());
}

void Terrain_Cleanup(ScriptingObjectPtr, void* handle)
{
    delete static_cast<TerrainInstance*>(handle);
}

int32_t Terrain_GetEditorRenderFlags(ScriptingObjectPtr, void* handle)
{
    return InstanceOf(handle).GetEditorRenderFlags();
}

void Terrain_SetEditorRenderFlags(ScriptingObjectPtr, void* handle, int32_t flags)
{
    InstanceOf(handle).SetEditorRenderFlags(flags);
}

ScriptingObjectPtr Terrain_Internal_GetTerrainData(ScriptingObjectPtr, void* handle)
{
    return GetScriptingWrapperByInstanceID(InstanceOf(handle).GetTerrainDataID());
}

void Terrain_Internal_SetTerrainData(ScriptingObjectPtr, void* handle, ScriptingObjectPtr terrainData)
{
    InstanceOf(handle).SetTerrainData(terrain_bindings::InstanceIDOfObject(terrainData, TerrainData::kClassID));
}

ScriptingObjectPtr Terrain_Internal_GetMaterialTemplate(ScriptingObjectPtr, void* handle)
{
    return GetScriptingWrapperByInstanceID(InstanceOf(handle).GetMaterialTemplateID());
}

void Terrain_Internal_SetMaterialTemplate(ScriptingObjectPtr, void* handle, ScriptingObjectPtr material)
{
    InstanceOf(handle).SetMaterialTemplate(terrain_bindings::InstanceIDOfObject(material, Darev::Material::kClassID));
}

// The plain settings: each getter reads, each setter stores (some through the instance's own
// rule: the density clamps, the lightmap index reaches the renderers, the lightmap size stays).
#define TERRAIN_SETTING(Name, Type)                                                                                    \
    Type Terrain_Internal_Get##Name(ScriptingObjectPtr, void* handle)                                                  \
    {                                                                                                                  \
        return InstanceOf(handle).Get##Name();                                                                         \
    }                                                                                                                  \
    void Terrain_Internal_Set##Name(ScriptingObjectPtr, void* handle, Type value)                                      \
    {                                                                                                                  \
        InstanceOf(handle).Set##Name(value);                                                                           \
    }

TERRAIN_SETTING(TreeDistance, float)
TERRAIN_SETTING(TreeBillboardDistance, float)
TERRAIN_SETTING(TreeCrossFadeLength, float)
TERRAIN_SETTING(TreeMaximumFullLODCount, int32_t)
TERRAIN_SETTING(DetailObjectDistance, float)
TERRAIN_SETTING(DetailObjectDensity, float)
TERRAIN_SETTING(HeightmapVaderError, float)
TERRAIN_SETTING(HeightmapMaximumLOD, int32_t)
TERRAIN_SETTING(BasemapDistance, float)
TERRAIN_SETTING(LightmapIndex, int32_t)
TERRAIN_SETTING(LightmapSize, int32_t)
TERRAIN_SETTING(CastShadows, bool)
TERRAIN_SETTING(DrawTreesAndFoliage, bool)
TERRAIN_SETTING(CollectDetailPatches, bool)

#undef TERRAIN_SETTING

// ---------------------------------------------------------------------------------------------
// Operations

float Terrain_INTERNAL_CALL_Internal_SampleHeight(ScriptingObjectPtr, void* handle,
                                                  const ScriptRecords::Vector3* position)
{
    return InstanceOf(handle).SampleHeight(Vector3f(position->x, position->y, position->z));
}

void Terrain_Internal_ApplyDelayedHeightmapModification(ScriptingObjectPtr, void* handle)
{
    InstanceOf(handle).ApplyDelayedHeightmapModification();
}

void Terrain_INTERNAL_CALL_Internal_AddTreeInstance(ScriptingObjectPtr, void* handle,
                                                    const ScriptRecords::TreeInstance* tree)
{
    static_assert(sizeof(ScriptRecords::TreeInstance) == sizeof(TreeInstance) &&
                      offsetof(ScriptRecords::TreeInstance, m_Index) == offsetof(TreeInstance, index) &&
                      offsetof(ScriptRecords::TreeInstance, m_TemporaryDistance) ==
                          offsetof(TreeInstance, temporaryDistance),
                  "the script side's tree record is the engine's");
    TerrainInstance& terrain = InstanceOf(handle);
    // Scales that are not finite would stay in the terrain data's trees for good, and in every
    // tree's bounds drawn from them: the tree is not added. A position is clamped onto the terrain.
    const float scales[] = {tree->m_WidthScale, tree->m_HeightScale};
    if (!FiniteScriptValueOrRefuse(terrain.GetTerrainData(), "The width and height scale of a new tree", scales, 2))
        return;
    TreeInstance instance;
    instance.position = Vector3f(tree->m_Position.x, tree->m_Position.y, tree->m_Position.z);
    instance.widthScale = tree->m_WidthScale;
    instance.heightScale = tree->m_HeightScale;
    instance.color = ColorRGBA32(tree->m_Color.r, tree->m_Color.g, tree->m_Color.b, tree->m_Color.a);
    instance.lightmapColor = ColorRGBA32(tree->m_LightmapColor.r, tree->m_LightmapColor.g, tree->m_LightmapColor.b,
                                         tree->m_LightmapColor.a);
    instance.index = tree->m_Index;
    instance.temporaryDistance = tree->m_TemporaryDistance;
    terrain.AddTreeInstance(instance);
}

void Terrain_INTERNAL_CALL_Internal_RemoveTrees(ScriptingObjectPtr, void* handle,
                                                const ScriptRecords::Vector2* position, float radius,
                                                int32_t prototypeIndex)
{
    InstanceOf(handle).RemoveTrees(Vector2f{position->x, position->y}, radius, prototypeIndex);
}

void Terrain_Internal_SetNeighbors(ScriptingObjectPtr, void* handle, void* left, void* top, void* right, void* bottom)
{
    InstanceOf(handle).SetNeighbors(static_cast<TerrainInstance*>(left), static_cast<TerrainInstance*>(top),
                                    static_cast<TerrainInstance*>(right), static_cast<TerrainInstance*>(bottom));
}

ScriptRecords::Vector3 Terrain_Internal_GetPosition(ScriptingObjectPtr, void* handle)
{
    const Vector3f position = InstanceOf(handle).GetPosition();
    return ScriptRecords::Vector3{position.x, position.y, position.z};
}

void Terrain_Internal_Flush(ScriptingObjectPtr, void* handle)
{
    InstanceOf(handle).Flush();
}

void Terrain_Internal_OnTerrainChanged(ScriptingObjectPtr, void* handle, int32_t flags)
{
    InstanceOf(handle).OnTerrainChanged(static_cast<uint32_t>(flags));
}

void Terrain_Internal_OnEnable(ScriptingObjectPtr, void* handle)
{
    InstanceOf(handle).OnEnable();
}

void Terrain_Internal_OnDisable(ScriptingObjectPtr, void* handle)
{
    InstanceOf(handle).OnDisable();
}

ScriptingObjectPtr Terrain_get_activeTerrain()
{
    TerrainManager* manager = GetTerrainManager();
    return manager != nullptr ? terrain_bindings::TerrainComponentOf(manager->GetActiveTerrain()) : nullptr;
}

ScriptArray* Terrain_get_activeTerrains()
{
    TerrainManager* manager = GetTerrainManager();
    // A copy first: the components' wrappers are made while the array fills.
    const std::vector<TerrainInstance*> terrains =
        manager != nullptr ? manager->GetActiveTerrains() : std::vector<TerrainInstance*>();
    ScriptArray* array = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().terrain,
                                           sizeof(ScriptingObjectPtr), static_cast<int32_t>(terrains.size()));
    for (size_t i = 0; i < terrains.size(); ++i)
        ScriptingArraySetObject(array, static_cast<int32_t>(i), terrain_bindings::TerrainComponentOf(terrains[i]));
    return array;
}

// ---------------------------------------------------------------------------------------------
// The terrain data and the collider

bool TerrainData_HasUser(ScriptingObjectPtr self, ScriptingObjectPtr user)
{
    TerrainData& terrainData = ScriptingObjectToObjectOrThrow<TerrainData>(self);
    return terrainData.HasUser(ScriptingObjectToGameObject(user));
}

void TerrainCollider_set_terrainData(ScriptingObjectPtr self, ScriptingObjectPtr terrainData)
{
    ScriptingObjectToObjectOrThrow<TerrainCollider>(self).SetTerrainData(
        terrain_bindings::InstanceIDOfObject(terrainData, TerrainData::kClassID));
}

namespace terrain_bindings
{
const InternalCallEntry kTerrainCalls[] = {
    INTERNAL_CALL_ENTRY(Terrain, MakeSureObjectIsAlive),
    INTERNAL_CALL_ENTRY(Terrain, Construct),
    INTERNAL_CALL_ENTRY(Terrain, Cleanup),
    INTERNAL_CALL_ENTRY(Terrain, GetEditorRenderFlags),
    INTERNAL_CALL_ENTRY(Terrain, SetEditorRenderFlags),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetTerrainData),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetTerrainData),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetTreeDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetTreeDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetTreeBillboardDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetTreeBillboardDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetTreeCrossFadeLength),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetTreeCrossFadeLength),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetTreeMaximumFullLODCount),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetTreeMaximumFullLODCount),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetDetailObjectDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetDetailObjectDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetDetailObjectDensity),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetDetailObjectDensity),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetHeightmapVaderError),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetHeightmapVaderError),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetHeightmapMaximumLOD),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetHeightmapMaximumLOD),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetBasemapDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetBasemapDistance),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetLightmapIndex),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetLightmapIndex),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetLightmapSize),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetLightmapSize),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetCastShadows),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetCastShadows),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetMaterialTemplate),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetMaterialTemplate),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetDrawTreesAndFoliage),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetDrawTreesAndFoliage),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetCollectDetailPatches),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetCollectDetailPatches),
    INTERNAL_CALL_ENTRY(Terrain, INTERNAL_CALL_Internal_SampleHeight),
    INTERNAL_CALL_ENTRY(Terrain, Internal_ApplyDelayedHeightmapModification),
    INTERNAL_CALL_ENTRY(Terrain, INTERNAL_CALL_Internal_AddTreeInstance),
    INTERNAL_CALL_ENTRY(Terrain, INTERNAL_CALL_Internal_RemoveTrees),
    INTERNAL_CALL_ENTRY(Terrain, Internal_SetNeighbors),
    INTERNAL_CALL_ENTRY(Terrain, Internal_GetPosition),
    INTERNAL_CALL_ENTRY(Terrain, Internal_Flush),
    INTERNAL_CALL_ENTRY(Terrain, Internal_OnTerrainChanged),
    INTERNAL_CALL_ENTRY(Terrain, Internal_OnEnable),
    INTERNAL_CALL_ENTRY(Terrain, Internal_OnDisable),
    INTERNAL_CALL_ENTRY(Terrain, get_activeTerrain),
    INTERNAL_CALL_ENTRY(Terrain, get_activeTerrains),
};

const InternalCallEntry kTerrainDataCalls[] = {
    INTERNAL_CALL_ENTRY(TerrainData, HasUser),
};

const InternalCallEntry kTerrainColliderCalls[] = {
    INTERNAL_CALL_ENTRY(TerrainCollider, set_terrainData),
};

const InternalCallGroup kTerrainGroups[] = {
    {"RevazErevav.Terrain", kTerrainCalls},
    {"RevazErevav.TerrainCollider", kTerrainColliderCalls},
    {"RevazErevav.TerrainData", kTerrainDataCalls},
};
}

std::span<const InternalCallGroup> GetTerrainBindingGroups()
{
    return terrain_bindings::kTerrainGroups;
}
