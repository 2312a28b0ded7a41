// The render state of a pass: blending, depth, culling, stencil, alpha test, fog, lighting and
// material colours, each a literal or a shader property read at use time, with the pass's GPU
// programs. Device state objects are made once per distinct combination of property values
// and kept in records found by key.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/shaders/runtime/Program.h"

class Shader;
class ChannelBindings;

namespace ShaderLab
{
class PropertySheet;
struct ParserRenderState;

// A float that is its literal (nameId -1) or the float of a property.
using StateValue = FloatPropertyRef;
// Four StateValues, or (nameId not -1) the four floats of a vector property.
using StateVector = VectorPropertyRef;

float ResolveStateValue(const StateValue& value, const PropertySheet* sheet);
void ResolveStateVector(const StateVector& vector, const PropertySheet* sheet, float result[4]);

// A hash of the floats the ids have as seen from sheet.
int32_t ComputePropertyValuesHash(const std::vector<int32_t>& ids, const PropertySheet* sheet);

// What lies above the shader code installs: the fog mode of the scene (0 while nobody set
// it), and the error shader's programs with the switch of a failing shader to it (without
// them a draw keeps its variants).
void SetGlobalFogMode(int mode);
int GetGlobalFogMode();
using ErrorShaderProgramsFunction = bool (*)(CompiledProgram* variants[kShaderTypeCount]);
using ScheduleErrorShaderFunction = void (*)(Shader* shader);
void SetErrorShaderFunctions(ErrorShaderProgramsFunction programs, ScheduleErrorShaderFunction schedule);
// The deferred lighting loop turns pass stencil states off while it uses the stencil itself.
void SetPassStencilStatesEnabled(bool enabled);
bool ArePassStencilStatesEnabled();

enum StencilFaceGroup
{
    kStencilGroupBoth = 0,
    kStencilGroupFront = 1,
    kStencilGroupBack = 2,
    kStencilGroupCount,
};

class ShaderState
{
public:
    struct DeviceStates
    {
        int32_t key;
        BlendStateObject* blend;
        DepthStateObject* depth;
        RasterStateObject* raster;
        StencilStateObject* stencil;
    };

    ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;
    ~ShaderState();

    // Carries the parsed render state over, each value a literal or a property reference, and
    // records the properties the per-draw values read (alpha reference, shininess, colours,
    // stencil reference, fog) in usedProperties. Programs are set separately.
    void InitFromParsed(const ParserRenderState& parsed, std::vector<int32_t>& usedProperties);

    // Null does nothing; a valid program takes the slot and answers its channel mask; an
    // invalid one marks the state unsupported.
    uint32_t SetProgram(int slot, Program* program);
    Program* GetProgram(int slot) const { return m_Programs[slot]; }
    void ReleasePrograms();

    // The ordinary property ids of the blend, depth, raster and stencil values, into this
    // state's list and (each once) into shaderIds; per-draw states when any is not one of the
    // shader's floats.
    void CollectPropertyRefs(const PropertySheet* shaderSheet, std::vector<int32_t>* shaderIds);
    // The record of key, made from the values resolved against sheet when missing.
    const DeviceStates& GetDeviceStates(int32_t key, const PropertySheet* sheet);
    // The variants of the current keywords per slot; false when the error shader's stood in.
    bool SelectPrograms(uint64_t keywords, CompiledProgram* variants[kShaderTypeCount]) const;
    // Sets everything on the device; answers the vertex variant's channel bindings or null.
    const ChannelBindings* Apply(int32_t key, const PropertySheet* sheet, Shader* shader);
    bool IsSupported() const;
    bool HasShadowKeywordPrograms() const;

    size_t GetDeviceStateCount() const { return m_DeviceStates.size(); }
    bool NeedsPerDrawStates() const { return m_NeedsPerDrawStates; }
    const std::vector<int32_t>& GetReferencedProperties() const { return m_ReferencedProperties; }

    StateValue alphaRef;
    StateValue shininess;
    StateVector color;
    StateVector diffuse;
    StateVector ambient;
    StateVector specular;
    StateVector emission;
    StateValue stencilRef;
    bool lighting = false;
    bool separateSpecular = false;
    StateValue fogStart;
    StateValue fogEnd;
    StateValue fogDensity;
    StateVector fogColor;
    int32_t fogMode = 0; // -1: the scene's
    int32_t colorMaterial = 0;

    // Source colour, destination colour, source alpha, destination alpha, colour operation,
    // alpha operation, colour write mask, alpha test function, alpha to mask.
    StateValue blend[9];
    StateValue depthWrite;
    StateValue depthFunc;
    StateValue cullMode;
    StateValue depthBiasFactor;
    StateValue depthBiasUnits;
    StateValue stencilReadMask;
    StateValue stencilWriteMask;
    // Per group: function, pass, fail and depth-fail operations.
    StateValue stencilOps[kStencilGroupCount][4];
    bool unsupported = false;

private:
    void ForEachDeviceValue(void (*visit)(const StateValue&, void*), void* context) const;
    bool IsStencilGroupSet(int group) const;

    std::vector<DeviceStates> m_DeviceStates;
    Program* m_Programs[kShaderTypeCount] = {};
    std::vector<int32_t> m_ReferencedProperties;
    bool m_NeedsPerDrawStates = false;
};
} // namespace ShaderLab
