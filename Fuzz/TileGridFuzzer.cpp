// libFuzzer entry over the tile-map grids of the demo data builder: any text is read as a room's
// grid file, and a grid it takes is turned into its terrain boxes. Seeds: the game's own room
// grids (Assets/Demos/Game/Levels) and a few faults (rows of another width, characters outside
// the legend, layers of other heights).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Fuzz/Support/FuzzSupport.h"
#include "Tools/DemoDataBuilder/DemoTileGrid.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::filesystem::path levels = std::filesystem::path(FuzzSourceFolder()) / "Assets/Demos/Game/Levels";
    std::error_code error;
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(levels, error))
    {
        std::ifstream stream(file.path(), std::ios::binary);
        seeds.Add(file.path().filename().string(),
                  std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
    }
    if (error)
        seeds.Fail("no room grids in " + levels.string());
    seeds.Add("wide-row.txt", "tile g grass solid\nlayer 1\ngg\nggg\n");
    seeds.Add("unknown.txt", "partition 2 2\ntile g 3\nlayer 1\ng?\n");
    seeds.Add("heights.txt", "tile g grass solid\ntile ~ water\nlayer 1\ng~\n\nlayer -2 Back\ngg\ngg\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    DemoData::TileGrid grid;
    std::string error;
    if (!DemoData::ReadTileGrid(text, "fuzz.txt", grid, error))
        return 0;
    size_t tiles = 0;
    for (const DemoData::TileGridBox& box : DemoData::SolidTileBoxes(grid))
        tiles += static_cast<size_t>(box.width) * static_cast<size_t>(box.height);
    return tiles > static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height) ? 1 : 0;
}
