// ScriptMapper (class 94, manager slot 4): the project's shaders by the names their texts
// declare, so scripts, built-in materials and shader texts find a shader by name. Superseded
// names of built-in shaders resolve to their current names.
#pragma once

#include <map>
#include <string>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

struct ShaderReferenceLess
{
    bool operator()(const PPtr<Shader>& a, const PPtr<Shader>& b) const
    {
        return a.GetInstanceID() < b.GetInstanceID();
    }
};

class NameToObjectMap
{
public:
    using ObjectToName = std::map<PPtr<Shader>, std::string, ShaderReferenceLess>;
    using NameToObject = std::multimap<std::string, PPtr<Shader>>;

    // The shader of that name: among several that resolve, a visible one wins over a hidden
    // built-in one (hide flags 13), and among visible ones the last.
    Shader* Find(const std::string& name) const;
    // Adds a name for a shader not listed yet; a listed shader keeps its first name.
    void Add(Shader* shader, const std::string& name);
    void RebuildNameToObject();
    void Clear();

    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }

public:
    DECLARE_SERIALIZE(NameToObjectMap)

private:
    ObjectToName m_ObjectToName;
    NameToObject m_NameToObject;
};

class ScriptMapper : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ScriptMapper(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~ScriptMapper() override;
    static void RegisterClassCallbacks();

    bool SkipInUnusedAssetScan() const override { return true; }

    // By name, else by the current name of a superseded built-in name.
    Shader* FindShader(const std::string& name) const;
    void AddShader(Shader* shader, const std::string& name) { m_Shaders.Add(shader, name); }

    NameToObjectMap& GetShaders() { return m_Shaders; }

private:
    NameToObjectMap m_Shaders;
};

// The current name of a superseded built-in shader name, or null.
const char* GetCurrentBuiltinShaderName(const std::string& name);

// Slot 4; null before the global managers are loaded.
ScriptMapper* GetScriptMapperPtr();
