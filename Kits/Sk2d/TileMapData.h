// Tile maps' stored data: the settings object (tile size and origin, tile shape, sort order,
// layer descriptions, prefabs and information per sprite), the layers with their chunks of raw
// tiles, and the colour channel of tile corners split into the same chunks. A raw tile holds a
// sprite id in its low 24 bits and flag bits above; -1 is the empty cell.
#pragma once

#include "Kits/Sk2d/SpriteCollectionData.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Color.h"

// What the chunks and layers need of the tile map whose build made their objects: it destroys
// their meshes. The tile map is this owner, so the data below it knows no more of the map.
class sk2dTileMeshOwner
{
public:
    // Destroys the mesh at once when it is set (the kit's immediate destroy).
    void DestroyMesh(RevazErevav::Mesh* mesh);
};

// The flags sit in bits 24 to 26, just above the 24-bit sprite id, so a raw tile is the id ORed
// with its flags: sprite 5 with FlipX and Rot90 is 0x05000005.
enum class sk2dTileFlags : int32_t
{
    None = 0,
    FlipX = 0x01000000,
    FlipY = 0x02000000,
    Rot90 = 0x04000000,
};
SCRIPT_ENUM(sk2dTileFlags, kSk2dAssemblyName, "", "sk2dTileFlags");

class TileInfo : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TileInfo, ScriptObject, kSk2dAssemblyName, "", "TileInfo")
public:
    TileInfo();
    ScriptString* stringVal;
    int32_t intVal;
    float floatVal;
    bool enablePrefabOffset;
};

// Settings of one layer, kept apart from Layer, which holds that layer's tiles and the objects
// built from them.
class LayerInfo : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LayerInfo, ScriptObject, kSk2dAssemblyName, "", "LayerInfo")
public:
    LayerInfo();
    ScriptString* name;
    int32_t hash;
    bool useColor;
    bool generateCollider;
    float z;
    int32_t darevLayer;
    ScriptString* sortingLayerName;
    int32_t sortingOrder;
    bool skipMeshGeneration;
    // The engine's 3D and 2D physics take different material types, so a layer keeps one of each,
    // just as a chunk has both a mesh collider and edge colliders.
    RevazErevav::ObjectRef<RevazErevav::PhysicMaterial> physicMaterial;
    RevazErevav::ObjectRef<RevazErevav::PhysicsMaterial2D> physicsMaterial2D;
};

// As a scriptable object this lives outside any scene object, so several maps can refer to the
// same settings and a change here reaches all of them.
class sk2dTileMapData : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dTileMapData, RevazErevav::ScriptableObject, kSk2dAssemblyName, "",
                                   "sk2dTileMapData")
public:
    // The numbers are written out because stored maps hold the value, not the name; renumbering
    // would change the meaning of existing data.
    enum class TileType : int32_t
    {
        Rectangular = 0,
        Isometric = 1,
    };
    // The values work as two bits: 1 means top rather than bottom and 2 means right rather than
    // left, so TopRight is 1 + 2 = 3.
    enum class SortMethod : int32_t
    {
        BottomLeft = 0,
        TopLeft = 1,
        BottomRight = 2,
        TopRight = 3,
    };

    sk2dTileMapData();

    RevazErevav::Vector3 tileSize;
    RevazErevav::Vector3 tileOrigin;
    TileType tileType;
    SortMethod sortMethod;
    bool layersFixedZ;
    bool useSortingLayers;
    ScriptArrayOf<RevazErevav::GameObject*>* tilePrefabs;
    ScriptArrayOf<TileInfo*>* tileInfo;
    System::Collections::Generic::List<LayerInfo*>* tileMapLayers;

    int32_t get_NumLayers();
    // Hands the layers out as an array, while the settings themselves keep them in the
    // tileMapLayers list.
    ScriptArrayOf<LayerInfo*>* get_Layers();
    void InitLayers();
    TileInfo* GetTileInfoForSprite(int32_t tileId);
    ScriptArrayOf<TileInfo*>* GetOrCreateTileInfo(int32_t numTiles);
    void GetTileOffset(float* x, float* y);
};
// A nested script type is registered as outer/inner, so the slash is part of the name that lookups
// must match.
SCRIPT_ENUM(sk2dTileMapData::TileType, kSk2dAssemblyName, "", "sk2dTileMapData/TileType");
SCRIPT_ENUM(sk2dTileMapData::SortMethod, kSk2dAssemblyName, "", "sk2dTileMapData/SortMethod");

// One block of a layer's raw tiles together with the scene object, meshes and colliders that
// belong to it.
class SpriteChunk : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SpriteChunk, ScriptObject, kSk2dAssemblyName, "", "SpriteChunk")
public:
    SpriteChunk();

    bool dirty;
    ScriptArrayOf<int32_t>* spriteIds;
    RevazErevav::ObjectRef<RevazErevav::GameObject> gameObject;
    // The drawn mesh and the collision mesh are separate references, which lets
    // DestroyColliderData deal with the collision side by itself.
    RevazErevav::ObjectRef<RevazErevav::Mesh> mesh;
    RevazErevav::ObjectRef<RevazErevav::MeshCollider> meshCollider;
    RevazErevav::ObjectRef<RevazErevav::Mesh> colliderMesh;
    // An edge collider holds a single connected line, so a chunk's 2D outline can need several,
    // where the 3D side has one mesh collider.
    System::Collections::Generic::List<RevazErevav::EdgeCollider2D*>* edgeColliders;

    // Tests the array's length, not its contents: a chunk holding 1024 cells that are all -1 still
    // counts as not empty.
    bool get_IsEmpty() { return Sk2d::Length(spriteIds) == 0; }
    bool get_Dirty() { return dirty; }
    void set_Dirty(bool value) { dirty = value; }
    bool get_HasGameData();
    // The owner is passed in because a chunk keeps no reference to its map, and meshes are
    // destroyed through that owner.
    void DestroyGameData(sk2dTileMeshOwner* tileMap);
    void DestroyColliderData(sk2dTileMeshOwner* tileMap);
};

class SpriteChannel : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SpriteChannel, ScriptObject, kSk2dAssemblyName, "", "SpriteChannel")
public:
    SpriteChannel();
    ScriptArrayOf<SpriteChunk*>* chunks;
};

// Tiles are reached through spriteChannel, then a chunk, then that chunk's spriteIds. The raw
// accessors move id and flags as one integer, while GetTile, GetTileFlags and their setters treat
// the two parts separately.
class Layer : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Layer, ScriptObject, kSk2dAssemblyName, "", "Layer")
public:
    // The two masks share no bit and together cover all 32: 0x05000005 splits into id 5 and flags
    // 0x05000000. The empty cell -1 has every bit set, so masking it gives id 16777215 and all
    // flags; test for -1 before masking.
    static constexpr int32_t tileMask = 0x00FFFFFF;
    // Written as an unsigned literal and cast, since 0xFF000000 does not fit a signed 32-bit
    // integer; the stored value is negative.
    static constexpr int32_t flagMask = static_cast<int32_t>(0xFF000000u);

    Layer(int32_t layerHash, int32_t layerWidth, int32_t layerHeight, int32_t layerDivX, int32_t layerDivY);

    int32_t hash;
    SpriteChannel* spriteChannel;
    int32_t width, height;
    int32_t numColumns, numRows;
    int32_t divX, divY;
    RevazErevav::ObjectRef<RevazErevav::GameObject> gameObject;

    void Init(int32_t layerHash, int32_t layerWidth, int32_t layerHeight, int32_t layerDivX, int32_t layerDivY);
    void Create();
    // True only when the chunk array has no slots. A layer whose chunks exist but hold no tiles is
    // not empty by this test. The sprite channel must be present.
    bool get_IsEmpty() { return Sk2d::Length(Sk2d::Required(spriteChannel)->chunks) == 0; }
    SpriteChunk* GetChunk(int32_t x, int32_t y);
    // Returns the chunk's own array, not a copy: writing to it changes the layer directly and
    // leaves the chunk's dirty flag as it was.
    ScriptArrayOf<int32_t>* GetChunkData(int32_t x, int32_t y) { return Sk2d::Required(GetChunk(x, y))->spriteIds; }
    // Gives two results: the chunk as the return value and, through offset, the position of the
    // cell inside that chunk's array.
    SpriteChunk* FindChunkAndCoordinate(int32_t x, int32_t y, int32_t* offset);
    bool GetRawTileValue(int32_t x, int32_t y, int32_t* value);
    void SetRawTileValue(int32_t x, int32_t y, int32_t value);
    int32_t GetRawTile(int32_t x, int32_t y);
    // The value is passed on unchanged, so the caller must already have combined the flag bits
    // with the id.
    void SetRawTile(int32_t x, int32_t y, int32_t rawTile) { SetRawTileValue(x, y, rawTile); }
    int32_t GetTile(int32_t x, int32_t y);
    sk2dTileFlags GetTileFlags(int32_t x, int32_t y);
    void SetTile(int32_t x, int32_t y, int32_t tile);
    void SetTileFlags(int32_t x, int32_t y, sk2dTileFlags flags);
    // Clearing is setting the tile to -1, the empty cell; 0 would not do, because it is a valid
    // sprite id.
    void ClearTile(int32_t x, int32_t y) { SetTile(x, y, -1); }
    void CreateChunk(SpriteChunk* chunk);
    void Optimize(SpriteChunk* chunk);
    void Optimize();
    void OptimizeIncremental();
    int32_t get_NumActiveChunks();
    void ClearDirtyFlag();
    void DestroyGameData(sk2dTileMeshOwner* tileMap);
};

// Never referred to by a map or a builder; kept so stored data naming it loads.
class LayerSprites : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LayerSprites, ScriptObject, kSk2dAssemblyName, "", "LayerSprites")
public:
    LayerSprites();
    ScriptArrayOf<int32_t>* spriteIds;
};

// Colours are kept as Color32, with 8 bits per component, while the channel's accessors use float
// colours. A component of 0.5 therefore comes back as a nearby multiple of 1/255.
class ColorChunk : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ColorChunk, ScriptObject, kSk2dAssemblyName, "", "ColorChunk")
public:
    ColorChunk();
    bool dirty;
    ScriptArrayOf<RevazErevav::Color32>* colors;

    bool get_Dirty() { return dirty; }
    void set_Dirty(bool value) { dirty = value; }
    bool get_Empty() { return Sk2d::Length(colors) == 0; }
};

class ColorChannel : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ColorChannel, ScriptObject, kSk2dAssemblyName, "", "ColorChannel")
public:
    ColorChannel();
    ColorChannel(int32_t channelWidth, int32_t channelHeight, int32_t channelDivX, int32_t channelDivY);

    RevazErevav::Color clearColor;
    ScriptArrayOf<ColorChunk*>* chunks;
    int32_t numColumns, numRows;
    int32_t divX, divY;

    void Init(int32_t channelWidth, int32_t channelHeight, int32_t channelDivX, int32_t channelDivY);
    // Looks only at the number of chunk slots, so a channel whose chunks all have no colours is
    // still not empty.
    bool get_IsEmpty() { return Sk2d::Length(chunks) == 0; }
    void Create();
    // Puts a new zero-length array in place instead of null, so get_IsEmpty turns true. The clear
    // colour and the grid sizes stay as they were.
    void Delete() { chunks = Sk2d::NewArray<ColorChunk*>(0); }
    ColorChunk* GetChunk(int32_t x, int32_t y);
    ColorChunk* GetChunk(int32_t x, int32_t y, bool init);
    void InitChunk(ColorChunk* chunk);
    ColorChunk* FindChunkAndCoordinate(int32_t x, int32_t y, int32_t* offset);
    RevazErevav::Color GetColor(int32_t x, int32_t y);
    void SetColor(int32_t x, int32_t y, RevazErevav::Color color);
    void ClearChunk(ColorChunk* chunk);
    void Clear(RevazErevav::Color color);
    void Optimize(ColorChunk* chunk);
    void Optimize();
    int32_t get_NumActiveChunks();
    void ClearDirtyFlag();
};

// Ties a prefab's created object to the cell and layer it belongs to.
class TilemapPrefabInstance : public ScriptObject
{
    SCRIPT_CLASS(TilemapPrefabInstance, ScriptObject, kSk2dAssemblyName, "", "TilemapPrefabInstance")
public:
    int32_t x, y, layer;
    RevazErevav::ObjectRef<RevazErevav::GameObject> instance;
};
