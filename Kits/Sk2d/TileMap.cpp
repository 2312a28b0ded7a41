/*
 * Converts between world positions and tiles, passes tile reads and edits on to the layers, and
 * turns the layers into render meshes, colliders and prefab instances. The setters change layer
 * data without calling Build, which does the work of producing objects. Build compares the sprite
 * collection's build key with the one stored by the last build, and a difference forces a full
 * rebuild. Awake uses the same key to decide whether the saved objects can be kept. In edit mode
 * colliders and prefabs are left out, and EndEditMode makes up for that with a forced build.
 */
#include "Kits/Sk2d/TileMap.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Kits/Sk2d/Sk2dUtil.h"
#include "Kits/Sk2d/TileMap/BuilderUtil.h"
#include "Kits/Sk2d/TileMap/ColliderBuilder3D.h"
#include "Kits/Sk2d/TileMap/RenderMeshBuilder.h"
#include "ScriptEngine/Values/Matrix4x4.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;

// The default partitions of 32 divide the 128 x 128 map into 4 x 4 chunks. layers and colorChannel
// start null, which is why several methods test for that.
sk2dTileMap::sk2dTileMap()
    : editorDataGUID(Sk2d::Text("")), spriteCollectionKey(0), width(128), height(128), partitionSizeX(32),
      partitionSizeY(32), layers(nullptr), colorChannel(nullptr),
      tilePrefabsList(ScriptNew<System::Collections::Generic::List<TilemapPrefabInstance*>>()), _inEditMode(false),
      serializedMeshPath(nullptr)
{
}

sk2dSpriteCollectionData* sk2dTileMap::get_SpriteCollectionInst()
{
    return spriteCollection ? spriteCollection->get_inst() : nullptr;
}

void sk2dTileMap::GetTilePrefabsListItem(int32_t index, int32_t* x, int32_t* y, int32_t* layer, SE::GameObject** instance)
{
    auto* list = Required(tilePrefabsList);
    // Negative and past-the-end indexes raise here, before any of the four outputs is written.
    if (index < 0 || index >= list->Count())
        ScriptRuntime::RaiseIndexOutOfRange();
    TilemapPrefabInstance* entry = Required((*list)[index]);
    *x = entry->x;
    *y = entry->y;
    *layer = entry->layer;
    *instance = entry->instance.Get();
}

// The lists are parallel and instances sets the length: extra coordinates are ignored, while 3
// instances with 2 x values raise at index 2. The member is replaced after the loop, so a failure
// part way leaves the previous list in place.
void sk2dTileMap::SetTilePrefabsList(System::Collections::Generic::List<int32_t>* xs,
                                     System::Collections::Generic::List<int32_t>* ys,
                                     System::Collections::Generic::List<int32_t>* layerList,
                                     System::Collections::Generic::List<SE::GameObject*>* instances)
{
    auto* list = ScriptNew<System::Collections::Generic::List<TilemapPrefabInstance*>>();
    for (int32_t i = 0; i < Required(instances)->Count(); ++i)
    {
        auto* entry = ScriptNew<TilemapPrefabInstance>();
        if (i >= Required(xs)->Count() || i >= Required(ys)->Count() || i >= Required(layerList)->Count())
            ScriptRuntime::RaiseIndexOutOfRange();
        entry->x = (*xs)[i];
        entry->y = (*ys)[i];
        entry->layer = (*layerList)[i];
        entry->instance = (*instances)[i];
        list->Add(entry);
    }
    tilePrefabsList = list;
}

// A missing layer gives -1, the same value ClearTile stores for an empty cell, so callers cannot
// tell the two apart. The column and row are passed on without a check here.
int32_t sk2dTileMap::GetTile(int32_t x, int32_t y, int32_t layer)
{
    return LayerInRange(layer) ? Required((*layers)[layer])->GetTile(x, y) : -1;
}

sk2dTileFlags sk2dTileMap::GetTileFlags(int32_t x, int32_t y, int32_t layer)
{
    return LayerInRange(layer) ? Required((*layers)[layer])->GetTileFlags(x, y) : sk2dTileFlags::None;
}

void sk2dTileMap::SetTile(int32_t x, int32_t y, int32_t layer, int32_t tile)
{
    if (LayerInRange(layer))
        Required((*layers)[layer])->SetTile(x, y, tile);
}

void sk2dTileMap::SetTileFlags(int32_t x, int32_t y, int32_t layer, sk2dTileFlags flags)
{
    if (LayerInRange(layer))
        Required((*layers)[layer])->SetTileFlags(x, y, flags);
}

void sk2dTileMap::ClearTile(int32_t x, int32_t y, int32_t layer)
{
    if (LayerInRange(layer))
        Required((*layers)[layer])->SetTile(x, y, -1);
}

SE::Vector3 sk2dTileMap::GetTilePosition(int32_t x, int32_t y)
{
    sk2dTileMapData* settings = data.operator->();
    // Odd isometric rows sit half a tile to the right. With tile size 2 x 0.5 and origin 0, tile
    // (0, 1) starts at local x 2 x 0.5 = 1 and y 0.5; on a rectangular map x would be 0.
    const float s = settings->tileType == sk2dTileMapData::TileType::Isometric && (y & 1) != 0 ? 0.5f : 0.0f;
    const SE::Vector3 local(settings->tileOrigin.x + settings->tileSize.x * (static_cast<float>(x) + s),
                            settings->tileOrigin.y + settings->tileSize.y * static_cast<float>(y), 0.0f);
    return get_transform()->get_localToWorldMatrix().MultiplyPoint(local);
}

// Rectangular maps yield fractional coordinates, isometric ones whole numbers. The result says
// whether the point is on the map, and the outputs are written even when it is not.
bool sk2dTileMap::GetTileFracAtPosition(SE::Vector3 position, float* x, float* y)
{
    sk2dTileMapData* settings = data.operator->();
    const SE::Vector3 local = get_transform()->get_worldToLocalMatrix().MultiplyPoint(position);
    const SE::Vector3 size = settings->tileSize;
    const SE::Vector3 origin = settings->tileOrigin;
    *x = 0.0f;
    *y = 0.0f;
    switch (settings->tileType)
    {
    case sk2dTileMapData::TileType::Rectangular:
        *x = (local.x - origin.x) / size.x;
        *y = (local.y - origin.y) / size.y;
        break;
    case sk2dTileMapData::TileType::Isometric:
    {
        if (size.x == 0.0f)
            return false;
        // Angle of a diamond's edge, which rises one row step over half a tile width. The corner
        // tests below compare against it to see whether the point has left the diamond for a
        // neighbour.
        const float slope = std::atan2(size.y, size.x * 0.5f);
        const float fx = (local.x - origin.x) / size.x;
        const float fy = (local.y - origin.y) / size.y;
        // A diamond is two row steps high, so rows are handled in pairs: k is the pair, and ry and
        // rx are the position inside its cell. With size 2 x 0.5 and origin 0, local point (1.8,
        // 0.9) gives k 0, rx 0.9 and ry 0.9.
        const float k = std::trunc(fy * 0.5f);
        const float ry = fy * 0.5f - k;
        const float rx = std::fmod(fx, 1.0f);
        float tileX = std::trunc(fx);
        float tileY = 2.0f * k;
        if (rx > 0.5f)
        {
            // Beyond the upper right edge lies the odd row above, in the same column because that
            // row is shifted right. For rx 0.9 and ry 0.9 the angle is atan2(0.1, 0.8), about
            // 0.12, below the slope of 0.46, so the tile is (0, 1).
            if (ry > 0.5f && std::atan2(1.0f - ry, (rx - 0.5f) * 2.0f) < slope)
                tileY = 2.0f * k + 1.0f;
            else if (ry < 0.5f && std::atan2(ry, (rx - 0.5f) * 2.0f) < slope)
                tileY = 2.0f * k - 1.0f;
        }
        else if (rx < 0.5f)
        {
            // On the left side the neighbouring odd row belongs to the previous column, so both
            // coordinates change. Local point (2.2, 1.1) gives column 1, k 1, rx 0.1 and ry 0.1;
            // the lower left test then moves it from (1, 2) to (0, 1).
            if (ry > 0.5f && std::atan2(ry - 0.5f, rx * 2.0f) > slope)
            {
                tileY = 2.0f * k + 1.0f;
                tileX -= 1.0f;
            }
            if (ry < 0.5f && std::atan2(ry, (0.5f - rx) * 2.0f) < slope)
            {
                tileY -= 1.0f;
                tileX -= 1.0f;
            }
        }
        *x = tileX;
        *y = tileY;
        break;
    }
    default:
        return false;
    }
    // The upper bounds are exclusive: at width 128, 127.9 is on the map and 128 is not. This also
    // rejects a neighbour step that ended in row or column -1.
    return *x >= 0.0f && *x < static_cast<float>(width) && *y >= 0.0f && *y < static_cast<float>(height);
}

// Callers must check the result before using x and y. The range test ran on the fractions, and the
// casts drop them: -0.5 becomes 0, which looks like a valid column although the result is false.
bool sk2dTileMap::GetTileAtPosition(SE::Vector3 position, int32_t* x, int32_t* y)
{
    float fx = 0.0f;
    float fy = 0.0f;
    const bool onMap = GetTileFracAtPosition(position, &fx, &fy);
    *x = static_cast<int32_t>(fx);
    *y = static_cast<int32_t>(fy);
    return onMap;
}

int32_t sk2dTileMap::GetTileIdAtPosition(SE::Vector3 position, int32_t layer)
{
    if (!LayerInRange(layer))
        return -1;
    int32_t x = 0;
    int32_t y = 0;
    if (!GetTileAtPosition(position, &x, &y))
        return -1;
    return (*layers)[layer]->GetTile(x, y);
}

SE::Color sk2dTileMap::GetInterpolatedColorAtPosition(SE::Vector3 position)
{
    const SE::Vector3 local = get_transform()->get_worldToLocalMatrix().MultiplyPoint(position);
    // Without stored colours the answer is white, whereas a point off the map or in an empty chunk
    // gets the channel's clear colour.
    if (colorChannel == nullptr || colorChannel->get_IsEmpty())
        return SE::Color::get_white();
    sk2dTileMapData* settings = data.operator->();
    const SE::Vector3 size = settings->tileSize;
    const SE::Vector3 origin = settings->tileOrigin;
    const int32_t tx = static_cast<int32_t>((local.x - origin.x) / size.x);
    const int32_t ty = static_cast<int32_t>((local.y - origin.y) / size.y);
    if (tx < 0 || tx >= width || ty < 0 || ty >= height)
        return colorChannel->clearColor;
    int32_t offset = 0;
    ColorChunk* chunk = Required(colorChannel->FindChunkAndCoordinate(tx, ty, &offset));
    if (chunk->get_Empty())
        return colorChannel->clearColor;
    // Colours belong to tile corners, so a chunk row holds one more entry than it has tiles, and
    // the last tile finds its right corners in the same chunk. With partitions of 32 the stride is
    // 33, and offset 5 reads entries 5, 6, 38 and 39.
    const int32_t stride = partitionSizeX + 1;
    const SE::Color c00 = At(chunk->colors, offset);
    const SE::Color c10 = At(chunk->colors, offset + 1);
    const SE::Color c01 = At(chunk->colors, offset + stride);
    const SE::Color c11 = At(chunk->colors, offset + stride + 1);
    // Position inside the tile from 0 to 1: with size 1.5 and origin 0, local x 3.6 is tile 2 and
    // (3.6 - 3) / 1.5 = 0.4. The blend runs along x on both edges first, then along y.
    const float fx = (local.x - (static_cast<float>(tx) * size.x + origin.x)) / size.x;
    const float fy = (local.y - (static_cast<float>(ty) * size.y + origin.y)) / size.y;
    return SE::Color::Lerp(SE::Color::Lerp(c00, c10, fx), SE::Color::Lerp(c01, c11, fx), fy);
}

bool sk2dTileMap::UsesSpriteCollection(sk2dSpriteCollectionData* collection)
{
    if (!spriteCollection)
        return false;
    SE::ObjectRef<sk2dSpriteCollectionData> asked(collection);
    // A collection may be named directly or through the instance it resolves to, so either one
    // counts as a match.
    return asked == spriteCollection || asked == SE::ObjectRef<sk2dSpriteCollectionData>(spriteCollection->get_inst());
}

void sk2dTileMap::Build(BuildFlags buildFlags)
{
    if (!data || !spriteCollection)
        return;
    sk2dSpriteCollectionData* collection = get_SpriteCollectionInst();
    const int32_t definitionCount = Length(Required(collection)->spriteDefinitions);
    ScriptArrayOf<SE::GameObject*>* prefabs = data->tilePrefabs;
    // Keeps one prefab slot per sprite definition. Going from 3 to 5 definitions copies the three
    // old entries, and going from 5 to 3 drops the last two. The new array goes into the settings
    // object, so it is seen wherever those settings are used.
    if (prefabs == nullptr || prefabs->GetLength() != definitionCount)
    {
        auto* sized = Sk2d::NewArray<SE::GameObject*>(definitionCount);
        for (int32_t i = 0; prefabs != nullptr && i < definitionCount && i < prefabs->GetLength(); ++i)
            (*sized)[i] = (*prefabs)[i];
        data->tilePrefabs = sized;
    }
    // Runs before the first use of layers, which the constructor leaves null and the loops below
    // do not test.
    BuilderUtil::InitDataStore(this);
    if (collection != nullptr)
        collection->InitMaterialIds();
    // A changed collection forces a rebuild even with default flags: a stored key of 4 against a
    // collection key of 5 is enough.
    const bool forceBuild = (static_cast<int32_t>(buildFlags) & static_cast<int32_t>(BuildFlags::ForceBuild)) != 0 ||
                            (collection != nullptr && collection->buildKey != spriteCollectionKey);

    // Records which layer objects are switched on before anything is cleared or rebuilt. Layers
    // without an object yet are left out.
    std::vector<std::pair<Layer*, bool>> layersActive;
    for (Layer* layer : *layers)
        if (Required(layer)->gameObject)
            layersActive.emplace_back(layer, layer->gameObject->get_activeSelf());

    if (forceBuild)
        ClearSpawnedInstances();
    BuilderUtil::CreateRenderData(this, _inEditMode, layersActive);
    RenderMeshBuilder::Build(this, _inEditMode, forceBuild);
    if (!_inEditMode)
    {
        // The first valid sprite definition picks the physics engine for the whole map; without
        // one the 3D builder is used.
        sk2dSpriteDefinition* first = collection->get_FirstValidDefinition();
        if (first != nullptr && first->physicsEngine == PhysicsEngine::Physics2D)
            ColliderBuilder2D::Build(this, forceBuild);
        else
            ColliderBuilder3D::Build(this, forceBuild);
        BuilderUtil::SpawnPrefabs(this, forceBuild);
        // The list holds exactly the instances this build placed.
        SetTilePrefabsList(BuilderUtil::TilePrefabsX, BuilderUtil::TilePrefabsY, BuilderUtil::TilePrefabsLayer,
                           BuilderUtil::TilePrefabsInstance);
    }
    // Dirty flags are cleared after the builders have run, so changes are still marked while they
    // work.
    for (Layer* layer : *layers)
        layer->ClearDirtyFlag();
    if (colorChannel != nullptr && !colorChannel->get_IsEmpty())
        colorChannel->ClearDirtyFlag();
    // Stored last, so a build that stops part way on a key mismatch is forced again next time.
    if (collection != nullptr)
        spriteCollectionKey = collection->buildKey;
}

void sk2dTileMap::EndEditMode()
{
    // Must be cleared before Build, which reads it to decide whether to make colliders and
    // prefabs. The prefab root is destroyed after the build, so it still exists while the build
    // runs.
    _inEditMode = false;
    SetPrefabsRootActive(true);
    Build(BuildFlags::ForceBuild);
    if (prefabsRoot)
    {
        sk2dUtil::DestroyImmediate(prefabsRoot.Get());
        prefabsRoot = nullptr;
    }
}

void sk2dTileMap::SetPrefabsRootActive(bool active)
{
    if (prefabsRoot)
        sk2dUtil::SetActive(prefabsRoot.Get(), active);
}

void sk2dTileMap::ClearSpawnedInstances()
{
    if (layers == nullptr)
        return;
    BuilderUtil::HideTileMapPrefabs(this);
    for (Layer* layer : *layers)
        for (SpriteChunk* chunk : *Required(Required(layer)->spriteChannel)->chunks)
        {
            if (!Required(chunk)->gameObject)
                continue;
            SE::Transform* chunkTransform = chunk->gameObject->get_transform();
            // Children are collected first because destroying them while counting up would shift
            // the rest: with three, removing child 0 moves child 1 into its place, and the loop
            // would step over it.
            std::vector<SE::GameObject*> children;
            for (int32_t c = 0; c < chunkTransform->get_childCount(); ++c)
                children.push_back(chunkTransform->GetChild(c)->get_gameObject());
            for (SE::GameObject* child : children)
                sk2dUtil::DestroyImmediate(child);
        }
}

void sk2dTileMap::Awake()
{
    sk2dSpriteCollectionData* collection = get_SpriteCollectionInst();
    // No collection counts as a match, as there is nothing to build from. A collection that needs
    // its own material instance is a mismatch even when the keys agree.
    const bool matches =
        collection == nullptr || (collection->buildKey == spriteCollectionKey && !collection->needMaterialInstance);
    if (_inEditMode)
    {
        Sk2d::LogError("Tilemap " + Sk2d::UTF8(get_gameObject()->get_name()) +
                       " is still in edit mode. Please fix.Building overhead will be significant.");
        // Already ends in a forced build, so the other cases are alternatives to this one.
        EndEditMode();
    }
    else if (!matches)
    {
        Build(BuildFlags::ForceBuild);
    }
    else if (spriteCollection && data && !renderData)
    {
        // The keys agree here but the render objects are missing, so they have to be made again.
        Build(BuildFlags::ForceBuild);
    }
}

void sk2dTileMap::OnDestroy()
{
    // Layers release their data before the render root goes. Null entries are skipped, so a partly
    // set up map can be destroyed too.
    if (layers != nullptr)
        for (Layer* layer : *layers)
            if (layer != nullptr)
                layer->DestroyGameData(this);
    if (renderData)
        sk2dUtil::DestroyImmediate(renderData.Get());
}

SCRIPT_ENUM_MEMBERS(sk2dTileMap::BuildFlags)
{
    SCRIPT_ENUM_MEMBER(Default);
    SCRIPT_ENUM_MEMBER(EditMode);
    SCRIPT_ENUM_MEMBER(ForceBuild);
}

SCRIPT_MEMBERS(sk2dTileMap)
{
    builder.Interface<ISpriteCollectionForceBuild>();
    SCRIPT_FIELD(editorDataGUID);
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(renderData);
    // Private to scripts but still stored with the object, as are the other fields marked this
    // way.
    SCRIPT_FIELD(spriteCollection).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(spriteCollectionKey).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(partitionSizeX);
    SCRIPT_FIELD(partitionSizeY);
    SCRIPT_FIELD(layers).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(colorChannel).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(prefabsRoot).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(tilePrefabsList).Private().Attribute<SE::SerializeField>();
    // Being stored, this can still be true when a map is loaded, which is the case Awake handles
    // first.
    SCRIPT_FIELD(_inEditMode).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(serializedMeshPath);
    SCRIPT_METHOD(UsesSpriteCollection);
    // Build has an overload taking flags, so its bare name would be ambiguous as a method pointer;
    // the casts select the forms without arguments.
    builder.Method<static_cast<void (sk2dTileMap::*)()>(&sk2dTileMap::ForceBuild)>("ForceBuild");
    builder.Method<static_cast<void (sk2dTileMap::*)()>(&sk2dTileMap::Build)>("Build");
    SCRIPT_METHOD(GetTile);
    SCRIPT_METHOD(SetTile);
    SCRIPT_METHOD(ClearTile);
    SCRIPT_METHOD(GetTilePosition);
    SCRIPT_METHOD(GetInterpolatedColorAtPosition);
    SCRIPT_METHOD(EndEditMode);
    SCRIPT_METHOD(SetPrefabsRootActive);
    SCRIPT_METHOD(ClearSpawnedInstances);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
}
