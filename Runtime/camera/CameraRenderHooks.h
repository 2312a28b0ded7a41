// The steps of a camera render that belong to later modules, as one function table their
// owners fill: the render loop (its installed default clears first and reports what it did
// not draw), depth textures, image filters, intermediate renderers, temporary textures and the error-shader replacement. A null entry is a step
// whose module is not there: nothing happens for it.
#pragma once

#include <cstdint>

class Behaviour;
class Camera;
class Object;
class RenderTexture;
struct CullResults;

using ImageFilterCallback = void (*)(Behaviour* behaviour, Object* source, Object* destination);

struct CameraRenderHooks
{
    // RenderLoop::Render of the camera's render loop with the results' rendering path.
    void (*renderLoop)(Camera& camera, CullResults& results);
    void (*updateDepthTextures)(Camera& camera, CullResults& results);
    void (*releaseDepthTextures)(Camera& camera);
    // ImageFilters::Prepare; the intermediate and final-stage textures it made.
    void (*prepareImageFilters)(Camera& camera, bool needsIntermediate, bool usesHDR, int antiAliasing);
    RenderTexture* (*getImageFilterTexture)(Camera& camera, bool finalStage);
    bool (*hasAfterOpaqueImageFilters)(Camera& camera);
    void (*runFinalImageFilters)(Camera& camera, RenderTexture* destination);
    void (*addImageFilter)(Camera& camera, Behaviour* behaviour, ImageFilterCallback callback, bool transformsToLDR,
                           bool afterOpaque);
    void (*removeImageFilter)(Camera& camera, Behaviour* behaviour, ImageFilterCallback callback);
    // Copies the target texture into the first intermediate texture (BlitCopy).
    void (*blitCopy)(RenderTexture* source, RenderTexture* destination);
    void (*clearIntermediateRenderers)(Camera& camera);
    void (*releaseTemporaryTextures)(Camera& camera);
};

CameraRenderHooks& GetCameraRenderHooks();
