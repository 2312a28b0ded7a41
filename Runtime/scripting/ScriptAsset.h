// ScriptAsset: the asset that stands for one script class (class name, namespace, assembly,
// execution order, layout hash) and holds the class's shared method cache while it lives.
// A TextAsset whose text is not stored. Uses ScriptingManager (class lookup, script set) and
// ScriptAssetCache.
#pragma once

#include <string>

#include "Runtime/scripting/TextAsset.h"
#include "Runtime/scripting/ScriptingGlue.h"

class ScriptAssetCache;

class ScriptAsset : public TextAsset
{
    DECLARE_OBJECT_CLASS(ScriptAsset, TextAsset, 115, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ScriptAsset(MemLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    // Releases the cache; the script set drops the dead entry at its next lookup.
    ~ScriptAsset() override;
    static void RegisterClassCallbacks();

    // Loaded or created on the main thread: rebuild; read on the loading thread: the threaded
    // step already did.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    // Finds the class by namespace and name (the assembly name is not consulted) and
    // takes that class's cache.
    void Rebuild();
    void RebuildFromClass(ScriptingClassPtr klass);
    void Init(const std::string& text, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    void InitFromClass(ScriptingClassPtr klass);

    ScriptingClassPtr GetScriptClass() const;
    // The cache's kind; -7 (missing) without a cache.
    int32_t GetScriptType() const;
    ScriptAssetCache* GetScriptCache() const { return m_ScriptCache; }
    const std::string& GetScriptClassName() const override { return m_ClassName; }
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    std::string GetScriptFullClassName() const;
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    bool IsEditorScript() const { return m_IsEditorScript; }

private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    ScriptAssetCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

// A new, registered and awoken script asset for a class that has none.
ScriptAsset* CreateScriptAssetForClass(ScriptingClassPtr klass);
