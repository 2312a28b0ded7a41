/*
 * Decides how each light reaches an object and sends the result to the shaders.
 * CollectLightsAffectingObject lists the lights that touch a renderer, and BuildObjectLightSet
 * ranks them and splits them into one main light, additive lights, up to four vertex lights and
 * spherical harmonics for the rest. ApplyObjectLightSet uploads all but the additive lights, which
 * go through ApplyAdditiveLight one at a time. Vertex-lit objects take a shorter path that keeps
 * only the strongest lights. The sets hold pointers into CameraLights::lights, so that vector must
 * neither grow nor die while they are in use.
 */
#include "Runtime/camera/ObjectLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightProbes.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/ShaderKeywords.h"

namespace object_lights
{
// Slots of the built-in shader parameters, -1 until Indices() has looked them up.
struct BuiltinIndices
{
    int shA[3] = {-1, -1, -1};
    int shB[3] = {-1, -1, -1};
    int shC = -1;
    int lightPos[3] = {-1, -1, -1};
    int lightAtten = -1;
    int lightColor[4] = {-1, -1, -1, -1};
    int worldSpaceLightPos = -1;
    int lightColor0 = -1;
    int lightMatrix = -1;
    int vertexLightKeyword = -1;
};

const BuiltinIndices& Indices()
{
    static const BuiltinIndices indices = [] {
        InitializeBuiltinShaderParamNames();
        BuiltinIndices result;
        const char* const channels = "rgb";
        for (int c = 0; c < 3; ++c)
        {
            // Builds one name per colour channel, such as darev_SHAr for c = 0.
            IsVectorBuiltinParam((std::string("darev_SHA") + channels[c]).c_str(), result.shA[c]);
            IsVectorBuiltinParam((std::string("darev_SHB") + channels[c]).c_str(), result.shB[c]);
        }
        IsVectorBuiltinParam("darev_SHC", result.shC);
        IsVectorBuiltinParam("darev_4LightPosX0", result.lightPos[0]);
        IsVectorBuiltinParam("darev_4LightPosY0", result.lightPos[1]);
        IsVectorBuiltinParam("darev_4LightPosZ0", result.lightPos[2]);
        IsVectorBuiltinParam("darev_4LightAtten0", result.lightAtten);
        for (int j = 0; j < 4; ++j)
            IsVectorBuiltinParam(("darev_LightColor" + std::to_string(j)).c_str(), result.lightColor[j]);
        IsVectorBuiltinParam("_WorldSpaceLightPos0", result.worldSpaceLightPos);
        IsVectorBuiltinParam("_LightColor0", result.lightColor0);
        IsMatrixBuiltinParam("_LightMatrix0", result.lightMatrix);
        result.vertexLightKeyword = GetOrCreateShaderKeyword("VERTEXLIGHT_ON");
        return result;
    }();
    return indices;
}

// Intensity times the brightness of the colour as stored, without the colour space conversion used
// for upload. Intensity 2 with colour (1, 0.5, 0) gives 2 * (0.3 + 0.295) = 1.19.
float BaseImportance(const Light& light)
{
    const ColorRGBAf& c = light.GetColor();
    return light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
}

int MaxVertexLights()
{
    return std::min(GetDeviceCapabilities().maxLights, 8);
}

// A spot light's frustum against the object's local box.
bool SpotLightReaches(const Light& light, const AABB& localBounds, const Matrix4x4f& objectMatrix)
{
    Matrix4x4f projection;
    const float range = light.GetRange();
    // The near plane scales with the range but never reaches zero, which a perspective matrix
    // cannot take: range 100 gives 0.001, range 10 or less gives 0.0001.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(range * 1e-5f, 1e-4f), range);
    Matrix4x4f flip;
    // The light shines along its +z while the projection looks down -z, hence the mirrored z.
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f lightToObject;
    // Despite its name, this takes object space to light space. The clip matrix therefore starts
    // from object space, and its planes can be tested against the local box without transforming
    // the box.
    MultiplyMatrices4x4(light.GetWorldToLightMatrix(), objectMatrix, lightToObject);
    Matrix4x4f flipped;
    MultiplyMatrices4x4(flip, lightToObject, flipped);
    Matrix4x4f clip;
    MultiplyMatrices4x4(projection, flipped, clip);
    Plane planes[6];
    // Planes of a clip matrix: w + x, w - x, w + y, w - y, w + z, w - z, normalised.
    const float* m = clip.m_Data;
    // The matrix is stored by columns, so a row is every fourth element.
    auto row = [&](int r) { return Vector4f(m[r], m[r + 4], m[r + 8], m[r + 12]); };
    const Vector4f w = row(3);
    const Vector4f rows[3] = {row(0), row(1), row(2)};
    for (int i = 0; i < 6; ++i)
    {
        const Vector4f& axis = rows[i / 2];
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        const Vector4f p(w.x + sign * axis.x, w.y + sign * axis.y, w.z + sign * axis.z, w.w + sign * axis.w);
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A plane without a direction becomes all zero instead of dividing by zero.
        const float inverse = length > 0.0f ? 1.0f / length : 0.0f;
        planes[i] = Plane{Vector3f(p.x * inverse, p.y * inverse, p.z * inverse), p.w * inverse};
    }
    return IntersectAABBPlanes(localBounds, planes, 6);
}

// Brings the light into object space, assuming a uniform scale. The matrix axes carry the scale,
// so each dot product holds it twice and is multiplied by invScale squared. With scale 2 (invScale
// 0.5), a light 4 units away along x gives 8 * 0.25 = 2 local units, and a range of 3 becomes a
// radius of 1.5.
bool PointLightReaches(const Light& light, const AABB& localBounds, const Matrix4x4f& objectMatrix, float invScale)
{
    const Vector3f d = light.GetWorldPosition() - objectMatrix.GetPosition();
    const float scaleSquared = invScale * invScale;
    const Vector3f local(Dot(d, objectMatrix.GetAxisX()) * scaleSquared, Dot(d, objectMatrix.GetAxisY()) * scaleSquared,
                         Dot(d, objectMatrix.GetAxisZ()) * scaleSquared);
    const float radius = light.GetRange() * invScale;
    return SqrDistancePointAABB(local, localBounds) < radius * radius;
}

// How far a light stands above the next one in the ranking, from 0 to 1: importances 10, 4 and 2
// give 2 / 8.001, about 0.25. A light about to change places with the next is near 0, so the swap
// does not pop. The 0.001 keeps three equal importances from dividing by zero.
float Fade(float previous, float current, float next)
{
    return std::clamp((current - next) / (previous - next + 0.001f), 0.0f, 1.0f);
}
}

bool ObjectLightSetEquals(const ObjectLightSet& a, const ObjectLightSet& b)
{
    if (&a == &b)
        return true;
    // The counts have to match before the light lists are compared, because they set how many
    // pointers are read from both.
    if (a.mainLight != b.mainLight || a.additiveLightCount != b.additiveLightCount ||
        a.vertexLightCount != b.vertexLightCount || a.lastAdditiveLightFade != b.lastAdditiveLightFade ||
        a.lastVertexLightFade != b.lastVertexLightFade)
        return false;
    const int count = a.additiveLightCount + a.vertexLightCount;
    // Lights are compared by address and coefficients by their bytes, so two sets are equal only
    // when they would be applied identically.
    return std::memcmp(a.GetLights(), b.GetLights(), sizeof(void*) * static_cast<size_t>(count)) == 0 &&
           std::memcmp(a.sh, b.sh, sizeof(a.sh)) == 0;
}

// Adds a set with room for lightCount pointers behind it. The resize can move the whole buffer, so
// the offset is returned and references obtained earlier from At must not be used afterwards. A
// fade of 1 means the light is not faded.
size_t ObjectLightSetBuffer::Append(int lightCount)
{
    const size_t offset = m_Bytes.size();
    m_Bytes.resize(offset + sizeof(ObjectLightSet) + static_cast<size_t>(lightCount) * sizeof(void*));
    ObjectLightSet& set = At(offset);
    std::fill(std::begin(set.sh), std::end(set.sh), 0.0f);
    set.mainLight = nullptr;
    set.additiveLightCount = 0;
    set.vertexLightCount = 0;
    set.lastAdditiveLightFade = 1.0f;
    set.lastVertexLightFade = 1.0f;
    return offset;
}

// Appends to out without clearing it. Indices come out in the order of the lights list, which
// BuildObjectLightSet relies on.
void CollectLightsAffectingObject(const CameraLights& lights, const AABB& worldBounds, const AABB& localBounds,
                                  const Matrix4x4f& objectMatrix, int rendererKind, uint32_t layerMask,
                                  bool skipAutomatic, bool keepAutomatic, float invScale, std::vector<int32_t>& out)
{
    using namespace object_lights;
    for (size_t i = 0; i < lights.lights.size(); ++i)
    {
        const CameraLight& entry = lights.lights[i];
        if (skipAutomatic && entry.lightmappingMode == kLightmappingAuto && !keepAutomatic)
            continue;
        if ((entry.cullingMask & layerMask) == 0)
            continue;
        if (entry.type == kSpotLight || entry.type == kPointLight)
        {
            // The cheap box test runs first, so the exact tests below run only for lights whose
            // bounds touch the object. Other types, such as directional lights, need only pass the
            // layer mask.
            if (!IntersectAABBAABB(worldBounds, entry.bounds))
                continue;
            const Light& light = *entry.light;
            // A sprite accepts a point light on the box test alone.
            if (entry.type == kSpotLight ? !SpotLightReaches(light, localBounds, objectMatrix)
                                         : (rendererKind != kRendererSprite &&
                                            !PointLightReaches(light, localBounds, objectMatrix, invScale)))
                continue;
        }
        out.push_back(static_cast<int32_t>(i));
    }
}

// Writes count entries to out, strongest first. Entries of equal importance come out in no fixed
// order, as std::sort does not keep it.
void SortLightsByImportance(LightImportanceEntry* out, const int32_t* indices, int count, const CameraLights& lights,
                            const Vector3f& centre)
{
    for (int i = 0; i < count; ++i)
    {
        const CameraLight& entry = lights.lights[static_cast<size_t>(indices[i])];
        const Light& light = *entry.light;
        float importance = object_lights::BaseImportance(light);
        // A directional light has no distance to weaken it; casting shadows counts sixteenfold,
        // which favours it as an early choice. Other lights are weakened by their falloff at the
        // object's centre.
        if (light.GetType() == kDirectionalLight)
            importance *= light.GetShadows().m_Type != 0 ? 16.0f : 1.0f;
        else
            importance *= light.AttenuationAtSquaredDistance(SqrMagnitude(centre - light.GetWorldPosition()));
        // A colour, position or object centre that is not a number would make the order below
        // no order at all and scramble the other lights; such a light counts as unlit.
        if (std::isnan(importance))
            importance = 0.0f;
        // The offset of 1000 ranks important lights above automatic ones and those above
        // unimportant ones, as long as the plain values stay well below it. An important light of
        // 0.2 gets 1000.2 and beats an automatic one of 5. The fades in BuildObjectLightSet use
        // the same 1000 to recognise such a jump.
        if (light.GetRenderMode() == kLightRenderImportant)
            importance += 1000.0f;
        else if (light.GetRenderMode() == kLightRenderNotImportant)
            importance -= 1000.0f;
        out[i] = LightImportanceEntry{static_cast<uint32_t>(indices[i]), importance};
    }
    std::sort(out, out + count,
              [](const LightImportanceEntry& a, const LightImportanceEntry& b) { return a.importance > b.importance; });
}

// Returns the offset of the new set in buffer. The additive lights come first in its list and the
// vertex lights follow. Fading lets the last light of each group lose strength before it changes
// group.
size_t BuildObjectLightSet(ObjectLightSetBuffer& buffer, const int32_t* indices, int count, const CameraLights& lights,
                           const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLit,
                           int additiveLimit, bool noAdditive, const ColorRGBAf& ambient)
{
    using namespace object_lights;
    BaseRenderer& renderer = *node.renderer;
    const LightProbes* probes = GetLightProbes();
    Renderer* component = probes != nullptr && !probes->tetrahedra.empty() &&
                                  renderer.GetRendererType() != kRendererIntermediate
                              ? dynamic_cast<Renderer*>(&renderer)
                              : nullptr;
    const bool useProbes = component != nullptr && component->GetUseLightProbes();

    // The cut at the first off-screen light is right only if the on-screen lights come before the
    // off-screen ones in indices.
    if (!vertexLit)
    {
        // Off-screen lights only serve vertex-lit objects.
        for (int i = 0; i < count; ++i)
            if (lights.lights[static_cast<size_t>(indices[i])].offScreen)
            {
                count = i;
                break;
            }
    }
    // The importance pairs live on the stack for the usual few lights.
    LightImportanceEntry local[32];
    std::vector<LightImportanceEntry> heap;
    LightImportanceEntry* sorted = local;
    // Beyond 32 lights the pairs move to the heap; sorted points at whichever storage is in use.
    if (count > 32)
    {
        heap.resize(static_cast<size_t>(count));
        sorted = heap.data();
    }
    const Vector3f centre = node.transformInfo.worldAABB.center;
    SortLightsByImportance(sorted, indices, count, lights, centre);

    // Room for every light plus the one repeated as a vertex light.
    const size_t offset = buffer.Append(count + 1);
    // Valid to the end of the function, since nothing else is appended to the buffer here.
    ObjectLightSet* set = &buffer.At(offset);
    const CameraLight** list = set->GetLights();
    if (vertexLit)
    {
        // Only the strongest lights are kept. The main light stays null, the coefficients stay
        // zero and the fades stay at 1.
        const int n = std::min(MaxVertexLights(), count);
        for (int i = 0; i < n; ++i)
            list[i] = &lights.lights[sorted[i].index];
        set->vertexLightCount = n;
        buffer.Shrink(offset, n);
        return offset;
    }

    // With hasMainLight set, the main light is entry 0 of the list. It is refused when it misses
    // the object's layer or has a cookie, or when probes are in use without dual lightmaps and its
    // lightmapping is automatic.
    if (lights.hasMainLight)
    {
        const CameraLight& main = lights.lights[0];
        const uint32_t layerMask = 1u << renderer.GetLayer();
        if ((main.cullingMask & layerMask) != 0 && !main.hasCookie &&
            !(useProbes && !dualLightmaps && main.lightmappingMode == kLightmappingAuto))
            set->mainLight = &main;
    }
    // The set starts with zero coefficients; the ambient light is the constant band.
    set->sh[0] = ambient.r * 3.5449078f;
    // The factor is twice the p of UploadSHConstants, which divides the constant term by 2p:
    // ambient 0.2 is stored as 0.709 and, with nothing else added, reaches the shader as 0.2.
    set->sh[1] = ambient.g * 3.5449078f;
    set->sh[2] = ambient.b * 3.5449078f;

    // Additive lights go to the front of the list; vertex lights gather here (at most four, plus
    // the faded additive light moving in front of them) and follow the additive ones at the end.
    const CameraLight* vertexLights[5];
    int vertexCount = 0;
    int lastAutoAdditive = -1;
    // Walks from the strongest light down and gives each the first role that fits: main, additive,
    // vertex, then spherical harmonics.
    for (int i = 0; i < count; ++i)
    {
        const CameraLight& entry = lights.lights[sorted[i].index];
        const Light& light = *entry.light;
        const int mode = entry.renderMode;
        const bool realtimeOnLightmapped = lightmapped && entry.lightmappingMode == kLightmappingRealtimeOnly;
        // Already serving as the main light. A realtime-only light on a lightmapped object is not
        // skipped and goes on to the choices below.
        if (sorted[i].index == 0 && set->mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        // Without a main light so far, the strongest suitable directional light takes the place.
        if (set->mainLight == nullptr && entry.type == kDirectionalLight && mode != kLightRenderNotImportant &&
            !entry.hasCookie && !realtimeOnLightmapped)
        {
            set->mainLight = &entry;
            continue;
        }
        // Important lights ignore the limit but count towards it. With a limit of 2 and one
        // important light, a single automatic light still fits.
        if ((mode == kLightRenderImportant || (mode == kLightRenderAuto && set->additiveLightCount < additiveLimit)) &&
            !noAdditive)
        {
            list[set->additiveLightCount++] = &entry;
            // Remembers the automatic light that took the last place, the one that would drop out
            // first if another light grew stronger.
            if (set->additiveLightCount == additiveLimit && mode != kLightRenderImportant)
                lastAutoAdditive = i;
            continue;
        }
        // On a lightmapped object the lights left over are dropped.
        if (lightmapped)
            continue;
        // Directional lights, and whatever comes after the fourth vertex light, go into the
        // coefficients at full weight.
        if (entry.type == kDirectionalLight || vertexCount > 3)
            AccumulateLightSH(node, light, set->sh, 1.0f);
        else
            vertexLights[vertexCount++] = &entry;
    }

    // Taken before the faded additive light is repeated among the vertex lights, so that light is
    // counted once.
    const int countBeforeFade = set->additiveLightCount + vertexCount;
    bool cutBack = false;
    const int t = lastAutoAdditive;
    // Needs a neighbour on either side in the ranking. A gap of 1000 or more, as between different
    // render modes, gives no useful fade and leaves it at 1.
    if (t > 0 && t < count - 1 &&
        sorted[t - 1].importance - sorted[t + 1].importance < 1000.0f)
    {
        const float fade = Fade(sorted[t - 1].importance, sorted[t].importance,
                                sorted[t + 1].importance);
        set->lastAdditiveLightFade = fade;
        if (!lightmapped)
        {
            // The share the additive light loses is given back in a cheaper form: with a fade of
            // 0.25 the other 0.75 goes into the coefficients or to a vertex light.
            const CameraLight& entry = lights.lights[sorted[t].index];
            if (entry.type == kDirectionalLight)
                AccumulateLightSH(node, *entry.light, set->sh, 1.0f - fade);
            else
            {
                // Read before vertexCount changes. The faded light goes to the front, where
                // ApplyObjectLightSet gives it the remaining share. With four vertex lights
                // already there, the shift fills the fifth array slot and the cap at 4 then drops
                // the weakest.
                cutBack = vertexCount >= 4;
                std::copy_backward(vertexLights, vertexLights + vertexCount, vertexLights + vertexCount + 1);
                vertexLights[0] = &entry;
                vertexCount = std::min(vertexCount + 1, 4);
            }
        }
    }
    for (int j = 0; j < vertexCount; ++j)
        list[set->additiveLightCount + j] = vertexLights[j];
    set->vertexLightCount = vertexCount;

    if (set->vertexLightCount > 0)
    {
        set->lastVertexLightFade = 1.0f;
        const int c = countBeforeFade - (cutBack ? 2 : 1);
        // Both neighbours must exist before they are read from sorted, and a jump of 1000 or more
        // again leaves the fade at 1.
        if (c > 0 && c < count - 1 &&
            sorted[c - 1].importance - sorted[c + 1].importance < 1000.0f)
            set->lastVertexLightFade = Fade(sorted[c - 1].importance,
                                            sorted[c].importance,
                                            sorted[c + 1].importance);
    }

    if (useProbes)
    {
        float coefficients[27];
        float weights[4];
        float sweep = 0.0f;
        int hint = -1;
        // The hint of -1 makes the search start from the renderer's cached cell. A failed search
        // yields zero coefficients, so adding them changes nothing.
        probes->Interpolate(component->GetLightProbePosition(centre), component, coefficients, hint, weights, sweep);
        for (int i = 0; i < 27; ++i)
            set->sh[i] += coefficients[i];
    }
    // Gives back the room reserved for lights that were dropped or folded into the coefficients.
    buffer.Shrink(offset, set->additiveLightCount + set->vertexLightCount);
    return offset;
}

// Appends the strongest lights to out, in order, as pointers into lights.lights. Earlier contents
// of out stay.
void BuildVertexLitLightList(std::vector<const CameraLight*>& out, const int32_t* indices, int count,
                             const CameraLights& lights, const VisibleNode& node)
{
    std::vector<LightImportanceEntry> sorted(static_cast<size_t>(count));
    SortLightsByImportance(sorted.data(), indices, count, lights, node.transformInfo.worldAABB.center);
    const int n = std::min(object_lights::MaxVertexLights(), count);
    for (int i = 0; i < n; ++i)
        out.push_back(&lights.lights[sorted[i].index]);
}

// Adds one light, scaled by weight, to the nine coefficients per channel. A point or spot light is
// treated as a directional one shining from its position towards the object's centre, weakened for
// distance and object size.
void AccumulateLightSH(const VisibleNode& node, const Light& light, float sh[27], float weight)
{
    const AABB& bounds = node.transformInfo.worldAABB;
    Vector3f direction;
    float intensity = light.GetIntensity();
    if (light.GetType() == kDirectionalLight)
        direction = light.GetWorldDirection(-1.0f);
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - bounds.center;
        const float distance = Magnitude(toLight);
        // A light at the centre has no direction; zero removes the linear terms instead of
        // dividing by almost nothing.
        direction = distance > 1e-5f ? toLight / distance : Vector3f(0.0f, 0.0f, 0.0f);
        const float invScale = node.transformInfo.invScale;
        // Turns local extents into world size. An inverse scale of 0 counts as scale 1.
        const float s = invScale != 0.0f ? 1.0f / invScale : 1.0f;
        const Vector3f extents = node.transformInfo.localAABB.extents * s;
        // The squared half diagonal of the object. An object larger than the light's range gets
        // only part of the light: range 2 and half diagonal 4 give 4 / 16 = 0.25.
        const float k = SqrMagnitude(extents);
        const float rangeSquared = light.GetRange() * light.GetRange();
        if (k > rangeSquared)
            intensity *= rangeSquared / k;
        // The distance is never taken as shorter than the half diagonal, so a light inside a large
        // object does not light all of it at close-up strength.
        intensity *= light.AttenuationAtSquaredDistance(std::max(k, distance * distance));
    }
    const ColorRGBAf colour = GammaToActiveColorSpace(light.GetColor());
    const float channels[3] = {colour.r, colour.g, colour.b};
    const float x = direction.x, y = direction.y, z = direction.z;
    // The real spherical harmonics of bands 0 to 2 in the light's direction. UploadSHConstants
    // depends on this order and these signs.
    const float basis[9] = {0.2820948f,
                            -0.48860252f * y,
                            0.48860252f * z,
                            -0.48860252f * x,
                            1.0925485f * x * y,
                            -1.0925485f * y * z,
                            0.9461747f * (z * z - 0.33333334f),
                            -1.0925485f * x * z,
                            0.54627424f * (x * x - y * y)};
    for (int c = 0; c < 3; ++c)
    {
        const float a = 2.0f * weight * intensity * channels[c] * 2.956793f;
        // Channels are interleaved: the green value of coefficient 4 is element 13.
        for (int i = 0; i < 9; ++i)
            sh[i * 3 + c] += a * basis[i];
    }
}

// Folds the 27 coefficients into seven vectors, so that a shader can evaluate them with a few dot
// products against the normal. The minus signs cancel those of the basis in AccumulateLightSH.
void UploadSHConstants(const float sh[27], GfxDevice& device)
{
    const object_lights::BuiltinIndices& indices = object_lights::Indices();
    BuiltinParamValues& values = device.GetBuiltinParamValues();
    const float p = 1.7724539f;
    const float c1 = 1.7320508f / (3.0f * p);
    const float c2 = 2.236068f / (16.0f * p);
    const float c3 = 3.8729835f / (8.0f * p);
    auto L = [&](int coefficient, int channel) { return sh[coefficient * 3 + channel]; };
    for (int c = 0; c < 3; ++c)
    {
        // SHA holds the x, y and z factors and the constant. The z squared term is stored as 3 *
        // c2 in SHB, and its -1/3 part is taken off the constant here, so the two lines must
        // change together.
        values.SetVector(indices.shA[c], -L(3, c) * c1, -L(1, c) * c1, L(2, c) * c1, L(0, c) / (2.0f * p) - L(6, c) * c2);
        values.SetVector(indices.shB[c], L(4, c) * c3, -L(5, c) * c3, 3.0f * c2 * L(6, c), -L(7, c) * c3);
    }
    // The factor for x * x - y * y, all three channels in one vector.
    values.SetVector(indices.shC, L(8, 0) * c3 * 0.5f, L(8, 1) * c3 * 0.5f, L(8, 2) * c3 * 0.5f, 1.0f);
}

void ApplyObjectLightSet(const ObjectLightSet& set)
{
    const object_lights::BuiltinIndices& indices = object_lights::Indices();
    GfxDevice& device = GetGfxDevice();
    BuiltinParamValues& values = device.GetBuiltinParamValues();
    UploadSHConstants(set.sh, device);

    if (set.vertexLightCount > 0)
    {
        // One vector per axis holds that coordinate of four lights. The arrays have four places,
        // so the set must hold at most four vertex lights, as one built without vertexLit does.
        // Unused places keep a black colour and add nothing.
        float positions[3][4] = {};
        float attenuation[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float colours[4][4] = {};
        const CameraLight* const* vertexLights = set.GetLights() + set.additiveLightCount;
        for (int j = 0; j < set.vertexLightCount; ++j)
        {
            const Light& light = *vertexLights[j]->light;
            float factor = 2.0f * light.GetIntensity();
            // The first vertex light may be the last additive light repeated, which gets the share
            // its additive pass leaves: 0.75 for a fade of 0.25. Otherwise the last one is dimmed
            // by its own fade.
            if (j == 0 && set.lastAdditiveLightFade != 1.0f)
                factor *= 1.0f - set.lastAdditiveLightFade;
            else if (j == set.vertexLightCount - 1)
                factor *= set.lastVertexLightFade;
            const ColorRGBAf colour = GammaToActiveColorSpace(light.GetColor());
            colours[j][0] = colour.r * factor;
            colours[j][1] = colour.g * factor;
            colours[j][2] = colour.b * factor;
            colours[j][3] = colour.a * factor;
            const Vector3f& position = light.GetWorldPosition();
            positions[0][j] = position.x;
            positions[1][j] = position.y;
            positions[2][j] = position.z;
            attenuation[j] = Light::QuadraticAttenuationForRange(light.GetRange());
        }
        for (int axis = 0; axis < 3; ++axis)
            values.SetVector(indices.lightPos[axis], positions[axis][0], positions[axis][1], positions[axis][2],
                             positions[axis][3]);
        values.SetVector(indices.lightAtten, attenuation[0], attenuation[1], attenuation[2], attenuation[3]);
        for (int j = 0; j < 4; ++j)
            values.SetVector(indices.lightColor[j], colours[j][0], colours[j][1], colours[j][2], colours[j][3]);
        // The keyword is global and outlasts this object, so both branches set it.
        g_ShaderKeywords.Enable(indices.vertexLightKeyword);
    }
    else
        g_ShaderKeywords.Disable(indices.vertexLightKeyword);

    if (set.mainLight != nullptr)
    {
        const Light& light = *set.mainLight->light;
        // Points towards the light; the w of 0 in the upload marks a direction rather than a
        // position.
        const Vector3f direction = light.GetWorldDirection(-1.0f);
        values.SetVector(indices.worldSpaceLightPos, direction.x, direction.y, direction.z, 0.0f);
        // Writes the matrix directly into the device's parameter storage, which works because
        // Matrix4x4f is laid out as the 16 floats kept there.
        light.ComputeLightTextureMatrix(light.GetWorldToLightMatrix(),
                                        *reinterpret_cast<Matrix4x4f*>(values.GetMatrix(indices.lightMatrix)));
        light.ApplyTypeKeyword();
        light.ApplyShaderProperties(1.0f);
    }
    else
        values.SetVector(indices.lightColor0, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Sets up one additive light in the same parameters the main light uses, so it replaces what
// ApplyObjectLightSet or the previous additive light left there. The factor scales the light,
// which is how a fade can be applied.
void ApplyAdditiveLight(const CameraLight& entry, float factor)
{
    const object_lights::BuiltinIndices& indices = object_lights::Indices();
    BuiltinParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const Light& light = *entry.light;
    if (light.GetType() == kDirectionalLight)
    {
        const Vector3f direction = light.GetWorldDirection(-1.0f);
        values.SetVector(indices.worldSpaceLightPos, direction.x, direction.y, direction.z, 0.0f);
    }
    else
    {
        const Vector3f& position = light.GetWorldPosition();
        // The w of 1 marks a position, so the shader can work out the direction per point.
        values.SetVector(indices.worldSpaceLightPos, position.x, position.y, position.z, 1.0f);
    }
    light.ComputeLightTextureMatrix(light.GetWorldToLightMatrix(),
                                    *reinterpret_cast<Matrix4x4f*>(values.GetMatrix(indices.lightMatrix)));
    light.ApplyTypeKeyword();
    light.ApplyShaderProperties(factor);
}

// Fills the fixed-function light slots in list order, so when the device has fewer slots than
// there are lights the last ones are left out. The slots from n on are then disabled, or lights of
// the previous object would stay on.
void ApplyVertexLitLights(int count, const CameraLight* const* lights)
{
    GfxDevice& device = GetGfxDevice();
    const int n = std::min(count, GetDeviceCapabilities().maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->light->ApplyFixedFunctionLight(i, lights[i]->fade);
    device.DisableLights(n);
}

// Scales a rectangle in viewport units to pixels: x 0.25 and width 0.5 in an 800 wide viewport at
// x = 100 give x = 300 and width 400, or x = 200 when viewportRelative leaves the offset out. The
// vertical flip comes last, since it works on whole pixels.
void SetLightScissorRect(const Rectf& screenRect, const Rectf& viewport, bool viewportRelative, GfxDevice& device)
{
    Rectf rect{screenRect.x * viewport.width, screenRect.y * viewport.height, screenRect.width * viewport.width,
               screenRect.height * viewport.height};
    if (!viewportRelative)
    {
        rect.x += viewport.x;
        rect.y += viewport.y;
    }
    RectInt pixels = RectfToRectInt(rect);
    FlipRectYForBackBuffer(device, pixels);
    device.SetScissorRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

// Puts back the scissor state the caller saved before SetLightScissorRect. savedRect is x, y,
// width and height, and is read only when a scissor was active.
void RestoreScissor(bool hadScissor, const int savedRect[4], GfxDevice& device)
{
    if (hadScissor)
        device.SetScissorRect(savedRect[0], savedRect[1], savedRect[2], savedRect[3]);
    else
        device.DisableScissor();
}
