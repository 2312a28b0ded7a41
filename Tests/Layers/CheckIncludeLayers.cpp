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
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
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

struct LayerTable
{
    // module path -> modules or areas it may include
    std::map<std::string, std::vector<std::string>> allowed;
    // module path -> the modules it may include, each a module of the table (its own left out)
    std::map<std::string, std::set<std::string>> below;
    // module path -> the first module of the group stated as one layer with it
    std::map<std::string, std::string> layerOf;
};

// A line "one layer: A B C" states modules that call each other both ways as one layer.
const char kOneLayer[] = "one layer";

std::string TrimLayerText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ReadLayerTable(const fs::path& path, LayerTable& table)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "%s: cannot read the layer table\n", path.string().c_str());
        return false;
    }
    std::string line;
    int lineNumber = 0;
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line))
    {
        ++lineNumber;
        const std::string uncommented = line.substr(0, line.find('#'));
        const std::string text = TrimLayerText(uncommented);
        if (text.empty())
            continue;
        const size_t colon = text.find(':');
        std::vector<std::string>* allowed = current;
        std::string list = text;
        if (uncommented[0] == ' ' || uncommented[0] == '\t')
        {
            // An indented line goes on with the list above it.
            if (current == nullptr || colon != std::string::npos)
            {
                std::fprintf(stderr, "%s:%d: an indented line continues a module's list\n", path.string().c_str(),
                             lineNumber);
                return false;
            }
        }
        else
        {
            if (colon == std::string::npos)
            {
                std::fprintf(stderr, "%s:%d: expected \"module: allowed modules\"\n", path.string().c_str(),
                             lineNumber);
                return false;
            }
            const std::string module = TrimLayerText(text.substr(0, colon));
            if (module == kOneLayer)
            {
                std::vector<std::string> members;
                std::istringstream words(text.substr(colon + 1));
                for (std::string word; words >> word;)
                    members.push_back(word);
                for (const std::string& member : members)
                {
                    if (table.layerOf.count(member) != 0)
                    {
                        std::fprintf(stderr, "%s:%d: %s is stated in two layers\n", path.string().c_str(),
                                     lineNumber, member.c_str());
                        return false;
                    }
                    table.layerOf[member] = members.front();
                }
                current = nullptr;
                continue;
            }
            if (table.allowed.count(module) != 0)
            {
                std::fprintf(stderr, "%s:%d: %s is listed twice\n", path.string().c_str(), lineNumber,
                             module.c_str());
                return false;
            }
            allowed = &table.allowed[module];
            list = text.substr(colon + 1);
        }
        std::istringstream words(list);
        for (std::string word; words >> word;)
            allowed->push_back(word);
        current = allowed;
    }
    return true;
}

bool PathIsWithin(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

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

// The modules an entry of a line names: the entry's own module and every module inside its folder.
std::vector<std::string> ModulesOfEntry(const LayerTable& table, const std::string& entry)
{
    std::vector<std::string> modules;
    for (const auto& [module, allowed] : table.allowed)
    {
        if (module == entry || PathIsWithin(module, entry))
            modules.push_back(module);
    }
    return modules;
}

using ModuleGraph = std::map<std::string, std::set<std::string>>;

bool Reaches(const ModuleGraph& graph, const std::string& from, const std::string& to)
{
    std::set<std::string> seen{from};
    std::vector<std::string> open{from};
    while (!open.empty())
    {
        const std::string at = open.back();
        open.pop_back();
        for (const std::string& next : graph.at(at))
        {
            if (next == to)
                return true;
            if (seen.insert(next).second)
                open.push_back(next);
        }
    }
    return false;
}

// Fills `below`: each entry allows its own module and the modules inside its folder, except those
// whose lines reach the entry (a sub-folder standing above its parent is allowed only by name).
// Reaching is decided on the modules named themselves first, then on the folders' modules found
// below in the rounds before, until a round finds no more.
void ResolveAllowedModules(LayerTable& table)
{
    struct Candidate
    {
        std::string module;
        std::string entry;
        std::string inside;
    };
    std::vector<Candidate> candidates;
    for (const auto& [module, allowed] : table.allowed)
    {
        std::set<std::string>& below = table.below[module];
        for (const std::string& entry : allowed)
        {
            for (const std::string& named : ModulesOfEntry(table, entry))
            {
                if (named == entry)
                    below.insert(named);
                else if (named != module)
                    candidates.push_back({module, entry, named});
            }
        }
        below.erase(module);
    }
    for (bool found = true; found;)
    {
        found = false;
        std::vector<const Candidate*> allowedNow;
        for (const Candidate& candidate : candidates)
        {
            if (table.below[candidate.module].count(candidate.inside) != 0)
                continue;
            if (!table.allowed.count(candidate.entry) || !Reaches(table.below, candidate.inside, candidate.entry))
                allowedNow.push_back(&candidate);
        }
        for (const Candidate* candidate : allowedNow)
            found |= table.below[candidate->module].insert(candidate->inside).second;
    }
}

std::string LayerOfModule(const LayerTable& table, const std::string& module)
{
    const auto group = table.layerOf.find(module);
    return group != table.layerOf.end() ? group->second : module;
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
    if (!ReadLayerTable(argv[2], table))
        return 2;
    for (const auto& [member, layer] : table.layerOf)
    {
        if (table.allowed.count(member) == 0)
        {
            std::fprintf(stderr, "%s: %s is stated as one layer with %s but has no line\n", argv[2], member.c_str(),
                         layer.c_str());
            return 2;
        }
    }
    ResolveAllowedModules(table);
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
