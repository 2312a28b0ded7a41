// Parsed passes to runtime passes: render state values keep whether they are literals or
// property references, and the properties a pass's per-draw values read are recorded so a
// material can tell which property changes touch the pass.
#include <algorithm>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/parser/ParserRecords.h"
#include "Runtime/shaders/runtime/Pass.h"

namespace ShaderLab
{
namespace
{
// The property ID picks the form: -1 keeps the parsed literal, any other ID makes the value a
// reference and clears the literal to 0. A parsed (-1, 0.5) becomes the literal 0.5, while (12,
// 0.5) becomes a reference to property 12 with value 0.
StateValue StateValueFromParsed(const ParserValue& parsed)
{
    StateValue value;
    value.nameId = parsed.propertyID;
    value.value = parsed.propertyID == -1 ? parsed.value : 0.0f;
    return value;
}

StateVector StateVectorFromParsed(const ParserColorValue& parsed)
{
    // A whole-vector reference takes precedence: once it is set, the parsed components are not
    // looked at.
    StateVector vector;
    if (parsed.vectorPropertyID != -1)
    {
        // A whole-vector reference: the components stay literal zeros.
        vector.nameId = parsed.vectorPropertyID;
        return vector;
    }
    // Each component chooses for itself, so one vector can mix literals with references to
    // separate properties.
    for (int i = 0; i < 4; ++i)
        vector.components[i] = StateValueFromParsed(parsed.components[i]);
    return vector;
}

// Choosing between this and plain StateValueFromParsed decides whether the property enters the
// pass's used list; the converted value is the same either way.
StateValue RecordedValue(const ParserValue& parsed, std::vector<int32_t>& usedProperties)
{
    RecordPropertyUse(usedProperties, parsed.propertyID);
    return StateValueFromParsed(parsed);
}

StateVector RecordedVector(const ParserColorValue& parsed, std::vector<int32_t>& usedProperties)
{
    // Recording reads the converted vector, not the parsed one, so component IDs that a
    // whole-vector reference overrides are not recorded.
    const StateVector vector = StateVectorFromParsed(parsed);
    RecordPropertyUse(usedProperties, vector);
    return vector;
}

// Parsed stencil groups are (pass, fail, depth-fail, compare); the state keeps the compare
// function first.
void SetStencilGroup(StateValue (&group)[4], const ParserValue& pass, const ParserValue& fail,
                     const ParserValue& depthFail, const ParserValue& compare)
{
    group[0] = StateValueFromParsed(compare);
    group[1] = StateValueFromParsed(pass);
    group[2] = StateValueFromParsed(fail);
    group[3] = StateValueFromParsed(depthFail);
}

// Targets without a case, such as 0 and 4, have no default source, so whatever is wired to them
// counts as a non-default binding.
bool IsDefaultChannelSource(int source, int target)
{
    switch (target)
    {
    case 1: return source == kShaderChannelVertex;
    case 2: return source == kShaderChannelColor;
    case 3: return source == kShaderChannelNormal;
    case 5: return source == kShaderChannelTexCoord0;
    case 6: return source == kShaderChannelTexCoord1;
    case 7: return source == kShaderChannelTangent;
    default: return false;
    }
}
} // namespace

// The list must already be sorted ascending, because the binary search finds both the duplicate
// and the insertion point. Recording 7 in {3, 9} gives {3, 7, 9}; recording 9 again changes
// nothing.
void RecordPropertyUse(std::vector<int32_t>& usedProperties, int32_t propertyID)
{
    // A literal has no property to record, and IDs carrying the built-in texture environment flag
    // are left out as well. The cast makes the flag test work on the bit pattern of a signed ID.
    if (propertyID == -1 || (static_cast<uint32_t>(propertyID) & kPropertyIsBuiltinTexEnv) != 0)
        return;
    const auto at = std::lower_bound(usedProperties.begin(), usedProperties.end(), propertyID);
    if (at == usedProperties.end() || *at != propertyID)
        usedProperties.insert(at, propertyID);
}

void RecordPropertyUse(std::vector<int32_t>& usedProperties, const StateVector& vector)
{
    // The whole-vector ID stands for all four components, so their own IDs are not consulted.
    // Without it each component is recorded separately, and literals drop out through their -1.
    if (vector.nameId != -1)
    {
        RecordPropertyUse(usedProperties, vector.nameId);
        return;
    }
    for (const StateValue& component : vector.components)
        RecordPropertyUse(usedProperties, component.nameId);
}

// Copies the wiring and works out whether it is the default one. Vertex on target 1 with texcoord
// 0 on target 5 stays directly wired; moving texcoord 0 to target 6 clears the flag.
// CompiledProgram::CreateFromParsed uses this too, for variants that come without channels of
// their own.
void InitChannelBindingsFromParsed(ChannelBindings& bindings, const ParserChannelBindings& parsed)
{
    bool directlyWired = true;
    for (int target = 0; target < kVertexInputCount; ++target)
    {
        const int source = parsed.sourceForTarget[static_cast<size_t>(target)];
        bindings.sourceForTarget[target] = static_cast<int8_t>(source);
        // An unbound target (-1) does not count against direct wiring, so bindings with no sources
        // at all are directly wired too.
        if (source != -1 && !IsDefaultChannelSource(source, target))
            directlyWired = false;
    }
    bindings.targetMask = parsed.targetMask;
    bindings.sourceMask = parsed.sourceMask;
    bindings.isDirectlyWired = directlyWired;
}

// Values converted through RecordedValue and RecordedVector add their properties to
// usedProperties; the others keep a reference in the state only. Moving a field from one kind to
// the other changes which property changes count as touching the pass.
void ShaderState::InitFromParsed(const ParserRenderState& parsed, std::vector<int32_t>& usedProperties)
{
    depthFunc = StateValueFromParsed(parsed.depthTest);
    depthWrite = StateValueFromParsed(parsed.depthWrite);
    // The blend array is filled by fixed position: 0 to 3 hold the factors, 4 and 5 the
    // operations, 6 the colour mask, 7 the alpha test function and 8 alpha to mask. Code that
    // reads the array has to use the same positions.
    blend[7] = StateValueFromParsed(parsed.alphaTestFunction);
    alphaRef = RecordedValue(parsed.alphaTestReference, usedProperties);
    shininess = RecordedValue(parsed.shininess, usedProperties);
    cullMode = StateValueFromParsed(parsed.cull);
    depthBiasFactor = StateValueFromParsed(parsed.offsetFactor);
    depthBiasUnits = StateValueFromParsed(parsed.offsetUnits);
    lighting = parsed.lighting;
    blend[8] = StateValueFromParsed(parsed.alphaToMask);
    blend[0] = StateValueFromParsed(parsed.blendSource);
    blend[1] = StateValueFromParsed(parsed.blendDestination);
    blend[2] = StateValueFromParsed(parsed.blendAlphaSource);
    blend[3] = StateValueFromParsed(parsed.blendAlphaDestination);
    blend[4] = StateValueFromParsed(parsed.blendOperationColor);
    blend[5] = StateValueFromParsed(parsed.blendOperationAlpha);
    blend[6] = StateValueFromParsed(parsed.colorMask);
    color = RecordedVector(parsed.color, usedProperties);
    diffuse = RecordedVector(parsed.materialDiffuse, usedProperties);
    ambient = RecordedVector(parsed.materialAmbient, usedProperties);
    specular = RecordedVector(parsed.materialSpecular, usedProperties);
    emission = RecordedVector(parsed.materialEmission, usedProperties);
    separateSpecular = parsed.separateSpecular;
    SetStencilGroup(stencilOps[kStencilGroupBoth], parsed.stencilPass, parsed.stencilFail, parsed.stencilDepthFail,
                    parsed.stencilCompare);
    SetStencilGroup(stencilOps[kStencilGroupFront], parsed.stencilPassFront, parsed.stencilFailFront,
                    parsed.stencilDepthFailFront, parsed.stencilCompareFront);
    SetStencilGroup(stencilOps[kStencilGroupBack], parsed.stencilPassBack, parsed.stencilFailBack,
                    parsed.stencilDepthFailBack, parsed.stencilCompareBack);
    stencilReadMask = StateValueFromParsed(parsed.stencilReadMask);
    stencilWriteMask = StateValueFromParsed(parsed.stencilWriteMask);
    stencilRef = RecordedValue(parsed.stencilReference, usedProperties);
    fogStart = RecordedValue(parsed.fogStart, usedProperties);
    fogEnd = RecordedValue(parsed.fogEnd, usedProperties);
    fogDensity = RecordedValue(parsed.fogDensity, usedProperties);
    fogColor = RecordedVector(parsed.fogColor, usedProperties);
    fogMode = parsed.fogMode;
    colorMaterial = parsed.colorMaterialMode;
}

// Builds a normal pass that the caller owns. The state, the programs and the texture stages all
// merge their properties into the one m_UsedProperties list, which stays sorted and free of
// duplicates whatever order they come in.
Pass* Pass::CreateFromParsed(const ParserPass& parsed, ShaderErrors& errors)
{
    Pass* pass = new Pass(kPassNormal);
    ShaderState& state = pass->GetState();
    state.InitFromParsed(parsed.state, pass->m_UsedProperties);
    // Device states need a device, so without one this step is skipped. It comes after
    // InitFromParsed because that call fills in the render state the device states are made from.
    if (IsGfxDeviceCreated())
        state.GetDeviceStates(0, GetGlobalPropertySheetIfExists());

    InitChannelBindingsFromParsed(pass->m_Channels, parsed.state.channels);
    // Kept separately because a pass may declare no channels; an empty target mask records that
    // case.
    pass->m_ChannelsGiven = parsed.state.channels.targetMask != 0;
    for (const auto& [key, value] : parsed.tags)
        pass->m_Tags[key] = value;
    pass->m_Name = parsed.name;

    for (int slot = kParserProgramVertex; slot < kParserProgramSlotCount; ++slot)
    {
        const auto& variants = parsed.programs[static_cast<size_t>(slot)];
        // An empty slot means the pass has no program of that type.
        if (!variants)
            continue;
        Program* program =
            Program::CreateFromParsed(*variants, slot, parsed.state.gpuProgramID, errors, pass->m_UsedProperties);
        // The masks of all slots are combined, so the pass ends up with every channel reported by
        // SetProgram. The call must precede the Release below, which gives up the reference
        // CreateFromParsed returned.
        pass->m_ProgramChannelMask |= state.SetProgram(slot, program);
        // The state holds its own reference of a valid program; an invalid one goes here.
        program->Release();
    }

    // Sized once up front, so stage i of the pass corresponds to parsed stage i.
    pass->m_Stages.resize(parsed.stages.size());
    for (size_t i = 0; i < parsed.stages.size(); ++i)
    {
        const ParserTextureStage& from = parsed.stages[i];
        TextureStage& stage = pass->m_Stages[i];
        stage.combiner.textureNameId = from.texturePropertyID;
        RecordPropertyUse(pass->m_UsedProperties, from.texturePropertyID);
        stage.matrixProperty = from.matrixPropertyID;
        RecordPropertyUse(pass->m_UsedProperties, from.matrixPropertyID);
        stage.combiner.colorCombiner = from.colorCombiner;
        stage.combiner.alphaCombiner = from.alphaCombiner;
        if (from.hasConstantColor)
        {
            // The colour is split again for the combiner: a whole-vector reference goes to
            // constantColorNameId, with zero literals in the components, while separate references
            // stay on their components.
            const StateVector constant = RecordedVector(from.constantColor, pass->m_UsedProperties);
            stage.combiner.constantColorNameId = constant.nameId;
            for (int c = 0; c < 4; ++c)
            {
                stage.combiner.constantColor[c].value = constant.components[c].value;
                stage.combiner.constantColor[c].nameId = constant.components[c].nameId;
            }
            stage.hasConstantColor = true;
        }
    }
    return pass;
}

// A grab pass takes only a name, tags and an optional texture name; no render state or programs
// are set up. The caller owns the result.
Pass* Pass::CreateGrabFromParsed(const ParserGrabPass& parsed)
{
    Pass* pass = new Pass(kPassGrab);
    pass->m_Name = parsed.name;
    for (const auto& [key, value] : parsed.tags)
        pass->m_Tags[key] = value;
    // With an empty name m_GrabTextureName keeps its initial value, so a pass without a named
    // texture can be told apart.
    if (!parsed.textureName.empty())
        pass->m_GrabTextureName = InternPropertyName(parsed.textureName.c_str());
    return pass;
}
} // namespace ShaderLab
