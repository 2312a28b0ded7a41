// One renderer gathered by the render loops' renderer batch (Runtime/camera/RendererBatch.h),
// as the renderers' batch draws (MeshRenderer::RenderMultiple, SpriteRenderer::RenderBatch)
// receive it: the world matrix and transform type it draws with and the subset.
#pragma once

#include <cstdint>

class BaseRenderer;

struct RendererBatchEntry
{
    float matrix[16];
    BaseRenderer* renderer;
    int32_t subsetIndex;
    int32_t transformType;
};
