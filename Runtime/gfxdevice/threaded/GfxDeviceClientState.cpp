// The recorded state of the device client: fixed-function and state objects, matrices, texture
// combiners, programs, lights and fog.
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

#include <algorithm>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/threaded/ClientMatrices.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"

namespace
{
// Packs the fog parameters into the record that the kGfxCmd_EnableFog case of the worker unpacks
// field by field. The value initialisation zeroes the record first, so a field not assigned below
// would still reach the stream with a defined value.
GfxCmdEnableFog FogRecord(const GfxFogParams& fog)
{
    GfxCmdEnableFog record{};
    record.fogMode = fog.mode;
    std::copy(fog.color, fog.color + 4, record.color);
    record.start = fog.start;
    record.end = fog.end;
    record.density = fog.density;
    return record;
}

// The state pointers handed out by the Create functions are really client records cast to the
// state type, so they must not be used as state objects. This turns one back into the device's own
// state for direct calls. The record type is rebuilt from T and the type of its sourceState
// member, and has to match the one the Create function allocated. A null record gives a null
// state.
template <class T> const T* RealState(const void* record)
{
    return record != nullptr ? static_cast<const ClientDeviceState<decltype(T::sourceState), T>*>(record)->realState
                             : nullptr;
}
} // namespace

// State.

void GfxDeviceClient::InvalidateState()
{
    // All six matrices go back to identity together, so the derived ones agree with the sources
    // they are computed from.
    for (float* matrix : {m_WorldMatrix, m_ViewMatrix, m_ProjectionMatrix, m_DeviceProjectionMatrix,
                          m_ViewProjectionMatrix, m_WorldViewMatrix})
        ClientMatrices::Copy(matrix, ClientMatrices::kIdentity);
    // Bit 1 stands for the world matrix, bit 2 for the view and bit 4 for the projection; 7 marks
    // all three as changed.
    m_MatrixDirty = 7;
    // The value -1 is neither the 1 of SetScissorRect nor the 0 of DisableScissor, so the scissor
    // state counts as unknown until one of them is called. The fog fields get -1 in the same way,
    // and SetShadersMainThread clamps that mode to 0 before using it as an index.
    m_ScissorState = -1;
    m_Fog.mode = -1;
    std::fill(m_Fog.color, m_Fog.color + 4, -1.0f);
    m_Fog.start = m_Fog.end = m_Fog.density = -1.0f;
    if (!m_Serialize)
    {
        m_RealDevice->InvalidateState();
        return;
    }
    WriteCommand(kGfxCmd_InvalidateState);
}

void GfxDeviceClient::ReservedOp5(int value)
{
    m_SpareSetting = value;
    if (!m_Serialize)
        return m_RealDevice->ReservedOp5(value);
    WriteCommand(kGfxCmd_ReservedOp5);
    WriteRecord<int32_t>(value);
}

void GfxDeviceClient::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // The direct path passes the color pointer through, while the recorded path reads four floats
    // from it, so color has to point at four valid values here. The values are copied into the
    // record, and the caller's array may change as soon as this returns.
    if (!m_Serialize)
        return m_RealDevice->Clear(clearFlags, color, depth, stencil);
    GfxCmdClear record{clearFlags, {color[0], color[1], color[2], color[3]}, depth, stencil};
    WriteCommand(kGfxCmd_Clear);
    WriteRecord(record);
    Submit();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool invert)
{
    // An unchanged value writes no command. SetProjectionMatrix reads this flag when it builds
    // m_DeviceProjectionMatrix, so the flag has to be set before the projection it should apply
    // to.
    if (invert == m_InvertProjectionMatrix)
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    if (!m_Serialize)
        return m_RealDevice->SetInvertProjectionMatrix(invert);
    WriteCommand(kGfxCmd_SetInvertProjectionMatrix);
    WriteRecord<int32_t>(invert ? 1 : 0);
}

// Equal descriptions share one record: the first call allocates it and enters it in the map, later
// calls return the same pointer. Callers can therefore compare states by address, and must not
// delete what they get, because the map still refers to it. The depth, stencil and raster versions
// below work the same way.
BlendStateObject* GfxDeviceClient::CreateBlendState(const BlendStateDesc& desc)
{
    auto found = m_BlendStates.find(desc);
    if (found != m_BlendStates.end())
        return reinterpret_cast<BlendStateObject*>(found->second);
    BlendRecord* record = new BlendRecord{desc, nullptr};
    m_BlendStates.emplace(desc, record);
    // With a command stream the record is returned before its realState exists. The worker fills
    // it in when it reaches the create command, and since commands run in stream order, a set
    // command written later finds it ready. Without a stream the device creates the state at once.
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateBlendState);
        WritePointer(record);
        Submit();
    }
    else
    {
        record->realState = m_RealDevice->CreateBlendState(desc);
    }
    return reinterpret_cast<BlendStateObject*>(record);
}

DepthStateObject* GfxDeviceClient::CreateDepthState(const DepthStateDesc& desc)
{
    auto found = m_DepthStates.find(desc);
    if (found != m_DepthStates.end())
        return reinterpret_cast<DepthStateObject*>(found->second);
    DepthRecord* record = new DepthRecord{desc, nullptr};
    m_DepthStates.emplace(desc, record);
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateDepthState);
        WritePointer(record);
        Submit();
    }
    else
    {
        record->realState = m_RealDevice->CreateDepthState(desc);
    }
    return reinterpret_cast<DepthStateObject*>(record);
}

StencilStateObject* GfxDeviceClient::CreateStencilState(const StencilStateDesc& desc)
{
    auto found = m_StencilStates.find(desc);
    if (found != m_StencilStates.end())
        return reinterpret_cast<StencilStateObject*>(found->second);
    StencilRecord* record = new StencilRecord{desc, nullptr};
    m_StencilStates.emplace(desc, record);
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateStencilState);
        WritePointer(record);
        Submit();
    }
    else
    {
        record->realState = m_RealDevice->CreateStencilState(desc);
    }
    return reinterpret_cast<StencilStateObject*>(record);
}

RasterStateObject* GfxDeviceClient::CreateRasterState(const RasterStateDesc& desc)
{
    auto found = m_RasterStates.find(desc);
    if (found != m_RasterStates.end())
        return reinterpret_cast<RasterStateObject*>(found->second);
    RasterRecord* record = new RasterRecord{desc, nullptr};
    m_RasterStates.emplace(desc, record);
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateRasterState);
        WritePointer(record);
        Submit();
    }
    else
    {
        record->realState = m_RealDevice->CreateRasterState(desc);
    }
    return reinterpret_cast<RasterStateObject*>(record);
}

// Writes the same layout as SetBlendState, a pointer followed by one float, so a single case in
// the worker serves both. The float slot is reserved first and then filled by PrepareFloatValue,
// which also gets the patch table and the start of the buffer so that a value taken from a
// property can be tied to its place in the list.
void GfxDeviceClient::RecordSetBlendState(const BlendStateObject* state, const FloatPropertyRef& alphaRef,
                                          const ShaderLab::PropertySheet* sheet)
{
    WriteCommand(kGfxCmd_SetBlendState);
    WritePointer(state);
    float* value = static_cast<float*>(m_CurrentStream->GetWritePointer(4, 4));
    PrepareFloatValue(m_CurrentLevel->patches, alphaRef, value, static_cast<const uint8_t*>(m_CurrentStream->GetBuffer()),
                      sheet);
}

void GfxDeviceClient::SetBlendState(const BlendStateObject* state, float alphaRef)
{
    // A direct call must unwrap the client record with RealState; the recorded path sends the
    // record itself, because its realState may not be filled in yet on this thread.
    if (!m_Serialize)
        return m_RealDevice->SetBlendState(RealState<BlendStateObject>(state), alphaRef);
    WriteCommand(kGfxCmd_SetBlendState);
    WritePointer(state);
    WriteRecord(alphaRef);
}

void GfxDeviceClient::SetRasterState(const RasterStateObject* state)
{
    if (!m_Serialize)
        return m_RealDevice->SetRasterState(RealState<RasterStateObject>(state));
    WriteCommand(kGfxCmd_SetRasterState);
    WritePointer(state);
}

void GfxDeviceClient::SetDepthState(const DepthStateObject* state)
{
    if (!m_Serialize)
        return m_RealDevice->SetDepthState(RealState<DepthStateObject>(state));
    WriteCommand(kGfxCmd_SetDepthState);
    WritePointer(state);
}

void GfxDeviceClient::SetStencilState(const StencilStateObject* state, int stencilRef)
{
    if (!m_Serialize)
        return m_RealDevice->SetStencilState(RealState<StencilStateObject>(state), stencilRef);
    WriteCommand(kGfxCmd_SetStencilState);
    WritePointer(state);
    WriteRecord<int32_t>(stencilRef);
}

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    // The client keeps its own copy before forwarding, so the setting can be read here without
    // asking the render thread.
    m_SRGBWrite = enable ? 1 : 0;
    if (!m_Serialize)
        return m_RealDevice->SetSRGBWrite(enable);
    WriteCommand(kGfxCmd_SetSRGBWrite);
    WriteRecord<int32_t>(enable ? 1 : 0);
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    if (!m_Serialize)
        return m_RealDevice->SetUserBackfaceMode(enable);
    WriteCommand(kGfxCmd_SetUserBackfaceMode);
    WriteRecord<int32_t>(enable ? 1 : 0);
}

void GfxDeviceClient::SetWireframe(bool wire)
{
    m_Wireframe = wire ? 1 : 0;
    if (!m_Serialize)
        return m_RealDevice->SetWireframe(wire);
    WriteCommand(kGfxCmd_SetWireframe);
    WriteRecord<int32_t>(wire ? 1 : 0);
}

void GfxDeviceClient::SetWorldMatrix(const float matrix[16])
{
    // Only the world bit is set: GetMatrix recomputes the world-view product on its next call, and
    // several world changes in a row cost one multiplication at most.
    m_MatrixDirty |= 1;
    ClientMatrices::Copy(m_WorldMatrix, matrix);
    if (!m_Serialize)
        return m_RealDevice->SetWorldMatrix(m_WorldMatrix);
    WriteCommand(kGfxCmd_SetWorldMatrix);
    WriteBytes(m_WorldMatrix, 64, 4);
}

void GfxDeviceClient::SetViewMatrix(const float matrix[16])
{
    // Sets the world bit as well as the view bit, because the world matrix is reset to identity
    // below. A caller that needs a world matrix must set it after the view.
    m_MatrixDirty |= 3;
    ClientMatrices::Copy(m_ViewMatrix, matrix);
    // The product uses the device projection in force at this moment, so the projection has to be
    // set before the view for m_ViewProjectionMatrix to combine the two.
    ClientMatrices::Multiply(m_DeviceProjectionMatrix, m_ViewMatrix, m_ViewProjectionMatrix);
    ClientMatrices::Copy(m_WorldMatrix, ClientMatrices::kIdentity);
    ClientMatrices::Copy(m_BuiltinValues.GetMatrix(kBuiltinMatrixView), m_ViewMatrix);
    if (!m_Serialize)
        return m_RealDevice->SetViewMatrix(m_ViewMatrix);
    WriteCommand(kGfxCmd_SetViewMatrix);
    WriteBytes(m_ViewMatrix, 64, 4);
}

void GfxDeviceClient::SetProjectionMatrix(const float matrix[16])
{
    m_MatrixDirty |= 4;
    // Two copies are kept: the matrix as the caller gave it, and one that
    // CalculateDeviceProjectionMatrix converts in place according to the texture coordinate
    // convention and the invert flag. The unconverted matrix is what goes to the device or the
    // stream.
    ClientMatrices::Copy(m_ProjectionMatrix, matrix);
    ClientMatrices::Copy(m_DeviceProjectionMatrix, matrix);
    CalculateDeviceProjectionMatrix(m_DeviceProjectionMatrix, m_UsesOpenGLTextureCoords, m_InvertProjectionMatrix);
    if (!m_Serialize)
        return m_RealDevice->SetProjectionMatrix(matrix);
    WriteCommand(kGfxCmd_SetProjectionMatrix);
    WriteBytes(matrix, 64, 4);
}

// Computes the world-view matrix on demand. The product is rebuilt only if the world or view bit
// is set, and only those two bits are cleared: a dirty value of 7 becomes 4, so the projection bit
// survives. The returned pointer refers to a member and its contents change with a later call.
const float* GfxDeviceClient::GetMatrix()
{
    if (m_MatrixDirty & 3)
    {
        ClientMatrices::Multiply(m_ViewMatrix, m_WorldMatrix, m_WorldViewMatrix);
        m_MatrixDirty &= ~3u;
    }
    return m_WorldViewMatrix;
}

void GfxDeviceClient::SetInverseScale(float invScale)
{
    GfxDevice::SetInverseScale(invScale);
    if (!m_Serialize)
        return m_RealDevice->SetInverseScale(invScale);
    WriteCommand(kGfxCmd_SetInverseScale);
    WriteRecord(invScale);
}

void GfxDeviceClient::SetNormalizationBackface(int normalizationMode, bool backface)
{
    if (!m_Serialize)
        return m_RealDevice->SetNormalizationBackface(normalizationMode, backface);
    WriteCommand(kGfxCmd_SetNormalizationBackface);
    WriteRecord(GfxCmdSetNormalizationBackface{normalizationMode, backface ? 1 : 0});
}

void GfxDeviceClient::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    if (!m_Serialize)
        return m_RealDevice->SetFFLighting(on, separateSpecular, colorMaterial);
    WriteCommand(kGfxCmd_SetFFLighting);
    // The two explicit zero bytes fill the gap between the byte flags and the integer that
    // follows, so the record contains no undefined bytes.
    WriteRecord(GfxCmdSetFFLighting{static_cast<uint8_t>(on), static_cast<uint8_t>(separateSpecular), {0, 0},
                                    colorMaterial});
}

// Fills a GfxCmdSetMaterial in place instead of copying a finished one, so that each value has its
// final address in the stream when it is prepared. The four vectors take 16 bytes each, at offsets
// 0, 16, 32 and 48, and shininess follows at 64. These offsets must stay in step with the struct,
// which the worker reads by field name.
void GfxDeviceClient::RecordSetMaterial(const VectorPropertyRef& ambient, const VectorPropertyRef& diffuse,
                                        const VectorPropertyRef& specular, const VectorPropertyRef& emissive,
                                        const FloatPropertyRef& shininess, const ShaderLab::PropertySheet* sheet)
{
    WriteCommand(kGfxCmd_SetMaterial);
    uint8_t* record = static_cast<uint8_t*>(m_CurrentStream->GetWritePointer(sizeof(GfxCmdSetMaterial), 4));
    const uint8_t* start = static_cast<const uint8_t*>(m_CurrentStream->GetBuffer());
    GfxPatchTable& patches = m_CurrentLevel->patches;
    PrepareVectorValue(patches, ambient, reinterpret_cast<float*>(record), start, sheet);
    PrepareVectorValue(patches, diffuse, reinterpret_cast<float*>(record + 16), start, sheet);
    PrepareVectorValue(patches, specular, reinterpret_cast<float*>(record + 32), start, sheet);
    PrepareVectorValue(patches, emissive, reinterpret_cast<float*>(record + 48), start, sheet);
    PrepareFloatValue(patches, shininess, reinterpret_cast<float*>(record + 64), start, sheet);
}

void GfxDeviceClient::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    if (!m_Serialize)
        return m_RealDevice->SetMaterial(ambient, diffuse, specular, emissive, shininess);
    // The record is complete before the command id is written, and it has the same form as the one
    // from RecordSetMaterial, so the worker cannot tell the two apart and need not.
    GfxCmdSetMaterial record{};
    std::copy(ambient, ambient + 4, record.ambient);
    std::copy(diffuse, diffuse + 4, record.diffuse);
    std::copy(specular, specular + 4, record.specular);
    std::copy(emissive, emissive + 4, record.emissive);
    record.shininess = shininess;
    WriteCommand(kGfxCmd_SetMaterial);
    WriteRecord(record);
}

void GfxDeviceClient::RecordSetColor(const VectorPropertyRef& color, const ShaderLab::PropertySheet* sheet)
{
    WriteCommand(kGfxCmd_SetColor);
    // Reserves the 16 bytes of one four-float vector, the same payload that SetColor copies in
    // directly.
    float* value = static_cast<float*>(m_CurrentStream->GetWritePointer(16, 4));
    PrepareVectorValue(m_CurrentLevel->patches, color, value,
                       static_cast<const uint8_t*>(m_CurrentStream->GetBuffer()), sheet);
}

void GfxDeviceClient::SetColor(const float color[4])
{
    if (!m_Serialize)
        return m_RealDevice->SetColor(color);
    WriteCommand(kGfxCmd_SetColor);
    WriteBytes(color, 16, 4);
}

void GfxDeviceClient::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    if (!m_Serialize)
        return m_RealDevice->SetViewport(x, y, width, height);
    WriteCommand(kGfxCmd_SetViewport);
    WriteRecord(GfxCmdRect{x, y, width, height});
}

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    // Marks the scissor as on; the rectangle is stored even though DisableScissor changes only the
    // state and leaves it in place.
    m_ScissorState = 1;
    if (!m_Serialize)
        return m_RealDevice->SetScissorRect(x, y, width, height);
    WriteCommand(kGfxCmd_SetScissorRect);
    WriteRecord(GfxCmdRect{x, y, width, height});
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorState = 0;
    if (!m_Serialize)
        return m_RealDevice->DisableScissor();
    WriteCommand(kGfxCmd_DisableScissor);
}

// Texture combiners.

TextureCombiners* GfxDeviceClient::CreateTextureCombiners(int count, const TextureCombinerDesc* descs,
                                                          const ShaderLab::PropertySheet* sheet, uint32_t flags)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Everything that can refuse the request is checked before the record is allocated, so a null
    // return leaves nothing to free and no command in the stream.
    if (count > caps.maxTexImageUnits)
        return nullptr;
    GfxThreadableDevice* threadable =
        m_RealDevice->IsThreadable() ? static_cast<GfxThreadableDevice*>(m_RealDevice) : nullptr;
    for (int i = 0; i < count; ++i)
    {
        // The combine modes can be checked only on a threadable device; with another device this
        // test is skipped and the real device decides for itself on the direct path.
        if (threadable != nullptr && (!threadable->IsCombineModeSupported(descs[i].colorCombiner) ||
                                      !threadable->IsCombineModeSupported(descs[i].alphaCombiner)))
            return nullptr;
        const TexEnvInfo info = ShaderLab::PropertySheet::GetTexEnvInfo(sheet, descs[i].textureNameId);
        if (info.dimension == 3 && !caps.has3DTextures)
            return nullptr;
    }
    ClientTextureCombiners* record = new ClientTextureCombiners();
    // The descriptions are copied, so the caller's array need not outlive this call. The worker
    // later reads them from the record rather than from the stream.
    record->descriptions.assign(descs, descs + count);
    record->count = count;
    // The record has its own vector named descriptions, which hides the base class pointer of the
    // same name, hence the qualified access. It is set after the assignment because filling the
    // vector is what gives it its storage.
    record->TextureCombiners::descriptions = record->descriptions.data();
    if (m_Serialize)
    {
        // Creation does not belong in a display list: every replay would run the command again and
        // overwrite record->realCombiners.
        MarkRecordingFailed();
        WriteCommand(kGfxCmd_CreateTextureCombiners);
        WritePointer(record);
        WriteRecord(GfxCmdCreateTextureCombiners{count, flags});
    }
    else
    {
        record->realCombiners = m_RealDevice->CreateTextureCombiners(count, descs, sheet, flags);
    }
    return record;
}

// Clears the caller's pointer on both paths. When a command is written, ownership of the record
// passes to the worker, which deletes it after the earlier commands that still use it; the record
// must not be touched here afterwards.
void GfxDeviceClient::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    if (combiners == nullptr)
        return;
    ClientTextureCombiners* record = static_cast<ClientTextureCombiners*>(combiners);
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_DeleteTextureCombiners);
        WritePointer(record);
    }
    else
    {
        if (record->realCombiners != nullptr)
            m_RealDevice->DeleteTextureCombiners(record->realCombiners);
        delete record;
    }
    combiners = nullptr;
}

// Updates the texture generation masks, then sends the combiners with everything the property
// sheet contributes already looked up: one texture binding per unit, followed by one constant
// color per unit. The worker gets no sheet, and takes the number of units from the record's
// descriptions. Null combiners leave the current state as it is.
void GfxDeviceClient::SetTextureCombiners(TextureCombiners* combiners, const ShaderLab::PropertySheet* sheet)
{
    if (combiners == nullptr)
        return;
    ClientTextureCombiners* record = static_cast<ClientTextureCombiners*>(combiners);
    const int count = static_cast<int>(record->descriptions.size());
    for (int i = 0; i < count; ++i)
    {
        const TexEnvInfo info = ShaderLab::PropertySheet::GetTexEnvInfo(sheet, record->descriptions[i].textureNameId);
        UpdateTexGenMasks(i, info.texGen);
    }
    // Units past the last combiner stop asking for positions or normals. With two combiners, bits
    // 2 to 31 are cleared. The bound of 32 keeps the shift inside the width of the mask.
    for (int unit = count; unit < 32 && count <= 31; ++unit)
    {
        m_TexGenPositionUnits &= ~(1u << unit);
        m_TexGenNormalUnits &= ~(1u << unit);
    }
    if (!m_Serialize)
        return m_RealDevice->SetTextureCombiners(record->realCombiners, sheet);

    WriteCommand(kGfxCmd_SetTextureCombiners);
    WritePointer(record);
    TexEnvBinding* units = static_cast<TexEnvBinding*>(
        m_CurrentStream->GetWritePointer(static_cast<uint32_t>(count * sizeof(TexEnvBinding)), 8));
    const uint8_t* start = static_cast<const uint8_t*>(m_CurrentStream->GetBuffer());
    for (int i = 0; i < count; ++i)
    {
        const TextureCombinerDesc& desc = record->descriptions[i];
        units[i] = TexEnvBinding();
        // While a list is recorded, the binding is prepared together with its byte offset from the
        // start of the buffer, so it can be patched when the list is called; if that is not
        // possible the whole recording is marked as failed. Outside a recording the binding is
        // resolved now, and a texture not found leaves the default binding set above.
        if (m_RecordingDepth > 0)
        {
            if (!PrepareTextureValue(m_CurrentLevel->patches, desc.textureNameId, -1, kTexDimAny, units[i],
                                     reinterpret_cast<const uint8_t*>(&units[i]) - start, sheet))
                m_CurrentLevel->recordingFailed = true;
        }
        else if (const TexEnv* env = ShaderLab::PropertySheet::FindTexEnvAnyDimension(sheet, desc.textureNameId))
        {
            env->PrepareBinding(desc.textureNameId, -1, sheet, units[i]);
        }
    }
    float* colors = static_cast<float*>(m_CurrentStream->GetWritePointer(static_cast<uint32_t>(count * 16), 4));
    // The start of the buffer is read again after the second reservation, so the offsets of the
    // colors are measured in the buffer that now holds them.
    start = static_cast<const uint8_t*>(m_CurrentStream->GetBuffer());
    for (int i = 0; i < count; ++i)
    {
        const TextureCombinerDesc& desc = record->descriptions[i];
        // Each color component carries a constant and a property name, so a color can be fixed,
        // taken from the sheet, or mixed from both.
        VectorPropertyRef color;
        color.nameId = desc.constantColorNameId;
        for (int c = 0; c < 4; ++c)
            color.components[c] = {desc.constantColor[c].value, desc.constantColor[c].nameId};
        if (m_RecordingDepth > 0)
            PrepareVectorValue(m_CurrentLevel->patches, color, colors + i * 4, start, sheet);
        else
            ResolveVectorPropertyRef(color, sheet, colors + i * 4);
    }
    Submit();
}

// Records which vertex data a unit needs for generated texture coordinates. Modes 2 and 3 need
// positions, modes 1, 4 and 5 need normals, and other modes clear both bits. For unit 3 with mode
// 4, bit 3 (value 8) is set in the normal mask and cleared in the position mask.
void GfxDeviceClient::UpdateTexGenMasks(int unit, int texGenMode)
{
    const uint32_t bit = 1u << (unit % 32);
    if (texGenMode == 2 || texGenMode == 3)
        m_TexGenPositionUnits |= bit;
    else
        m_TexGenPositionUnits &= ~bit;
    if (texGenMode == 1 || texGenMode == 4 || texGenMode == 5)
        m_TexGenNormalUnits |= bit;
    else
        m_TexGenNormalUnits &= ~bit;
}

// Generated coordinates matter only while no vertex program is active, so an active one gives
// false whatever the mask holds. The other three queries follow the same rule, and the two without
// a unit test the whole mask at once.
bool GfxDeviceClient::IsPositionRequiredForTexGenUnit(int unit) const
{
    return m_CurrentLevel->shaderActive[kShaderVertex] == 0 && (m_TexGenPositionUnits & (1u << (unit % 32))) != 0;
}

bool GfxDeviceClient::IsNormalRequiredForTexGenUnit(int unit) const
{
    return m_CurrentLevel->shaderActive[kShaderVertex] == 0 && (m_TexGenNormalUnits & (1u << (unit % 32))) != 0;
}

bool GfxDeviceClient::IsPositionRequiredForTexGen() const
{
    return m_CurrentLevel->shaderActive[kShaderVertex] == 0 && m_TexGenPositionUnits != 0;
}

bool GfxDeviceClient::IsNormalRequiredForTexGen() const
{
    return m_CurrentLevel->shaderActive[kShaderVertex] == 0 && m_TexGenNormalUnits != 0;
}

// Programs.

GpuProgram* GfxDeviceClient::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    // The test is on m_Threaded, not m_Serialize: without a render thread the program is created
    // directly, even while a list is being recorded.
    if (!m_Threaded)
        return m_RealDevice->CreateGpuProgram(source, output);
    GpuProgram* program = nullptr;
    // Goes to the main stream even during a recording, because the caller needs the program now
    // and not when a list is replayed. The record holds only addresses: the source text, the
    // output and the local variable for the result. They remain valid because this function does
    // not return before the worker has signalled.
    ThreadedStreamBuffer& main = m_Levels[0].stream;
    main.WriteValueType<int32_t>(kGfxCmd_CreateGpuProgram, 4);
    main.WriteValueType(GfxCmdCreateGpuProgram{source.c_str(), &output, reinterpret_cast<void**>(&program)}, 8);
    main.WriteSubmitData();
    m_Worker->WaitForSignal();
    return program;
}

// Works out which stages are active, makes sure their parameter lists exist, and then sends the
// programs with their parameter values resolved from the sheet. The activity flags belong to the
// current recording level and feed IsShaderActive and the texture generation queries.
void GfxDeviceClient::SetShadersMainThread(GpuProgramStageEntry* const entries[kShaderTypeCount],
                                           const ShaderLab::PropertySheet* sheet)
{
    const int fogMode = m_Fog.mode;
    // Parameter lists are kept per fog mode. A mode of -1, as left by InvalidateState, uses slot
    // 0, though the unclamped mode is still what the creation call receives.
    const int fogIndex = std::max(fogMode, 0);
    RecordingLevel& level = *m_CurrentLevel;
    std::fill(level.shaderActive, level.shaderActive + kShaderTypeCount, uint8_t{0});
    GfxCmdSetShaders record{};
    ProgramParamList* lists[kShaderTypeCount] = {};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        GpuProgramStageEntry* entry = entries[stage];
        if (entry == nullptr)
            continue;
        // Blocks until the worker has created the list, when there is one, which is why the slot
        // is read again below. It can still be null, and then the stage sends no values.
        if (entry->params[fogIndex] == nullptr)
            CreateShaderParametersOnWorker(entry, fogMode);
        lists[stage] = entry->params[fogIndex];
        record.programs[stage] = entry->program;
        record.params[stage] = lists[stage];
        record.bufferSize[stage] = lists[stage] != nullptr ? lists[stage]->GetValuesSize() : 0;
        if (entry->program != nullptr)
        {
            // A stage is active with a program of its own kind; kind 6 stands for both stages.
            const int kind = entry->program->GetKind();
            if (kind == stage)
                level.shaderActive[stage] = 1;
            if (kind == 6)
                level.shaderActive[kShaderVertex] = level.shaderActive[kShaderFragment] = 1;
        }
    }
    level.shadersSet = true;
    if (!m_Serialize)
        return GraphicsHelper::SetShaders(*m_RealDevice, entries, sheet);
    WriteCommand(kGfxCmd_SetShaders);
    WriteRecord(record);
    // The value buffers follow the record in stage order, and only for stages with a size above
    // zero. The worker walks the stages by the same sizes, so order and condition must match on
    // both sides.
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        if (record.bufferSize[stage] <= 0)
            continue;
        uint8_t* buffer = static_cast<uint8_t*>(
            m_CurrentStream->GetWritePointer(static_cast<uint32_t>(record.bufferSize[stage]), 1));
        if (buffer == nullptr)
            continue;
        bool failed = false;
        // A patch table is passed only while a list is being recorded; otherwise the values are
        // final as written.
        lists[stage]->PrepareValues(sheet, buffer, static_cast<const uint8_t*>(m_CurrentStream->GetBuffer()),
                                    m_RecordingDepth > 0 ? &level.patches : nullptr, &failed);
        if (failed)
            MarkRecordingFailed();
    }
}

// Has the parameter list of one entry and fog mode built by the thread that owns the device. It
// uses the main stream and waits, because SetShadersMainThread reads the list straight afterwards.
// Without a render thread a threadable device does it directly, and any other device is left
// alone.
void GfxDeviceClient::CreateShaderParametersOnWorker(GpuProgramStageEntry* entry, int fogMode)
{
    if (!m_Threaded)
    {
        if (m_RealDevice->IsThreadable())
            static_cast<GfxThreadableDevice*>(m_RealDevice)->CreateShaderParameters(entry, fogMode);
        return;
    }
    ThreadedStreamBuffer& main = m_Levels[0].stream;
    main.WriteValueType<int32_t>(kGfxCmd_CreateShaderParameters, 4);
    main.WriteValueType(GfxCmdCreateShaderParameters{entry, fogMode, 0}, 8);
    main.WriteSubmitData();
    if (m_Worker != nullptr)
        m_Worker->WaitForSignal();
}

// An index outside the range of stages gives false instead of reading past the array.
bool GfxDeviceClient::IsShaderActive(int shaderType) const
{
    return shaderType >= 0 && shaderType < kShaderTypeCount && m_CurrentLevel->shaderActive[shaderType] != 0;
}

void GfxDeviceClient::DestroySubProgram(GpuProgramStageEntry* entry)
{
    if (entry == nullptr)
        return;
    if (!m_Threaded || !m_Serialize)
        return m_RealDevice->DestroySubProgram(entry);
    // Commands already written may still read the entry's program and lists: the render thread
    // destroys and frees the entry after them. The main stream carries it even while recording,
    // so no display list frees it again when called.
    ThreadedStreamBuffer& main = m_Levels[0].stream;
    main.WriteValueType<int32_t>(kGfxCmd_DestroySubProgram, 4);
    main.WriteValueType(reinterpret_cast<uintptr_t>(entry), 8);
}

void GfxDeviceClient::SetConstantBufferInfo(int bufferId, int size)
{
    if (!m_Serialize)
        return m_RealDevice->SetConstantBufferInfo(bufferId, size);
    WriteCommand(kGfxCmd_SetConstantBufferInfo);
    WriteRecord<int32_t>(bufferId);
    WriteRecord<int32_t>(size);
}

// Lights and fog.

void GfxDeviceClient::DisableLights(int startLight)
{
    // Blacks out the built-in colors from startLight up to light 7: a value of 5 clears lights 5,
    // 6 and 7. A negative start is treated as 0 for this loop only, and the device receives the
    // number as it was given.
    for (int light = std::max(startLight, 0); light < 8; ++light)
        m_BuiltinValues.SetVector(kBuiltinLightColor0 + light, 0.0f, 0.0f, 0.0f, 0.0f);
    if (!m_Serialize)
        return m_RealDevice->DisableLights(startLight);
    WriteCommand(kGfxCmd_DisableLights);
    WriteRecord<int32_t>(startLight);
}

void GfxDeviceClient::SetLight(int index, const GfxVertexLight& light)
{
    // Eight lights exist, 0 to 7; any other index is ignored before the built-in values or the
    // stream are touched.
    if (index < 0 || index > 7)
        return;
    SetupVertexLightParams(m_BuiltinValues, index, light);
    if (!m_Serialize)
        return m_RealDevice->SetLight(index, light);
    GfxCmdLightRecord record{};
    record.light = light;
    WriteCommand(kGfxCmd_SetLight);
    WriteRecord<int32_t>(index);
    WriteRecord(record);
}

void GfxDeviceClient::SetAmbient(const float color[4])
{
    std::copy(color, color + 4, m_Ambient);
    if (!m_Serialize)
        return m_RealDevice->SetAmbient(color);
    WriteCommand(kGfxCmd_SetAmbient);
    WriteBytes(color, 16, 4);
}

// While recording, remembers where the fog record begins: the position is taken after the command
// id and before the payload. A later fog command in the same list overwrites it, so it describes
// the last one.
void GfxDeviceClient::WriteFogRecord(const GfxCmdEnableFog& fog)
{
    WriteCommand(kGfxCmd_EnableFog);
    if (m_RecordingDepth > 0)
        m_CurrentLevel->fogRecordPosition = static_cast<int32_t>(m_CurrentStream->GetDebugSize());
    WriteRecord(fog);
}

// Builds the fog record inside the stream so that start, end, density and color can depend on
// properties. Fields are addressed with offsetof because the values are prepared one by one at
// their final place, and the position is noted just as in WriteFogRecord.
void GfxDeviceClient::RecordEnableFog(int fogMode, const FloatPropertyRef& start, const FloatPropertyRef& end,
                                      const FloatPropertyRef& density, const VectorPropertyRef& color,
                                      const ShaderLab::PropertySheet* sheet)
{
    WriteCommand(kGfxCmd_EnableFog);
    m_CurrentLevel->fogRecordPosition = static_cast<int32_t>(m_CurrentStream->GetDebugSize());
    uint8_t* record = static_cast<uint8_t*>(m_CurrentStream->GetWritePointer(sizeof(GfxCmdEnableFog), 4));
    const uint8_t* base = static_cast<const uint8_t*>(m_CurrentStream->GetBuffer());
    GfxPatchTable& patches = m_CurrentLevel->patches;
    memcpy(record, &fogMode, 4);
    PrepareVectorValue(patches, color, reinterpret_cast<float*>(record + offsetof(GfxCmdEnableFog, color)), base,
                       sheet);
    PrepareFloatValue(patches, start, reinterpret_cast<float*>(record + offsetof(GfxCmdEnableFog, start)), base, sheet);
    PrepareFloatValue(patches, end, reinterpret_cast<float*>(record + offsetof(GfxCmdEnableFog, end)), base, sheet);
    PrepareFloatValue(patches, density, reinterpret_cast<float*>(record + offsetof(GfxCmdEnableFog, density)), base,
                      sheet);
    // Reads the finished record back, so the client's fog state takes the values as they were
    // prepared for the sheet passed in.
    GfxCmdEnableFog written;
    memcpy(&written, record, sizeof(written));
    SetFogState(written);
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    // The client copy comes first on both paths, because SetShadersMainThread picks its parameter
    // lists by m_Fog.mode.
    m_Fog = fog;
    if (!m_Serialize)
        return m_RealDevice->EnableFog(fog);
    WriteFogRecord(FogRecord(fog));
}

void GfxDeviceClient::DisableFog()
{
    m_Fog.mode = kFogDisabled;
    // The value -2 takes the place of a record position and shows that the last fog command of the
    // list turned fog off. The other fog fields keep their values; only the mode changes.
    if (m_RecordingDepth > 0)
        m_CurrentLevel->fogRecordPosition = -2;
    if (!m_Serialize)
        return m_RealDevice->DisableFog();
    WriteCommand(kGfxCmd_DisableFog);
}
