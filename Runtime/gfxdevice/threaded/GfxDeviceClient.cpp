/*
 * Sets up and tears down the client end of threaded rendering and moves it between its two command
 * levels. CreateGfxDeviceClient picks the threading mode, builds the client with its streams and
 * worker, and then has CreateRealDevice start the real device, undoing the first steps if that
 * fails. Commands go to m_CurrentStream: the main stream normally, the growable one between
 * BeginRecording and EndRecording. m_CurrentLevel, m_CurrentStream, m_RecordingDepth and
 * m_Serialize have to change together, or commands land in a stream nobody reads. Large data
 * passes through WriteBufferData, and blocking commands end in SubmitAndWait.
 */
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

#include <algorithm>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/threaded/ClientMatrices.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"
#include "Runtime/gfxdevice/threaded/ThreadedDisplayList.h"
#include "Runtime/gfxdevice/threaded/ThreadedVertexBuffers.h"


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
    // Allocated apart from the buffer object that uses it, so its address can travel in commands.
    // It has to go back through FreeThreadedVBOCell, which frees with the same label.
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
    // Drops the pointers without releasing them: the references went to the finished list, so
    // releasing here would count them down twice.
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
    // Made even without threading, because a display list is recorded into bytes in that case too.
    m_Levels[1].stream.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    m_CurrentLevel = &m_Levels[0];
    m_CurrentStream = &m_Levels[0].stream;
    for (float* matrix : {m_WorldMatrix, m_ViewMatrix, m_ProjectionMatrix, m_DeviceProjectionMatrix,
                          m_ViewProjectionMatrix, m_WorldViewMatrix})
        ClientMatrices::Copy(matrix, ClientMatrices::kIdentity);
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
    // Quit makes sense only with a thread there to read it. After a failed CreateRealDevice
    // m_RealDevice is still null, and this step is skipped.
    if (m_Threaded && m_RealDevice != nullptr && m_Worker != nullptr && m_Worker->HasThread())
    {
        // The worker reads the main stream, so a Quit written while a recording level is current
        // would never reach it.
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
    // The device callback below runs on this thread, so the device is taken over for it and handed
    // back afterwards; leaving out the release would keep the render thread without its device.
    AcquireThreadOwnership();
    if (real->IsThreadable())
        static_cast<GfxThreadableDevice*>(real)->OnDeviceCreated(false);
    ReleaseThreadOwnership();
    return true;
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
        // Chunks let a block larger than the ring pass through while the worker empties it. A
        // recording has no reader and grows instead, hence the depth test above.
        stream.WriteStreamingData(data, size, 4, kGfxStreamChunkSize);
        return;
    }
    // The reader can start on the command while the block is copied.
    Submit();
    // Rounded up to a multiple of 4 so the next command id is aligned: 5 bytes reserve 8, 8
    // reserve 8. Only size bytes are copied.
    void* target = stream.GetWritePointer((size + 3) & ~3u, 4);
    if (target != nullptr && size != 0)
        memcpy(target, data, size);
    Submit();
}

// Use it only after a command the worker signals for. Without a thread it returns at once.
void GfxDeviceClient::SubmitAndWait()
{
    Submit();
    if (m_Worker != nullptr && m_Worker->HasThread())
        m_Worker->WaitForSignal();
}

// Recording.

bool GfxDeviceClient::BeginRecording()
{
    // m_LevelCount is 1, so a second BeginRecording before EndRecording is refused and the running
    // recording carries on.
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
    // Read before Reset, which clears the flag.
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
    // What was recorded has not run yet. Calling the list after the switch back issues it on the
    // outer level, and this happens for a failed recording too.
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
    // 1 stands for a client with a stream, 2 for one that calls through; a failed start sets it
    // back to 0.
    SetGfxThreadingMode(threaded ? 1 : 2);
    GfxDeviceClient* client = new GfxDeviceClient(threaded, false, static_cast<uint32_t>(streamSize));
    if (rendererId == kGfxRendererOpenGLES30)
        SetGfxDevice(client);
    // Bit 16 of the flags keeps the worker from starting its thread even though the client is
    // threaded.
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
