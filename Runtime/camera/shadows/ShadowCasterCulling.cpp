/*
 * Works out which renderers can throw a shadow into the shadowed part of the view and how each is
 * drawn. CullShadowCasters turns the frustum and light into culling planes, has the renderer lists
 * culled against them and filters the resulting index lists in place. CollectShadowCasterParts
 * then reads those lists and appends casters, each owning a range of the shared parts array.
 * ComputeCasterCascadeMasks comes last and narrows each caster to the cascades it can reach,
 * calling the same plane builder with a slice of the frustum per cascade.
 */
#include "Runtime/camera/shadows/ShadowCasterCulling.h"

#include <cmath>

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/culling/CullRendererLists.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace shadow_caster_culling
{
enum PlaneIndex
{
    kLeft = 0,
    kRight = 1,
    kBottom = 2,
    kTop = 3,
    kNear = 4,
    kFar = 5,
};

// Clip-space direction of each frustum plane.
const Vector3f kPlaneDirections[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                      Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// The side planes as a ring: each shares an edge with the next, the last with the first.
const int kRing[4] = {kLeft, kBottom, kRight, kTop};

// Through the clip-to-world matrix with the perspective division; a point at infinity (|w|
// near 0) comes out as the origin.
Vector3f ClipToWorld(const Matrix4x4f& m, const Vector3f& p)
{
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
    const float z = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    return Vector3f(x / w, y / w, z / w);
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0, 0, 0);
}

// The values shared by the edges of one BuildShadowCasterCullingPlanes call. The pointers borrow
// the caller's data, so an instance must not outlive that call.
struct EdgeInput
{
    const Plane* frustum;
    const Matrix4x4f* clipToWorld;
    Vector3f eye;
    bool directional;
    Vector3f lightPoint;
    float nearFraction;
    float farFraction;
};

// The plane through the frustum edge where planes a and b meet (c bounds the edge) and the
// light. A light on the edge's line gives no plane: its normal would be zero.
void AddEdgePlane(const EdgeInput& in, int a, int b, int c, ShadowCasterPlanes& out)
{
    if (out.count >= kMaxCullingPlanes)
        return;
    // The three directions must lie on different axes. For left, bottom and far, side is (-1, -1,
    // 0) and the ends are the corners (-1, -1, -1) and (-1, -1, 1).
    const Vector3f side = kPlaneDirections[a] + kPlaneDirections[b];
    Vector3f ends[2] = {side - kPlaneDirections[c], side + kPlaneDirections[c]};
    for (Vector3f& end : ends)
    {
        // Corners slide along their ray from the eye, so one clip-to-world matrix also serves a
        // shortened frustum: with a far fraction of 0.3, a far corner 100 units from the eye moves
        // to 30.
        const float k = end.z < 0.0f ? in.nearFraction : in.farFraction;
        end = in.eye + (ClipToWorld(*in.clipToWorld, end) - in.eye) * k;
    }
    const Vector3f edge = NormalizeOrZero(ends[1] - ends[0]);
    // Both directions unit length, so the cross product's length is the sine of their angle
    // for the light's position too: the directional threshold serves every light type.
    const Vector3f towardsLight = in.directional ? in.lightPoint : NormalizeOrZero(in.lightPoint - ends[0]);
    Vector3f normal = Cross(edge, towardsLight);
    const float length = Magnitude(normal);
    // The negated comparison also rejects a NaN length. The limit is a sine, so an edge within
    // about 0.06 degrees of the light's direction yields no plane.
    if (!(length >= 0.001f))
        return;
    normal = normal / length;
    // The sign of the cross product depends on which way the edge runs, so the normal is turned to
    // agree with the two frustum normals.
    if (Dot(normal, in.frustum[a].normal + in.frustum[b].normal) < 0.0f)
        normal = -normal;
    out.planes[out.count++] = Plane{normal, -Dot(normal, ends[0])};
}

bool HasShadowCasterPass(Shader* shader, int subShader)
{
    const ShaderLab::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || subShader < 0 || subShader >= runtime->GetSubShaderCount())
        return false;
    return shader->GetShadowCasterPassToUse(subShader) != nullptr;
}

// The part of one material slot, or false when the slot draws no shadow.
bool MakeCasterPart(const LightCullingContext& context, Darev::Material& material, ShadowCasterPart& part)
{
    Shader* shader = material.GetShader();
    int subShader = 0;
    if (context.replacementShader == nullptr)
    {
        if (shader == nullptr)
            return false;
        subShader = shader->GetActiveSubShaderIndex();
    }
    else
    {
        // With a tag, the material's own shader supplies the value and the replacement shader the
        // sub-shader that matches it; a missing value or match means no shadow. Without a tag,
        // sub-shader 0 of the replacement is used, even for a material with no shader.
        if (context.hasReplacementTag)
        {
            const ShaderLab::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
            const int value = runtime != nullptr ? runtime->GetTag(context.replacementTag, true) : -1;
            if (value < 0)
                return false;
            subShader = context.replacementShader->GetSubShaderWithTagValue(context.replacementTag, value);
            if (subShader < 0)
                return false;
        }
        shader = context.replacementShader;
    }
    if (!HasShadowCasterPass(shader, subShader))
        return false;
    part.subShader = subShader;
    part.shader = shader;
    part.material = &material;
    return true;
}
} // namespace shadow_caster_culling

// Keeps the frustum planes beyond which a caster lies downstream of the view, then closes the
// volume towards the light with planes through the silhouette edges, where a kept plane meets one
// that is not. For light travelling straight down, (0, -1, 0), a bottom plane with normal (0, 1,
// 0) gives -1 and is kept; a top plane with normal (0, -1, 0) gives 1 and is left out, so objects
// above the view can still cast into it.
void BuildShadowCasterCullingPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye,
                                    int lightType, const Vector3f& lightPoint, ShadowCasterPlanes& out,
                                    const bool skip[6], float nearFraction, float farFraction)
{
    using namespace shadow_caster_culling;
    const bool directional = lightType == kDirectionalLight;
    bool facing[6] = {};
    bool usable[6] = {};
    out.count = 0;
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = frustum[i];
        if (directional)
        {
            facing[i] = Dot(plane.normal, lightPoint) < 0.0f;
            usable[i] = true;
        }
        else
        {
            const float h = Dot(plane.normal, lightPoint) + plane.distance;
            usable[i] = true;
            if (h <= -0.01f)
            {
                facing[i] = false;
                continue;
            }
            facing[i] = true;
            // Within 0.01 of the plane the light counts as facing but the plane is not usable for
            // edges, because an edge plane through the light would nearly coincide with it. At h =
            // -0.004 the distance grows by 0.004.
            usable[i] = h >= 0.01f;
            // A light just behind the plane: the plane moves back to pass through the light.
            if (h < 0.0f)
                plane.distance -= h;
        }
        // Skipping withholds the plane itself; its facing stays recorded because the cap edges
        // below compare against skipped side planes too.
        if (facing[i] && !skip[i] && out.count < kMaxCullingPlanes)
            out.planes[out.count++] = plane;
    }

    const EdgeInput edges{frustum, &clipToWorld, eye, directional, lightPoint, nearFraction, farFraction};
    for (int r = 0; r < 4; ++r)
    {
        const int a = kRing[r];
        const int b = kRing[(r + 1) % 4];
        if (!skip[a] && facing[a] != facing[b] && usable[a] && usable[b])
            AddEdgePlane(edges, a, b, kFar, out);
    }
    // Each cap has four edges, one per side plane. The next plane in the ring is perpendicular to
    // s in clip space, so it picks out the edge's two corners.
    for (const int cap : {static_cast<int>(kNear), static_cast<int>(kFar)})
    {
        if (skip[cap])
            continue;
        for (int r = 0; r < 4; ++r)
        {
            const int s = kRing[r];
            const int t = kRing[(r + 1) % 4];
            if (facing[cap] != facing[s] && usable[cap] && usable[s])
                AddEdgePlane(edges, cap, s, t, out);
        }
    }
}

// The flag and layer tests come before the distance test. Passing guarantees a non-null renderer,
// which the spot test and CollectShadowCasterParts rely on when they dereference it.
bool IsShadowCasterCandidate(const ShadowCasterContext& context, const SceneNode& node, const AABB& bounds)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || !renderer->GetCastShadows())
        return false;
    if (context.skipLightmapped && renderer->HasLightmapIndex())
        return false;
    const int layer = node.layer & 31;
    if ((context.layerMask & (1u << layer)) == 0)
        return false;
    const LightCullingContext& culling = *context.culling;
    const float distance = culling.layerCullDistances[layer];
    // Zero means the layer has no distance limit.
    if (distance == 0.0f)
        return true;
    if (culling.layerCullSpherical)
    {
        const Vector3f offset = bounds.center - culling.eyePosition;
        return Dot(offset, offset) <= distance * distance;
    }
    const Plane plane{culling.shadowFrustumPlanes[5].normal, culling.farPlaneConstant + distance};
    return IntersectAABBPlanes(bounds, &plane, 1);
}

// Expects each list to have its index storage ready. Plane culling fills the lists and the final
// loop shrinks them in place, leaving the indices that also passed the layer, distance and light
// volume tests.
void CullShadowCasters(const Light& light, const LightCullingContext& context, bool skipLightmapped,
                       VisibleIndexList* lists)
{
    const LightType type = light.GetType();
    const Vector3f lightPoint = type == kDirectionalLight ? light.GetWorldDirection(1.0f) : light.GetWorldPosition();
    ShadowCasterPlanes planes;
    const bool noSkip[6] = {};
    BuildShadowCasterCullingPlanes(context.shadowFrustumPlanes, context.cullClipToWorld, context.eyePosition, type,
                                   lightPoint, planes, noSkip, 1.0f, context.shadowDistanceOverFar);

    if (context.sceneCulling == nullptr)
    {
        for (int source = 0; source < kCullingSourceCount; ++source)
            lists[source].count = 0;
        return;
    }
    // A copy, because the planes and the layer mode are replaced for this light while the
    // context's own parameters must stay as they were.
    SceneCullingParameters parameters = *context.sceneCulling;
    for (int i = 0; i < planes.count; ++i)
        parameters.cullingPlanes[i] = planes.planes[i];
    parameters.cullingPlaneCount = planes.count;
    parameters.layerCull = kLayerCullNone;
    if (type == kDirectionalLight && parameters.useOcclusionCulling)
    {
        OcclusionVisibilityOutput* visibility =
            context.cullResults != nullptr ? context.cullResults->occlusionVisibility : nullptr;
        CullShadowCastersWithOcclusion(parameters, light.GetWorldDirection(-1.0f), visibility, lists);
    }
    else
        CullRendererListsByPlanes(parameters, lists);

    ShadowCasterContext candidate{&context, skipLightmapped, light.GetCullingMask() & parameters.cullingMask};
    Plane spotPlanes[6] = {};
    Matrix4x4f spotFrustum;
    if (type == kSpotLight)
    {
        Matrix4x4f projection;
        // The near plane sits almost at the light, unlike the 4 percent of the range used when the
        // map is drawn, so it does not cull casters close to the light.
        projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0001f, light.GetRange());
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, 1, -1));
        Matrix4x4f view;
        MultiplyMatrices4x4(flip, light.GetWorldToLightMatrix(), view);
        MultiplyMatrices4x4(projection, view, spotFrustum);
        ExtractProjectionPlanes(spotFrustum, spotPlanes);
    }
    for (int source = 0; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = parameters.renderers[source];
        VisibleIndexList& list = lists[source];
        // Survivors are packed towards the front. kept never passes i, so no unread index is
        // overwritten: {4, 7, 9} with 7 rejected becomes {4, 9} with count 2.
        int kept = 0;
        for (int i = 0; i < list.count; ++i)
        {
            const int32_t index = list.indices[i];
            const SceneNode& node = data.nodes[index];
            const AABB& bounds = data.bounds[index];
            if (!IsShadowCasterCandidate(candidate, node, bounds))
                continue;
            if (type == kPointLight && !IntersectAABBSphere(bounds, light.GetWorldPosition(), light.GetRange()))
                continue;
            if (type == kSpotLight)
            {
                if (!IntersectAABBFrustum(bounds, spotPlanes))
                    continue;
                BaseRenderer& renderer = *node.renderer;
                if (renderer.IsTransformDirty() || renderer.IsBoundsDirty())
                    renderer.RefreshTransformInfo();
                const TransformInfo& info = renderer.GetTransformInfo();
                Matrix4x4f local;
                // Including the world matrix yields the cone's planes in the renderer's own space.
                // A world box grows when its object is rotated, so the local box can reject
                // casters that passed the first test.
                MultiplyMatrices4x4(spotFrustum, info.worldMatrix, local);
                Plane localPlanes[6] = {};
                ExtractProjectionPlanes(local, localPlanes);
                if (!IntersectAABBFrustum(info.localAABB, localPlanes))
                    continue;
            }
            list.indices[kept++] = index;
        }
        list.count = kept;
    }
}

// Appends to parts and casters without clearing them. The lists must come from CullShadowCasters
// over the same renderer arrays. Casters point into those arrays, which must stay in place while
// the casters are used.
void CollectShadowCasterParts(const Light& light, const LightCullingContext& context, const VisibleIndexList* lists,
                              const RendererCullData* renderers, MinMaxAABB& casterBounds,
                              std::vector<ShadowCasterPart>& parts, std::vector<ShadowCaster>& casters)
{
    using namespace shadow_caster_culling;
    const bool directional = light.GetType() == kDirectionalLight;
    for (int source = 0; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = renderers[source];
        const VisibleIndexList& list = lists[source];
        for (int i = 0; i < list.count; ++i)
        {
            const int32_t index = list.indices[i];
            const SceneNode& node = data.nodes[index];
            const AABB& bounds = data.bounds[index];
            const bool inView = directional && IntersectAABBFrustum(bounds, context.cameraFrustumPlanes);
            BaseRenderer& renderer = *node.renderer;
            // Parts are referred to by index because push_back may move the array. Starting at 5
            // parts, three slots of which one draws no shadow give the range 5 to 7, end excluded.
            const size_t firstPart = parts.size();
            const int materialCount = renderer.GetMaterialCount();
            for (int slot = 0; slot < materialCount; ++slot)
            {
                Darev::Material* material = PPtr<Darev::Material>(renderer.GetMaterial(slot)).Get();
                if (material == nullptr)
                    continue;
                ShadowCasterPart part;
                if (!MakeCasterPart(context, *material, part))
                    continue;
                part.subsetIndex = renderer.GetSubsetIndex(slot);
                parts.push_back(part);
            }
            if (parts.size() == firstPart)
                continue;
            // The mask of 1 selects bit 0, which suits lights with a single map and the early
            // return in ComputeCasterCascadeMasks.
            casters.push_back(ShadowCaster{&node, &bounds, firstPart, parts.size(), 1});
            if (inView)
            {
                casterBounds.Encapsulate(bounds.GetMin());
                casterBounds.Encapsulate(bounds.GetMax());
            }
        }
    }
}

// Starts each caster with all cascades and clears the bits of those it cannot shadow. The local
// array holds four cascades, so cascadeCount must not exceed 4.
void ComputeCasterCascadeMasks(std::vector<ShadowCaster>& casters, const ShadowCascadeInfo* cascades,
                               int cascadeCount, const Matrix4x4f& lightRotation, const Vector3f& lightDirection,
                               const LightCullingContext& context)
{
    const bool stable = GetQualityShadowProjection() == 1;
    if (!stable && cascadeCount == 1)
        return;
    const Vector3f axisX = lightRotation.GetAxisX();
    const Vector3f axisY = lightRotation.GetAxisY();
    struct CascadeCulling
    {
        float x = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
        ShadowCasterPlanes planes;
    };
    CascadeCulling culling[4];
    const float cameraNear = context.projectionNear;
    for (int i = 0; i < cascadeCount; ++i)
    {
        const ShadowCascadeInfo& cascade = cascades[i];
        if (stable)
        {
            // Positions along the light's two side axes are enough. Depth along the light is
            // ignored, so a caster anywhere up the light's path from the sphere still counts.
            culling[i].x = Dot(cascade.sphereCentre, axisX);
            culling[i].y = Dot(cascade.sphereCentre, axisY);
            culling[i].radius = cascade.sphereRadius;
        }
        if (cascadeCount > 1)
        {
            Plane planes[6];
            for (int p = 0; p < 6; ++p)
                planes[p] = context.shadowFrustumPlanes[p];
            planes[4].distance += cascade.splitNear - cameraNear;
            planes[5].distance += cascade.splitFar - context.shadowDistance;
            // The light-wide culling has already applied the side planes, so only the cuts between
            // cascades matter here; the first cascade's near end and the last one's far end are
            // not cuts.
            const bool skip[6] = {true, true, true, true, i == 0, i == cascadeCount - 1};
            // The fractions turn whole-frustum corners into split corners: a camera near of 0.5
            // and a split near of 10 scale near corners by 20, a split far of 30 and a projection
            // far of 1000 scale far corners by 0.03.
            BuildShadowCasterCullingPlanes(planes, context.cullClipToWorld, context.eyePosition, kDirectionalLight,
                                           lightDirection, culling[i].planes, skip, cascade.splitNear / cameraNear,
                                           cascade.splitFar / context.projectionFar);
        }
    }
    for (ShadowCaster& caster : casters)
    {
        int32_t mask = (1 << cascadeCount) - 1;
        const AABB& bounds = *caster.bounds;
        if (stable)
        {
            const float x = Dot(bounds.center, axisX);
            const float y = Dot(bounds.center, axisY);
            for (int i = 0; i < cascadeCount; ++i)
            {
                const float dx = x - culling[i].x;
                const float dy = y - culling[i].y;
                // The box is treated as the sphere around it, so the test may keep a caster whose
                // box misses the cascade's sphere.
                const float reach = Magnitude(bounds.extents) + culling[i].radius;
                if (dx * dx + dy * dy > reach * reach)
                    mask &= ~(1 << i);
            }
        }
        if (cascadeCount > 1)
        {
            for (int i = 0; i < cascadeCount; ++i)
            {
                if ((mask & (1 << i)) != 0 &&
                    !IntersectAABBPlanes(bounds, culling[i].planes.planes, culling[i].planes.count))
                    mask &= ~(1 << i);
            }
        }
        // A mask of 0 is possible; DrawShadowCasters then skips the caster for every cascade.
        caster.cascadeMask = mask;
    }
}
