// The worker's frame commands: presenting, fences, immediate mode, readback and statistics.
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/WorkerReads.h"

// Performs one frame-level command on the real device, reading its operands in the order they sit
// in the stream. Where a caller waits for a result, the case writes it through a pointer carried
// in the command and only then calls Signal(). Records bound by reference are used up before
// ReadReleaseData().
void GfxDeviceWorker::ExecuteFrameCommand(int id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmd_BeginFrame: device.BeginFrame(); break;
    case kGfxCmd_EndFrame: device.EndFrame(); break;
    case kGfxCmd_PresentFrame:
    {
        // Copied rather than referenced, because signalWhenPresented is still needed after the
        // optional second read.
        const GfxCmdPresentFrame record = WorkerReads::ReadItem<GfxCmdPresentFrame>(stream);
        // GfxPresentInfo is read only when hasInfo is nonzero; reading it otherwise would consume
        // bytes of the next command.
        if (record.hasInfo != 0)
            device.PresentFrameWithInfo(&WorkerReads::ReadItem<GfxPresentInfo>(stream));
        else
            device.PresentFrame();
        // Raised after the present call returns, on event semaphore 0, so it cannot wake a thread
        // blocked in WaitForSignal().
        if (record.signalWhenPresented != 0)
            SignalEvent(0);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_HandleInvalidState:
    {
        // Points at the waiting caller's variable, so it must not be touched once Signal() has let
        // that caller go on.
        bool* result = WorkerReads::ReadPointer<bool*>(stream);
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
        // Pairs with the acquire load in GetExecutedFences(): a thread that reads 5 also sees the
        // effects of all the work done here before the fifth fence.
        m_ExecutedFences.fetch_add(1, std::memory_order_release);
        break;
    case kGfxCmd_ImmediateVertex:
    case kGfxCmd_ImmediateNormal:
    case kGfxCmd_ImmediateTexCoordAll:
    {
        const GfxVector3Record& v = WorkerReads::ReadItem<GfxVector3Record>(stream);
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
        const GfxVectorRecord& c = WorkerReads::ReadItem<GfxVectorRecord>(stream);
        device.ImmediateColor(c.v[0], c.v[1], c.v[2], c.v[3]);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ImmediateTexCoord:
    {
        const GfxCmdImmediateTexCoord& t = WorkerReads::ReadItem<GfxCmdImmediateTexCoord>(stream);
        device.ImmediateTexCoord(t.unit, t.x, t.y, t.z);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ImmediateBegin:
        device.ImmediateBegin(static_cast<PrimitiveTopology>(WorkerReads::ReadItem<int32_t>(stream)));
        break;
    case kGfxCmd_ImmediateEnd:
        device.ImmediateEnd();
        stream.ReadReleaseData();
        break;
    case kGfxCmd_CaptureScreenshot:
    {
        // The success flag and the pixels both go to memory the record points to, so both must be
        // complete before Signal().
        const GfxCmdCaptureScreenshot r = WorkerReads::ReadItem<GfxCmdCaptureScreenshot>(stream);
        *r.success = device.CaptureScreenshot(r.left, r.bottom, r.width, r.height, r.rgba32) ? 1 : 0;
        stream.ReadReleaseData();
        Signal();
        break;
    }
    case kGfxCmd_ReadbackImage:
    {
        const GfxCmdReadbackImage r = WorkerReads::ReadItem<GfxCmdReadbackImage>(stream);
        *r.success = device.ReadbackImage(*static_cast<ImageReference*>(r.image), r.left, r.bottom, r.width,
                                          r.height, r.destX, r.destY)
                         ? 1
                         : 0;
        Signal();
        break;
    }
    case kGfxCmd_GrabIntoRenderTexture:
    {
        const GfxCmdGrabIntoRenderTexture& r = WorkerReads::ReadItem<GfxCmdGrabIntoRenderTexture>(stream);
        device.GrabIntoRenderTexture(WorkerReads::RealSurface(r.color), WorkerReads::RealSurface(r.depth), r.x, r.y,
                                     r.width, r.height);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ReservedOp143:
        device.ReservedOp143(WorkerReads::ReadItem<uint64_t>(stream));
        Signal();
        break;
    case kGfxCmd_ResetFrameStats: device.ResetFrameStats(); break;
    case kGfxCmd_BeginFrameStats:
        device.BeginFrameStats();
        // Restarts the wait total so that kGfxCmd_EndFrameStats subtracts only waiting since this
        // point.
        stream.ResetReadWaitTime();
        break;
    case kGfxCmd_EndFrameStats:
        device.EndFrameStats();
        // Takes out time spent waiting for commands: a frameTime of 16 with 6 waited becomes 10.
        // It follows EndFrameStats() to adjust the value that call leaves.
        device.GetLiveFrameStats().frameTime -= static_cast<float>(stream.GetReadWaitTime());
        break;
    case kGfxCmd_GetFrameStats: device.GetFrameStats(); break;
    case kGfxCmd_RestoreFrameStats: device.RestoreFrameStats(); break;
    case kGfxCmd_SynchronizeStats:
    {
        // The lock guards the whole structure copy, as m_LastFrameStats is shared with threads
        // asking for statistics.
        ScopedLock<Mutex> lock(m_StatsMutex);
        m_LastFrameStats = device.GetLiveFrameStats();
        break;
    }
    // An id without a case reads nothing, so any operands it had would be taken for the next
    // command.
    default: break;
    }
}
