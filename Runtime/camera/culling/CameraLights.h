// The lights one camera render sees, as the light culling leaves them in the culling results:
// the culling context made from the camera (matrices, planes, eye, shadow range) and one
// CameraLight per surviving light, main directional light first. Plain records; the lights
// module fills and reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class Camera;
class Light;
class Shader;
struct CullResults;
struct SceneCullingParameters;

struct LightCullingContext
{
    Camera* camera = nullptr;
    Matrix4x4f cullClipToWorld;
    Matrix4x4f cullWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f eyePosition;
    Vector3f viewDirection;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float farPlaneConstant = 0.0f;
    Plane cameraFrustumPlanes[6] = {};
    Plane shadowFrustumPlanes[6] = {};
    float shadowSphere[4] = {};
    float shadowSphereRadiusSq = 0.0f;
    bool useShadowSphere = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float shadowDistanceOverFar = 0.0f;
    CullResults* cullResults = nullptr;
    const SceneCullingParameters* sceneCulling = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = 0;
    bool hasReplacementTag = false;
};

struct CameraLight
{
    Light* light = nullptr;
    const int32_t* shadowedLight = nullptr; // element of the results' shadowed lights, or null
    bool withinShadowDistance = false;
    bool onScreen = false;
    int32_t lightmappingMode = 0;
    uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds{};
    Rectf screenRect{};
    bool hasCookie = false;
    int32_t renderMode = 0;
    int32_t type = 0;
    bool offScreen = false;
    float fade = 1.0f;
};

// In this order: the main directional light (when there is one), the other directional
// lights, on-screen spot and point lights, off-screen spot and point lights.
struct CameraLights
{
    std::vector<CameraLight> lights;
    bool hasMainLight = false;
    size_t directionalCount = 0; // the main light included
    size_t spotCount = 0;
    size_t pointCount = 0;
    size_t offScreenSpotCount = 0;
    size_t offScreenPointCount = 0;

    // Empties the list, keeping its storage for the next culling.
    void Clear()
    {
        lights.clear();
        hasMainLight = false;
        directionalCount = 0;
        spotCount = 0;
        pointCount = 0;
        offScreenSpotCount = 0;
        offScreenPointCount = 0;
    }
};
