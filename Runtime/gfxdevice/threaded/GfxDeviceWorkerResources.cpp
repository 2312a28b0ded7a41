// The worker's buffer and texture commands: skinning, vertex buffers and texture uploads.
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/WorkerReads.h"

// Maps stream 0 of the mesh's vertex buffer and skins into it, in a job or at once. If the mesh is
// skipped, its skinning buffer is released here. Otherwise that falls to ExecuteEndSkinning, which
// also unmaps the stream.
void GfxDeviceWorker::ExecuteSkinMesh(ThreadedStreamBuffer& stream)
{
    const SkinMeshInfo& recorded = WorkerReads::ReadItem<SkinMeshInfo>(stream);
    VBO** cell = WorkerReads::ReadPointer<VBO**>(stream);
    // Growing the table would move records that queued jobs are reading and writing.
    const bool fits = m_SkinRecords.size() < m_SkinRecords.capacity();
    // The record is copied before ReadReleaseData because recorded may refer to stream memory. The
    // copy also has to outlive this command, since a job works on it later.
    SkinMeshInfo copy = recorded;
    stream.ReadReleaseData();
    if (!fits)
    {
        LogError("SkinMesh: more meshes than BeginSkinning reserved; the mesh is skipped");
        ReleaseSkinningBuffer(copy);
        return;
    }
    // A missing buffer or a failed map leaves before either table is touched, so
    // ExecuteEndSkinning does not unmap a stream that was never mapped.
    VBO* buffer = WorkerReads::CellBuffer(cell);
    MappedVertexStream mapped;
    if (buffer == nullptr || !buffer->MapVertexStream(mapped, 0))
    {
        ReleaseSkinningBuffer(copy);
        return;
    }
    // The output address must be set before the record goes into the table, because the job works
    // from the table's entry and not from this local.
    copy.outVertices = mapped.buffer;
    m_SkinRecords.push_back(copy);
    m_SkinnedBuffers.push_back(buffer);
    JobScheduler* scheduler = GetJobScheduler();
    // Meshes below the threshold, and all meshes when there is no scheduler, are skinned on this
    // thread. The job gets the address of the table entry, which stays put because the capacity
    // check above rules out a reallocation by push_back.
    if (scheduler != nullptr && copy.vertexCount >= kSkinOnWorkersMinVertexCount)
        scheduler->SubmitJob(m_SkinJobGroup, SkinMeshJob, &m_SkinRecords.back(), nullptr);
    else
        SkinMeshJob(&m_SkinRecords.back());
}

// Finishes what the ExecuteSkinMesh calls began, leaving both tables empty for the next batch. The
// order matters: wait for the jobs, then release their buffers, then unmap the streams.
void GfxDeviceWorker::ExecuteEndSkinning()
{
    // Jobs read the records and write into mapped memory, so nothing below may run while one is
    // active. Without a scheduler there is nothing to wait for, as the meshes were skinned inline.
    if (JobScheduler* scheduler = GetJobScheduler())
        scheduler->WaitForGroup(m_SkinJobGroup);
    for (SkinMeshInfo& record : m_SkinRecords)
        ReleaseSkinningBuffer(record);
    m_SkinRecords.clear();
    for (VBO* buffer : m_SkinnedBuffers)
        buffer->UnmapVertexStream(0);
    m_SkinnedBuffers.clear();
}

// Buffers are named by the address of a cell holding the real VBO pointer, so commands can refer
// to a buffer before the worker has created it. Commands for a cell without a buffer still read
// all their operands and skip just the device work.
void GfxDeviceWorker::ExecuteVertexBufferCommand(int id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmd_VBO_Constructor:
    {
        VBO** cell = WorkerReads::ReadPointer<VBO**>(stream);
        // The release store publishes the pointer after CreateVBO has finished, so a thread that
        // loads it with acquire ordering sees the complete object.
        reinterpret_cast<std::atomic<VBO*>*>(cell)->store(device.CreateVBO(), std::memory_order_release);
        break;
    }
    case kGfxCmd_VBO_Destructor:
    {
        VBO** cell = WorkerReads::ReadPointer<VBO**>(stream);
        if (VBO* buffer = WorkerReads::CellBuffer(cell))
            device.DeleteVBO(buffer);
        // The cell is freed even if it holds no buffer, so this must be the last command that
        // names it.
        FreeThreadedVBOCell(cell);
        break;
    }
    case kGfxCmd_VBO_UpdateVertexData:
    {
        VBO** cell = WorkerReads::ReadPointer<VBO**>(stream);
        VertexBufferData data = WorkerReads::ReadItem<VertexBufferData>(stream);
        // The recorded pointer serves as a marker here: non-null means that vertex bytes follow in
        // the stream. It is then replaced by the address of those bytes, which is why data is a
        // copy.
        if (data.buffer != nullptr)
            data.buffer = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(data.bufferSize)));
        if (VBO* buffer = WorkerReads::CellBuffer(cell))
            buffer->UpdateVertexData(data);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_VBO_UpdateIndexData:
    {
        VBO** cell = WorkerReads::ReadPointer<VBO**>(stream);
        const int32_t count = WorkerReads::ReadItem<int32_t>(stream);
        WorkerReads::ReadItem<int32_t>(stream); // the record's upper count word: counts stay below 2^31 here
        // Indices are 16 bits wide, so 300 of them take 600 bytes. They are read before the cell
        // is checked, which keeps the stream in step when there is no buffer.
        const void* indices = ReadBufferData(stream, static_cast<uint32_t>(count) * 2);
        IndexBufferData data{static_cast<const uint16_t*>(indices), static_cast<uint64_t>(count)};
        if (VBO* buffer = WorkerReads::CellBuffer(cell))
            buffer->UpdateIndexData(data);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_VBO_Draw:
    {
        const GfxCmdVBODraw& draw = WorkerReads::ReadItem<GfxCmdVBODraw>(stream);
        if (VBO* buffer = WorkerReads::CellBuffer(draw.cell))
            buffer->DrawVBO(draw.channels, draw.arguments[0], draw.arguments[1],
                            static_cast<PrimitiveTopology>(draw.arguments[2]), draw.arguments[3], draw.arguments[4]);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_VBO_DrawCustomIndexed:
    {
        const GfxCmdVBODrawCustomIndexed draw = WorkerReads::ReadItem<GfxCmdVBODrawCustomIndexed>(stream);
        // The index bytes are gathered in the scratch buffer so that the draw call gets them as
        // one block: 36 indices make 72 bytes.
        m_Scratch.resize(static_cast<size_t>(draw.indexCount) * 2);
        stream.ReadStreamingData(m_Scratch.data(), static_cast<uint32_t>(draw.indexCount) * 2, 4,
                                 kGfxStreamChunkSize);
        if (VBO* buffer = WorkerReads::CellBuffer(draw.cell))
            buffer->DrawCustomIndexed(draw.channels, reinterpret_cast<const uint16_t*>(m_Scratch.data()),
                                      draw.indexCount, static_cast<PrimitiveTopology>(draw.arguments[0]),
                                      draw.arguments[1], draw.arguments[2], draw.arguments[3]);
        break;
    }
    case kGfxCmd_VBO_Recreate:
        if (VBO* buffer = WorkerReads::CellBuffer(WorkerReads::ReadPointer<VBO**>(stream)))
            buffer->Recreate();
        break;
    case kGfxCmd_VBO_UnmapVertexStream:
    {
        // In this command the release comes ahead of the record instead of at the end. The reads
        // have to keep this order.
        stream.ReadReleaseData();
        const GfxCmdVBOStreamValue record = WorkerReads::ReadItem<GfxCmdVBOStreamValue>(stream);
        VBO* buffer = WorkerReads::CellBuffer(record.cell);
        const uint32_t size = static_cast<uint32_t>(record.value);
        MappedVertexStream mapped;
        // The vertex bytes are in the stream whether or not they can be used. The two failing
        // branches read the same size with a null target, so the next command is still found where
        // it begins.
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
            // The real stream is mapped just for this copy. If mapping succeeds but gives a null
            // address, the bytes go nowhere and the unmap is skipped.
            stream.ReadStreamingData(mapped.buffer, size, 4, kGfxStreamChunkSize);
            if (mapped.buffer != nullptr)
                buffer->UnmapVertexStream(static_cast<unsigned>(record.stream));
        }
        break;
    }
    case kGfxCmd_VBO_SetVertexStreamMode:
    {
        const GfxCmdVBOStreamValue& record = WorkerReads::ReadItem<GfxCmdVBOStreamValue>(stream);
        if (VBO* buffer = WorkerReads::CellBuffer(record.cell))
            buffer->SetVertexStreamMode(static_cast<unsigned>(record.stream), record.value);
        break;
    }
    case kGfxCmd_VBO_SetIndicesDynamic:
    {
        // This command reuses the stream-and-value record: its stream field carries the on/off
        // setting, and value is not read.
        const GfxCmdVBOStreamValue& record = WorkerReads::ReadItem<GfxCmdVBOStreamValue>(stream);
        if (VBO* buffer = WorkerReads::CellBuffer(record.cell))
            buffer->SetIndicesDynamic(record.stream != 0);
        break;
    }
    case kGfxCmd_VBO_SpareSlot20:
        if (VBO* buffer = WorkerReads::CellBuffer(WorkerReads::ReadPointer<VBO**>(stream)))
            buffer->SpareSlot20();
        break;
    case kGfxCmd_DynVBO_Chunk:
    {
        // Takes a chunk from the dynamic buffer, fills it from the stream and hands it back with
        // the same counts. kGfxCmd_DynVBO_DrawChunk draws in a separate command that carries just
        // the channel bindings.
        const GfxCmdDynamicChunk chunk = WorkerReads::ReadItem<GfxCmdDynamicChunk>(stream);
        DynamicVBO& dynamic = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        const bool got = dynamic.GetChunk(static_cast<uint32_t>(chunk.channelMask),
                                          static_cast<uint32_t>(chunk.vertexCount),
                                          static_cast<uint32_t>(chunk.indexCount),
                                          static_cast<DynamicVBO::DrawMode>(chunk.renderMode), &vertices,
                                          &indices);
        // Whatever GetChunk left in the pointers after a failure is discarded, so the reads below
        // consume the data without writing through them.
        if (!got)
            vertices = indices = nullptr;
        // The size is count times stride: 4 vertices of 24 bytes give 96.
        stream.ReadStreamingData(vertices, static_cast<uint32_t>(chunk.vertexCount * chunk.stride), 4,
                                 kGfxStreamChunkSize);
        // Index data is present just when the count is positive, so a chunk without indices must
        // not attempt this read.
        if (chunk.indexCount > 0)
            stream.ReadStreamingData(indices, static_cast<uint32_t>(chunk.indexCount) * 2, 4, kGfxStreamChunkSize);
        if (got)
            dynamic.ReleaseChunk(static_cast<uint32_t>(chunk.vertexCount), static_cast<uint32_t>(chunk.indexCount));
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DynVBO_DrawChunk:
        device.GetDynamicVBO().DrawChunk(WorkerReads::ReadItem<ChannelBindings>(stream));
        stream.ReadReleaseData();
        break;
    default: break;
    }
}

// The upload records are copied out of the stream because their fields are still needed after
// ReadBufferData has read further. The data pointer is used before ReadReleaseData and not kept
// here.
void GfxDeviceWorker::ExecuteTextureCommand(int id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmd_UploadTexture2D:
    {
        const GfxCmdUploadTexture2D r = WorkerReads::ReadItem<GfxCmdUploadTexture2D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        device.UploadTexture2D(static_cast<TextureID>(r.textureId), r.dimension, data, r.dataSize, r.width, r.height,
                               r.format, r.mipCount, r.uploadFlags, r.masterTextureLimit, r.usageMode, r.colorSpace,
                               0);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UploadTextureSubData2D:
    {
        const GfxCmdUploadTextureSubData2D r = WorkerReads::ReadItem<GfxCmdUploadTextureSubData2D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        device.UploadTextureSubData2D(static_cast<TextureID>(r.textureId), data, r.dataSize, r.mipLevel, r.x, r.y,
                                      r.width, r.height, r.format, r.colorSpace);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UploadTextureCube:
    {
        const GfxCmdUploadTextureCube r = WorkerReads::ReadItem<GfxCmdUploadTextureCube>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        // The size of one face travels beside the total size, so the device need not derive it
        // from the format and mip count.
        device.UploadTextureCube(static_cast<TextureID>(r.textureId), data, r.dataSize, r.faceDataSize, r.size,
                                 r.format, r.mipCount, r.uploadFlags, r.colorSpace);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_UploadTexture3D:
    {
        const GfxCmdUploadTexture3D r = WorkerReads::ReadItem<GfxCmdUploadTexture3D>(stream);
        const uint8_t* data = static_cast<const uint8_t*>(ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)));
        device.UploadTexture3D(static_cast<TextureID>(r.textureId), data, r.dataSize, r.width, r.height, r.depth,
                               r.format, r.mipCount, r.uploadFlags);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DeleteTexture:
        device.DeleteTexture(static_cast<TextureID>(WorkerReads::ReadItem<uint64_t>(stream)));
        break;
    case kGfxCmd_ReservedOp110:
    {
        const GfxCmdReservedOp110 r = WorkerReads::ReadItem<GfxCmdReservedOp110>(stream);
        // The results go back through the record's reply pointer. Both values are written before
        // Signal, so a caller that waits for the signal reads a complete pair, and its reply
        // memory must stay valid until then.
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
        const GfxCmdReservedOp111 r = WorkerReads::ReadItem<GfxCmdReservedOp111>(stream);
        // A size of zero means that no payload was recorded: nothing is read, and the device gets
        // a null pointer.
        const void* data = r.dataSize != 0 ? ReadBufferData(stream, static_cast<uint32_t>(r.dataSize)) : nullptr;
        device.ReservedOp111(r.value, r.arguments[0], r.arguments[1], r.arguments[2], data, r.dataSize, r.last);
        stream.ReadReleaseData();
        break;
    }
    default: break;
    }
}
