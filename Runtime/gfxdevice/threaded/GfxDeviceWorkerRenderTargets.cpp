// The worker's render surface and target commands.
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"

#include <algorithm>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/WorkerReads.h"

namespace
{
// The back buffer stands in when the client record yields no valid real surface. The caller picks
// which one, so a colour slot falls back to the back buffer's colour surface and the depth slot to
// its depth surface.
RenderSurfaceHandle RealSurfaceOrBackBuffer(const void* clientRecord, RenderSurfaceHandle backBuffer)
{
    const RenderSurfaceHandle real = WorkerReads::RealSurface(clientRecord);
    return real.IsValid() ? real : backBuffer;
}
} // namespace

// Operands must be read in the order they lie in the stream, because nothing but the reads moves
// the position to the next command. An id with no case here reads nothing.
void GfxDeviceWorker::ExecuteRenderTargetCommand(int id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmd_CreateRenderColorSurface:
    {
        // The client names the surface by this record. The worker fills in realSurface here, so a
        // later command in the stream that carries the same pointer finds the device's handle.
        ClientRenderSurface* record = WorkerReads::ReadPointer<ClientRenderSurface*>(stream);
        const GfxCmdCreateRenderColorSurface& a = WorkerReads::ReadItem<GfxCmdCreateRenderColorSurface>(stream);
        record->realSurface = device.CreateRenderColorSurface(static_cast<TextureID>(a.textureId), a.width, a.height,
                                                              a.samples, a.dimension, a.format, a.flags)
                                  .object;
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_CreateRenderDepthSurface:
    {
        ClientRenderSurface* record = WorkerReads::ReadPointer<ClientRenderSurface*>(stream);
        const GfxCmdCreateRenderDepthSurface& a = WorkerReads::ReadItem<GfxCmdCreateRenderDepthSurface>(stream);
        record->realSurface = device.CreateRenderDepthSurface(static_cast<TextureID>(a.textureId), a.width, a.height,
                                                              a.samples, a.dimension, a.depthFormat, a.flags)
                                  .object;
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_DestroyRenderSurface:
    {
        // The worker deletes the client record, so no later command may carry this pointer. A null
        // record skips the destruction but still reaches ReadReleaseData, and a record whose
        // surface is not valid is deleted without a device call.
        ClientRenderSurface* record = WorkerReads::ReadPointer<ClientRenderSurface*>(stream);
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
        RenderSurfaceHandle real = WorkerReads::RealSurface(WorkerReads::ReadPointer<void*>(stream));
        device.DiscardContents(real);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetRenderTargets:
    case kGfxCmd_SetRenderTargetsWithFlags:
    {
        const GfxCmdSetRenderTargets record = WorkerReads::ReadItem<GfxCmdSetRenderTargets>(stream);
        // The flags word follows the record for the WithFlags command alone. Reading it for the
        // plain command would eat the first four bytes of whatever comes next.
        const uint32_t flags = id == kGfxCmd_SetRenderTargetsWithFlags ? WorkerReads::ReadItem<uint32_t>(stream) : 0;
        RenderSurfaceHandle colors[4] = {};
        // The clamp keeps the loop inside colors: a count of 6 binds 4 targets and -1 binds none.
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
        // The source is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated. With both reads in one call, source and destination could
        // change places.
        const RenderSurfaceHandle source = WorkerReads::RealSurface(WorkerReads::ReadPointer<void*>(stream));
        device.ResolveColorSurface(source, WorkerReads::RealSurface(WorkerReads::ReadPointer<void*>(stream)));
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ResolveDepthIntoTexture:
    {
        // Both surfaces come in one item, so unlike the colour resolve there is no read order to
        // protect.
        const GfxCmdSurfacePair& record = WorkerReads::ReadItem<GfxCmdSurfacePair>(stream);
        device.ResolveDepthIntoTexture(WorkerReads::RealSurface(record.color), WorkerReads::RealSurface(record.depth));
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_SetSurfaceFlags:
    {
        const GfxCmdSetSurfaceFlags& record = WorkerReads::ReadItem<GfxCmdSetSurfaceFlags>(stream);
        device.SetSurfaceFlags(WorkerReads::RealSurface(record.surface), record.flags, record.keepFlags);
        stream.ReadReleaseData();
        break;
    }
    default: break;
    }
}
