#include "ScriptEngine/Terrain.h"

#include "Platform/ScriptRuntime/InternalCalls/TerrainCalls.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/TypedLookups.h"

namespace RevazErevav
{
namespace Calls = InternalCalls::Terrain;

bool TerrainData::HasUser(GameObject* user)
{
    return CallEngine<InternalCalls::TerrainData::HasUser>(this, user);
}

void TerrainCollider::set_terrainData(TerrainData* value)
{
    CallEngine<InternalCalls::TerrainCollider::set_terrainData>(this, value);
}

Terrain::Terrain()
    : m_TreeDistance(5000.0f),
      m_TreeBillboardDistance(50.0f),
      m_TreeCrossFadeLength(5.0f),
      m_TreeMaximumFullLODCount(50),
      m_DetailObjectDistance(80.0f),
      m_DetailObjectDensity(1.0f),
      m_HeightmapVaderError(5.0f),
      m_SplatMapDistance(1000.0f),
      m_HeightmapMaximumLOD(0),
      m_CastShadows(true),
      m_LightmapIndex(-1),
      m_LightmapSize(1024),
      m_DrawTreesAndFoliage(true),
      m_CollectDetailPatches(true),
      m_TerrainInstance(nullptr)
{
}

void* Terrain::get_InstanceObject()
{
    CallEngine<Calls::MakeSureObjectIsAlive>(this);
    if (m_TerrainInstance != nullptr)
        return m_TerrainInstance;
    m_TerrainInstance = CallEngine<Calls::Construct>(this);
    void* instance = m_TerrainInstance;
    CallEngine<Calls::Internal_SetTerrainData>(this, instance, m_TerrainData.Get());
    CallEngine<Calls::Internal_SetTreeDistance>(this, instance, m_TreeDistance);
    CallEngine<Calls::Internal_SetTreeBillboardDistance>(this, instance, m_TreeBillboardDistance);
    CallEngine<Calls::Internal_SetTreeCrossFadeLength>(this, instance, m_TreeCrossFadeLength);
    CallEngine<Calls::Internal_SetTreeMaximumFullLODCount>(this, instance, m_TreeMaximumFullLODCount);
    CallEngine<Calls::Internal_SetDetailObjectDistance>(this, instance, m_DetailObjectDistance);
    CallEngine<Calls::Internal_SetDetailObjectDensity>(this, instance, m_DetailObjectDensity);
    CallEngine<Calls::Internal_SetHeightmapVaderError>(this, instance, m_HeightmapVaderError);
    CallEngine<Calls::Internal_SetBasemapDistance>(this, instance, m_SplatMapDistance);
    CallEngine<Calls::Internal_SetHeightmapMaximumLOD>(this, instance, m_HeightmapMaximumLOD);
    CallEngine<Calls::Internal_SetCastShadows>(this, instance, m_CastShadows);
    CallEngine<Calls::Internal_SetLightmapIndex>(this, instance, m_LightmapIndex);
    CallEngine<Calls::Internal_SetLightmapSize>(this, instance, m_LightmapSize);
    CallEngine<Calls::Internal_SetDrawTreesAndFoliage>(this, instance, m_DrawTreesAndFoliage);
    CallEngine<Calls::Internal_SetCollectDetailPatches>(this, instance, m_CollectDetailPatches);
    CallEngine<Calls::Internal_SetMaterialTemplate>(this, instance, m_MaterialTemplate.Get());
    return m_TerrainInstance;
}

// ---------------------------------------------------------------------------------------------
// Messages

void Terrain::OnEnable()
{
    CallEngine<Calls::Internal_OnEnable>(this, get_InstanceObject());
}

void Terrain::OnDisable()
{
    CallEngine<Calls::Internal_OnDisable>(this, get_InstanceObject());
}

void Terrain::OnDestroy()
{
    OnDisable();
    CallEngine<Calls::Cleanup>(this, m_TerrainInstance);
    m_TerrainInstance = nullptr;
}

void Terrain::OnTerrainChanged(TerrainChangedFlags flags)
{
    CallEngine<Calls::Internal_OnTerrainChanged>(this, get_InstanceObject(), flags);
}

void Terrain::ShiftLightmapIndex(int32_t offset)
{
    set_lightmapIndex(offset + get_lightmapIndex());
}

// ---------------------------------------------------------------------------------------------
// Settings: the field is the authority; a read that finds the engine's copy different pushes
// the field again.

#define TERRAIN_PROPERTY(Property, Field, Type, Getter, Setter)                                                        \
    Type Terrain::get_##Property()                                                                                     \
    {                                                                                                                  \
        const Type engine = CallEngine<Calls::Getter>(this, get_InstanceObject());                                     \
        if (engine != Field)                                                                                           \
            CallEngine<Calls::Setter>(this, get_InstanceObject(), Field);                                              \
        return Field;                                                                                                  \
    }                                                                                                                  \
    void Terrain::set_##Property(Type value)                                                                           \
    {                                                                                                                  \
        Field = value;                                                                                                 \
        CallEngine<Calls::Setter>(this, get_InstanceObject(), value);                                                  \
    }

TERRAIN_PROPERTY(treeDistance, m_TreeDistance, float, Internal_GetTreeDistance, Internal_SetTreeDistance)
TERRAIN_PROPERTY(treeBillboardDistance, m_TreeBillboardDistance, float, Internal_GetTreeBillboardDistance,
                 Internal_SetTreeBillboardDistance)
TERRAIN_PROPERTY(treeCrossFadeLength, m_TreeCrossFadeLength, float, Internal_GetTreeCrossFadeLength,
                 Internal_SetTreeCrossFadeLength)
TERRAIN_PROPERTY(treeMaximumFullLODCount, m_TreeMaximumFullLODCount, int32_t, Internal_GetTreeMaximumFullLODCount,
                 Internal_SetTreeMaximumFullLODCount)
TERRAIN_PROPERTY(detailObjectDistance, m_DetailObjectDistance, float, Internal_GetDetailObjectDistance,
                 Internal_SetDetailObjectDistance)
TERRAIN_PROPERTY(detailObjectDensity, m_DetailObjectDensity, float, Internal_GetDetailObjectDensity,
                 Internal_SetDetailObjectDensity)
TERRAIN_PROPERTY(heightmapVaderError, m_HeightmapVaderError, float, Internal_GetHeightmapVaderError,
                 Internal_SetHeightmapVaderError)
TERRAIN_PROPERTY(heightmapMaximumLOD, m_HeightmapMaximumLOD, int32_t, Internal_GetHeightmapMaximumLOD,
                 Internal_SetHeightmapMaximumLOD)
TERRAIN_PROPERTY(basemapDistance, m_SplatMapDistance, float, Internal_GetBasemapDistance, Internal_SetBasemapDistance)
TERRAIN_PROPERTY(lightmapIndex, m_LightmapIndex, int32_t, Internal_GetLightmapIndex, Internal_SetLightmapIndex)
TERRAIN_PROPERTY(lightmapSize, m_LightmapSize, int32_t, Internal_GetLightmapSize, Internal_SetLightmapSize)
TERRAIN_PROPERTY(castShadows, m_CastShadows, bool, Internal_GetCastShadows, Internal_SetCastShadows)
TERRAIN_PROPERTY(drawTreesAndFoliage, m_DrawTreesAndFoliage, bool, Internal_GetDrawTreesAndFoliage,
                 Internal_SetDrawTreesAndFoliage)
TERRAIN_PROPERTY(collectDetailPatches, m_CollectDetailPatches, bool, Internal_GetCollectDetailPatches,
                 Internal_SetCollectDetailPatches)

#undef TERRAIN_PROPERTY

TerrainData* Terrain::get_terrainData()
{
    auto* engine = CallEngine<Calls::Internal_GetTerrainData, TerrainData*>(this, get_InstanceObject());
    if (Object::op_Inequality(engine, m_TerrainData.Get()))
        CallEngine<Calls::Internal_SetTerrainData>(this, get_InstanceObject(), m_TerrainData.Get());
    return m_TerrainData.Get();
}

void Terrain::set_terrainData(TerrainData* value)
{
    m_TerrainData = value;
    CallEngine<Calls::Internal_SetTerrainData>(this, get_InstanceObject(), value);
}

Material* Terrain::get_materialTemplate()
{
    auto* engine = CallEngine<Calls::Internal_GetMaterialTemplate, Material*>(this, get_InstanceObject());
    if (Object::op_Inequality(engine, m_MaterialTemplate.Get()))
        CallEngine<Calls::Internal_SetMaterialTemplate>(this, get_InstanceObject(), m_MaterialTemplate.Get());
    return m_MaterialTemplate.Get();
}

void Terrain::set_materialTemplate(Material* value)
{
    m_MaterialTemplate = value;
    CallEngine<Calls::Internal_SetMaterialTemplate>(this, get_InstanceObject(), value);
}

TerrainRenderFlags Terrain::get_editorRenderFlags()
{
    return CallEngine<Calls::GetEditorRenderFlags, TerrainRenderFlags>(this, get_InstanceObject());
}

void Terrain::set_editorRenderFlags(TerrainRenderFlags value)
{
    CallEngine<Calls::SetEditorRenderFlags>(this, get_InstanceObject(), value);
}

// ---------------------------------------------------------------------------------------------
// Operations

float Terrain::SampleHeight(Vector3 worldPosition)
{
    return CallEngine<Calls::INTERNAL_CALL_Internal_SampleHeight>(this, get_InstanceObject(), &worldPosition);
}

void Terrain::ApplyDelayedHeightmapModification()
{
    CallEngine<Calls::Internal_ApplyDelayedHeightmapModification>(this, get_InstanceObject());
}

void Terrain::AddTreeInstance(TreeInstance instance)
{
    CallEngine<Calls::INTERNAL_CALL_Internal_AddTreeInstance>(this, get_InstanceObject(), &instance);
}

void Terrain::RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex)
{
    CallEngine<Calls::INTERNAL_CALL_Internal_RemoveTrees>(this, get_InstanceObject(), &position, radius,
                                                          prototypeIndex);
}

void Terrain::SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom)
{
    void* self = get_InstanceObject();
    const auto instanceOf = [](Terrain* terrain) -> void* {
        return Object::op_Inequality(terrain, nullptr) ? terrain->get_InstanceObject() : nullptr;
    };
    void* leftInstance = instanceOf(left);
    void* topInstance = instanceOf(top);
    void* rightInstance = instanceOf(right);
    void* bottomInstance = instanceOf(bottom);
    CallEngine<Calls::Internal_SetNeighbors>(this, self, leftInstance, topInstance, rightInstance, bottomInstance);
}

Vector3 Terrain::GetPosition()
{
    return CallEngine<Calls::Internal_GetPosition, Vector3>(this, get_InstanceObject());
}

void Terrain::Flush()
{
    CallEngine<Calls::Internal_Flush>(this, get_InstanceObject());
}

Terrain* Terrain::get_activeTerrain()
{
    return CallEngine<Calls::get_activeTerrain, Terrain*>();
}

ScriptArrayOf<Terrain*>* Terrain::get_activeTerrains()
{
    return CallEngine<Calls::get_activeTerrains, ScriptArrayOf<Terrain*>*>();
}

GameObject* Terrain::CreateTerrainGameObject(TerrainData* assignTerrain)
{
    ScriptArrayOf<System::Type*>* components = ScriptNewArray<System::Type*>(2);
    (*components)[0] = ScriptSystemTypeOf<Terrain>();
    (*components)[1] = ScriptSystemTypeOf<TerrainCollider>();
    auto* gameObject = ScriptNew<GameObject>(ScriptRuntime::StringNewUTF8("Terrain"), components);
    gameObject->set_isStatic(true);
    auto* terrain = gameObject->GetComponent<Terrain>();
    auto* collider = gameObject->GetComponent<TerrainCollider>();
    if (terrain == nullptr || collider == nullptr)
        ScriptRuntime::RaiseNullReference();
    collider->set_terrainData(assignTerrain);
    terrain->set_terrainData(assignTerrain);
    terrain->OnEnable();
    return gameObject;
}

void Terrain::ReconnectTerrainData()
{
    // The engine's array is a copy: enabling and disabling below do not change it.
    ScriptArrayOf<Terrain*>* terrains = get_activeTerrains();
    for (Terrain* terrain : *terrains)
    {
        if (terrain == nullptr)
            continue;
        TerrainData* data = terrain->get_terrainData();
        if (Object::op_Equality(data, nullptr))
        {
            terrain->OnDisable();
        }
        else if (!data->HasUser(terrain->get_gameObject()))
        {
            terrain->OnDisable();
            terrain->OnEnable();
        }
    }
}
}

using namespace RevazErevav;

SCRIPT_ENUM_MEMBERS(TerrainChangedFlags)
{
    SCRIPT_ENUM_MEMBER(NoChange);
    SCRIPT_ENUM_MEMBER(Heightmap);
    SCRIPT_ENUM_MEMBER(TreeInstances);
    SCRIPT_ENUM_MEMBER(DelayedHeightmapUpdate);
    SCRIPT_ENUM_MEMBER(FlushEverythingImmediately);
    SCRIPT_ENUM_MEMBER(RemoveDirtyDetailsImmediately);
    SCRIPT_ENUM_MEMBER(WillBeDestroyed);
}

SCRIPT_ENUM_MEMBERS(TerrainRenderFlags)
{
    SCRIPT_ENUM_MEMBER(heightmap);
    SCRIPT_ENUM_MEMBER(trees);
    SCRIPT_ENUM_MEMBER(details);
    SCRIPT_ENUM_MEMBER(all);
}

SCRIPT_MEMBERS(TerrainData)
{
    SCRIPT_METHOD(HasUser);
}

SCRIPT_MEMBERS(TerrainCollider)
{
    SCRIPT_METHOD(set_terrainData);
}

SCRIPT_MEMBERS(TreeInstance)
{
    SCRIPT_FIELD(m_Position);
    SCRIPT_FIELD(m_WidthScale);
    SCRIPT_FIELD(m_HeightScale);
    SCRIPT_FIELD(m_Color);
    SCRIPT_FIELD(m_LightmapColor);
    SCRIPT_FIELD(m_Index);
    SCRIPT_FIELD(m_TemporaryDistance);
}

SCRIPT_MEMBERS(Terrain)
{
    SCRIPT_FIELD(m_TerrainData).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_TreeDistance).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_TreeBillboardDistance).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_TreeCrossFadeLength).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_TreeMaximumFullLODCount).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_DetailObjectDistance).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_DetailObjectDensity).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_HeightmapVaderError).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_SplatMapDistance).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_HeightmapMaximumLOD).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CastShadows).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_LightmapIndex).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_LightmapSize).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_DrawTreesAndFoliage).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CollectDetailPatches).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MaterialTemplate).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_TerrainInstance).Private().NotSerialized();
    SCRIPT_METHOD(get_InstanceObject);
    SCRIPT_METHOD(set_InstanceObject);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnTerrainChanged);
    SCRIPT_METHOD(ShiftLightmapIndex);
    SCRIPT_METHOD(SetLightmapIndex);
    SCRIPT_METHOD(get_terrainData);
    SCRIPT_METHOD(set_terrainData);
    SCRIPT_METHOD(get_treeDistance);
    SCRIPT_METHOD(set_treeDistance);
    SCRIPT_METHOD(get_treeBillboardDistance);
    SCRIPT_METHOD(set_treeBillboardDistance);
    SCRIPT_METHOD(get_treeCrossFadeLength);
    SCRIPT_METHOD(set_treeCrossFadeLength);
    SCRIPT_METHOD(get_treeMaximumFullLODCount);
    SCRIPT_METHOD(set_treeMaximumFullLODCount);
    SCRIPT_METHOD(get_detailObjectDistance);
    SCRIPT_METHOD(set_detailObjectDistance);
    SCRIPT_METHOD(get_detailObjectDensity);
    SCRIPT_METHOD(set_detailObjectDensity);
    SCRIPT_METHOD(get_heightmapVaderError);
    SCRIPT_METHOD(set_heightmapVaderError);
    SCRIPT_METHOD(get_heightmapMaximumLOD);
    SCRIPT_METHOD(set_heightmapMaximumLOD);
    SCRIPT_METHOD(get_basemapDistance);
    SCRIPT_METHOD(set_basemapDistance);
    SCRIPT_METHOD(get_splatmapDistance);
    SCRIPT_METHOD(set_splatmapDistance);
    SCRIPT_METHOD(get_lightmapIndex);
    SCRIPT_METHOD(set_lightmapIndex);
    SCRIPT_METHOD(get_lightmapSize);
    SCRIPT_METHOD(set_lightmapSize);
    SCRIPT_METHOD(get_castShadows);
    SCRIPT_METHOD(set_castShadows);
    SCRIPT_METHOD(get_materialTemplate);
    SCRIPT_METHOD(set_materialTemplate);
    SCRIPT_METHOD(get_drawTreesAndFoliage);
    SCRIPT_METHOD(set_drawTreesAndFoliage);
    SCRIPT_METHOD(get_collectDetailPatches);
    SCRIPT_METHOD(set_collectDetailPatches);
    SCRIPT_METHOD(get_editorRenderFlags);
    SCRIPT_METHOD(set_editorRenderFlags);
    SCRIPT_METHOD(SampleHeight);
    SCRIPT_METHOD(ApplyDelayedHeightmapModification);
    SCRIPT_METHOD(AddTreeInstance);
    SCRIPT_METHOD(RemoveTrees);
    SCRIPT_METHOD(SetNeighbors);
    SCRIPT_METHOD(GetPosition);
    SCRIPT_METHOD(Flush);
    SCRIPT_METHOD(get_activeTerrain);
    SCRIPT_METHOD(get_activeTerrains);
    SCRIPT_METHOD(CreateTerrainGameObject);
    SCRIPT_METHOD(ReconnectTerrainData);
}
