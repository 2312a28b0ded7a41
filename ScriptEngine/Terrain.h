// The terrain's script side: the terrain asset (TerrainData, with its user test), the tree record
// TreeInstance, the change and render flags, and the Terrain component. The component keeps its
// settings in its own fields and is their authority: it makes its native terrain instance on
// first use, pushes every setting into it then, corrects the engine's copy whenever a read finds
// it different, and tells the engine of enabling, disabling and destruction. Its static members
// read the engine's list of enabled terrains. Every engine member is an internal call.
#pragma once

#include <cstdint>

#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class TerrainChangedFlags : int32_t
{
    NoChange = 0,
    Heightmap = 1,
    TreeInstances = 2,
    DelayedHeightmapUpdate = 4,
    FlushEverythingImmediately = 8,
    RemoveDirtyDetailsImmediately = 16,
    WillBeDestroyed = 256,
};

enum class TerrainRenderFlags : int32_t
{
    heightmap = 1,
    trees = 2,
    details = 4,
    all = 7,
};
}

SCRIPT_ENUM(RevazErevav::TerrainChangedFlags, kEngineAssemblyName, "RevazErevav", "TerrainChangedFlags");
SCRIPT_ENUM(RevazErevav::TerrainRenderFlags, kEngineAssemblyName, "RevazErevav", "TerrainRenderFlags");

namespace RevazErevav
{
class TerrainData : public Object
{
    SCRIPT_CLASS(TerrainData, Object, kEngineAssemblyName, "RevazErevav", "TerrainData")
public:
    // Whether the game object carries a terrain drawing this asset (a destroyed asset raises).
    bool HasUser(GameObject* user);
};

// One tree: position (x and z across the terrain, y the ground height over the terrain's, 0..1),
// scales, colours, prototype and the engine's last culling distance.
struct TreeInstance
{
    SCRIPT_STRUCT(TreeInstance, kEngineAssemblyName, "RevazErevav", "TreeInstance")
public:
    Vector3 m_Position;
    float m_WidthScale;
    float m_HeightScale;
    Color32 m_Color;
    Color32 m_LightmapColor;
    int32_t m_Index;
    float m_TemporaryDistance;
};
SCRIPT_VALUE_RECORD(TreeInstance, ScriptRecords::TreeInstance);

class Terrain : public ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Terrain, ScriptBehaviour, kEngineAssemblyName, "RevazErevav", "Terrain")
public:
    Terrain();

    // The native instance, made (and given every setting) on first use.
    void* get_InstanceObject();
    void set_InstanceObject(void* value) { m_TerrainInstance = value; }

    // Messages.
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnTerrainChanged(TerrainChangedFlags flags);
    void ShiftLightmapIndex(int32_t offset);
    void SetLightmapIndex(int32_t value) { set_lightmapIndex(value); }

    TerrainData* get_terrainData();
    void set_terrainData(TerrainData* value);
    float get_treeDistance();
    void set_treeDistance(float value);
    float get_treeBillboardDistance();
    void set_treeBillboardDistance(float value);
    float get_treeCrossFadeLength();
    void set_treeCrossFadeLength(float value);
    int32_t get_treeMaximumFullLODCount();
    void set_treeMaximumFullLODCount(int32_t value);
    float get_detailObjectDistance();
    void set_detailObjectDistance(float value);
    float get_detailObjectDensity();
    void set_detailObjectDensity(float value);
    float get_heightmapVaderError();
    void set_heightmapVaderError(float value);
    int32_t get_heightmapMaximumLOD();
    void set_heightmapMaximumLOD(int32_t value);
    float get_basemapDistance();
    void set_basemapDistance(float value);
    float get_splatmapDistance() { return get_basemapDistance(); }
    void set_splatmapDistance(float value) { set_basemapDistance(value); }
    int32_t get_lightmapIndex();
    void set_lightmapIndex(int32_t value);
    int32_t get_lightmapSize();
    void set_lightmapSize(int32_t value);
    bool get_castShadows();
    void set_castShadows(bool value);
    Material* get_materialTemplate();
    void set_materialTemplate(Material* value);
    bool get_drawTreesAndFoliage();
    void set_drawTreesAndFoliage(bool value);
    bool get_collectDetailPatches();
    void set_collectDetailPatches(bool value);
    TerrainRenderFlags get_editorRenderFlags();
    void set_editorRenderFlags(TerrainRenderFlags value);

    float SampleHeight(Vector3 worldPosition);
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(TreeInstance instance);
    void RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex);
    // Each neighbour's own instance (made when it has none), 0 for none.
    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);
    Vector3 GetPosition();
    void Flush();

    static Terrain* get_activeTerrain();
    static ScriptArrayOf<Terrain*>* get_activeTerrains();
    // A static game object "Terrain" with a Terrain and a TerrainCollider drawing the data.
    static GameObject* CreateTerrainGameObject(TerrainData* assignTerrain);
    // Disables a terrain without data, re-enables one its data no longer lists as a user.
    static void ReconnectTerrainData();

private:
    ObjectRef<TerrainData> m_TerrainData;
    float m_TreeDistance;
    float m_TreeBillboardDistance;
    float m_TreeCrossFadeLength;
    int32_t m_TreeMaximumFullLODCount;
    float m_DetailObjectDistance;
    float m_DetailObjectDensity;
    float m_HeightmapVaderError;
    float m_SplatMapDistance;
    int32_t m_HeightmapMaximumLOD;
    bool m_CastShadows;
    int32_t m_LightmapIndex;
    int32_t m_LightmapSize;
    bool m_DrawTreesAndFoliage;
    bool m_CollectDetailPatches;
    ObjectRef<Material> m_MaterialTemplate;
    void* m_TerrainInstance;
};
}
