// The device client's buffers and textures: texture uploads, vertex buffers, skinning and batching,
// and the native handles that need the context on this thread.
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

#include <algorithm>

#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/threaded/ClientMatrices.h"
#include "Runtime/gfxdevice/threaded/ThreadedVertexBuffers.h"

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
    // The flag is stored as one byte followed by three zero bytes, which together fill four bytes
    // ahead of colorSpace.
    WriteRecord(GfxCmdSetTextureParams{texture, dimension, filter, wrap, anisoLevel,
                                       static_cast<uint8_t>(hasMipMap), {0, 0, 0}, colorSpace});
    Submit();
}

void GfxDeviceClient::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    // The masks are updated before the mode is checked, so this client's own record of texture
    // generation stays current on the direct path as well as the queued one.
    UpdateTexGenMasks(unit, texGen);
    if (!m_Serialize)
        return m_RealDevice->SetTextureTransform(unit, dimension, texGen, identity, matrix);
    GfxCmdSetTextureTransform record{unit, dimension, texGen, identity ? 1 : 0, {}};
    // The matrix is copied into the record even when identity is true, so the caller may reuse its
    // array after the call but has to supply 16 floats either way.
    ClientMatrices::Copy(record.matrix, matrix);
    WriteCommand(kGfxCmd_SetTextureTransform);
    WriteRecord(record);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    if (!m_Serialize)
        return m_RealDevice->SetTextureName(texture, name);
    // The length counts the terminating zero, so "abc" is sent as 4 bytes and the reader gets a
    // complete C string. The name must not be null on this path, because strlen reads it.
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
    // Both counts come before the two arrays, since the reader needs them to find where the
    // entries end and the values begin. The arrays themselves are written as raw bytes: 5 values
    // take 20 bytes.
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
    // The recording is marked as failed before the upload is written, as in the other uploads
    // below. Unlike the calls that return a reply, an upload is still put in the stream
    // afterwards.
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_UploadTexture2D);
    WriteRecord(GfxCmdUploadTexture2D{texture, dimension, dataSize, width, height, format, mipCount, uploadFlags,
                                      masterTextureLimit, usageMode, colorSpace});
    // The pixel data follows the record, whose dataSize tells the reader how many bytes to expect.
    // The two must stay equal, or the commands after this one would be read from the wrong place.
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
    // The same dataSize goes into the record and sets the length of the data behind it. The
    // position and extent in the record say which part of the mip level the bytes cover.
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
    // faceDataSize travels beside the total size, so the reader can step from one face to the next
    // within a single block of data.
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
    // Deletion takes its place in the stream behind commands already written, so earlier uses of
    // the texture are read before it goes.
    WriteCommand(kGfxCmd_DeleteTexture);
    WriteRecord<uint64_t>(texture);
}

// Needs an answer from the real device, so the queued path blocks. While a list is being recorded
// there is nobody to answer, and the caller gets the default pair {1, 1}.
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
    // The record holds the address of the local reply array. Returning before the command has run
    // would leave that address pointing at a dead stack frame, so the submit below has to be the
    // waiting one.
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
    // Null data is recorded with a size of 0, whatever dataSize says. A call with null data and
    // dataSize 64 therefore writes 0 and no payload, which agrees with the test below.
    WriteRecord(GfxCmdReservedOp111{handle, {a, b, c}, data != nullptr ? dataSize : 0, value, 0});
    if (data != nullptr && dataSize != 0)
        WriteBufferData(data, static_cast<uint32_t>(dataSize));
}

// Vertex buffers.

VBO* GfxDeviceClient::CreateVBO()
{
    // The caller gets a ThreadedVBO on both paths, never the real device's buffer. Methods here
    // rely on that when they cast a VBO back to ThreadedVBO.
    ThreadedVBO* vbo = new ThreadedVBO(*this);
    AddVBOToList(vbo);
    return vbo;
}

void GfxDeviceClient::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // The buffer leaves the list before it is destroyed, so the list never holds a pointer to
    // freed memory.
    RemoveVBOFromList(vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceClient::GetDynamicVBO()
{
    // The client's own dynamic buffer is preferred when there is one; otherwise the real device's
    // buffer is handed out directly.
    if (m_DynamicVBO != nullptr)
        return *m_DynamicVBO;
    return m_RealDevice->GetDynamicVBO();
}

// Skinning and batching: these follow the render thread, not recording.

void GfxDeviceClient::BeginSkinning(int maxSkinCount)
{
    // The command is written only with a render thread, but the base class call below runs in both
    // modes. The real device is not called directly here.
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_BeginSkinning);
        WriteRecord<int32_t>(maxSkinCount);
    }
    GfxDevice::BeginSkinning(maxSkinCount);
}

// Queues the skinning when the result goes only into a buffer. True then means queued, not
// finished, so the source data behind skin has to outlive this call.
bool GfxDeviceClient::SkinMesh(const SkinMeshInfo& skin, VBO* destination)
{
    // The base class does the work when there is no render thread, when the caller wants vertices
    // in its own memory, or when there is no destination buffer.
    if (!m_Threaded || skin.outVertices != nullptr || destination == nullptr)
        return GfxDevice::SkinMesh(skin, destination);
    WriteCommand(kGfxCmd_SkinMesh);
    WriteRecord(skin);
    // What is sent is the cell that refers to the real buffer, not the ThreadedVBO, so the command
    // does not depend on this thread's wrapper.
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
    // The record holds the index pointer, not the indices. The caller's index array must stay in
    // place until the render thread has read it.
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
        // The direct path needs the real buffer now, and without one nothing is forwarded. The
        // threaded path sends the cell instead and leaves the lookup to the reader.
        if (VBO* real = threaded.GetRealBuffer())
            m_RealDevice->EndStaticBatching(*real, matrix, transformType, channelMask);
        return;
    }
    GfxCmdEndStaticBatching record{threaded.GetRealBufferCell(), {}, transformType, channelMask};
    // The matrix is copied into the record, so the caller's array is free for reuse once the
    // method returns.
    ClientMatrices::Copy(record.matrix, matrix);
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
    // Zero-initialising the record gives fields that are not assigned below a known value before
    // it goes into the stream.
    GfxCmdDynamicBatchMesh record{};
    ClientMatrices::Copy(record.matrix, matrix);
    // Only the matrix is taken by content through the explicit copy above. The indices go by
    // pointer, so their memory has to outlive the queued command.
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
    ClientMatrices::Copy(record.matrix, matrix);
    // A null sprite leaves both addresses and both counts at 0 from the initialiser, so the
    // command is still sent but describes no geometry.
    if (sprite != nullptr)
    {
        // Addresses are stored as 64-bit integers, and the vertices and indices behind them are
        // not copied. The sprite's arrays must therefore remain valid until the command has been
        // read, though the view object itself need not.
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
    // The real record is created by a direct call in both modes, then wrapped in a proxy that
    // belongs to this thread. A null from the real device is passed on as null, with no proxy
    // made.
    GPUSkinningInfo* real = m_RealDevice->CreateGPUSkinningInfo();
    return real != nullptr ? new ClientGPUSkinningInfo(real) : nullptr;
}

// Copies the four layout fields from the proxy to the real record, and only when one of them
// differs. An unchanged mesh costs four comparisons. If vertexCount goes from 100 to 200, the next
// call waits once and copies, and later calls find both sides equal again. destVBO is not covered
// here; SkinOnGPU deals with it.
void GfxDeviceClient::SyncSkinningInfo(ClientGPUSkinningInfo& proxy)
{
    GPUSkinningInfo& real = *proxy.realInfo;
    if (real.vertexCount == proxy.vertexCount && real.channelMask == proxy.channelMask &&
        real.stride == proxy.stride && real.bonesPerVertex == proxy.bonesPerVertex)
        return;
    // The render thread may be reading the real record: let it finish everything sent so far.
    if (m_Threaded)
        WaitOnCPUFence(InsertCPUFence());
    // These writes must come after the wait, since commands sent earlier carry a pointer to this
    // same record and would otherwise see it change while they run.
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
        // The real record is deleted by command, behind earlier commands that still point to it.
        WritePointer(proxy->realInfo);
        Submit();
    }
    else
    {
        m_RealDevice->DeleteGPUSkinningInfo(proxy->realInfo);
    }
    // The proxy can go at once in both modes, because the stream carries only the real record's
    // address and never the proxy's.
    delete proxy;
}

void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    ClientGPUSkinningInfo* proxy = static_cast<ClientGPUSkinningInfo*>(info);
    // The real record is brought up to date first, because both paths below hand over that record
    // and not the proxy. The proxy must not be null, as it is dereferenced here.
    SyncSkinningInfo(*proxy);
    ThreadedVBO* destination = static_cast<ThreadedVBO*>(proxy->destVBO);
    if (m_Threaded)
    {
        WriteCommand(kGfxCmd_SkinOnGPU);
        WritePointer(proxy->realInfo);
        // A missing destination is sent as a null pointer, so the command has the same length with
        // or without one.
        WritePointer(destination != nullptr ? destination->GetRealBufferCell() : nullptr);
        // The flag is written as exactly one byte, 0 or 1, with an alignment of 1, so the layout
        // does not rest on how bool is stored.
        const uint8_t last = lastThisFrame ? 1 : 0;
        WriteBytes(&last, 1, 1);
        Submit();
        return;
    }
    // The destination is set on the real record only in this direct path. In the threaded one the
    // cell goes into the command, which avoids writing to a record the render thread may be
    // reading.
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
    // Both source arrays go by address, which spares a copy of the mesh but makes the wait at the
    // end necessary. Once the method returns, the caller may change or free them.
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
    // The matrices go into the stream by content at 64 bytes a bone, that is 16 floats: 30 bones
    // take 1920 bytes. A negative count is clamped to a payload of 0 bytes. With the data in the
    // stream, no fence is needed here, unlike in UpdateSkinSourceData.
    WriteBytes(boneMatrices, static_cast<uint32_t>(std::max(boneCount, 0)) * 64, 4);
    Submit();
}

// Calls that need the context on this thread.

void* GfxDeviceClient::CreateNativeTextureRecord(void* nativeTexture)
{
    // The real device is called directly from this thread, so ownership is taken first and given
    // back afterwards. Every path between the two calls must reach the release.
    AcquireThreadOwnership();
    void* record = m_RealDevice->CreateNativeTextureRecord(nativeTexture);
    ReleaseThreadOwnership();
    return record;
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, void* record)
{
    AcquireThreadOwnership();
    // Registration has no result to keep, but it still has to sit between acquire and release like
    // the calls that return one.
    m_RealDevice->RegisterNativeTexture(texture, record);
    ReleaseThreadOwnership();
}

void* GfxDeviceClient::GetNativeGfxDevice()
{
    AcquireThreadOwnership();
    // The result is held in a local so that ownership is given back before the method returns.
    void* native = m_RealDevice->GetNativeGfxDevice();
    ReleaseThreadOwnership();
    return native;
}

void* GfxDeviceClient::GetNativeTexture(TextureID texture)
{
    AcquireThreadOwnership();
    // The lookup asks the real device at once instead of queueing a command, so the caller has the
    // native pointer on return.
    void* native = m_RealDevice->GetNativeTexture(texture);
    ReleaseThreadOwnership();
    return native;
}

uint32_t GfxDeviceClient::GetNativeTextureID(TextureID texture)
{
    AcquireThreadOwnership();
    // This follows the same bracket as GetNativeTexture but yields a 32-bit number instead of a
    // pointer.
    const uint32_t native = m_RealDevice->GetNativeTextureID(texture);
    ReleaseThreadOwnership();
    return native;
}
