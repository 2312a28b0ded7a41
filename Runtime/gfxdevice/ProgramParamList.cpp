/*
 * Turns the parameter lists of shader programs into packed value buffers, filled from a property
 * sheet. The Add methods build a list and count its bytes in m_ValuesSize; MakeReady sorts it;
 * PrepareValues then writes loose values, constant-buffer values, textures and buffer handles, in
 * that order. It also remembers where values were found, so that later draws with the same sheet
 * can skip those lookups. When a patch table is given, values that did not come from the sheet can
 * be noted with their offsets. GraphicsHelper::SetShaders drives this for the stages of a draw.
 */
#include "Runtime/gfxdevice/ProgramParamList.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"

namespace
{
constexpr int kVectorValueBytes = 16;
constexpr int kTextureValueBytes = 88;
constexpr int kBufferValueBytes = 8;
constexpr int kMinimumArrayFloats = 16;

// A matrix record is its float count and room for at least 16 floats: 68 bytes up to 4x4.
// Shader text may declare more rows, and the record then needs room for all of them, or
// PrepareValues would write past the value buffer that SetShaders sized from valuesSize.
int MatrixRecordBytes(int rows, int columns)
{
    // A 3 x 4 matrix has 12 floats, is raised to 16 and takes 4 + 64 = 68 bytes; 5 x 4 has 20
    // floats and takes 4 + 80 = 84.
    return static_cast<int>(sizeof(int32_t) + sizeof(float) * std::max(rows * columns, kMinimumArrayFloats));
}

void NoteUsedProperty(UsedPropertySet* usedProperties, int32_t nameId, int bytes)
{
    if (usedProperties == nullptr)
        return;
    // Ids from kPropertyIsBuiltinVector up are not counted. -1 would compare as the largest
    // unsigned value, so it is exempted first.
    if (nameId != -1 && static_cast<uint32_t>(nameId) >= kPropertyIsBuiltinVector)
        return;
    // A property used by several parameters counts once, with the bytes of the first one noted.
    if (usedProperties->ids.insert(nameId).second)
        usedProperties->byteCount += bytes;
}

bool SourceNeedsPatch(PropertySource source)
{
    return source == kPropertySourceGlobal || source == kPropertySourceBuiltin || source == kPropertySourceNotFound;
}

void AddValuePatch(std::vector<GfxPatch>& patches, int nameId, const void* value, PropertySource source,
                   const uint8_t* target, const uint8_t* bufferStart)
{
    // A value that was not found is stored with a null pointer, so only its name and offset stay.
    // The offset counts from the start of the whole buffer, not of the record.
    patches.push_back({nameId, source == kPropertySourceNotFound ? nullptr : value,
                       static_cast<size_t>(target - bufferStart)});
}

// Where one value parameter reads its floats, and where the lookup found them.
PreparedValueSource ResolveValueParameter(const ValueParameter& param, const ShaderLab::PropertySheet* sheet,
                                          PropertySource& outSource)
{
    // One row and no array means a single record of 16 bytes; a vector of 2 or 3 components still
    // reads all 4 floats.
    if (param.rowCount == 1 && param.arraySize < 2)
    {
        const bool scalar = param.columnCount == 1;
        const PropertyLookup found = scalar ? ShaderLab::PropertySheet::FindFloatSource(sheet, param.nameId)
                                            : ShaderLab::PropertySheet::FindVectorSource(sheet, param.nameId);
        outSource = found.source;
        return {found.value, scalar ? 1 : 4, 0, scalar ? kPreparedFloat : kPreparedVector};
    }
    // For a 3 x 3 matrix 9 floats are wanted and the room is 16. If the lookup has 16, count is 9;
    // if it has 4, count is 4. The room must agree with what MatrixRecordBytes counted, or the
    // records would not fit the buffer.
    const int wanted = std::max(param.arraySize, 1) * param.rowCount * param.columnCount;
    const FloatArrayLookup lookup = ShaderLab::PropertySheet::FindFloatArraySource(sheet, param.nameId, wanted);
    outSource = lookup.source;
    return {lookup.values, std::min(lookup.count, wanted), std::max(wanted, kMinimumArrayFloats), kPreparedArray};
}

// Writes one value record from its resolved source; answers the end of the record.
uint8_t* WritePreparedValue(const PreparedValueSource& prepared, uint8_t* out)
{
    if (prepared.kind == kPreparedVector)
    {
        std::memcpy(out, prepared.values, kVectorValueBytes);
        return out + kVectorValueBytes;
    }
    if (prepared.kind == kPreparedFloat)
    {
        const float record[4] = {prepared.values[0], 0.0f, 0.0f, 0.0f};
        std::memcpy(out, record, kVectorValueBytes);
        return out + kVectorValueBytes;
    }
    std::memcpy(out, &prepared.count, sizeof(int32_t));
    float* floats = reinterpret_cast<float*>(out + sizeof(int32_t));
    if (prepared.count == kMinimumArrayFloats && prepared.room == kMinimumArrayFloats)
    {
        // The common whole matrix: a copy of known size the compiler inlines.
        std::memcpy(floats, prepared.values, sizeof(float) * kMinimumArrayFloats);
        return out + sizeof(int32_t) + sizeof(float) * kMinimumArrayFloats;
    }
    // With count 9 and room 16 the 9 floats are followed by 7 zeros, so bytes of an earlier use of
    // the buffer do not show through, and the next record starts 68 bytes on.
    std::memcpy(floats, prepared.values, sizeof(float) * static_cast<size_t>(prepared.count));
    std::fill(floats + prepared.count, floats + prepared.room, 0.0f);
    return out + sizeof(int32_t) + sizeof(float) * static_cast<size_t>(prepared.room);
}

void NoteValuePatch(GfxPatchTable& table, const ValueParameter& param, const PreparedValueSource& prepared,
                    PropertySource source, const uint8_t* out, const uint8_t* bufferStart)
{
    if (!SourceNeedsPatch(source))
        return;
    // An array record opens with its count, so the patch points 4 bytes further, at the first
    // float.
    if (prepared.kind == kPreparedArray)
        AddValuePatch(table.arrayPatches, param.nameId, prepared.values, source, out + sizeof(int32_t), bufferStart);
    else
        AddValuePatch(prepared.kind == kPreparedFloat ? table.floatPatches : table.vectorPatches, param.nameId,
                      prepared.values, source, out, bufferStart);
}
} // namespace

void GfxPatchTable::Clear()
{
    floatPatches.clear();
    vectorPatches.clear();
    arrayPatches.clear();
    bufferPatches.clear();
    texturePatches.clear();
}

std::vector<ValueParameter>& ProgramParamList::ValueParamsOf(int bufferIndex)
{
    // A negative index means the loose parameters outside any constant buffer; any other index
    // must be one that AddConstantBuffer returned.
    return bufferIndex < 0 ? m_ValueParams : m_ConstantBuffers[bufferIndex].valueParams;
}

int ProgramParamList::AddConstantBuffer(const char* name, int size, int bindIndex)
{
    m_ConstantBuffers.push_back({InternPropertyName(name), size, bindIndex, {}});
    m_Status = kStatusChanged;
    return static_cast<int>(m_ConstantBuffers.size()) - 1;
}

void ProgramParamList::AddVectorParam(const char* name, int index, int valueType, int dimension, int bufferIndex,
                                      UsedPropertySet* usedProperties)
{
    const int bufferNameId = bufferIndex >= 0 ? m_ConstantBuffers[bufferIndex].nameId : -1;
    // A name taken by the built-in indices gets no value record, so this must return before
    // m_ValuesSize grows.
    if (m_BuiltinIndices.CheckVectorParam(name, index, dimension, bufferNameId))
        return;
    const int32_t nameId = InternPropertyName(name);
    ValueParamsOf(bufferIndex).push_back(
        {nameId, index, 1, valueType, 1, static_cast<uint8_t>(dimension)});
    // Must grow by at least what WritePreparedValue writes for this parameter, because SetShaders
    // allocates by this total.
    m_ValuesSize += kVectorValueBytes;
    m_Status = kStatusChanged;
    NoteUsedProperty(usedProperties, nameId, kVectorValueBytes);
}

void ProgramParamList::AddMatrixParam(const char* name, int index, int valueType, int rows, int columns,
                                      int bufferIndex, UsedPropertySet* usedProperties)
{
    const int bufferNameId = bufferIndex >= 0 ? m_ConstantBuffers[bufferIndex].nameId : -1;
    if (m_BuiltinIndices.CheckMatrixParam(name, index, rows, columns, bufferNameId))
        return;
    const int32_t nameId = InternPropertyName(name);
    // The counts are stored in 8 bits, and the record size is worked from the stored counts, so it
    // agrees with what ResolveValueParameter multiplies later.
    const uint8_t rowCount = static_cast<uint8_t>(rows);
    const uint8_t columnCount = static_cast<uint8_t>(columns);
    ValueParamsOf(bufferIndex).push_back({nameId, index, 1, valueType, rowCount, columnCount});
    const int recordBytes = MatrixRecordBytes(rowCount, columnCount);
    m_ValuesSize += recordBytes;
    m_Status = kStatusChanged;
    NoteUsedProperty(usedProperties, nameId, recordBytes);
}

void ProgramParamList::AddTextureParam(int index, int samplerUnit, const char* name, int dimension,
                                       UsedPropertySet* usedProperties)
{
    const int32_t nameId = InternPropertyName(name);
    m_TextureParams.push_back({nameId, index, samplerUnit, dimension});
    m_ValuesSize += kTextureValueBytes;
    // m_PreparedTextures runs parallel to m_TextureParams, so a new texture has to force a fresh
    // resolve through MakeReady.
    m_Status = kStatusChanged;
    NoteUsedProperty(usedProperties, nameId, kTextureValueBytes);
}

void ProgramParamList::AddBufferParam(int index, const char* name, UsedPropertySet*)
{
    m_BufferParams.push_back({InternPropertyName(name), index});
    // m_Status is left alone: buffer parameters are in neither the name index nor the prepared
    // records, and WriteBufferValues walks them at each call.
    m_ValuesSize += kBufferValueBytes;
}

void ProgramParamList::MakeReady()
{
    // Positions in m_NameIndex refer to the sorted vectors, so each vector is sorted before its
    // entries are added. The sort also sets the order of records in the value buffer and moves
    // parameters, so a pointer got from FindParam earlier must not be kept across it.
    if (m_Status == kStatusChanged)
    {
        const auto byNameId = [](const ValueParameter& a, const ValueParameter& b) { return a.nameId < b.nameId; };
        m_NameIndex.clear();
        std::sort(m_ValueParams.begin(), m_ValueParams.end(), byNameId);
        // 0xFFFF stands for the loose parameters, which leaves 0 to 0xFFFE for real buffer
        // indices; positions too are held in 16 bits.
        for (size_t i = 0; i < m_ValueParams.size(); ++i)
            m_NameIndex.push_back({m_ValueParams[i].nameId, 0xFFFF, static_cast<uint16_t>(i)});
        for (size_t buffer = 0; buffer < m_ConstantBuffers.size(); ++buffer)
        {
            std::vector<ValueParameter>& params = m_ConstantBuffers[buffer].valueParams;
            std::sort(params.begin(), params.end(), byNameId);
            for (size_t i = 0; i < params.size(); ++i)
                m_NameIndex.push_back({params[i].nameId, static_cast<uint16_t>(buffer), static_cast<uint16_t>(i)});
        }
        std::sort(m_NameIndex.begin(), m_NameIndex.end(),
                  [](const ParamNameIndexEntry& a, const ParamNameIndexEntry& b) { return a.nameId < b.nameId; });
        m_PreparedValid = false;
    }
    m_Status = kStatusReady;
}

const ValueParameter* ProgramParamList::FindParam(int nameId, int& outBufferIndex) const
{
    // A parameter added since the last MakeReady is not in the index yet. On a miss outBufferIndex
    // is left as it was, so callers must test the pointer first.
    for (const ParamNameIndexEntry& entry : m_NameIndex)
    {
        if (entry.nameId != nameId)
            continue;
        if (entry.bufferIndex == 0xFFFF)
        {
            outBufferIndex = -1;
            return &m_ValueParams[entry.paramIndex];
        }
        outBufferIndex = entry.bufferIndex;
        return &m_ConstantBuffers[entry.bufferIndex].valueParams[entry.paramIndex];
    }
    return nullptr;
}

const TextureParameter* ProgramParamList::FindTextureParam(int nameId, int dimension) const
{
    for (const TextureParameter& param : m_TextureParams)
    {
        if (param.nameId == nameId && param.dimension == dimension)
            return &param;
    }
    return nullptr;
}

uint8_t* ProgramParamList::PrepareValues(const ShaderLab::PropertySheet* sheet, uint8_t* buffer,
                                         const uint8_t* bufferStart, GfxPatchTable* patchTable,
                                         bool* outRecordingFailed)
{
    if (m_Status != kStatusReady)
        MakeReady();
    // The prepared pointers may be reused only for the same sheet and an unchanged layout epoch,
    // or they could point at values that have moved. Recording takes the long way, because the
    // prepared records do not keep which source a value came from, and the patches need it.
    const uint64_t epoch = GetPropertyLayoutEpoch();
    if (patchTable == nullptr && m_PreparedValid && m_PreparedSheet == sheet && m_PreparedEpoch == epoch)
        return WritePreparedValues(sheet, buffer);

    // Resolve every parameter again and keep the result for the next draws with this sheet.
    m_PreparedValues.clear();
    m_PreparedTextures.clear();
    uint8_t* out = buffer;
    const auto prepareValue = [&](const ValueParameter& param) {
        PropertySource source = kPropertySourceNotFound;
        const PreparedValueSource prepared = ResolveValueParameter(param, sheet, source);
        m_PreparedValues.push_back(prepared);
        // The patch is noted before the write because out still marks the start of this record
        // then; the write moves it on.
        if (patchTable != nullptr)
            NoteValuePatch(*patchTable, param, prepared, source, out, bufferStart);
        out = WritePreparedValue(prepared, out);
    };
    for (const ValueParameter& param : m_ValueParams)
        prepareValue(param);
    for (const ConstantBuffer& constantBuffer : m_ConstantBuffers)
    {
        for (const ValueParameter& param : constantBuffer.valueParams)
            prepareValue(param);
    }
    for (const TextureParameter& param : m_TextureParams)
    {
        PreparedTextureSource prepared;
        if (patchTable != nullptr)
        {
            // A false answer only marks the recording as failed; the record is written all the
            // same, so the offsets of what follows hold. The flag is set here but not cleared, so
            // the caller must start it at false.
            if (!PrepareTextureValue(*patchTable, param.nameId, -1, param.dimension, prepared.record,
                                     static_cast<size_t>(out - bufferStart), sheet) &&
                outRecordingFailed != nullptr)
                *outRecordingFailed = true;
            prepared.slot = ShaderLab::PropertySheet::FindTexEnv(sheet, param.nameId, param.dimension);
        }
        else if (const TexEnv* texEnv = ShaderLab::PropertySheet::FindTexEnv(sheet, param.nameId, param.dimension))
        {
            texEnv->PrepareBinding(param.nameId, -1, sheet, prepared.record);
            prepared.slot = texEnv;
        }
        else
        {
            prepared.record.nameId = param.nameId;
            prepared.record.flags = static_cast<uint16_t>(param.dimension & kTexEnvDimensionMask);
        }
        // A slot that reads its matrix from a property is prepared at every draw; other records
        // change only with the slot, which moves the epoch.
        prepared.live = prepared.slot != nullptr && prepared.slot->GetMatrixProperty() != -1;
        m_PreparedTextures.push_back(prepared);
        std::memcpy(out, &prepared.record, kTextureValueBytes);
        out += kTextureValueBytes;
    }
    out = WriteBufferValues(sheet, out, bufferStart, patchTable);
    m_PreparedSheet = sheet;
    // This is the epoch read before the lookups: if one of them moved it, the next call sees a
    // difference and resolves again.
    m_PreparedEpoch = epoch;
    m_PreparedValid = true;
    return out;
}

uint8_t* ProgramParamList::WritePreparedValues(const ShaderLab::PropertySheet* sheet, uint8_t* buffer)
{
    uint8_t* out = buffer;
    // Only the pointers were kept, so the floats are read afresh and a value changed in place
    // since the last draw is picked up. The order must stay that of PrepareValues.
    for (const PreparedValueSource& prepared : m_PreparedValues)
        out = WritePreparedValue(prepared, out);
    for (size_t i = 0; i < m_PreparedTextures.size(); ++i)
    {
        const PreparedTextureSource& prepared = m_PreparedTextures[i];
        if (prepared.live)
        {
            TexEnvBinding binding;
            prepared.slot->PrepareBinding(m_TextureParams[i].nameId, -1, sheet, binding);
            std::memcpy(out, &binding, kTextureValueBytes);
        }
        else
        {
            std::memcpy(out, &prepared.record, kTextureValueBytes);
        }
        out += kTextureValueBytes;
    }
    return WriteBufferValues(sheet, out, out, nullptr);
}

// Handles are read at every draw: a zero handle in the sheet falls through to the global one.
uint8_t* ProgramParamList::WriteBufferValues(const ShaderLab::PropertySheet* sheet, uint8_t* out,
                                             const uint8_t* bufferStart, GfxPatchTable* patchTable) const
{
    for (const BufferParameter& param : m_BufferParams)
    {
        PropertySource source = kPropertySourceNotFound;
        const uint64_t* handle = ShaderLab::PropertySheet::FindHandleSource(sheet, param.nameId, &source);
        std::memcpy(out, handle, kBufferValueBytes);
        if (patchTable != nullptr && SourceNeedsPatch(source))
            AddValuePatch(patchTable->bufferPatches, param.nameId, handle, source, out, bufferStart);
        out += kBufferValueBytes;
    }
    return out;
}

void PrepareFloatValue(GfxPatchTable& table, const FloatPropertyRef& floatRef, float* out, const uint8_t* bufferStart,
                       const ShaderLab::PropertySheet* sheet)
{
    if (floatRef.nameId == -1)
    {
        *out = floatRef.value;
        return;
    }
    const PropertyLookup found = ShaderLab::PropertySheet::FindFloatSource(sheet, floatRef.nameId);
    *out = *found.value;
    if (SourceNeedsPatch(found.source))
        AddValuePatch(table.floatPatches, floatRef.nameId, found.value, found.source,
                      reinterpret_cast<const uint8_t*>(out), bufferStart);
}

void PrepareVectorValue(GfxPatchTable& table, const VectorPropertyRef& vectorRef, float* out,
                        const uint8_t* bufferStart, const ShaderLab::PropertySheet* sheet)
{
    if (vectorRef.nameId == -1)
    {
        // Each component may name its own property, so one vector can give up to four float
        // patches, at 0, 4, 8 and 12 bytes from out.
        for (int i = 0; i < 4; ++i)
            PrepareFloatValue(table, vectorRef.components[i], out + i, bufferStart, sheet);
        return;
    }
    const PropertyLookup found = ShaderLab::PropertySheet::FindVectorSource(sheet, vectorRef.nameId);
    std::memcpy(out, found.value, kVectorValueBytes);
    if (SourceNeedsPatch(found.source))
        AddValuePatch(table.vectorPatches, vectorRef.nameId, found.value, found.source,
                      reinterpret_cast<const uint8_t*>(out), bufferStart);
}

bool PrepareTextureValue(GfxPatchTable& table, int textureNameId, int matrixNameId, int dimension,
                         TexEnvBinding& binding, size_t recordOffset, const ShaderLab::PropertySheet* sheet)
{
    PropertySource source = kPropertySourceNotFound;
    const TexEnv* texEnv = ShaderLab::PropertySheet::FindTexEnv(sheet, textureNameId, dimension, &source);
    // Both failures answer false, but they differ: here binding is untouched, while after
    // PrepareBinding below it is filled from a default slot.
    if (texEnv == nullptr)
        return false;
    texEnv->PrepareBinding(textureNameId, matrixNameId, sheet, binding);
    // The default slot of the dimension answered: the binding is usable, but no slot was found.
    if (source == kPropertySourceNotFound || source == kPropertySourceNoId)
        return false;
    // The value 1 is set when the texture slot came from a global or built-in property, and 2 when
    // the matrix needs a patch. A global slot with matrixNameId -1 gives 3; a slot in the sheet
    // with a global matrix gives 2; both in the sheet give 0, and no patch is added.
    uint32_t flags = 0;
    if (source == kPropertySourceGlobal || source == kPropertySourceBuiltin)
        flags |= 1;
    if (matrixNameId != -1)
    {
        if (SourceNeedsPatch(ShaderLab::PropertySheet::FindFloatArraySource(sheet, matrixNameId, 16).source))
            flags |= 2;
    }
    else if (source == kPropertySourceGlobal || source == kPropertySourceBuiltin)
    {
        // The slot's own matrix comes from where the slot does.
        flags |= 2;
    }
    if (flags != 0)
        table.texturePatches.push_back({textureNameId, matrixNameId, texEnv, dimension, recordOffset, flags});
    return true;
}

void GraphicsHelper::SetShaders(GfxDevice& device, GpuProgramStageEntry* const entries[kShaderTypeCount],
                                const ShaderLab::PropertySheet* sheet)
{
    // The cast below is right only for a device that answers true here; others do the whole job
    // themselves.
    if (!device.IsThreadable())
    {
        device.SetShadersMainThread(entries, sheet);
        return;
    }
    GfxThreadableDevice& threadable = static_cast<GfxThreadableDevice&>(device);
    const int renderer = device.GetRenderer();
    int fogIndex = 0;
    if (renderer == kGfxRendererNone || renderer == kGfxRendererOpenGLES20 || renderer == 10 ||
        renderer == kGfxRendererOpenGLES30)
        fogIndex = device.GetCurrentFogMode();
    // The fog mode comes from scene data or a script unchecked; an entry holds one list per
    // mode, so a larger one takes the last list, as the GLSL programs' own creation does.
    fogIndex = std::min(fogIndex, kFogModeCount - 1);
    // A fog mode of 7 becomes 3, the last list. A negative one keeps its value for
    // CreateShaderParameters but reads list 0, as it cannot index an array.
    const int paramsFogIndex = std::max(fogIndex, 0);

    GpuProgram* programs[kShaderTypeCount] = {};
    const ProgramParamList* params[kShaderTypeCount] = {};
    uint8_t* buffers[kShaderTypeCount] = {};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        GpuProgramStageEntry* entry = entries[stage];
        if (entry == nullptr)
            continue;
        programs[stage] = entry->program;
        if (entry->params[paramsFogIndex] == nullptr)
            threadable.CreateShaderParameters(entry, fogIndex);
        // Read again because CreateShaderParameters may have filled the entry. It is tested for
        // null below, and such a stage goes on without values.
        ProgramParamList* list = entry->params[paramsFogIndex];
        params[stage] = list;
        if (list != nullptr && list->GetValuesSize() > 0)
        {
            buffers[stage] = static_cast<uint8_t*>(
                AllocateWithLabel(list->GetValuesSize(), 16, kMemTempAlloc, 0, __FILE__, __LINE__));
            list->PrepareValues(sheet, buffers[stage], buffers[stage], nullptr, nullptr);
        }
    }
    const ChannelBindings* channels = entries[kShaderVertex] != nullptr ? entries[kShaderVertex]->channels : nullptr;
    const uint8_t* constBuffers[kShaderTypeCount];
    // Only the pointers are copied. The device has to use or copy the values before
    // SetShadersThreadable returns, since the buffers are freed right after.
    std::copy(buffers, buffers + kShaderTypeCount, constBuffers);
    threadable.SetShadersThreadable(channels, programs, params, constBuffers);
    // Freed in reverse: the temporary allocator releases last-in first.
    for (int stage = kShaderTypeCount - 1; stage >= 0; --stage)
    {
        if (buffers[stage] != nullptr)
            FreeWithLabel(buffers[stage], kMemTempAlloc);
    }
}
