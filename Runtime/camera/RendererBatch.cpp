/*
 * Collects consecutive compatible draws and sends them out together, without changing their order.
 * Add closes the waiting batch when the channels or the renderer kind change, then either queues
 * the draw or issues it at once; Flush picks the draw call that fits the kind. Callers must flush
 * before changing state that waiting entries depend on, and once after the last Add, because
 * destruction draws nothing.
 */
#include "Runtime/camera/RendererBatch.h"

#include <cstring>

#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/particles/ParticleSystemRenderer.h"

namespace
{
void RenderBatchEntryAlone(const RendererBatchEntry& entry, const ChannelBindings& channels)
{
    GetGfxDevice().SetWorldMatrixAndType(entry.matrix, entry.transformType);
    entry.renderer->Render(entry.subsetIndex, channels);
}
} // namespace

RendererBatch::RendererBatch()
{
    // Flush clears the vector but keeps its capacity, so ordinary batches do not allocate.
    m_Entries.reserve(128);
}

// The matrix is copied, but the renderer and the channels are kept as pointers and must live until
// the next Flush. Given mesh, mesh, sprite with the same channels, the third call draws the two
// meshes together and starts a new batch with the sprite.
void RendererBatch::Add(BaseRenderer* renderer, int subsetIndex, const ChannelBindings* channels,
                        const float transform[16], int transformType)
{
    const int kind = renderer->GetRendererType();
    if (channels != m_Channels || kind != m_Kind)
        Flush();
    // Set after the flush, which draws with the old channels and then resets both members.
    m_Channels = channels;
    m_Kind = kind;

    const GfxDevice& device = GetGfxDevice();
    // Particle renderers share chunks of camera-space quads; mesh particles draw alone, and so
    // does a render mode that is none of the billboard kinds (stored data may hold any value).
    const bool gathers = kind == kRendererMesh || kind == kRendererSprite ||
                         (kind == kRendererParticleSystem &&
                          static_cast<ParticleSystemRenderer*>(renderer)->GetRenderMode() >= kParticleRenderBillboard &&
                          static_cast<ParticleSystemRenderer*>(renderer)->GetRenderMode() < kParticleRenderMesh);
    // Gathering also needs a position channel and no texture generation from positions or normals;
    // otherwise the renderer draws alone with its own matrix.
    const bool joins = gathers &&
                       (channels->sourceMask & (1u << kShaderChannelVertex)) != 0 &&
                       !device.IsPositionRequiredForTexGen() && !device.IsNormalRequiredForTexGen();

    RendererBatchEntry entry;
    std::memcpy(entry.matrix, transform, sizeof(entry.matrix));
    entry.renderer = renderer;
    entry.subsetIndex = subsetIndex;
    entry.transformType = transformType;
    if (!joins)
    {
        // After what waits, so that the draws keep the render loop's order.
        Flush();
        RenderBatchEntryAlone(entry, *channels);
        return;
    }
    m_Entries.push_back(entry);
}

void RendererBatch::Flush()
{
    const int count = GetCount();
    // A single entry takes the plain path. The last branch can assume sprites, since only three
    // kinds are ever queued.
    if (count == 1)
        RenderBatchEntryAlone(m_Entries[0], *m_Channels);
    else if (count > 1 && m_Kind == kRendererMesh)
        MeshRenderer::RenderMultiple(m_Entries.data(), count, *m_Channels);
    else if (count > 1 && m_Kind == kRendererParticleSystem)
        ParticleSystemRenderer::RenderMultiple(m_Entries.data(), count, *m_Channels);
    else if (count > 1)
        SpriteRenderer::RenderBatch(m_Entries.data(), count, *m_Channels);
    m_Entries.clear();
    // With null channels the next Add sees a change and flushes an empty batch, which does
    // nothing.
    m_Channels = nullptr;
    m_Kind = 0;
}
