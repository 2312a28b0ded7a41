/*
 * Ties a device program to its parameter lists and channel bindings and frees all three. The
 * constructor takes the lists and bindings out of the device's output record, and Destroy hands
 * the program back to the device and deletes the rest. Several fog-mode slots can point at one
 * list, so ownership goes by distinct pointer, not by slot.
 */
#include "Runtime/shaders/runtime/CompiledProgram.h"

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

namespace ShaderLab
{
CompiledProgram::CompiledProgram(const std::string& source, ShaderErrors*& errors, UsedPropertySet* usedProperties)
{
    CreateGpuProgramOutput output;
    output.usedProperties = usedProperties;
    if (IsGfxDeviceCreated())
        program = GetGfxDevice().CreateGpuProgram(source, output);
    CreateParameterSets(output);
    channels = output.channels;
    output.channels = nullptr;
    if (output.errors != nullptr && !output.errors->empty())
    {
        if (errors == nullptr)
            errors = new ShaderErrors();
        *errors = *output.errors;
    }
}

CompiledProgram::~CompiledProgram()
{
    Destroy();
}

void CompiledProgram::CreateParameterSets(CreateGpuProgramOutput& output)
{
    // An empty list stands in when the device reports none, so slot 0 is filled after
    // construction.
    ProgramParamList* reported = output.params != nullptr ? output.params : new ProgramParamList();
    output.params = nullptr;
    params[0] = reported;
    if (!output.perFogModeParams)
    {
        for (int mode = 1; mode < kFogModeCount; ++mode)
            params[mode] = reported;
    }
}

void CompiledProgram::Destroy()
{
    if (program != nullptr)
    {
        if (IsGfxDeviceCreated())
            GetGfxDevice().DestroyGpuProgram(program);
        // Cleared so that the destructor can run Destroy again after an explicit call.
        program = nullptr;
    }
    for (int mode = 0; mode < kFogModeCount; ++mode)
    {
        ProgramParamList* list = params[mode];
        if (list == nullptr)
            continue;
        // Clears the slots that share this list before it is deleted. With one list in slots 0 to
        // 3, the first round empties all four and the later rounds skip.
        for (int later = mode; later < kFogModeCount; ++later)
        {
            if (params[later] == list)
                params[later] = nullptr;
        }
        delete list;
    }
    delete channels;
    channels = nullptr;
}

uint32_t CompiledProgram::GetSourceChannelMask() const
{
    return channels != nullptr ? channels->sourceMask : 0u;
}

void DestroyCompiledProgram(CompiledProgram* variant)
{
    if (variant == nullptr)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DestroySubProgram(variant);
    else
        delete variant;
}
} // namespace ShaderLab
