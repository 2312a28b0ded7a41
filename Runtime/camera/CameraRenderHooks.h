// The steps of a camera render that belong to modules not built yet, as one function table
// their owners fill: the depth textures (they draw with replacement shaders). A null entry is
// a step whose module is not there: nothing happens for it.
#pragma once

class Camera;
struct CullResults;

struct CameraRenderHooks
{
    void (*updateDepthTextures)(Camera& camera, CullResults& results);
    void (*releaseDepthTextures)(Camera& camera);
};

CameraRenderHooks& GetCameraRenderHooks();
