// The include layers' table (docs/layers.txt): each module's folder with the modules it may
// include, read and resolved once for the programs that check the includes and draw the layers.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct LayerTable
{
    // module path -> modules or areas it may include
    std::map<std::string, std::vector<std::string>> allowed;
    // module path -> the modules it may include, each a module of the table (its own left out)
    std::map<std::string, std::set<std::string>> below;
    // module path -> the first module of the group stated as one layer with it
    std::map<std::string, std::string> layerOf;
    // the modules in the order of their lines
    std::vector<std::string> order;
};

using ModuleGraph = std::map<std::string, std::set<std::string>>;

// Reads the table and resolves what each module may include (a listed folder allows the modules
// inside it but for those standing above it); prints why and returns false when it cannot.
bool LoadLayerTable(const std::filesystem::path& path, LayerTable& table);

// Whether the path lies inside the folder (the folder itself does not).
bool PathIsWithin(const std::string& path, const std::string& folder);

// Whether `from` reaches `to` through one or more edges of the graph.
bool Reaches(const ModuleGraph& graph, const std::string& from, const std::string& to);

// The first module of the group stated as one layer with the module, or the module itself.
std::string LayerOfModule(const LayerTable& table, const std::string& module);
