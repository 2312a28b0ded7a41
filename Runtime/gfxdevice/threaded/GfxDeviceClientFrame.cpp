// The device client's frame: presenting, fences and thread ownership, immediate mode, readback
// and the frame statistics.
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"

// Frames, fences and ownership.

int GfxDeviceClient::GetPresentMode()
{
    // With a render thread the answer is always 1 and the real device is not asked; only the
    // unthreaded client passes the question on.
    return m_Threaded ? 1 : m_RealDevice->GetPresentMode();
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (!m_Serialize)
        return m_RealDevice->BeginFrame();
    // A present left outstanding by PresentFrameWithInfo is waited for once, before the new
    // frame's first command is written, so this thread cannot run frames ahead of the presenting.
    // Clearing the flag keeps a later BeginFrame from waiting again for the same present.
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
    // The old flag is read before it is set because the record's first field depends on it: two
    // presents with no BeginFrame between them carry 1 and then 0, matching the single wait
    // BeginFrame will make.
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

// Returns true at once while the device is valid. Otherwise the open frame is closed, the device
// is asked to recover under thread ownership, and the frame is reopened only if that worked.
bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    if (m_Renderer == kGfxRendererOpenGLES20 || m_Renderer == 10)
        MarkAllVBOsLost();
    // Saved first because EndFrame clears m_InsideFrame. The frame is closed before ownership is
    // taken, while its command can still go through the stream.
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

// The new count is the fence: with m_FenceCount at 7, GetNextCPUFence announces 8 and this call
// then returns 8. Submitting at once lets the render thread reach the fence without waiting for
// later commands.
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
    // The signed difference keeps the test right when the counter wraps. With a count of 7, fence
    // 8 gives 1 and is refused because it was not inserted yet, while fence 7 gives 0 and is
    // waited for. With a count of 2, fence 0xFFFFFFFF gives -3 and still counts as earlier.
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
    // Calls nest: only the outermost one hands the device over, and each needs its own
    // ReleaseThreadOwnership.
    if (m_OwnershipDepth++ != 0)
        return;
    // Written to the bottom level's stream, not the current one, because the render thread does
    // not read a recording. The wait holds this thread until the worker answers, so that both do
    // not use the real device at the same time.
    ThreadedStreamBuffer& main = m_Levels[0].stream;
    main.WriteValueType<int32_t>(kGfxCmd_AcquireThreadOwnership, 4);
    main.WriteSubmitData();
    if (m_Worker != nullptr && m_Worker->HasThread())
        m_Worker->WaitForSignal();
    m_RealDevice->AcquireThreadOwnership();
    SetRenderThreadToCurrent();
    // Outside a recording, calls now go straight to the real device. Inside one they must still be
    // written, or the list would lack them.
    m_Serialize = m_RecordingDepth != 0;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded || m_OwnershipDepth == 0)
        return;
    if (--m_OwnershipDepth > 0)
        return;
    // This thread lets go of the device and goes back to writing commands before the worker is
    // told to take over. The other order would let both threads use the device for a moment.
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
    // Each vertex is submitted, while the normal, colour and texture coordinate calls only write;
    // their commands go along with the next submit, such as that of the following vertex.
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
    // The record carries the addresses of this local and of the caller's buffer, so the call has
    // to block until the answer is in; a plain Submit would leave the worker writing to a finished
    // stack frame.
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
    // Time spent waiting to write is not this thread's own work and is taken off: a frame time of
    // 16 with 3 spent waiting becomes 13. BeginFrameStats restarts that wait count.
    m_LiveStats.frameTime -= static_cast<float>(m_CurrentStream->GetWriteWaitTime());
    WriteCommand(kGfxCmd_EndFrameStats);
}

const GfxDeviceStats& GfxDeviceClient::GetFrameStats()
{
    // Copies the live counters into the reported set; RestoreFrameStats copies the other way. The
    // real device's return value is not used, since callers get the client's own set.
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
    // Plain assignment, so a repeated sync replaces the figures and does not add them up. Fields
    // the client counts itself, such as shadowCasters and frameTime, are left alone. A new draw
    // counter must be listed here to reach m_LiveStats.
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
        // Takes the figures the worker already holds and only then queues the next
        // synchronisation, so the draw group can lag behind the client's own counters.
        GfxDeviceStats last;
        m_Worker->GetLastFrameStats(last);
        CopyRenderThreadGroup(m_LiveStats, last);
        WriteCommand(kGfxCmd_SynchronizeStats);
        return;
    }
    CopyRenderThreadGroup(m_LiveStats, m_RealDevice->GetLiveFrameStats());
}
