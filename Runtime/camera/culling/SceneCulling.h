// Scene culling for one camera: PrepareSceneCullingParameters adds the node sources, the
// output lists, the flags of the rendering path and the LOD masks to the camera's part of
// the parameters; CullScene fills the visible lists and records, sends the visibility
// notices and "OnWillRenderObject". Light culling is the light module's, through a hook.
// Uses the renderer scene, the LOD group manager and the list culling.
#pragma once

#include "Runtime/camera/culling/CullingParameters.h"

class IntermediateRendererList;

// What modules not built yet give culling. Unset entries leave their work out: without
// light culling the visible lights and per-object light lists stay empty; without the
// forward test no renderer of the deferred path asks for per-object lights.
struct SceneCullingHooks
{
    // Fills the visible lights, per-object light lists and shadowed lights.
    void (*cullLights)(CullResults& results) = nullptr;
    // Whether any material of the renderer lacks a deferred-lighting pass.
    bool (*needsForwardRendering)(BaseRenderer& renderer) = nullptr;
};

void SetSceneCullingHooks(const SceneCullingHooks& hooks);
const SceneCullingHooks& GetSceneCullingHooks();

// The camera writes its part of results.sceneCullParameters first (position, field of view,
// orthographic size, pixel height, planes, mask, layer distances and cull type, orthographic
// flag, world-to-clip, LOD position); the camera's intermediate renderers may be null.
void PrepareSceneCullingParameters(const CullRequest& request, int renderingPath, CullResults& results,
                                   const IntermediateRendererList* cameraIntermediateRenderers = nullptr);
void CullScene(SceneCullingParameters& parameters, CullResults& results);
