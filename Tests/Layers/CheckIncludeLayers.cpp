// Checks every include of a source-tree path under the source areas against the layer table: a file
// belongs to the longest module path of the table that contains it, and may include its own
// module and the modules (or whole areas) its table line allows. A listed folder allows the
// modules inside it, but for those standing above it (their lines reach it, directly or through
// other lines). Prints one line per forbidden edge (file, line, edge, include) and fails if there
// is any. The table itself must stand in layers: a module whose line reaches back to itself
// through other lines fails the check with the circle named, unless every module of the circle
// is in one group stated as one layer.
//
// Usage: CheckIncludeLayers <source root> <layer table>
#include "Tests/Layers/LayerTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The source areas: their files are checked, and an include counts as a source-tree include
// when it starts with one of them (anything else is a system or library header). The demo
// bundles keep their own scripts beside their data, under Assets/Demos.
const char* const kSourceAreas[] = {"Runtime", "Platform", "Tools",   "Tests",  "Benchmarks", "Fuzz",
                                    "ScriptEngine", "Kits", "Game", "Classes", "Assets"};

// The longest module of the table that contains the path; empty when none does.
std::string ModuleOfPath(const LayerTable& table, const std::string& path)
{
    std::string best;
    for (const auto& [module, allowed] : table.allowed)
    {
        if (PathIsWithin(path, module) && module.size() > best.size())
            best = module;
    }
    return best;
}

// Prints every circle of the table's layers (a module reaching back to itself through other lines,
// the groups stated as one layer counting as one module); returns how many it found.
int ReportCircles(const LayerTable& table, const fs::path& path)
{
    ModuleGraph layers;
    for (const auto& [module, below] : table.below)
    {
        std::set<std::string>& reached = layers[LayerOfModule(table, module)];
        for (const std::string& other : below)
            reached.insert(LayerOfModule(table, other));
    }
    for (auto& [layer, reached] : layers)
        reached.erase(layer);

    // Depth first; an edge to a layer still on the walk closes a circle.
    std::map<std::string, int> state; // 1 on the walk, 2 done
    std::vector<std::string> walk;
    int circles = 0;
    auto visit = [&](auto& self, const std::string& layer) -> void {
        state[layer] = 1;
        walk.push_back(layer);
        for (const std::string& next : layers[layer])
        {
            if (state[next] == 1)
            {
                std::string circle;
                for (auto at = std::find(walk.begin(), walk.end(), next); at != walk.end(); ++at)
                    circle += *at + " -> ";
                std::printf("%s: a circle in the layers: %s%s (no module may list one that lists it)\n",
                            path.string().c_str(), circle.c_str(), next.c_str());
                ++circles;
            }
            else if (state[next] == 0)
                self(self, next);
        }
        walk.pop_back();
        state[layer] = 2;
    };
    for (const auto& [layer, reached] : layers)
    {
        if (state[layer] == 0)
            visit(visit, layer);
    }
    return circles;
}

bool IncludeIsAllowed(const LayerTable& table, const std::string& from, const std::string& to)
{
    return from == to || table.below.at(from).count(to) != 0;
}

bool IsSourceTreeInclude(const std::string& include)
{
    const std::string root = include.substr(0, include.find('/'));
    return include.find('/') != std::string::npos &&
           std::find(std::begin(kSourceAreas), std::end(kSourceAreas), root) != std::end(kSourceAreas);
}

// The path of an include directive, quoted or in angle brackets (a source-tree path in angle
// brackets counts too), or empty.
std::string IncludedPath(const std::string& line)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return {};
    const size_t open = line.find_first_not_of(" \t", at + 7);
    if (open == std::string::npos || (line[open] != '"' && line[open] != '<'))
        return {};
    const size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
    if (close == std::string::npos)
        return {};
    return line.substr(open + 1, close - open - 1);
}

bool IsSourceFile(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".c" || extension == ".inl";
}

int CheckSourceFile(const LayerTable& table, const fs::path& root, const fs::path& file)
{
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string module = ModuleOfPath(table, relative);
    if (module.empty())
    {
        std::printf("%s: no module of the layer table contains this file\n", relative.c_str());
        return 1;
    }
    std::ifstream in(file);
    std::string line;
    int lineNumber = 0;
    int faults = 0;
    while (std::getline(in, line))
    {
        ++lineNumber;
        const std::string include = IncludedPath(line);
        if (include.empty() || !IsSourceTreeInclude(include))
            continue;
        const std::string target = ModuleOfPath(table, include);
        if (target.empty())
        {
            std::printf("%s:%d: %s is in no module of the layer table\n", relative.c_str(), lineNumber,
                        include.c_str());
            ++faults;
        }
        else if (!IncludeIsAllowed(table, module, target))
        {
            std::printf("%s:%d: forbidden edge %s -> %s (#include \"%s\")\n", relative.c_str(), lineNumber,
                        module.c_str(), target.c_str(), include.c_str());
            ++faults;
        }
    }
    return faults;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <source root> <layer table>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    LayerTable table;
    if (!LoadLayerTable(argv[2], table))
        return 2;
    const int circles = ReportCircles(table, argv[2]);

    std::vector<fs::path> files;
    for (const char* area : kSourceAreas)
    {
        if (!fs::is_directory(root / area))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / area))
        {
            if (entry.is_regular_file() && IsSourceFile(entry.path()))
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    int faults = 0;
    for (const fs::path& file : files)
        faults += CheckSourceFile(table, root, file);
    std::printf("%zu files checked against %zu modules: %d forbidden includes, %d circles in the layers\n",
                files.size(), table.allowed.size(), faults, circles);
    return faults == 0 && circles == 0 ? 0 : 1;
}
