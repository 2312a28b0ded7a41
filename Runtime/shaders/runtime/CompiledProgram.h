// One variant of a GPU program: the device's program compiled for one combination of
// keywords, its parameter lists per fog mode and the vertex channels it reads. The variant is
// the device's stage entry, so a pass hands it to GraphicsHelper::SetShaders as it is.
#pragma once

#include <string>

#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/shaders/ShaderErrors.h"

namespace ShaderLab
{
struct ParserSubProgram;

class CompiledProgram : public GpuProgramStageEntry
{
public:
    // Creates the device program from source on the current device. Errors the device reports
    // replace the contents of errors (made on first use); usedProperties goes to the device.
    CompiledProgram(const std::string& source, ShaderErrors*& errors, UsedPropertySet* usedProperties);
    CompiledProgram(const CompiledProgram&) = delete;
    CompiledProgram& operator=(const CompiledProgram&) = delete;
    ~CompiledProgram();

    // A variant from its parsed form: compiled by the current device, then given the channel
    // bindings and the parameters the text declares. Device errors are added to errors.
    static CompiledProgram* CreateFromParsed(const ParserSubProgram& parsed, ShaderErrors& errors,
                                             UsedPropertySet* usedProperties);

    // The device program and the parameter lists, each distinct list once.
    void Destroy();

    // Vertex channels the program reads (0 without channel bindings).
    uint32_t GetSourceChannelMask() const;

private:
    // One list per fog mode when the device builds a program per mode (the modes past 0 are
    // made by the device on first use), else one list shared by all four slots.
    void CreateParameterSets(CreateGpuProgramOutput& output);
};

// Destroys and frees the variant through the current device, so a threaded device does it after
// the commands that use it; without a device it is freed here.
void DestroyCompiledProgram(CompiledProgram* variant);
} // namespace ShaderLab
