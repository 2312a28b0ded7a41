// RendererBatch: the render loops' collector that draws a renderer at once or gathers
// consecutive renderers of one kind, drawn with one shader pass, for one batch draw. Mesh
// renderers gather for MeshRenderer::RenderMultiple, sprite renderers for
// SpriteRenderer::RenderBatch and particle renderers (but mesh particles) for
// ParticleSystemRenderer::RenderMultiple; every other renderer draws alone. Uses the renderers,
// the particle renderer and the device.
#pragma once

#include <vector>

#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/camera/renderers/RendererBatchEntry.h"

class ChannelBindings;

class RendererBatch
{
public:
    RendererBatch();

    void Add(BaseRenderer* renderer, int subsetIndex, const ChannelBindings* channels, const float transform[16],
             int transformType);
    void Flush();

    int GetCount() const { return static_cast<int>(m_Entries.size()); }

private:
    std::vector<RendererBatchEntry> m_Entries;
    const ChannelBindings* m_Channels = nullptr;
    // The renderer type of the gathered entries; none while there are none.
    int m_Kind = 0;
};
