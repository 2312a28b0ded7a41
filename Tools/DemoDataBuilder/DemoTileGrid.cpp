/*
 * Parses a tile map drawn as text and merges its solid tiles into boxes. ReadTileGrid runs a
 * TileGridReader over the lines, which fills the grid as it goes and checks each row against the
 * legend and the map's size. SolidTileBoxes then relies on those checks and indexes every layer by
 * the shared width and height, so it should only be given a grid that was read successfully.
 */
#include "Tools/DemoDataBuilder/DemoTileGrid.h"

#include <charconv>
#include <map>
#include <sstream>
#include <utility>

namespace DemoData
{
namespace
{
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

// The whole word must be a number: "12x" and "+5" fail, "-5" is read. `value` may already be
// overwritten when the range test fails, so use it only after true.
bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= low && value <= high;
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Holds references only, so the file name, grid and error must outlive it. Every method returns
// false once Fail has written the message.
class TileGridReader
{
public:
    TileGridReader(const std::string& fileName, TileGrid& grid, std::string& error)
        : m_FileName(fileName), m_Grid(grid), m_Error(error)
    {
    }

    bool Read(const std::string& text)
    {
        m_Grid = TileGrid();
        std::istringstream stream(text);
        std::string line;
        int number = 0;
        bool inLayer = false;
        while (std::getline(stream, line))
        {
            ++number;
            // Without this, a file with CRLF line ends would count the carriage return as one more
            // column.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Rows are taken before any keyword or comment test, so '#' may serve as a tile and a
            // row may look like a keyword. Only a blank line or the end of the text closes a
            // layer.
            if (inLayer && !IsBlank(line))
            {
                if (!ReadRow(line, number))
                    return false;
                continue;
            }
            inLayer = false;
            const std::vector<std::string> words = SplitWords(line);
            if (words.empty() || words[0][0] == '#')
                continue;
            if (words[0] == "partition")
            {
                if (!ReadPartition(words, number))
                    return false;
            }
            else if (words[0] == "tile")
            {
                if (!ReadLegend(words, number))
                    return false;
            }
            else if (words[0] == "layer")
            {
                if (!StartLayer(words, number))
                    return false;
                inLayer = true;
            }
            else
                return Fail(number, "\"" + words[0] + "\" is not partition, tile or layer");
        }
        // The last layer has no successor to close it, so Finish does that.
        return Finish(number);
    }

private:
    bool Fail(int line, const std::string& reason)
    {
        m_Error = m_FileName + ":" + std::to_string(line) + ": " + reason;
        return false;
    }

    bool ReadPartition(const std::vector<std::string>& words, int line)
    {
        int64_t x = 0;
        int64_t y = 0;
        if (words.size() != 3 || !ParseInt(words[1], 1, 256, x) || !ParseInt(words[2], 1, 256, y))
            return Fail(line, "a partition is two sizes from 1 to 256 tiles");
        m_Grid.partitionX = static_cast<int32_t>(x);
        m_Grid.partitionY = static_cast<int32_t>(y);
        return true;
    }

    bool ReadLegend(const std::vector<std::string>& words, int line)
    {
        if (words.size() < 3 || words.size() > 4 || (words.size() == 4 && words[3] != "solid"))
            return Fail(line, "a tile is a character, a sprite name or id and an optional \"solid\"");
        // '.' is reserved for empty tiles, and the range leaves out spaces and control characters.
        if (words[1].size() != 1 || words[1][0] == '.' || words[1][0] < '!' || words[1][0] > '~')
            return Fail(line, "a tile's character is one printable character other than '.'");
        TileGridLegendEntry entry;
        entry.symbol = words[1][0];
        entry.solid = words.size() == 4;
        entry.line = line;
        int64_t id = 0;
        // A word of digits only is an id, anything else a name: "1" is sprite 1, while "-1" is a
        // sprite called "-1". With a name the id stays -1.
        if (words[2].find_first_not_of("0123456789") == std::string::npos)
        {
            if (!ParseInt(words[2], 0, 0x00FFFFFF, id))
                return Fail(line, "the sprite id " + words[2] + " is beyond a tile's 24 bits");
            entry.spriteId = static_cast<int32_t>(id);
        }
        else
            entry.spriteName = words[2];
        // Find returns the first match, so a second entry for the same symbol would never be
        // reached.
        if (m_Grid.Find(entry.symbol) != nullptr)
            return Fail(line, std::string("the tile '") + entry.symbol + "' is already in the legend");
        m_Grid.legend.push_back(std::move(entry));
        return true;
    }

    bool StartLayer(const std::vector<std::string>& words, int line)
    {
        int64_t hash = 0;
        // Words after the hash are a label and are ignored.
        if (words.size() < 2 || !ParseInt(words[1], INT32_MIN, INT32_MAX, hash))
            return Fail(line, "a layer line names the layer's hash, a 32-bit number");
        // CloseLayer looks at the last layer in the list, so it must run before the new one is
        // added.
        if (!CloseLayer())
            return false;
        TileGridLayer layer;
        layer.hash = static_cast<int32_t>(hash);
        layer.line = line;
        m_Grid.layers.push_back(std::move(layer));
        return true;
    }

    bool ReadRow(const std::string& row, int line)
    {
        // A tile must be in the legend above the rows that use it, as each row is checked the
        // moment it is read.
        for (size_t column = 0; column < row.size(); ++column)
            if (row[column] != '.' && m_Grid.Find(row[column]) == nullptr)
                return Fail(line, std::string("column ") + std::to_string(column + 1) + ": '" + row[column] +
                                      "' is not in the legend");
        TileGridLayer& layer = m_Grid.layers.back();
        // The first row of the first layer sets the width for the whole map. If it has 40 tiles, a
        // row of 39 in any layer is refused.
        const int32_t width = layer.rows.empty() && m_Grid.layers.size() == 1
                                  ? static_cast<int32_t>(row.size())
                                  : m_Grid.width;
        if (static_cast<int32_t>(row.size()) != width)
            return Fail(line, "the row is " + std::to_string(row.size()) + " tiles wide, the map " +
                                  std::to_string(width));
        // Tested before the row is added, so row 1024 is accepted and row 1025 is not.
        if (width > kTileGridMaxSide || static_cast<int32_t>(layer.rows.size()) >= kTileGridMaxSide)
            return Fail(line, "a map is at most " + std::to_string(kTileGridMaxSide) + " tiles on each side");
        m_Grid.width = width;
        layer.rows.push_back(row);
        return true;
    }

    // The layer just read is as high as the first.
    bool CloseLayer()
    {
        if (m_Grid.layers.empty())
            return true;
        const TileGridLayer& layer = m_Grid.layers.back();
        if (layer.rows.empty())
            return Fail(layer.line, "the layer has no rows");
        // The first layer sets the height, and later layers must match it.
        if (m_Grid.layers.size() == 1)
            m_Grid.height = static_cast<int32_t>(layer.rows.size());
        else if (static_cast<int32_t>(layer.rows.size()) != m_Grid.height)
            return Fail(layer.line, "the layer is " + std::to_string(layer.rows.size()) + " rows high, the map " +
                                        std::to_string(m_Grid.height));
        return true;
    }

    bool Finish(int lastLine)
    {
        if (m_Grid.layers.empty())
            return Fail(lastLine, "the map has no layer");
        return CloseLayer();
    }

    const std::string& m_FileName;
    TileGrid& m_Grid;
    std::string& m_Error;
};
}

// The pointer leads into `legend` and is valid only until that list changes.
const TileGridLegendEntry* TileGrid::Find(char symbol) const
{
    for (const TileGridLegendEntry& entry : legend)
        if (entry.symbol == symbol)
            return &entry;
    return nullptr;
}

bool ReadTileGrid(const std::string& text, const std::string& fileName, TileGrid& grid, std::string& error)
{
    return TileGridReader(fileName, grid, error).Read(text);
}

// For solid rows "gg.", "gg." and "ggg" the first two share the run (0, 2) and become one box at y
// = 1, 2 high. The third run is (0, 3), so it starts a box of its own at y = 0.
std::vector<TileGridBox> SolidTileBoxes(const TileGrid& grid)
{
    // One solid layer is enough to make the tile solid.
    auto solid = [&grid](int32_t row, int32_t column) {
        for (const TileGridLayer& layer : grid.layers)
        {
            const TileGridLegendEntry* entry = grid.Find(layer.rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            if (entry != nullptr && entry->solid)
                return true;
        }
        return false;
    };
    std::vector<TileGridBox> boxes;
    // Boxes still growing downwards, by their left column and width.
    std::map<std::pair<int32_t, int32_t>, size_t> open;
    for (int32_t row = 0; row < grid.height; ++row)
    {
        // Text rows count from the top and boxes from the bottom: with 3 rows, row 0 is y = 2.
        const int32_t y = grid.height - 1 - row;
        std::map<std::pair<int32_t, int32_t>, size_t> continued;
        for (int32_t x = 0; x < grid.width;)
        {
            if (!solid(row, x))
            {
                ++x;
                continue;
            }
            int32_t end = x;
            while (end < grid.width && solid(row, end))
                ++end;
            const std::pair<int32_t, int32_t> run(x, end - x);
            const auto above = open.find(run);
            if (above != open.end())
            {
                TileGridBox& box = boxes[above->second];
                // The box grows downwards, so its bottom moves to this row while its top stays.
                box.y = y;
                ++box.height;
                continued[run] = above->second;
            }
            else
            {
                boxes.push_back(TileGridBox{x, y, end - x, 1});
                continued[run] = boxes.size() - 1;
            }
            // The loop header has no step of its own; `end` is at least x + 1 here, so it moves
            // on.
            x = end;
        }
        // Boxes without a matching run in this row drop out here, so a later equal run below a gap
        // starts a new box.
        open = std::move(continued);
    }
    return boxes;
}
}
