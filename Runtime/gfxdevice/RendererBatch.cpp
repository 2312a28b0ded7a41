/*
 * Collects runs of draws that share a channel binding and a renderer kind, and hands each run to
 * the batch function of that kind. Add ends a run the new renderer cannot continue, then draws the
 * renderer or queues it; Flush draws the queue and resets it. All batches share one function
 * table. The owner must call Flush after its last Add, because destroying a batch draws nothing.
 */
#include "Runtime/gfxdevice/RendererBatch.h"

#include <cstring>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

namespace
{
RendererBatchFunctions gRendererBatchFunctions;

void RenderBatchEntryAlone(const RendererBatchEntry& entry, const ChannelBindings& channels)
{
    GetGfxDevice().SetWorldMatrixAndType(entry.matrix, entry.transformType);
    if (gRendererBatchFunctions.render != nullptr)
        gRendererBatchFunctions.render(entry.renderer, entry.subsetIndex, channels);
}

// Null tells Flush to draw the entries one by one.
RenderMultipleFunction RenderMultipleOfKind(int32_t kind)
{
    switch (kind)
    {
    case kRendererBatchMesh: return gRendererBatchFunctions.meshRenderMultiple;
    case kRendererBatchSprite: return gRendererBatchFunctions.spriteRenderMultiple;
    case kRendererBatchParticles: return gRendererBatchFunctions.particleRenderMultiple;
    default: return nullptr;
    }
}
} // namespace

void SetRendererBatchFunctions(const RendererBatchFunctions& functions)
{
    gRendererBatchFunctions = functions;
}

const RendererBatchFunctions& GetRendererBatchFunctions()
{
    return gRendererBatchFunctions;
}

RendererBatch::RendererBatch()
{
    // Clearing keeps this room, so runs of up to 128 entries never reallocate.
    m_Entries.reserve(128);
}

void RendererBatch::Add(BaseRenderer* renderer, int subsetIndex, const ChannelBindings* channels,
                        const float transform[16], int transformType)
{
    const RendererBatchFunctions& functions = gRendererBatchFunctions;
    const int32_t kind = functions.rendererKind != nullptr ? functions.rendererKind(renderer) : kRendererBatchNone;
    // Channels are compared by address, not by content. After a flush the stored pointer is null,
    // so the next Add flushes an empty queue, which draws nothing.
    if (channels != m_Channels || kind != m_Kind)
        Flush();
    m_Channels = channels;
    m_Kind = kind;

    const GfxDevice& device = GetGfxDevice();
    bool joins = (channels->sourceMask & (1u << kShaderChannelVertex)) != 0 && !device.IsPositionRequiredForTexGen() &&
                 !device.IsNormalRequiredForTexGen();
    if (kind == kRendererBatchParticles)
        joins = joins && functions.particleRenderMode != nullptr &&
                functions.particleRenderMode(renderer) != kUnbatchedParticleRenderMode;
    else
        joins = joins && (kind == kRendererBatchMesh || kind == kRendererBatchSprite);

    RendererBatchEntry entry;
    std::memcpy(entry.matrix, transform, sizeof(entry.matrix));
    entry.renderer = renderer;
    entry.subsetIndex = subsetIndex;
    entry.transformType = transformType;
    if (!joins)
    {
        RenderBatchEntryAlone(entry, *channels);
        return;
    }
    m_Entries.push_back(entry);
}

void RendererBatch::Flush()
{
    const int count = GetCount();
    if (count == 1)
    {
        RenderBatchEntryAlone(m_Entries[0], *m_Channels);
    }
    else if (count > 1)
    {
        // The batch function takes the matrices from the entries, since no world matrix is set on
        // the device for it; the fallback loop sets one per entry.
        const RenderMultipleFunction renderMultiple = RenderMultipleOfKind(m_Kind);
        if (renderMultiple != nullptr)
            renderMultiple(m_Entries.data(), count, *m_Channels);
        else
            for (const RendererBatchEntry& entry : m_Entries)
                RenderBatchEntryAlone(entry, *m_Channels);
    }
    m_Entries.clear();
    // The channels are borrowed, not copied, so they must stay alive until the flush that draws
    // them; the pointer is dropped here.
    m_Channels = nullptr;
    m_Kind = kRendererBatchNone;
}
