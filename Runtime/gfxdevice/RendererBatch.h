// RendererBatch: the render loops' collector that draws a renderer at once or gathers
// consecutive renderers of one kind, drawn with one shader pass, for one batch draw.
// Renderers and their batch draws belong to the rendering modules, which install them
// (SetRendererBatchFunctions); a batch draw nobody installed draws its renderers one by one.
#pragma once

#include <cstdint>
#include <vector>

class ChannelBindings;
class BaseRenderer;

enum RendererBatchKind : int32_t
{
    kRendererBatchNone = 0,
    kRendererBatchMesh = 1,
    kRendererBatchSprite = 4,
    kRendererBatchParticles = 8,
};

// A particle renderer in this render mode always draws alone.
constexpr int kUnbatchedParticleRenderMode = 4;

struct RendererBatchEntry
{
    float matrix[16];
    BaseRenderer* renderer;
    int32_t subsetIndex;
    int32_t transformType;
};

using RenderMultipleFunction = void (*)(const RendererBatchEntry* entries, int count, const ChannelBindings& channels);

struct RendererBatchFunctions
{
    // The renderer's kind (RendererBatchKind: its renderer type) and, for particle renderers,
    // its render mode.
    int32_t (*rendererKind)(BaseRenderer* renderer) = nullptr;
    int32_t (*particleRenderMode)(BaseRenderer* renderer) = nullptr;
    // Draws one renderer's subset with the world matrix already set.
    void (*render)(BaseRenderer* renderer, int subsetIndex, const ChannelBindings& channels) = nullptr;
    RenderMultipleFunction meshRenderMultiple = nullptr;
    RenderMultipleFunction spriteRenderMultiple = nullptr;
    RenderMultipleFunction particleRenderMultiple = nullptr;
};

void SetRendererBatchFunctions(const RendererBatchFunctions& functions);
const RendererBatchFunctions& GetRendererBatchFunctions();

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
    int32_t m_Kind = kRendererBatchNone;
};
