#include "Tests/Layers/LayerTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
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

bool ReadLayerLines(const std::filesystem::path& path, LayerTable& table)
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
            table.order.push_back(module);
            list = text.substr(colon + 1);
        }
        std::istringstream words(list);
        for (std::string word; words >> word;)
            allowed->push_back(word);
        current = allowed;
    }
    return true;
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
}

bool LoadLayerTable(const std::filesystem::path& path, LayerTable& table)
{
    if (!ReadLayerLines(path, table))
        return false;
    for (const auto& [member, layer] : table.layerOf)
    {
        if (table.allowed.count(member) == 0)
        {
            std::fprintf(stderr, "%s: %s is stated as one layer with %s but has no line\n", path.string().c_str(),
                         member.c_str(), layer.c_str());
            return false;
        }
    }
    ResolveAllowedModules(table);
    return true;
}

bool PathIsWithin(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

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

std::string LayerOfModule(const LayerTable& table, const std::string& module)
{
    const auto group = table.layerOf.find(module);
    return group != table.layerOf.end() ? group->second : module;
}

