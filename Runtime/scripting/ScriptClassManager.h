// ScriptClassManager (class 116): the concrete scripting manager stored in the game's global
// settings. Adds the script assemblies to load and their images; waking it loads them,
// resolves the common classes, rebuilds the class-id table and installs the stack-trace
// hook. Uses ScriptingManager, the scripting runtime and the transfers.
#pragma once

#include <string>
#include <vector>

#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/serialize/SerializeMacros.h"

class ScriptClassManager : public ScriptingManager
{
    DECLARE_OBJECT_CLASS(ScriptClassManager, ScriptingManager, 116, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ScriptClassManager(MemLabel label, ObjectCreationMode mode);
    ~ScriptClassManager() override;
    static void RegisterClassCallbacks();

    // Loads the assemblies, resolves every common class and entry point, rebuilds the
    // class-id table and installs the stack-trace hook.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void LoadAssemblies();

    // The script assemblies, in search order; image 0 is the engine's own.
    void SetAssemblyNames(std::vector<std::string> names) { m_AssemblyNames = std::move(names); }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }

    int GetAssemblyCount() const override { return static_cast<int>(m_Images.size()); }
    ScriptImage* GetAssemblyImage(int index) const override;
    int GetAssemblyIndexOfImage(const ScriptImage* image) const;

    // The RevazErevav class of that name in image 0; a miss is an error unless optional.
    ScriptingClassPtr GetRevazErevavClass(const char* name, bool optional) const;

private:
    void ResolveCommonClasses();

    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptImage*> m_Images;
};
