/*
 * Fills and queries the plain records that shader parsing produces. A state record is given its
 * defaults, and a pass copies whichever state it is constructed from. Channel bindings hold one
 * source per target plus two bit masks, which Bind and Merge update together. Sub-programs route
 * parameters by whether a constant buffer exists yet, so the order of additions decides where each
 * one lands.
 */
#include "Runtime/shaders/parser/ParserRecords.h"

#include "Runtime/core/strings/StringUtility.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderTags.h"

namespace ShaderLab
{
int ParserTags::FindValue(const char* key) const
{
    auto found = m_Tags.find(GetShaderTagID(key));
    return found != m_Tags.end() ? found->second : -1;
}

// Adds to what the property already holds: flags are ORed in, names appended. On a fresh property,
// "hideininspector" and "Foo" give flags 1 and leave only "Foo" in attributes.
void ParserProperty::SetAttributes(const std::vector<std::string>& written)
{
    for (const std::string& attribute : written)
    {
        if (StrICmp(attribute.c_str(), "HideInInspector") == 0)
            flags |= kParserPropertyHideInInspector;
        else if (StrICmp(attribute.c_str(), "PerRendererData") == 0)
            flags |= kParserPropertyPerRendererData;
        else
            attributes.push_back(attribute);
    }
}

void ParserChannelBindings::Bind(int source, int target)
{
    if (source < 0 || target < 0 || target >= kTargetCount)
        return;
    // Target 0 gets no entry and no target bit; only its source is noted. On an empty record,
    // Bind(1, 3) sets sourceForTarget[3] to 1, targetMask to 8 and sourceMask to 2.
    if (target != 0)
    {
        sourceForTarget[target] = source;
        targetMask |= 1u << target;
    }
    sourceMask |= 1u << source;
}

bool ParserChannelBindings::IsValidBinding(int source, int target)
{
    // Target 0 and the generic attributes accept any source; its range is not checked here.
    if (target == 0 || (target >= 13 && target <= 28))
        return true;
    if ((source == 0 && target == 1) || (source == 1 && target == 3) || (source == 2 && target == 2))
        return true;
    // Sources 3-5 may feed any texture coordinate target: (4, 7) passes, (4, 3) does not.
    return source >= 3 && source <= 5 && target >= 4 && target <= 12;
}

void ParserChannelBindings::Merge(const ParserChannelBindings& other)
{
    for (int target = 1; target < kTargetCount; ++target)
    {
        const int source = other.sourceForTarget[target];
        // Skipping unbound targets keeps this record's own source and avoids a shift by -1 below.
        // Where both records bind a target, the other's source wins.
        if (source == -1)
            continue;
        sourceForTarget[target] = source;
        targetMask |= 1u << target;
        sourceMask |= 1u << source;
    }
}

ParserSubProgram::ParserSubProgram()
{
    valueParameters.reserve(8);
    matrixParameters.reserve(4);
    textureParameters.reserve(4);
}

void ParserSubProgram::AddValueParameter(ParserValueParameter parameter)
{
    // Parameters added before the first constant buffer stay in the sub-program's own list, so a
    // buffer must be appended before its parameters.
    if (!constantBuffers.empty())
        constantBuffers.back().valueParameters.push_back(std::move(parameter));
    else
        valueParameters.push_back(std::move(parameter));
}

void ParserSubProgram::AddMatrixParameter(ParserMatrixParameter parameter)
{
    if (!constantBuffers.empty())
        constantBuffers.back().matrixParameters.push_back(std::move(parameter));
    else
        matrixParameters.push_back(std::move(parameter));
}

// Resets everything except the record's name.
void ParserShaderState::SetDefaults()
{
    ParserRenderState& s = state;
    s.depthTest = MakeParserValue(4);
    s.depthWrite = MakeParserValue(1);
    s.alphaTestFunction = MakeParserValue(0);
    s.alphaTestReference = MakeParserValue(0);
    s.shininess = MakeParserValue(0);
    s.cull = MakeParserValue(2);
    s.offsetFactor = MakeParserValue(0);
    s.offsetUnits = MakeParserValue(0);
    s.lighting = false;
    s.alphaToMask = MakeParserValue(0);
    s.blendSource = MakeParserValue(1);
    s.blendDestination = MakeParserValue(0);
    s.blendAlphaSource = MakeParserValue(1);
    s.blendAlphaDestination = MakeParserValue(0);
    s.blendOperationColor = MakeParserValue(0);
    s.blendOperationAlpha = MakeParserValue(0);
    s.colorMask = MakeParserValue(15);
    for (ParserColorValue* color : {&s.color, &s.materialDiffuse, &s.materialAmbient, &s.materialSpecular,
                                    &s.materialEmission})
    {
        *color = ParserColorValue();
        // Set after the reset, which clears any property reference and zeroes the components; the
        // result is (0, 0, 0, 1).
        color->components[3] = MakeParserValue(1);
    }
    s.separateSpecular = false;
    for (ParserValue* operation : {&s.stencilPass, &s.stencilFail, &s.stencilDepthFail, &s.stencilPassFront,
                                   &s.stencilFailFront, &s.stencilDepthFailFront, &s.stencilPassBack,
                                   &s.stencilFailBack, &s.stencilDepthFailBack})
        *operation = MakeParserValue(0);
    for (ParserValue* compare : {&s.stencilCompare, &s.stencilCompareFront, &s.stencilCompareBack})
        *compare = MakeParserValue(8);
    s.stencilReadMask = MakeParserValue(255);
    s.stencilWriteMask = MakeParserValue(255);
    s.stencilReference = MakeParserValue(0);
    // Fog values refer to properties by id, the colour through its vector id.
    s.fogStart = MakeParserValue(0, InternPropertyName("darev_FogStart"));
    s.fogEnd = MakeParserValue(0, InternPropertyName("darev_FogEnd"));
    s.fogDensity = MakeParserValue(0, InternPropertyName("darev_FogDensity"));
    s.fogColor = ParserColorValue();
    s.fogColor.vectorPropertyID = InternPropertyName("darev_FogColor");
    s.fogMode = -1;
    s.gpuProgramID = -1;
    s.colorMaterialMode = 0;
    s.channels = ParserChannelBindings();
    tags.Clear();
    lod = 0;
}

// The pass holds copies, so later changes to the state record do not reach it. Stages and program
// slots start empty.
ParserPass::ParserPass(const ParserShaderState& current)
    : ParserBasePass(kParserPassNormal), name(current.name), state(current.state), tags(current.tags),
      lod(current.lod)
{
}

// Bytes outside a-z pass through unchanged, whatever the locale: "Base_1" becomes "BASE_1". The
// text must not be null.
std::string ToUpperASCII(const char* text)
{
    std::string upper(text);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}
} // namespace ShaderLab
