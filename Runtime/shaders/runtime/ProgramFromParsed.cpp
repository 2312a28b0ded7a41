// Parsed sub-programs to program variants: variants the device cannot use are skipped, and
// for each keyword combination the variants the device supports are preferred. Each variant
// gets the parameters its text declares on top of what the device found.
#include <climits>
#include <map>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/parser/ParserRecords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/Program.h"

namespace ShaderLab
{
namespace
{
constexpr int kVertexTarget = 1;

// Without a device the answer is kGfxRendererUnsupported, which the callers below treat as having
// nothing to check against.
int CurrentProgramRenderer()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : static_cast<int>(kGfxRendererUnsupported);
}

uint64_t NativeShadowKeywordMask()
{
    const int index = GetOrCreateShaderKeyword("SHADOWS_NATIVE");
    // A keyword index that does not fit the mask gives 0, which matches no variant.
    return index >= 0 && index < kMaxShaderKeywords ? uint64_t(1) << index : 0;
}

// 20 becomes 32, while 16 and 0 stay as they are.
int RoundUpTo16(int size)
{
    return (size + 15) & ~15;
}

// A declared size the device can hold: not negative, still an int once rounded up, and within
// the device's uniform block limit where it has one. Anything else would reach the device as a
// negative or enormous buffer allocation.
bool IsUsableConstantBufferSize(int size)
{
    // Tested before RoundUpTo16 is called, since adding 15 to a larger size would overflow int.
    if (size < 0 || size > INT_MAX - 15)
        return false;
    const int limit = GetDeviceCapabilities().maxUniformBlockSize;
    // The limit applies to the rounded size: with a limit of 100, a size of 96 passes, but 97
    // rounds up to 112 and fails. A limit of zero or less counts as no limit.
    return limit <= 0 || RoundUpTo16(size) <= limit;
}

// Value parameters first, then matrices, into constant buffer bufferIndex (-1: the list's own).
void BindParsedParameters(ProgramParamList& params, const std::vector<ParserMatrixParameter>& matrices,
                          const std::vector<ParserValueParameter>& values, int bufferIndex,
                          UsedPropertySet* usedProperties)
{
    for (const ParserValueParameter& value : values)
        params.AddVectorParam(value.name.c_str(), value.index, value.type, value.dimension, bufferIndex,
                              usedProperties);
    for (const ParserMatrixParameter& matrix : matrices)
        params.AddMatrixParam(matrix.name.c_str(), matrix.index, matrix.type, matrix.rows, 4, bufferIndex,
                              usedProperties);
}

void AddDeviceErrors(ShaderErrors& errors, const ShaderErrors* deviceErrors)
{
    // The list pointer stays null when the device reported nothing.
    if (deviceErrors == nullptr)
        return;
    for (const ShaderError& error : *deviceErrors)
        errors.AddShaderError(error.message, error.line, error.isWarning);
}

// With no device to ask, every variant counts as supported. Otherwise a variant lacking a program
// is unsupported, which puts it in the second choice of its keyword group.
bool IsVariantSupported(const CompiledProgram& variant, int renderer)
{
    return renderer == kGfxRendererUnsupported || (variant.program != nullptr && variant.program->IsSupported());
}
} // namespace

// Builds one variant from its program text, then adds the channels and parameters the parsed
// record declares. Problems found on the way do not stop it: they mark the variant's program as
// unsupported, and Program::CreateFromParsed reads that mark when it sorts the variants. The
// caller owns the result.
CompiledProgram* CompiledProgram::CreateFromParsed(const ParserSubProgram& parsed, ShaderErrors& errors,
                                                   UsedPropertySet* usedProperties)
{
    // The device's report goes into the shader's list beside what the text produced.
    ShaderErrors* deviceErrors = nullptr;
    // The constructor may set deviceErrors to a list that belongs to this function, so the entries
    // are copied out before it is deleted.
    CompiledProgram* variant = new CompiledProgram(parsed.programText, deviceErrors, usedProperties);
    AddDeviceErrors(errors, deviceErrors);
    delete deviceErrors;

    // Channels that came with the program win. The parsed ones are used only when there are none,
    // and if those are empty too the vertex channel is bound, so the variant does not end up
    // without any input.
    if (variant->channels == nullptr || variant->channels->targetMask == 0)
    {
        if (variant->channels == nullptr)
            variant->channels = new ChannelBindings();
        InitChannelBindingsFromParsed(*variant->channels, parsed.channels);
        if (variant->channels->targetMask == 0)
            variant->channels->Bind(kShaderChannelVertex, kVertexTarget);
    }

    ProgramParamList& params = *variant->params[0];
    BindParsedParameters(params, parsed.matrixParameters, parsed.valueParameters, -1, usedProperties);
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers)
    {
        // The variant cannot be drawn without the buffer: it is reported and counts as
        // unsupported, so the keyword combination's other variants or the fallback draw.
        if (!IsUsableConstantBufferSize(buffer.size))
        {
            errors.AddShaderError(FormatString("Constant buffer '%s' has an unusable size %d", buffer.name.c_str(),
                                               buffer.size),
                                  -1, false);
            // Parameters of the rejected buffer are skipped along with it, but the loop goes on,
            // so other bad buffers are reported as well.
            if (variant->program != nullptr)
                variant->program->MarkNotSupported();
            continue;
        }
        const int size = RoundUpTo16(buffer.size);
        int slot = -1;
        // Bindings are matched by buffer name. If a name occurs twice the last binding wins, and
        // without a match the slot stays -1.
        for (const ParserConstantBufferBinding& binding : parsed.constantBufferBindings)
        {
            if (binding.name == buffer.name)
                slot = binding.slot;
        }
        const int bufferIndex = params.AddConstantBuffer(buffer.name.c_str(), size, slot);
        // The device is given the same rounded size as the parameter list, so both agree on how
        // large the buffer is.
        if (IsGfxDeviceCreated())
            GetGfxDevice().SetConstantBufferInfo(InternPropertyName(buffer.name.c_str()), size);
        BindParsedParameters(params, buffer.matrixParameters, buffer.valueParameters, bufferIndex, usedProperties);
    }
    params.MakeReady();
    for (const ParserTextureParameter& texture : parsed.textureParameters)
        params.AddTextureParam(texture.index, texture.samplerIndex, texture.name.c_str(), texture.dimension,
                               usedProperties);
    // The count is taken after the parsed textures are added, so it covers these together with the
    // ones the list already had. Exactly maxTexUnits textures are still accepted.
    if (variant->program != nullptr &&
        params.GetTextureParams().size() > static_cast<size_t>(GetDeviceCapabilities().maxTexUnits))
        variant->program->MarkNotSupported();
    for (const ParserBufferParameter& buffer : parsed.bufferParameters)
        params.AddBufferParam(buffer.index, buffer.name.c_str(), usedProperties);
    return variant;
}

// Works in two passes: first every usable source is compiled and sorted into a group for its
// keyword mask, then each group hands over its supported variants, or its unsupported ones when it
// has no others. The choice needs the whole group, so no variant can be added to the program while
// sources are still being compiled.
Program* Program::CreateFromParsed(const std::vector<std::unique_ptr<ParserSubProgram>>& parsed, int programType,
                                   int gpuProgramID, ShaderErrors& errors, std::vector<int32_t>& usedProperties)
{
    struct VariantGroup
    {
        uint64_t mask;
        std::vector<CompiledProgram*> supported;
        std::vector<CompiledProgram*> unsupported;
    };
    const int renderer = CurrentProgramRenderer();
    const bool dropNativeShadows = renderer != kGfxRendererUnsupported && !GetDeviceCapabilities().hasNativeShadowMap;
    // A mask of 0 switches the filter off. It is set only when a device exists and lacks native
    // shadow maps.
    const uint64_t nativeShadowMask = dropNativeShadows ? NativeShadowKeywordMask() : 0;

    UsedPropertySet used;
    std::map<uint64_t, size_t> groupOfMask;
    std::vector<VariantGroup> groups;
    for (const std::unique_ptr<ParserSubProgram>& source : parsed)
    {
        // The map holds an index into groups, not a pointer, because groups may move its elements
        // as it grows. Emplace leaves an existing entry alone, so found gives the right index for
        // both new and repeated masks.
        const auto [found, inserted] = groupOfMask.emplace(source->keywordMask, groups.size());
        if (inserted)
            groups.push_back({source->keywordMask, {}, {}});
        // The group already exists at this point, so a skipped source still fixes its mask's place
        // in the order. A group whose sources are all skipped adds nothing to the program.
        if ((source->keywordMask & nativeShadowMask) != 0)
            continue;
        if (!IsGpuProgramSourceSupported(source->programText))
            continue;
        CompiledProgram* variant = CompiledProgram::CreateFromParsed(*source, errors, &used);
        VariantGroup& group = groups[found->second];
        (IsVariantSupported(*variant, renderer) ? group.supported : group.unsupported).push_back(variant);
    }

    size_t pairCount = 0;
    for (VariantGroup& group : groups)
    {
        // When nothing is supported this selects the empty supported list, so nothing is destroyed
        // and the unsupported variants survive. For a mask with A unsupported and B and C
        // supported, A is destroyed and B and C are kept.
        std::vector<CompiledProgram*>& dropped = group.supported.empty() ? group.supported : group.unsupported;
        for (CompiledProgram* variant : dropped)
            DestroyCompiledProgram(variant);
        dropped.clear();
        pairCount += group.supported.size() + group.unsupported.size();
    }

    Program* program = new Program(static_cast<int>(pairCount), programType);
    program->SetFixedProgramNumber(gpuProgramID);
    for (VariantGroup& group : groups)
    {
        // Ownership passes to the program here. An unsupported variant handed over is refused by
        // AddSubProgram unless the device is the null one, and that leaves the whole program
        // invalid.
        for (CompiledProgram* variant : group.supported.empty() ? group.unsupported : group.supported)
            program->AddSubProgram(variant, group.mask);
    }
    // The parameter names were gathered in one set across all variants, including dropped ones,
    // and are merged into the pass's sorted list here.
    for (int32_t id : used.ids)
        RecordPropertyUse(usedProperties, id);
    return program;
}
} // namespace ShaderLab
