// Shader (class 48): a text asset whose text declares a shader. Awaking it parses the text into
// a runtime shader; a text that does not parse or cannot run on the device gets the default
// runtime shader (the internal error shader's), so materials always have passes to draw with.
// Also the shared state of shader objects: the built-in error and clear shaders, the shaders
// scheduled to fall back after their programs failed, and reloading after a device reset.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/TextAsset.h"
#include "Runtime/shaders/ShaderErrors.h"

class ChannelBindings;

namespace ShaderLab
{
class RuntimeShader;
class PropertySheet;
class Pass;
} // namespace ShaderLab

class Shader : public TextAsset
{
    DECLARE_OBJECT_CLASS(Shader, TextAsset, 48, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Shader(MemLabel label, ObjectCreationMode mode);
    ~Shader() override;
    static void RegisterClassCallbacks();

    bool ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    // The name the text declares, not the asset's name.
    const char* GetName() const override { return m_ShaderName.c_str(); }
    bool SetScript(const std::string& script) override;
    const std::string& GetScriptClassName() const override { return m_ShaderName; }

    // Parses text into a new runtime shader; see the messages of failures in the source.
    void Parse(const char* text, size_t length);
    // Chooses the active sub-shader and finds the shadow passes.
    void PostLoad();
    bool IsParsePending() const { return m_ParsePending; }
    // The errors and warnings of the last parse.
    const ShaderErrors& GetErrors() const { return m_Errors; }

    // False when the shader draws with the default runtime shader.
    bool IsSupported() const;
    const std::string& GetShaderName() const { return m_ShaderName; }
    ShaderLab::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    // A new sheet holding the runtime shader's defaults; the caller owns its one reference.
    ShaderLab::PropertySheet* MakeProperties() const;
    // Applies that pass of that sub-shader; indices are not checked.
    const ChannelBindings* SetPass(int subShaderIndex, int passIndex, int32_t stateKey,
                                   const ShaderLab::PropertySheet* sheet);
    ShaderLab::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    ShaderLab::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // Null when the sub-shader draws no shadow of that kind, or there is no such sub-shader.
    ShaderLab::Pass* GetShadowCasterPassToUse(int subShaderIndex) const;
    ShaderLab::Pass* GetShadowCollectorPassToUse(int subShaderIndex) const;
    int GetActiveSubShaderIndex() const;
    int GetSubShaderWithTagValue(int tagID, int valueID) const;
    // The shader of the named dependency the text lists, resolved by its shader name.
    Shader* GetDependency(const std::string& name);
    // The first pass, over the sub-shaders in order, whose light mode is that index's name.
    ShaderLab::Pass* FindPassWithLightMode(int lightMode) const;

    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

    // The built-in shaders, looked up once they are found and kept.
    static Shader* GetInternalErrorShader();
    static Shader* GetClearShader();
    // The runtime shader of the internal error shader; null before it was loaded.
    static ShaderLab::RuntimeShader* GetDefaultRuntimeShader();

    // A shader whose GPU programs failed falls back after the current camera (or frame).
    static void ScheduleErrorShader(Shader* shader);
    static void ApplyScheduledErrorShaders();
    static size_t GetScheduledErrorShaderCount();
    static void ReloadAllShaders();
    // Graphics shutdown: the default runtime shader goes and is detached from the internal
    // error shader.
    static void DestroyDefaultRuntimeShader();
    // The same, then the shader system's process-wide state (global sheet, default texture
    // slots, property names, tags, keywords).
    static void UnloadDefaultShaderState();

    // Moves on whenever a shader object goes or its runtime shader or shadow passes change
    // (parsing, reloading, falling back to the error shader). Whoever keeps a resolved shader,
    // or what it read of one, keeps it only while this count holds.
    static uint32_t GetObjectGeneration() { return s_ObjectGeneration.load(std::memory_order_relaxed); }

private:
    static void NoteObjectChanged() { s_ObjectGeneration.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint32_t> s_ObjectGeneration{0};

    static void TakeDefaultRuntimeShaderFrom(Shader& errorShader);
    bool HasSubShader(int subShaderIndex) const;
    void DropRuntimeShader();
    void ClearShadowPasses();

    ShaderLab::RuntimeShader* m_RuntimeShader = nullptr;
    ShaderLab::Pass* m_ShadowCasterPass = nullptr;
    ShaderLab::Pass* m_ShadowCollectorPass = nullptr;
    std::string m_ShaderName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_ParsePending = false;
    ShaderErrors m_Errors;
};

// The built-in resources live above the shader objects: the settings module installs the
// lookup of a built-in shader by its resource name (null: none available).
using BuiltinShaderLookup = Shader* (*)(const char* resourceName);
void SetBuiltinShaderLookup(BuiltinShaderLookup lookup);
BuiltinShaderLookup GetBuiltinShaderLookup();

// Parses a pending shader now (a shader text names it), keeping the name being parsed.
void ParseShaderIfNeeded(Shader* shader);
// Finds the shader another shader's text names: through its dependency list when baked, else by
// name through the script mapper (appending it to the list). Null when none.
Shader* ResolveShaderReference(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);
