#include "Runtime/shaders/runtime/ShaderState.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/strings/Hash.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"

namespace ShaderLab
{
namespace
{
int gGlobalFogMode = 0;
ErrorShaderProgramsFunction gErrorShaderPrograms = nullptr;
ScheduleErrorShaderFunction gScheduleErrorShader = nullptr;
bool gPassStencilStatesEnabled = true;

// The program kind that carries both stages in one OpenGL ES source.
constexpr int kCombinedGlslProgramKind = 6;
constexpr int kStencilFuncAlwaysCode = 8;

bool IsOrdinaryPropertyId(int32_t id)
{
    return id != -1 && (static_cast<uint32_t>(id) & 0xC0000000u) == 0;
}

int ResolveClamped(const StateValue& value, const PropertySheet* sheet, int low, int high)
{
    return std::clamp(static_cast<int>(ResolveFloatPropertyRef(value, sheet)), low, high);
}

void SetVectorDefault(StateVector& vector, float w)
{
    vector = StateVector();
    vector.components[3].value = w;
}

constexpr uint32_t kPropertyValuesHashSeed = 0x9747b28c;
} // namespace

float ResolveStateValue(const StateValue& value, const PropertySheet* sheet)
{
    return ResolveFloatPropertyRef(value, sheet);
}

void ResolveStateVector(const StateVector& vector, const PropertySheet* sheet, float result[4])
{
    ResolveVectorPropertyRef(vector, sheet, result);
}

int32_t ComputePropertyValuesHash(const std::vector<int32_t>& ids, const PropertySheet* sheet)
{
    std::vector<float> values(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const PropertyLookup found = PropertySheet::FindFloatSource(sheet, ids[i]);
        values[i] = found.value != nullptr ? *found.value : 0.0f;
    }
    return static_cast<int32_t>(MurmurHash2A(values.data(), values.size() * sizeof(float), kPropertyValuesHashSeed));
}

void SetGlobalFogMode(int mode)
{
    gGlobalFogMode = mode;
}

int GetGlobalFogMode()
{
    return gGlobalFogMode;
}

void SetErrorShaderFunctions(ErrorShaderProgramsFunction programs, ScheduleErrorShaderFunction schedule)
{
    gErrorShaderPrograms = programs;
    gScheduleErrorShader = schedule;
}

void SetPassStencilStatesEnabled(bool enabled)
{
    gPassStencilStatesEnabled = enabled;
}

bool ArePassStencilStatesEnabled()
{
    return gPassStencilStatesEnabled;
}

ShaderState::ShaderState()
{
    SetVectorDefault(color, 1.0f);
    SetVectorDefault(diffuse, 1.0f);
    SetVectorDefault(ambient, 1.0f);
    SetVectorDefault(specular, 1.0f);
    SetVectorDefault(emission, 1.0f);
    SetVectorDefault(fogColor, 0.0f);
    fogEnd.value = 1.0f;
    fogDensity.value = 1.0f;
    stencilReadMask.value = 255.0f;
    stencilWriteMask.value = 255.0f;
    for (auto& group : stencilOps)
        group[0].value = static_cast<float>(kStencilFuncAlwaysCode);
}

ShaderState::~ShaderState()
{
    ReleasePrograms();
}

void ShaderState::ReleasePrograms()
{
    for (Program*& program : m_Programs)
    {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

uint32_t ShaderState::SetProgram(int slot, Program* program)
{
    if (program == nullptr || slot < 0 || slot >= kShaderTypeCount)
        return 0;
    if (!program->IsValid())
    {
        unsupported = true;
        return 0;
    }
    program->AddRef();
    if (m_Programs[slot] != nullptr)
        m_Programs[slot]->Release();
    m_Programs[slot] = program;
    return program->GetChannelMask();
}

void ShaderState::ForEachDeviceValue(void (*visit)(const StateValue&, void*), void* context) const
{
    for (const StateValue& value : blend)
        visit(value, context);
    visit(depthWrite, context);
    visit(depthFunc, context);
    visit(cullMode, context);
    visit(depthBiasFactor, context);
    visit(depthBiasUnits, context);
    visit(stencilReadMask, context);
    visit(stencilWriteMask, context);
    for (const auto& group : stencilOps)
    {
        for (const StateValue& value : group)
            visit(value, context);
    }
}

void ShaderState::CollectPropertyRefs(const PropertySheet* shaderSheet, std::vector<int32_t>* shaderIds)
{
    struct Collection
    {
        ShaderState* state;
        const PropertySheet* shaderSheet;
        std::vector<int32_t>* shaderIds;
    } collection{this, shaderSheet, shaderIds};
    m_ReferencedProperties.clear();
    m_NeedsPerDrawStates = false;
    ForEachDeviceValue(
        [](const StateValue& value, void* context) {
            Collection& c = *static_cast<Collection*>(context);
            if (!IsOrdinaryPropertyId(value.nameId))
                return;
            std::vector<int32_t>& own = c.state->m_ReferencedProperties;
            if (std::find(own.begin(), own.end(), value.nameId) == own.end())
                own.push_back(value.nameId);
            if (c.shaderIds != nullptr &&
                std::find(c.shaderIds->begin(), c.shaderIds->end(), value.nameId) == c.shaderIds->end())
                c.shaderIds->push_back(value.nameId);
            if (c.shaderSheet == nullptr || c.shaderSheet->GetFloats().Find(value.nameId) == nullptr)
                c.state->m_NeedsPerDrawStates = true;
        },
        &collection);
}

bool ShaderState::IsStencilGroupSet(int group) const
{
    const StateValue* values = stencilOps[group];
    for (int i = 0; i < 4; ++i)
    {
        if (values[i].nameId != -1)
            return true;
    }
    return values[0].value != static_cast<float>(kStencilFuncAlwaysCode) || values[1].value != 0.0f ||
           values[2].value != 0.0f || values[3].value != 0.0f;
}

const ShaderState::DeviceStates& ShaderState::GetDeviceStates(int32_t key, const PropertySheet* sheet)
{
    for (const DeviceStates& record : m_DeviceStates)
    {
        if (record.key == key)
            return record;
    }
    BlendStateDesc blendDesc;
    blendDesc.srcBlend = ResolveClamped(blend[0], sheet, 0, 10);
    blendDesc.dstBlend = ResolveClamped(blend[1], sheet, 0, 10);
    blendDesc.srcBlendAlpha = ResolveClamped(blend[2], sheet, 0, 10);
    blendDesc.dstBlendAlpha = ResolveClamped(blend[3], sheet, 0, 10);
    blendDesc.blendOp = ResolveClamped(blend[4], sheet, 0, 20);
    blendDesc.blendOpAlpha = ResolveClamped(blend[5], sheet, 0, 20);
    blendDesc.colorWriteMask = ResolveClamped(blend[6], sheet, 0, 15);
    blendDesc.alphaTest = ResolveClamped(blend[7], sheet, 0, 8);
    blendDesc.alphaToCoverage = ResolveFloatPropertyRef(blend[8], sheet) != 0.0f;

    DepthStateDesc depthDesc;
    depthDesc.depthWrite = ResolveFloatPropertyRef(depthWrite, sheet) != 0.0f;
    depthDesc.depthFunc = ResolveClamped(depthFunc, sheet, 0, 8);

    RasterStateDesc rasterDesc;
    rasterDesc.cullMode = ResolveClamped(cullMode, sheet, 0, 2);
    rasterDesc.depthBias = static_cast<int>(ResolveFloatPropertyRef(depthBiasFactor, sheet));
    rasterDesc.slopeScaledDepthBias = ResolveFloatPropertyRef(depthBiasUnits, sheet);

    StencilStateDesc stencilDesc;
    stencilDesc.readMask = static_cast<uint8_t>(static_cast<int>(ResolveFloatPropertyRef(stencilReadMask, sheet)));
    stencilDesc.writeMask = static_cast<uint8_t>(static_cast<int>(ResolveFloatPropertyRef(stencilWriteMask, sheet)));
    int frontGroup = kStencilGroupFront;
    int backGroup = kStencilGroupBack;
    if (IsStencilGroupSet(kStencilGroupBoth))
    {
        if (rasterDesc.cullMode == 0)
            frontGroup = backGroup = kStencilGroupBoth;
        else if (rasterDesc.cullMode == 1)
            backGroup = kStencilGroupBoth;
        else
            frontGroup = kStencilGroupBoth;
    }
    auto resolveFace = [&](int group, int32_t& func, int32_t& pass, int32_t& fail, int32_t& zfail) {
        if (!IsStencilGroupSet(group))
            return;
        const StateValue* values = stencilOps[group];
        func = ResolveClamped(values[0], sheet, 0, 8);
        pass = ResolveClamped(values[1], sheet, 0, 7);
        fail = ResolveClamped(values[2], sheet, 0, 7);
        zfail = ResolveClamped(values[3], sheet, 0, 7);
        stencilDesc.stencilEnable = true;
    };
    resolveFace(frontGroup, stencilDesc.stencilFuncFront, stencilDesc.stencilPassOpFront,
                stencilDesc.stencilFailOpFront, stencilDesc.stencilZFailOpFront);
    resolveFace(backGroup, stencilDesc.stencilFuncBack, stencilDesc.stencilPassOpBack, stencilDesc.stencilFailOpBack,
                stencilDesc.stencilZFailOpBack);

    GfxDevice& device = GetGfxDevice();
    DeviceStates record;
    record.key = key;
    record.blend = device.CreateBlendState(blendDesc);
    record.depth = device.CreateDepthState(depthDesc);
    record.raster = device.CreateRasterState(rasterDesc);
    record.stencil = device.CreateStencilState(stencilDesc);
    m_DeviceStates.push_back(record);
    return m_DeviceStates.back();
}

bool ShaderState::SelectPrograms(uint64_t keywords, CompiledProgram* variants[kShaderTypeCount]) const
{
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
        variants[slot] = m_Programs[slot] != nullptr ? m_Programs[slot]->GetMatchingSubProgram(keywords) : nullptr;
    CompiledProgram* fragment = variants[kShaderFragment];
    if (variants[kShaderVertex] != nullptr || fragment == nullptr || fragment->program == nullptr ||
        fragment->program->GetKind() != kCombinedGlslProgramKind || gErrorShaderPrograms == nullptr)
        return true;
    CompiledProgram* replacement[kShaderTypeCount] = {};
    if (!gErrorShaderPrograms(replacement))
        return true;
    std::copy(replacement, replacement + kShaderTypeCount, variants);
    return false;
}

const ChannelBindings* ShaderState::Apply(int32_t key, const PropertySheet* sheet, Shader* shader)
{
    GfxDevice& device = GetGfxDevice();
    const int mode = fogMode == -1 ? gGlobalFogMode : fogMode;
    if (mode == 0)
        device.DisableFog();
    else
        device.ApplyFog(mode, fogStart, fogEnd, fogDensity, fogColor, sheet);

    CompiledProgram* variants[kShaderTypeCount];
    if (!SelectPrograms(g_ShaderKeywords.GetMask(), variants) && gScheduleErrorShader != nullptr)
        gScheduleErrorShader(shader);
    GpuProgramStageEntry* entries[kShaderTypeCount];
    std::copy(variants, variants + kShaderTypeCount, entries);
    GraphicsHelper::SetShaders(device, entries, sheet);

    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    if (lighting || variants[kShaderVertex] != nullptr)
        device.ApplyMaterial(ambient, diffuse, specular, emission, shininess, sheet);
    device.ApplyColor(color, sheet);

    if (m_NeedsPerDrawStates)
    {
        key = ComputePropertyValuesHash(m_ReferencedProperties, sheet);
        GetDeviceStates(key, sheet);
    }
    const DeviceStates* record = nullptr;
    for (const DeviceStates& candidate : m_DeviceStates)
    {
        if (candidate.key == key)
        {
            record = &candidate;
            break;
        }
    }
    if (record == nullptr && !m_DeviceStates.empty())
        record = &m_DeviceStates.front();
    if (record != nullptr)
    {
        device.ApplyBlendState(record->blend, alphaRef, sheet);
        device.SetDepthState(record->depth);
        device.SetRasterState(record->raster);
        if (gPassStencilStatesEnabled)
            device.SetStencilState(record->stencil, static_cast<int>(ResolveFloatPropertyRef(stencilRef, sheet)));
    }
    return variants[kShaderVertex] != nullptr ? variants[kShaderVertex]->channels : nullptr;
}

bool ShaderState::IsSupported() const
{
    if (unsupported)
        return false;
    if (m_DeviceStates.empty())
        return true;
    const BlendStateDesc& blendDesc = m_DeviceStates.front().blend->sourceState;
    const int s = blendDesc.srcBlend;
    const int d = blendDesc.dstBlend;
    const int o = blendDesc.blendOp;
    const int oa = blendDesc.blendOpAlpha;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if ((s == 3 || s == 6 || d == 2 || d == 4) && !caps.hasSelfColorBlendFactors)
        return false;
    if (!caps.hasSeparateAlphaBlend && (blendDesc.srcBlendAlpha != s || blendDesc.dstBlendAlpha != d || oa != o))
        return false;
    if ((o == 1 || o == 2 || oa == 1 || oa == 2) && !caps.hasBlendSub)
        return false;
    if ((o == 3 || o == 4 || oa == 3 || oa == 4) && !caps.hasBlendMinMax)
        return false;
    return o < 5 || o > 20 || caps.hasBlendLogicOps;
}

bool ShaderState::HasShadowKeywordPrograms() const
{
    for (const Program* program : m_Programs)
    {
        if (program != nullptr && program->UsesShadowKeywords())
            return true;
    }
    return false;
}
} // namespace ShaderLab
