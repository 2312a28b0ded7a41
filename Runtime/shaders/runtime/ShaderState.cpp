/*
 * Keeps the render state and programs of a pass and puts them on the device for a draw. State
 * values are literals or property references; CollectPropertyRefs lists the referenced ids,
 * GetDeviceStates resolves the values against a property sheet and stores the resulting device
 * objects under a key, and Apply binds fog, programs, material, colour and the record for its key.
 * CollectPropertyRefs has to run before Apply, which relies on its per-draw flag and id list. The
 * global fog mode, the error shader hooks and the stencil switch are shared by all states.
 */
#include "Runtime/shaders/runtime/ShaderState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "Runtime/core/strings/Hash.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/PropertyRefValues.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/core/math/SaturatingInt.h"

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

// Accepts an id only when its top two bits are clear, so 0x00000005 passes and 0x40000005 does
// not. The id -1 marks a literal, which has no property to look up.
bool IsOrdinaryPropertyId(int32_t id)
{
    return id != -1 && (static_cast<uint32_t>(id) & 0xC0000000u) == 0;
}


// Values can come from a property sheet and be anything, so they are forced into range before they
// reach a device description: with the range 0 to 10, 42 becomes 10 and -3 becomes 0.
int ResolveClamped(const StateValue& value, const PropertySheet* sheet, int low, int high)
{
    return std::clamp(SaturatingInt32(ResolveFloatPropertyRef(value, sheet)), low, high);
}

// A combined fragment program chosen without its vertex half: the error shader stands in.
bool NeedsErrorPrograms(CompiledProgram* const variants[kShaderTypeCount])
{
    const CompiledProgram* fragment = variants[kShaderFragment];
    return variants[kShaderVertex] == nullptr && fragment != nullptr && fragment->program != nullptr &&
           fragment->program->GetKind() == kCombinedGlslProgramKind;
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

// The key depends on the order of ids as well as on the values, so both sides of a comparison must
// use the same list. A property that is not found hashes as 0, the same as one set to 0.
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
    // While this is off, Apply leaves the device's current stencil state alone instead of setting
    // a neutral one.
    gPassStencilStatesEnabled = enabled;
}

bool ArePassStencilStatesEnabled()
{
    return gPassStencilStatesEnabled;
}

ShaderState::ShaderState()
{
    SetVectorDefault(m_Color, 1.0f);
    SetVectorDefault(m_Diffuse, 1.0f);
    SetVectorDefault(m_Ambient, 1.0f);
    SetVectorDefault(m_Specular, 1.0f);
    SetVectorDefault(m_Emission, 1.0f);
    SetVectorDefault(fogColor, 0.0f);
    fogEnd.value = 1.0f;
    fogDensity.value = 1.0f;
    stencilReadMask.value = 255.0f;
    stencilWriteMask.value = 255.0f;
    // The compare function must start as 8, since IsStencilGroupSet takes any other literal there
    // as a sign that the group was set, which would turn stencil on for passes that never asked
    // for it.
    for (auto& group : stencilOps)
        group[0].value = static_cast<float>(kStencilFuncAlwaysCode);
    // The defaults above were written without SetColor or SetMaterial, so the literal copies that
    // Apply reads have to be made here.
    PrepareLiteralColors();
}

void ShaderState::SetColor(const StateVector& value)
{
    m_Color = value;
    PrepareLiteralColors();
}

void ShaderState::SetMaterial(const StateVector& ambientValue, const StateVector& diffuseValue,
                              const StateVector& specularValue, const StateVector& emissionValue,
                              const StateValue& shininessValue)
{
    m_Ambient = ambientValue;
    m_Diffuse = diffuseValue;
    m_Specular = specularValue;
    m_Emission = emissionValue;
    m_Shininess = shininessValue;
    PrepareLiteralColors();
}

// Resolves colours that name no property once, in advance, so that Apply can hand them straight to
// the device. It must run after every change to the colour or material fields, or Apply would go
// on using the old copies.
void ShaderState::PrepareLiteralColors()
{
    // The id -1 has all bits set, so the AND of the five ids is -1 only when every one of them is
    // -1; a single id of 7 makes the result 7 and the vector not literal.
    const auto isLiteral = [](const StateVector& vector) {
        const FloatPropertyRef* components = vector.components;
        return (vector.nameId & components[0].nameId & components[1].nameId & components[2].nameId &
                components[3].nameId) == -1;
    };
    m_ColorIsLiteral = isLiteral(m_Color);
    // A literal has no name to look up, so it can be resolved without a sheet.
    if (m_ColorIsLiteral)
        ResolveLiteralFirstVector(m_Color, nullptr, m_LiteralColor);
    const StateVector* material[4] = {&m_Ambient, &m_Diffuse, &m_Specular, &m_Emission};
    // The material is literal only as a whole: one property reference in any of the four vectors
    // or in the shininess makes Apply resolve all five for each draw.
    m_MaterialIsLiteral = m_Shininess.nameId == -1;
    for (const StateVector* vector : material)
        m_MaterialIsLiteral = m_MaterialIsLiteral && isLiteral(*vector);
    if (!m_MaterialIsLiteral)
        return;
    for (int i = 0; i < 4; ++i)
        ResolveLiteralFirstVector(*material[i], nullptr, m_LiteralMaterial[i]);
    m_LiteralShininess = m_Shininess.value;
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
    // The remembered selection points at variants of the programs just released, so it must not be
    // used again.
    m_LastSelection.valid = false;
}

// Returns the program's channel mask, or 0 when nothing was stored. A null program or a slot out
// of range is ignored, while an invalid program also marks the state unsupported, which makes
// IsSupported fail; in each case the slot keeps what it had.
uint32_t ShaderState::SetProgram(int slot, Program* program)
{
    if (program == nullptr || slot < 0 || slot >= kShaderTypeCount)
        return 0;
    if (!program->IsValid())
    {
        unsupported = true;
        return 0;
    }
    // The new reference is taken before the old one is dropped, so setting the program that is
    // already in the slot cannot destroy it.
    program->AddRef();
    if (m_Programs[slot] != nullptr)
        m_Programs[slot]->Release();
    m_Programs[slot] = program;
    m_LastSelection.valid = false;
    return program->GetChannelMask();
}

// Visits the values that GetDeviceStates builds into device objects. A value added there must be
// visited here too, or sheets that differ only in it would get the same key and share one record.
// The alpha and stencil references are left out because Apply passes them separately.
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

// Rebuilds this state's own id list from nothing, but only adds to shaderIds, so that one list can
// gather the ids of several states without duplicates. shaderIds may be null.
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
    // The visitor is a plain function pointer, so the lambda can capture nothing and gets its data
    // through the context pointer.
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
            // A property missing from the shader's own floats, or any property when there is no
            // shader sheet, makes Apply compute the key itself at each draw instead of using the
            // caller's.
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
        // A property reference counts as set whatever it resolves to, since its value is not known
        // without a sheet.
        if (values[i].nameId != -1)
            return true;
    }
    // With literals alone, 8, 0, 0, 0 means not set, while 8, 2, 0, 0 or 3, 0, 0, 0 means set.
    return values[0].value != static_cast<float>(kStencilFuncAlwaysCode) || values[1].value != 0.0f ||
           values[2].value != 0.0f || values[3].value != 0.0f;
}

// Records are matched by key alone. The sheet is read only when the key is new, so a key must
// stand for one set of values: calling again with the same key and a changed sheet returns the old
// record.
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
    rasterDesc.depthBias = SaturatingInt32(ResolveFloatPropertyRef(depthBiasFactor, sheet));
    rasterDesc.slopeScaledDepthBias = ResolveFloatPropertyRef(depthBiasUnits, sheet);

    StencilStateDesc stencilDesc;
    // The masks are not clamped but cut to their low eight bits: 255 stays 255, and 256 becomes 0.
    stencilDesc.readMask = static_cast<uint8_t>(SaturatingInt32(ResolveFloatPropertyRef(stencilReadMask, sheet)));
    stencilDesc.writeMask = static_cast<uint8_t>(SaturatingInt32(ResolveFloatPropertyRef(stencilWriteMask, sheet)));
    int frontGroup = kStencilGroupFront;
    int backGroup = kStencilGroupBack;
    // When the general group is set it overrides the face groups: both of them with cull mode 0,
    // only the back with 1, only the front with 2. The other face then keeps its own group.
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
        // A face whose group is not set keeps the description's defaults, and stencil is enabled
        // as soon as one face has a set group.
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
    // The first record added has a special role: Apply falls back to it for an unknown key, and
    // IsSupported judges the blend state by it.
    m_DeviceStates.push_back(record);
    return m_DeviceStates.back();
}

// Returns false only when the error shader's programs were put in place of the pass's own. If they
// are needed but cannot be had, the incomplete set is kept and the result is true, which is why
// Apply tests NeedsErrorPrograms again before remembering a set.
bool ShaderState::SelectPrograms(uint64_t keywords, CompiledProgram* variants[kShaderTypeCount]) const
{
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
        variants[slot] = m_Programs[slot] != nullptr ? m_Programs[slot]->GetMatchingSubProgram(keywords) : nullptr;
    if (!NeedsErrorPrograms(variants) || gErrorShaderPrograms == nullptr)
        return true;
    // Filled apart from variants, so that a failed call leaves the original choice untouched.
    CompiledProgram* replacement[kShaderTypeCount] = {};
    if (!gErrorShaderPrograms(replacement))
        return true;
    std::copy(replacement, replacement + kShaderTypeCount, variants);
    return false;
}

// Returns the channel bindings of the vertex variant, or null when there is none. The key selects
// the record of device states unless the state needs per-draw ones.
const ChannelBindings* ShaderState::Apply(int32_t key, const PropertySheet* sheet, Shader* shader)
{
    GfxDevice& device = GetGfxDevice();
    // A fogMode of -1 defers to the global mode, and 0 from either source turns fog off.
    const int mode = fogMode == -1 ? gGlobalFogMode : fogMode;
    if (mode == 0)
        device.DisableFog();
    else
        device.ApplyFog(mode, fogStart, fogEnd, fogDensity, fogColor, sheet);

    // The keyword set rarely changes between draws of a pass: its variants are remembered.
    const uint64_t keywords = g_ShaderKeywords.GetMask();
    // Declared outside the block below because entries may point at it until SetShaders has run.
    GpuProgramStageEntry* chosen[kShaderTypeCount];
    GpuProgramStageEntry* const* entries = m_LastSelection.entries;
    if (!m_LastSelection.valid || m_LastSelection.keywords != keywords)
    {
        CompiledProgram* variants[kShaderTypeCount];
        const bool own = SelectPrograms(keywords, variants);
        std::copy(variants, variants + kShaderTypeCount, chosen);
        entries = chosen;
        if (!own)
        {
            // The substitute set is not remembered, so the pass's own programs are tried again at
            // the next draw.
            if (gScheduleErrorShader != nullptr)
                gScheduleErrorShader(shader);
        }
        else if (!NeedsErrorPrograms(variants))
        {
            // A set the error shader may answer for is asked again each time: its programs
            // and their installation can change between draws.
            m_LastSelection.keywords = keywords;
            std::copy(variants, variants + kShaderTypeCount, m_LastSelection.entries);
            m_LastSelection.valid = true;
        }
    }
    GpuProgramStageEntry* const vertex = entries[kShaderVertex];
    GraphicsHelper::SetShaders(device, entries, sheet);

    // What the device's Apply* bodies do, with the values resolved here: a recording device
    // takes them unresolved through those bodies.
    const bool recording = device.IsRecording();
    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    // A vertex program gets the material values even with lighting off; with neither, the device
    // keeps the material it had.
    if (lighting || vertex != nullptr)
    {
        if (recording)
        {
            device.ApplyMaterial(m_Ambient, m_Diffuse, m_Specular, m_Emission, m_Shininess, sheet);
        }
        else if (m_MaterialIsLiteral)
        {
            // The indices follow the array in PrepareLiteralColors: ambient, diffuse, specular,
            // emission.
            device.SetMaterial(m_LiteralMaterial[0], m_LiteralMaterial[1], m_LiteralMaterial[2], m_LiteralMaterial[3],
                               m_LiteralShininess);
        }
        else
        {
            float values[4][4];
            ResolveLiteralFirstVector(m_Ambient, sheet, values[0]);
            ResolveLiteralFirstVector(m_Diffuse, sheet, values[1]);
            ResolveLiteralFirstVector(m_Specular, sheet, values[2]);
            ResolveLiteralFirstVector(m_Emission, sheet, values[3]);
            const float shine = ResolveLiteralFirstFloat(m_Shininess, sheet);
            device.SetMaterial(values[0], values[1], values[2], values[3], shine);
        }
    }
    if (recording)
    {
        device.ApplyColor(m_Color, sheet);
    }
    else if (m_ColorIsLiteral)
    {
        device.SetColor(m_LiteralColor);
    }
    else
    {
        float value[4];
        ResolveLiteralFirstVector(m_Color, sheet, value);
        device.SetColor(value);
    }

    if (m_NeedsPerDrawStates)
    {
        key = ComputePropertyValuesHash(m_ReferencedProperties, sheet);
        // The result is not needed here; the call makes sure that a record for the new key exists,
        // and the search below finds it.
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
    // An unknown key draws with the first record rather than with states left over from another
    // pass. Without any record the blend, depth, raster and stencil states are not touched.
    if (record == nullptr && !m_DeviceStates.empty())
        record = &m_DeviceStates.front();
    if (record != nullptr)
    {
        if (recording)
            device.ApplyBlendState(record->blend, alphaRef, sheet);
        else
            device.SetBlendState(record->blend, ResolveLiteralFirstFloat(alphaRef, sheet));
        device.SetDepthState(record->depth);
        device.SetRasterState(record->raster);
        if (gPassStencilStatesEnabled)
        {
            device.SetStencilState(record->stencil, SaturatingInt32(ResolveLiteralFirstFloat(stencilRef, sheet)));
        }
    }
    return vertex != nullptr ? vertex->channels : nullptr;
}

// Checks the blend settings of the first record only. Before GetDeviceStates has made one, just
// the unsupported flag counts, so a call that early can return true for a blend mode the device
// lacks.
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
    // Alpha settings equal to the colour settings do not count as separate: factors 5 and 10 for
    // both pass without the capability, while an alpha source factor of 1 beside them fails.
    if (!caps.hasSeparateAlphaBlend && (blendDesc.srcBlendAlpha != s || blendDesc.dstBlendAlpha != d || oa != o))
        return false;
    if ((o == 1 || o == 2 || oa == 1 || oa == 2) && !caps.hasBlendSub)
        return false;
    if ((o == 3 || o == 4 || oa == 3 || oa == 4) && !caps.hasBlendMinMax)
        return false;
    // Operations 1 to 4 have passed their own tests by now and are accepted along with 0; 5 to 20
    // need logic operations.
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
