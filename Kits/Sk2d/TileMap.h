// The tile map component: layers of chunked tiles drawn with the sprites of one collection, a
// colour channel and the prefab instances placed on tiles; its queries of cells, positions and
// colours, and the build that turns it into render, layer and chunk objects with their meshes,
// colliders and prefab instances (TileMap/). Over the tile-map data and the sprite collections.
#pragma once

#include "Kits/Sk2d/TileMapData.h"

// The map owns the meshes of its chunks (sk2dTileMeshOwner: DestroyMesh), so the chunks destroy
// them through it.
class sk2dTileMap : public RevazErevav::ScriptBehaviour, public sk2dTileMeshOwner
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dTileMap, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "", "sk2dTileMap")
public:
    enum class BuildFlags : int32_t
    {
        Default = 0,
        EditMode = 1,
        ForceBuild = 2,
    };

    sk2dTileMap();

    ScriptString* editorDataGUID;
    RevazErevav::ObjectRef<sk2dTileMapData> data;
    RevazErevav::ObjectRef<RevazErevav::GameObject> renderData;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    int32_t spriteCollectionKey;
    int32_t width;
    int32_t height;
    int32_t partitionSizeX;
    int32_t partitionSizeY;
    ScriptArrayOf<Layer*>* layers;
    ColorChannel* colorChannel;
    RevazErevav::ObjectRef<RevazErevav::GameObject> prefabsRoot;
    System::Collections::Generic::List<TilemapPrefabInstance*>* tilePrefabsList;
    bool _inEditMode;
    ScriptString* serializedMeshPath;

    sk2dSpriteCollectionData* get_Editor__SpriteCollection() { return spriteCollection.Get(); }
    void set_Editor__SpriteCollection(sk2dSpriteCollectionData* value) { spriteCollection = value; }
    sk2dSpriteCollectionData* get_SpriteCollectionInst();
    bool get_AllowEdit() { return _inEditMode; }
    ScriptArrayOf<Layer*>* get_Layers() { return layers; }
    void set_Layers(ScriptArrayOf<Layer*>* value) { layers = value; }
    ColorChannel* get_ColorChannel() { return colorChannel; }
    void set_ColorChannel(ColorChannel* value) { colorChannel = value; }
    RevazErevav::GameObject* get_PrefabsRoot() { return prefabsRoot.Get(); }
    void set_PrefabsRoot(RevazErevav::GameObject* value) { prefabsRoot = value; }
    System::Collections::Generic::List<TilemapPrefabInstance*>* get_TilePrefabsList() { return tilePrefabsList; }
    int32_t GetTilePrefabsListCount() { return Sk2d::Required(tilePrefabsList)->Count(); }
    void GetTilePrefabsListItem(int32_t index, int32_t* x, int32_t* y, int32_t* layer, RevazErevav::GameObject** instance);
    void SetTilePrefabsList(System::Collections::Generic::List<int32_t>* xs, System::Collections::Generic::List<int32_t>* ys,
                            System::Collections::Generic::List<int32_t>* layerList,
                            System::Collections::Generic::List<RevazErevav::GameObject*>* instances);

    int32_t GetTile(int32_t x, int32_t y, int32_t layer);
    sk2dTileFlags GetTileFlags(int32_t x, int32_t y, int32_t layer);
    void SetTile(int32_t x, int32_t y, int32_t layer, int32_t tile);
    void SetTileFlags(int32_t x, int32_t y, int32_t layer, sk2dTileFlags flags);
    void ClearTile(int32_t x, int32_t y, int32_t layer);
    TileInfo* GetTileInfoForTileId(int32_t tileId)
    {
        return Sk2d::Required(data.operator->())->GetTileInfoForSprite(tileId);
    }
    RevazErevav::Vector3 GetTilePosition(int32_t x, int32_t y);
    bool GetTileFracAtPosition(RevazErevav::Vector3 position, float* x, float* y);
    bool GetTileAtPosition(RevazErevav::Vector3 position, int32_t* x, int32_t* y);
    int32_t GetTileIdAtPosition(RevazErevav::Vector3 position, int32_t layer);
    RevazErevav::Color GetInterpolatedColorAtPosition(RevazErevav::Vector3 position);
    bool UsesSpriteCollection(sk2dSpriteCollectionData* collection);
    void TouchMesh(RevazErevav::Mesh*) {}

    void Build() { Build(BuildFlags::Default); }
    void ForceBuild() { Build(BuildFlags::ForceBuild); }
    void Build(BuildFlags buildFlags);
    void EndEditMode();
    void SetPrefabsRootActive(bool active);
    void ClearSpawnedInstances();

    void Awake();
    void OnDestroy();

private:
    bool LayerInRange(int32_t layer) { return layer >= 0 && layer < Sk2d::Length(layers); }
};
SCRIPT_ENUM(sk2dTileMap::BuildFlags, kSk2dAssemblyName, "", "sk2dTileMap/BuildFlags");
