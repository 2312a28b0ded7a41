/*
 * Metal shader text is compiled into program objects here, and their constants and textures are
 * supplied when a program is applied. Slot 0 of a program's functions is filled at creation; fog
 * variants are made later, when the device asks, by patching and recompiling the kept source. A
 * value buffer is read in a fixed order: records of the value parameters, records of the constant
 * buffers' parameters, then texture records. WriteConstants and ApplyGpuProgram each walk it with
 * their own cursor, and both take their strides from RecordBytes, so that function must match the
 * code that fills the buffer.
 */
#include "Runtime/gfxdevice/metal/GpuProgramMetal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/strings/HalfFloat.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/shaders/TexEnv.h"

namespace
{
constexpr size_t kPrefixLength = 9; // "metal_vs\n" / "metal_fs\n"
// Used both as the copy size into TexEnvBinding and as the stride between texture records.
constexpr int kTextureRecordBytes = 88;
// A vector's record holds four floats; the column count comes with the shader's data, and
// one above four would write floats the record does not have.
constexpr int kVectorFloats = 4;

// Bytes one value parameter's record takes in a value buffer (ProgramParamList::PrepareValues).
bool IsCountedRecord(const ValueParameter& param)
{
    // A single vector is stored bare; matrices and arrays of two or more start with a count. Array
    // sizes 0 and 1 both mean that the parameter is not an array.
    return !(param.rowCount == 1 && param.arraySize < 2);
}

// A bare vector takes 16 bytes. A counted record takes 4 bytes for the count plus room for at
// least 16 floats: a 4x4 matrix needs 4 + 64 = 68 bytes, an array of two four-float vectors also
// takes 68, and an array of eight takes 4 + 128 = 132.
size_t RecordBytes(const ValueParameter& param)
{
    if (!IsCountedRecord(param))
        return 16;
    const int wanted = std::max(param.arraySize, 1) * param.rowCount * param.columnCount;
    return sizeof(int32_t) + sizeof(float) * static_cast<size_t>(std::max(wanted, 16));
}

// Inserts at the first match at or after the given position. If there is no match, it returns
// false and leaves the text alone.
bool InsertBefore(std::string& text, const char* search, const std::string& insert, size_t from = 0)
{
    const size_t at = text.find(search, from);
    if (at == std::string::npos)
        return false;
    text.insert(at, insert);
    return true;
}

// "struct <name> {" then the first "};" after it gets the member before it.
bool AddMemberTo(std::string& text, const char* structHead, const char* member)
{
    const size_t head = text.find(structHead);
    if (head == std::string::npos)
        return false;
    const size_t end = text.find("};", head);
    if (end == std::string::npos)
        return false;
    text.insert(end, member);
    return true;
}

// The trailing comma is needed because the text goes in front of an existing parameter.
std::string FogParameterText(int bufferIndex)
{
    char text[96];
    std::snprintf(text, sizeof(text), "constant metalFogStruct& _mtl_fog [[buffer(%d)]], ", bufferIndex);
    return text;
}
} // namespace

// The source is kept whole, prefix included, because fog variants are patched from it later.
GpuProgramMetal::GpuProgramMetal(int stage, std::string source)
    : m_Stage(static_cast<uint32_t>(stage)), m_Source(std::move(source))
{
    m_Kind = stage;
}

// Pipelines go first, then the functions they were built from. With no Metal device there are no
// pipelines to drop, and just the functions are released.
GpuProgramMetal::~GpuProgramMetal()
{
    // The device's pipelines are keyed by program address.
    if (GfxDeviceMetal* device = GetRealGfxDeviceMetal())
        device->ForgetProgramPipelinesMetal(this);
    for (MTLFunction*& function : m_Functions)
        MTLClear(function);
}

// The caller owns the returned library and must release it; null means there is no device or the
// compile failed.
MTLLibrary* CreateMetalLibrary(const std::string& text)
{
    MTLDevice* device = GetMetalDeviceState().device;
    if (device == nullptr)
        return nullptr;
    NSError* error = nullptr;
    MTLLibrary* library = device->newLibraryWithSource(text, &error);
    // Metal can report warnings through the error while still returning a library, so an error is
    // printed but does not decide the result.
    if (error != nullptr)
    {
        const std::string& description = error->localizedDescription();
        PrintConsole("%s\n%s\n\n", description.empty() ? "<unknown>" : description.c_str(),
                     error->localizedFailureReason().c_str());
        PrintConsoleLines(text.c_str(), -1);
        error->release();
    }
    return library;
}

// The library must not be null. Whatever the slot held is released even when the lookup fails, so
// a failure leaves the slot null.
bool GpuProgramMetal::LoadFunction(MTLLibrary* library, const char* entryName, int index)
{
    MTLFunction* function = library->newFunctionWithName(entryName);
    MTLClear(m_Functions[index]);
    m_Functions[index] = function;
    if (function != nullptr)
        return true;
    PrintConsole("Metal: Failed to get shader entry point '%s'\n", entryName);
    return false;
}

bool GpuProgramMetal::CompileFunction(const std::string& text, const char* entryName, int index)
{
    MTLLibrary* library = CreateMetalLibrary(text);
    if (library == nullptr)
        return false;
    const bool loaded = LoadFunction(library, entryName, index);
    // The library is needed just for the lookup; the function stays valid after it is released.
    library->release();
    return loaded;
}

// Works by finding exact pieces of the shader text, and edits it in place. When it returns false
// some edits may already be made, so the caller has to throw the text away. The fog struct goes
// ahead of the entry point because the new parameter refers to it.
bool PatchVertexFogMetal(std::string& text, int fogMode)
{
    if (!InsertBefore(text, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n") ||
        !InsertBefore(text, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]", FogParameterText(6)) ||
        !AddMemberTo(text, "struct xlatMtlShaderOutput {", "  half fogVar;\n") ||
        text.find("float4 gl_Position [[position]]") == std::string::npos)
        return false;
    const char* fog = nullptr;
    // fogVar is 1 for no fog and 0 for full fog. Linear: with z = -0.01 and w = 1, a position z of
    // 50 gives 0.5. Exp: with y = 0.02, 50 gives exp2(-1) = 0.5 and 100 gives 0.25. Exp2: with x =
    // 0.02, 50 also gives 0.5, but 100 gives exp2(-4) = 0.0625.
    switch (fogMode)
    {
    case kFogLinear:
        fog = "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n";
        break;
    case kFogExp:
        fog = "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
              "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
        break;
    case kFogExp2:
        fog = "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
              "  _patchFog = _patchFog * _patchFog;\n"
              "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
        break;
    default: return false;
    }
    return InsertBefore(text, "return _mtl_o;", fog);
}

// Needs no fog mode, as the falloff is already in fogVar. The mix leaves alpha alone: with fogVar
// 0.25, a fog channel of 1.0 and a shader channel of 0.2 give 0.75 + 0.05 = 0.8.
bool PatchFragmentFogMetal(std::string& text)
{
    return InsertBefore(text, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n") &&
           InsertBefore(text, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]", FogParameterText(1)) &&
           AddMemberTo(text, "struct xlatMtlShaderInput {", "  half fogVar;\n") &&
           text.find("half4 _glesFragData_0 [[color(0)]]") != std::string::npos &&
           InsertBefore(text, "return _mtl_o;",
                        "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                        "_mtl_i.fogVar);\n");
}

// On failure it records the mode in the failed mask, which stops GetProgramFunctionMetal from
// asking again, and returns the function without fog. Programs created without kept source end up
// here too, since the patch finds nothing to match.
MTLFunction* GpuProgramMetal::CreateFogVariant(int fogMode)
{
    // Patches a copy, because a failed patch can leave the text half edited and other fog modes
    // still need the original.
    std::string text = m_Source;
    const bool patched = m_Stage == kShaderVertex ? PatchVertexFogMetal(text, fogMode) : PatchFragmentFogMetal(text);
    if (patched && text.size() > kPrefixLength && CompileFunction(text.substr(kPrefixLength), "xlatMtlMain", fogMode))
        return m_Functions[fogMode];
    m_FogFailedMask |= 1u << fogMode;
    return m_Functions[0];
}

// Must agree with the sizes WriteMetalConstant writes, as WriteConstants checks its bounds with
// this. Three floats take 12 bytes and three halves take 6. In a 64-byte buffer, four floats at
// offset 56 would end at 72 and are skipped.
int MetalConstantBytes(int valueType, int count)
{
    switch (valueType)
    {
    case kShaderParamBool: return count;
    case kShaderParamHalf:
    case kShaderParamShort: return count * 2;
    default: return count * 4;
    }
}

// Values always arrive as floats and are converted to the type the shader declares. Multi-byte
// values go through memcpy, so the destination needs no particular alignment.
void WriteMetalConstant(uint8_t* destination, int valueType, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float value = values[i];
        switch (valueType)
        {
        case kShaderParamFloat: std::memcpy(destination + i * 4, &value, 4); break;
        case kShaderParamBool: destination[i] = value != 0.0f ? 1 : 0; break;
        case kShaderParamHalf:
        {
            const uint16_t half = FloatToHalf(value);
            std::memcpy(destination + i * 2, &half, 2);
            break;
        }
        case kShaderParamShort:
        {
            // Goes through int32 because converting a negative float straight to an unsigned type
            // is undefined. -1 becomes 0xFFFF, and 70000 keeps its low 16 bits, 4464.
            const uint16_t low = static_cast<uint16_t>(static_cast<int32_t>(value));
            std::memcpy(destination + i * 2, &low, 2);
            break;
        }
        default:
        {
            const int32_t integer = static_cast<int32_t>(value);
            std::memcpy(destination + i * 4, &integer, 4);
            break;
        }
        }
    }
}

// Fills the stage's constants from the value buffer when there is one, and otherwise from the
// device's built-in values.
void GpuProgramMetal::WriteConstants(const ProgramParamList& params, const BuiltinParamValues& builtins,
                                     const uint8_t* values)
{
    const std::vector<ConstantBuffer>& buffers = params.GetConstantBuffers();
    if (buffers.empty())
        return;
    uint8_t* destination = MetalStageConstants(static_cast<int>(m_Stage));
    if (destination == nullptr)
        return;
    // The records of the plain value parameters come first and are stepped over to reach those of
    // the constant buffer.
    const uint8_t* cursor = values;
    if (cursor != nullptr)
        for (const ValueParameter& param : params.GetValueParams())
            cursor += RecordBytes(param);
    for (const ValueParameter& param : buffers[0].valueParams)
    {
        const float* source = nullptr;
        int count = 0;
        float counted[16];
        if (cursor != nullptr)
        {
            if (IsCountedRecord(param))
            {
                int32_t recorded = 0;
                std::memcpy(&recorded, cursor, sizeof(recorded));
                // Keeps the copy inside the 16-float local array: a recorded count of 32 copies 16
                // floats, and a negative one copies none.
                count = std::clamp<int>(recorded, 0, 16);
                std::memcpy(counted, cursor + sizeof(int32_t), sizeof(float) * static_cast<size_t>(count));
                source = counted;
            }
            else
            {
                std::memcpy(counted, cursor, sizeof(float) * kVectorFloats);
                source = counted;
                count = std::min<int>(param.columnCount, kVectorFloats);
            }
            // Advances by the declared size, not the recorded count, and does so even if the value
            // is not written; otherwise each later parameter would read the wrong record.
            cursor += RecordBytes(param);
        }
        else
        {
            // The name id carries both a kind and an index. A parameter that is not a built-in of
            // the matching shape keeps a null source, and its bytes in the buffer are left as they
            // were.
            const uint32_t id = static_cast<uint32_t>(param.nameId);
            const uint32_t index = id & kPropertyIndexMask;
            if (param.rowCount == 1 && (id & kPropertyKindMask) == kPropertyIsBuiltinVector && index < kBuiltinVectorCount)
            {
                source = &builtins.GetVector(static_cast<int>(index)).x;
                count = std::min<int>(param.columnCount, kVectorFloats);
            }
            else if (param.rowCount > 1 && (id & kPropertyKindMask) == kPropertyIsBuiltinMatrix &&
                     index < kBuiltinMatrixCount)
            {
                source = builtins.GetMatrix(static_cast<int>(index));
                count = 16;
            }
        }
        count = std::min(count, 16);
        // Offsets come with the shader's data: a value reaching past its buffer is not written.
        if (source != nullptr && param.index >= 0 &&
            param.index + MetalConstantBytes(param.valueType, count) <= buffers[0].size)
            WriteMetalConstant(destination + param.index, param.valueType, source, count);
    }
}

// A null value buffer means constants come from built-in values and no textures are set.
void GpuProgramMetal::ApplyGpuProgram(const ProgramParamList& params, const uint8_t* values)
{
    WriteConstants(params, GetRealGfxDevice().GetBuiltinParamValues(), values);
    if (values == nullptr)
        return;
    const uint8_t* cursor = values;
    for (const ValueParameter& param : params.GetValueParams())
        cursor += RecordBytes(param);
    // Each constant buffer's records precede the textures, so all of them have to be stepped over,
    // not just those of the first buffer.
    for (const ConstantBuffer& buffer : params.GetConstantBuffers())
        for (const ValueParameter& param : buffer.valueParams)
            cursor += RecordBytes(param);
    GfxDevice& device = GetRealGfxDevice();
    for (const TextureParameter& texture : params.GetTextureParams())
    {
        TexEnvBinding binding;
        std::memcpy(&binding, cursor, kTextureRecordBytes);
        cursor += kTextureRecordBytes;
        const int dimension = binding.GetDimension();
        device.SetTexture(static_cast<int>(m_Stage), texture.index, texture.samplerUnit,
                          static_cast<TextureID>(binding.textureID), dimension,
                          m_Stage == kShaderFragment ? binding.mipBias : 0.0f);
        // Texture transforms are passed on for fragment textures with index 0 to 7; other textures
        // are bound without one.
        if (m_Stage == kShaderFragment && texture.index >= 0 && texture.index < 8)
            device.SetTextureTransform(texture.index, dimension, binding.GetTexGen(), binding.IsIdentityMatrix(),
                                       binding.matrix);
    }
}

// Text that does not start with "metal_vs" is taken as a fragment program. A failed compile still
// returns a program, marked as not supported, so the caller does not get null.
GpuProgram* CreateGpuProgramMetal(const std::string& source, CreateGpuProgramOutput&)
{
    const int stage = source.compare(0, 8, "metal_vs") == 0 ? kShaderVertex : kShaderFragment;
    GpuProgramMetal* program = new GpuProgramMetal(stage, source);
    if (source.size() <= kPrefixLength || !program->CompileFunction(source.substr(kPrefixLength), "xlatMtlMain", 0))
        program->MarkNotSupported();
    return program;
}

// The text has no stage prefix and is not kept in the program, so fog modes use the plain
// function. Unlike CreateGpuProgramMetal, this returns null on failure.
GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& text, const char* entryName)
{
    GpuProgramMetal* program = new GpuProgramMetal(stage, std::string());
    if (program->CompileFunction(text, entryName, 0))
        return program;
    delete program;
    return nullptr;
}

// The library is borrowed and never released here. A null library is accepted and gives null.
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, MTLLibrary* library, const char* entryName)
{
    GpuProgramMetal* program = new GpuProgramMetal(stage, std::string());
    if (library != nullptr && program->LoadFunction(library, entryName, 0))
        return program;
    delete program;
    return nullptr;
}

// Has to run before a program of kind kGpuProgramMetal is requested through the factory.
void RegisterGpuProgramMetal()
{
    RegisterGpuProgramFactory(kGpuProgramMetal, CreateGpuProgramMetal);
}
