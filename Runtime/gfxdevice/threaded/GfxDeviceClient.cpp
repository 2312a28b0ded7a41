#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

#include <algorithm>
#include <atomic>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"
#include "Runtime/gfxdevice/threaded/ThreadedDisplayList.h"
#include "Runtime/gfxdevice/threaded/ThreadedVertexBuffers.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"

namespace
{
constexpr float kClientIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void CopyMatrix(float* target, const float* source)
{
    std::copy(source, source + 16, target);
}

// Column-major a x b: b applies first.
void MultiplyMatrices(const float* a, const float* b, float* out)
{
    float result[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[row + k * 4] * b[k + column * 4];
            result[row + column * 4] = sum;
        }
    CopyMatrix(out, result);
}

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

template <class T> const T* RealState(const void* record)
{
    return record != nullptr ? static_cast<const ClientDeviceState<decltype(T::sourceState), T>*>(record)->realState
                             : nullptr;
}
} // namespace

void FreeReservedHandleCell(GfxResourceHandle* cell)
{
    delete cell;
}

void FreeReservedSizedCell(ReservedSizedCell* cell)
{
    delete cell;
}

VBO** AllocateThreadedVBOCell()
{
    void* memory = AllocateWithLabel(sizeof(VBO*), 16, kMemGfxDevice, 0, __FILE__, __LINE__);
    VBO** cell = static_cast<VBO**>(memory);
    *cell = nullptr;
    return cell;
}

void FreeThreadedVBOCell(VBO** cell)
{
    if (cell != nullptr)
        FreeWithLabel(cell, kMemGfxDevice);
}

void RecordingLevel::Reset()
{
    recordingFailed = false;
    shadersSet = false;
    std::fill(shaderActive, shaderActive + kShaderTypeCount, uint8_t{0});
    fogRecordPosition = -1;
    stream.ResetGrowable();
    patches.Clear();
    calledLists.clear();
}

GfxDeviceClient::GfxDeviceClient(bool threaded, bool noWorker, uint32_t streamSize)
    : m_Threaded(threaded), m_Serialize(threaded)
{
    if (threaded)
    {
        m_Levels[0].stream.Create(ThreadedStreamBuffer::kModeThreaded, streamSize != 0 ? streamSize : kGfxDefaultStreamSize);
        m_DynamicVBO = new ThreadedDynamicVBO(*this);
    }
    m_Levels[1].stream.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    m_CurrentLevel = &m_Levels[0];
    m_CurrentStream = &m_Levels[0].stream;
    for (float* matrix : {m_WorldMatrix, m_ViewMatrix, m_ProjectionMatrix, m_DeviceProjectionMatrix,
                          m_ViewProjectionMatrix, m_WorldViewMatrix})
        CopyMatrix(matrix, kClientIdentity);
    if (!noWorker)
        m_Worker = new GfxDeviceWorker(kGfxMaxCallDepth, &m_Levels[0].stream);
    ResetCommonState();
    m_BackBufferColor = new ClientRenderSurface();
    m_BackBufferColor->colorSurface = true;
    m_BackBufferColor->backBuffer = true;
    m_BackBufferDepth = new ClientRenderSurface();
    m_BackBufferDepth->backBuffer = true;
    SetBackBufferColorSurface({m_BackBufferColor});
    SetBackBufferDepthSurface({m_BackBufferDepth});
}

GfxDeviceClient::~GfxDeviceClient()
{
    if (m_Threaded && m_RealDevice != nullptr && m_Worker != nullptr && m_Worker->HasThread())
    {
        m_CurrentStream = &m_Levels[0].stream;
        WriteCommand(kGfxCmd_Quit);
        SubmitAndWait();
    }
    m_CurrentStream = nullptr;
    delete m_DynamicVBO;
    delete m_Worker;
    for (auto& entry : m_BlendStates)
        delete entry.second;
    for (auto& entry : m_DepthStates)
        delete entry.second;
    for (auto& entry : m_StencilStates)
        delete entry.second;
    for (auto& entry : m_RasterStates)
        delete entry.second;
    delete m_BackBufferColor;
    delete m_BackBufferDepth;
}

bool GfxDeviceClient::CreateRealDevice(int rendererId, bool startThread)
{
    GfxDevice* real = m_Worker->Startup(rendererId, startThread);
    if (real == nullptr)
        return false;
    m_RealDevice = real;
    m_Renderer = real->GetRenderer();
    m_UsesOpenGLTextureCoords = real->UsesOpenGLTextureCoords();
    m_UsesHalfTexelOffset = real->UsesHalfTexelOffset();
    m_SpareSetting = real->GetSpareSetting();
    m_FramebufferDepthFormat = real->GetFramebufferDepthFormat();
    AcquireThreadOwnership();
    if (real->IsThreadable())
        static_cast<GfxThreadableDevice*>(real)->OnDeviceCreated(false);
    ReleaseThreadOwnership();
    return true;
}

void GfxDeviceClient::WriteBytes(const void* data, uint32_t size, uint32_t alignment)
{
    void* target = m_CurrentStream->GetWritePointer(size, alignment);
    if (target != nullptr && size != 0)
        memcpy(target, data, size);
}

void GfxDeviceClient::WriteBufferData(const void* data, uint32_t size)
{
    // A block of 2 GiB or more (a negative size from the caller) fits neither form: the test
    // below is signed, and its inline length rounded up to 4 would wrap to almost nothing.
    // Neither side moves any bytes for it; the command goes on without data.
    if (static_cast<int32_t>(size) < 0)
    {
        LogError(FormatString("GfxDevice: a data block of %u bytes cannot be sent; the command gets no data", size));
        return;
    }
    ThreadedStreamBuffer& stream = *m_CurrentStream;
    if (static_cast<int32_t>(size) > static_cast<int32_t>(stream.GetBufferSize() >> 1) && m_RecordingDepth == 0)
    {
        stream.WriteStreamingData(data, size, 4, kGfxStreamChunkSize);
        return;
    }
    // The reader can start on the command while the block is copied.
    Submit();
    void* target = stream.GetWritePointer((size + 3) & ~3u, 4);
    if (target != nullptr && size != 0)
        memcpy(target, data, size);
    Submit();
}

void GfxDeviceClient::SubmitAndWait()
{
    Submit();
    if (m_Worker != nullptr && m_Worker->HasThread())
        m_Worker->WaitForSignal();
}

// Recording.

bool GfxDeviceClient::BeginRecording()
{
    if (m_RecordingDepth >= m_LevelCount)
    {
        LogError("GfxDeviceClient: a display list is already being recorded");
        return false;
    }
    RecordingLevel& previous = *m_CurrentLevel;
    m_RecordingDepth += 1;
    m_IsRecording = true;
    m_CurrentLevel = &m_Levels[m_RecordingDepth];
    std::copy(previous.shaderActive, previous.shaderActive + kShaderTypeCount, m_CurrentLevel->shaderActive);
    m_CurrentLevel->shadersSet = false;
    m_CurrentStream = &m_CurrentLevel->stream;
    m_Serialize = true;
    return true;
}

bool GfxDeviceClient::EndRecording(ThreadedDisplayList** outList)
{
    if (m_RecordingDepth == 0)
    {
        LogError("GfxDeviceClient: EndRecording without BeginRecording");
        *outList = nullptr;
        return false;
    }
    WriteCommand(kGfxCmd_DisplayList_End);
    RecordingLevel& level = *m_CurrentLevel;
    const bool failed = level.recordingFailed;
    ThreadedDisplayList* list = new ThreadedDisplayList(static_cast<const uint8_t*>(level.stream.GetBuffer()),
                                                        level.stream.GetDebugSize(), level);
    level.Reset();
    m_RecordingDepth -= 1;
    m_IsRecording = m_RecordingDepth != 0;
    // While this thread owns the real device (AcquireThreadOwnership) the render thread has
    // given it up: calls go to it directly until the ownership is released.
    m_Serialize = m_RecordingDepth != 0 || (m_Threaded && m_OwnershipDepth == 0);
    m_CurrentLevel = &m_Levels[m_RecordingDepth];
    m_CurrentStream = &m_CurrentLevel->stream;
    list->Call();
    if (failed)
    {
        list->Release();
        *outList = nullptr;
        return false;
    }
    *outList = list;
    return true;
}

void GfxDeviceClient::SetFogState(const GfxCmdEnableFog& fog)
{
    m_Fog.mode = fog.fogMode;
    std::copy(fog.color, fog.color + 4, m_Fog.color);
    m_Fog.start = fog.start;
    m_Fog.end = fog.end;
    m_Fog.density = fog.density;
}

void GfxDeviceClient::SetShaderActiveFlags(const uint8_t flags[kShaderTypeCount])
{
    std::copy(flags, flags + kShaderTypeCount, m_CurrentLevel->shaderActive);
}

// State.

void GfxDeviceClient::InvalidateState()
{
    for (float* matrix : {m_WorldMatrix, m_ViewMatrix, m_ProjectionMatrix, m_DeviceProjectionMatrix,
                          m_ViewProjectionMatrix, m_WorldViewMatrix})
        CopyMatrix(matrix, kClientIdentity);
    m_MatrixDirty = 7;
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
    if (!m_Serialize)
        return m_RealDevice->Clear(clearFlags, color, depth, stencil);
    GfxCmdClear record{clearFlags, {color[0], color[1], color[2], color[3]}, depth, stencil};
    WriteCommand(kGfxCmd_Clear);
    WriteRecord(record);
    Submit();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool invert)
{
    if (invert == m_InvertProjectionMatrix)
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    if (!m_Serialize)
        return m_RealDevice->SetInvertProjectionMatrix(invert);
    WriteCommand(kGfxCmd_SetInvertProjectionMatrix);
    WriteRecord<int32_t>(invert ? 1 : 0);
}

BlendStateObject* GfxDeviceClient::CreateBlendState(const BlendStateDesc& desc)
{
    auto found = m_BlendStates.find(desc);
    if (found != m_BlendStates.end())
        return reinterpret_cast<BlendStateObject*>(found->second);
    BlendRecord* record = new BlendRecord{desc, nullptr};
    m_BlendStates.emplace(desc, record);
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
    m_MatrixDirty |= 1;
    CopyMatrix(m_WorldMatrix, matrix);
    if (!m_Serialize)
        return m_RealDevice->SetWorldMatrix(m_WorldMatrix);
    WriteCommand(kGfxCmd_SetWorldMatrix);
    WriteBytes(m_WorldMatrix, 64, 4);
}

void GfxDeviceClient::SetViewMatrix(const float matrix[16])
{
    m_MatrixDirty |= 3;
    CopyMatrix(m_ViewMatrix, matrix);
    MultiplyMatrices(m_DeviceProjectionMatrix, m_ViewMatrix, m_ViewProjectionMatrix);
    CopyMatrix(m_WorldMatrix, kClientIdentity);
    CopyMatrix(m_BuiltinValues.GetMatrix(kBuiltinMatrixView), m_ViewMatrix);
    if (!m_Serialize)
        return m_RealDevice->SetViewMatrix(m_ViewMatrix);
    WriteCommand(kGfxCmd_SetViewMatrix);
    WriteBytes(m_ViewMatrix, 64, 4);
}

void GfxDeviceClient::SetProjectionMatrix(const float matrix[16])
{
    m_MatrixDirty |= 4;
    CopyMatrix(m_ProjectionMatrix, matrix);
    CopyMatrix(m_DeviceProjectionMatrix, matrix);
    CalculateDeviceProjectionMatrix(m_DeviceProjectionMatrix, m_UsesOpenGLTextureCoords, m_InvertProjectionMatrix);
    if (!m_Serialize)
        return m_RealDevice->SetProjectionMatrix(matrix);
    WriteCommand(kGfxCmd_SetProjectionMatrix);
    WriteBytes(matrix, 64, 4);
}

const float* GfxDeviceClient::GetMatrix()
{
    if (m_MatrixDirty & 3)
    {
        MultiplyMatrices(m_ViewMatrix, m_WorldMatrix, m_WorldViewMatrix);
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
    WriteRecord(GfxCmdSetFFLighting{static_cast<uint8_t>(on), static_cast<uint8_t>(separateSpecular), {0, 0},
                                    colorMaterial});
}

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
    if (count > caps.maxTexImageUnits)
        return nullptr;
    GfxThreadableDevice* threadable =
        m_RealDevice->IsThreadable() ? static_cast<GfxThreadableDevice*>(m_RealDevice) : nullptr;
    for (int i = 0; i < count; ++i)
    {
        if (threadable != nullptr && (!threadable->IsCombineModeSupported(descs[i].colorCombiner) ||
                                      !threadable->IsCombineModeSupported(descs[i].alphaCombiner)))
            return nullptr;
        const TexEnvInfo info = ShaderLab::PropertySheet::GetTexEnvInfo(sheet, descs[i].textureNameId);
        if (info.dimension == 3 && !caps.has3DTextures)
            return nullptr;
    }
    ClientTextureCombiners* record = new ClientTextureCombiners();
    record->descriptions.assign(descs, descs + count);
    record->count = count;
    record->TextureCombiners::descriptions = record->descriptions.data();
    if (m_Serialize)
    {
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
    start = static_cast<const uint8_t*>(m_CurrentStream->GetBuffer());
    for (int i = 0; i < count; ++i)
    {
        const TextureCombinerDesc& desc = record->descriptions[i];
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

// Textures.

void GfxDeviceClient::SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                                 float mipBias)
{
    if (!m_Serialize)
        return m_RealDevice->SetTexture(shaderType, unit, samplerUnit, texture, dimension, mipBias);
    WriteCommand(kGfxCmd_SetTexture);
    WriteRecord(GfxCmdSetTexture{shaderType, unit, samplerUnit, 0, texture, dimension, mipBias});
}

void GfxDeviceClient::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMap, int colorSpace)
{
    if (!m_Serialize)
        return m_RealDevice->SetTextureParams(texture, dimension, filter, wrap, anisoLevel, hasMipMap, colorSpace);
    WriteCommand(kGfxCmd_SetTextureParams);
    WriteRecord(GfxCmdSetTextureParams{texture, dimension, filter, wrap, anisoLevel,
                                       static_cast<uint8_t>(hasMipMap), {0, 0, 0}, colorSpace});
    Submit();
}

void GfxDeviceClient::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    UpdateTexGenMasks(unit, texGen);
    if (!m_Serialize)
        return m_RealDevice->SetTextureTransform(unit, dimension, texGen, identity, matrix);
    GfxCmdSetTextureTransform record{unit, dimension, texGen, identity ? 1 : 0, {}};
    CopyMatrix(record.matrix, matrix);
    WriteCommand(kGfxCmd_SetTextureTransform);
    WriteRecord(record);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    if (!m_Serialize)
        return m_RealDevice->SetTextureName(texture, name);
    const uint32_t length = static_cast<uint32_t>(strlen(name)) + 1;
    WriteCommand(kGfxCmd_SetTextureName);
    WriteRecord(GfxCmdSetTextureName{texture, static_cast<int32_t>(length), 0});
    WriteBytes(name, length, 1);
}

void GfxDeviceClient::SetMaterialProperties(const MaterialPropertyBlockView& block)
{
    if (!m_Serialize)
        return m_RealDevice->SetMaterialProperties(block);
    WriteCommand(kGfxCmd_SetMaterialProperties);
    WriteRecord(GfxCmdSetMaterialProperties{static_cast<int32_t>(block.entryCount),
                                            static_cast<int32_t>(block.valueCount)});
    WriteBytes(block.entries, static_cast<uint32_t>(block.entryCount * sizeof(PropertyBlockEntry)), 4);
    WriteBytes(block.values, static_cast<uint32_t>(block.valueCount * sizeof(float)), 4);
}

void GfxDeviceClient::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t uploadFlags,
                                      int masterTextureLimit, int usageMode, int colorSpace, int options)
{
    if (!m_Serialize)
        return m_RealDevice->UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                                             uploadFlags, masterTextureLimit, usageMode, colorSpace, options);
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_UploadTexture2D);
    WriteRecord(GfxCmdUploadTexture2D{texture, dimension, dataSize, width, height, format, mipCount, uploadFlags,
                                      masterTextureLimit, usageMode, colorSpace});
    WriteBufferData(data, static_cast<uint32_t>(dataSize));
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                             int y, int width, int height, int format, int colorSpace)
{
    if (!m_Serialize)
        return m_RealDevice->UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                                    colorSpace);
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_UploadTextureSubData2D);
    WriteRecord(GfxCmdUploadTextureSubData2D{texture, dataSize, mipLevel, x, y, width, height, format, colorSpace});
    WriteBufferData(data, static_cast<uint32_t>(dataSize));
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    if (!m_Serialize)
        return m_RealDevice->UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount,
                                               uploadFlags, colorSpace);
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_UploadTextureCube);
    WriteRecord(
        GfxCmdUploadTextureCube{texture, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace, 0});
    WriteBufferData(data, static_cast<uint32_t>(dataSize));
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, int format, int mipCount, uint32_t uploadFlags)
{
    if (!m_Serialize)
        return m_RealDevice->UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount,
                                             uploadFlags);
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_UploadTexture3D);
    WriteRecord(GfxCmdUploadTexture3D{texture, dataSize, width, height, depth, format, mipCount, uploadFlags, 0});
    WriteBufferData(data, static_cast<uint32_t>(dataSize));
}

void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    if (!m_Serialize)
        return m_RealDevice->DeleteTexture(texture);
    WriteCommand(kGfxCmd_DeleteTexture);
    WriteRecord<uint64_t>(texture);
}

std::pair<int32_t, int32_t> GfxDeviceClient::ReservedOp110(uint64_t handle, int a, int b, int c, int d, int e)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp110(handle, a, b, c, d, e);
    int32_t reply[2] = {1, 1};
    if (m_RecordingDepth > 0)
    {
        // Left out of the list (see CaptureScreenshot).
        MarkRecordingFailed();
        return {reply[0], reply[1]};
    }
    WriteCommand(kGfxCmd_ReservedOp110);
    WriteRecord(GfxCmdReservedOp110{handle, {a, b, c, d, e}, 0, reply});
    SubmitAndWait();
    return {reply[0], reply[1]};
}

void GfxDeviceClient::ReservedOp111(uint64_t handle, int a, int b, int c, const void* data, int dataSize, int value)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp111(handle, a, b, c, data, dataSize, value);
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_ReservedOp111);
    WriteRecord(GfxCmdReservedOp111{handle, {a, b, c}, data != nullptr ? dataSize : 0, value, 0});
    if (data != nullptr && dataSize != 0)
        WriteBufferData(data, static_cast<uint32_t>(dataSize));
}

// Programs.

GpuProgram* GfxDeviceClient::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    if (!m_Threaded)
        return m_RealDevice->CreateGpuProgram(source, output);
    GpuProgram* program = nullptr;
    ThreadedStreamBuffer& main = m_Levels[0].stream;
    main.WriteValueType<int32_t>(kGfxCmd_CreateGpuProgram, 4);
    main.WriteValueType(GfxCmdCreateGpuProgram{source.c_str(), &output, reinterpret_cast<void**>(&program)}, 8);
    main.WriteSubmitData();
    m_Worker->WaitForSignal();
    return program;
}

void GfxDeviceClient::SetShadersMainThread(GpuProgramStageEntry* const entries[kShaderTypeCount],
                                           const ShaderLab::PropertySheet* sheet)
{
    const int fogMode = m_Fog.mode;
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
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        if (record.bufferSize[stage] <= 0)
            continue;
        uint8_t* buffer = static_cast<uint8_t*>(
            m_CurrentStream->GetWritePointer(static_cast<uint32_t>(record.bufferSize[stage]), 1));
        if (buffer == nullptr)
            continue;
        bool failed = false;
        lists[stage]->PrepareValues(sheet, buffer, static_cast<const uint8_t*>(m_CurrentStream->GetBuffer()),
                                    m_RecordingDepth > 0 ? &level.patches : nullptr, &failed);
        if (failed)
            MarkRecordingFailed();
    }
}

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

bool GfxDeviceClient::IsShaderActive(int shaderType) const
{
    return shaderType >= 0 && shaderType < kShaderTypeCount && m_CurrentLevel->shaderActive[shaderType] != 0;
}

void GfxDeviceClient::DestroySubProgram(GpuProgramStageEntry* entry)
{
    if (!m_Serialize)
        return m_RealDevice->DestroySubProgram(entry);
    WriteCommand(kGfxCmd_DestroySubProgram);
    WritePointer(entry);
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
    for (int light = std::max(startLight, 0); light < 8; ++light)
        m_BuiltinValues.SetVector(kBuiltinLightColor0 + light, 0.0f, 0.0f, 0.0f, 0.0f);
    if (!m_Serialize)
        return m_RealDevice->DisableLights(startLight);
    WriteCommand(kGfxCmd_DisableLights);
    WriteRecord<int32_t>(startLight);
}

void GfxDeviceClient::SetLight(int index, const GfxVertexLight& light)
{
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

void GfxDeviceClient::WriteFogRecord(const GfxCmdEnableFog& fog)
{
    WriteCommand(kGfxCmd_EnableFog);
    if (m_RecordingDepth > 0)
        m_CurrentLevel->fogRecordPosition = static_cast<int32_t>(m_CurrentStream->GetDebugSize());
    WriteRecord(fog);
}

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
    GfxCmdEnableFog written;
    memcpy(&written, record, sizeof(written));
    SetFogState(written);
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    m_Fog = fog;
    if (!m_Serialize)
        return m_RealDevice->EnableFog(fog);
    WriteFogRecord(FogRecord(fog));
}

void GfxDeviceClient::DisableFog()
{
    m_Fog.mode = kFogDisabled;
    if (m_RecordingDepth > 0)
        m_CurrentLevel->fogRecordPosition = -2;
    if (!m_Serialize)
        return m_RealDevice->DisableFog();
    WriteCommand(kGfxCmd_DisableFog);
}

// Vertex buffers.

VBO* GfxDeviceClient::CreateVBO()
{
    ThreadedVBO* vbo = new ThreadedVBO(*this);
    AddVBOToList(vbo);
    return vbo;
}

void GfxDeviceClient::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    RemoveVBOFromList(vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceClient::GetDynamicVBO()
{
    if (m_DynamicVBO != nullptr)
        return *m_DynamicVBO;
    return m_RealDevice->GetDynamicVBO();
}

// Skinning and batching: these follow the render thread, not recording.

void GfxDeviceClient::BeginSkinning(int maxSkinCount)
{
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_BeginSkinning);
        WriteRecord<int32_t>(maxSkinCount);
    }
    GfxDevice::BeginSkinning(maxSkinCount);
}

bool GfxDeviceClient::SkinMesh(const SkinMeshInfo& skin, VBO* destination)
{
    if (!m_Threaded || skin.outVertices != nullptr || destination == nullptr)
        return GfxDevice::SkinMesh(skin, destination);
    WriteCommand(kGfxCmd_SkinMesh);
    WriteRecord(skin);
    WritePointer(static_cast<ThreadedVBO*>(destination)->GetRealBufferCell());
    Submit();
    return true;
}

void GfxDeviceClient::EndSkinning()
{
    if (m_Threaded)
        WriteCommand(kGfxCmd_EndSkinning);
    GfxDevice::EndSkinning();
}

void GfxDeviceClient::BeginStaticBatching(const ChannelBindings& channels, PrimitiveTopology topology)
{
    if (!m_Threaded)
        return m_RealDevice->BeginStaticBatching(channels, topology);
    WriteCommand(kGfxCmd_BeginStaticBatching);
    WriteRecord(GfxCmdBeginStaticBatching{channels, topology});
}

void GfxDeviceClient::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                      uint32_t firstIndexByte, uint32_t indexCount)
{
    if (!m_Threaded)
        return m_RealDevice->StaticBatchMesh(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
    WriteCommand(kGfxCmd_StaticBatchMesh);
    WriteRecord(GfxCmdStaticBatchMesh{static_cast<int32_t>(firstVertex), static_cast<int32_t>(vertexCount),
                                      IndexBufferData{indices, 0}, static_cast<int32_t>(firstIndexByte),
                                      static_cast<int32_t>(indexCount)});
    Submit();
}

void GfxDeviceClient::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, int channelMask)
{
    ThreadedVBO& threaded = static_cast<ThreadedVBO&>(vbo);
    if (!m_Threaded)
    {
        if (VBO* real = threaded.GetRealBuffer())
            m_RealDevice->EndStaticBatching(*real, matrix, transformType, channelMask);
        return;
    }
    GfxCmdEndStaticBatching record{threaded.GetRealBufferCell(), {}, transformType, channelMask};
    CopyMatrix(record.matrix, matrix);
    WriteCommand(kGfxCmd_EndStaticBatching);
    WriteRecord(record);
    Submit();
}

void GfxDeviceClient::BeginDynamicBatching(const ChannelBindings& channels, uint32_t availableChannels,
                                           uint32_t maxVertices, uint32_t maxIndices, PrimitiveTopology topology)
{
    if (!m_Threaded)
        return m_RealDevice->BeginDynamicBatching(channels, availableChannels, maxVertices, maxIndices, topology);
    WriteCommand(kGfxCmd_BeginDynamicBatching);
    WriteRecord(GfxCmdBeginDynamicBatching{channels, availableChannels, 0, maxVertices, maxIndices, topology, 0});
}

void GfxDeviceClient::DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                                       uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                       uint32_t indexCount)
{
    if (!m_Threaded)
        return m_RealDevice->DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte,
                                              indexCount);
    GfxCmdDynamicBatchMesh record{};
    CopyMatrix(record.matrix, matrix);
    record.vertices = vertices;
    record.firstVertex = static_cast<int32_t>(firstVertex);
    record.vertexCount = static_cast<int32_t>(vertexCount);
    record.indices = IndexBufferData{indices, 0};
    record.firstIndexByte = static_cast<int32_t>(firstIndexByte);
    record.indexCount = static_cast<int32_t>(indexCount);
    WriteCommand(kGfxCmd_DynamicBatchMesh);
    WriteRecord(record);
    Submit();
}

void GfxDeviceClient::EndDynamicBatching(int transformType)
{
    if (!m_Threaded)
        return m_RealDevice->EndDynamicBatching(transformType);
    WriteCommand(kGfxCmd_EndDynamicBatching);
    WriteRecord<int32_t>(transformType);
    Submit();
}

void GfxDeviceClient::DynamicBatchSprite(const float matrix[16], const SpriteRenderDataView* sprite, uint32_t color)
{
    if (!m_Threaded)
        return m_RealDevice->DynamicBatchSprite(matrix, sprite, color);
    GfxCmdDynamicBatchSprite record{};
    CopyMatrix(record.matrix, matrix);
    if (sprite != nullptr)
    {
        record.spriteVertices = reinterpret_cast<uint64_t>(sprite->vertices);
        record.spriteVertexCount = sprite->vertexCount;
        record.spriteIndices = reinterpret_cast<uint64_t>(sprite->indices);
        record.spriteIndexCount = sprite->indexCount;
    }
    record.color = color;
    WriteCommand(kGfxCmd_DynamicBatchSprite);
    WriteRecord(record);
    Submit();
}

void GfxDeviceClient::AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedCalls)
{
    if (!m_Threaded)
        return m_RealDevice->AddBatchingStats(batchedTriangles, batchedVertices, batchedCalls);
    WriteCommand(kGfxCmd_AddBatchingStats);
    WriteRecord(GfxCmdAddBatchingStats{batchedTriangles, batchedVertices, batchedCalls});
}

// GPU skinning.

GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo()
{
    GPUSkinningInfo* real = m_RealDevice->CreateGPUSkinningInfo();
    return real != nullptr ? new ClientGPUSkinningInfo(real) : nullptr;
}

void GfxDeviceClient::SyncSkinningInfo(ClientGPUSkinningInfo& proxy)
{
    GPUSkinningInfo& real = *proxy.realInfo;
    if (real.vertexCount == proxy.vertexCount && real.channelMask == proxy.channelMask &&
        real.stride == proxy.stride && real.bonesPerVertex == proxy.bonesPerVertex)
        return;
    // The render thread may be reading the real record: let it finish everything sent so far.
    if (m_Threaded)
        WaitOnCPUFence(InsertCPUFence());
    real.vertexCount = proxy.vertexCount;
    real.channelMask = proxy.channelMask;
    real.stride = proxy.stride;
    real.bonesPerVertex = proxy.bonesPerVertex;
}

void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    if (info == nullptr)
        return;
    ClientGPUSkinningInfo* proxy = static_cast<ClientGPUSkinningInfo*>(info);
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_DeleteGPUSkinningInfo);
        WritePointer(proxy->realInfo);
        Submit();
    }
    else
    {
        m_RealDevice->DeleteGPUSkinningInfo(proxy->realInfo);
    }
    delete proxy;
}

void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    ClientGPUSkinningInfo* proxy = static_cast<ClientGPUSkinningInfo*>(info);
    SyncSkinningInfo(*proxy);
    ThreadedVBO* destination = static_cast<ThreadedVBO*>(proxy->destVBO);
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_SkinOnGPU);
        WritePointer(proxy->realInfo);
        WritePointer(destination != nullptr ? destination->GetRealBufferCell() : nullptr);
        const uint8_t last = lastThisFrame ? 1 : 0;
        WriteBytes(&last, 1, 1);
        Submit();
        return;
    }
    proxy->realInfo->destVBO = destination != nullptr ? destination->GetRealBuffer() : nullptr;
    m_RealDevice->SkinOnGPU(proxy->realInfo, lastThisFrame);
}

void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                                           bool dirty)
{
    ClientGPUSkinningInfo* proxy = static_cast<ClientGPUSkinningInfo*>(info);
    SyncSkinningInfo(*proxy);
    if (!m_Threaded)
        return m_RealDevice->UpdateSkinSourceData(proxy->realInfo, vertices, boneInfluences, dirty);
    WriteCommand(kGfxCmd_UpdateSkinSourceData);
    WritePointer(proxy->realInfo);
    WritePointer(vertices);
    WritePointer(boneInfluences);
    const uint8_t dirtyByte = dirty ? 1 : 0;
    WriteBytes(&dirtyByte, 1, 1);
    Submit();
    // The render thread reads the caller's memory.
    WaitOnCPUFence(InsertCPUFence());
}

void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* boneMatrices)
{
    ClientGPUSkinningInfo* proxy = static_cast<ClientGPUSkinningInfo*>(info);
    SyncSkinningInfo(*proxy);
    if (!m_Threaded)
        return m_RealDevice->UpdateSkinBonePoses(proxy->realInfo, boneCount, boneMatrices);
    WriteCommand(kGfxCmd_UpdateSkinBonePoses);
    WritePointer(proxy->realInfo);
    WriteRecord<int32_t>(boneCount);
    WriteBytes(boneMatrices, static_cast<uint32_t>(std::max(boneCount, 0)) * 64, 4);
    Submit();
}

// Render surfaces.

RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int format, uint32_t flags)
{
    ClientRenderSurface* record = new ClientRenderSurface();
    record->width = width;
    record->height = height;
    record->samples = 1;
    record->colorSurface = true;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateRenderColorSurface);
        WritePointer(record);
        WriteRecord(GfxCmdCreateRenderColorSurface{texture, width, height, samples, dimension, format, flags, 0, 0});
    }
    else
    {
        record->realSurface =
            m_RealDevice->CreateRenderColorSurface(texture, width, height, samples, dimension, format, flags).object;
    }
    return {record};
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int depthFormat, uint32_t flags)
{
    ClientRenderSurface* record = new ClientRenderSurface();
    record->width = width;
    record->height = height;
    record->samples = 1;
    record->depthFormat = depthFormat;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateRenderDepthSurface);
        WritePointer(record);
        WriteRecord(GfxCmdCreateRenderDepthSurface{texture, width, height, samples, dimension, depthFormat, flags});
    }
    else
    {
        record->realSurface =
            m_RealDevice->CreateRenderDepthSurface(texture, width, height, samples, dimension, depthFormat, flags)
                .object;
    }
    return {record};
}

void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    ClientRenderSurface* record = static_cast<ClientRenderSurface*>(surface.object);
    if (record == nullptr)
        return;
    for (ClientRenderSurface*& active : m_ActiveColorSurfaces)
        if (active == record)
            active = nullptr;
    if (m_ActiveDepthSurface == record)
        m_ActiveDepthSurface = nullptr;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_DestroyRenderSurface);
        WritePointer(record);
    }
    else
    {
        RenderSurfaceHandle real{record->realSurface};
        if (real.IsValid())
            m_RealDevice->DestroyRenderSurface(real);
        delete record;
    }
    surface.object = nullptr;
}

RenderSurfaceHandle GfxDeviceClient::RealColorOrBackBuffer(const ClientRenderSurface* surface)
{
    if (surface != nullptr && surface->realSurface != nullptr)
        return {surface->realSurface};
    return m_RealDevice->GetBackBufferColorSurface();
}

RenderSurfaceHandle GfxDeviceClient::RealDepthOrBackBuffer(const ClientRenderSurface* surface)
{
    if (surface != nullptr && surface->realSurface != nullptr)
        return {surface->realSurface};
    return m_RealDevice->GetBackBufferDepthSurface();
}

void GfxDeviceClient::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, int face)
{
    SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, 0);
}

void GfxDeviceClient::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors,
                                                RenderSurfaceHandle depth, int mipLevel, int face, uint32_t flags)
{
    count = std::clamp(count, 0, 4);
    for (int i = 0; i < 4; ++i)
        m_ActiveColorSurfaces[i] = i < count ? static_cast<ClientRenderSurface*>(colors[i].object) : nullptr;
    m_ActiveDepthSurface = static_cast<ClientRenderSurface*>(depth.object);
    const ClientRenderSurface* first = m_ActiveColorSurfaces[0];
    if (first != nullptr && !first->backBuffer && m_ActiveDepthSurface != nullptr &&
        (first->width != m_ActiveDepthSurface->width || first->height != m_ActiveDepthSurface->height))
        LogError("Dimensions of color surface does not match dimensions of depth surface");
    if (m_Serialize)
    {
        GfxCmdSetRenderTargets record{};
        for (int i = 0; i < 4; ++i)
            record.colors[i] = m_ActiveColorSurfaces[i];
        record.depth = m_ActiveDepthSurface;
        record.count = count;
        record.mipLevel = mipLevel;
        record.face = face;
        WriteCommand(flags != 0 ? kGfxCmd_SetRenderTargetsWithFlags : kGfxCmd_SetRenderTargets);
        WriteRecord(record);
        if (flags != 0)
            WriteRecord<uint32_t>(flags);
        Submit();
        return;
    }
    RenderSurfaceHandle real[4] = {};
    for (int i = 0; i < count; ++i)
        real[i] = RealColorOrBackBuffer(m_ActiveColorSurfaces[i]);
    const RenderSurfaceHandle realDepth = RealDepthOrBackBuffer(m_ActiveDepthSurface);
    if (flags != 0)
        m_RealDevice->SetRenderTargetsWithFlags(count, real, realDepth, mipLevel, face, flags);
    else
        m_RealDevice->SetRenderTargets(count, real, realDepth, mipLevel, face);
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    const ClientRenderSurface* from = static_cast<const ClientRenderSurface*>(source.object);
    const ClientRenderSurface* to = static_cast<const ClientRenderSurface*>(destination.object);
    if (!m_Serialize)
        return m_RealDevice->ResolveColorSurface({from != nullptr ? from->realSurface : nullptr},
                                                 {to != nullptr ? to->realSurface : nullptr});
    WriteCommand(kGfxCmd_ResolveColorSurface);
    WritePointer(from);
    WritePointer(to);
}

void GfxDeviceClient::DiscardContents(RenderSurfaceHandle& surface)
{
    ClientRenderSurface* record = static_cast<ClientRenderSurface*>(surface.object);
    if (record == nullptr)
        return;
    if (!m_Serialize)
    {
        RenderSurfaceHandle real{record->realSurface};
        return m_RealDevice->DiscardContents(real);
    }
    WriteCommand(kGfxCmd_DiscardContents);
    WritePointer(record);
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    const ClientRenderSurface* color = static_cast<const ClientRenderSurface*>(colorHandle.object);
    const ClientRenderSurface* depth = static_cast<const ClientRenderSurface*>(depthHandle.object);
    if (!m_Serialize)
        return m_RealDevice->ResolveDepthIntoTexture({color != nullptr ? color->realSurface : nullptr},
                                                     {depth != nullptr ? depth->realSurface : nullptr});
    WriteCommand(kGfxCmd_ResolveDepthIntoTexture);
    WriteRecord(GfxCmdSurfacePair{const_cast<ClientRenderSurface*>(color), const_cast<ClientRenderSurface*>(depth)});
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderColorSurface(int index)
{
    return index >= 0 && index < 4 ? RenderSurfaceHandle{m_ActiveColorSurfaces[index]} : RenderSurfaceHandle{};
}

bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const
{
    return m_RealDevice->IsRenderTargetSizeSupported(width, height);
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags)
{
    ClientRenderSurface* record = static_cast<ClientRenderSurface*>(surface.object);
    if (!m_Serialize)
        return m_RealDevice->SetSurfaceFlags({record != nullptr ? record->realSurface : nullptr}, flags, keepFlags);
    WriteCommand(kGfxCmd_SetSurfaceFlags);
    WriteRecord(GfxCmdSetSurfaceFlags{record, flags, keepFlags});
    Submit();
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                            int width, int height)
{
    ClientRenderSurface* colorRecord = static_cast<ClientRenderSurface*>(color.object);
    ClientRenderSurface* depthRecord = static_cast<ClientRenderSurface*>(depth.object);
    if (!m_Serialize)
        return m_RealDevice->GrabIntoRenderTexture({colorRecord != nullptr ? colorRecord->realSurface : nullptr},
                                                   {depthRecord != nullptr ? depthRecord->realSurface : nullptr}, x, y,
                                                   width, height);
    WriteCommand(kGfxCmd_GrabIntoRenderTexture);
    WriteRecord(GfxCmdGrabIntoRenderTexture{colorRecord, depthRecord, x, y, width, height});
    Submit();
}

// The answer reads the render thread's current target: with a render thread it is asked
// while this thread owns the device.
int GfxDeviceClient::GetDefaultRTFormat() const
{
    GfxDeviceClient& self = const_cast<GfxDeviceClient&>(*this);
    self.AcquireThreadOwnership();
    const int format = m_RealDevice->GetDefaultRTFormat();
    self.ReleaseThreadOwnership();
    return format;
}

int GfxDeviceClient::GetDefaultHDRRTFormat() const
{
    GfxDeviceClient& self = const_cast<GfxDeviceClient&>(*this);
    self.AcquireThreadOwnership();
    const int format = m_RealDevice->GetDefaultHDRRTFormat();
    self.ReleaseThreadOwnership();
    return format;
}

// Calls that need the context on this thread.

void* GfxDeviceClient::CreateNativeTextureRecord(void* nativeTexture)
{
    AcquireThreadOwnership();
    void* record = m_RealDevice->CreateNativeTextureRecord(nativeTexture);
    ReleaseThreadOwnership();
    return record;
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, void* record)
{
    AcquireThreadOwnership();
    m_RealDevice->RegisterNativeTexture(texture, record);
    ReleaseThreadOwnership();
}

void* GfxDeviceClient::GetNativeGfxDevice()
{
    AcquireThreadOwnership();
    void* native = m_RealDevice->GetNativeGfxDevice();
    ReleaseThreadOwnership();
    return native;
}

void* GfxDeviceClient::GetNativeTexture(TextureID texture)
{
    AcquireThreadOwnership();
    void* native = m_RealDevice->GetNativeTexture(texture);
    ReleaseThreadOwnership();
    return native;
}

uint32_t GfxDeviceClient::GetNativeTextureID(TextureID texture)
{
    AcquireThreadOwnership();
    const uint32_t native = m_RealDevice->GetNativeTextureID(texture);
    ReleaseThreadOwnership();
    return native;
}

// Frames, fences and ownership.

int GfxDeviceClient::GetPresentMode()
{
    return m_Threaded ? 1 : m_RealDevice->GetPresentMode();
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (!m_Serialize)
        return m_RealDevice->BeginFrame();
    if (m_PresentPending && m_Worker != nullptr && m_Worker->HasThread())
    {
        m_Worker->WaitForEvent(0);
        m_PresentPending = false;
    }
    WriteCommand(kGfxCmd_BeginFrame);
}

void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (!m_Serialize)
        return m_RealDevice->EndFrame();
    WriteCommand(kGfxCmd_EndFrame);
}

void GfxDeviceClient::PresentFrameWithInfo(const void* presentInfo)
{
    if (!m_Serialize)
    {
        if (presentInfo != nullptr)
            m_RealDevice->PresentFrameWithInfo(presentInfo);
        else
            m_RealDevice->PresentFrame();
        return;
    }
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    m_PresentCount += 1;
    WriteCommand(kGfxCmd_PresentFrame);
    WriteRecord(GfxCmdPresentFrame{static_cast<uint8_t>(wasPending ? 0 : 1),
                                   static_cast<uint8_t>(presentInfo != nullptr ? 1 : 0), {0, 0}, m_PresentCount});
    if (presentInfo != nullptr)
        WriteBytes(presentInfo, sizeof(GfxPresentInfo), 4);
    Submit();
}

bool GfxDeviceClient::IsValidState()
{
    return m_RealDevice == nullptr || m_RealDevice->IsValidState();
}

bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    if (m_Renderer == kGfxRendererOpenGLES20 || m_Renderer == 10)
        MarkAllVBOsLost();
    const bool wasInsideFrame = m_InsideFrame;
    if (m_InsideFrame)
        EndFrame();
    AcquireThreadOwnership();
    const bool valid = m_RealDevice->HandleInvalidState();
    ReleaseThreadOwnership();
    if (wasInsideFrame && valid)
        BeginFrame();
    return valid;
}

void GfxDeviceClient::ReservedOp119()
{
    GetRealGfxDevice().ReservedOp119();
}

void GfxDeviceClient::FinishRendering()
{
    if (!m_Serialize)
        return m_RealDevice->FinishRendering();
    // The wait means nothing inside a recording: the render thread never sees the recording
    // stream, so waiting here would wait for good, and each replay would post a done signal
    // nobody waits for, letting the next blocking call return before its answer.
    if (m_RecordingDepth > 0)
        return;
    WriteCommand(kGfxCmd_FinishRendering);
    SubmitAndWait();
}

uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    WriteCommand(kGfxCmd_InsertCPUFence);
    Submit();
    return ++m_FenceCount;
}

uint32_t GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_FenceCount + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded || m_Worker == nullptr)
        return;
    if (static_cast<int32_t>(fence - m_FenceCount) >= 1)
    {
        LogError("CPU fence is invalid or very old!");
        return;
    }
    m_Worker->WaitOnCPUFence(fence);
}

void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded)
        return;
    if (m_OwnershipDepth++ != 0)
        return;
    ThreadedStreamBuffer& main = m_Levels[0].stream;
    main.WriteValueType<int32_t>(kGfxCmd_AcquireThreadOwnership, 4);
    main.WriteSubmitData();
    if (m_Worker != nullptr && m_Worker->HasThread())
        m_Worker->WaitForSignal();
    m_RealDevice->AcquireThreadOwnership();
    SetRenderThreadToCurrent();
    m_Serialize = m_RecordingDepth != 0;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded || m_OwnershipDepth == 0)
        return;
    if (--m_OwnershipDepth > 0)
        return;
    m_RealDevice->ReleaseThreadOwnership();
    m_Serialize = true;
    ThreadedStreamBuffer& main = m_Levels[0].stream;
    main.WriteValueType<int32_t>(kGfxCmd_ReleaseThreadOwnership, 4);
    main.WriteSubmitData();
    if (m_Worker != nullptr && m_Worker->HasThread())
        m_Worker->WaitForSignal();
}

// Immediate mode.

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_Serialize)
        return m_RealDevice->ImmediateVertex(x, y, z);
    WriteCommand(kGfxCmd_ImmediateVertex);
    WriteRecord(GfxVector3Record{x, y, z});
    Submit();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (!m_Serialize)
        return m_RealDevice->ImmediateNormal(x, y, z);
    WriteCommand(kGfxCmd_ImmediateNormal);
    WriteRecord(GfxVector3Record{x, y, z});
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (!m_Serialize)
        return m_RealDevice->ImmediateColor(r, g, b, a);
    WriteCommand(kGfxCmd_ImmediateColor);
    WriteRecord(GfxVectorRecord{{r, g, b, a}});
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (!m_Serialize)
        return m_RealDevice->ImmediateTexCoordAll(x, y, z);
    WriteCommand(kGfxCmd_ImmediateTexCoordAll);
    WriteRecord(GfxVector3Record{x, y, z});
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (!m_Serialize)
        return m_RealDevice->ImmediateTexCoord(unit, x, y, z);
    WriteCommand(kGfxCmd_ImmediateTexCoord);
    WriteRecord(GfxCmdImmediateTexCoord{unit, x, y, z});
}

void GfxDeviceClient::ImmediateBegin(PrimitiveTopology topology)
{
    if (!m_Serialize)
        return m_RealDevice->ImmediateBegin(topology);
    WriteCommand(kGfxCmd_ImmediateBegin);
    WriteRecord<int32_t>(topology);
    Submit();
}

void GfxDeviceClient::ImmediateEnd()
{
    if (!m_Serialize)
        return m_RealDevice->ImmediateEnd();
    WriteCommand(kGfxCmd_ImmediateEnd);
    Submit();
}

bool GfxDeviceClient::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    if (!m_Serialize)
        return m_RealDevice->CaptureScreenshot(left, bottom, width, height, rgba32);
    if (m_RecordingDepth > 0)
    {
        // A readback answers through a cell on this call's stack and into the caller's memory;
        // played from a list it would write both after this call returned, and post a done
        // signal nobody waits for. It is left out, and the list cannot be kept.
        MarkRecordingFailed();
        return false;
    }
    uint8_t success = 0;
    WriteCommand(kGfxCmd_CaptureScreenshot);
    WriteRecord(GfxCmdCaptureScreenshot{left, bottom, width, height, rgba32, &success});
    SubmitAndWait();
    return success != 0;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    if (!m_Serialize)
        return m_RealDevice->ReadbackImage(image, left, bottom, width, height, destX, destY);
    if (m_RecordingDepth > 0)
    {
        // Left out of the list (see CaptureScreenshot).
        MarkRecordingFailed();
        return false;
    }
    uint8_t success = 0;
    WriteCommand(kGfxCmd_ReadbackImage);
    WriteRecord(GfxCmdReadbackImage{&image, left, bottom, width, height, destX, destY, &success});
    SubmitAndWait();
    return success != 0;
}

void GfxDeviceClient::ReservedOp143(uint64_t value)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp143(value);
    // Waits like FinishRendering, so it is left out of a recording the same way.
    if (m_RecordingDepth > 0)
        return;
    WriteCommand(kGfxCmd_ReservedOp143);
    WriteRecord(value);
    SubmitAndWait();
}

// Statistics: the main-thread group is the client's own, the draw group comes from the
// device that draws.

void GfxDeviceClient::ResetFrameStats()
{
    m_LiveStats.shadowCasters = 0;
    m_LiveStats.extraTime = 0;
    m_LiveStats.clearTime = 0;
    m_LiveStats.frameTime = 0.0f;
    if (!m_Serialize)
        return m_RealDevice->ResetFrameStats();
    WriteCommand(kGfxCmd_ResetFrameStats);
}

void GfxDeviceClient::BeginFrameStats()
{
    GfxDevice::BeginFrameStats();
    if (!m_Serialize)
        return m_RealDevice->BeginFrameStats();
    m_CurrentStream->ResetWriteWaitTime();
    WriteCommand(kGfxCmd_BeginFrameStats);
}

void GfxDeviceClient::EndFrameStats()
{
    GfxDevice::EndFrameStats();
    if (!m_Serialize)
        return m_RealDevice->EndFrameStats();
    m_LiveStats.frameTime -= static_cast<float>(m_CurrentStream->GetWriteWaitTime());
    WriteCommand(kGfxCmd_EndFrameStats);
}

const GfxDeviceStats& GfxDeviceClient::GetFrameStats()
{
    m_ReportedStats.CopyCountersFrom(m_LiveStats);
    if (!m_Serialize)
        m_RealDevice->GetFrameStats();
    else
        WriteCommand(kGfxCmd_GetFrameStats);
    return m_ReportedStats;
}

const GfxDeviceStats& GfxDeviceClient::RestoreFrameStats()
{
    m_LiveStats.CopyCountersFrom(m_ReportedStats);
    if (!m_Serialize)
        m_RealDevice->RestoreFrameStats();
    else
        WriteCommand(kGfxCmd_RestoreFrameStats);
    return m_LiveStats;
}

namespace
{
// The draw group of the statistics: what the drawing device counts.
void CopyRenderThreadGroup(GfxDeviceStats& to, const GfxDeviceStats& from)
{
    to.renderTargetChanges = from.renderTargetChanges;
    to.vertexBufferUploads = from.vertexBufferUploads;
    to.vertexBufferUploadBytes = from.vertexBufferUploadBytes;
    to.indexBufferUploads = from.indexBufferUploads;
    to.indexBufferUploadBytes = from.indexBufferUploadBytes;
    to.drawCalls = from.drawCalls;
    to.triangles = from.triangles;
    to.trianglesSent = from.trianglesSent;
    to.vertices = from.vertices;
    to.batches = from.batches;
    to.batchedDrawCalls = from.batchedDrawCalls;
    to.batchedTriangles = from.batchedTriangles;
    to.batchedVertices = from.batchedVertices;
    to.drawTime = from.drawTime;
    to.batchTime = from.batchTime;
    to.renderThreadTime = from.renderThreadTime;
}
} // namespace

void GfxDeviceClient::SynchronizeStats()
{
    if (m_Threaded && m_Worker != nullptr)
    {
        GfxDeviceStats last;
        m_Worker->GetLastFrameStats(last);
        CopyRenderThreadGroup(m_LiveStats, last);
        WriteCommand(kGfxCmd_SynchronizeStats);
        return;
    }
    CopyRenderThreadGroup(m_LiveStats, m_RealDevice->GetLiveFrameStats());
}

// Plug-ins, displays and the reserved compute operations.

void GfxDeviceClient::IssuePluginEvent(int eventId)
{
    if (!m_Serialize)
        return m_RealDevice->IssuePluginEvent(eventId);
    WriteCommand(kGfxCmd_IssuePluginEvent);
    WriteRecord<int32_t>(eventId);
}

void GfxDeviceClient::SetStereoTarget(int eye)
{
    if (!m_Serialize)
        return m_RealDevice->SetStereoTarget(eye);
    WriteCommand(kGfxCmd_SetStereoTarget);
    WriteRecord<int32_t>(eye);
}

bool GfxDeviceClient::SetDisplayTarget(int display)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetDisplayTarget(display);
        return true;
    }
    WriteCommand(kGfxCmd_SetDisplayTarget);
    WriteRecord<int32_t>(display);
    Submit();
    return true;
}

void GfxDeviceClient::ReservedOp163(uint64_t id, const void* data, size_t size)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp163(id, data, size);
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_ReservedOp163);
    WriteRecord<uint64_t>(id);
    WriteRecord<uint64_t>(size);
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
}

void GfxDeviceClient::ReservedOp164(uint64_t id, void* destination, size_t destinationSize)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp164(id, destination, destinationSize);
    if (m_RecordingDepth > 0)
    {
        // Left out of the list (see CaptureScreenshot).
        MarkRecordingFailed();
        return;
    }
    WriteCommand(kGfxCmd_ReservedOp164);
    WriteRecord<uint64_t>(id);
    WriteRecord<uint64_t>(destinationSize);
    WritePointer(destination);
    SubmitAndWait();
}

void GfxDeviceClient::ReservedOp165(uint64_t firstId, uint64_t secondId, uint32_t offset)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp165(firstId, secondId, offset);
    WriteCommand(kGfxCmd_ReservedOp165);
    WriteRecord(firstId);
    WriteRecord(secondId);
    WriteRecord(offset);
}

void GfxDeviceClient::ReservedOp166(int index, uint64_t value)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp166(index, value);
    WriteCommand(kGfxCmd_ReservedOp166);
    WriteRecord<int32_t>(index);
    WriteRecord(value);
}

void GfxDeviceClient::ReservedOp167(int index, uint64_t id)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp167(index, id);
    WriteCommand(kGfxCmd_ReservedOp167);
    WriteRecord<int32_t>(index);
    WriteRecord(id);
}

void GfxDeviceClient::ReservedOp168()
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp168();
    WriteCommand(kGfxCmd_ReservedOp168);
}

GfxResourceHandle GfxDeviceClient::ReservedOp169(const uint8_t* data, size_t size)
{
    GfxResourceHandle* cell = new GfxResourceHandle(0);
    if (!m_Serialize)
    {
        *cell = m_RealDevice->ReservedOp169(data, size);
        return reinterpret_cast<GfxResourceHandle>(cell);
    }
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_ReservedOp169);
    WritePointer(cell);
    WriteRecord<uint64_t>(size);
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
    return reinterpret_cast<GfxResourceHandle>(cell);
}

void GfxDeviceClient::ReservedOp170(GfxResourceHandle& handle)
{
    GfxResourceHandle* cell = reinterpret_cast<GfxResourceHandle*>(handle);
    if (cell == nullptr)
        return;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_ReservedOp170);
        WritePointer(cell);
    }
    else
    {
        m_RealDevice->ReservedOp170(*cell);
        FreeReservedHandleCell(cell);
    }
    handle = 0;
}

void GfxDeviceClient::ReservedOp171(unsigned count, const uint32_t* sizes, GfxResourceHandle* out)
{
    if (count > kGfxMaxListEntries)
    {
        LogError(FormatString("GfxDevice: %u buffers asked at once; at most %u are supported", count,
                              kGfxMaxListEntries));
        return;
    }
    ReservedSizedCell* cells[kGfxMaxListEntries] = {};
    for (unsigned i = 0; i < count; ++i)
    {
        cells[i] = new ReservedSizedCell{0, sizes[i]};
        out[i] = reinterpret_cast<GfxResourceHandle>(cells[i]);
    }
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_ReservedOp171);
        WriteRecord<int32_t>(static_cast<int32_t>(count));
        for (unsigned i = 0; i < count; ++i)
            WritePointer(cells[i]);
        return;
    }
    GfxResourceHandle real[kGfxMaxListEntries] = {};
    m_RealDevice->ReservedOp171(count, sizes, real);
    for (unsigned i = 0; i < count; ++i)
        cells[i]->handle = real[i];
}

void GfxDeviceClient::ReservedOp172(unsigned count, GfxResourceHandle* handles)
{
    if (count > kGfxMaxListEntries)
    {
        LogError(FormatString("GfxDevice: %u buffers released at once; at most %u are supported", count,
                              kGfxMaxListEntries));
        return;
    }
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_ReservedOp172);
        WriteRecord<int32_t>(static_cast<int32_t>(count));
        for (unsigned i = 0; i < count; ++i)
            WritePointer(reinterpret_cast<void*>(handles[i]));
    }
    else
    {
        GfxResourceHandle real[kGfxMaxListEntries] = {};
        for (unsigned i = 0; i < count; ++i)
        {
            ReservedSizedCell* cell = reinterpret_cast<ReservedSizedCell*>(handles[i]);
            if (cell == nullptr)
                continue;
            real[i] = cell->handle;
            FreeReservedSizedCell(cell);
        }
        m_RealDevice->ReservedOp172(count, real);
    }
    for (unsigned i = 0; i < count; ++i)
        handles[i] = 0;
}

void GfxDeviceClient::ReservedOp173(uint64_t id, size_t first, size_t second, uint32_t value)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp173(id, first, second, value);
    WriteCommand(kGfxCmd_ReservedOp173);
    WriteRecord(id);
    WriteRecord<uint64_t>(first);
    WriteRecord<uint64_t>(second);
    WriteRecord(value);
}

void GfxDeviceClient::ReservedOp174(uint64_t id)
{
    if (id == 0)
        return;
    if (!m_Serialize)
        return m_RealDevice->ReservedOp174(id);
    WriteCommand(kGfxCmd_ReservedOp174);
    WriteRecord(id);
}

void GfxDeviceClient::ReservedOp175(unsigned count, GfxResourceHandle* handles, uint32_t mask, size_t dataSize,
                                    const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                    const int* indices)
{
    if (count == 0)
        return;
    if (count > kGfxMaxListEntries)
    {
        LogError(FormatString("GfxDevice: %u constant buffers bound at once; at most %u are supported", count,
                              kGfxMaxListEntries));
        return;
    }
    if (!m_Serialize)
    {
        GfxResourceHandle real[kGfxMaxListEntries] = {};
        for (unsigned i = 0; i < count; ++i)
        {
            const ReservedSizedCell* cell = reinterpret_cast<const ReservedSizedCell*>(handles[i]);
            real[i] = cell != nullptr ? cell->handle : 0;
        }
        return m_RealDevice->ReservedOp175(count, real, mask, dataSize, data, sizes, offsets, indices);
    }
    WriteCommand(kGfxCmd_ReservedOp175);
    WriteRecord<int32_t>(static_cast<int32_t>(count));
    WriteRecord<uint32_t>(mask);
    for (unsigned i = 0; i < count; ++i)
    {
        WritePointer(reinterpret_cast<void*>(handles[i]));
        WriteRecord<uint32_t>(sizes[i]);
        WriteRecord<uint32_t>(offsets[i]);
        WriteRecord<int32_t>(indices[i]);
    }
    WriteRecord<uint64_t>(dataSize);
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(dataSize), 4, kGfxStreamChunkSize);
}

void GfxDeviceClient::ReservedOp176(int valueCount, const uint64_t* values, const int* valueIndices, int wordCount,
                                    const uint32_t* words, int idCount, const uint64_t* ids, const int* idIndices,
                                    int pairCount, const uint64_t* pairIds, const uint64_t* pairValues,
                                    const int* pairIndices)
{
    const int limit = static_cast<int>(kGfxMaxListEntries);
    if (valueCount > limit || wordCount > limit || idCount > limit || pairCount > limit)
    {
        LogError(FormatString("GfxDevice: more than %d entries in one list are not supported", limit));
        return;
    }
    if (!m_Serialize)
        return m_RealDevice->ReservedOp176(valueCount, values, valueIndices, wordCount, words, idCount, ids, idIndices,
                                           pairCount, pairIds, pairValues, pairIndices);
    WriteCommand(kGfxCmd_ReservedOp176);
    WriteRecord<int32_t>(valueCount);
    for (int i = 0; i < valueCount; ++i)
    {
        WriteRecord(values[i]);
        WriteRecord<int32_t>(valueIndices[i]);
    }
    WriteRecord<int32_t>(wordCount);
    for (int i = 0; i < wordCount; ++i)
        WriteRecord(words[i]);
    WriteRecord<int32_t>(idCount);
    for (int i = 0; i < idCount; ++i)
    {
        WriteRecord(ids[i]);
        WriteRecord<int32_t>(idIndices[i]);
    }
    WriteRecord<int32_t>(pairCount);
    for (int i = 0; i < pairCount; ++i)
    {
        WriteRecord(pairIds[i]);
        WriteRecord(pairValues[i]);
        WriteRecord<int32_t>(pairIndices[i]);
    }
}

void GfxDeviceClient::ReservedOp177(GfxResourceHandle handle, unsigned a, unsigned b, unsigned c)
{
    GfxResourceHandle* cell = reinterpret_cast<GfxResourceHandle*>(handle);
    if (cell == nullptr)
        return;
    if (!m_Serialize)
        return m_RealDevice->ReservedOp177(*cell, a, b, c);
    WriteCommand(kGfxCmd_ReservedOp177);
    WritePointer(cell);
    WriteRecord<uint32_t>(a);
    WriteRecord<uint32_t>(b);
    WriteRecord<uint32_t>(c);
}

void GfxDeviceClient::ReservedOp178(uint32_t a, uint32_t b, uint32_t c)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp178(a, b, c);
    WriteCommand(kGfxCmd_ReservedOp178);
    WriteRecord(a);
    WriteRecord(b);
    WriteRecord(c);
}

void GfxDeviceClient::ReservedOp179(uint32_t value, uint64_t id, uint32_t offset)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp179(value, id, offset);
    WriteCommand(kGfxCmd_ReservedOp179);
    WriteRecord(value);
    WriteRecord(id);
    WriteRecord(offset);
}

// Creation.

GfxDevice* CreateGfxDeviceClient(int rendererId, unsigned flags, size_t streamSize, void* memory)
{
    // A stream in caller memory is meant for a reader outside this process, which would trust
    // raw pointers and sizes written here: not offered.
    if ((flags & 8) != 0 || memory != nullptr)
    {
        LogError("GfxDevice: a device client without its own worker or over caller memory is not supported");
        return nullptr;
    }
    const bool threaded = (flags & kGfxCreateThreaded) != 0;
    PrintConsole("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingMode(threaded ? 1 : 2);
    GfxDeviceClient* client = new GfxDeviceClient(threaded, false, static_cast<uint32_t>(streamSize));
    if (rendererId == kGfxRendererOpenGLES30)
        SetGfxDevice(client);
    if (!client->CreateRealDevice(rendererId, threaded && (flags & 16) == 0))
    {
        SetGfxThreadingMode(0);
        if (GetGfxDevicePointer() == client)
            SetGfxDevice(nullptr);
        delete client;
        return nullptr;
    }
    return client;
}
