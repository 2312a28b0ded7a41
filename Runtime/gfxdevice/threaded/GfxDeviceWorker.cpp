/*
 * Executes the commands that the device client writes: a loop reads one command id at a time from
 * the current stream, takes the payload that belongs to it and calls the real device. Calling a
 * display list makes the list's bytes the current stream, and its end command returns to the
 * stream below, so calls form a stack of limited depth. The thread that runs commands must own the
 * device, and ownership is handed over explicitly at start, at exit and on request. Where the
 * client needs an answer, the worker signals it once the result is in place.
 */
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
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/ThreadedDisplayList.h"
#include "Runtime/gfxdevice/threaded/WorkerReads.h"

// Set when a command has finished, so while one runs it normally names the command before it. The
// error for an unhandled id prints it to show where in the stream the trouble began.
std::atomic<int32_t> lastCommandId{0};

namespace
{
// Decides whether RunCommand may dispatch an id. Ids outside the command range are refused, and so
// are the listed ones inside it; both end up in the log with no payload read.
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

// Reading starts on the main stream. Each possible call level gets its own stream object and a
// slot for its list, and the slots start out null because the destructor releases whichever ones
// are still occupied.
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
    // The thread is joined before anything it uses is torn down. Its loop ends only when
    // kGfxCmd_Quit has run, so that command has to be sent before the worker is destroyed.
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
    // Lists still on the stack were never popped, so the references their calls held are given
    // back here.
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

// Creates the device and, if asked, the thread that will drive it. Returns null only when no
// device could be created. Without a thread the device stays owned by the caller.
GfxDevice* GfxDeviceWorker::Startup(int rendererId, bool startThread)
{
    GfxDevice* device = CreateRealGfxDevice(rendererId);
    if (device == nullptr)
        return nullptr;
    // Stored before the thread starts, because RunThread uses m_RealDevice in its first statement.
    m_RealDevice = device;
    SetRealGfxDevice(device);
    if (startThread)
    {
        m_Thread = new Thread();
        m_Thread->SetName("DarevGfxDeviceWorker");
        // The calling thread lets go of the device before the new thread runs and acquires it. If
        // the thread cannot be started, ownership is taken back and the device is still returned,
        // with m_Thread left null.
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

// Body of the render thread. It takes the device over and registers itself as the render thread
// before a threadable device is told that it was created, and only then starts on the commands.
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
    // The stream is looked up afresh for every command, because calling or ending a display list
    // replaces m_CurrentStream between two passes.
    while (!m_Quit)
        RunCommand(*m_CurrentStream);
}

// Sleeps in short steps until the worker has executed the given fence. The signed difference keeps
// the test right when the counter wraps: with fence 2 and 0xFFFFFFFF executed it is 3, so the wait
// goes on, while fence 5 with 7 executed gives -2 and returns. This holds as long as the two are
// less than half the 32-bit range apart.
void GfxDeviceWorker::WaitOnCPUFence(uint32_t fence) const
{
    while (static_cast<int32_t>(fence - m_ExecutedFences.load(std::memory_order_acquire)) > 0)
        Thread::Sleep(0.001);
}

void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& out)
{
    // The counters are copied under the lock, so the caller gets a set that belongs together and
    // no reference to the shared one.
    ScopedLock<Mutex> lock(m_StatsMutex);
    out.CopyCountersFrom(m_LastFrameStats);
}

// Returns a block of bytes that follows a command. The result is either a place in the stream or
// the shared scratch memory, so it has to be used before the next read of this kind.
const void* GfxDeviceWorker::ReadBufferData(ThreadedStreamBuffer& stream, uint32_t size)
{
    // The writer sends no bytes for a block of 2 GiB or more (GfxDeviceClient::WriteBufferData).
    if (static_cast<int32_t>(size) < 0)
        return nullptr;
    // A block larger than half the ring is copied out piece by piece, as it might not fit in one
    // stretch. For a buffer of 1000 bytes, 500 bytes are still read in place and 501 are streamed.
    // Inside a display list the stream lies over memory that already holds the entire list, so the
    // block is read in place whatever its size.
    if (static_cast<int32_t>(size) > static_cast<int32_t>(stream.GetBufferSize() >> 1) && m_CallDepth == 0)
    {
        m_Scratch.resize(size);
        stream.ReadStreamingData(m_Scratch.data(), size, 4, kGfxStreamChunkSize);
        return m_Scratch.data();
    }
    // Consumed bytes are released first, which gives the writer room for the block. Its size is
    // rounded up to a multiple of four, so 10 bytes advance the stream by 12.
    stream.ReadReleaseData();
    return stream.GetReadPointer((size + 3) & ~3u, 4);
}

// Makes the list's bytes the current stream. The caller must have checked that m_CallDepth is
// below m_MaxCallDepth and must hold a reference for this call, which PopDisplayList gives back.
// The depth is raised last, since until then it is the index of the free slot.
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
    // After the decrement m_CallDepth is the slot of the list that ends, and the stream below is
    // that of the level before it, or the main stream at depth 0.
    m_CallDepth -= 1;
    ThreadedDisplayList* list = m_CallStack[m_CallDepth];
    m_CallStack[m_CallDepth] = nullptr;
    m_ListStreams[m_CallDepth].Destroy();
    m_CurrentStream = m_CallDepth > 0 ? &m_ListStreams[m_CallDepth - 1] : m_MainStream;
    // Released last: this may be the final reference, and the stream destroyed above was reading
    // the list's own memory.
    list->Release();
}

// Replays a list to its end before returning, unlike the call command, which only switches streams
// and lets the outer loop carry on. A list at the depth limit is logged and skipped.
void GfxDeviceWorker::CallImmediate(ThreadedDisplayList* list)
{
    if (m_CallDepth >= m_MaxCallDepth)
    {
        LogError(FormatString("Display list calls nest deeper than %d levels; the call is skipped", m_MaxCallDepth));
        return;
    }
    // Balances the release in PopDisplayList, so the caller's own reference is untouched.
    list->Retain();
    const int outerDepth = m_CallDepth;
    PushDisplayList(list);
    // Lists called from this one raise the depth further and come back down. Starting from depth
    // 0, the list runs at 1, a nested one at 2, and the loop stops when the end command of the
    // first list brings the depth back to 0.
    while (m_CallDepth > outerDepth)
        RunCommand(*m_CurrentStream);
}


// Executes exactly one command. Each case must read its payload with the same types, order and
// alignment as the client wrote it, since the next id is expected right behind it; even a case
// that ends up doing nothing has to consume its data.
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
    case kGfxCmd_ReservedOp5: device.ReservedOp5(WorkerReads::ReadItem<int32_t>(stream)); break;
    case kGfxCmd_Clear:
    {
        const GfxCmdClear& clear = WorkerReads::ReadItem<GfxCmdClear>(stream);
        device.Clear(clear.clearFlags, clear.color, clear.depth, clear.stencil);
        // Comes after the device call, because the release hands the bytes just read back to the
        // writer. The same order holds in the other cases that release.
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetUserBackfaceMode: device.SetUserBackfaceMode(WorkerReads::ReadItem<int32_t>(stream) != 0); break;
    case kGfxCmd_SetInvertProjectionMatrix:
        device.SetInvertProjectionMatrix(WorkerReads::ReadItem<int32_t>(stream) != 0);
        break;
    case kGfxCmd_CreateBlendState:
    {
        // The record is shared with the client, which already holds its address. Filling in
        // realState here is what makes later set commands for that state work, and nobody is
        // signalled because those commands follow in the same stream.
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<BlendStateDesc, BlendStateObject>*>(stream);
        record->realState = device.CreateBlendState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateDepthState:
    {
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<DepthStateDesc, DepthStateObject>*>(stream);
        record->realState = device.CreateDepthState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateStencilState:
    {
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<StencilStateDesc, StencilStateObject>*>(stream);
        record->realState = device.CreateStencilState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateRasterState:
    {
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<RasterStateDesc, RasterStateObject>*>(stream);
        record->realState = device.CreateRasterState(record->description);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetBlendState:
    {
        // A null record stands for no state and is passed on as null. The pointer is read in its
        // own statement, so it is taken from the stream before the value that follows it.
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<BlendStateDesc, BlendStateObject>*>(stream);
        device.SetBlendState(record != nullptr ? record->realState : nullptr, WorkerReads::ReadItem<float>(stream));
        break;
    }
    case kGfxCmd_SetDepthState:
    {
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<DepthStateDesc, DepthStateObject>*>(stream);
        device.SetDepthState(record != nullptr ? record->realState : nullptr);
        break;
    }
    case kGfxCmd_SetStencilState:
    {
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<StencilStateDesc, StencilStateObject>*>(stream);
        device.SetStencilState(record != nullptr ? record->realState : nullptr, WorkerReads::ReadItem<int32_t>(stream));
        break;
    }
    case kGfxCmd_SetRasterState:
    {
        auto* record = WorkerReads::ReadPointer<ClientDeviceState<RasterStateDesc, RasterStateObject>*>(stream);
        device.SetRasterState(record != nullptr ? record->realState : nullptr);
        break;
    }
    case kGfxCmd_SetSRGBWrite: device.SetSRGBWrite(WorkerReads::ReadItem<int32_t>(stream) != 0); break;
    case kGfxCmd_SetWorldMatrix: device.SetWorldMatrix(WorkerReads::ReadItem<GfxMatrixRecord>(stream).m); break;
    case kGfxCmd_SetViewMatrix: device.SetViewMatrix(WorkerReads::ReadItem<GfxMatrixRecord>(stream).m); break;
    case kGfxCmd_SetProjectionMatrix:
        device.SetProjectionMatrix(WorkerReads::ReadItem<GfxMatrixRecord>(stream).m);
        break;
    case kGfxCmd_SetInverseScale: device.SetInverseScale(WorkerReads::ReadItem<float>(stream)); break;
    case kGfxCmd_SetNormalizationBackface:
    {
        const GfxCmdSetNormalizationBackface& record = WorkerReads::ReadItem<GfxCmdSetNormalizationBackface>(stream);
        // Only the low byte of the integer is looked at; the client writes 0 or 1.
        device.SetNormalizationBackface(record.normalizationMode, (record.backface & 0xFF) != 0);
        break;
    }
    case kGfxCmd_SetFFLighting:
    {
        const GfxCmdSetFFLighting& record = WorkerReads::ReadItem<GfxCmdSetFFLighting>(stream);
        device.SetFFLighting(record.on != 0, record.separateSpecular != 0, record.colorMaterialMode);
        break;
    }
    case kGfxCmd_SetMaterial:
    {
        const GfxCmdSetMaterial& record = WorkerReads::ReadItem<GfxCmdSetMaterial>(stream);
        device.SetMaterial(record.ambient, record.diffuse, record.specular, record.emissive, record.shininess);
        break;
    }
    case kGfxCmd_SetColor: device.SetColor(WorkerReads::ReadItem<GfxVectorRecord>(stream).v); break;
    case kGfxCmd_SetViewport:
    {
        const GfxCmdRect& rect = WorkerReads::ReadItem<GfxCmdRect>(stream);
        device.SetViewport(rect.x, rect.y, rect.width, rect.height);
        break;
    }
    case kGfxCmd_SetScissorRect:
    {
        const GfxCmdRect& rect = WorkerReads::ReadItem<GfxCmdRect>(stream);
        device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
        break;
    }
    case kGfxCmd_DisableScissor: device.DisableScissor(); break;
    case kGfxCmd_CreateTextureCombiners:
    {
        ClientTextureCombiners* record = WorkerReads::ReadPointer<ClientTextureCombiners*>(stream);
        const GfxCmdCreateTextureCombiners& arguments = WorkerReads::ReadItem<GfxCmdCreateTextureCombiners>(stream);
        // The descriptions come from the shared record, and there is no property sheet on this
        // side. Values that depend on one arrive already resolved with
        // kGfxCmd_SetTextureCombiners.
        record->realCombiners = device.CreateTextureCombiners(arguments.count, record->descriptions.data(), nullptr,
                                                             arguments.flags);
        break;
    }
    case kGfxCmd_DeleteTextureCombiners:
    {
        ClientTextureCombiners* record = WorkerReads::ReadPointer<ClientTextureCombiners*>(stream);
        if (record != nullptr)
        {
            // The device may have refused to create the combiners, so there can be a record
            // without them. The record itself is deleted in either case, now that the commands
            // before this one are done with it.
            if (record->realCombiners != nullptr)
                device.DeleteTextureCombiners(record->realCombiners);
            delete record;
        }
        break;
    }
    case kGfxCmd_SetTextureCombiners:
    {
        ClientTextureCombiners* record = WorkerReads::ReadPointer<ClientTextureCombiners*>(stream);
        // The number of units is not in the stream: both sides take it from the same descriptions,
        // first for the bindings and then for the colors of 16 bytes each.
        const uint32_t count = static_cast<uint32_t>(record->descriptions.size());
        const TexEnvBinding* units = reinterpret_cast<const TexEnvBinding*>(
            WorkerReads::ReadItemBytes(stream, count * static_cast<uint32_t>(sizeof(TexEnvBinding)), 8));
        const float(*colors)[4] =
            reinterpret_cast<const float(*)[4]>(WorkerReads::ReadItemBytes(stream, count * 16, 4));
        // The test comes after both blocks are read, so missing combiners do not leave the stream
        // out of step.
        if (record->realCombiners != nullptr)
            threadable.SetTextureCombinersThreadable(record->realCombiners, units, colors);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetTexture:
    {
        const GfxCmdSetTexture& record = WorkerReads::ReadItem<GfxCmdSetTexture>(stream);
        device.SetTexture(record.shaderType, record.unit, record.samplerUnit, static_cast<TextureID>(record.textureId),
                          record.dimension, record.mipBias);
        break;
    }
    case kGfxCmd_SetTextureParams:
    {
        const GfxCmdSetTextureParams& record = WorkerReads::ReadItem<GfxCmdSetTextureParams>(stream);
        device.SetTextureParams(static_cast<TextureID>(record.textureId), record.dimension, record.filter, record.wrap,
                                record.anisoLevel, record.hasMipMap != 0, record.colorSpace);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetTextureTransform:
    {
        const GfxCmdSetTextureTransform& record = WorkerReads::ReadItem<GfxCmdSetTextureTransform>(stream);
        device.SetTextureTransform(record.unit, record.dimension, record.texGenMode, record.identity != 0,
                                   record.matrix);
        break;
    }
    case kGfxCmd_SetTextureName:
    {
        // Held by value, because the characters of the name are read from the same stream after
        // it.
        const GfxCmdSetTextureName record = WorkerReads::ReadItem<GfxCmdSetTextureName>(stream);
        const char* name = reinterpret_cast<const char*>(
            WorkerReads::ReadItemBytes(stream, static_cast<uint32_t>(record.length), 1));
        device.SetTextureName(static_cast<TextureID>(record.textureId), name != nullptr ? name : "");
        break;
    }
    case kGfxCmd_SetMaterialProperties:
    {
        const GfxCmdSetMaterialProperties counts = WorkerReads::ReadItem<GfxCmdSetMaterialProperties>(stream);
        // Two counts are followed by the entries of 16 bytes and the values of 4 bytes: 2 entries
        // and 5 floats take 32 and 20 bytes. Both blocks are copied into vectors, which live until
        // the device call returns.
        std::vector<PropertyBlockEntry> entries(static_cast<size_t>(counts.propertyCount));
        std::vector<float> values(static_cast<size_t>(counts.floatCount));
        if (const uint8_t* bytes = WorkerReads::ReadItemBytes(stream, static_cast<uint32_t>(entries.size() * 16), 4))
            memcpy(entries.data(), bytes, entries.size() * 16);
        if (const uint8_t* bytes = WorkerReads::ReadItemBytes(stream, static_cast<uint32_t>(values.size() * 4), 4))
            memcpy(values.data(), bytes, values.size() * 4);
        device.SetMaterialProperties({entries.data(), entries.size(), values.data(), values.size()});
        break;
    }
    case kGfxCmd_CreateGpuProgram:
    {
        // The client is blocked in CreateGpuProgram while this runs, which keeps the source,
        // output and result addresses in the record valid. Once Signal is called they may be gone,
        // so the result is stored and fenced before it and nothing uses them after it.
        const GfxCmdCreateGpuProgram record = WorkerReads::ReadItem<GfxCmdCreateGpuProgram>(stream);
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
        const GfxCmdSetShaders record = WorkerReads::ReadItem<GfxCmdSetShaders>(stream);
        GpuProgram* programs[kShaderTypeCount];
        const ProgramParamList* params[kShaderTypeCount];
        // Stages without values keep a null buffer. The others are read in stage order, just as
        // the client laid them out behind the record.
        const uint8_t* buffers[kShaderTypeCount] = {};
        for (int stage = 0; stage < kShaderTypeCount; ++stage)
        {
            programs[stage] = static_cast<GpuProgram*>(record.programs[stage]);
            params[stage] = static_cast<const ProgramParamList*>(record.params[stage]);
            if (record.bufferSize[stage] >= 1)
                buffers[stage] = WorkerReads::ReadItemBytes(stream, static_cast<uint32_t>(record.bufferSize[stage]), 1);
        }
        threadable.SetShadersThreadable(nullptr, programs, params, buffers);
        break;
    }
    case kGfxCmd_CreateShaderParameters:
    {
        const GfxCmdCreateShaderParameters& record = WorkerReads::ReadItem<GfxCmdCreateShaderParameters>(stream);
        threadable.CreateShaderParameters(static_cast<GpuProgramStageEntry*>(record.entry), record.fogMode);
        // The client waits for this before it reads the new list from the entry, so the signal has
        // to follow the creation.
        Signal();
        break;
    }
    case kGfxCmd_DestroySubProgram:
    {
        device.DestroySubProgram(WorkerReads::ReadPointer<GpuProgramStageEntry*>(stream));
        break;
    }
    case kGfxCmd_SetConstantBufferInfo:
    {
        // Read into a local first: C++ does not fix the order in which arguments are evaluated,
        // and two reads in one call could swap the values. The light index below is handled the
        // same way.
        const int32_t bufferId = WorkerReads::ReadItem<int32_t>(stream);
        device.SetConstantBufferInfo(bufferId, WorkerReads::ReadItem<int32_t>(stream));
        break;
    }
    case kGfxCmd_DisableLights: device.DisableLights(WorkerReads::ReadItem<int32_t>(stream)); break;
    case kGfxCmd_SetLight:
    {
        const int32_t light = WorkerReads::ReadItem<int32_t>(stream);
        device.SetLight(light, WorkerReads::ReadItem<GfxCmdLightRecord>(stream).light);
        break;
    }
    case kGfxCmd_SetAmbient: device.SetAmbient(WorkerReads::ReadItem<GfxVectorRecord>(stream).v); break;
    case kGfxCmd_EnableFog:
    {
        const GfxCmdEnableFog& record = WorkerReads::ReadItem<GfxCmdEnableFog>(stream);
        // The device takes GfxFogParams, whose layout need not match the record, so the fields are
        // copied one at a time, mirroring FogRecord on the client.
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
        // A negative count is treated as zero, since it becomes a size below. Without a job
        // scheduler the group is -1. Space for all records is reserved up front, so adding up to
        // count of them does not move those already stored.
        const int32_t count = std::max(WorkerReads::ReadItem<int32_t>(stream), 0);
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
        const GfxCmdBeginStaticBatching& record = WorkerReads::ReadItem<GfxCmdBeginStaticBatching>(stream);
        device.BeginStaticBatching(record.channels, static_cast<PrimitiveTopology>(record.primitiveType));
        break;
    }
    case kGfxCmd_StaticBatchMesh:
    {
        const GfxCmdStaticBatchMesh& record = WorkerReads::ReadItem<GfxCmdStaticBatchMesh>(stream);
        device.StaticBatchMesh(record.firstVertex, record.vertexCount, record.indices.indices, record.firstIndexByte,
                               record.indexCount);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_EndStaticBatching:
    {
        const GfxCmdEndStaticBatching& record = WorkerReads::ReadItem<GfxCmdEndStaticBatching>(stream);
        // The buffer is looked up through its cell when the command runs, not when it was written.
        // If there is none the device call is left out, but the record is still consumed.
        if (VBO* buffer = WorkerReads::CellBuffer(record.cell))
            device.EndStaticBatching(*buffer, record.matrix, record.transformType, record.channelMask);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_BeginDynamicBatching:
    {
        const GfxCmdBeginDynamicBatching& record = WorkerReads::ReadItem<GfxCmdBeginDynamicBatching>(stream);
        device.BeginDynamicBatching(record.channels, record.availableChannels,
                                    static_cast<uint32_t>(record.maxVertices), static_cast<uint32_t>(record.maxIndices),
                                    static_cast<PrimitiveTopology>(record.primitiveType));
        break;
    }
    case kGfxCmd_DynamicBatchMesh:
    {
        const GfxCmdDynamicBatchMesh& record = WorkerReads::ReadItem<GfxCmdDynamicBatchMesh>(stream);
        device.DynamicBatchMesh(record.matrix, record.vertices, record.firstVertex, record.vertexCount,
                                record.indices.indices, record.firstIndexByte, record.indexCount);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DynamicBatchSprite:
    {
        const GfxCmdDynamicBatchSprite& record = WorkerReads::ReadItem<GfxCmdDynamicBatchSprite>(stream);
        // The view is assembled here from addresses in the record. Vertices and indices are not
        // part of the stream, so they have to stay alive until this command has run.
        SpriteRenderDataView sprite;
        sprite.vertices = reinterpret_cast<const void*>(record.spriteVertices);
        sprite.vertexCount = record.spriteVertexCount;
        sprite.indices = reinterpret_cast<const uint16_t*>(record.spriteIndices);
        sprite.indexCount = record.spriteIndexCount;
        device.DynamicBatchSprite(record.matrix, &sprite, record.color);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_EndDynamicBatching: device.EndDynamicBatching(WorkerReads::ReadItem<int32_t>(stream)); break;
    case kGfxCmd_AddBatchingStats:
    {
        const GfxCmdAddBatchingStats& record = WorkerReads::ReadItem<GfxCmdAddBatchingStats>(stream);
        device.AddBatchingStats(record.batchedTriangles, record.batchedVertices, record.batchedCalls);
        break;
    }
    // The whole family shares one handler, which gets the id to tell the commands apart and reads
    // the payload itself; nothing may be read from the stream before the call. The two groups
    // below work the same way.
    case kGfxCmd_CreateRenderColorSurface:
    case kGfxCmd_CreateRenderDepthSurface:
    case kGfxCmd_DestroyRenderSurface:
    case kGfxCmd_DiscardContents:
    case kGfxCmd_SetRenderTargets:
    case kGfxCmd_SetRenderTargetsWithFlags:
    case kGfxCmd_ResolveColorSurface:
    case kGfxCmd_ResolveDepthIntoTexture:
    case kGfxCmd_SetSurfaceFlags:
        ExecuteRenderTargetCommand(id, stream);
        break;
    case kGfxCmd_UploadTexture2D:
    case kGfxCmd_UploadTextureSubData2D:
    case kGfxCmd_UploadTextureCube:
    case kGfxCmd_UploadTexture3D:
    case kGfxCmd_DeleteTexture:
    case kGfxCmd_ReservedOp110:
    case kGfxCmd_ReservedOp111:
        ExecuteTextureCommand(id, stream);
        break;
    case kGfxCmd_BeginFrame:
    case kGfxCmd_EndFrame:
    case kGfxCmd_PresentFrame:
    case kGfxCmd_HandleInvalidState:
    case kGfxCmd_FinishRendering:
    case kGfxCmd_InsertCPUFence:
    case kGfxCmd_ImmediateVertex:
    case kGfxCmd_ImmediateNormal:
    case kGfxCmd_ImmediateTexCoordAll:
    case kGfxCmd_ImmediateColor:
    case kGfxCmd_ImmediateTexCoord:
    case kGfxCmd_ImmediateBegin:
    case kGfxCmd_ImmediateEnd:
    case kGfxCmd_CaptureScreenshot:
    case kGfxCmd_ReadbackImage:
    case kGfxCmd_GrabIntoRenderTexture:
    case kGfxCmd_ReservedOp143:
    case kGfxCmd_ResetFrameStats:
    case kGfxCmd_BeginFrameStats:
    case kGfxCmd_EndFrameStats:
    case kGfxCmd_GetFrameStats:
    case kGfxCmd_RestoreFrameStats:
    case kGfxCmd_SynchronizeStats:
        ExecuteFrameCommand(id, stream);
        break;
    case kGfxCmd_SetWireframe: device.SetWireframe(WorkerReads::ReadItem<int32_t>(stream) != 0); break;
    case kGfxCmd_Quit:
        // Ends RunCommandsUntilQuit once this command returns, so commands written after it are
        // not run by that loop. The signal lets a waiting client continue.
        m_Quit = true;
        Signal();
        break;
    case kGfxCmd_DisplayList_Call:
    {
        ThreadedDisplayList* list = WorkerReads::ReadPointer<ThreadedDisplayList*>(stream);
        // The patch values follow the call in the calling stream, so they must be read before
        // PushDisplayList makes the list itself the current stream.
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
        // Nothing of the list runs here. The next pass of the calling loop reads its first
        // command, which keeps nested calls from nesting on the machine stack.
        PushDisplayList(list);
        break;
    }
    case kGfxCmd_DisplayList_End: PopDisplayList(); break;
    // The command is named from the client's side: when the client releases the device, this
    // thread acquires it, and the next case is the reverse. The signal comes after the handover,
    // so the client goes on only when the change of owner is complete.
    case kGfxCmd_ReleaseThreadOwnership:
        device.AcquireThreadOwnership();
        SetRenderThreadToCurrent();
        Signal();
        break;
    case kGfxCmd_AcquireThreadOwnership:
        device.ReleaseThreadOwnership();
        Signal();
        break;
    case kGfxCmd_IssuePluginEvent: device.IssuePluginEvent(WorkerReads::ReadItem<int32_t>(stream)); break;
    case kGfxCmd_ReadDeviceCaps:
        LogError("GfxDeviceWorker: the capabilities exchange serves only readers outside this process");
        break;
    case kGfxCmd_DeleteGPUSkinningInfo:
        device.DeleteGPUSkinningInfo(WorkerReads::ReadPointer<GPUSkinningInfo*>(stream));
        stream.ReadReleaseData();
        break;
    case kGfxCmd_SkinOnGPU:
    {
        GPUSkinningInfo* info = WorkerReads::ReadPointer<GPUSkinningInfo*>(stream);
        VBO** cell = WorkerReads::ReadPointer<VBO**>(stream);
        // All three values are read before info is tested, so a null info skips the skinning
        // without leaving bytes behind for the next command. A missing flag byte counts as false.
        const uint8_t* last = WorkerReads::ReadItemBytes(stream, 1, 1);
        if (info != nullptr)
        {
            info->destVBO = WorkerReads::CellBuffer(cell);
            device.SkinOnGPU(info, last != nullptr && *last != 0);
        }
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UpdateSkinSourceData:
    {
        // One read per statement keeps the values in the order they were written: the info, the
        // two source addresses, then the flag byte.
        GPUSkinningInfo* info = WorkerReads::ReadPointer<GPUSkinningInfo*>(stream);
        const void* vertices = WorkerReads::ReadPointer<const void*>(stream);
        const void* influences = WorkerReads::ReadPointer<const void*>(stream);
        const uint8_t* dirty = WorkerReads::ReadItemBytes(stream, 1, 1);
        device.UpdateSkinSourceData(info, vertices, influences, dirty != nullptr && *dirty != 0);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UpdateSkinBonePoses:
    {
        GPUSkinningInfo* info = WorkerReads::ReadPointer<GPUSkinningInfo*>(stream);
        // A negative count becomes zero before it is turned into a size. Each pose is a matrix of
        // 16 floats, or 64 bytes, so 3 bones read 192 bytes.
        const int32_t count = std::max(WorkerReads::ReadItem<int32_t>(stream), 0);
        const float* poses = reinterpret_cast<const float*>(
            WorkerReads::ReadItemBytes(stream, static_cast<uint32_t>(count) * 64, 4));
        device.UpdateSkinBonePoses(info, count, poses);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetStereoTarget: device.SetStereoTarget(WorkerReads::ReadItem<int32_t>(stream)); break;
    case kGfxCmd_SetDisplayTarget:
        device.SetDisplayTarget(WorkerReads::ReadItem<int32_t>(stream));
        break;
    default:
        // Vertex buffer and reserved commands are dispatched by range instead of by name, so this
        // relies on their ids being consecutive. An id in neither range does nothing here.
        if (id >= kGfxCmd_VBO_UpdateVertexData && id <= kGfxCmd_DynVBO_DrawChunk)
            ExecuteVertexBufferCommand(id, stream);
        else if (id >= kGfxCmd_ReservedOp163 && id <= kGfxCmd_ReservedOp179)
            ExecuteReservedCommand(id, stream);
        break;
    }
    // Stored after the command has run, so that an error raised by the next one can name it.
    lastCommandId.store(id);
}
