// A room's tile layers drawn as text, the readable form of a tile map (DemoTileMapSource.h):
//
//   # Forest 1-1, room R1: the meadow's floor.      '#' starts a comment line outside a layer
//   partition 8 8                                   chunk size in tiles (optional, 8 x 8)
//   tile g grey solid                               a character, the collection's sprite (name
//   tile w 1                                        or id) and "solid" for terrain colliders
//   layer 1892887448 Ground                         the layer's hash, then a label for readers
//   ........................................        one character a tile, top row first;
//   gggggggggggggggggggggggggggggggggggggggg        '.' is empty; a blank line ends the layer
//
// Every layer has the same width and height; errors name the file and the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DemoData
{
struct TileGridLegendEntry
{
    char symbol = 0;
    std::string spriteName; // empty when the sprite is given by its id
    int32_t spriteId = -1;
    bool solid = false;
    int line = 0;
};

struct TileGridLayer
{
    int32_t hash = 0;
    int line = 0;                  // the "layer" line
    std::vector<std::string> rows; // top row first
};

struct TileGrid
{
    int32_t partitionX = 8;
    int32_t partitionY = 8;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<TileGridLegendEntry> legend;
    std::vector<TileGridLayer> layers;

    // The legend entry of a symbol, or null for '.' and unknown symbols.
    const TileGridLegendEntry* Find(char symbol) const;
};

// A box of solid tiles in tile coordinates: x from the left, y from the bottom row.
struct TileGridBox
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

constexpr int32_t kTileGridMaxSide = 1024;

// False with "<fileName>:<line>: <reason>" in `error`.
bool ReadTileGrid(const std::string& text, const std::string& fileName, TileGrid& grid, std::string& error);

// The solid tiles of every layer as few boxes: runs along each row, joined with the same run of
// the rows below. Ordered by their top row, then from the left.
std::vector<TileGridBox> SolidTileBoxes(const TileGrid& grid);
}
