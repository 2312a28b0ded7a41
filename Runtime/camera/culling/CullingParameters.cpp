/*
 * Releases and resets what one camera's culling produced, with the destructor and Clear sharing
 * one helper for the occlusion output.
 */
#include "Runtime/camera/culling/CullingParameters.h"

namespace
{
void DestroyOcclusionVisibility(OcclusionVisibilityOutput*& output)
{
    if (output == nullptr)
        return;
    // The buffer goes back through the kit first, because deleting the record would drop only the
    // pointer to it.
    if (output->buffer != nullptr)
        OcclusionKit::GetKit().DestroyOcclusionBuffer(output->buffer);
    delete output;
    // The pointer is taken by reference and nulled, so the destructor running after Clear finds
    // nothing to delete twice.
    output = nullptr;
}
}

CullResults::~CullResults()
{
    DestroyOcclusionVisibility(occlusionVisibility);
}

void CullResults::Clear()
{
    DestroyOcclusionVisibility(occlusionVisibility);
    for (VisibleIndexList& list : visible)
    {
        list.indices.resize_uninitialized(0);
        list.count = 0;
    }
    nodes.resize_uninitialized(0);
    lightCullingContext = LightCullingContext();
    lights.Clear();
    forwardLightIndices.resize_uninitialized(0);
    forwardLightOffsets.resize_uninitialized(0);
    shadowedLights.resize_uninitialized(0);
    sceneCullParameters = SceneCullingParameters();
    lodMasks.resize_uninitialized(0);
    lodFades.resize_uninitialized(0);
    terrainNodes.resize_uninitialized(0);
    terrainBounds.resize_uninitialized(0);
    willRenderObject.clear();
    camera = nullptr;
    replacementShader = nullptr;
    replacementTagID = 0;
    hasReplacementTag = false;
    isCulled = false;
}
