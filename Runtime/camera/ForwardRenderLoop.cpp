/*
 * Draws one queue in two stages: it first works out sub-shader, lights and shadow receivers per
 * entry and emits one key per usable pass, then sorts the keys and draws them in that order.
 * Shadow maps are rendered between the stages, once the receiver bounds of the lights are complete
 * and before the camera's target is cleared or drawn to. The keys carry only indices, so the
 * queue, the per-entry records and the light set buffer must stay unchanged while drawing.
 * Consecutive keys with equal state share one pass setup and may share a batch, while additive
 * passes bypass the batch and draw once per light.
 */
#include "Runtime/camera/ForwardRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DrawSortOrder.h"
#include "Runtime/camera/ForwardShadows.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/ObjectLights.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/RendererBatch.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/camera/shadows/ShadowMap.h"
#include "Runtime/camera/shadows/ShadowShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"

namespace forward_render_loop
{

constexpr int kLightModeAlways = ShaderLab::kLightModeAlways;
constexpr int kLightModeVertex = ShaderLab::kLightModeVertex;
constexpr int kLightModeVertexLM = ShaderLab::kLightModeVertexLM;
constexpr int kLightModeVertexLMRGBM = ShaderLab::kLightModeVertexLMRGBM;
constexpr int kLightModeForwardBase = ShaderLab::kLightModeForwardBase;
constexpr int kLightModeForwardAdd = ShaderLab::kLightModeForwardAdd;

// The two extreme corners are enough because the box is axis-aligned.
void GrowBounds(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// Moves every face outward, so each extent grows by twice the amount: a flat receiver with no
// height becomes 0.02 high when grown by 0.01.
void GrowBy(MinMaxAABB& bounds, float amount)
{
    bounds.min = bounds.min - Vector3f(amount, amount, amount);
    bounds.max = bounds.max + Vector3f(amount, amount, amount);
}


// Uploaded for passes that take no object lighting, to overwrite the coefficients of whatever was
// drawn before.
const float kZeroSH[27] = {};

const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A receiver's additional lights that cast shadows: each light's receiver bounds grow by the
// object's, or the light gets a record; not a point or spot light whose whole range lies beyond
// the shadow distance.
void AddAdditiveShadowReceiver(const ObjectLightSet& set, const AABB& bounds, const Matrix4x4f& worldToCamera,
                               float shadowDistance, std::vector<ForwardShadowLight>& shadowLights)
{
    // The additive lights come first in the set's pointer list, so counting up to
    // additiveLightCount leaves the vertex lights behind them untouched.
    const CameraLight* const* lights = set.GetLights();
    for (int j = 0; j < set.additiveLightCount; ++j)
    {
        const CameraLight* light = lights[j];
        if (light->shadowedLight == nullptr)
            continue;
        // Lights are matched by address, so each has at most one record however many receivers it
        // reaches, and its shadow map is rendered once for all of them.
        auto found = std::find_if(shadowLights.begin(), shadowLights.end(),
                                  [light](const ForwardShadowLight& record) { return record.light == light; });
        if (found != shadowLights.end())
        {
            GrowBounds(found->receiverBounds, bounds);
            continue;
        }
        if (light->type != kDirectionalLight)
        {
            // View space looks down negative z, hence the sign change. A light at depth 60 with
            // range 10 begins at 50 and is skipped for a shadow distance of 40; at depth 45 it
            // begins at 35 and is kept. A light behind the camera has a negative depth and is kept
            // too.
            const Vector3f position = light->light->GetWorldPosition();
            const float viewDepth = -worldToCamera.MultiplyPoint3(position).z;
            if (viewDepth - light->light->GetRange() > shadowDistance)
                continue;
        }
        ForwardShadowLight record;
        record.light = light;
        GrowBounds(record.receiverBounds, bounds);
        shadowLights.push_back(record);
    }
}

// The shadows of one light in the run, when they were rendered.
const ForwardShadowLight* FindShadowsWithTexture(const std::vector<ForwardShadowLight>& shadows,
                                                 const CameraLight* light)
{
    // A record can exist without a texture when rendering its shadows failed; returning null then
    // lets the additive pass draw the light unshadowed.
    for (const ForwardShadowLight& record : shadows)
        if (record.light == light && record.texture != nullptr)
            return &record;
    return nullptr;
}

// An additive pass (light mode 5): once per additive light of the set, unbatched; lights
// other than directional ones draw only inside their screen rectangle; a receiver samples the
// shadows rendered for each light that casts them.
void DrawAdditivePasses(const RenderLoop& loop, const RenderQueueEntry& entry, const ObjectLightSet& set,
                        int passIndex, int subShader, bool receivesShadows,
                        const std::vector<ForwardShadowLight>& shadowLights, bool soft)
{
    GfxDevice& device = GetGfxDevice();
    // The scissor state is saved once before the loop and put back after each clipped light, so a
    // directional light that follows a point light is not cut to that light's rectangle.
    const bool hadScissor = device.IsScissorEnabled();
    int savedScissor[4] = {};
    device.GetScissorRect(savedScissor);
    const CameraLight* const* lights = set.GetLights();
    for (int j = 0; j < set.additiveLightCount; ++j)
    {
        const CameraLight& light = *lights[j];
        // Only the last additive light is faded: with three lights, the first two are applied at
        // 1.0 and the third at lastAdditiveLightFade.
        ApplyAdditiveLight(light, j == set.additiveLightCount - 1 ? set.lastAdditiveLightFade : 1.0f);
        const bool scissored = light.type != kDirectionalLight;
        if (scissored)
            SetLightScissorRect(light.screenRect, loop.GetTargetRect(), false, device);
        // Both sides must agree: the object has to receive shadows in this run and the light has
        // to cast them.
        const bool shadowed = receivesShadows && light.shadowedLight != nullptr;
        if (shadowed)
            if (const ForwardShadowLight* shadows = FindShadowsWithTexture(shadowLights, &light))
            {
                SetupShadowReceiverState(loop.GetCamera(), *light.light, *shadows->texture, shadows->worldToShadow,
                                         false);
                SetShadowKeywords(light.type, EffectiveShadowType(*light.light), light.type == kDirectionalLight,
                                  soft);
            }
        // The pass is set after the light, the shadow textures and the keywords, since the
        // keywords take part in choosing the shader variant. A null result skips the draw, but the
        // clean-up below still runs for this light.
        const ChannelBindings* channels = entry.material->SetPassWithShader(passIndex, entry.shader, subShader);
        if (channels != nullptr)
        {
            const TransformInfo& info = entry.visibleRenderer->transformInfo;
            SetWorldMatrixAndType(info.worldMatrix.m_Data, static_cast<int>(info.transformType));
            entry.visibleRenderer->renderer->Render(entry.subsetIndex, *channels);
        }
        // Turned off per light, so that the next light without shadows does not pick a shadowed
        // variant.
        if (shadowed)
            DisableShadowKeywords();
        if (scissored)
            RestoreScissor(hadScissor, savedScissor, device);
    }
}

// Whether the sub-shader has a pass lit once per additive light.
bool HasAdditivePass(const ShaderLab::SubShader& subShader)
{
    // The upper 16 bits of the word hold the light mode; the requirement bits in the lower half
    // are not looked at here.
    for (int pass = 0; pass < subShader.GetValidPassCount(); ++pass)
        if (static_cast<int>(subShader.GetPass(pass)->GetLightModeWord() >> 16) == kLightModeForwardAdd)
            return true;
    return false;
}
}

// For callers without a list of their own: the sort records live only for this call.
void SortForwardPassKeys(const RenderQueueEntry* entries, ForwardPassKey* keys, size_t count, bool opaque)
{
    std::vector<DrawSortRecord> records;
    SortForwardPassKeys(entries, keys, count, opaque, records);
}

// Expands every key into a record with the data the comparison needs, sorts the records and writes
// their keys back in the new order. Each key's entry index must lie inside entries. The sort is
// not stable, so the order of records that compare equal is unspecified.
void SortForwardPassKeys(const RenderQueueEntry* entries, ForwardPassKey* keys, size_t count, bool opaque,
                         std::vector<DrawSortRecord>& records)
{
    records.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const ForwardPassKey key = keys[i];
        records[i] = MakeDrawSortRecord(entries[ForwardKeyEntry(key)], ForwardKeyEntry(key), ForwardKeyPass(key),
                                        (key & kForwardKeyFirstPass) != 0, key);
    }
    std::sort(records.begin(), records.end(), opaque ? ForwardPassLessOpaque : ForwardPassLessTransparent);
    for (size_t i = 0; i < count; ++i)
        keys[i] = records[i].key;
}

// Decides whether a key can reuse the pass setup of the key before it. Any value that the setup
// depends on has to be compared here, or an object would be drawn with its predecessor's state.
bool ForwardStateEquals(const ForwardDrawState& a, const ForwardDrawState& b)
{
    // An invalid state equals nothing, not even another invalid one. The loop starts with such a
    // state as the previous one, which forces a setup for the first key.
    if (!a.valid || !b.valid)
        return false;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    // Two null sets match and a null set never matches a real one; otherwise the contents are
    // compared, so objects with separate but equivalent sets can still share a setup.
    if ((a.lightSet == nullptr) != (b.lightSet == nullptr) ||
        (a.lightSet != nullptr && !ObjectLightSetEquals(*a.lightSet, *b.lightSet)))
        return false;
    if (a.subShader != b.subShader || a.lightMode != b.lightMode || a.passIndex != b.passIndex)
        return false;
    // Small differences are tolerated to keep batches together: LOD fades of 0.5 and 0.55 match,
    // while 0.5 and 0.5625 do not, as the limit itself counts as different.
    if (std::fabs(a.invScale - b.invScale) >= 1e-6f || std::fabs(a.lodFade - b.lodFade) >= 0.0625f)
        return false;
    return a.receiveShadows == b.receiveShadows && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapScaleOffset.x == b.lightmapScaleOffset.x && a.lightmapScaleOffset.y == b.lightmapScaleOffset.y &&
           a.lightmapScaleOffset.z == b.lightmapScaleOffset.z && a.lightmapScaleOffset.w == b.lightmapScaleOffset.w &&
           a.customPropertiesHash == b.customPropertiesHash;
}

// Filters a pass by its requirements first and its light mode second. The vertex-lit modes and the
// forward modes exclude each other; only the "ALWAYS" mode is accepted on both paths.
bool IsForwardPassUsable(uint32_t allowedRequirements, uint32_t passRequirements, int lightMode, bool lightmapped,
                         bool rgbmLightmaps, bool vertexLitFallback, bool hasAdditiveLights)
{
    using namespace forward_render_loop;
    // Every required bit must be allowed: with 1 allowed, a pass requiring 3 leaves bit 2 over and
    // is rejected, while a pass requiring 0 gets through.
    if ((passRequirements & ~allowedRequirements) != 0)
        return false;
    if (vertexLitFallback)
    {
        // The three vertex-lit modes are alternatives selected by the object's lightmap state, so
        // at most one of them applies to a given object and it is not lit twice.
        switch (lightMode)
        {
        case kLightModeAlways: return true;
        case kLightModeVertex: return !lightmapped;
        case kLightModeVertexLM: return lightmapped && !rgbmLightmaps;
        case kLightModeVertexLMRGBM: return lightmapped && rgbmLightmaps;
        default: return false;
        }
    }
    if (lightMode == kLightModeAlways || lightMode == kLightModeForwardBase)
        return true;
    // Without an additive light the pass would loop over nothing, so it gets no key and does not
    // count towards the entry's number of passes.
    return lightMode == kLightModeForwardAdd && hasAdditiveLights;
}

void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float invScale)
{
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().objectScale = {0.0f, 0.0f, lodFade, invScale};
    // The keyword's index is looked up on the first call only and kept for later ones.
    static const int lodFadeKeyword = GetOrCreateShaderKeyword("ENABLE_LOD_FADE");
    // An exact comparison, so 0.999 acts as the marker for no fade; any other value turns the
    // keyword on, 1.0 included. It has to be set before the pass is, as the variant depends on it.
    if (lodFade != 0.999f)
        g_ShaderKeywords.Enable(lodFadeKeyword);
    else
        g_ShaderKeywords.Disable(lodFadeKeyword);
}

void ForwardRenderLoop(RenderLoop& loop, RenderQueue& queue, bool opaque, bool remainderOfPrePass,
                       RenderTexture* screenSpaceShadows, bool linear, bool clearFirst)
{
    using namespace forward_render_loop;
    const int entryCount = static_cast<int>(queue.size());
    const CullResults* results = loop.GetCullResults();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPointer();
    const bool dualLightmapsMode = lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == kDualLightmapsMode;
    const int additiveLimit = GetQualityPixelLightCount();
    const RenderSettings* settings = GetRenderSettingsPointer();
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf{};
    ForwardRunLists& lists = loop.GetForwardRunLists();
    ObjectLightSetBuffer& lightSets = lists.lightSets;
    lightSets.Clear();
    // Sized for one set and four light pointers per entry.
    lightSets.Reserve(static_cast<size_t>(entryCount) * (sizeof(ObjectLightSet) + 4 * sizeof(void*)));

    // Per entry: sub-shader, light set, shadow receivers and the usable passes as keys.
    std::vector<ForwardObjectRecord>& records = lists.records;
    // Every record is reset to its defaults, so an entry that is skipped early has no light set
    // and sub-shader -1 rather than values from the previous run.
    records.assign(static_cast<size_t>(entryCount), ForwardObjectRecord());
    std::vector<ForwardPassKey>& keys = lists.keys;
    keys.clear();
    keys.reserve(static_cast<size_t>(entryCount) * 2);
    // Only bit 0 can ever be allowed here, and only with soft vegetation on; a pass that requires
    // any other bit is not drawn by this loop.
    const uint32_t allowedRequirements = GetSoftVegetation() ? 1u : 0u;
    const bool rgbmLightmaps = false; // no device here decodes lightmaps as RGBM
    // Culling results are part of the condition, so code guarded by shadowsOn may dereference
    // them. For a transparent queue it is false, which leaves the receiver lists empty.
    const bool shadowsOn = opaque && results != nullptr && DeviceSupportsShadows() && GetQualityShadows() != 0 &&
                           GetQualityShadowDistance() > 0.0f;
    ForwardShadowLight mainShadow;
    std::vector<ForwardShadowLight> shadowLights;
    std::vector<ForwardShadowReceiver> shadowReceivers;
    const Matrix4x4f& worldToCamera = loop.GetWorldToCamera();
    for (int k = 0; k < entryCount; ++k)
    {
        const RenderQueueEntry& entry = queue[static_cast<size_t>(k)];
        BaseRenderer& renderer = *entry.visibleRenderer->renderer;
        const bool lightmapped = renderer.IsLightmapped();
        // A shader that is missing or failed to build has no sub-shader: its slot draws nothing.
        const ShaderLab::RuntimeShader* runtimeShader =
            entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
        // A sub-shader already chosen by the entry is taken as it is. With -1 the forward path is
        // tried first, then the vertex-lit path that suits the object's lightmaps; only this last
        // step turns on the fallback rules for passes.
        int subShader = runtimeShader != nullptr ? entry.subShader : -1;
        bool vertexLitFallback = false;
        if (runtimeShader != nullptr && subShader == -1)
        {
            subShader = runtimeShader->GetSubShaderIndexForRenderPath(ShaderLab::kRenderPathForward);
            if (subShader == -1)
            {
                subShader = runtimeShader->GetSubShaderIndexForRenderPath(
                    lightmapped ? ShaderLab::kRenderPathVertexLitLightmaps : ShaderLab::kRenderPathVertexLit);
                vertexLitFallback = true;
            }
        }
        // The test for -1 comes first because the value is used as an index right after it.
        const bool noAdditivePasses =
            subShader != -1 && !vertexLitFallback && !HasAdditivePass(runtimeShader->GetSubShader(subShader));
        ForwardObjectRecord& record = records[static_cast<size_t>(k)];
        record.invScale = entry.visibleRenderer->transformInfo.invScale;
        record.lodFade = entry.visibleRenderer->lodFade;
        record.subShader = subShader;
        // Nothing is drawable: the record keeps its scale and fade, but the entry gets no light
        // set and no keys.
        if (subShader == -1)
            continue;

        // The culling's list of the lights reaching this renderer, when it made per-renderer lists.
        const int32_t* lightIndices = nullptr;
        int lightCount = 0;
        if (results != nullptr && !results->forwardLightOffsets.empty())
        {
            // The node's index is its distance from the start of the culling's node array, so the
            // entry must point into that array. Neighbouring offsets delimit each list: with
            // offsets 0, 2, 2, 5, node 0 has two lights, node 1 none and node 2 three. The bound
            // check is on node + 1 because the end offset is read as well.
            const size_t node = static_cast<size_t>(entry.visibleRenderer - results->nodes.data());
            if (node + 1 < results->forwardLightOffsets.size())
            {
                const int32_t begin = results->forwardLightOffsets[node];
                lightIndices = results->forwardLightIndices.data() + begin;
                lightCount = results->forwardLightOffsets[node + 1] - begin;
            }
        }
        static const CameraLights kNoLights;
        // Stored as an offset and resolved through At when needed, since more sets are added to
        // the same buffer in later iterations. The reference taken below is used only within this
        // iteration.
        record.lightSetOffset =
            BuildObjectLightSet(lightSets, lightIndices, lightCount, results != nullptr ? results->lights : kNoLights,
                                *entry.visibleRenderer, lightmapped, dualLightmapsMode, vertexLitFallback,
                                additiveLimit, noAdditivePasses, ambient);
        record.hasLightSet = true;
        const ObjectLightSet& lightSet = lightSets.At(record.lightSetOffset);
        const bool hasAdditiveLights = lightSet.additiveLightCount > 0;
        const AABB& bounds = entry.visibleRenderer->transformInfo.worldAABB;
        if (shadowsOn && IsWithinShadowRange(results->lightCullingContext, bounds))
        {
            // Entries in range are listed for the collector before their own receive flag is
            // looked at; that flag decides only about the bounds and the sampling below.
            shadowReceivers.push_back({k, subShader});
            if (renderer.GetReceiveShadows())
            {
                record.receivesShadows = true;
                const CameraLight* main = lightSet.mainLight;
                if (main != nullptr && main->shadowedLight != nullptr)
                {
                    // The first receiver in queue order whose main light casts shadows settles
                    // which light gets the main shadows. Receivers with another main light do not
                    // extend its bounds and draw their base pass without shadows.
                    if (mainShadow.light == nullptr)
                        mainShadow.light = main;
                    if (main == mainShadow.light)
                        GrowBounds(mainShadow.receiverBounds, bounds);
                }
                // Additional lights get shadow maps only for sub-shaders whose additive passes can
                // sample them, which saves rendering maps nobody would read.
                if (runtimeShader->GetSubShader(subShader).HasForwardAddShadows())
                    AddAdditiveShadowReceiver(lightSet, bounds, worldToCamera,
                                              results->lightCullingContext.shadowDistance, shadowLights);
            }
        }

        const ShaderLab::SubShader& subShaderObject = runtimeShader->GetSubShader(subShader);
        const int passCount = subShaderObject.GetValidPassCount();
        // The word holds requirements in its low half and the light mode in its high half:
        // 0x00050001 is an additive pass that needs requirement bit 0, so it is usable only with
        // soft vegetation on and at least one additive light.
        auto usable = [&](int pass) {
            const uint32_t word = subShaderObject.GetPass(pass)->GetLightModeWord();
            return IsForwardPassUsable(allowedRequirements, word & 0xFFFFu, static_cast<int>(word >> 16), lightmapped,
                                       rgbmLightmaps, vertexLitFallback, hasAdditiveLights);
        };
        // Counted ahead of the key loop because even the first key must say whether others follow.
        // Counting stops at two, as only one or several matters.
        int usableCount = 0;
        for (int pass = 0; pass < passCount && usableCount < 2; ++pass)
            usableCount += usable(pass) ? 1 : 0;
        bool first = true;
        for (int pass = 0; pass < passCount; ++pass)
        {
            if (!usable(pass))
                continue;
            const uint32_t word = subShaderObject.GetPass(pass)->GetLightModeWord();
            // Entry 3, pass 1, light mode 5, not the first of several usable passes, gives
            // 0x0200050100000003.
            keys.push_back(MakeForwardPassKey(static_cast<uint32_t>(k), pass, static_cast<int>(word >> 16), first,
                                              usableCount >= 2));
            first = false;
        }
    }
    // From here on the passes of one entry may lie apart; each key finds its entry and record
    // again through its low 32 bits.
    SortForwardPassKeys(queue.data(), keys.data(), keys.size(), opaque, lists.sortRecords);

    // Drawing.
    GfxDevice& device = GetGfxDevice();
    Camera& camera = loop.GetCamera();
    CameraRenderablesCursor renderables(loop);
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // Writes are converted to sRGB only in linear rendering, and then for the back buffer or a
    // target that was made for it.
    const bool srgb = linear && (target == nullptr || target->GetSRGBReadWrite());
    // Clears keywords that earlier rendering may have left on, before any variant is chosen.
    DisableShadowKeywords();
    const bool soft = SoftShadowsEnabled();
    ForwardShadowRun shadowRun;
    shadowRun.loop = &loop;
    shadowRun.queue = &queue;
    shadowRun.receivers = &shadowReceivers;
    shadowRun.culling = results != nullptr ? &results->lightCullingContext : nullptr;
    shadowRun.soft = soft;
    // The collected shadows leave the fade to the near lightmap only where forward rendering uses it.
    shadowRun.dual = lightmapSettings != nullptr && lightmapSettings->UseDualLightmapsInForward();
    shadowRun.clearFirst = clearFirst;
    // Collected in screen space before this queue (the pre-pass did so), the main light's
    // shadows are that texture; otherwise its map is rendered here.
    const bool collectedBefore = GetDeviceCapabilities().hasScreenSpaceShadows && screenSpaceShadows != nullptr;
    if (collectedBefore)
        mainShadow.texture = screenSpaceShadows;
    else if (mainShadow.light != nullptr)
    {
        // The margin gives flat receivers some thickness and keeps surfaces lying exactly on the
        // bounds inside them.
        GrowBy(mainShadow.receiverBounds, 0.01f);
        RenderForwardLightShadows(shadowRun, mainShadow);
        // Without a texture the light is dropped, so the base passes below skip the shadow setup
        // instead of dereferencing null. The additional lights need no such step, since
        // FindShadowsWithTexture checks their textures.
        if (mainShadow.texture == nullptr)
            mainShadow.light = nullptr;
    }
    for (ForwardShadowLight& shadows : shadowLights)
    {
        GrowBy(shadows.receiverBounds, 0.01f);
        RenderForwardLightShadows(shadowRun, shadows);
    }
    if (mainShadow.light != nullptr || !shadowLights.empty())
    {
        // Drawn with other matrices and into the maps: the camera's target and view again.
        camera.SetupRender(2);
        DisableShadowKeywords();
    }
    // Rendering shadows sets view matrices of its own, so the camera's is set again before the
    // first draw.
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
    device.SetSRGBWrite(srgb);
    // The clear waits until the shadow passes are over, because those bind other targets.
    if (clearFirst)
        camera.Clear(false);
    else
        device.ResetActiveTargetsContentState();

    const RenderSettings* renderSettings = GetRenderSettingsPointer();
    RendererBatch& batch = lists.batch;
    ForwardDrawState previous;
    const ChannelBindings* channels = nullptr;
    int currentQueue = loop.GetQueueMin();
    for (const ForwardPassKey key : keys)
    {
        const RenderQueueEntry& entry = queue[ForwardKeyEntry(key)];
        const ForwardObjectRecord& record = records[ForwardKeyEntry(key)];
        const VisibleNode& visible = *entry.visibleRenderer;
        BaseRenderer& renderer = *visible.renderer;
        // The camera's other renderables are interleaved by queue number. The pending batch has to
        // go out first, or its objects would be drawn after renderables that belong to a later
        // queue.
        if (entry.queue > currentQueue)
        {
            batch.Flush();
            renderables.DrawUpTo(entry.queue);
            currentQueue = entry.queue;
        }

        ForwardDrawState state;
        state.valid = true;
        state.rendererType = renderer.GetRendererType();
        state.transformType = visible.transformInfo.transformType;
        state.invScale = record.invScale;
        state.lodFade = record.lodFade;
        state.material = entry.material;
        state.shader = entry.shader;
        state.subShader = record.subShader;
        state.lightMode = ForwardKeyLightMode(key);
        state.passIndex = ForwardKeyPass(key);
        state.lightSet = record.hasLightSet ? &lightSets.At(record.lightSetOffset) : nullptr;
        state.receiveShadows = record.receivesShadows;
        state.lightmapIndex = entry.lightmapIndex;
        // Entries of a static batch all compare with the neutral tiling, so differing tilings of
        // their renderers do not split the batch.
        state.lightmapScaleOffset =
            entry.staticBatchIndex != 0 ? Vector4f(1.0f, 1.0f, 0.0f, 0.0f) : renderer.GetLightmapTilingOffset();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();

        bool setup = true;
        // An additive key never reuses a setup, as its lights change the state with each draw. It
        // is still stored as the previous state, so the next base key differs in light mode and
        // sets up anew.
        if (state.lightMode != kLightModeForwardAdd && ForwardStateEquals(state, previous))
        {
            setup = false;
            // The pass setup stays valid here, but the object is kept apart from the draws before
            // it. Members of a static batch are exempt and go on accumulating.
            if (entry.staticBatchIndex == 0 && (remainderOfPrePass || (key & kForwardKeyMultiPass) != 0 ||
                                                (renderer.GetCastShadows() && mainShadow.light != nullptr)))
                batch.Flush();
        }
        else
        {
            // The flush comes before any state of the new object is applied, so the pending draws
            // still use the scale, properties and pass they were added under.
            batch.Flush();
            previous = state;
        }

        if (renderSettings != nullptr)
            renderSettings->SetupAmbient();
        // Done for every key, even when the setup is reused, since equal states may differ
        // slightly in scale and fade.
        SetObjectScaleAndLODFade(device, record.lodFade, record.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, record.subShader);

        if (state.lightMode == kLightModeForwardAdd)
        {
            if (state.lightSet != nullptr)
                DrawAdditivePasses(loop, entry, *state.lightSet, state.passIndex, record.subShader,
                                   record.receivesShadows, shadowLights, soft);
            continue;
        }
        if (setup)
        {
            const int lightmapIndex = renderer.GetLightmapIndex();
            // Relies on the vertex-lit modes being numbered in one unbroken range with no other
            // mode between them.
            if (state.lightMode >= kLightModeVertex && state.lightMode <= kLightModeVertexLMRGBM)
            {
                device.SetWorldMatrix(kIdentityMatrix);
                SetupLightmaps(lightmapSettings, lightmapIndex, state.lightmapScaleOffset, true);
                // The vertex lights follow the additive ones in the list: with two additive and
                // three vertex lights, indices 2 to 4 are applied.
                if (state.lightSet != nullptr)
                    ApplyVertexLitLights(state.lightSet->vertexLightCount,
                                         state.lightSet->GetLights() + state.lightSet->additiveLightCount);
            }
            else if (state.lightMode == kLightModeForwardBase)
            {
                device.SetWorldMatrix(kIdentityMatrix);
                if (state.lightSet != nullptr)
                    ApplyObjectLightSet(*state.lightSet);
                SetupLightmaps(lightmapSettings, lightmapIndex, state.lightmapScaleOffset, false);
                // Only objects whose main light is the one that was rendered may sample this
                // texture; for any other main light it would show the wrong shadows.
                if (record.receivesShadows && mainShadow.light != nullptr && state.lightSet != nullptr &&
                    state.lightSet->mainLight == mainShadow.light)
                {
                    const Light& light = *mainShadow.light->light;
                    SetupShadowReceiverState(camera, light, *mainShadow.texture, mainShadow.worldToShadow, false);
                    SetShadowKeywords(light.GetType(), EffectiveShadowType(light), true, soft);
                }
            }
            else if (state.lightMode == kLightModeAlways)
            {
                // Lights and spherical harmonics are emptied explicitly, since the device would
                // otherwise keep those of the last lit object.
                device.DisableLights(0);
                UploadSHConstants(kZeroSH, device);
                SetupLightmaps(lightmapSettings, lightmapIndex, state.lightmapScaleOffset, false);
            }
            // Set last, after lights, lightmaps and shadow keywords are in place. The channels are
            // kept for the equal keys that follow, and a null result skips those as well.
            channels = entry.material->SetPassWithShader(state.passIndex, entry.shader, record.subShader);
        }
        if (channels != nullptr)
            batch.Add(&renderer, entry.subsetIndex, channels, visible.transformInfo.worldMatrix.m_Data,
                      static_cast<int>(visible.transformInfo.transformType));
        // The keywords stay on only until the pass has been set, so the next pass of another
        // object is not given a shadowed variant. Equal keys that follow rely on the pass already
        // set.
        if (state.lightMode == kLightModeForwardBase)
            DisableShadowKeywords();
    }
    // The last batch must be drawn before the textures below are released, because its objects may
    // still sample them.
    batch.Flush();
    DisableShadowKeywords();
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
    {
        // A texture handed in by the caller is not returned to the pool here; only those rendered
        // during this run are.
        if (mainShadow.texture != nullptr && mainShadow.texture != screenSpaceShadows)
            pool->Release(mainShadow.texture);
        for (const ForwardShadowLight& shadows : shadowLights)
            if (shadows.texture != nullptr)
                pool->Release(shadows.texture);
    }
    // Covers the renderables behind the last queue drawn, and all of them when there were no keys.
    renderables.DrawRest();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
}
