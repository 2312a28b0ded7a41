/*
 * Cuts the shadowed depth range into one, two or four slices, fits an orthographic light view to
 * each and draws the casters into that slice's cell of a shared map. DirectionalShadowSplits has
 * to fill the context first, because the fit and the drawing read the split count and fractions
 * from it. Drawing takes two passes over the cascades: all are fitted, the caster masks are worked
 * out from all the fits together, and then each valid one is drawn. A cascade that cannot be
 * fitted keeps its cleared cell and an identity matrix.
 */
#include "Runtime/camera/shadows/ShadowCascades.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/camera/shadows/ShadowShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/RenderTexture.h"

namespace shadow_cascades
{
constexpr uint32_t kDiscardingActivation = RenderTexture::kActivationDeviceFlag1 | RenderTexture::kActivationDeviceFlag2;

Vector3f Lerp(const Vector3f& from, const Vector3f& to, float t)
{
    return to * t + from * (1.0f - t);
}

// The slice of the frustum between the fractions a (near face) and b (far face).
void SliceCorners(const Vector3f frustum[8], float a, float b, Vector3f out[8])
{
    // Corners 0 to 3 are the near face and i + 4 is the far end of the same edge. The slice keeps
    // that order, which the sphere and clipping steps receive.
    for (int i = 0; i < 4; ++i)
    {
        out[i] = Lerp(frustum[i], frustum[i + 4], a);
        out[i + 4] = Lerp(frustum[i], frustum[i + 4], b);
    }
}

// Takes clip coordinates from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes 0, 0
// becomes 0.5 and 1 stays 1.
Matrix4x4f BiasMatrix()
{
    Matrix4x4f bias;
    bias.SetIdentity();
    bias.Get(0, 0) = bias.Get(1, 1) = bias.Get(2, 2) = 0.5f;
    bias.Get(0, 3) = bias.Get(1, 3) = bias.Get(2, 3) = 0.5f;
    return bias;
}

// The axes become the columns and the origin the last one, so light-space x, y, z map to world.
// Indexing from &x relies on the vector's three floats lying side by side. A zero origin gives the
// rotation alone.
Matrix4x4f MakeLightToWorld(const Vector3f axes[3], const Vector3f& origin)
{
    Matrix4x4f m;
    m.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        m.Get(r, 0) = (&axes[0].x)[r];
        m.Get(r, 1) = (&axes[1].x)[r];
        m.Get(r, 2) = (&axes[2].x)[r];
        m.Get(r, 3) = (&origin.x)[r];
    }
    return m;
}

// Fills in neutral matrices. A fit that stopped at an empty clip has already written its split
// range, so valid alone tells whether a cascade can be used.
void MarkInvalid(ShadowCascade& cascade)
{
    cascade.info.valid = false;
    cascade.lightToWorld.SetIdentity();
    cascade.projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10.0f);
    cascade.worldToShadow.SetIdentity();
}

// The fit of one cascade; false leaves it invalid.
bool FitCascade(ShadowPassContext& context, int k, const Vector3f axes[3], const MinMaxAABB& receiverBounds,
                const MinMaxAABB& casterBounds, int cellWidth, int cellHeight, ShadowCascade& cascade)
{
    const LightCullingContext& culling = context.culling;
    Camera& camera = *culling.camera;
    // Stable fits a sphere, whose size does not depend on where the camera stands or looks; the
    // other mode fits the receivers closely, and its extent changes with the view.
    const bool stable = GetQualityShadowProjection() == 1;
    const float nearPlane = culling.projectionNear;
    const float farPlane = culling.projectionFar;

    float factor = 1.0f;
    Matrix4x4f inverseProjection;
    if (stable)
    {
        const Matrix4x4f projection = camera.CalculateProjectionMatrixNearFar(nearPlane, farPlane);
        projection.InvertFull(inverseProjection);
        // The row sums multiply the inverse projection by (1, 1, 1, 1), a far corner of the clip
        // cube; dividing by w gives that corner in view space.
        const float x = inverseProjection.Get(0, 0) + inverseProjection.Get(0, 1) + inverseProjection.Get(0, 2) +
                        inverseProjection.Get(0, 3);
        const float y = inverseProjection.Get(1, 0) + inverseProjection.Get(1, 1) + inverseProjection.Get(1, 2) +
                        inverseProjection.Get(1, 3);
        const float z = inverseProjection.Get(2, 0) + inverseProjection.Get(2, 1) + inverseProjection.Get(2, 2) +
                        inverseProjection.Get(2, 3);
        const float w = inverseProjection.Get(3, 0) + inverseProjection.Get(3, 1) + inverseProjection.Get(3, 2) +
                        inverseProjection.Get(3, 3);
        // How much farther away the corner is than the far plane straight ahead, for instance
        // 1.25.
        const float d = Magnitude(Vector3f(x, y, z) / w) / farPlane;
        const float q = d * d;
        const float c = ShadowSphereForwardFactor(camera);
        // The depth, as a share of the shadow distance, at which the frustum's corner edge leaves
        // a sphere centred c ahead with radius 1 - c. It is the larger root of q f² - 2 c f + c² -
        // (1 - c)² = 0. With d = 1.25, so q = 1.5625, c = 0 gives 0.8 and c = 0.5 gives 0.64: at a
        // shadow distance of 100 the slices end at depth 80 or 64, where the corners still lie
        // within the sphere.
        factor = (c + std::sqrt(c * c + (1.0f - c) * (1.0f - c) * q - c * c * q)) / q;
    }
    // The shadowed share of the near to far range: near 1, far 1001, distance 101 and factor 1
    // give 0.1.
    const float p = (culling.shadowDistance * factor - nearPlane) / (farPlane - nearPlane);
    // Written as a negation so that a NaN fails too, along with a shadow distance that ends at or
    // before the near plane.
    if (!(p > 1e-5f))
        return false;

    Vector3f frustum[8];
    // The two modes work in different spaces from here: the inverse projection gives view-space
    // corners, the culling matrix world-space ones.
    GetFrustumPoints(stable ? inverseProjection : culling.cullClipToWorld, frustum);
    // Carrying on with p = 0.1, cascade 1 of four runs from 0.1 x 1/15 to 0.1 x 3/15 of the range,
    // which is depth 7.67 to 21.
    const float a = p * context.splitFractions[k];
    const float b = p * context.splitFractions[k + 1];
    cascade.info.splitNear = nearPlane + (farPlane - nearPlane) * a;
    cascade.info.splitFar = nearPlane + (farPlane - nearPlane) * b;
    Vector3f slice[8];
    SliceCorners(frustum, a, b, slice);

    std::vector<Vector3f> clipped;
    if (!stable)
    {
        // Needs world-space corners, which only the close fit has. An empty result means that no
        // part of the slice meets the receivers, and the bounds further down start from the first
        // point.
        ClipFrustumToBounds(slice, axes[2], receiverBounds, clipped);
        if (clipped.empty())
            return false;
    }

    // A provisional position behind the casters, and the depth range of casters and receivers.
    const Vector3f casterCentre = (casterBounds.min + casterBounds.max) * 0.5f;
    // Only a reference for the dot products below: the centre is rebuilt from offsets to it, so
    // its exact place cancels out. With a box diagonal of 10 it sits 6 behind the centre, clear of
    // the casters.
    const Vector3f position =
        casterCentre - axes[2] * (Magnitude(casterBounds.max - casterBounds.min) * 0.5f * 1.2f);
    // The whole bounds are used, not the slice, so casters between the light and the slice stay
    // inside the depth range, and each cascade gets the same one.
    MinMaxAABB both = CombineMinMaxAABB(casterBounds, receiverBounds);
    Vector3f corners[8];
    GetMinMaxAABBCorners(both, corners);
    float zMin = Dot(corners[0] - position, axes[2]);
    float zMax = zMin;
    for (const Vector3f& corner : corners)
    {
        const float z = Dot(corner - position, axes[2]);
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    const float zCentre = (zMin + zMax) * 0.5f;
    const float zHalf = (zMax - zMin) * 0.5f;

    float xMid = 0.0f;
    float yMid = 0.0f;
    float xExtent = 0.0f;
    float yExtent = 0.0f;
    if (stable)
    {
        Vector3f centre;
        float radius = 0.0f;
        BoundingSphereOfFrustumCorners(slice, centre, radius);
        // The sphere bulges past the slice's far face, so the split reaches to its far side but
        // not beyond the shadow distance. The centre is in view space, with z negative ahead.
        cascade.info.splitFar = std::min(culling.shadowDistance, std::fabs(centre.z) + radius);
        // The slice was in view space, while the light axes and position are in world space.
        const Vector3f world = camera.GetCameraToWorldMatrix().MultiplyPoint3(centre);
        cascade.info.sphereCentre = world;
        cascade.info.sphereRadius = radius;
        xMid = Dot(world - position, axes[0]);
        yMid = Dot(world - position, axes[1]);
        // A square as wide as the sphere, so the extent and the texel size hold while the camera
        // turns.
        xExtent = yExtent = radius * 2.0f;
    }
    else
    {
        float xLow = Dot(clipped[0] - position, axes[0]);
        float xHigh = xLow;
        float yLow = Dot(clipped[0] - position, axes[1]);
        float yHigh = yLow;
        for (const Vector3f& point : clipped)
        {
            const float x = Dot(point - position, axes[0]);
            const float y = Dot(point - position, axes[1]);
            xLow = std::min(xLow, x);
            xHigh = std::max(xHigh, x);
            yLow = std::min(yLow, y);
            yHigh = std::max(yHigh, y);
        }
        xMid = (xLow + xHigh) * 0.5f;
        yMid = (yLow + yHigh) * 0.5f;
        xExtent = xHigh - xLow;
        yExtent = yHigh - yLow;
    }

    // Snapped to whole texels, so that the map does not shimmer as the camera moves.
    Vector3f centre = position + axes[2] * zCentre + axes[1] * yMid + axes[0] * xMid;
    // World size of one map texel: an extent of 256 over a 1024-wide cell gives 0.25. Worked in
    // double to keep the remainder accurate far from the origin.
    const double texelX = static_cast<double>(xExtent) / cellWidth;
    const double texelY = static_cast<double>(yExtent) / cellHeight;
    // Drops the part of the centre that is not a whole texel: at 0.25 per texel, 5.3 becomes 5.25.
    // A zero extent is skipped, as fmod by zero gives NaN.
    if (texelX > 0.0)
        centre = centre - axes[0] * static_cast<float>(std::fmod(static_cast<double>(Dot(centre, axes[0])), texelX));
    if (texelY > 0.0)
        centre = centre - axes[1] * static_cast<float>(std::fmod(static_cast<double>(Dot(centre, axes[1])), texelY));
    // The origin stands 1.1 half-depths behind the centre, which leaves room for a positive near
    // plane. With a half-depth of 50 it is 55 back, near is 5 and far 110, covering from 50 before
    // the centre to 55 past it.
    const Vector3f origin = centre - axes[2] * (zHalf * 1.1f);

    cascade.lightToWorld = MakeLightToWorld(axes, origin);
    cascade.nearPlane = zHalf * 0.1f;
    cascade.farPlane = zHalf * 2.2f;
    cascade.projection.SetOrtho(-xExtent * 0.5f, xExtent * 0.5f, -yExtent * 0.5f, yExtent * 0.5f, cascade.nearPlane,
                                cascade.farPlane);
    // Only the inverse has its z row turned below; lightToWorld keeps z along the light. The turn
    // has to come before worldToClip is built from it.
    cascade.lightToWorld.InvertFull(cascade.worldToLight);
    // The light looks along its z axis; views look down -z.
    for (int c = 0; c < 4; ++c)
        cascade.worldToLight.Get(2, c) = -cascade.worldToLight.Get(2, c);
    MultiplyMatrices4x4(cascade.projection, cascade.worldToLight, cascade.worldToClip);
    // Spans the full 0..1 range here; the crop into the cascade's cell is applied when it is
    // drawn.
    MultiplyMatrices4x4(BiasMatrix(), cascade.worldToClip, cascade.worldToShadow);
    cascade.info.valid = true;
    return true;
}
} // namespace shadow_cascades

void GetCascadeLayout(int splitCount, int& columns, int& rows)
{
    // Four cascades make a 2 x 2 grid and two sit side by side; any other count gets a single
    // cell.
    columns = splitCount == 2 || splitCount == 4 ? 2 : 1;
    rows = splitCount == 4 ? 2 : 1;
}

void GetCascadeCell(int k, int splitCount, int mapWidth, int mapHeight, int viewport[4], Matrix4x4f& crop)
{
    int columns = 1;
    int rows = 1;
    GetCascadeLayout(splitCount, columns, rows);
    // Cells fill row by row. Cascade 3 of four on a 2048 map is column 1, row 1: its viewport is
    // 1024, 1024, 1024, 1024, and the crop halves coordinates and adds 0.5, taking 0.5 to 0.75.
    const int column = k % columns;
    const int row = k / columns;
    const int cellWidth = mapWidth / columns;
    const int cellHeight = mapHeight / rows;
    crop.SetIdentity();
    crop.Get(0, 0) = 1.0f / static_cast<float>(columns);
    crop.Get(1, 1) = 1.0f / static_cast<float>(rows);
    crop.Get(0, 3) = static_cast<float>(column) / static_cast<float>(columns);
    crop.Get(1, 3) = static_cast<float>(row) / static_cast<float>(rows);
    viewport[0] = column * cellWidth;
    viewport[1] = row * cellHeight;
    viewport[2] = cellWidth;
    viewport[3] = cellHeight;
    // A single cascade keeps a border texel clear, so that lookups clamped to the edge stay lit.
    if (splitCount == 1)
    {
        // On a 1024 map the casters draw into texels 1 to 1022, and the outer ring keeps the clear
        // value.
        viewport[0] += 1;
        viewport[1] += 1;
        viewport[2] -= 2;
        viewport[3] -= 2;
    }
}

void CalculateShadowSplits(int count, float distances[5], float fractions[5], float nearPlane, float farPlane)
{
    // The count must be from 1 to 4, since it indexes the last of the five entries. The ends are
    // written first, so one cascade needs nothing more.
    distances[0] = nearPlane;
    distances[count] = farPlane;
    fractions[0] = 0.0f;
    fractions[count] = 1.0f;
    // Each slice is twice as deep as the one before: from 0 to 150, four cascades split at 10, 30
    // and 70, and two split at 50.
    if (count == 4)
    {
        fractions[1] = 1.0f / 15.0f;
        fractions[2] = 3.0f / 15.0f;
        fractions[3] = 7.0f / 15.0f;
    }
    else if (count == 2)
        fractions[1] = 1.0f / 3.0f;
    if (count < 2)
        return;
    for (int i = 1; i < count; ++i)
        distances[i] = nearPlane + (farPlane - nearPlane) * fractions[i];
}

void DirectionalShadowSplits(ShadowPassContext& context)
{
    int count = 1;
    if (GetDeviceCapabilities().hasScreenSpaceShadows)
    {
        // Splits are defined for two and four cascades only; any other count (three included,
        // whose middle fractions would be left unset) shadows with one.
        const int cascades = GetQualityShadowCascades();
        count = cascades == 2 || cascades == 4 ? cascades : 1;
    }
    context.splitCount = count;
    const float nearPlane = context.culling.camera != nullptr ? context.culling.camera->GetNear() : 0.0f;
    CalculateShadowSplits(count, context.splitDistances, context.splitFractions, nearPlane,
                          context.culling.shadowDistance);
    // Entries past the last split keep growing by a tenth, so all five are set and in ascending
    // order. One cascade ending at 100 is followed by 110, 121 and 133.1.
    for (int j = count; j <= 3; ++j)
    {
        context.splitDistances[j + 1] = context.splitDistances[j] * 1.1f;
        context.splitFractions[j + 1] = context.splitFractions[j] * 1.1f;
    }
}

void RenderDirectionalShadowCascades(ShadowPassContext& context, const CameraLight& cameraLight,
                                     const Vector3f lightAxes[3], const MinMaxAABB& receiverBounds,
                                     const MinMaxAABB& casterBounds, std::vector<ShadowCaster>& casters,
                                     const std::vector<ShadowCasterPart>& parts, RenderTexture& shadowMap,
                                     Matrix4x4f outMatrices[4])
{
    using namespace shadow_cascades;
    GfxDevice& device = GetGfxDevice();
    const Light& light = *cameraLight.light;
    RenderTexture::SetActive(&shadowMap, 0, -1, kDiscardingActivation);
    const int mapWidth = shadowMap.GetDataWidth();
    const int mapHeight = shadowMap.GetDataHeight();
    // The whole map is made the viewport before clearing, so cells of cascades that are skipped
    // also start out clear.
    device.SetViewport(0, 0, mapWidth, mapHeight);
    const float white[4] = {1, 1, 1, 1};
    device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, white, 1.0f, 0);

    // Bounds the count to the four entries of the arrays here and of outMatrices.
    const int count = std::clamp(context.splitCount, 1, 4);
    int columns = 1;
    int rows = 1;
    GetCascadeLayout(count, columns, rows);
    const int cellWidth = mapWidth / columns;
    const int cellHeight = mapHeight / rows;

    ShadowCascade cascades[4];
    ShadowCascadeInfo infos[4];
    for (int k = 0; k < count; ++k)
    {
        ShadowCascade& cascade = cascades[k];
        if (!FitCascade(context, k, lightAxes, receiverBounds, casterBounds, cellWidth, cellHeight, cascade))
            MarkInvalid(cascade);
        outMatrices[k] = cascade.info.valid ? cascade.worldToShadow : Matrix4x4f().SetIdentity();
        const bool hasSphere = cascade.info.valid && cascade.info.sphereRadius > 0.0f;
        // The radius is stored squared, so a point can be tested by squared distance without a
        // root. Without a sphere the value 1e18 stands for a radius of 1e9, which takes in any
        // ordinary position.
        context.splitSpheres[k] =
            hasSphere ? Vector4f(cascade.info.sphereCentre.x, cascade.info.sphereCentre.y, cascade.info.sphereCentre.z,
                                 cascade.info.sphereRadius * cascade.info.sphereRadius)
                      : Vector4f(0.0f, 0.0f, 0.0f, 1e18f);
        infos[k] = cascade.info;
    }

    Matrix4x4f rotation = MakeLightToWorld(lightAxes, Vector3f(0, 0, 0));
    // Needs the info of all cascades, so it runs after the fitting loop and before the first draw,
    // which takes the same caster list.
    ComputeCasterCascadeMasks(casters, infos, count, rotation, lightAxes[2], context.culling);

    const float bias = light.GetShadows().m_Bias;
    for (int k = 0; k < count; ++k)
    {
        const ShadowCascade& cascade = cascades[k];
        if (!cascade.info.valid)
        {
            outMatrices[k].SetIdentity();
            continue;
        }
        device.SetProjectionMatrix(cascade.projection.m_Data);
        device.SetViewMatrix(cascade.worldToLight.m_Data);
        // Receives only the device, so it follows the two matrices set on it.
        UpdateCameraClipPlaneParams(device);
        // Scales the bias from world units to clip depth. An orthographic projection has -2 / (far
        // - near) in that entry, so near 5, far 105 and a bias of 0.05 send 0.001.
        SetBuiltinShadowVector(device, "darev_LightShadowBias", -(bias * cascade.projection.Get(2, 2)), 1.0f, 0.0f,
                               0.0f);
        ShaderLab::GetGlobalPropertySheet().SetVector(GetShadowKeywordIDs().shadowProjectionParams, 0.0f,
                                                      cascade.nearPlane, cascade.farPlane, 0.0f);
        Matrix4x4f crop;
        int viewport[4] = {};
        GetCascadeCell(k, count, mapWidth, mapHeight, viewport, crop);
        // Replaces the uncropped matrix stored by the first loop. The crop and the viewport come
        // from the same call, so lookups land in the cell the casters are drawn into.
        MultiplyMatrices4x4(crop, cascade.worldToShadow, outMatrices[k]);
        device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        DrawShadowCasters(k, casters, parts, context);
    }
}
