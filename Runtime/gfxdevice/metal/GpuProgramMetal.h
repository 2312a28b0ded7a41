// The GPU program of the Metal device: one stage (vertex or fragment) of Metal shading-language
// text, its entry function and the fog variants patched from its text on demand, and the
// writing of its parameter values into the device's constant area of its stage. Programs come
// from the factory ("metal_vs"/"metal_fs" sources, entry "xlatMtlMain") or from generated
// fixed-function text.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/gfxdevice/GpuProgram.h"

class MTLFunction;
class MTLLibrary;
class ProgramParamList;
struct BuiltinParamValues;

class GpuProgramMetal : public GpuProgram
{
public:
    // stage: 1 vertex, 2 fragment.
    GpuProgramMetal(int stage, std::string source);
    ~GpuProgramMetal() override;

    void ApplyGpuProgram(const ProgramParamList& params, const uint8_t* values) override;
    // The values of the list's first constant buffer into the stage's constants of the current
    // block: from the value buffer when given (cursor advancing as the list laid it out), else
    // the built-in values.
    void WriteConstants(const ProgramParamList& params, const BuiltinParamValues& builtins, const uint8_t* values);

    // Compiles text into a library and keeps its entry function at index (false on failure).
    bool CompileFunction(const std::string& text, const char* entryName, int index);
    // The library's entry function at index; prints the missing-entry message on failure.
    bool LoadFunction(MTLLibrary* library, const char* entryName, int index);
    // The fog variant of mode 1 to 3, built now; the program's own function when patching or
    // compiling fails (which is then remembered for the mode).
    MTLFunction* CreateFogVariant(int fogMode);

    MTLFunction* GetFunction(int index) const { return m_Functions[index]; }
    int GetStage() const { return static_cast<int>(m_Stage); }
    uint32_t GetFogFailedMask() const { return m_FogFailedMask; }
    const std::string& GetSource() const { return m_Source; }

private:
    MTLFunction* m_Functions[4] = {}; // retained; 0 the program's own, 1-3 fog variants
    uint32_t m_Stage;
    std::string m_Source;
    uint32_t m_FogFailedMask = 0;
};

// The factory path: stage from the prefix, the text after the 9-character first line compiled
// with "xlatMtlMain"; a failure marks the program unsupported (it is still returned).
GpuProgram* CreateGpuProgramMetal(const std::string& source, CreateGpuProgramOutput& output);
// Generated programs: null (the program destroyed) when the function cannot be made.
GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& text, const char* entryName);
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, MTLLibrary* library, const char* entryName);
// The text compiled into a library (+1), or null. Errors and warnings are printed with the text.
MTLLibrary* CreateMetalLibrary(const std::string& text);
// One value of a constant buffer: float, truncated 32-bit integer, boolean byte, half (through
// the truncating tables) or truncated 16-bit integer; any other type writes as integer.
void WriteMetalConstant(uint8_t* destination, int valueType, const float* values, int count);
// The bytes WriteMetalConstant writes for count values of the type.
int MetalConstantBytes(int valueType, int count);

// The fog patches of engine program texts (false when a step's search fails).
bool PatchVertexFogMetal(std::string& text, int fogMode);
bool PatchFragmentFogMetal(std::string& text);

// Registers CreateGpuProgramMetal as the factory of the Metal program family.
void RegisterGpuProgramMetal();
