// The tile-map build's shared steps: raw-tile flag bits, the moving of sprite vertices by a tile's
// flips and rotation, the matching of layers to the settings, the render, layer and chunk
// objects, the loop order of a sort method and the prefab instances placed on tiles.
#pragma once

#include "Kits/Sk2d/TileMap.h"

class BuilderUtil : public ScriptObject
{
    SCRIPT_CLASS(BuilderUtil, ScriptObject, kSk2dAssemblyName, "sk2dRuntime.TileMap", "BuilderUtil")
public:
    static constexpr int32_t tileMask = 0x00FFFFFF;

    static int32_t GetTileFromRawTile(int32_t rawTile) { return rawTile == -1 ? -1 : rawTile & tileMask; }
    static bool IsRawTileFlagSet(int32_t rawTile, sk2dTileFlags flag);
    static void SetRawTileFlag(int32_t* rawTile, sk2dTileFlags flag, bool setValue);
    static void InvertRawTileFlag(int32_t* rawTile, sk2dTileFlags flag);
    static RevazErevav::Vector3 ApplySpriteVertexTileFlags(sk2dTileMap* tileMap, sk2dSpriteDefinition* spriteDef,
                                                           RevazErevav::Vector3 pos, bool flipH, bool flipV, bool rot90);
    static RevazErevav::Vector2 ApplySpriteVertexTileFlags(sk2dTileMap* tileMap, sk2dSpriteDefinition* spriteDef,
                                                           RevazErevav::Vector2 pos, bool flipH, bool flipV, bool rot90);

    static bool InitDataStore(sk2dTileMap* tileMap);
    static void CreateRenderData(sk2dTileMap* tileMap, bool editMode,
                                 const std::vector<std::pair<Layer*, bool>>& layersActive);
    // Spawns the prefab instances of the chunks to build into the scratch lists below; the map
    // then takes them as its prefab list.
    static void SpawnPrefabs(sk2dTileMap* tileMap, bool forceBuild);
    static void SpawnPrefabsForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY,
                                     int32_t layer, std::vector<int32_t>& prefabCounts);
    static RevazErevav::GameObject* GetExistingTilePrefabInstance(sk2dTileMap* tileMap, int32_t tileX, int32_t tileY,
                                                                  int32_t tileLayer);
    static void HideTileMapPrefabs(sk2dTileMap* tileMap);
    static RevazErevav::Vector3 GetTilePosition(sk2dTileMap* tileMap, int32_t x, int32_t y);
    static void GetLoopOrder(sk2dTileMapData::SortMethod sortMethod, int32_t w, int32_t h, int32_t* x0, int32_t* x1,
                             int32_t* dx, int32_t* y0, int32_t* y1, int32_t* dy);

    // Shared by every map while prefabs are spawned; builds are not re-entrant.
    static inline System::Collections::Generic::List<int32_t>* TilePrefabsX = nullptr;
    static inline System::Collections::Generic::List<int32_t>* TilePrefabsY = nullptr;
    static inline System::Collections::Generic::List<int32_t>* TilePrefabsLayer = nullptr;
    static inline System::Collections::Generic::List<RevazErevav::GameObject*>* TilePrefabsInstance = nullptr;
};

// Row shift of isometric maps: odd rows sit half a tile to the right.
float TileRowShift(sk2dTileMap* tileMap);
