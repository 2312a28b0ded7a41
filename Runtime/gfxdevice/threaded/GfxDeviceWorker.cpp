#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/ThreadedDisplayList.h"

std::atomic<int32_t> lastCommandId{0};

namespace
{
// Stands in for an item the stream refused (already logged), so a handler reads zeros.
alignas(16) const uint8_t kZeroItem[512] = {};

template <class T> const T& ReadItem(ThreadedStreamBuffer& stream)
{
    static_assert(sizeof(T) <= sizeof(kZeroItem));
    const void* item = stream.GetReadPointer(sizeof(T), alignof(T) >= 8 ? 8 : 4);
    return *static_cast<const T*>(item != nullptr ? item : kZeroItem);
}

template <class T> T ReadPointer(ThreadedStreamBuffer& stream)
{
    return reinterpret_cast<T>(ReadItem<uintptr_t>(stream));
}

const uint8_t* ReadItemBytes(ThreadedStreamBuffer& stream, uint32_t size, uint32_t alignment)
{
    return static_cast<const uint8_t*>(stream.GetReadPointer(size, alignment));
}

RenderSurfaceHandle RealSurface(const void* clientRecord)
{
    const ClientRenderSurface* surface = static_cast<const ClientRenderSurface*>(clientRecord);
    return RenderSurfaceHandle{surface != nullptr ? surface->realSurface : nullptr};
}

RenderSurfaceHandle RealSurfaceOrBackBuffer(const void* clientRecord, RenderSurfaceHandle backBuffer)
{
    const RenderSurfaceHandle real = RealSurface(clientRecord);
    return real.IsValid() ? real : backBuffer;
}

VBO* CellBuffer(VBO** cell)
{
    return cell != nullptr ? *cell : nullptr;
}

bool IsHandled(int id)
{
    if (id < kGfxCmd_First || id > kGfxCmd_Last)
        return false;
    switch (id)
    {
    case 10002: case 10007: case 10096: case 10098: case 10106: case 10109: case 10110: case 10111: case 10112:
    case 10120: case 10121: case 10122: case 10123: case 10124: case 10125: case 10128: case 10129: case 10130:
    case 10131: case 10132: case 10133: case 10134: case 10135: case 10136: case 10156: case 10161:
        return false;
    default: return true;
    }
}
} // namespace

GfxDeviceWorker::GfxDeviceWorker(int maxCallDepth, ThreadedStreamBuffer* mainStream)
    : m_MaxCallDepth(maxCallDepth), m_CurrentStream(mainStream), m_MainStream(mainStream)
{
    m_EventSemaphores[0].Create();
    m_EventSemaphores[1].Create();
    m_DoneSemaphore.Create();
    m_LastFrameStats.ClearCounters();
    m_ListStreams = new ThreadedStreamBuffer[maxCallDepth];
    m_CallStack = new ThreadedDisplayList*[maxCallDepth]();
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        m_Thread->WaitForExit(true);
        delete m_Thread;
        m_Thread = nullptr;
    }
    SetRenderThreadToCurrent();
    if (m_RealDevice != nullptr)
    {
        // The render thread gave the context up when it left; the device's own teardown
        // needs it current here.
        m_RealDevice->AcquireThreadOwnership();
        DestroyRealGfxDevice();
        m_RealDevice = nullptr;
    }
    for (int level = 0; level < m_MaxCallDepth; ++level)
    {
        if (m_CallStack[level] != nullptr)
            m_CallStack[level]->Release();
    }
    delete[] m_ListStreams;
    delete[] m_CallStack;
    m_DoneSemaphore.Destroy();
    m_EventSemaphores[1].Destroy();
    m_EventSemaphores[0].Destroy();
}

GfxDevice* GfxDeviceWorker::Startup(int rendererId, bool startThread)
{
    GfxDevice* device = CreateRealGfxDevice(rendererId);
    if (device == nullptr)
        return nullptr;
    m_RealDevice = device;
    SetRealGfxDevice(device);
    if (startThread)
    {
        m_Thread = new Thread();
        m_Thread->SetName("DarevGfxDeviceWorker");
        device->ReleaseThreadOwnership();
        if (!m_Thread->Run(RunThread, this, 0, -1))
        {
            LogError("GfxDeviceWorker: cannot start the render thread");
            delete m_Thread;
            m_Thread = nullptr;
            device->AcquireThreadOwnership();
            return device;
        }
        m_Thread->SetPriority(kNormalPriority);
    }
    return device;
}

void* GfxDeviceWorker::RunThread(void* userData)
{
    GfxDeviceWorker* worker = static_cast<GfxDeviceWorker*>(userData);
    worker->m_RealDevice->AcquireThreadOwnership();
    SetRenderThreadToCurrent();
    if (worker->m_RealDevice->IsThreadable())
        static_cast<GfxThreadableDevice*>(worker->m_RealDevice)->OnDeviceCreated(true);
    worker->RunCommandsUntilQuit();
    // Give the context back so that whoever destroys the device can make it current.
    worker->m_RealDevice->ReleaseThreadOwnership();
    return nullptr;
}

void GfxDeviceWorker::RunCommandsUntilQuit()
{
    while (!m_Quit)
        RunCommand(*m_CurrentStream);
}

void GfxDeviceWorker::WaitOnCPUFence(uint32_t fence) const
{
    while (static_cast<int32_t>(fence - m_ExecutedFences.load(std::memory_order_acquire)) > 0)
        Thread::Sleep(0.001);
}

void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& out)
{
    ScopedLock<Mutex> lock(m_StatsMutex);
    out.CopyCountersFrom(m_LastFrameStats);
}

const void* GfxDeviceWorker::ReadBufferData(ThreadedStreamBuffer& stream, uint32_t size)
{
    // The writer sends no bytes for a block of 2 GiB or more (GfxDeviceClient::WriteBufferData).
    if (static_cast<int32_t>(size) < 0)
        return nullptr;
    if (static_cast<int32_t>(size) > static_cast<int32_t>(stream.GetBufferSize() >> 1) && m_CallDepth == 0)
    {
        m_Scratch.resize(size);
        stream.ReadStreamingData(m_Scratch.data(), size, 4, kGfxStreamChunkSize);
        return m_Scratch.data();
    }
    stream.ReadReleaseData();
    return stream.GetReadPointer((size + 3) & ~3u, 4);
}

void GfxDeviceWorker::PushDisplayList(ThreadedDisplayList* list)
{
    m_CallStack[m_CallDepth] = list;
    m_ListStreams[m_CallDepth].CreateOnMemory(list->GetCommandBytes(), list->GetCommandSize());
    m_CurrentStream = &m_ListStreams[m_CallDepth];
    m_CallDepth += 1;
}

void GfxDeviceWorker::PopDisplayList()
{
    if (m_CallDepth == 0)
    {
        LogError("GfxDeviceWorker: display list end without a call");
        return;
    }
    m_CallDepth -= 1;
    ThreadedDisplayList* list = m_CallStack[m_CallDepth];
    m_CallStack[m_CallDepth] = nullptr;
    m_ListStreams[m_CallDepth].Destroy();
    m_CurrentStream = m_CallDepth > 0 ? &m_ListStreams[m_CallDepth - 1] : m_MainStream;
    list->Release();
}

void GfxDeviceWorker::CallImmediate(ThreadedDisplayList* list)
{
    if (m_CallDepth >= m_MaxCallDepth)
    {
        LogError(FormatString("Display list calls nest deeper than %d levels; the call is skipped", m_MaxCallDepth));
        return;
    }
    list->Retain();
    const int outerDepth = m_CallDepth;
    PushDisplayList(list);
    while (m_CallDepth > outerDepth)
        RunCommand(*m_CurrentStream);
}

void GfxDeviceWorker::ExecuteSkinMesh(ThreadedStreamBuffer& stream)
{
    const SkinMeshInfo& recorded = ReadItem<SkinMeshInfo>(stream);
    VBO** cell = ReadPointer<VBO**>(stream);
    // Growing the table would move records that queued jobs are reading and writing.
    const bool fits = m_SkinRecords.size() < m_SkinRecords.capacity();
    SkinMeshInfo copy = recorded;
    stream.ReadReleaseData();
    if (!fits)
    {
        LogError("SkinMesh: more meshes than BeginSkinning reserved; the mesh is skipped");
        ReleaseSkinningBuffer(copy);
        return;
    }
    VBO* buffer = CellBuffer(cell);
    MappedVertexStream mapped;
    if (buffer == nullptr || !buffer->MapVertexStream(mapped, 0))
    {
        ReleaseSkinningBuffer(copy);
        return;
    }
    copy.outVertices = mapped.buffer;
    m_SkinRecords.push_back(copy);
    m_SkinnedBuffers.push_back(buffer);
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler != nullptr && copy.vertexCount >= kSkinOnWorkersMinVertexCount)
        scheduler->SubmitJob(m_SkinJobGroup, SkinMeshJob, &m_SkinRecords.back(), nullptr);
    else
        SkinMeshJob(&m_SkinRecords.back());
}

void GfxDeviceWorker::ExecuteEndSkinning()
{
    if (JobScheduler* scheduler = GetJobScheduler())
        scheduler->WaitForGroup(m_SkinJobGroup);
    for (SkinMeshInfo& record : m_SkinRecords)
        ReleaseSkinningBuffer(record);
    m_SkinRecords.clear();
    for (VBO* buffer : m_SkinnedBuffers)
        buffer->UnmapVertexStream(0);
    m_SkinnedBuffers.clear();
}

void GfxDeviceWorker::ExecuteVertexBufferCommand(int id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmd_VBO_Constructor:
    {
        VBO** cell = ReadPointer<VBO**>(stream);
        reinterpret_cast<std::atomic<VBO*>*>(cell)->store(device.CreateVBO(), std::memory_order_release);
        break;
    }
    case kGfxCmd_VBO_Destructor:
    {
        VBO** cell = ReadPointer<VBO**>(stream);
        if (VBO* buffer = CellBuffer(cell))
            device.DeleteVBO(buffer);
        FreeThreadedVBOCell(cell);
        break;
    }
    case kGfxCmd_VBO_UpdateVertexData:
    {
        VBO** cell = ReadPointer<VBO**>(stream);
        VertexBufferData data = ReadItem<VertexBufferData>(stream);
        if (data.buffer != nullptr)
            data.buffer = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(data.bufferSize)));
        if (VBO* buffer = CellBuffer(cell))
            buffer->UpdateVertexData(data);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_VBO_UpdateIndexData:
    {
        VBO** cell = ReadPointer<VBO**>(stream);
        const int32_t count = ReadItem<int32_t>(stream);
        ReadItem<int32_t>(stream); // the record's upper count word: counts stay below 2^31 here
        const void* indices = ReadBufferData(stream, static_cast<uint32_t>(count) * 2);
        IndexBufferData data{static_cast<const uint16_t*>(indices), static_cast<uint64_t>(count)};
        if (VBO* buffer = CellBuffer(cell))
            buffer->UpdateIndexData(data);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_VBO_Draw:
    {
        const GfxCmdVBODraw& draw = ReadItem<GfxCmdVBODraw>(stream);
        if (VBO* buffer = CellBuffer(draw.cell))
            buffer->DrawVBO(draw.channels, draw.arguments[0], draw.arguments[1],
                            static_cast<PrimitiveTopology>(draw.arguments[2]), draw.arguments[3], draw.arguments[4]);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_VBO_DrawCustomIndexed:
    {
        const GfxCmdVBODrawCustomIndexed draw = ReadItem<GfxCmdVBODrawCustomIndexed>(stream);
        m_Scratch.resize(static_cast<size_t>(draw.indexCount) * 2);
        stream.ReadStreamingData(m_Scratch.data(), static_cast<uint32_t>(draw.indexCount) * 2, 4,
                                 kGfxStreamChunkSize);
        if (VBO* buffer = CellBuffer(draw.cell))
            buffer->DrawCustomIndexed(draw.channels, reinterpret_cast<const uint16_t*>(m_Scratch.data()),
                                      draw.indexCount, static_cast<PrimitiveTopology>(draw.arguments[0]),
                                      draw.arguments[1], draw.arguments[2], draw.arguments[3]);
        break;
    }
    case kGfxCmd_VBO_Recreate:
        if (VBO* buffer = CellBuffer(ReadPointer<VBO**>(stream)))
            buffer->Recreate();
        break;
    case kGfxCmd_VBO_UnmapVertexStream:
    {
        stream.ReadReleaseData();
        const GfxCmdVBOStreamValue record = ReadItem<GfxCmdVBOStreamValue>(stream);
        VBO* buffer = CellBuffer(record.cell);
        const uint32_t size = static_cast<uint32_t>(record.value);
        MappedVertexStream mapped;
        if (buffer == nullptr || !device.IsValidState())
        {
            stream.ReadStreamingData(nullptr, size, 4, kGfxStreamChunkSize);
        }
        else if (!buffer->MapVertexStream(mapped, static_cast<unsigned>(record.stream)))
        {
            LogError("Failed to map vertex stream!");
            stream.ReadStreamingData(nullptr, size, 4, kGfxStreamChunkSize);
        }
        else
        {
            stream.ReadStreamingData(mapped.buffer, size, 4, kGfxStreamChunkSize);
            if (mapped.buffer != nullptr)
                buffer->UnmapVertexStream(static_cast<unsigned>(record.stream));
        }
        break;
    }
    case kGfxCmd_VBO_SetVertexStreamMode:
    {
        const GfxCmdVBOStreamValue& record = ReadItem<GfxCmdVBOStreamValue>(stream);
        if (VBO* buffer = CellBuffer(record.cell))
            buffer->SetVertexStreamMode(static_cast<unsigned>(record.stream), record.value);
        break;
    }
    case kGfxCmd_VBO_SetIndicesDynamic:
    {
        const GfxCmdVBOStreamValue& record = ReadItem<GfxCmdVBOStreamValue>(stream);
        if (VBO* buffer = CellBuffer(record.cell))
            buffer->SetIndicesDynamic(record.stream != 0);
        break;
    }
    case kGfxCmd_VBO_SpareSlot20:
        if (VBO* buffer = CellBuffer(ReadPointer<VBO**>(stream)))
            buffer->SpareSlot20();
        break;
    case kGfxCmd_DynVBO_Chunk:
    {
        const GfxCmdDynamicChunk chunk = ReadItem<GfxCmdDynamicChunk>(stream);
        DynamicVBO& dynamic = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        const bool got = dynamic.GetChunk(static_cast<uint32_t>(chunk.channelMask),
                                          static_cast<uint32_t>(chunk.vertexCount),
                                          static_cast<uint32_t>(chunk.indexCount),
                                          static_cast<DynamicVBO::DrawMode>(chunk.renderMode), &vertices,
                                          &indices);
        if (!got)
            vertices = indices = nullptr;
        stream.ReadStreamingData(vertices, static_cast<uint32_t>(chunk.vertexCount * chunk.stride), 4,
                                 kGfxStreamChunkSize);
        if (chunk.indexCount > 0)
            stream.ReadStreamingData(indices, static_cast<uint32_t>(chunk.indexCount) * 2, 4, kGfxStreamChunkSize);
        if (got)
            dynamic.ReleaseChunk(static_cast<uint32_t>(chunk.vertexCount), static_cast<uint32_t>(chunk.indexCount));
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DynVBO_DrawChunk:
        device.GetDynamicVBO().DrawChunk(ReadItem<ChannelBindings>(stream));
        stream.ReadReleaseData();
        break;
    default: break;
    }
}

void GfxDeviceWorker::ExecuteReservedCommand(int id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmd_ReservedOp163:
    case kGfxCmd_ReservedOp169:
    {
        uint64_t first = ReadItem<uint64_t>(stream);
        const uint64_t size = ReadItem<uint64_t>(stream);
        m_Scratch.resize(size);
        stream.ReadStreamingData(m_Scratch.data(), static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
        if (id == kGfxCmd_ReservedOp163)
            device.ReservedOp163(first, m_Scratch.data(), size);
        else if (GfxResourceHandle* cell = reinterpret_cast<GfxResourceHandle*>(first))
            *cell = device.ReservedOp169(m_Scratch.data(), size);
        break;
    }
    case kGfxCmd_ReservedOp164:
    {
        const uint64_t resource = ReadItem<uint64_t>(stream);
        const uint64_t size = ReadItem<uint64_t>(stream);
        void* destination = ReadPointer<void*>(stream);
        device.ReservedOp164(resource, destination, size);
        stream.ReadReleaseData();
        Signal();
        break;
    }
    case kGfxCmd_ReservedOp165:
    {
        const uint64_t first = ReadItem<uint64_t>(stream);
        const uint64_t second = ReadItem<uint64_t>(stream);
        device.ReservedOp165(first, second, ReadItem<uint32_t>(stream));
        break;
    }
    case kGfxCmd_ReservedOp166:
    case kGfxCmd_ReservedOp167:
    {
        const int32_t index = ReadItem<int32_t>(stream);
        const uint64_t value = ReadItem<uint64_t>(stream);
        if (id == kGfxCmd_ReservedOp166)
            device.ReservedOp166(index, value);
        else
            device.ReservedOp167(index, value);
        break;
    }
    case kGfxCmd_ReservedOp168: device.ReservedOp168(); break;
    case kGfxCmd_ReservedOp170:
    {
        GfxResourceHandle* cell = ReadPointer<GfxResourceHandle*>(stream);
        if (cell != nullptr)
        {
            GfxResourceHandle handle = *cell;
            device.ReservedOp170(handle);
            FreeReservedHandleCell(cell);
        }
        break;
    }
    case kGfxCmd_ReservedOp171:
    case kGfxCmd_ReservedOp172:
    {
        const int32_t count = ReadItem<int32_t>(stream);
        ReservedSizedCell* cells[kGfxMaxListEntries] = {};
        uint32_t sizes[kGfxMaxListEntries] = {};
        GfxResourceHandle handles[kGfxMaxListEntries] = {};
        for (int32_t i = 0; i < count; ++i)
        {
            ReservedSizedCell* cell = ReadPointer<ReservedSizedCell*>(stream);
            if (i < static_cast<int32_t>(kGfxMaxListEntries))
                cells[i] = cell;
        }
        stream.ReadReleaseData();
        // The lists are fixed arrays: a longer list is refused after its record was consumed.
        if (count < 0 || count > static_cast<int32_t>(kGfxMaxListEntries))
        {
            LogError(FormatString("Gfx command %d: %d entries exceed the limit of %u; the call is skipped", id, count,
                                  kGfxMaxListEntries));
            break;
        }
        if (id == kGfxCmd_ReservedOp171)
        {
            for (int32_t i = 0; i < count; ++i)
                sizes[i] = cells[i] != nullptr ? cells[i]->size : 0;
            device.ReservedOp171(static_cast<unsigned>(count), sizes, handles);
            for (int32_t i = 0; i < count; ++i)
                if (cells[i] != nullptr)
                    cells[i]->handle = handles[i];
        }
        else
        {
            for (int32_t i = 0; i < count; ++i)
            {
                if (cells[i] == nullptr)
                    continue;
                handles[i] = cells[i]->handle;
                FreeReservedSizedCell(cells[i]);
            }
            device.ReservedOp172(static_cast<unsigned>(count), handles);
        }
        break;
    }
    case kGfxCmd_ReservedOp173:
    {
        const uint64_t resource = ReadItem<uint64_t>(stream);
        const uint64_t first = ReadItem<uint64_t>(stream);
        const uint64_t second = ReadItem<uint64_t>(stream);
        device.ReservedOp173(resource, first, second, ReadItem<uint32_t>(stream));
        break;
    }
    case kGfxCmd_ReservedOp174: device.ReservedOp174(ReadItem<uint64_t>(stream)); break;
    case kGfxCmd_ReservedOp175:
    {
        const int32_t count = ReadItem<int32_t>(stream);
        const uint32_t mask = ReadItem<uint32_t>(stream);
        GfxResourceHandle handles[kGfxMaxListEntries] = {};
        uint32_t sizes[kGfxMaxListEntries] = {};
        uint32_t offsets[kGfxMaxListEntries] = {};
        int indices[kGfxMaxListEntries] = {};
        for (int32_t i = 0; i < count; ++i)
        {
            const ReservedSizedCell* cell = ReadPointer<const ReservedSizedCell*>(stream);
            const uint32_t size = ReadItem<uint32_t>(stream);
            const uint32_t offset = ReadItem<uint32_t>(stream);
            const int32_t index = ReadItem<int32_t>(stream);
            if (i >= static_cast<int32_t>(kGfxMaxListEntries))
                continue;
            handles[i] = cell != nullptr ? cell->handle : 0;
            sizes[i] = size;
            offsets[i] = offset;
            indices[i] = index;
        }
        const uint64_t dataSize = ReadItem<uint64_t>(stream);
        m_Scratch.resize(dataSize);
        stream.ReadStreamingData(m_Scratch.data(), static_cast<uint32_t>(dataSize), 4, kGfxStreamChunkSize);
        if (count < 0 || count > static_cast<int32_t>(kGfxMaxListEntries))
        {
            LogError(FormatString("Gfx command %d: %d entries exceed the limit of %u; the call is skipped", id, count,
                                  kGfxMaxListEntries));
            break;
        }
        device.ReservedOp175(static_cast<unsigned>(count), handles, mask, dataSize, m_Scratch.data(), sizes, offsets,
                             indices);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ReservedOp176:
    {
        uint64_t values[kGfxMaxListEntries] = {};
        int valueIndices[kGfxMaxListEntries] = {};
        uint32_t words[kGfxMaxListEntries] = {};
        uint64_t ids[kGfxMaxListEntries] = {};
        int idIndices[kGfxMaxListEntries] = {};
        uint64_t pairIds[kGfxMaxListEntries] = {};
        uint64_t pairValues[kGfxMaxListEntries] = {};
        int pairIndices[kGfxMaxListEntries] = {};
        const int limit = static_cast<int>(kGfxMaxListEntries);
        bool fits = true;
        const int32_t valueCount = ReadItem<int32_t>(stream);
        fits = fits && valueCount >= 0 && valueCount <= limit;
        for (int32_t i = 0; i < valueCount; ++i)
        {
            const uint64_t value = ReadItem<uint64_t>(stream);
            const int32_t index = ReadItem<int32_t>(stream);
            if (i < limit)
                values[i] = value, valueIndices[i] = index;
        }
        const int32_t wordCount = ReadItem<int32_t>(stream);
        fits = fits && wordCount >= 0 && wordCount <= limit;
        for (int32_t i = 0; i < wordCount; ++i)
        {
            const uint32_t word = ReadItem<uint32_t>(stream);
            if (i < limit)
                words[i] = word;
        }
        const int32_t idCount = ReadItem<int32_t>(stream);
        fits = fits && idCount >= 0 && idCount <= limit;
        for (int32_t i = 0; i < idCount; ++i)
        {
            const uint64_t resource = ReadItem<uint64_t>(stream);
            const int32_t index = ReadItem<int32_t>(stream);
            if (i < limit)
                ids[i] = resource, idIndices[i] = index;
        }
        const int32_t pairCount = ReadItem<int32_t>(stream);
        fits = fits && pairCount >= 0 && pairCount <= limit;
        for (int32_t i = 0; i < pairCount; ++i)
        {
            const uint64_t resource = ReadItem<uint64_t>(stream);
            const uint64_t value = ReadItem<uint64_t>(stream);
            const int32_t index = ReadItem<int32_t>(stream);
            if (i < limit)
                pairIds[i] = resource, pairValues[i] = value, pairIndices[i] = index;
        }
        if (!fits)
        {
            stream.ReadReleaseData();
            LogError(FormatString("Gfx command %d: a list exceeds the limit of %u entries; the call is skipped", id,
                                  kGfxMaxListEntries));
            break;
        }
        device.ReservedOp176(valueCount, values, valueIndices, wordCount, words, idCount, ids, idIndices, pairCount,
                             pairIds, pairValues, pairIndices);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ReservedOp177:
    {
        GfxResourceHandle* cell = ReadPointer<GfxResourceHandle*>(stream);
        const uint32_t a = ReadItem<uint32_t>(stream);
        const uint32_t b = ReadItem<uint32_t>(stream);
        const uint32_t c = ReadItem<uint32_t>(stream);
        device.ReservedOp177(cell != nullptr ? *cell : 0, a, b, c);
        break;
    }
    case kGfxCmd_ReservedOp178:
    {
        const uint32_t a = ReadItem<uint32_t>(stream);
        const uint32_t b = ReadItem<uint32_t>(stream);
        device.ReservedOp178(a, b, ReadItem<uint32_t>(stream));
        break;
    }
    case kGfxCmd_ReservedOp179:
    {
        const uint32_t value = ReadItem<uint32_t>(stream);
        const uint64_t resource = ReadItem<uint64_t>(stream);
        device.ReservedOp179(value, resource, ReadItem<uint32_t>(stream));
        break;
    }
    default: break;
    }
}

void GfxDeviceWorker::RunCommand(ThreadedStreamBuffer& stream)
{
    const int32_t id = stream.ReadValueType<int32_t>();
    if (!IsHandled(id))
    {
        LogError(FormatString("Gfx command not handled: %d (Last command: %d)", id, lastCommandId.load()));
        lastCommandId.store(id);
        return;
    }
    GfxDevice& device = *m_RealDevice;
    GfxThreadableDevice& threadable = static_cast<GfxThreadableDevice&>(device);
    switch (id)
    {
    case kGfxCmd_InvalidateState: device.InvalidateState(); break;
    case kGfxCmd_ReservedOp5: device.ReservedOp5(ReadItem<int32_t>(stream)); break;
    case kGfxCmd_Clear:
    {
        const GfxCmdClear& clear = ReadItem<GfxCmdClear>(stream);
        device.Clear(clear.clearFlags, clear.color, clear.depth, clear.stencil);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetUserBackfaceMode: device.SetUserBackfaceMode(ReadItem<int32_t>(stream) != 0); break;
    case kGfxCmd_SetInvertProjectionMatrix: device.SetInvertProjectionMatrix(ReadItem<int32_t>(stream) != 0); break;
    case kGfxCmd_CreateBlendState:
    {
        auto* record = ReadPointer<ClientDeviceState<BlendStateDesc, BlendStateObject>*>(stream);
        record->realState = device.CreateBlendState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateDepthState:
    {
        auto* record = ReadPointer<ClientDeviceState<DepthStateDesc, DepthStateObject>*>(stream);
        record->realState = device.CreateDepthState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateStencilState:
    {
        auto* record = ReadPointer<ClientDeviceState<StencilStateDesc, StencilStateObject>*>(stream);
        record->realState = device.CreateStencilState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateRasterState:
    {
        auto* record = ReadPointer<ClientDeviceState<RasterStateDesc, RasterStateObject>*>(stream);
        record->realState = device.CreateRasterState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetBlendState:
    {
        auto* record = ReadPointer<ClientDeviceState<BlendStateDesc, BlendStateObject>*>(stream);
        device.SetBlendState(record != nullptr ? record->realState : nullptr, ReadItem<float>(stream));
        break;
    }
    case kGfxCmd_SetDepthState:
    {
        auto* record = ReadPointer<ClientDeviceState<DepthStateDesc, DepthStateObject>*>(stream);
        device.SetDepthState(record != nullptr ? record->realState : nullptr);
        break;
    }
    case kGfxCmd_SetStencilState:
    {
        auto* record = ReadPointer<ClientDeviceState<StencilStateDesc, StencilStateObject>*>(stream);
        device.SetStencilState(record != nullptr ? record->realState : nullptr, ReadItem<int32_t>(stream));
        break;
    }
    case kGfxCmd_SetRasterState:
    {
        auto* record = ReadPointer<ClientDeviceState<RasterStateDesc, RasterStateObject>*>(stream);
        device.SetRasterState(record != nullptr ? record->realState : nullptr);
        break;
    }
    case kGfxCmd_SetSRGBWrite: device.SetSRGBWrite(ReadItem<int32_t>(stream) != 0); break;
    case kGfxCmd_SetWorldMatrix: device.SetWorldMatrix(ReadItem<GfxMatrixRecord>(stream).m); break;
    case kGfxCmd_SetViewMatrix: device.SetViewMatrix(ReadItem<GfxMatrixRecord>(stream).m); break;
    case kGfxCmd_SetProjectionMatrix: device.SetProjectionMatrix(ReadItem<GfxMatrixRecord>(stream).m); break;
    case kGfxCmd_SetInverseScale: device.SetInverseScale(ReadItem<float>(stream)); break;
    case kGfxCmd_SetNormalizationBackface:
    {
        const GfxCmdSetNormalizationBackface& record = ReadItem<GfxCmdSetNormalizationBackface>(stream);
        device.SetNormalizationBackface(record.normalizationMode, (record.backface & 0xFF) != 0);
        break;
    }
    case kGfxCmd_SetFFLighting:
    {
        const GfxCmdSetFFLighting& record = ReadItem<GfxCmdSetFFLighting>(stream);
        device.SetFFLighting(record.on != 0, record.separateSpecular != 0, record.colorMaterialMode);
        break;
    }
    case kGfxCmd_SetMaterial:
    {
        const GfxCmdSetMaterial& record = ReadItem<GfxCmdSetMaterial>(stream);
        device.SetMaterial(record.ambient, record.diffuse, record.specular, record.emissive, record.shininess);
        break;
    }
    case kGfxCmd_SetColor: device.SetColor(ReadItem<GfxVectorRecord>(stream).v); break;
    case kGfxCmd_SetViewport:
    {
        const GfxCmdRect& rect = ReadItem<GfxCmdRect>(stream);
        device.SetViewport(rect.x, rect.y, rect.width, rect.height);
        break;
    }
    case kGfxCmd_SetScissorRect:
    {
        const GfxCmdRect& rect = ReadItem<GfxCmdRect>(stream);
        device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
        break;
    }
    case kGfxCmd_DisableScissor: device.DisableScissor(); break;
    case kGfxCmd_CreateTextureCombiners:
    {
        ClientTextureCombiners* record = ReadPointer<ClientTextureCombiners*>(stream);
        const GfxCmdCreateTextureCombiners& arguments = ReadItem<GfxCmdCreateTextureCombiners>(stream);
        record->realCombiners = device.CreateTextureCombiners(arguments.count, record->descriptions.data(), nullptr,
                                                             arguments.flags);
        break;
    }
    case kGfxCmd_DeleteTextureCombiners:
    {
        ClientTextureCombiners* record = ReadPointer<ClientTextureCombiners*>(stream);
        if (record != nullptr)
        {
            if (record->realCombiners != nullptr)
                device.DeleteTextureCombiners(record->realCombiners);
            delete record;
        }
        break;
    }
    case kGfxCmd_SetTextureCombiners:
    {
        ClientTextureCombiners* record = ReadPointer<ClientTextureCombiners*>(stream);
        const uint32_t count = static_cast<uint32_t>(record->descriptions.size());
        const TexEnvBinding* units = reinterpret_cast<const TexEnvBinding*>(
            ReadItemBytes(stream, count * static_cast<uint32_t>(sizeof(TexEnvBinding)), 8));
        const float(*colors)[4] = reinterpret_cast<const float(*)[4]>(ReadItemBytes(stream, count * 16, 4));
        if (record->realCombiners != nullptr)
            threadable.SetTextureCombinersThreadable(record->realCombiners, units, colors);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetTexture:
    {
        const GfxCmdSetTexture& record = ReadItem<GfxCmdSetTexture>(stream);
        device.SetTexture(record.shaderType, record.unit, record.samplerUnit, static_cast<TextureID>(record.textureId),
                          record.dimension, record.mipBias);
        break;
    }
    case kGfxCmd_SetTextureParams:
    {
        const GfxCmdSetTextureParams& record = ReadItem<GfxCmdSetTextureParams>(stream);
        device.SetTextureParams(static_cast<TextureID>(record.textureId), record.dimension, record.filter, record.wrap,
                                record.anisoLevel, record.hasMipMap != 0, record.colorSpace);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetTextureTransform:
    {
        const GfxCmdSetTextureTransform& record = ReadItem<GfxCmdSetTextureTransform>(stream);
        device.SetTextureTransform(record.unit, record.dimension, record.texGenMode, record.identity != 0,
                                   record.matrix);
        break;
    }
    case kGfxCmd_SetTextureName:
    {
        const GfxCmdSetTextureName record = ReadItem<GfxCmdSetTextureName>(stream);
        const char* name = reinterpret_cast<const char*>(ReadItemBytes(stream, static_cast<uint32_t>(record.length), 1));
        device.SetTextureName(static_cast<TextureID>(record.textureId), name != nullptr ? name : "");
        break;
    }
    case kGfxCmd_SetMaterialProperties:
    {
        const GfxCmdSetMaterialProperties counts = ReadItem<GfxCmdSetMaterialProperties>(stream);
        std::vector<PropertyBlockEntry> entries(static_cast<size_t>(counts.propertyCount));
        std::vector<float> values(static_cast<size_t>(counts.floatCount));
        if (const uint8_t* bytes = ReadItemBytes(stream, static_cast<uint32_t>(entries.size() * 16), 4))
            memcpy(entries.data(), bytes, entries.size() * 16);
        if (const uint8_t* bytes = ReadItemBytes(stream, static_cast<uint32_t>(values.size() * 4), 4))
            memcpy(values.data(), bytes, values.size() * 4);
        device.SetMaterialProperties({entries.data(), entries.size(), values.data(), values.size()});
        break;
    }
    case kGfxCmd_CreateGpuProgram:
    {
        const GfxCmdCreateGpuProgram record = ReadItem<GfxCmdCreateGpuProgram>(stream);
        const std::string source(record.source);
        GpuProgram* program = device.CreateGpuProgram(source, *static_cast<CreateGpuProgramOutput*>(record.output));
        *record.result = program;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        Signal();
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetShaders:
    {
        const GfxCmdSetShaders record = ReadItem<GfxCmdSetShaders>(stream);
        GpuProgram* programs[kShaderTypeCount];
        const ProgramParamList* params[kShaderTypeCount];
        const uint8_t* buffers[kShaderTypeCount] = {};
        for (int stage = 0; stage < kShaderTypeCount; ++stage)
        {
            programs[stage] = static_cast<GpuProgram*>(record.programs[stage]);
            params[stage] = static_cast<const ProgramParamList*>(record.params[stage]);
            if (record.bufferSize[stage] >= 1)
                buffers[stage] = ReadItemBytes(stream, static_cast<uint32_t>(record.bufferSize[stage]), 1);
        }
        threadable.SetShadersThreadable(nullptr, programs, params, buffers);
        break;
    }
    case kGfxCmd_CreateShaderParameters:
    {
        const GfxCmdCreateShaderParameters& record = ReadItem<GfxCmdCreateShaderParameters>(stream);
        threadable.CreateShaderParameters(static_cast<GpuProgramStageEntry*>(record.entry), record.fogMode);
        Signal();
        break;
    }
    case kGfxCmd_DestroySubProgram: device.DestroySubProgram(ReadPointer<GpuProgramStageEntry*>(stream)); break;
    case kGfxCmd_SetConstantBufferInfo:
    {
        const int32_t bufferId = ReadItem<int32_t>(stream);
        device.SetConstantBufferInfo(bufferId, ReadItem<int32_t>(stream));
        break;
    }
    case kGfxCmd_DisableLights: device.DisableLights(ReadItem<int32_t>(stream)); break;
    case kGfxCmd_SetLight:
    {
        const int32_t light = ReadItem<int32_t>(stream);
        device.SetLight(light, ReadItem<GfxCmdLightRecord>(stream).light);
        break;
    }
    case kGfxCmd_SetAmbient: device.SetAmbient(ReadItem<GfxVectorRecord>(stream).v); break;
    case kGfxCmd_EnableFog:
    {
        const GfxCmdEnableFog& record = ReadItem<GfxCmdEnableFog>(stream);
        GfxFogParams fog;
        fog.mode = record.fogMode;
        std::copy(record.color, record.color + 4, fog.color);
        fog.start = record.start;
        fog.end = record.end;
        fog.density = record.density;
        device.EnableFog(fog);
        break;
    }
    case kGfxCmd_DisableFog: device.DisableFog(); break;
    case kGfxCmd_BeginSkinning:
    {
        const int32_t count = std::max(ReadItem<int32_t>(stream), 0);
        JobScheduler* scheduler = GetJobScheduler();
        m_SkinJobGroup = scheduler != nullptr ? scheduler->BeginGroup(count) : -1;
        m_SkinRecords.clear();
        m_SkinRecords.reserve(static_cast<size_t>(count));
        m_SkinnedBuffers.clear();
        break;
    }
    case kGfxCmd_SkinMesh: ExecuteSkinMesh(stream); break;
    case kGfxCmd_EndSkinning: ExecuteEndSkinning(); break;
    case kGfxCmd_BeginStaticBatching:
    {
        const GfxCmdBeginStaticBatching& record = ReadItem<GfxCmdBeginStaticBatching>(stream);
        device.BeginStaticBatching(record.channels, static_cast<PrimitiveTopology>(record.primitiveType));
        break;
    }
    case kGfxCmd_StaticBatchMesh:
    {
        const GfxCmdStaticBatchMesh& record = ReadItem<GfxCmdStaticBatchMesh>(stream);
        device.StaticBatchMesh(record.firstVertex, record.vertexCount, record.indices.indices, record.firstIndexByte,
                               record.indexCount);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_EndStaticBatching:
    {
        const GfxCmdEndStaticBatching& record = ReadItem<GfxCmdEndStaticBatching>(stream);
        if (VBO* buffer = CellBuffer(record.cell))
            device.EndStaticBatching(*buffer, record.matrix, record.transformType, record.channelMask);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_BeginDynamicBatching:
    {
        const GfxCmdBeginDynamicBatching& record = ReadItem<GfxCmdBeginDynamicBatching>(stream);
        device.BeginDynamicBatching(record.channels, record.availableChannels,
                                    static_cast<uint32_t>(record.maxVertices), static_cast<uint32_t>(record.maxIndices),
                                    static_cast<PrimitiveTopology>(record.primitiveType));
        break;
    }
    case kGfxCmd_DynamicBatchMesh:
    {
        const GfxCmdDynamicBatchMesh& record = ReadItem<GfxCmdDynamicBatchMesh>(stream);
        device.DynamicBatchMesh(record.matrix, record.vertices, record.firstVertex, record.vertexCount,
                                record.indices.indices, record.firstIndexByte, record.indexCount);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DynamicBatchSprite:
    {
        const GfxCmdDynamicBatchSprite& record = ReadItem<GfxCmdDynamicBatchSprite>(stream);
        SpriteRenderDataView sprite;
        sprite.vertices = reinterpret_cast<const void*>(record.spriteVertices);
        sprite.vertexCount = record.spriteVertexCount;
        sprite.indices = reinterpret_cast<const uint16_t*>(record.spriteIndices);
        sprite.indexCount = record.spriteIndexCount;
        device.DynamicBatchSprite(record.matrix, &sprite, record.color);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_EndDynamicBatching: device.EndDynamicBatching(ReadItem<int32_t>(stream)); break;
    case kGfxCmd_AddBatchingStats:
    {
        const GfxCmdAddBatchingStats& record = ReadItem<GfxCmdAddBatchingStats>(stream);
        device.AddBatchingStats(record.batchedTriangles, record.batchedVertices, record.batchedCalls);
        break;
    }
    case kGfxCmd_CreateRenderColorSurface:
    {
        ClientRenderSurface* record = ReadPointer<ClientRenderSurface*>(stream);
        const GfxCmdCreateRenderColorSurface& a = ReadItem<GfxCmdCreateRenderColorSurface>(stream);
        record->realSurface = device.CreateRenderColorSurface(static_cast<TextureID>(a.textureId), a.width, a.height,
                                                              a.samples, a.dimension, a.format, a.flags)
                                  .object;
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateRenderDepthSurface:
    {
        ClientRenderSurface* record = ReadPointer<ClientRenderSurface*>(stream);
        const GfxCmdCreateRenderDepthSurface& a = ReadItem<GfxCmdCreateRenderDepthSurface>(stream);
        record->realSurface = device.CreateRenderDepthSurface(static_cast<TextureID>(a.textureId), a.width, a.height,
                                                              a.samples, a.dimension, a.depthFormat, a.flags)
                                  .object;
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DestroyRenderSurface:
    {
        ClientRenderSurface* record = ReadPointer<ClientRenderSurface*>(stream);
        if (record != nullptr)
        {
            RenderSurfaceHandle real{record->realSurface};
            if (real.IsValid())
                device.DestroyRenderSurface(real);
            delete record;
        }
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DiscardContents:
    {
        RenderSurfaceHandle real = RealSurface(ReadPointer<void*>(stream));
        device.DiscardContents(real);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetRenderTargets:
    case kGfxCmd_SetRenderTargetsWithFlags:
    {
        const GfxCmdSetRenderTargets record = ReadItem<GfxCmdSetRenderTargets>(stream);
        const uint32_t flags = id == kGfxCmd_SetRenderTargetsWithFlags ? ReadItem<uint32_t>(stream) : 0;
        RenderSurfaceHandle colors[4] = {};
        const int count = std::clamp(record.count, 0, 4);
        for (int i = 0; i < count; ++i)
            colors[i] = RealSurfaceOrBackBuffer(record.colors[i], device.GetBackBufferColorSurface());
        const RenderSurfaceHandle depth = RealSurfaceOrBackBuffer(record.depth, device.GetBackBufferDepthSurface());
        if (id == kGfxCmd_SetRenderTargets)
            device.SetRenderTargets(count, colors, depth, record.mipLevel, record.face);
        else
            device.SetRenderTargetsWithFlags(count, colors, depth, record.mipLevel, record.face, flags);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ResolveColorSurface:
    {
        const RenderSurfaceHandle source = RealSurface(ReadPointer<void*>(stream));
        device.ResolveColorSurface(source, RealSurface(ReadPointer<void*>(stream)));
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ResolveDepthIntoTexture:
    {
        const GfxCmdSurfacePair& record = ReadItem<GfxCmdSurfacePair>(stream);
        device.ResolveDepthIntoTexture(RealSurface(record.color), RealSurface(record.depth));
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetSurfaceFlags:
    {
        const GfxCmdSetSurfaceFlags& record = ReadItem<GfxCmdSetSurfaceFlags>(stream);
        device.SetSurfaceFlags(RealSurface(record.surface), record.flags, record.keepFlags);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UploadTexture2D:
    {
        const GfxCmdUploadTexture2D r = ReadItem<GfxCmdUploadTexture2D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        device.UploadTexture2D(static_cast<TextureID>(r.textureId), r.dimension, data, r.dataSize, r.width, r.height,
                               r.format, r.mipCount, r.uploadFlags, r.masterTextureLimit, r.usageMode, r.colorSpace,
                               0);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UploadTextureSubData2D:
    {
        const GfxCmdUploadTextureSubData2D r = ReadItem<GfxCmdUploadTextureSubData2D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        device.UploadTextureSubData2D(static_cast<TextureID>(r.textureId), data, r.dataSize, r.mipLevel, r.x, r.y,
                                      r.width, r.height, r.format, r.colorSpace);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UploadTextureCube:
    {
        const GfxCmdUploadTextureCube r = ReadItem<GfxCmdUploadTextureCube>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        device.UploadTextureCube(static_cast<TextureID>(r.textureId), data, r.dataSize, r.faceDataSize, r.size,
                                 r.format, r.mipCount, r.uploadFlags, r.colorSpace);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UploadTexture3D:
    {
        const GfxCmdUploadTexture3D r = ReadItem<GfxCmdUploadTexture3D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        device.UploadTexture3D(static_cast<TextureID>(r.textureId), data, r.dataSize, r.width, r.height, r.depth,
                               r.format, r.mipCount, r.uploadFlags);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DeleteTexture: device.DeleteTexture(static_cast<TextureID>(ReadItem<uint64_t>(stream))); break;
    case kGfxCmd_ReservedOp110:
    {
        const GfxCmdReservedOp110 r = ReadItem<GfxCmdReservedOp110>(stream);
        const std::pair<int32_t, int32_t> result = device.ReservedOp110(r.value, r.arguments[0], r.arguments[1],
                                                                        r.arguments[2], r.arguments[3], r.arguments[4]);
        r.reply[0] = result.first;
        r.reply[1] = result.second;
        stream.ReadReleaseData();
        Signal();
        break;
    }
    case kGfxCmd_ReservedOp111:
    {
        const GfxCmdReservedOp111 r = ReadItem<GfxCmdReservedOp111>(stream);
        const void* data = r.dataSize != 0 ? ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)) : nullptr;
        device.ReservedOp111(r.value, r.arguments[0], r.arguments[1], r.arguments[2], data, r.dataSize, r.last);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_BeginFrame: device.BeginFrame(); break;
    case kGfxCmd_EndFrame: device.EndFrame(); break;
    case kGfxCmd_PresentFrame:
    {
        const GfxCmdPresentFrame record = ReadItem<GfxCmdPresentFrame>(stream);
        if (record.hasInfo != 0)
            device.PresentFrameWithInfo(&ReadItem<GfxPresentInfo>(stream));
        else
            device.PresentFrame();
        if (record.signalWhenPresented != 0)
            SignalEvent(0);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_HandleInvalidState:
    {
        bool* result = ReadPointer<bool*>(stream);
        *result = device.HandleInvalidState();
        Signal();
        break;
    }
    case kGfxCmd_FinishRendering:
        device.FinishRendering();
        Signal();
        break;
    case kGfxCmd_InsertCPUFence:
        stream.ReadReleaseData();
        m_ExecutedFences.fetch_add(1, std::memory_order_release);
        break;
    case kGfxCmd_ImmediateVertex:
    case kGfxCmd_ImmediateNormal:
    case kGfxCmd_ImmediateTexCoordAll:
    {
        const GfxVector3Record& v = ReadItem<GfxVector3Record>(stream);
        if (id == kGfxCmd_ImmediateVertex)
            device.ImmediateVertex(v.x, v.y, v.z);
        else if (id == kGfxCmd_ImmediateNormal)
            device.ImmediateNormal(v.x, v.y, v.z);
        else
            device.ImmediateTexCoordAll(v.x, v.y, v.z);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ImmediateColor:
    {
        const GfxVectorRecord& c = ReadItem<GfxVectorRecord>(stream);
        device.ImmediateColor(c.v[0], c.v[1], c.v[2], c.v[3]);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ImmediateTexCoord:
    {
        const GfxCmdImmediateTexCoord& t = ReadItem<GfxCmdImmediateTexCoord>(stream);
        device.ImmediateTexCoord(t.unit, t.x, t.y, t.z);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ImmediateBegin: device.ImmediateBegin(static_cast<PrimitiveTopology>(ReadItem<int32_t>(stream))); break;
    case kGfxCmd_ImmediateEnd:
        device.ImmediateEnd();
        stream.ReadReleaseData();
        break;
    case kGfxCmd_CaptureScreenshot:
    {
        const GfxCmdCaptureScreenshot r = ReadItem<GfxCmdCaptureScreenshot>(stream);
        *r.success = device.CaptureScreenshot(r.left, r.bottom, r.width, r.height, r.rgba32) ? 1 : 0;
        stream.ReadReleaseData();
        Signal();
        break;
    }
    case kGfxCmd_ReadbackImage:
    {
        const GfxCmdReadbackImage r = ReadItem<GfxCmdReadbackImage>(stream);
        *r.success = device.ReadbackImage(*static_cast<ImageReference*>(r.image), r.left, r.bottom, r.width,
                                          r.height, r.destX, r.destY)
                         ? 1
                         : 0;
        Signal();
        break;
    }
    case kGfxCmd_GrabIntoRenderTexture:
    {
        const GfxCmdGrabIntoRenderTexture& r = ReadItem<GfxCmdGrabIntoRenderTexture>(stream);
        device.GrabIntoRenderTexture(RealSurface(r.color), RealSurface(r.depth), r.x, r.y, r.width, r.height);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ReservedOp143:
        device.ReservedOp143(ReadItem<uint64_t>(stream));
        Signal();
        break;
    case kGfxCmd_ResetFrameStats: device.ResetFrameStats(); break;
    case kGfxCmd_BeginFrameStats:
        device.BeginFrameStats();
        stream.ResetReadWaitTime();
        break;
    case kGfxCmd_EndFrameStats:
        device.EndFrameStats();
        device.GetLiveFrameStats().frameTime -= static_cast<float>(stream.GetReadWaitTime());
        break;
    case kGfxCmd_GetFrameStats: device.GetFrameStats(); break;
    case kGfxCmd_RestoreFrameStats: device.RestoreFrameStats(); break;
    case kGfxCmd_SynchronizeStats:
    {
        ScopedLock<Mutex> lock(m_StatsMutex);
        m_LastFrameStats = device.GetLiveFrameStats();
        break;
    }
    case kGfxCmd_SetWireframe: device.SetWireframe(ReadItem<int32_t>(stream) != 0); break;
    case kGfxCmd_Quit:
        m_Quit = true;
        Signal();
        break;
    case kGfxCmd_DisplayList_Call:
    {
        ThreadedDisplayList* list = ReadPointer<ThreadedDisplayList*>(stream);
        list->Patch(stream);
        // A call read from the main stream brings the reference its replay gives back; one
        // recorded inside another list is replayed as often as that list, and its recorded
        // reference stays with the outer list: each replay takes its own.
        if (m_CallDepth > 0)
            list->Retain();
        // The call stack is a fixed array: a deeper call is refused once its record and patch
        // values are consumed, and the reference the call carried is given back.
        if (m_CallDepth >= m_MaxCallDepth)
        {
            LogError(FormatString("Display list calls nest deeper than %d levels; the call is skipped",
                                  m_MaxCallDepth));
            list->Release();
            break;
        }
        PushDisplayList(list);
        break;
    }
    case kGfxCmd_DisplayList_End: PopDisplayList(); break;
    case kGfxCmd_ReleaseThreadOwnership:
        device.AcquireThreadOwnership();
        SetRenderThreadToCurrent();
        Signal();
        break;
    case kGfxCmd_AcquireThreadOwnership:
        device.ReleaseThreadOwnership();
        Signal();
        break;
    case kGfxCmd_IssuePluginEvent: device.IssuePluginEvent(ReadItem<int32_t>(stream)); break;
    case kGfxCmd_ReadDeviceCaps:
        LogError("GfxDeviceWorker: the capabilities exchange serves only readers outside this process");
        break;
    case kGfxCmd_DeleteGPUSkinningInfo:
        device.DeleteGPUSkinningInfo(ReadPointer<GPUSkinningInfo*>(stream));
        stream.ReadReleaseData();
        break;
    case kGfxCmd_SkinOnGPU:
    {
        GPUSkinningInfo* info = ReadPointer<GPUSkinningInfo*>(stream);
        VBO** cell = ReadPointer<VBO**>(stream);
        const uint8_t* last = ReadItemBytes(stream, 1, 1);
        if (info != nullptr)
        {
            info->destVBO = CellBuffer(cell);
            device.SkinOnGPU(info, last != nullptr && *last != 0);
        }
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UpdateSkinSourceData:
    {
        GPUSkinningInfo* info = ReadPointer<GPUSkinningInfo*>(stream);
        const void* vertices = ReadPointer<const void*>(stream);
        const void* influences = ReadPointer<const void*>(stream);
        const uint8_t* dirty = ReadItemBytes(stream, 1, 1);
        device.UpdateSkinSourceData(info, vertices, influences, dirty != nullptr && *dirty != 0);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UpdateSkinBonePoses:
    {
        GPUSkinningInfo* info = ReadPointer<GPUSkinningInfo*>(stream);
        const int32_t count = std::max(ReadItem<int32_t>(stream), 0);
        const float* poses = reinterpret_cast<const float*>(ReadItemBytes(stream, static_cast<uint32_t>(count) * 64, 4));
        device.UpdateSkinBonePoses(info, count, poses);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetStereoTarget: device.SetStereoTarget(ReadItem<int32_t>(stream)); break;
    case kGfxCmd_SetDisplayTarget:
        device.SetDisplayTarget(ReadItem<int32_t>(stream));
        break;
    default:
        if (id >= kGfxCmd_VBO_UpdateVertexData && id <= kGfxCmd_DynVBO_DrawChunk)
            ExecuteVertexBufferCommand(id, stream);
        else if (id >= kGfxCmd_ReservedOp163 && id <= kGfxCmd_ReservedOp179)
            ExecuteReservedCommand(id, stream);
        break;
    }
    lastCommandId.store(id);
}
