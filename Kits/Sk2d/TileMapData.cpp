/*
 * Stores a tile map's layers and corner colours in chunks, and turns map coordinates into a chunk
 * and an offset inside it. Chunk arrays are allocated on the first write and dropped again by
 * Optimize once they hold nothing but the default, which is -1 for tiles and the clear colour for
 * colours. Init fixes the grid sizes that all later lookups depend on. Writes mark chunks dirty,
 * mesh building reads those marks, and ClearDirtyFlag resets them. The code also supplies default
 * settings, destroys the engine objects a chunk owns and registers the types with the scripting
 * layer.
 */
#include "Kits/Sk2d/TileMapData.h"

#include <algorithm>

#include "Kits/Sk2d/Sk2dUtil.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;
using Sk2d::Quotient;
using Sk2d::Remainder;

namespace
{
// Rounds up, so a partly filled chunk still counts: 70 tiles in chunks of 32 give (70 + 31) / 32 =
// 3. Sizes are expected to be non-negative and the division positive.
int32_t CeilDiv(int32_t size, int32_t division)
{
    return Quotient(size + division - 1, division);
}

// Exact comparison of all four bytes, alpha included.
bool SameColor32(SE::Color32 a, SE::Color32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Chunk and offset are found by truncating division, so a coordinate below 0 or past the chunk
// grid still lands inside the arrays, on another cell or corner (x = -1 on the row above
// becomes the last column of the row below). Such a coordinate names nothing of the map: it
// raises the index error before anything is read, made or written.
void CheckInGrid(int32_t x, int32_t y, int64_t limitX, int64_t limitY)
{
    // The limits are exclusive. They are 64-bit so that callers can multiply chunk count by chunk
    // size without overflow.
    if (x < 0 || y < 0 || x >= limitX || y >= limitY)
        ScriptRuntime::RaiseIndexOutOfRange();
}
}

TileInfo::TileInfo() : stringVal(Sk2d::Text("")), intVal(0), floatVal(0.0f), enablePrefabOffset(false) {}

LayerInfo::LayerInfo()
    : name(nullptr), hash(0), useColor(true), generateCollider(true), z(0.1f), darevLayer(0),
      sortingLayerName(Sk2d::Text("")), sortingOrder(0), skipMeshGeneration(false)
{
}

// The layer list starts empty. The first call of get_NumLayers fills it.
sk2dTileMapData::sk2dTileMapData()
    : tileSize(0.0f, 0.0f, 0.0f), tileOrigin(0.0f, 0.0f, 0.0f), tileType(TileType::Rectangular),
      sortMethod(SortMethod::BottomLeft), layersFixedZ(false), useSortingLayers(false),
      tilePrefabs(Sk2d::NewArray<SE::GameObject*>(0)), tileInfo(Sk2d::NewArray<TileInfo*>(0)),
      tileMapLayers(ScriptNew<System::Collections::Generic::List<LayerInfo*>>())
{
}

// Replaces the whole list, so existing layers are lost. The single layer left gets a fixed name
// and hash, and z 0 instead of the usual default of 0.1.
void sk2dTileMapData::InitLayers()
{
    tileMapLayers = ScriptNew<System::Collections::Generic::List<LayerInfo*>>();
    auto* layer = ScriptNew<LayerInfo>();
    layer->name = Sk2d::Text("Layer 0");
    layer->hash = 0x70D32B98;
    layer->z = 0.0f;
    tileMapLayers->Add(layer);
}

// Not a pure getter: it creates the default layer when there is none, so the result is at least 1
// and tileMapLayers is valid afterwards.
int32_t sk2dTileMapData::get_NumLayers()
{
    if (tileMapLayers == nullptr || tileMapLayers->Count() == 0)
        InitLayers();
    return tileMapLayers->Count();
}

// Returns a new array holding the same LayerInfo objects. Replacing an element does not alter the
// map, but editing a LayerInfo does. The count is taken first because that call may create the
// list.
ScriptArrayOf<LayerInfo*>* sk2dTileMapData::get_Layers()
{
    const int32_t count = get_NumLayers();
    auto* copy = Sk2d::NewArray<LayerInfo*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*copy)[i] = (*tileMapLayers)[i];
    return copy;
}

// Null means there is no info for this id, so callers must test the result.
TileInfo* sk2dTileMapData::GetTileInfoForSprite(int32_t tileId)
{
    if (tileInfo == nullptr || tileId < 0 || tileId >= tileInfo->GetLength())
        return nullptr;
    return (*tileInfo)[tileId];
}

// An array that already has the right length is returned as it is. Otherwise entries are carried
// over by index: growing from 3 to 5 keeps three and creates two, while shrinking drops the tail.
ScriptArrayOf<TileInfo*>* sk2dTileMapData::GetOrCreateTileInfo(int32_t numTiles)
{
    if (tileInfo != nullptr && tileInfo->GetLength() == numTiles)
        return tileInfo;
    auto* resized = Sk2d::NewArray<TileInfo*>(numTiles);
    for (int32_t i = 0; i < numTiles && tileInfo != nullptr && i < tileInfo->GetLength(); ++i)
        (*resized)[i] = (*tileInfo)[i];
    // The loop variable is a reference to the slot, so the new object lands in the array itself.
    for (TileInfo*& entry : *resized)
        if (entry == nullptr)
            entry = ScriptNew<TileInfo>();
    tileInfo = resized;
    return tileInfo;
}

void sk2dTileMapData::GetTileOffset(float* x, float* y)
{
    *x = tileType == TileType::Isometric ? 0.5f : 0.0f;
    *y = 0.0f;
}

// No tile storage yet. Layer::CreateChunk allocates it on the first write.
SpriteChunk::SpriteChunk()
    : dirty(false), spriteIds(Sk2d::NewArray<int32_t>(0)),
      edgeColliders(ScriptNew<System::Collections::Generic::List<SE::EdgeCollider2D*>>())
{
}

// Chunks route the destruction of their meshes through their owner instead of doing it themselves.
void sk2dTileMeshOwner::DestroyMesh(SE::Mesh* mesh)
{
    sk2dUtil::DestroyImmediate(mesh);
}

// True if there is anything for the two destroy methods to release. Tile ids do not count.
bool SpriteChunk::get_HasGameData()
{
    return gameObject || mesh || meshCollider || colliderMesh || (edgeColliders != nullptr && edgeColliders->Count() > 0);
}

// Releases the engine objects but keeps the tile ids, so the chunk can be built again. The owner
// may be null only if no mesh has to be destroyed.
void SpriteChunk::DestroyGameData(sk2dTileMeshOwner* tileMap)
{
    if (mesh)
        Required(tileMap)->DestroyMesh(mesh.Get());
    if (gameObject)
        sk2dUtil::DestroyImmediate(gameObject.Get());
    gameObject = nullptr;
    mesh = nullptr;
    DestroyColliderData(tileMap);
}

void SpriteChunk::DestroyColliderData(sk2dTileMeshOwner* tileMap)
{
    if (colliderMesh)
        Required(tileMap)->DestroyMesh(colliderMesh.Get());
    if (meshCollider)
    {
        // The collider may carry a mesh other than colliderMesh. It is read before the collider is
        // destroyed, and the comparison keeps one mesh from being destroyed twice.
        SE::Mesh* shared = meshCollider->get_sharedMesh();
        if (SE::Object::op_Implicit(shared) && !(colliderMesh == SE::ObjectRef<SE::Mesh>(shared)))
            Required(tileMap)->DestroyMesh(shared);
        sk2dUtil::DestroyImmediate(meshCollider.Get());
    }
    meshCollider = nullptr;
    colliderMesh = nullptr;
    if (edgeColliders != nullptr)
        for (int32_t i = 0; i < edgeColliders->Count(); ++i)
            sk2dUtil::DestroyImmediate((*edgeColliders)[i]);
    // A fresh list, so that no references to destroyed colliders remain and later code finds a
    // list even if there was none.
    edgeColliders = ScriptNew<System::Collections::Generic::List<SE::EdgeCollider2D*>>();
}

SpriteChannel::SpriteChannel() : chunks(Sk2d::NewArray<SpriteChunk*>(0)) {}

Layer::Layer(int32_t layerHash, int32_t layerWidth, int32_t layerHeight, int32_t layerDivX, int32_t layerDivY)
    : spriteChannel(ScriptNew<SpriteChannel>())
{
    // Init writes into the sprite channel, which is why the initialiser list creates it first.
    Init(layerHash, layerWidth, layerHeight, layerDivX, layerDivY);
}

// Replaces all chunks with empty ones, so existing tiles are lost. Game objects and meshes of the
// old chunks are not destroyed here; DestroyGameData has to run beforehand for that.
void Layer::Init(int32_t layerHash, int32_t layerWidth, int32_t layerHeight, int32_t layerDivX, int32_t layerDivY)
{
    hash = layerHash;
    width = layerWidth;
    height = layerHeight;
    divX = layerDivX;
    divY = layerDivY;
    numColumns = CeilDiv(width, divX);
    numRows = CeilDiv(height, divY);
    Required(spriteChannel)->chunks = Sk2d::NewArray<SpriteChunk*>(numColumns * numRows);
    for (SpriteChunk*& chunk : *spriteChannel->chunks)
        chunk = ScriptNew<SpriteChunk>();
}

void Layer::Create()
{
    Required(spriteChannel)->chunks = Sk2d::NewArray<SpriteChunk*>(numColumns * numRows);
}

// Takes chunk coordinates, not tile coordinates. Chunks are stored row by row.
SpriteChunk* Layer::GetChunk(int32_t x, int32_t y)
{
    return At(Required(spriteChannel)->chunks, y * numColumns + x);
}

// Takes tile coordinates. With 32 by 32 chunks in 3 columns, tile (40, 33) is in chunk 1 + 3 * 1 =
// 4 at offset 8 + 32 * 1 = 40. The limit is the chunk grid rather than the layer size, so a layer
// 70 wide accepts x up to 95.
SpriteChunk* Layer::FindChunkAndCoordinate(int32_t x, int32_t y, int32_t* offset)
{
    CheckInGrid(x, y, static_cast<int64_t>(numColumns) * divX, static_cast<int64_t>(numRows) * divY);
    SpriteChunk* chunk = At(Required(spriteChannel)->chunks, Quotient(x, divX) + numColumns * Quotient(y, divY));
    *offset = Remainder(x, divX) + divX * Remainder(y, divY);
    return chunk;
}

// Returns false and leaves the output untouched when the chunk has no storage. An empty cell in an
// allocated chunk returns true with -1.
bool Layer::GetRawTileValue(int32_t x, int32_t y, int32_t* value)
{
    int32_t offset = 0;
    SpriteChunk* chunk = Required(FindChunkAndCoordinate(x, y, &offset));
    if (chunk->get_IsEmpty())
        return false;
    *value = At(chunk->spriteIds, offset);
    return true;
}

void Layer::SetRawTileValue(int32_t x, int32_t y, int32_t value)
{
    int32_t offset = 0;
    SpriteChunk* chunk = FindChunkAndCoordinate(x, y, &offset);
    if (chunk == nullptr)
        return;
    // Storage must exist before the write. Even writing -1 allocates it, and Optimize gives it
    // back later.
    CreateChunk(chunk);
    At(chunk->spriteIds, offset) = value;
    chunk->dirty = true;
}

// Hides the difference between an unallocated chunk and an empty cell: both read as -1.
int32_t Layer::GetRawTile(int32_t x, int32_t y)
{
    int32_t value = -1;
    return GetRawTileValue(x, y, &value) ? value : -1;
}

int32_t Layer::GetTile(int32_t x, int32_t y)
{
    const int32_t raw = GetRawTile(x, y);
    // -1 has all bits set, so masking it would yield the largest tile id instead of an empty cell.
    // GetTileFlags makes the same test, or an empty cell would report every flag.
    return raw == -1 ? -1 : raw & tileMask;
}

sk2dTileFlags Layer::GetTileFlags(int32_t x, int32_t y)
{
    const int32_t raw = GetRawTile(x, y);
    return raw == -1 ? sk2dTileFlags::None : static_cast<sk2dTileFlags>(raw & flagMask);
}

void Layer::SetTile(int32_t x, int32_t y, int32_t tile)
{
    const int32_t raw = GetRawTile(x, y);
    // Flags survive when one tile replaces another. An empty cell is excluded because its -1 would
    // contribute every flag bit to the new tile.
    SetRawTileValue(x, y, raw != -1 && tile != -1 ? tile | (raw & flagMask) : tile);
}

// Replaces all flags of the cell and keeps its tile. Empty cells stay empty and are not marked
// dirty.
void Layer::SetTileFlags(int32_t x, int32_t y, sk2dTileFlags flags)
{
    const int32_t raw = GetRawTile(x, y);
    if (raw != -1)
        SetRawTileValue(x, y, static_cast<int32_t>(flags) | (raw & tileMask));
}

// Leaves a chunk that already has storage alone, so it can be called before every write.
void Layer::CreateChunk(SpriteChunk* chunk)
{
    if (!Required(chunk)->get_IsEmpty())
        return;
    chunk->spriteIds = Sk2d::NewArray<int32_t>(divX * divY);
    // Zero is a usable tile id, so new cells need the empty marker explicitly.
    std::fill(chunk->spriteIds->begin(), chunk->spriteIds->end(), -1);
}

// Drops the storage if no cell holds a tile. The first tile found ends the search.
void Layer::Optimize(SpriteChunk* chunk)
{
    for (int32_t raw : *Required(Required(chunk)->spriteIds))
        if (raw != -1)
            return;
    chunk->spriteIds = Sk2d::NewArray<int32_t>(0);
}

void Layer::Optimize()
{
    for (SpriteChunk* chunk : *Required(Required(spriteChannel)->chunks))
        Optimize(chunk);
}

// Checks only chunks written since the last ClearDirtyFlag, so it has to run before the flags are
// reset.
void Layer::OptimizeIncremental()
{
    for (SpriteChunk* chunk : *Required(Required(spriteChannel)->chunks))
        if (Required(chunk)->dirty)
            Optimize(chunk);
}

int32_t Layer::get_NumActiveChunks()
{
    int32_t active = 0;
    for (SpriteChunk* chunk : *Required(Required(spriteChannel)->chunks))
        if (!Required(chunk)->get_IsEmpty())
            ++active;
    return active;
}

// Belongs after the mesh build. Reset earlier, the changed chunks would be passed over unless a
// full build is forced.
void Layer::ClearDirtyFlag()
{
    for (SpriteChunk* chunk : *Required(Required(spriteChannel)->chunks))
        Required(chunk)->dirty = false;
}

void Layer::DestroyGameData(sk2dTileMeshOwner* tileMap)
{
    for (SpriteChunk* chunk : *Required(Required(spriteChannel)->chunks))
        if (Required(chunk)->get_HasGameData())
        {
            // Collider data goes first: a collider sitting on the chunk's game object would
            // disappear with it, and its shared mesh could then no longer be reached. The second
            // call finds the collider references already cleared.
            chunk->DestroyColliderData(tileMap);
            chunk->DestroyGameData(tileMap);
        }
}

LayerSprites::LayerSprites() : spriteIds(Sk2d::NewArray<int32_t>(0)) {}

ColorChunk::ColorChunk() : dirty(false), colors(Sk2d::NewArray<SE::Color32>(0)) {}

ColorChannel::ColorChannel()
    : clearColor(1.0f, 1.0f, 1.0f, 1.0f), chunks(Sk2d::NewArray<ColorChunk*>(0)), numColumns(0), numRows(0), divX(0),
      divY(0)
{
}

ColorChannel::ColorChannel(int32_t channelWidth, int32_t channelHeight, int32_t channelDivX, int32_t channelDivY)
    : ColorChannel()
{
    Init(channelWidth, channelHeight, channelDivX, channelDivY);
}

// Discards all stored colours and leaves the channel without chunks until Create. Width and height
// are not kept, so later range checks go by the chunk grid.
void ColorChannel::Init(int32_t channelWidth, int32_t channelHeight, int32_t channelDivX, int32_t channelDivY)
{
    numColumns = CeilDiv(channelWidth, channelDivX);
    numRows = CeilDiv(channelHeight, channelDivY);
    divX = channelDivX;
    divY = channelDivY;
    chunks = Sk2d::NewArray<ColorChunk*>(0);
}

// Makes the chunk objects, each still without colours. Needs the column and row counts from Init.
void ColorChannel::Create()
{
    chunks = Sk2d::NewArray<ColorChunk*>(numColumns * numRows);
    for (ColorChunk*& chunk : *chunks)
        chunk = ScriptNew<ColorChunk>();
}

// Null tells the caller that the channel has no chunks at all, which the mesh builder treats as
// uncoloured.
ColorChunk* ColorChannel::GetChunk(int32_t x, int32_t y)
{
    if (Length(chunks) == 0)
        return nullptr;
    return At(chunks, y * numColumns + x);
}

// The presence of the third argument selects this overload, whatever its value. Unlike the one
// above, it allocates the chunk's colours and requires the chunk to exist.
ColorChunk* ColorChannel::GetChunk(int32_t x, int32_t y, bool)
{
    ColorChunk* chunk = GetChunk(x, y);
    InitChunk(chunk);
    return chunk;
}

void ColorChannel::InitChunk(ColorChunk* chunk)
{
    if (!Required(chunk)->get_Empty())
        return;
    // One corner more than tiles in each direction: 4 by 4 tiles need 25 colours. Filling with the
    // clear colour keeps untouched corners looking as they did before.
    chunk->colors = Sk2d::NewArray<SE::Color32>((divX + 1) * (divY + 1));
    const SE::Color32 clear(clearColor);
    std::fill(chunk->colors->begin(), chunk->colors->end(), clear);
}

ColorChunk* ColorChannel::FindChunkAndCoordinate(int32_t x, int32_t y, int32_t* offset)
{
    // Corners run to the far edge of the last chunk inclusive.
    CheckInGrid(x, y, static_cast<int64_t>(numColumns) * divX + 1, static_cast<int64_t>(numRows) * divY + 1);
    // The far border has no chunk of its own, so it is clamped into the last one. With 2 columns
    // of 4 tiles, x = 8 gives 2, clamped to 1, and local column 8 - 4 = 4.
    const int32_t cx = std::clamp(Quotient(x, divX), 0, numColumns - 1);
    const int32_t cy = std::clamp(Quotient(y, divY), 0, numRows - 1);
    *offset = (x - cx * divX) + (y - cy * divY) * (divX + 1);
    return At(chunks, cy * numColumns + cx);
}

// Corners without stored colour read as the clear colour. On a seam between chunks this reads the
// chunk to the right or above, which agrees with its neighbour because SetColor writes both.
SE::Color ColorChannel::GetColor(int32_t x, int32_t y)
{
    if (get_IsEmpty())
        return clearColor;
    int32_t offset = 0;
    ColorChunk* chunk = Required(FindChunkAndCoordinate(x, y, &offset));
    if (chunk->get_Empty())
        return clearColor;
    return At(chunk->colors, offset);
}

void ColorChannel::SetColor(int32_t x, int32_t y, SE::Color color)
{
    // Checked before Create, so a bad coordinate allocates nothing.
    CheckInGrid(x, y, static_cast<int64_t>(numColumns) * divX + 1, static_cast<int64_t>(numRows) * divY + 1);
    if (get_IsEmpty())
        Create();
    const SE::Color32 stored(color);
    // Subtracting 1 assigns a seam corner to the chunk on its left or below. With divX 4, x = 4
    // gives column 0, where it is local corner 4; the second write below puts it in column 1 as
    // local corner 0.
    const int32_t cx = Quotient(std::max(x - 1, 0), divX);
    const int32_t cy = Quotient(std::max(y - 1, 0), divY);
    auto store = [&](int32_t chunkX, int32_t chunkY) {
        ColorChunk* chunk = GetChunk(chunkX, chunkY, false);
        At(chunk->colors, (x - chunkX * divX) + (divX + 1) * (y - chunkY * divY)) = stored;
        chunk->dirty = true;
    };
    store(cx, cy);
    // A corner on a seam is stored once in each chunk that touches it, up to four times where four
    // chunks meet. Missing a copy would leave a visible colour break between the meshes. At the
    // outer edge there is no further chunk to write.
    const bool right = x != 0 && Remainder(x, divX) == 0 && cx + 1 < numColumns;
    const bool above = y != 0 && Remainder(y, divY) == 0 && cy + 1 < numRows;
    if (right)
        store(cx + 1, cy);
    if (above)
        store(cx, cy + 1);
    if (right && above)
        store(cx + 1, cy + 1);
}

void ColorChannel::ClearChunk(ColorChunk* chunk)
{
    const SE::Color32 clear(clearColor);
    for (SE::Color32& entry : *Required(Required(chunk)->colors))
        entry = clear;
}

void ColorChannel::Clear(SE::Color color)
{
    // The new clear colour must be in place first: chunks are filled with it, and Optimize then
    // finds them uniform and frees them.
    clearColor = color;
    for (ColorChunk* chunk : *Required(chunks))
        ClearChunk(chunk);
    Optimize();
}

void ColorChannel::Optimize(ColorChunk* chunk)
{
    // Converted to bytes as SetColor does, so both sides have been rounded the same way before the
    // exact comparison.
    const SE::Color32 clear(clearColor);
    for (const SE::Color32& entry : *Required(Required(chunk)->colors))
        if (!SameColor32(entry, clear))
            return;
    chunk->colors = Sk2d::NewArray<SE::Color32>(0);
}

void ColorChannel::Optimize()
{
    for (ColorChunk* chunk : *Required(chunks))
        Optimize(chunk);
}

int32_t ColorChannel::get_NumActiveChunks()
{
    int32_t active = 0;
    for (ColorChunk* chunk : *Required(chunks))
        if (!Required(chunk)->get_Empty())
            ++active;
    return active;
}

// Sprite chunks carry their own flag, which Layer::ClearDirtyFlag resets separately.
void ColorChannel::ClearDirtyFlag()
{
    for (ColorChunk* chunk : *Required(chunks))
        Required(chunk)->dirty = false;
}

SCRIPT_ENUM_MEMBERS(sk2dTileFlags)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(FlipX);
    SCRIPT_ENUM_MEMBER(FlipY);
    SCRIPT_ENUM_MEMBER(Rot90);
}

SCRIPT_MEMBERS(TileInfo)
{
    builder.Serializable();
    SCRIPT_FIELD(stringVal);
    SCRIPT_FIELD(intVal);
    SCRIPT_FIELD(floatVal);
    SCRIPT_FIELD(enablePrefabOffset);
}

SCRIPT_MEMBERS(LayerInfo)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(hash);
    SCRIPT_FIELD(useColor);
    SCRIPT_FIELD(generateCollider);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(darevLayer);
    SCRIPT_FIELD(sortingLayerName);
    SCRIPT_FIELD(sortingOrder);
    SCRIPT_FIELD(skipMeshGeneration);
    SCRIPT_FIELD(physicMaterial);
    SCRIPT_FIELD(physicsMaterial2D);
}

SCRIPT_ENUM_MEMBERS(sk2dTileMapData::TileType)
{
    SCRIPT_ENUM_MEMBER(Rectangular);
    SCRIPT_ENUM_MEMBER(Isometric);
}

SCRIPT_ENUM_MEMBERS(sk2dTileMapData::SortMethod)
{
    SCRIPT_ENUM_MEMBER(BottomLeft);
    SCRIPT_ENUM_MEMBER(TopLeft);
    SCRIPT_ENUM_MEMBER(BottomRight);
    SCRIPT_ENUM_MEMBER(TopRight);
}

SCRIPT_MEMBERS(sk2dTileMapData)
{
    SCRIPT_FIELD(tileSize);
    SCRIPT_FIELD(tileOrigin);
    SCRIPT_FIELD(tileType);
    SCRIPT_FIELD(sortMethod);
    SCRIPT_FIELD(layersFixedZ);
    SCRIPT_FIELD(useSortingLayers);
    SCRIPT_FIELD(tilePrefabs);
    SCRIPT_FIELD(tileInfo);
    SCRIPT_FIELD(tileMapLayers);
    SCRIPT_METHOD(get_NumLayers);
    SCRIPT_METHOD(InitLayers);
    SCRIPT_METHOD(GetTileInfoForSprite);
    SCRIPT_METHOD(GetOrCreateTileInfo);
}

SCRIPT_MEMBERS(SpriteChunk)
{
    builder.Serializable();
    // The flag itself is registered as private, with get_Dirty and set_Dirty registered alongside
    // it.
    SCRIPT_FIELD(dirty).Private();
    SCRIPT_FIELD(spriteIds);
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(mesh);
    SCRIPT_FIELD(meshCollider);
    SCRIPT_FIELD(colliderMesh);
    SCRIPT_FIELD(edgeColliders);
    SCRIPT_METHOD(get_IsEmpty);
    SCRIPT_METHOD(get_Dirty);
    SCRIPT_METHOD(set_Dirty);
    SCRIPT_METHOD(get_HasGameData);
}

SCRIPT_MEMBERS(SpriteChannel)
{
    builder.Serializable();
    SCRIPT_FIELD(chunks);
}

SCRIPT_MEMBERS(Layer)
{
    builder.Serializable();
    SCRIPT_FIELD(hash);
    SCRIPT_FIELD(spriteChannel);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(numColumns);
    SCRIPT_FIELD(numRows);
    SCRIPT_FIELD(divX);
    SCRIPT_FIELD(divY);
    SCRIPT_FIELD(gameObject);
    SCRIPT_METHOD(get_IsEmpty);
    // Of the tile accessors only these two are registered; those for raw values and flags are not.
    SCRIPT_METHOD(GetTile);
    SCRIPT_METHOD(SetTile);
    SCRIPT_METHOD(get_NumActiveChunks);
}

SCRIPT_MEMBERS(LayerSprites)
{
    builder.Serializable();
    SCRIPT_FIELD(spriteIds);
}

SCRIPT_MEMBERS(ColorChunk)
{
    builder.Serializable();
    SCRIPT_FIELD(dirty).Private();
    SCRIPT_FIELD(colors);
    SCRIPT_METHOD(get_Empty);
}

SCRIPT_MEMBERS(ColorChannel)
{
    builder.Serializable();
    SCRIPT_FIELD(clearColor);
    SCRIPT_FIELD(chunks);
    SCRIPT_FIELD(numColumns);
    SCRIPT_FIELD(numRows);
    SCRIPT_FIELD(divX);
    SCRIPT_FIELD(divY);
    SCRIPT_METHOD(GetColor);
    SCRIPT_METHOD(SetColor);
}

SCRIPT_MEMBERS(TilemapPrefabInstance)
{
    builder.Serializable();
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(layer);
    SCRIPT_FIELD(instance);
}
