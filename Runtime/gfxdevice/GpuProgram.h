// GPU programs as the device sees them: the program base classes, the record program
// creation reports into, and the choice of program kind from a source's prefix. The
// GLSL and Metal program classes register their constructors here.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/shaders/ShaderErrors.h"

class ProgramParamList;
class ChannelBindings;

class GpuProgram
{
public:
    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;

    virtual void ApplyGpuProgram(const ProgramParamList& params, const uint8_t* values) = 0;
    virtual bool IsSupported() const { return !m_NotSupported; }
    // The shader code's verdict on top of the device's (more textures than texture units).
    void MarkNotSupported() { m_NotSupported = true; }

    int GetKind() const { return m_Kind; }

protected:
    int32_t m_Kind = -1; // 6 GLSL, 1 Metal vertex, 2 Metal fragment
    bool m_NotSupported = false;
};

class GpuProgramGL : public GpuProgram
{
public:
    const std::string& GetSourceText() const { return m_SourceText; }
    uint32_t GetGLProgram(int fogMode) const { return m_Programs[fogMode]; }

protected:
    std::string m_SourceText;
    uint32_t m_Programs[kFogModeCount] = {};
};

// Property ids a shader uses and the value bytes they need.
struct UsedPropertySet
{
    std::set<int32_t> ids;
    int32_t byteCount = 0;
};

class CreateGpuProgramOutput
{
public:
    CreateGpuProgramOutput() = default;
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;
    ~CreateGpuProgramOutput();

    ProgramParamList& CreateParams();
    ChannelBindings& CreateChannels();

    bool perFogModeParams = false;
    ProgramParamList* params = nullptr;
    ShaderErrors* errors = nullptr;
    ChannelBindings* channels = nullptr;
    UsedPropertySet* usedProperties = nullptr;
};

// One shader stage of a pass: its program, a parameter list per fog mode and its
// channel bindings. A device frees the entry given to DestroySubProgram (a shader's variant
// derives from it and frees its lists), so the destructor is virtual.
struct GpuProgramStageEntry
{
    GpuProgramStageEntry() = default;
    GpuProgramStageEntry(const GpuProgramStageEntry&) = default;
    GpuProgramStageEntry& operator=(const GpuProgramStageEntry&) = default;
    virtual ~GpuProgramStageEntry() = default;

    GpuProgram* program = nullptr;
    ProgramParamList* params[kFogModeCount] = {};
    ChannelBindings* channels = nullptr;
};

// Constructors of the program classes, given the source without its kind prefix.
using GpuProgramFactory = GpuProgram* (*)(const std::string& source, CreateGpuProgramOutput& output);
enum GpuProgramFamily
{
    kGpuProgramGLSL = 0,
    kGpuProgramMetal = 1,
    kGpuProgramFamilyCount,
};
void RegisterGpuProgramFactory(GpuProgramFamily family, GpuProgramFactory factory);

// Whether the current device can run a source, by its prefix.
bool IsGpuProgramSourceSupported(const std::string& source);
// The program for the source on the current device, or null (errors go to output).
GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output);
