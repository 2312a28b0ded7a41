// libFuzzer entry over the sprite sheets the data builder reads (pixel art as text grids with a
// palette): any text is read as a sheet; a sheet that reads holds frames of at least one row, all
// rows of a frame as wide as the first and within the size limit, every character in the palette,
// and each frame, written as the painters' rows and palette, paints the same pixels the sheet gives.
// Seeds: the game's own sheets (Assets/Demos/Game/Art) and small sheets with each kind of fault.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Tools/SpriteSheet/PicturePixels.h"
#include "Tools/SpriteSheet/SpriteSheet.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    namespace fs = std::filesystem;
    std::error_code listError;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(FuzzSourceFolder()) / "Assets/Demos/Game/Art", listError))
    {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream input(entry.path(), std::ios::binary);
        seeds.Add("art-" + entry.path().filename().string(),
                  std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()));
    }
    seeds.Add("small.txt", "# two frames\ncolor R 255 0 0\ncolor g 0 128 0 128\nframe a\nR.\n.g\nframe b-2\nRRR\r\n");
    seeds.Add("narrow-row.txt", "color R 255 0 0\nframe a\nRR\nR\n");
    seeds.Add("unknown-letter.txt", "color R 255 0 0\nframe a\nRQ\n");
    seeds.Add("bad-color.txt", "color R 256 0 0\ncolor . 1 2 3\ncolor R 1 2 3 4 5\nframe a\nR\n");
    seeds.Add("empty-frame.txt", "frame a\nframe a\n\nrow\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SpriteSheet::Sheet sheet;
    std::string error;
    if (!SpriteSheet::ReadSpriteSheet(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", sheet,
                                      error))
    {
        Check(error.rfind("fuzz.txt:", 0) == 0);
        return 0;
    }
    Check(!sheet.frames.empty());
    for (const SpriteSheet::Frame& frame : sheet.frames)
    {
        Check(sheet.FindFrame(frame.name) == &frame);
        Check(frame.Height() >= 1 && frame.Height() <= SpriteSheet::kMaxFrameSide);
        Check(frame.Width() >= 1 && frame.Width() <= SpriteSheet::kMaxFrameSide);
        nlohmann::ordered_json picture = {{"rows", frame.rows}, {"palette", nlohmann::ordered_json::object()}};
        for (const std::string& row : frame.rows)
        {
            Check(static_cast<int>(row.size()) == frame.Width());
            for (char c : row)
            {
                const auto color = sheet.palette.find(c);
                Check(color != sheet.palette.end());
                picture["palette"][std::string(1, c)] = color->second;
            }
        }
        std::vector<uint8_t> painted;
        Check(SpriteSheet::PicturePixels(picture, frame.Width(), frame.Height(), painted, error));
        Check(painted == sheet.Pixels(frame));
    }
    return 0;
}
