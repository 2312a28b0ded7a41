// The parameter list of one GPU program (or variant): the uniforms it needs, by
// property id, and the gathering of their values for a draw into one flat buffer.
// GraphicsHelper::SetShaders binds a pass's programs with those buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"

namespace ShaderLab
{
class PropertySheet;
}
class GfxDevice;
struct GpuProgramStageEntry;
struct UsedPropertySet;

enum ShaderParamValueType : int32_t
{
    kShaderParamFloat = 0,
    kShaderParamInt = 1,
    kShaderParamBool = 2,
    kShaderParamHalf = 3,
    kShaderParamShort = 4,
};

struct ValueParameter
{
    int32_t nameId;
    int32_t index; // uniform location, or byte offset inside a constant buffer
    int32_t arraySize;
    int32_t valueType;
    uint8_t rowCount;
    uint8_t columnCount;
};

struct ParamNameIndexEntry
{
    int32_t nameId;
    uint16_t bufferIndex; // 0xFFFF: the list's own parameters
    uint16_t paramIndex;
};

struct TextureParameter
{
    int32_t nameId;
    int32_t index;
    int32_t samplerUnit;
    int32_t dimension;
};

struct BufferParameter
{
    int32_t nameId;
    int32_t index;
};

struct ConstantBuffer
{
    int32_t nameId;
    int32_t size;
    int32_t bindIndex;
    std::vector<ValueParameter> valueParams;
};

// Where a recorded value must be refreshed when a display list replays.
struct GfxPatch
{
    int32_t nameId;
    const void* source; // null when the property was not found
    size_t offset;      // from the buffer start
};

struct GfxTexturePatch
{
    int32_t textureNameId;
    int32_t matrixNameId;
    const class TexEnv* slot;
    int32_t dimension;
    size_t offset;
    uint32_t flags; // bit 0 the binding, bit 1 the matrix
};

class GfxPatchTable
{
public:
    void Clear();

    std::vector<GfxPatch> floatPatches;
    std::vector<GfxPatch> vectorPatches;
    std::vector<GfxPatch> arrayPatches;
    std::vector<GfxPatch> bufferPatches;
    std::vector<GfxTexturePatch> texturePatches;
};

// A value parameter resolved against a sheet: its floats, how many, the record's room.
enum PreparedValueKind : uint8_t
{
    kPreparedFloat = 0,
    kPreparedVector = 1,
    kPreparedArray = 2,
};

struct PreparedValueSource
{
    const float* values;
    int32_t count;
    int32_t room;
    PreparedValueKind kind;
};

struct PreparedTextureSource
{
    const TexEnv* slot = nullptr;
    bool live = false;
    TexEnvBinding record;
};

class ProgramParamList
{
public:
    enum Status
    {
        kStatusNew = 0,
        kStatusChanged = 1,
        kStatusReady = 2,
    };

    void AddVectorParam(const char* name, int index, int valueType, int dimension, int bufferIndex,
                        UsedPropertySet* usedProperties);
    void AddMatrixParam(const char* name, int index, int valueType, int rows, int columns, int bufferIndex,
                        UsedPropertySet* usedProperties);
    void AddTextureParam(int index, int samplerUnit, const char* name, int dimension,
                         UsedPropertySet* usedProperties);
    void AddBufferParam(int index, const char* name, UsedPropertySet* usedProperties);
    // Declares a constant buffer (uniform block); answers its index.
    int AddConstantBuffer(const char* name, int size, int bindIndex);

    void MakeReady();
    const ValueParameter* FindParam(int nameId, int& outBufferIndex) const;
    const TextureParameter* FindTextureParam(int nameId, int dimension) const;

    // Writes the values of every parameter into buffer (valuesSize bytes); answers the end.
    // With a patch table, values that a replay must re-read are also recorded there.
    uint8_t* PrepareValues(const ShaderLab::PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                           GfxPatchTable* patchTable, bool* outRecordingFailed);

    const std::vector<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const std::vector<ParamNameIndexEntry>& GetNameIndex() const { return m_NameIndex; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinParamIndices& GetBuiltinIndices() const { return m_BuiltinIndices; }
    int GetValuesSize() const { return m_ValuesSize; }
    int GetStatus() const { return m_Status; }

private:
    std::vector<ValueParameter>& ValueParamsOf(int bufferIndex);
    uint8_t* WritePreparedValues(const ShaderLab::PropertySheet* sheet, uint8_t* buffer);
    uint8_t* WriteBufferValues(const ShaderLab::PropertySheet* sheet, uint8_t* out, const uint8_t* bufferStart,
                               GfxPatchTable* patchTable) const;

    std::vector<ValueParameter> m_ValueParams;
    std::vector<ParamNameIndexEntry> m_NameIndex;
    std::vector<TextureParameter> m_TextureParams;
    std::vector<BufferParameter> m_BufferParams;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinParamIndices m_BuiltinIndices;
    int32_t m_ValuesSize = 0;
    int32_t m_Status = kStatusNew;

    // What the last draw resolved, kept while the sheet and the property layout epoch stand
    // still: value pointers into sheets never move until the epoch does.
    const ShaderLab::PropertySheet* m_PreparedSheet = nullptr;
    uint64_t m_PreparedEpoch = 0;
    bool m_PreparedValid = false;
    std::vector<PreparedValueSource> m_PreparedValues;
    std::vector<PreparedTextureSource> m_PreparedTextures;
};

// Recording helpers of display lists: write one value and, when it must be re-read at
// replay, a patch.
void PrepareFloatValue(GfxPatchTable& table, const FloatPropertyRef& floatRef, float* out, const uint8_t* bufferStart,
                       const ShaderLab::PropertySheet* sheet);
void PrepareVectorValue(GfxPatchTable& table, const VectorPropertyRef& vectorRef, float* out,
                        const uint8_t* bufferStart, const ShaderLab::PropertySheet* sheet);
// Fills binding for the texture record at recordOffset of the value buffer; false when the
// texture slot is found nowhere. Value buffers pack records at four bytes, so the 8-byte
// aligned binding is built aside and copied into its record.
bool PrepareTextureValue(GfxPatchTable& table, int textureNameId, int matrixNameId, int dimension,
                         struct TexEnvBinding& binding, size_t recordOffset, const ShaderLab::PropertySheet* sheet);

namespace GraphicsHelper
{
// Binds the programs of a pass's six stages on device with values from sheet.
void SetShaders(GfxDevice& device, GpuProgramStageEntry* const entries[kShaderTypeCount], const ShaderLab::PropertySheet* sheet);
} // namespace GraphicsHelper
