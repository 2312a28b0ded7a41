// ResourceManager: the global manager listing the assets a game may load by path at run time
// (lower-case paths to objects, several objects per path allowed) and, per asset, the assets
// that must be loaded with it. Beside it, the sorted table of the engine's built-in resources
// (name and class to object) with its search.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

struct ResourceManager_Dependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    DECLARE_SERIALIZE(ResourceManager_Dependency)
};

class ResourceManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Keys compare byte-wise; equal keys keep the order they were read or added in.
    using Container = std::multimap<std::string, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    ResourceManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    static void RegisterClassCallbacks();

    bool SkipInUnusedAssetScan() const override { return true; }

    // The entries stored under the path with A-Z lower-cased; nothing else is normalised.
    Range GetPathRange(const std::string& path) const;
    // Loads what the object depends on, depth first, each object once per call.
    void PreloadDependencies(InstanceID instanceID) const;

    // Building the lists from code (tools, tests); the dependencies are kept sorted.
    void AddResource(const std::string& path, InstanceID object);
    void SetDependencies(InstanceID object, const std::vector<InstanceID>& dependencies);

    const Container& GetContainer() const { return m_Container; }
    const std::vector<ResourceManager_Dependency>& GetDependentAssets() const { return m_DependentAssets; }

private:
    void SortDependentAssets();
    // The entry listing what the object depends on, or null.
    const ResourceManager_Dependency* FindDependencies(InstanceID instanceID) const;

    std::vector<ResourceManager_Dependency> m_DependentAssets; // ascending by m_Object's id
    Container m_Container;
};

// Slot 12; null before the global managers are loaded.
ResourceManager* GetResourceManagerPtr();

// The engine's built-in resources: records ordered by name (byte-wise) and, for equal names,
// by class id.
struct BuiltinResourceRecord
{
    const char* name;
    ClassID classID;
    InstanceID object;
};

namespace BuiltinResourceTable
{
void Sort(std::vector<BuiltinResourceRecord>& table);
// The record of exactly this name and class id; null when none.
const BuiltinResourceRecord* Find(const std::vector<BuiltinResourceRecord>& table, const char* name,
                                  ClassID classID);
}
