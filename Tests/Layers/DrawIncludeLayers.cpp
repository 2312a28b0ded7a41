// Draws the game's areas in rows from the layer table, and checks or rewrites the drawing that a
// document keeps between two marker lines. An area stands on the row above the highest area it
// reaches, so the areas of one row never include each other (areas stated as one layer are drawn
// as one, "A+B"); every other pair of areas of which neither reaches the other is named under the
// lower one's row.
//
// Usage: DrawIncludeLayers [--write] <layer table> <document>
#include "Tests/Layers/LayerTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The area whose modules are drawn, and the lines the drawing stands between.
const char kDrawnArea[] = "Game";
const char kDrawingBegin[] =
    "<!-- drawn by scripts/draw-layers from docs/layers.txt: edit the table, not the drawing -->";
const char kDrawingEnd[] = "<!-- end of the drawing by scripts/draw-layers -->";
// The width the notes wrap at, that of the document's other lines.
const size_t kDrawingWidth = 118;

struct DrawnModule
{
    std::string name;
    std::set<std::string> reached; // the drawn modules it reaches
    int row = -1;
};

int RowOf(std::map<std::string, DrawnModule>& modules, DrawnModule& module)
{
    if (module.row >= 0)
        return module.row;
    int row = 0;
    for (const std::string& name : module.reached)
    {
        DrawnModule& lower = modules.at(name);
        // Modules stated as one layer reach each other; neither stands over the other.
        if (lower.reached.count(module.name) == 0)
            row = std::max(row, RowOf(modules, lower) + 1);
    }
    module.row = row;
    return row;
}

// Appends the words to the text, wrapped at the drawing's width, the lines after the first indented.
void AppendWrapped(std::string& text, const std::vector<std::string>& words, const std::string& indent,
                   const std::string& nextIndent)
{
    std::string line = indent;
    bool first = true;
    for (const std::string& word : words)
    {
        if (!first && line.size() + 1 + word.size() > kDrawingWidth)
        {
            text += line + "\n";
            line = nextIndent + word;
        }
        else
            line += (first ? "" : " ") + word;
        first = false;
    }
    text += line + "\n";
}

// The name a module is drawn with: a group stated as one layer is drawn once, its members joined by
// '+' under the first one's place; empty for the other members.
std::string DrawnName(const LayerTable& table, const std::vector<std::string>& order, const std::string& name)
{
    const std::string layer = LayerOfModule(table, name);
    if (layer != name && std::find(order.begin(), order.end(), layer) != order.end())
        return {};
    std::string drawn = name;
    for (const std::string& other : order)
    {
        if (other != name && LayerOfModule(table, other) == name)
            drawn += "+" + other;
    }
    return drawn;
}

std::string DrawLayers(const LayerTable& table)
{
    std::map<std::string, DrawnModule> modules;
    std::vector<std::string> order;
    for (const std::string& name : table.order)
    {
        if (PathIsWithin(name, kDrawnArea))
        {
            modules[name].name = name;
            order.push_back(name);
        }
    }
    for (auto& [name, module] : modules)
    {
        for (const auto& [other, unused] : modules)
        {
            if (other != name && Reaches(table.below, name, other))
                module.reached.insert(other);
        }
    }
    int top = -1;
    for (auto& [name, module] : modules)
        top = std::max(top, RowOf(modules, module));

    std::string text = "```\n";
    for (int row = top; row >= 0; --row)
    {
        std::string line = " ";
        for (const std::string& name : order)
        {
            if (modules.at(name).row == row && !DrawnName(table, order, name).empty())
                line += " " + DrawnName(table, order, name) + " ";
        }
        text += line.substr(0, line.size() - 1) + "\n";
        for (const std::string& name : order)
        {
            const DrawnModule& module = modules.at(name);
            if (module.row != row || DrawnName(table, order, name).empty())
                continue;
            std::vector<std::string> neighbours;
            for (int above = row + 1; above <= top; ++above)
            {
                for (const std::string& other : order)
                {
                    const DrawnModule& upper = modules.at(other);
                    if (upper.row == above && module.reached.count(other) == 0 && upper.reached.count(name) == 0 &&
                        !DrawnName(table, order, other).empty())
                        neighbours.push_back(DrawnName(table, order, other) + ",");
                }
            }
            if (neighbours.empty())
                continue;
            neighbours.back().back() = ':';
            std::vector<std::string> words{DrawnName(table, order, name), "and"};
            words.insert(words.end(), neighbours.begin(), neighbours.end());
            words.insert(words.end(), {"neither", "includes", "the", "other"});
            AppendWrapped(text, words, "      ", "        ");
        }
    }
    return text + "```\n";
}

bool ReadLines(const fs::path& path, std::vector<std::string>& lines)
{
    std::ifstream in(path);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return true;
}
}

int main(int argc, char** argv)
{
    const bool write = argc == 4 && std::string(argv[1]) == "--write";
    if (argc != 3 && !write)
    {
        std::fprintf(stderr, "usage: %s [--write] <layer table> <document>\n", argv[0]);
        return 2;
    }
    const fs::path tablePath = argv[argc - 2];
    const fs::path documentPath = argv[argc - 1];
    LayerTable table;
    if (!LoadLayerTable(tablePath, table))
        return 2;

    std::vector<std::string> lines;
    if (!ReadLines(documentPath, lines))
    {
        std::fprintf(stderr, "%s: cannot read the document\n", documentPath.string().c_str());
        return 2;
    }
    size_t begin = 0;
    while (begin < lines.size() && lines[begin] != kDrawingBegin)
        ++begin;
    size_t end = begin;
    while (end < lines.size() && lines[end] != kDrawingEnd)
        ++end;
    if (end >= lines.size())
    {
        std::fprintf(stderr, "%s: no line \"%s\" followed by a line \"%s\"\n", documentPath.string().c_str(),
                     kDrawingBegin, kDrawingEnd);
        return 2;
    }
    std::string drawn;
    for (size_t line = begin + 1; line < end; ++line)
        drawn += lines[line] + "\n";
    const std::string drawing = DrawLayers(table);
    if (drawn == drawing)
        return 0;
    if (!write)
    {
        std::printf("%s: the drawing of the game's layers differs from %s; run scripts/draw-layers to redraw it\n",
                    documentPath.string().c_str(), tablePath.string().c_str());
        return 1;
    }

    std::string text;
    for (size_t line = 0; line <= begin; ++line)
        text += lines[line] + "\n";
    text += drawing;
    for (size_t line = end; line < lines.size(); ++line)
        text += lines[line] + "\n";
    std::ofstream out(documentPath, std::ios::binary);
    out << text;
    if (!out.flush())
    {
        std::fprintf(stderr, "%s: cannot write the document\n", documentPath.string().c_str());
        return 2;
    }
    return 0;
}
