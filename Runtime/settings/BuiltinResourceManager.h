// BuiltinResourceManager: the table of the engine's own resource file ("Library/darev default
// resources", remapped to the data folder's "darev default resources"): each shader, font,
// mesh, texture and script there by (name, class) and its instance id. Filled once at
// graphics start; the objects load only when first asked for.
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Runtime/serialize/ResourceManager.h"

class BuiltinResourceManager
{
public:
    // Sets the resource path, allows any name and adds the whole table, sorted.
    void InitializeResources();
    // The object of exactly this name whose class derives from the asked one; null (and no
    // message) for names not in the table, a logged error for an entry that does not load.
    Object* GetResource(ClassID classID, const std::string& name);

    const std::string& GetResourcePath() const { return m_ResourcePath; }
    const std::vector<BuiltinResourceRecord>& GetEntries() const { return m_Entries; }

private:
    void AddResource(LocalIdentifierInFile localID, const char* name, const char* className);

    std::string m_ResourcePath;
    bool m_AllowAnyName = false;
    std::vector<BuiltinResourceRecord> m_Entries;
};

// The global table, made and freed by the static start-up and clean-up.
BuiltinResourceManager& GetBuiltinResourceManager();
// Fills the table; called once by the graphics start-up.
void InitializeBuiltinResources();

extern const char* const kBuiltinResourcesPath;
