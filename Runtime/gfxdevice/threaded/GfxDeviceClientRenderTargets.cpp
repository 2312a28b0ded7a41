// The device client's render surfaces and targets.
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"

// Render surfaces.

RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int format, uint32_t flags)
{
    // The handle given out wraps this client record, not the real device's surface, so it can be
    // returned without waiting for the render thread. Width and height are kept for the size check
    // in SetRenderTargetsWithFlags.
    ClientRenderSurface* record = new ClientRenderSurface();
    record->width = width;
    record->height = height;
    record->samples = 1;
    record->colorSurface = true;
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_CreateRenderColorSurface);
        // The address goes along so that the new surface can be tied to this record; on this path
        // realSurface is not filled in before the handle is returned.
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
    // The active slots are cleared first, or GetActiveRenderColorSurface would go on handing out a
    // destroyed surface. The loop runs through all slots because one record can sit in several,
    // and it needs a reference to the pointer to change the array itself.
    for (ClientRenderSurface*& active : m_ActiveColorSurfaces)
        if (active == record)
            active = nullptr;
    if (m_ActiveDepthSurface == record)
        m_ActiveDepthSurface = nullptr;
    if (m_Serialize)
    {
        // The record is not deleted on this path: commands already in the stream may still hold
        // its address, so it has to outlive them.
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
    // Only the caller's handle is emptied; copies of it kept elsewhere still point at the record
    // and must not be used again.
    surface.object = nullptr;
}

RenderSurfaceHandle GfxDeviceClient::RealColorOrBackBuffer(const ClientRenderSurface* surface)
{
    // A missing record and a record with no real surface both stand for the back buffer. Only the
    // direct path translates here; the serialized path writes the records themselves.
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
    // Keeps the count within the four slots: 6 becomes 4 and -1 becomes 0. Slots from count on are
    // set to null, so going from three targets to one leaves no old surface active.
    count = std::clamp(count, 0, 4);
    for (int i = 0; i < 4; ++i)
        m_ActiveColorSurfaces[i] = i < count ? static_cast<ClientRenderSurface*>(colors[i].object) : nullptr;
    m_ActiveDepthSurface = static_cast<ClientRenderSurface*>(depth.object);
    const ClientRenderSurface* first = m_ActiveColorSurfaces[0];
    // Only the first colour target is compared with the depth surface, and a back buffer colour is
    // skipped. A mismatch such as 1024x1024 against 512x512 is logged, and the targets are set all
    // the same.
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
        // The command tells the reader whether a flags word follows the record, so this choice and
        // the extra write below must keep the same condition; otherwise everything read afterwards
        // would be shifted.
        WriteCommand(flags != 0 ? kGfxCmd_SetRenderTargetsWithFlags : kGfxCmd_SetRenderTargets);
        WriteRecord(record);
        if (flags != 0)
            WriteRecord<uint32_t>(flags);
        Submit();
        return;
    }
    // Null entries below count become the back buffer: a count of 2 with one surface and one null
    // gives that surface and the back buffer, while entries 2 and 3 stay empty.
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
    // A null handle is passed on as a null surface; the back buffer is not put in its place as it
    // is in SetRenderTargetsWithFlags.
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
        // The real device gets a local copy of the handle, so the record's own realSurface stays
        // as it was.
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
    // Answered from the client's own slots, so it needs no wait and already reflects targets whose
    // command is still queued. An index of -1 or 4 gives an empty handle.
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
    // Taking ownership changes the depth count and the stream, hence the cast in a const method.
    // With a render thread the outermost call costs two waits; without one, both ownership calls
    // return at once.
    GfxDeviceClient& self = const_cast<GfxDeviceClient&>(*this);
    self.AcquireThreadOwnership();
    // Asked on m_RealDevice without a look at m_Serialize, which stays true inside a recording
    // even while this thread owns the device.
    const int format = m_RealDevice->GetDefaultRTFormat();
    self.ReleaseThreadOwnership();
    return format;
}

int GfxDeviceClient::GetDefaultHDRRTFormat() const
{
    GfxDeviceClient& self = const_cast<GfxDeviceClient&>(*this);
    self.AcquireThreadOwnership();
    // The answer is stored before ownership is given back, because after the release the device
    // belongs to the render thread again.
    const int format = m_RealDevice->GetDefaultHDRRTFormat();
    self.ReleaseThreadOwnership();
    return format;
}
