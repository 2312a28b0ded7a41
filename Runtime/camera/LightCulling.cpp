/*
 * Works out which lights a camera needs, which of them may cast shadows and which reach each
 * visible object. InstallLightCulling hooks CullPerObjectLights into scene culling; that call
 * prepares the LightCullingContext, fills results.lights, marks the shadowed lights and, on
 * request, writes a light list per node. The steps must keep this order, as the later ones read
 * the context and refer to lights by their index in the array. Quality settings come through a
 * shared table of function pointers, with a fixed fallback where a pointer is null.
 */
#include "Runtime/camera/LightCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightProbes.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/ObjectLights.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/culling/SceneCulling.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/textures/LightmapSettings.h"

namespace light_culling
{
CameraLightingSettingsFunctions gSettings;

// Indices into the six-plane arrays of the context. PrepareLightCullingContext overwrites the near
// and far entries by these numbers, so they must match the order in which the planes are
// extracted.
enum FrustumPlane
{
    kPlaneLeft = 0,
    kPlaneRight,
    kPlaneBottom,
    kPlaneTop,
    kPlaneNear,
    kPlaneFar,
};

// Camera values shared by the local lights of one cull. depthPlane passes through the eye and
// faces along the view, so a distance to it is a view depth. shadowsPossible is false when the
// shadow distance ends at or before the near plane.
struct ViewDepthInfo
{
    Plane depthPlane;
    float farClip;
    bool shadowsPossible;
};

// Bounding sphere of a spot or point light. In CullCameraLights, spheres[i] belongs to locals[i],
// so the two vectors must grow together.
struct LightSphere
{
    Vector3f centre;
    float radius;
};

// Brightness as intensity times weighted colour. The weights add up to 1: white at intensity 2
// scores 2, pure blue at intensity 2 scores 0.22.
float Importance(const Light& light)
{
    const ColorRGBAf& c = light.GetColor();
    return light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
}

// The light's own lightmapping setting counts only once it is actually lightmapped; until then the
// mode is 0. An area light gets 2 whatever its setting.
int LightmappingModeOf(const Light& light)
{
    if (light.GetType() == kAreaLight)
        return 2;
    return light.GetActuallyLightmapped() ? light.GetLightmapping() : 0;
}

// Must run before the rest of an entry is filled: FillLocalCameraLight reads lightmappingMode back
// at its end.
void FillCommon(CameraLight& entry, Light& light)
{
    entry.light = &light;
    entry.lightmappingMode = LightmappingModeOf(light);
    entry.cullingMask = light.GetCullingMask();
    entry.hasCookie = light.GetCookie() != 0;
    entry.renderMode = light.GetRenderMode();
    entry.type = light.GetType();
}

// A directional light has no position or reach, so it covers the whole viewport, has unbounded
// bounds and counts as within the shadow distance at any range.
void FillDirectionalCameraLight(Light& light, CameraLight& entry)
{
    FillCommon(entry, light);
    entry.withinShadowDistance = true;
    entry.onScreen = true;
    const float infinity = std::numeric_limits<float>::infinity();
    entry.bounds = AABB{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(infinity, infinity, infinity)};
    entry.screenRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    entry.offScreen = false;
    entry.fade = 1.0f;
}

// Writes the apex first, then the four base corners in ring order. ComputeLightScreenRect depends
// on that order when it joins neighbouring corners into sides.
void SpotPyramid(const Light& light, Vector3f points[5])
{
    Matrix4x4f lightToWorld;
    light.GetWorldToLightMatrix().InvertAffine(lightToWorld);
    GetSpotLightPyramidPoints(lightToWorld, points, light.GetRange(), light.GetCotanHalfSpotAngle());
}

// Fills in depth flags and bounds first, then shadow reach, then the lightmapping rule, since each
// later step reads what the earlier ones stored. onScreen may be cleared here for a light the
// caller passed as visible, while offScreen keeps the caller's verdict. So both can be false, and
// the light still counts in its on-screen block.
void FillLocalCameraLight(const ViewDepthInfo& depth, const LightCullingContext& context, Light& light,
                          const LightSphere& sphere, bool onScreen, const Rectf& rect, float fade, CameraLight& entry)
{
    FillCommon(entry, light);
    entry.onScreen = onScreen;
    entry.screenRect = onScreen ? rect : Rectf{};
    entry.fade = fade;
    entry.offScreen = !onScreen;
    const Camera& camera = *context.camera;
    const float nearClip = camera.GetNear();
    const float farClip = camera.GetFar();
    const float t = depth.depthPlane.GetDistanceToPoint(sphere.centre);
    // Lower bound on the light's view depth: a centre 30 ahead with radius 10 starts at 20.
    float nearest = t - sphere.radius;
    if (light.GetType() == kPointLight)
    {
        entry.bounds = AABB{sphere.centre, Vector3f(sphere.radius, sphere.radius, sphere.radius)};
        // The radius is widened by 1.27 and the plane moved by 0.1 percent, so the flag is set a
        // little early. With near 0.3, depth 12 and radius 10, 12 - 12.7 = -0.7 lies before 0.3003
        // and the flag is true, though the sphere itself starts at 2.
        entry.intersectsNear = nearClip * 1.001f >= t - 1.27f * sphere.radius;
        entry.intersectsFar = farClip * 0.999f <= t + 1.27f * sphere.radius;
    }
    else
    {
        Vector3f points[5];
        SpotPyramid(light, points);
        float least = std::numeric_limits<float>::max();
        float greatest = -std::numeric_limits<float>::max();
        MinMaxAABB box = MinMaxAABB::Empty();
        // A spot fills only part of its sphere, so its depth range and box are taken from the five
        // pyramid points instead.
        for (const Vector3f& point : points)
        {
            const float d = depth.depthPlane.GetDistanceToPoint(point);
            least = std::min(least, d);
            greatest = std::max(greatest, d);
            box.Encapsulate(point);
        }
        entry.intersectsNear = nearClip * 1.001f >= least;
        entry.intersectsFar = farClip * 0.999f <= greatest;
        // Both values are lower bounds, so the larger is the tighter one. An apex at depth 20 with
        // sphere radius 10 gives 10, but a spot aimed away from the camera has its least point at
        // 20.
        nearest = std::max(nearest, least);
        // Wholly beyond the far clip: the entry stays in the list, but not as an on-screen light.
        if (nearest > farClip)
        {
            entry.onScreen = false;
            entry.screenRect = Rectf{};
        }
        entry.bounds = AABB{(box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f};
    }
    // The depth test comes first and settles most distant lights without touching the shadow
    // sphere.
    if (nearest >= context.shadowDistance)
        entry.withinShadowDistance = false;
    else
    {
        entry.withinShadowDistance = depth.shadowsPossible;
        if (entry.withinShadowDistance && context.useShadowSphere)
        {
            const Vector3f centre(context.shadowSphere[0], context.shadowSphere[1], context.shadowSphere[2]);
            const float reach = sphere.radius + context.shadowSphere[3];
            // Sphere against sphere first, on squared lengths to save a root: radii 10 and 30
            // reach 40, so centres 45 apart fail, 2025 against 1600. The box test then rejects
            // lights whose sphere touches but whose bounds do not.
            if (SqrMagnitude(sphere.centre - centre) > reach * reach || !IsWithinShadowRange(context, entry.bounds))
                entry.withinShadowDistance = false;
        }
    }
    // A light in auto mode counts as on screen only inside the shadow distance. This must follow
    // the shadow tests above, which settle withinShadowDistance.
    if (entry.lightmappingMode == kLightmappingAuto && !entry.withinShadowDistance)
    {
        entry.onScreen = false;
        entry.screenRect = Rectf{};
    }
}
}

void SetCameraLightingSettingsFunctions(const CameraLightingSettingsFunctions& functions)
{
    light_culling::gSettings = functions;
}

const CameraLightingSettingsFunctions& GetCameraLightingSettingsFunctions()
{
    return light_culling::gSettings;
}

// The fallback of 0 makes the shadow distance of a camera with a positive far clip 0 as well,
// since callers take the smaller of the two.
float GetQualityShadowDistance()
{
    return light_culling::gSettings.shadowDistance != nullptr ? light_culling::gSettings.shadowDistance() : 0.0f;
}

// 0, which is also the fallback, means no shadow sphere: ComputeShadowSphere then returns false
// and the shadow range ends at a plane.
int GetQualityShadowProjection()
{
    return light_culling::gSettings.shadowProjection != nullptr ? light_culling::gSettings.shadowProjection() : 0;
}

int GetQualityPixelLightCount()
{
    return light_culling::gSettings.pixelLightCount != nullptr ? light_culling::gSettings.pixelLightCount() : 4;
}

bool GetQualitySoftVegetation()
{
    return light_culling::gSettings.softVegetation != nullptr && light_culling::gSettings.softVegetation();
}

// 0 switches shadows off as a whole: MarkShadowedLights then leaves its list empty.
int GetQualityShadows()
{
    return light_culling::gSettings.shadows != nullptr ? light_culling::gSettings.shadows() : 0;
}

int GetQualityShadowCascades()
{
    return light_culling::gSettings.shadowCascades != nullptr ? light_culling::gSettings.shadowCascades() : 1;
}

bool GetQualitySoftParticles()
{
    return light_culling::gSettings.softParticles != nullptr && light_culling::gSettings.softParticles();
}

// How far ahead of the camera the shadow sphere is centred, as a share of the shadow distance. It
// runs from 0.4 for a very narrow view down to 0 at 180 degrees; 60 degrees gives 2/3 * 0.4, about
// 0.267.
float ShadowSphereForwardFactor(const Camera& camera)
{
    return std::clamp(1.0f - camera.GetFov() / 180.0f, 0.0f, 1.0f) * 0.4f;
}

// Centre offset and radius add up to r, so the sphere ends exactly at the shadow distance straight
// ahead: with r 50 and k 0.267 the centre is 13.3 ahead and the radius 36.7. viewDirection must
// have unit length for that. On false, centre and radius are left untouched, and callers rely on
// the values they set beforehand.
bool ComputeShadowSphere(const Camera& camera, const Vector3f& viewDirection, Vector3f& centre, float& radius)
{
    if (GetQualityShadowProjection() == 0)
        return false;
    const float r = std::min(camera.GetFar(), GetQualityShadowDistance());
    const float k = ShadowSphereForwardFactor(camera);
    centre = camera.GetPosition() + viewDirection * (k * r);
    radius = (1.0f - k) * r;
    return true;
}

bool ComputeShadowFadeParams(const Camera& camera, float strength, Vector4f& fade, Vector4f& fadeCentre)
{
    // Shadows cannot reach past the far clip, so the smaller distance rules.
    const float range = std::min(camera.GetFar(), GetQualityShadowDistance());
    const Matrix4x4f& toCamera = camera.GetWorldToCameraMatrix();
    // The camera looks down its -z: the view direction is minus the third row.
    const Vector3f viewDirection(-toCamera.Get(2, 0), -toCamera.Get(2, 1), -toCamera.Get(2, 2));
    // Camera position and full range are the values that stand when no shadow sphere is in use.
    Vector3f centre = camera.GetPosition();
    float radius = range;
    const bool sphere = ComputeShadowSphere(camera, viewDirection, centre, radius);
    fade.x = 1.0f - strength;
    // radius is 0 when range is 0, so this test also keeps the divisions below from dividing by
    // zero.
    if (radius > 0.0f)
    {
        fade.y = camera.GetFar() / range;
        fade.z = 1.0f / (0.2f * range);
        // Makes distance * z + w rise from 0 to 1 over the last fifth of the range. Range and
        // radius 50 give z = 0.1 and w = -4: 0 at distance 40, 1 at 50. With a sphere the ramp
        // ends at its smaller radius but keeps the same width.
        fade.w = -(radius - 0.2f * range) * fade.z;
    }
    else
    {
        fade.y = std::numeric_limits<float>::infinity();
        // With z = 0 and w = 1 the same formula gives 1 at every distance, so no shadow range is
        // left.
        fade.z = 0.0f;
        fade.w = 1.0f;
    }
    // The last component tells whether the centre is that of a shadow sphere (1) or just the
    // camera position (0).
    fadeCentre = Vector4f(centre.x, centre.y, centre.z, sphere ? 1.0f : 0.0f);
    return sphere;
}

// Without a sphere only the shadow far plane counts: the pointer starts at that plane and the mask
// has just its first bit set. Needs a context already filled by PrepareLightCullingContext.
bool IsWithinShadowRange(const LightCullingContext& context, const AABB& bounds)
{
    if (!context.useShadowSphere)
        return IntersectAABBPlanes(bounds, &context.shadowFrustumPlanes[light_culling::kPlaneFar], 1);
    const Vector3f centre(context.shadowSphere[0], context.shadowSphere[1], context.shadowSphere[2]);
    // A box whose centre lies inside the sphere certainly touches it, which spares the full box
    // test.
    if (SqrMagnitude(bounds.center - centre) < context.shadowSphereRadiusSq)
        return true;
    return IntersectAABBSphere(bounds, centre, context.shadowSphere[3]);
}

void PrepareLightCullingContext(const Camera& camera, const Vector3f& eyePosition, Shader* replacementShader,
                                int replacementTag, bool hasReplacementTag, const SceneCullingParameters* sceneCulling,
                                LightCullingContext& context)
{
    using namespace light_culling;
    // Starts from a fresh context, so nothing survives from an earlier camera; whatever a caller
    // adds, such as cullResults, has to be set after this call.
    context = LightCullingContext();
    context.camera = const_cast<Camera*>(&camera);
    context.shadowDistance = std::min(camera.GetFar(), GetQualityShadowDistance());
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    const float length = Magnitude(forward);
    // A degenerate camera matrix gives a zero direction rather than a division by nearly zero.
    context.viewDirection = length > 1e-5f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
    context.projectionNear = camera.GetProjectionNear();
    context.projectionFar = camera.GetProjectionFar();
    context.shadowDistanceOverFar =
        context.projectionFar != 0.0f ? context.shadowDistance / context.projectionFar : 0.0f;
    const Rectf screen = camera.GetVaderRect();
    context.viewportWidth = screen.width;
    context.viewportHeight = screen.height;
    context.cameraWorldToClip = camera.GetWorldToClipMatrix();
    context.cameraWorldToClip.InvertFull(context.cullClipToWorld);
    context.eyePosition = eyePosition;

    // A projection that is not a plain perspective from the eye culls with the standard one.
    // An orthographic camera has no eye the test could hold to: it culls with its own matrix,
    // which is the standard one unless a script set the projection, and then the one it draws with.
    context.cullWorldToClip = context.cameraWorldToClip;
    Vector3f corners[8];
    GetFrustumPoints(context.cullClipToWorld, corners);
    // Corners 0 to 3 lie on the near plane and 4 to 7 on the far plane, paired by edge. In a plain
    // perspective, stretching the ray from the eye through a near corner by far/near lands on its
    // far partner: with near 1 and far 100, (0.5, 0.5, 1) becomes (50, 50, 100).
    const float farOverNear = context.projectionNear != 0.0f ? context.projectionFar / context.projectionNear : 1.0f;
    bool plain = !camera.GetOrthographic();
    for (int edge = 0; edge < 4 && plain; ++edge)
    {
        const Vector3f& nearCorner = corners[edge];
        const Vector3f& farCorner = corners[edge + 4];
        const Vector3f extended = eyePosition + (nearCorner - eyePosition) * farOverNear;
        // On squared lengths 0.01 allows a miss of one tenth of the edge's length, which absorbs
        // rounding in the inverted matrix.
        if (SqrMagnitude(extended - farCorner) > 0.01f * SqrMagnitude(farCorner - nearCorner))
            plain = false;
    }
    if (!plain && !camera.GetOrthographic())
    {
        const Matrix4x4f projection = camera.CalculateProjectionMatrixNearFar(camera.GetNear(), camera.GetFar());
        MultiplyMatrices4x4(projection, camera.GetWorldToCameraMatrix(), context.cullWorldToClip);
        // The inverse must follow its matrix; the one computed above belongs to the camera's own
        // projection.
        context.cullWorldToClip.InvertFull(context.cullClipToWorld);
    }

    ExtractProjectionPlanes(context.cullWorldToClip, context.shadowFrustumPlanes);
    const Vector3f position = cameraToWorld.GetPosition();
    // Near and far are rebuilt from the camera's position and direction instead of the projection.
    // Normals point into the frustum, so a positive distance means inside.
    Plane& nearPlane = context.shadowFrustumPlanes[kPlaneNear];
    nearPlane.normal = context.viewDirection;
    nearPlane.distance = -Dot(context.viewDirection, position + context.viewDirection * camera.GetNear());
    Plane& farPlane = context.shadowFrustumPlanes[kPlaneFar];
    farPlane.normal = -context.viewDirection;
    farPlane.distance = Dot(context.viewDirection, position);
    context.farPlaneConstant = farPlane.distance;
    // A point's distance to this plane is the shadow distance minus its depth: with 50, a point 30
    // ahead gives 20 and one 60 ahead gives -10. farPlaneConstant is kept apart so that the plane
    // can be moved by adding another distance.
    farPlane.distance = context.farPlaneConstant + context.shadowDistance;
    // Copied only after near and far are in place: the two sets then differ in the far distance
    // alone, shadow distance in one and far clip in the other.
    std::copy(std::begin(context.shadowFrustumPlanes), std::end(context.shadowFrustumPlanes),
              context.cameraFrustumPlanes);
    context.cameraFrustumPlanes[kPlaneFar].distance = context.farPlaneConstant + camera.GetFar();

    Vector3f centre;
    // Stands when there is no shadow sphere: practically unlimited, yet its square, 1e30, still
    // fits in a float.
    float radius = 1e15f;
    context.useShadowSphere = ComputeShadowSphere(camera, context.viewDirection, centre, radius);
    if (context.useShadowSphere)
    {
        context.shadowSphere[0] = centre.x;
        context.shadowSphere[1] = centre.y;
        context.shadowSphere[2] = centre.z;
    }
    context.shadowSphere[3] = radius;
    context.shadowSphereRadiusSq = radius * radius;

    std::copy(camera.GetLayerCullDistances(), camera.GetLayerCullDistances() + 32, context.layerCullDistances);
    context.layerCullSpherical = camera.GetLayerCullSpherical();
    context.replacementShader = replacementShader;
    context.replacementTag = replacementTag;
    context.hasReplacementTag = hasReplacementTag;
    context.sceneCulling = sceneCulling;
}

// Cuts the light's volume at the near plane, projects what remains and returns its box in viewport
// units from 0 to 1. The rectangle means something only when both sides are positive, so callers
// must check its size even after true.
bool ComputeLightScreenRect(const LightCullingContext& context, const Light& light, Rectf& rect)
{
    // The light volume as polygons: a point light's cube, a spot light's pyramid.
    Vector3f polygons[6][4];
    int vertexCounts[6] = {};
    int polygonCount = 0;
    if (light.GetType() == kPointLight)
    {
        const Vector3f c = light.GetWorldPosition();
        const float r = light.GetRange();
        // 0 and 1 in kFaces choose the low or high side on each axis: {0, 1, 0} is c + (-r, r,
        // -r). The four corners of a face go round its edge, as clipping needs.
        auto corner = [&](int x, int y, int z) { return c + Vector3f(x ? r : -r, y ? r : -r, z ? r : -r); };
        static const int kFaces[6][4][3] = {
            {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}},
            {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
            {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}};
        for (int face = 0; face < 6; ++face)
        {
            for (int k = 0; k < 4; ++k)
                polygons[face][k] = corner(kFaces[face][k][0], kFaces[face][k][1], kFaces[face][k][2]);
            vertexCounts[face] = 4;
        }
        polygonCount = 6;
    }
    else
    {
        Vector3f points[5]; // apex, then the four base corners
        light_culling::SpotPyramid(light, points);
        for (int k = 0; k < 4; ++k)
            polygons[0][k] = points[1 + k];
        vertexCounts[0] = 4;
        for (int side = 0; side < 4; ++side)
        {
            polygons[1 + side][0] = points[0];
            polygons[1 + side][1] = points[1 + side];
            polygons[1 + side][2] = points[1 + (side + 1) % 4];
            vertexCounts[1 + side] = 3;
        }
        polygonCount = 5;
    }

    const float f = Dot(context.viewDirection, context.eyePosition + context.viewDirection * context.projectionNear);
    // Points at or behind the eye would project mirrored, so the cut comes before the division by
    // w. The plane is pushed slightly forward, and fabs keeps that direction for a negative f too:
    // 100 becomes 100.01, -100 becomes -99.99.
    const Plane clip{context.viewDirection, -(f + 0.0001f * std::fabs(f))};
    // Starts inside out: if nothing survives the clipping, minimum stays above maximum and the
    // function returns false.
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = -xMin, yMax = -xMin;
    std::vector<Vector3f> intersections;
    for (int p = 0; p < polygonCount; ++p)
    {
        // Room to spare: one plane cuts a convex four-sided polygon into at most five corners.
        Vector3f clipped[16];
        int count = 0;
        ClipPolygonByPlane(vertexCounts[p], polygons[p], clip, count, clipped, intersections);
        for (int i = 0; i < count; ++i)
        {
            const Vector3f& v = clipped[i];
            const float* m = context.cameraWorldToClip.m_Data;
            // The matrix is stored by columns, so a row takes every fourth element. Clip z is not
            // needed for a screen rectangle.
            const float x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
            const float y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
            const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
            const float sx = std::fabs(w) > 1e-7f ? x / w : 0.0f;
            const float sy = std::fabs(w) > 1e-7f ? y / w : 0.0f;
            xMin = std::min(xMin, sx);
            xMax = std::max(xMax, sx);
            yMin = std::min(yMin, sy);
            yMax = std::max(yMax, sy);
        }
    }
    xMin = std::max(xMin, -1.0f);
    yMin = std::max(yMin, -1.0f);
    xMax = std::min(xMax, 1.0f);
    yMax = std::min(yMax, 1.0f);
    // Maps -1..1 to 0..1: x from -0.5 to 0.5 becomes start 0.25 and width 0.5.
    rect = Rectf{(xMin + 1.0f) * 0.5f, (yMin + 1.0f) * 0.5f, (xMax - xMin) * 0.5f, (yMax - yMin) * 0.5f};
    // False only when both axes are empty. A volume from -3 to -2 in x and -0.5 to 0.5 in y still
    // returns true, but with width -0.5, and CullCameraLights then skips it.
    return xMin < xMax || yMin < yMax;
}

// Fills lights in fixed blocks: the main light if there is one, other directional lights,
// on-screen spots, on-screen points, off-screen spots, off-screen points. The counts are the only
// record of where a block begins, so entries must be appended in this order. Expects a context
// from PrepareLightCullingContext.
void CullCameraLights(const SceneCullingParameters& sceneCulling, const LightCullingContext& context,
                      CameraLights& lights)
{
    using namespace light_culling;
    lights.Clear();
    const LightList* list = GetLightListPointer();
    if (list == nullptr || context.camera == nullptr)
        return;
    const Camera& camera = *context.camera;
    ViewDepthInfo depth;
    depth.depthPlane = Plane{context.viewDirection, -Dot(context.viewDirection, context.eyePosition)};
    depth.farClip = camera.GetFar();
    depth.shadowsPossible = context.shadowDistance > camera.GetNear();

    const size_t count = list->Count();
    std::vector<LightSphere> spheres;
    std::vector<Light*> locals;
    std::vector<Light*> directionals;
    spheres.reserve(count);
    locals.reserve(count);
    directionals.reserve(count);
    const uint32_t cameraMask = camera.GetCullingMask();
    list->ForEach([&](Light& light) {
        const int type = light.GetType();
        if (type == kAreaLight)
            return;
        if (light.GetActuallyLightmapped() && light.GetLightmapping() == kLightmappingBakedOnly)
            return;
        if ((light.GetCullingMask() & cameraMask) == 0 || light.GetIntensity() < 0.01f || !light.IsUsable())
            return;
        if (type == kDirectionalLight)
            directionals.push_back(&light);
        else if (type == kSpotLight || type == kPointLight)
        {
            // Range is measured along the spot's axis, but the rim of its base is further from the
            // apex. At range 10 and a 60 degree cone, 10 / cos 30 gives a radius of about 11.5.
            const float scale = type == kSpotLight ? light.GetInvCosHalfSpotAngle() : 1.0f;
            spheres.push_back(LightSphere{light.GetWorldPosition(), light.GetRange() * scale});
            locals.push_back(&light);
        }
        else
            LogError("Unsupported light type", light.GetInstanceID());
    });

    // Inside all culling planes: visible; within twice the radius of one: fading.
    std::vector<size_t> visible;
    // Index into locals and the fade to store in the entry.
    std::vector<std::pair<size_t, float>> fading;
    visible.reserve(locals.size());
    for (size_t i = 0; i < locals.size(); ++i)
    {
        const LightSphere& sphere = spheres[i];
        float outside = 0.0f;
        bool anyOutside = false;
        for (int p = 0; p < sceneCulling.cullingPlaneCount; ++p)
        {
            // Negated, so that it is positive when the centre lies beyond the plane; the loop
            // keeps the smallest such distance, or 0 if there is none.
            const float distance = -sceneCulling.cullingPlanes[p].GetDistanceToPoint(sphere.centre);
            if (distance > 0.0f && (!anyOutside || distance < outside))
            {
                outside = distance;
                anyOutside = true;
            }
        }
        // With radius 10, a light 5 outside is visible, one 15 outside fades at 1 - 5/10 = 0.5,
        // and one 20 outside is dropped.
        if (outside < sphere.radius)
            visible.push_back(i);
        else if (outside < 2.0f * sphere.radius)
            fading.emplace_back(i, 1.0f - (outside - sphere.radius) / sphere.radius);
    }
    // With occlusion culling, a visible light whose sphere's box the occlusion buffer hides
    // reaches nothing the camera sees. The kit has no query for local lights: its box test is
    // the whole check. Fading lights are not tested.
    const OcclusionVisibilityOutput* occlusion =
        sceneCulling.useOcclusionCulling && sceneCulling.cullResults != nullptr
            ? sceneCulling.cullResults->occlusionVisibility
            : nullptr;
    if (occlusion != nullptr && occlusion->buffer != nullptr)
    {
        OcclusionKit::Kit& kit = OcclusionKit::GetKit();
        std::erase_if(visible, [&](size_t i) {
            const LightSphere& sphere = spheres[i];
            const Vector3f reach(sphere.radius, sphere.radius, sphere.radius);
            const Vector3f minimum = sphere.centre - reach, maximum = sphere.centre + reach;
            return !kit.IsBoxVisible(*occlusion->buffer, &minimum.x, &maximum.x);
        });
    }

    // Each candidate yields at most one entry, even when pass one moves it from visible to fading,
    // so this bound holds and the array does not grow while it is filled.
    lights.lights.reserve(directionals.size() + visible.size() + fading.size());
    // The main light: the first directional light of strictly greatest importance above 0.
    Light* mainLight = nullptr;
    float best = 0.0f;
    for (Light* light : directionals)
    {
        // Shadows outweigh brightness up to a factor of 16: a shadowed light of importance 0.1
        // scores 1.6 and beats an unshadowed one at 1.5.
        float importance = Importance(*light) * (light->GetShadows().m_Type != 0 ? 16.0f : 1.0f);
        if (light->GetRenderMode() == kLightRenderNotImportant ||
            (light->GetActuallyLightmapped() && light->GetLightmapping() == kLightmappingBakedOnly))
            importance = 0.0f;
        if (importance > best)
        {
            best = importance;
            mainLight = light;
        }
    }
    if (mainLight != nullptr)
    {
        // Placed first, so that index 0 is the main light whenever hasMainLight is set.
        lights.lights.emplace_back();
        FillDirectionalCameraLight(*mainLight, lights.lights.back());
        lights.hasMainLight = true;
    }
    for (Light* light : directionals)
    {
        if (light == mainLight)
            continue;
        lights.lights.emplace_back();
        FillDirectionalCameraLight(*light, lights.lights.back());
    }
    // Includes the main light.
    lights.directionalCount = lights.lights.size();

    // Pass one: visible lights with a screen rectangle, spot lights first.
    for (int type : {kSpotLight, kPointLight})
    {
        for (size_t index : visible)
        {
            Light& light = *locals[index];
            if (light.GetType() != type)
                continue;
            Rectf rect;
            if (!ComputeLightScreenRect(context, light, rect))
            {
                // Nothing on screen in either axis: it joins pass two at full strength. Pass two
                // must therefore run after this loop has ended.
                fading.emplace_back(index, 1.0f);
                continue;
            }
            // Flat or negative in one axis: the light gets no entry at all, not even an off-screen
            // one.
            if (rect.width <= 1e-5f || rect.height <= 1e-5f)
                continue;
            lights.lights.emplace_back();
            FillLocalCameraLight(depth, context, light, spheres[index], true, rect, 1.0f, lights.lights.back());
            (type == kSpotLight ? lights.spotCount : lights.pointCount)++;
        }
    }
    // Pass two: the off-screen lights.
    for (int type : {kSpotLight, kPointLight})
    {
        for (const auto& [index, fade] : fading)
        {
            Light& light = *locals[index];
            if (light.GetType() != type)
                continue;
            lights.lights.emplace_back();
            FillLocalCameraLight(depth, context, light, spheres[index], false, Rectf{}, fade, lights.lights.back());
            (type == kSpotLight ? lights.offScreenSpotCount : lights.offScreenPointCount)++;
        }
    }
}

void MarkShadowedLights(CullResults& results)
{
    // The list is rebuilt on each call, so the old pointers into it are cleared before any early
    // return can leave them dangling.
    results.shadowedLights.resize_uninitialized(0);
    CameraLights& lights = results.lights;
    for (CameraLight& light : lights.lights)
        light.shadowedLight = nullptr;
    if (GetQualityShadows() == 0)
        return;
    // Reserved up front: the lights keep pointers to their elements.
    results.shadowedLights.reserve(lights.lights.size());
    for (size_t i = 0; i < lights.lights.size(); ++i)
    {
        CameraLight& light = lights.lights[i];
        // onScreen is tested rather than the light's block, because FillLocalCameraLight can clear
        // it for lights in the on-screen blocks.
        if (light.type == kAreaLight || !light.onScreen || !light.withinShadowDistance || light.light == nullptr ||
            light.light->GetShadows().m_Type == 0)
            continue;
        results.shadowedLights.push_back(static_cast<int32_t>(i));
        light.shadowedLight = &results.shadowedLights[results.shadowedLights.size() - 1];
    }
}

// The per-node lists are packed into one index array: node k owns the entries from offsets[k] up
// to offsets[k + 1]. Nodes with 2, 0 and 1 lights give offsets 0, 2, 2, 3.
void CullPerObjectLights(CullResults& results)
{
    SceneCullingParameters& parameters = results.sceneCullParameters;
    Camera* camera = results.camera;
    if (camera == nullptr)
        return;
    PrepareLightCullingContext(*camera, camera->GetPosition(), results.replacementShader, results.replacementTagID,
                               results.hasReplacementTag, &parameters, results.lightCullingContext);
    // Has to follow the preparation, which replaces the whole context.
    results.lightCullingContext.cullResults = &results;
    CullCameraLights(parameters, results.lightCullingContext, results.lights);
    MarkShadowedLights(results);

    results.forwardLightIndices.resize_uninitialized(0);
    results.forwardLightOffsets.resize_uninitialized(0);
    // Both arrays stay empty here, without even the closing offset, so readers must not expect
    // one.
    if (!parameters.needsPerObjectLights)
        return;
    const LightmapSettings* lightmaps = static_cast<const LightmapSettings*>(GetManagerFromContext(kLightmapSettingsSlot));
    const int lightmapsMode = lightmaps != nullptr ? lightmaps->GetLightmapsMode() : kSingleLightmapsMode;
    const LightProbes* probes = GetLightProbes();
    const bool probesExist = probes != nullptr && probes->GetProbeCount() > 0;
    const bool dual = lightmapsMode == kDualLightmapsMode;
    const size_t count = results.nodes.size();
    results.forwardLightIndices.reserve(count * 3);
    std::vector<int32_t> indices;
    for (size_t k = 0; k < count; ++k)
    {
        // Written before any continue, so that a skipped node still has an offset and simply gets
        // an empty range.
        results.forwardLightOffsets.push_back(static_cast<int32_t>(results.forwardLightIndices.size()));
        const VisibleNode& node = results.nodes[k];
        BaseRenderer& renderer = *node.renderer;
        // In the deferred path only renderers the hook names as needing forward rendering get a
        // list; with no hook set, none do.
        if (parameters.renderPath == kRenderPathDeferred)
        {
            const SceneCullingHooks& hooks = GetSceneCullingHooks();
            if (hooks.needsForwardRendering == nullptr || !hooks.needsForwardRendering(renderer))
                continue;
        }
        bool lightmapped = renderer.IsLightmapped();
        // An object lit by light probes is treated as lightmapped, provided probes exist. Dual
        // lightmaps, vertex lighting and intermediate renderers are left out of this rule.
        if (!lightmapped && !dual && parameters.renderPath != kRenderPathVertexLit &&
            renderer.GetRendererType() != kRendererIntermediate)
        {
            const auto* component = dynamic_cast<const Renderer*>(&renderer);
            lightmapped = component != nullptr && component->GetUseLightProbes() && probesExist;
        }
        indices.clear();
        const TransformInfo& info = node.transformInfo;
        // The layer number becomes a one-bit mask, the form in which lights hold their culling
        // masks.
        CollectLightsAffectingObject(results.lights, info.worldAABB, info.localAABB, info.worldMatrix,
                                     renderer.GetRendererType(), 1u << renderer.GetLayer(), lightmapped, dual,
                                     info.invScale, indices);
        for (int32_t index : indices)
            results.forwardLightIndices.push_back(index);
    }
    // Closes the last node's range, which makes count + 1 offsets.
    results.forwardLightOffsets.push_back(static_cast<int32_t>(results.forwardLightIndices.size()));
}

void InstallLightCulling()
{
    // Starts from the hooks already installed, so that replacing cullLights keeps the others, such
    // as needsForwardRendering.
    SceneCullingHooks hooks = GetSceneCullingHooks();
    hooks.cullLights = &CullPerObjectLights;
    SetSceneCullingHooks(hooks);
}
