// Helpers of the runtime shader tests: a recording device that hands out texture combiners
// (so fixed-function passes can pass their support test), a stand-in GLSL program class whose
// support the source decides, and a library of named shader texts that answers the shader
// lookup the way the shader objects do.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/runtime/CompiledProgram.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace runtime_shader_test_support
{
// Supported unless its source contains "broken".
class StandInProgram : public GpuProgram
{
public:
    explicit StandInProgram(const std::string& source) : text(source)
    {
        if (source.find("broken") != std::string::npos)
            MarkNotSupported();
    }
    void ApplyGpuProgram(const ProgramParamList&, const uint8_t*) override {}
    std::string text;
};

// A source containing "report" also makes the device report an error.
inline GpuProgram* MakeStandInProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    if (source.find("report") != std::string::npos)
        AddShaderError(output.errors, "device report", -1);
    return new StandInProgram(source);
}

inline const std::string& StandInText(const ShaderLab::CompiledProgram* variant)
{
    return static_cast<const StandInProgram*>(variant->program)->text;
}

class CombinerRecordingDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    TextureCombiners* CreateTextureCombiners(int count, const TextureCombinerDesc* descriptions,
                                             const ShaderLab::PropertySheet*, uint32_t) override
    {
        return new TextureCombiners{count, descriptions};
    }
    void DeleteTextureCombiners(TextureCombiners*& combiners) override
    {
        delete combiners;
        combiners = nullptr;
    }
};

// Shader texts by name. Resolving a name builds its runtime shader on first use; while that
// build runs the shader has no runtime shader, as a shader object being parsed.
class ShaderLibrary
{
public:
    struct Entry
    {
        std::string text;
        std::unique_ptr<ShaderLab::RuntimeShader> runtime;
        ShaderErrors errors;
        bool built = false;
        int lookups = 0;
    };

    ShaderLibrary() : m_Saved(ShaderLab::GetShaderReferenceFunctions())
    {
        s_Current = this;
        ShaderLab::SetShaderReferenceFunctions({&Resolve, &RuntimeOf});
    }
    ~ShaderLibrary()
    {
        ShaderLab::SetShaderReferenceFunctions(m_Saved);
        s_Current = nullptr;
    }
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    void Add(const std::string& name, const std::string& text) { m_Entries[name].text = text; }
    Entry& Get(const std::string& name) { return m_Entries.at(name); }

    // Builds (again) the named shader; an old runtime shader is dropped before parsing.
    ShaderLab::RuntimeShader* Build(const std::string& name)
    {
        Entry& entry = m_Entries.at(name);
        entry.runtime.reset();
        entry.built = true;
        ShaderLab::ShaderDependencyList dependencies;
        std::unique_ptr<ShaderLab::ParserShader> parsed;
        entry.runtime.reset(ShaderLab::CreateRuntimeShaderFromText(entry.text.data(), entry.text.size(), dependencies,
                                                                  false, parsed, entry.errors, 8));
        if (entry.runtime)
            entry.runtime->PostLoad();
        return entry.runtime.get();
    }

private:
    static Shader* Resolve(const std::string& name, ShaderLab::ShaderDependencyList&, bool)
    {
        const auto found = s_Current->m_Entries.find(name);
        if (found == s_Current->m_Entries.end())
            return nullptr;
        Entry& entry = found->second;
        ++entry.lookups;
        if (!entry.built)
            s_Current->Build(name);
        // An opaque handle: the shader objects hand out their Shader; this library its entry.
        return reinterpret_cast<Shader*>(&entry);
    }
    static ShaderLab::RuntimeShader* RuntimeOf(Shader* shader) { return reinterpret_cast<Entry*>(shader)->runtime.get(); }

    static inline ShaderLibrary* s_Current = nullptr;
    std::map<std::string, Entry> m_Entries;
    ShaderLab::ShaderReferenceFunctions m_Saved;
};

// A combiner-making recording device with the stand-in program class for GLSL sources, grab
// passes allowed; capabilities, the current shader name and the factory are put back after.
class RuntimeShaderTest : public ::testing::Test
{
protected:
    explicit RuntimeShaderTest(int renderer = kGfxRendererOpenGLES20)
        : m_SavedCaps(GetDeviceCapabilities()), m_SavedName(ShaderLab::CurrentShaderName),
          m_PreviousDevice(GetGfxDevicePointer()), m_Device(renderer)
    {
        SetGfxDevice(&m_Device);
        RegisterGpuProgramFactory(kGpuProgramGLSL, MakeStandInProgram);
        GetDeviceCapabilities().npotRT = 1;
        GetDeviceCapabilities().hasRenderToTexture = true;
        GetDeviceCapabilities().hasFixedFunction = true;
    }
    ~RuntimeShaderTest() override
    {
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        SetGfxDevice(m_PreviousDevice);
        GetDeviceCapabilities() = m_SavedCaps;
        ShaderLab::CurrentShaderName = m_SavedName;
    }

    DeviceCapabilities m_SavedCaps;
    std::string m_SavedName;
    GfxDevice* m_PreviousDevice;
    CombinerRecordingDevice m_Device;
};

// A pass with a vertex and a fragment program of the given GLSL body ("ok", "broken").
inline std::string ProgramPass(const std::string& name, const std::string& body, const std::string& extra = "")
{
    return "Pass { Name \"" + name + "\" " + extra + " Program \"vp\" { SubProgram \"gles \" { \"!!GLES " + body +
           "\" } } Program \"fp\" { SubProgram \"gles \" { \"!!GLES " + body + "\" } } }";
}

inline std::string ShaderErrorsText(const ShaderErrors& errors)
{
    std::string text;
    for (const ShaderError& error : errors)
        text += std::to_string(error.line) + (error.isWarning ? " warning: " : " error: ") + error.message + "\n";
    return text;
}
} // namespace runtime_shader_test_support
