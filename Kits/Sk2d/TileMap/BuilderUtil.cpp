/*
 * Turns a tile map's stored layers into scene objects and keeps its prefab instances in step with
 * the tiles. InitDataStore has to run first, because CreateRenderData and SpawnPrefabs read the
 * layers and their settings with one shared index. CreateRenderData then makes the render, layer
 * and chunk objects, and SpawnPrefabs parents prefab instances to those chunk objects, so it needs
 * them to exist. The instances found are collected in four static lists that SpawnPrefabs replaces
 * on each call. HideTileMapPrefabs goes the other way and moves listed instances from the chunks
 * to a root of their own.
 */
#include "Kits/Sk2d/TileMap/BuilderUtil.h"

#include <string>

#include "Kits/Sk2d/Sk2dUtil.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;
using IntList = System::Collections::Generic::List<int32_t>;
using GameObjectList = System::Collections::Generic::List<SE::GameObject*>;

// The result is a fraction of a tile's width. Callers add it to the column of odd map rows before
// multiplying by tileSize.x, so 0 leaves other tile types on a straight grid.
float TileRowShift(sk2dTileMap* tileMap)
{
    return tileMap->data->tileType == sk2dTileMapData::TileType::Isometric ? 0.5f : 0.0f;
}

// An empty cell is -1, which has every bit set, so without the first test it would read as flipped
// and rotated.
bool BuilderUtil::IsRawTileFlagSet(int32_t rawTile, sk2dTileFlags flag)
{
    return rawTile != -1 && (rawTile & static_cast<int32_t>(flag)) != 0;
}

// Empty cells are left alone: clearing a bit of -1 would give a value that no longer equals -1 and
// would then be taken for a tile.
void BuilderUtil::SetRawTileFlag(int32_t* rawTile, sk2dTileFlags flag, bool setValue)
{
    if (*rawTile == -1)
        return;
    *rawTile = setValue ? *rawTile | static_cast<int32_t>(flag) : *rawTile & ~static_cast<int32_t>(flag);
}

void BuilderUtil::InvertRawTileFlag(int32_t* rawTile, sk2dTileFlags flag)
{
    if (*rawTile == -1)
        return;
    // A flag value of several bits is switched as one: if just one of its bits is set, all of them
    // are cleared, not swapped one by one.
    const bool anySet = (*rawTile & static_cast<int32_t>(flag)) != 0;
    SetRawTileFlag(rawTile, flag, !anySet);
}

// Works around the centre of the tile's cell, not of the sprite, so a turned shape stays over its
// cell. The rotation comes before the flips, and swapping them would give another result for a
// tile that has both. With origin 0 and size 1, the point (1, 0) is (0.5, -0.5) from the centre,
// turns to (-0.5, -0.5), which is (0, 0), and a horizontal flip then brings it back to (1, 0). The
// z value passes through unchanged.
SE::Vector3 BuilderUtil::ApplySpriteVertexTileFlags(sk2dTileMap* tileMap, sk2dSpriteDefinition*, SE::Vector3 pos,
                                                    bool flipH, bool flipV, bool rot90)
{
    const SE::Vector3 origin = tileMap->data->tileOrigin;
    const SE::Vector3 size = tileMap->data->tileSize;
    const float cx = origin.x + size.x * 0.5f;
    const float cy = origin.y + size.y * 0.5f;
    float dx = pos.x - cx;
    float dy = pos.y - cy;
    if (rot90)
    {
        // A quarter turn clockwise takes (dx, dy) to (dy, -dx); the old dx is kept because the
        // next line overwrites it.
        const float turned = dx;
        dx = dy;
        dy = -turned;
    }
    if (flipH)
        dx = -dx;
    if (flipV)
        dy = -dy;
    return SE::Vector3(cx + dx, cy + dy, pos.z);
}

SE::Vector2 BuilderUtil::ApplySpriteVertexTileFlags(sk2dTileMap* tileMap, sk2dSpriteDefinition* spriteDef,
                                                    SE::Vector2 pos, bool flipH, bool flipV, bool rot90)
{
    // Goes through the 3D overload so that 2D and 3D shapes turn and flip by the same rule.
    const SE::Vector3 moved =
        ApplySpriteVertexTileFlags(tileMap, spriteDef, SE::Vector3(pos.x, pos.y, 0.0f), flipH, flipV, rot90);
    return SE::Vector2(moved.x, moved.y);
}

// Gives the map one Layer per entry of the settings, in the order of the settings, matched by
// hash, so tiles follow their layer when the settings are reordered. Returns true when the layers
// are first made or when the number of non-empty layers changes. Making the colour channel does
// not affect the result.
bool BuilderUtil::InitDataStore(sk2dTileMap* tileMap)
{
    sk2dTileMapData* data = tileMap->data.operator->();
    const int32_t n = data->get_NumLayers();
    bool changed = false;
    auto newLayer = [&](int32_t i) {
        return ScriptNew<Layer>(Required((*data->tileMapLayers)[i])->hash, tileMap->width, tileMap->height,
                                tileMap->partitionSizeX, tileMap->partitionSizeY);
    };
    if (tileMap->layers == nullptr)
    {
        tileMap->layers = Sk2d::NewArray<Layer*>(n);
        for (int32_t i = 0; i < n; ++i)
            (*tileMap->layers)[i] = newLayer(i);
        changed = true;
    }
    else
    {
        auto countNonEmpty = [](ScriptArrayOf<Layer*>* layers) {
            int32_t count = 0;
            for (Layer* layer : *layers)
                if (!Required(layer)->get_IsEmpty())
                    ++count;
            return count;
        };
        // Compared with the count after matching: with three filled layers, removing the settings
        // of one gives 2 against 3 and reports a change, while a mere reordering gives 3 against 3
        // and does not.
        const int32_t before = countNonEmpty(tileMap->layers);
        auto* matched = Sk2d::NewArray<Layer*>(n);
        for (int32_t i = 0; i < n; ++i)
        {
            const int32_t hash = Required((*data->tileMapLayers)[i])->hash;
            Layer* found = nullptr;
            // The first layer with the hash wins, so hashes must differ between settings; two
            // equal ones would share a single Layer object. An existing layer that no setting
            // names is left out of the new array.
            for (Layer* existing : *tileMap->layers)
                if (Required(existing)->hash == hash)
                {
                    found = existing;
                    break;
                }
            (*matched)[i] = found != nullptr ? found : newLayer(i);
        }
        tileMap->layers = matched;
        changed = countNonEmpty(matched) != before;
    }
    if (tileMap->colorChannel == nullptr)
        tileMap->colorChannel = ScriptNew<ColorChannel>(tileMap->width, tileMap->height, tileMap->partitionSizeX,
                                                        tileMap->partitionSizeY);
    return changed;
}

// Gives the plain grid corner of a cell, without the tile origin or the shift of isometric rows.
// With tiles of 2 by 1, cell (32, 3) lies at (64, 3).
SE::Vector3 BuilderUtil::GetTilePosition(sk2dTileMap* tileMap, int32_t x, int32_t y)
{
    const SE::Vector3 size = tileMap->data->tileSize;
    return SE::Vector3(static_cast<float>(x) * size.x, static_cast<float>(y) * size.y, 0.0f);
}

// The end values lie one step past the last cell and must be tested with !=, because the step can
// be negative. For TopRight with w 4 and h 3, x runs 3, 2, 1, 0 and stops at -1, and y runs 2, 1,
// 0 and stops at -1. A width or height of 0 makes start and end equal, so the loop does not run.
void BuilderUtil::GetLoopOrder(sk2dTileMapData::SortMethod sortMethod, int32_t w, int32_t h, int32_t* x0, int32_t* x1,
                               int32_t* dx, int32_t* y0, int32_t* y1, int32_t* dy)
{
    using Sort = sk2dTileMapData::SortMethod;
    const bool known = sortMethod == Sort::BottomLeft || sortMethod == Sort::TopLeft ||
                       sortMethod == Sort::BottomRight || sortMethod == Sort::TopRight;
    // An unknown method is logged and then handled like BottomLeft, since neither test below
    // matches it; the outputs are set in any case.
    if (!known)
        Sk2d::LogError("Unhandled sort method");
    const bool fromRight = sortMethod == Sort::BottomRight || sortMethod == Sort::TopRight;
    const bool fromTop = sortMethod == Sort::TopLeft || sortMethod == Sort::TopRight;
    *x0 = fromRight ? w - 1 : 0;
    *x1 = fromRight ? -1 : w;
    *dx = fromRight ? -1 : 1;
    *y0 = fromTop ? h - 1 : 0;
    *y1 = fromTop ? -1 : h;
    *dy = fromTop ? -1 : 1;
}

namespace
{
void PlaceChild(SE::Transform* child, SE::Transform* parent, SE::Vector3 localPosition)
{
    // The parent comes first because the local values that follow are relative to it.
    child->set_parent(parent);
    child->set_localPosition(localPosition);
    child->set_localRotation(SE::Quaternion::get_identity());
    child->set_localScale(SE::Vector3::get_one());
}
}

// Can be run again on a map that is already built: missing objects are made, existing ones are
// kept but placed and given their layer anew, so changed settings reach them too. layersActive
// holds the active states recorded for layers, which are put back outside edit mode.
void BuilderUtil::CreateRenderData(sk2dTileMap* tileMap, bool editMode,
                                   const std::vector<std::pair<Layer*, bool>>& layersActive)
{
    sk2dTileMapData* data = tileMap->data.operator->();
    if (!tileMap->renderData)
        tileMap->renderData = sk2dUtil::CreateGameObject(
            Sk2d::Text(Sk2d::UTF8(tileMap->get_gameObject()->get_name()) + " Render Data"));
    SE::Transform* renderTransform = tileMap->renderData->get_transform();
    renderTransform->set_position(tileMap->get_transform()->get_position());

    float depth = 0.0f;
    for (int32_t i = 0; i < Length(tileMap->layers); ++i)
    {
        Layer* layer = Required((*tileMap->layers)[i]);
        LayerInfo* info = Required((*data->tileMapLayers)[i]);
        // With fixed z each layer stands at its own -z; otherwise each z is the gap to the layer
        // before, and the first layer's z is ignored. For z values 5, 1 and 2 the depths are -5,
        // -1, -2 when fixed and 0, -1, -3 when not.
        if (data->layersFixedZ)
            depth = -info->z;
        else if (i != 0)
            depth -= info->z;

        // An empty layer loses its object in edit mode as well, and its chunks are not looked up
        // below.
        const bool noChunks = layer->get_IsEmpty();
        if (noChunks && layer->gameObject)
        {
            sk2dUtil::DestroyImmediate(layer->gameObject.Get());
            layer->gameObject = nullptr;
        }
        else if (!noChunks && !layer->gameObject)
        {
            layer->gameObject = sk2dUtil::CreateGameObject(Sk2d::Text(""));
            layer->gameObject->get_transform()->set_parent(renderTransform);
        }
        if (layer->gameObject)
        {
            SE::GameObject* layerObject = layer->gameObject.Get();
            // A layer without a recorded state keeps the one it has, and SetActive is called just
            // when the state differs.
            if (!editMode)
                for (const auto& [recorded, active] : layersActive)
                    if (recorded == layer && layerObject->get_activeSelf() != active)
                        layerObject->SetActive(active);
            layerObject->set_name(info->name);
            PlaceChild(layerObject->get_transform(), renderTransform, SE::Vector3(0.0f, 0.0f, depth));
            layerObject->set_layer(info->darevLayer);
        }

        int32_t x0, x1, dx, y0, y1, dy;
        GetLoopOrder(data->sortMethod, layer->numColumns, layer->numRows, &x0, &x1, &dx, &y0, &y1, &dy);
        // Each step in the loop order moves a chunk a millionth closer, so chunks of a layer never
        // share a depth and the sort method decides which lies in front.
        float chunkDepth = 0.0f;
        for (int32_t cy = y0; cy != y1; cy += dy)
            for (int32_t cx = x0; cx != x1; cx += dx)
            {
                SpriteChunk* chunk = noChunks ? nullptr : Required(layer->GetChunk(cx, cy));
                const bool empty = chunk == nullptr || chunk->get_IsEmpty();
                // Outside edit mode an empty chunk gives up its game data. In edit mode an empty
                // chunk of a filled layer still gets an object.
                if (empty && !editMode)
                {
                    if (chunk != nullptr && chunk->get_HasGameData())
                        chunk->DestroyGameData(tileMap);
                }
                else if (chunk != nullptr && !chunk->gameObject)
                {
                    // The row comes before the column: the chunk at cx 2, cy 1 is named "Chunk 1
                    // 2".
                    const std::string name = "Chunk " + std::to_string(cy) + " " + std::to_string(cx);
                    SE::GameObject* chunkObject = sk2dUtil::CreateGameObject(Sk2d::Text(name));
                    // The layer's object exists here, because a non-null chunk means the layer is
                    // not empty and its object was made above if missing.
                    chunkObject->get_transform()->set_parent(layer->gameObject->get_transform());
                    SE::MeshFilter* filter = sk2dUtil::AddComponent<SE::MeshFilter>(chunkObject);
                    sk2dUtil::AddComponent<SE::MeshRenderer>(chunkObject);
                    chunk->gameObject = chunkObject;
                    chunk->mesh = sk2dUtil::CreateMesh();
                    filter->set_sharedMesh(chunk->mesh.Get());
                }
                if (chunk != nullptr && chunk->gameObject)
                {
                    // GetTilePosition counts in tiles, so chunk numbers are scaled first: with a
                    // partition of 32, chunk 1 starts at tile 32.
                    const SE::Vector3 position =
                        GetTilePosition(tileMap, cx * tileMap->partitionSizeX, cy * tileMap->partitionSizeY);
                    PlaceChild(chunk->gameObject->get_transform(), layer->gameObject->get_transform(),
                               SE::Vector3(position.x, position.y, chunkDepth));
                    chunk->gameObject->set_layer(info->darevLayer);
                    if (editMode)
                        chunk->DestroyColliderData(tileMap);
                }
                // Lowered for skipped chunks too, so a chunk's depth depends on its place in the
                // order and does not move when a neighbour is filled or emptied.
                chunkDepth -= 0.000001f;
            }
    }
}

// Searches the map's list from the start for each call and returns the first match. The entry's
// object may be gone by now, so callers test the result as they would a null.
SE::GameObject* BuilderUtil::GetExistingTilePrefabInstance(sk2dTileMap* tileMap, int32_t tileX, int32_t tileY,
                                                           int32_t tileLayer)
{
    auto* list = Required(tileMap->tilePrefabsList);
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        TilemapPrefabInstance* entry = Required((*list)[i]);
        if (entry->x == tileX && entry->y == tileY && entry->layer == tileLayer)
            return entry->instance.Get();
    }
    return nullptr;
}

void BuilderUtil::SpawnPrefabsForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY,
                                       int32_t layer, std::vector<int32_t>& prefabCounts)
{
    sk2dTileMapData* data = tileMap->data.operator->();
    const float shift = TileRowShift(tileMap);
    SE::Transform* parent = Required(chunk->gameObject.operator->())->get_transform();
    for (int32_t y = 0; y < tileMap->partitionSizeY; ++y)
        for (int32_t x = 0; x < tileMap->partitionSizeX; ++x)
        {
            // Cells are stored row by row: with a partition 32 wide, the cell at x 3, y 2 has
            // index 67.
            const int32_t raw = At(chunk->spriteIds, y * tileMap->partitionSizeX + x);
            const int32_t id = GetTileFromRawTile(raw);
            if (id < 0 || id >= Length(data->tilePrefabs))
                continue;
            SE::GameObject* prefab = (*data->tilePrefabs)[id];
            if (!SE::Object::op_Implicit(prefab))
                continue;
            // Counted for reused instances too, across the chunks of one SpawnPrefabs run, so a
            // new instance is numbered by its place among the tiles visited. Reused instances keep
            // their names.
            ++prefabCounts[id];
            SE::GameObject* instance = GetExistingTilePrefabInstance(tileMap, baseX + x, baseY + y, layer);
            const bool made = !SE::Object::op_Implicit(instance);
            if (made)
                instance = ScriptViewAs<SE::GameObject>(
                    SE::Object::Instantiate(prefab, SE::Vector3::get_zero(), SE::Quaternion::get_identity()));
            if (!SE::Object::op_Implicit(instance))
                continue;
            // Odd and even go by the map's row, not the chunk's: with a partition 5 high, row 0 of
            // the second chunk is map row 5 and is shifted.
            const float s = ((baseY + y) & 1) != 0 ? shift : 0.0f;
            SE::Vector3 position(data->tileSize.x * (static_cast<float>(x) + s), data->tileSize.y * static_cast<float>(y),
                                 0.0f);
            TileInfo* info = data->GetTileInfoForSprite(id);
            if (info != nullptr && info->enablePrefabOffset)
                position = position + prefab->get_transform()->get_position();
            if (made)
                instance->set_name(Sk2d::Text(Sk2d::UTF8(prefab->get_name()) + " " + std::to_string(prefabCounts[id])));
            // Parent first, then the position, which is relative to the chunk's object.
            sk2dUtil::SetTransformParent(instance->get_transform(), parent);
            instance->get_transform()->set_localPosition(position);
            // The four lists grow together, so one index describes one instance in all of them; a
            // cell whose instance could not be made adds to none.
            TilePrefabsX->Add(baseX + x);
            TilePrefabsY->Add(baseY + y);
            TilePrefabsLayer->Add(layer);
            TilePrefabsInstance->Add(instance);
        }
}

void BuilderUtil::SpawnPrefabs(sk2dTileMap* tileMap, bool forceBuild)
{
    TilePrefabsX = ScriptNew<IntList>();
    TilePrefabsY = ScriptNew<IntList>();
    TilePrefabsLayer = ScriptNew<IntList>();
    TilePrefabsInstance = ScriptNew<GameObjectList>();
    sk2dTileMapData* data = tileMap->data.operator->();
    std::vector<int32_t> counts(static_cast<size_t>(Length(data->tilePrefabs)), 0);
    for (int32_t i = 0; i < Length(tileMap->layers); ++i)
    {
        Layer* layer = Required((*tileMap->layers)[i]);
        if (layer->get_IsEmpty() || Required((*data->tileMapLayers)[i])->skipMeshGeneration)
            continue;
        for (int32_t cy = 0; cy < layer->numRows; ++cy)
            for (int32_t cx = 0; cx < layer->numColumns; ++cx)
            {
                SpriteChunk* chunk = Required(layer->GetChunk(cx, cy));
                // Unchanged chunks are passed over unless the build is forced, so the lists then
                // hold the instances of rebuilt chunks and not of the whole map.
                if (!chunk->get_IsEmpty() && (forceBuild || chunk->dirty))
                    SpawnPrefabsForChunk(tileMap, chunk, cx * layer->divX, cy * layer->divY, i, counts);
            }
    }
}

// Keeps an entry when its instance still hangs under a chunk, or when its cell still holds a tile
// that has a prefab. Other entries leave the list. Without render data or layers nothing is
// touched.
void BuilderUtil::HideTileMapPrefabs(sk2dTileMap* tileMap)
{
    if (!tileMap->renderData || tileMap->layers == nullptr)
        return;
    if (!tileMap->prefabsRoot)
    {
        tileMap->prefabsRoot = sk2dUtil::CreateGameObject(Sk2d::Text("Prefabs"));
        PlaceChild(tileMap->prefabsRoot->get_transform(), tileMap->renderData->get_transform(), SE::Vector3::get_zero());
    }
    auto* list = Required(tileMap->tilePrefabsList);
    std::vector<bool> marked(static_cast<size_t>(list->Count()), false);
    for (Layer* layer : *tileMap->layers)
        for (SpriteChunk* chunk : *Required(Required(layer)->spriteChannel)->chunks)
        {
            if (!Required(chunk)->gameObject)
                continue;
            SE::Transform* chunkTransform = chunk->gameObject->get_transform();
            for (int32_t c = 0; c < chunkTransform->get_childCount(); ++c)
            {
                SE::GameObject* child = chunkTransform->GetChild(c)->get_gameObject();
                for (int32_t i = 0; i < list->Count(); ++i)
                    if ((*list)[i]->instance == SE::ObjectRef<SE::GameObject>(child))
                    {
                        marked[static_cast<size_t>(i)] = true;
                        break;
                    }
            }
        }
    sk2dTileMapData* data = tileMap->data.operator->();
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        TilemapPrefabInstance* entry = (*list)[i];
        // Entries outside the map cannot be looked up, so they stay unmarked: with a width of 64,
        // the last valid x is 63.
        if (marked[static_cast<size_t>(i)] || entry->x < 0 || entry->x >= tileMap->width || entry->y < 0 ||
            entry->y >= tileMap->height)
            continue;
        const int32_t id = entry->layer >= 0 && entry->layer < Length(tileMap->layers)
                               ? Required((*tileMap->layers)[entry->layer])->GetTile(entry->x, entry->y)
                               : -1;
        if (id >= 0 && id < Length(data->tilePrefabs) && SE::Object::op_Implicit((*data->tilePrefabs)[id]))
            marked[static_cast<size_t>(i)] = true;
    }
    auto* kept = ScriptNew<System::Collections::Generic::List<TilemapPrefabInstance*>>();
    for (int32_t i = 0; i < list->Count(); ++i)
        if (marked[static_cast<size_t>(i)])
        {
            kept->Add((*list)[i]);
            // Moved after the walk over the chunks' children has ended; moving them during it
            // would shift the child indices and skip some. An entry whose object is gone stays in
            // the list but has nothing to move.
            if ((*list)[i]->instance)
                sk2dUtil::SetTransformParent((*list)[i]->instance->get_transform(), tileMap->prefabsRoot->get_transform());
        }
    tileMap->tilePrefabsList = kept;
}

SCRIPT_MEMBERS(BuilderUtil)
{
    SCRIPT_STATIC_FIELD(TilePrefabsX).Private();
    SCRIPT_STATIC_FIELD(TilePrefabsY).Private();
    SCRIPT_STATIC_FIELD(TilePrefabsLayer).Private();
    SCRIPT_STATIC_FIELD(TilePrefabsInstance).Private();
    SCRIPT_METHOD(GetTileFromRawTile);
    SCRIPT_METHOD(IsRawTileFlagSet);
}
