/*
 * Checks the tile map's stored data without building any meshes: tile cells and their flags,
 * corner colours, layer and tile settings, and the conversion between positions and cells. Cells
 * and colours live in chunks, so many tests compare what the map's methods return with the raw
 * arrays underneath. Reads and refused writes must leave those chunks unallocated. Layers and the
 * colour channel exist only after the data store has been initialised, which the fixture does for
 * each map.
 */
#include <cstdint>
#include <string>

#include "Kits/Sk2d/TileMap.h"
#include "Kits/Sk2d/TileMap/BuilderUtil.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;
using Sk2d::At;

namespace
{
class TileMapDataTest : public Sk2dTest
{
protected:
    // Sizes and settings are assigned before InitDataStore, which lays out the chunks from them.
    // No layers are listed, so the map gets the single default layer.
    sk2dTileMap* NewMap(int32_t width, int32_t height, int32_t division)
    {
        sk2dTileMap* map = NewGameObject("Map")->AddComponent<sk2dTileMap>();
        map->width = width;
        map->height = height;
        map->partitionSizeX = division;
        map->partitionSizeY = division;
        auto* settings = SE::ScriptableObject::CreateInstance<sk2dTileMapData>();
        m_ObjectIDs.push_back(settings->GetInstanceID());
        settings->tileSize = SE::Vector3(1.0f, 1.0f, 0.0f);
        map->data = settings;
        BuilderUtil::InitDataStore(map);
        return map;
    }
};

TEST_F(TileMapDataTest, CellsAddressTheirChunkAndOffset)
{
    sk2dTileMap* map = NewMap(100, 70, 32);
    Layer* layer = (*map->layers)[0];
    // Partial chunks count as whole ones: 100 / 32 gives 4 columns and 70 / 32 gives 3 rows.
    EXPECT_EQ(layer->numColumns, 4);
    EXPECT_EQ(layer->numRows, 3);
    int32_t offset = 0;
    SpriteChunk* chunk = layer->FindChunkAndCoordinate(99, 69, &offset);
    EXPECT_EQ(chunk, layer->GetChunk(3, 2));
    // Cell (99, 69) is (3, 5) within chunk (3, 2), so its offset is 5 x 32 + 3 = 163.
    EXPECT_EQ(offset, 163);

    EXPECT_EQ(map->GetTile(99, 69, 0), -1);
    EXPECT_TRUE(chunk->get_IsEmpty()) << "reading leaves the chunk without cells";
    EXPECT_EQ(map->GetTile(0, 0, 1), -1) << "a layer outside the map";
    // Writing to a layer that does not exist is ignored and raises nothing, unlike a cell outside
    // the grid.
    map->SetTile(0, 0, 1, 3);
    map->SetTile(99, 69, 0, 4);
    EXPECT_EQ(At(chunk->spriteIds, offset), 4);
    EXPECT_TRUE(chunk->dirty);
}

TEST_F(TileMapDataTest, TileWritesKeepTheFlagsOfANonEmptyCell)
{
    sk2dTileMap* map = NewMap(8, 8, 4);
    Layer* layer = (*map->layers)[0];
    map->SetTile(1, 2, 0, 5);
    EXPECT_EQ(layer->GetRawTile(1, 2), 5);
    map->SetTileFlags(1, 2, 0, sk2dTileFlags::FlipX);
    // A raw cell keeps the tile in its low 24 bits and the flags above them, so tile 5 mirrored in
    // x is 0x01000005.
    EXPECT_EQ(layer->GetRawTile(1, 2), 0x01000005);
    map->SetTile(1, 2, 0, 7);
    EXPECT_EQ(layer->GetRawTile(1, 2), 0x01000007);
    EXPECT_EQ(map->GetTile(1, 2, 0), 7);
    EXPECT_EQ(map->GetTileFlags(1, 2, 0), sk2dTileFlags::FlipX);
    map->ClearTile(1, 2, 0);
    EXPECT_EQ(layer->GetRawTile(1, 2), -1);
    // An empty cell is -1, with every flag bit set, yet it must read as having no flags, and
    // setting a flag must leave it at -1.
    EXPECT_EQ(map->GetTileFlags(1, 2, 0), sk2dTileFlags::None);
    map->SetTileFlags(1, 2, 0, sk2dTileFlags::FlipY);
    EXPECT_EQ(layer->GetRawTile(1, 2), -1);

    int32_t raw = -1;
    BuilderUtil::SetRawTileFlag(&raw, sk2dTileFlags::FlipX, true);
    EXPECT_EQ(raw, -1);
    raw = 0x05000001;
    // The mask covers two bits, of which 0x05000001 has one set. Both end up clear and the third
    // flag stays; a plain exclusive or would give 0x06000001.
    BuilderUtil::InvertRawTileFlag(&raw, static_cast<sk2dTileFlags>(0x03000000));
    EXPECT_EQ(raw, 0x04000001) << "any of the bits set clears them all";
}

// Truncating division would put these on another cell or corner of the arrays: (-1, 1) on the
// last column of row 0, (8, 0) on the first cell of the next chunk row.
TEST_F(TileMapDataTest, CellsAndCornersOffTheChunkGridRaiseAndChangeNothing)
{
    const std::string outOfRange = "IndexOutOfRangeException: Array index is out of range.";
    sk2dTileMap* map = NewMap(8, 8, 4);
    Layer* layer = (*map->layers)[0];
    ColorChannel* colors = map->colorChannel;
    struct Case
    {
        int32_t x, y;
    };
    for (const Case& c : {Case{-1, 1}, Case{8, 0}, Case{0, 8}, Case{3, -1}, Case{INT32_MIN, 0}})
    {
        EXPECT_EQ(Raised([&] { map->SetTile(c.x, c.y, 0, 9); }), outOfRange) << c.x << "," << c.y;
        EXPECT_EQ(Raised([&] { map->GetTile(c.x, c.y, 0); }), outOfRange) << c.x << "," << c.y;
    }
    // The refused writes must not have allocated cells in any of the four chunks.
    for (int32_t chunk = 0; chunk < 4; ++chunk)
        EXPECT_TRUE((*layer->spriteChannel->chunks)[chunk]->get_IsEmpty()) << "chunk " << chunk;
    map->SetTile(7, 7, 0, 2);
    EXPECT_EQ(map->GetTile(7, 7, 0), 2) << "the last cell of the grid";

    // Eight cells have nine corners a side, 0 to 8, so 8 is valid for a colour though not for a
    // tile, and 9 is refused.
    for (const Case& c : {Case{-1, 5}, Case{9, 0}, Case{0, 9}, Case{2, -1}})
        EXPECT_EQ(Raised([&] { colors->SetColor(c.x, c.y, SE::Color(0.0f, 0.0f, 0.0f, 1.0f)); }), outOfRange)
            << c.x << "," << c.y;
    EXPECT_TRUE(colors->get_IsEmpty()) << "a refused corner makes no chunks";
    colors->SetColor(8, 8, SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(colors->GetColor(8, 8), SE::Color(0.0f, 0.0f, 0.0f, 1.0f)) << "the far corner of the grid";
    EXPECT_EQ(colors->get_NumActiveChunks(), 1);
    EXPECT_EQ(Raised([&] { colors->GetColor(9, 0); }), outOfRange);
}

TEST_F(TileMapDataTest, CornerColoursLandInEveryChunkHoldingTheCorner)
{
    struct Case
    {
        int32_t x, y;
        std::vector<std::pair<int32_t, int32_t>> writes; // (chunk index, offset)
    };
    // A colour chunk stores 33 x 33 corners, and chunks repeat the corners they share. Corner (32,
    // 0) is the last of row 0 in chunk 0, offset 32, and the first in chunk 1, offset 0; (32, 32)
    // is held by all four chunks.
    const std::vector<Case> cases = {
        {32, 0, {{0, 32}, {1, 0}}},
        {32, 32, {{0, 32 + 33 * 32}, {1, 33 * 32}, {2, 32}, {3, 0}}},
        {64, 64, {{3, 32 + 33 * 32}}},
    };
    for (const Case& c : cases)
    {
        sk2dTileMap* map = NewMap(64, 64, 32);
        ColorChannel* colors = map->colorChannel;
        // Channels are clamped and then truncated to bytes: 1.5 becomes 255, -0.2 becomes 0, and
        // 0.5 x 255 = 127.5 becomes 127.
        colors->SetColor(c.x, c.y, SE::Color(1.5f, -0.2f, 0.5f, 1.0f));
        int32_t written = 0;
        for (int32_t i = 0; i < 4; ++i)
        {
            ColorChunk* chunk = (*colors->chunks)[i];
            for (int32_t o = 0; o < chunk->colors->GetLength(); ++o)
            {
                const SE::Color32 stored = (*chunk->colors)[o];
                // Untouched corners are white, so a green of 0 marks the ones that were written.
                if (stored.g != 0)
                    continue;
                ++written;
                EXPECT_NE(std::find(c.writes.begin(), c.writes.end(), std::make_pair(i, o)), c.writes.end())
                    << c.x << "," << c.y << " chunk " << i << " offset " << o;
                EXPECT_EQ(stored.r, 255);
                EXPECT_EQ(stored.b, 127);
                EXPECT_TRUE(chunk->dirty);
            }
        }
        // Together with the lookup above, the count proves that the expected places were written,
        // none missing and none extra.
        EXPECT_EQ(written, static_cast<int32_t>(c.writes.size())) << c.x << "," << c.y;
        EXPECT_EQ(colors->GetColor(c.x, c.y).g, 0.0f);
    }
}

TEST_F(TileMapDataTest, ClearingToAColourReleasesChunksThatHoldOnlyIt)
{
    sk2dTileMap* map = NewMap(64, 64, 32);
    ColorChannel* colors = map->colorChannel;
    colors->SetColor(1, 1, SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(colors->get_NumActiveChunks(), 1);
    // The black corner is overwritten as well, so the chunk holds nothing but the clear colour and
    // can be released; reads then fall back to that colour.
    colors->Clear(SE::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(colors->get_NumActiveChunks(), 0);
    EXPECT_EQ(colors->GetColor(1, 1), SE::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TileMapDataTest, SettingsWithoutLayersGetTheDefaultLayer)
{
    auto* settings = SE::ScriptableObject::CreateInstance<sk2dTileMapData>();
    m_ObjectIDs.push_back(settings->GetInstanceID());
    // Asking for the number of layers is what creates the default one, so this has to come before
    // the list is read.
    EXPECT_EQ(settings->get_NumLayers(), 1);
    LayerInfo* layer = (*settings->tileMapLayers)[0];
    EXPECT_EQ(UTF8(layer->name), "Layer 0");
    EXPECT_EQ(layer->hash, 0x70D32B98);
    EXPECT_EQ(layer->z, 0.0f);

    ScriptArrayOf<TileInfo*>* info = settings->GetOrCreateTileInfo(3);
    (*info)[1] = nullptr;
    EXPECT_EQ(settings->GetOrCreateTileInfo(3), info);
    EXPECT_EQ((*info)[1], nullptr) << "the same length is returned as it is";
    // Growing makes a new array that keeps the existing entries and fills the gaps, including the
    // null put in slot 1.
    ScriptArrayOf<TileInfo*>* grown = settings->GetOrCreateTileInfo(4);
    EXPECT_EQ((*grown)[0], (*info)[0]);
    EXPECT_NE((*grown)[1], nullptr);
    // A sprite past the end of the array gives null instead of raising.
    EXPECT_EQ(settings->GetTileInfoForSprite(9), nullptr);
}

TEST_F(TileMapDataTest, PositionsFindTheirCells)
{
    sk2dTileMap* map = NewMap(10, 10, 4);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(map->GetTileAtPosition(SE::Vector3(3.5f, 2.25f, 0.0f), &x, &y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 2));
    // The map is ten cells wide, so x = 10.5 lies outside it.
    EXPECT_FALSE(map->GetTileAtPosition(SE::Vector3(10.5f, 2.0f, 0.0f), &x, &y));
    EXPECT_EQ(map->GetTileIdAtPosition(SE::Vector3(10.5f, 2.0f, 0.0f), 0), -1);

    map->data->tileType = sk2dTileMapData::TileType::Isometric;
    struct Case
    {
        float lx, ly;
        int32_t x, y;
    };
    // Odd rows start half a tile to the right: in row 3, column 2 spans x 2.5 to 3.5 and so holds
    // 3.1. Rounding y down would give row 4 for 4.1, but the cell found is in row 3.
    for (const Case& c : {Case{3.1f, 4.1f, 2, 3}, Case{3.6f, 5.9f, 3, 5}})
    {
        EXPECT_TRUE(map->GetTileAtPosition(SE::Vector3(c.lx, c.ly, 0.0f), &x, &y));
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.lx << "," << c.ly;
    }
    const SE::Vector3 even = map->GetTilePosition(0, 0);
    const SE::Vector3 odd = map->GetTilePosition(0, 1);
    EXPECT_EQ(odd.x - even.x, 0.5f);
    EXPECT_EQ(odd.y - even.y, 1.0f);
}

TEST_F(TileMapDataTest, InterpolatedColoursBlendTheCellsCorners)
{
    sk2dTileMap* map = NewMap(4, 4, 4);
    EXPECT_EQ(map->GetInterpolatedColorAtPosition(SE::Vector3(1.0f, 1.0f, 0.0f)), SE::Color::get_white());
    map->colorChannel->SetColor(1, 1, SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    const SE::Color middle = map->GetInterpolatedColorAtPosition(SE::Vector3(1.5f, 1.5f, 0.0f));
    // The point is the middle of cell (1, 1), where each corner weighs a quarter: one black and
    // three white corners give 0.75.
    EXPECT_NEAR(middle.r, 0.75f, 1e-5f);
    EXPECT_EQ(map->GetInterpolatedColorAtPosition(SE::Vector3(-1.0f, 1.0f, 0.0f)), map->colorChannel->clearColor);
}
}
