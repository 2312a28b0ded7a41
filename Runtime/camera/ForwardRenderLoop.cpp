#include "Runtime/camera/ForwardRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RendererBatch.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/textures/RenderTexture.h"

namespace forward_render_loop
{
ForwardLightHooks gLightHooks;

constexpr int kLightModeAlways = ShaderLab::kLightModeAlways;
constexpr int kLightModeVertex = ShaderLab::kLightModeVertex;
constexpr int kLightModeVertexLM = ShaderLab::kLightModeVertexLM;
constexpr int kLightModeVertexLMRGBM = ShaderLab::kLightModeVertexLMRGBM;
constexpr int kLightModeForwardBase = ShaderLab::kLightModeForwardBase;
constexpr int kLightModeForwardAdd = ShaderLab::kLightModeForwardAdd;

// What each queue entry keeps for the run.
struct ForwardObjectRecord
{
    float invScale = 1.0f;
    float lodFade = 0.0f;
    const void* lightSet = nullptr;
    int subShader = -1;
};

const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Per-key draw of an additive pass (light mode 5): once per additive light, unbatched.
struct AdditiveDrawContext
{
    const RenderQueueEntry* entry;
    int passIndex;
    int subShader;
};

void DrawAdditivePassOnce(void* context)
{
    const auto& draw = *static_cast<AdditiveDrawContext*>(context);
    const RenderQueueEntry& entry = *draw.entry;
    const ChannelBindings* channels = entry.material->SetPassWithShader(draw.passIndex, entry.shader, draw.subShader);
    if (channels == nullptr)
        return;
    const TransformInfo& info = entry.visibleRenderer->transformInfo;
    GetGfxDevice().SetWorldMatrixAndType(info.worldMatrix.m_Data, static_cast<int>(info.transformType));
    entry.visibleRenderer->renderer->Render(entry.subsetIndex, *channels);
}
}

void SetForwardLightHooks(const ForwardLightHooks& hooks)
{
    forward_render_loop::gLightHooks = hooks;
}

void MakeForwardSortRecords(const RenderQueueEntry* entries, size_t count, ForwardSortRecord* records)
{
    for (size_t i = 0; i < count; ++i)
    {
        const RenderQueueEntry& entry = entries[i];
        ForwardSortRecord& record = records[i];
        // Signed values biased so that unsigned order is signed order.
        record.layerOrderQueue = (uint64_t(uint16_t(entry.sortingLayerIndex + 32768)) << 48) |
                                 (uint64_t(uint16_t(entry.sortingOrder + 32768)) << 32) |
                                 (uint64_t(uint16_t(entry.queue + 32768)) << 16);
        record.staticBatchIndex = entry.staticBatchIndex;
        record.materialSlot = entry.materialSlot;
        record.customSortOrder = entry.customSortOrder;
        record.shader = entry.shader != nullptr ? entry.shader->GetInstanceID() : 0;
        record.material = entry.material != nullptr ? entry.material->GetInstanceID() : 0;
        record.sortDistance = entry.sortDistance;
        record.lightmapIndex = static_cast<uint8_t>(entry.lightmapIndex);
    }
}

bool ForwardPassLessOpaque::operator()(ForwardPassKey ka, ForwardPassKey kb) const
{
    const ForwardSortRecord& a = records[ForwardKeyEntry(ka)];
    const ForwardSortRecord& b = records[ForwardKeyEntry(kb)];
    // Layer, order, queue, then first passes before the others, then the lightmap: one number.
    const uint64_t primaryA = a.layerOrderQueue | ((ka & kForwardKeyFirstPass) ? 0 : 0x100) | a.lightmapIndex;
    const uint64_t primaryB = b.layerOrderQueue | ((kb & kForwardKeyFirstPass) ? 0 : 0x100) | b.lightmapIndex;
    if (primaryA != primaryB)
        return primaryA < primaryB;
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex > b.staticBatchIndex;
    if (a.staticBatchIndex == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot;
    if (a.shader != b.shader)
        return a.shader < b.shader;
    if (a.material != b.material)
        return a.material < b.material;
    if (ForwardKeyPass(ka) != ForwardKeyPass(kb))
        return ForwardKeyPass(ka) < ForwardKeyPass(kb);
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    if (a.customSortOrder != b.customSortOrder)
        return a.customSortOrder > b.customSortOrder;
    return ForwardKeyEntry(ka) < ForwardKeyEntry(kb);
}

bool ForwardPassLessTransparent::operator()(ForwardPassKey ka, ForwardPassKey kb) const
{
    const ForwardSortRecord& a = records[ForwardKeyEntry(ka)];
    const ForwardSortRecord& b = records[ForwardKeyEntry(kb)];
    if (a.layerOrderQueue != b.layerOrderQueue)
        return a.layerOrderQueue < b.layerOrderQueue;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance < b.sortDistance;
    if (a.customSortOrder != b.customSortOrder)
        return a.customSortOrder < b.customSortOrder;
    const bool firstA = (ka & kForwardKeyFirstPass) != 0;
    const bool firstB = (kb & kForwardKeyFirstPass) != 0;
    if (firstA != firstB)
        return firstA;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex > b.staticBatchIndex;
    if (a.staticBatchIndex == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot;
    if (a.shader != b.shader)
        return a.shader < b.shader;
    if (a.material != b.material)
        return a.material < b.material;
    if (ForwardKeyPass(ka) != ForwardKeyPass(kb))
        return ForwardKeyPass(ka) < ForwardKeyPass(kb);
    return ForwardKeyEntry(ka) < ForwardKeyEntry(kb);
}

bool ForwardStateEquals(const ForwardDrawState& a, const ForwardDrawState& b)
{
    if (!a.valid || !b.valid)
        return false;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    // Light sets are compared by the light module that keeps them; the same set, or none on
    // both sides (no lights in the scene), is equal.
    if (a.lightSet != b.lightSet)
        return false;
    if (a.subShader != b.subShader || a.lightMode != b.lightMode || a.passIndex != b.passIndex)
        return false;
    if (std::fabs(a.invScale - b.invScale) >= 1e-6f || std::fabs(a.lodFade - b.lodFade) >= 0.0625f)
        return false;
    return a.receiveShadows == b.receiveShadows && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapScaleOffset.x == b.lightmapScaleOffset.x && a.lightmapScaleOffset.y == b.lightmapScaleOffset.y &&
           a.lightmapScaleOffset.z == b.lightmapScaleOffset.z && a.lightmapScaleOffset.w == b.lightmapScaleOffset.w &&
           a.customPropertiesHash == b.customPropertiesHash;
}

bool IsForwardPassUsable(uint32_t allowedRequirements, uint32_t passRequirements, int lightMode, bool lightmapped,
                         bool rgbmLightmaps, bool vertexLitFallback, bool hasAdditiveLights)
{
    using namespace forward_render_loop;
    if ((passRequirements & ~allowedRequirements) != 0)
        return false;
    if (vertexLitFallback)
    {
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
    return lightMode == kLightModeForwardAdd && hasAdditiveLights;
}

void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float invScale)
{
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().objectScale = {0.0f, 0.0f, lodFade, invScale};
    static const int lodFadeKeyword = GetOrCreateShaderKeyword("ENABLE_LOD_FADE");
    if (lodFade != 0.999f)
        g_ShaderKeywords.Enable(lodFadeKeyword);
    else
        g_ShaderKeywords.Disable(lodFadeKeyword);
}

void ForwardRenderLoop(RenderLoop& loop, RenderQueue& queue, bool opaque, bool remainderOfPrePass,
                       RenderTexture* /*screenSpaceShadows*/, bool linear, bool clearFirst)
{
    using namespace forward_render_loop;
    const ForwardLightHooks& lights = gLightHooks;
    const int entryCount = static_cast<int>(queue.size());

    // Per entry: sub-shader, light set and the usable passes as keys. No shadows are drawn
    // until the shadow module exists.
    std::vector<ForwardObjectRecord> records(static_cast<size_t>(entryCount));
    std::vector<ForwardPassKey> keys;
    keys.reserve(static_cast<size_t>(entryCount) * 2);
    const uint32_t allowedRequirements = 0; // no soft vegetation in this player
    const bool rgbmLightmaps = false;
    for (int k = 0; k < entryCount; ++k)
    {
        const RenderQueueEntry& entry = queue[static_cast<size_t>(k)];
        BaseRenderer& renderer = *entry.visibleRenderer->renderer;
        const bool lightmapped = renderer.IsLightmapped();
        // A shader that is missing or failed to build has no sub-shader: its slot draws nothing.
        const ShaderLab::RuntimeShader* runtimeShader =
            entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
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
        ForwardObjectRecord& record = records[static_cast<size_t>(k)];
        record.invScale = entry.visibleRenderer->transformInfo.invScale;
        record.lodFade = entry.visibleRenderer->lodFade;
        record.subShader = subShader;
        if (subShader == -1)
            continue;

        bool hasAdditiveLights = false;
        if (lights.buildObjectLightSet != nullptr)
            record.lightSet = lights.buildObjectLightSet(loop, entry, vertexLitFallback, hasAdditiveLights);

        const ShaderLab::SubShader& subShaderObject = runtimeShader->GetSubShader(subShader);
        const int passCount = subShaderObject.GetValidPassCount();
        auto usable = [&](int pass) {
            const uint32_t word = subShaderObject.GetPass(pass)->GetLightModeWord();
            return IsForwardPassUsable(allowedRequirements, word & 0xFFFFu, static_cast<int>(word >> 16), lightmapped,
                                       rgbmLightmaps, vertexLitFallback, hasAdditiveLights);
        };
        int usableCount = 0;
        for (int pass = 0; pass < passCount && usableCount < 2; ++pass)
            usableCount += usable(pass) ? 1 : 0;
        bool first = true;
        for (int pass = 0; pass < passCount; ++pass)
        {
            if (!usable(pass))
                continue;
            const uint32_t word = subShaderObject.GetPass(pass)->GetLightModeWord();
            keys.push_back(MakeForwardPassKey(static_cast<uint32_t>(k), pass, static_cast<int>(word >> 16), first,
                                              usableCount >= 2));
            first = false;
        }
    }
    std::vector<ForwardSortRecord> sortRecords(static_cast<size_t>(entryCount));
    MakeForwardSortRecords(queue.data(), queue.size(), sortRecords.data());
    if (opaque)
        std::sort(keys.begin(), keys.end(), ForwardPassLessOpaque{sortRecords.data()});
    else
        std::sort(keys.begin(), keys.end(), ForwardPassLessTransparent{sortRecords.data()});

    // Drawing.
    GfxDevice& device = GetGfxDevice();
    Camera& camera = loop.GetCamera();
    CameraRenderablesCursor renderables(loop);
    RenderTexture* target = camera.GetCurrentTargetTexture();
    const bool srgb = linear && (target == nullptr || target->GetSRGBReadWrite());
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
    device.SetSRGBWrite(srgb);
    if (clearFirst)
        camera.Clear(false);

    const RenderSettings* renderSettings = GetRenderSettingsPointer();
    RendererBatch batch;
    ForwardDrawState previous;
    const ChannelBindings* channels = nullptr;
    int currentQueue = loop.GetQueueMin();
    for (const ForwardPassKey key : keys)
    {
        const RenderQueueEntry& entry = queue[ForwardKeyEntry(key)];
        const ForwardObjectRecord& record = records[ForwardKeyEntry(key)];
        const VisibleNode& visible = *entry.visibleRenderer;
        BaseRenderer& renderer = *visible.renderer;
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
        state.lightSet = record.lightSet;
        state.receiveShadows = false;
        state.lightmapIndex = entry.lightmapIndex;
        state.lightmapScaleOffset =
            entry.staticBatchIndex != 0 ? Vector4f(1.0f, 1.0f, 0.0f, 0.0f) : renderer.GetLightmapTilingOffset();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();

        bool setup = true;
        if (state.lightMode != kLightModeForwardAdd && ForwardStateEquals(state, previous))
        {
            setup = false;
            if (entry.staticBatchIndex == 0 && (remainderOfPrePass || (key & kForwardKeyMultiPass) != 0))
                batch.Flush();
        }
        else
        {
            batch.Flush();
            previous = state;
        }

        if (renderSettings != nullptr)
            renderSettings->SetupAmbient();
        SetObjectScaleAndLODFade(device, record.lodFade, record.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, record.subShader);

        if (state.lightMode == kLightModeForwardAdd)
        {
            if (lights.forEachAdditiveLight != nullptr)
            {
                AdditiveDrawContext context{&entry, state.passIndex, record.subShader};
                lights.forEachAdditiveLight(record.lightSet, &DrawAdditivePassOnce, &context);
            }
            continue;
        }
        if (setup)
        {
            if (state.lightMode >= kLightModeVertex && state.lightMode <= kLightModeVertexLMRGBM)
            {
                device.SetWorldMatrix(kIdentityMatrix);
                if (lights.setupVertexLitLights != nullptr)
                    lights.setupVertexLitLights(record.lightSet, entry.lightmapIndex, state.lightmapScaleOffset);
            }
            else if (state.lightMode == kLightModeForwardBase)
            {
                device.SetWorldMatrix(kIdentityMatrix);
                if (lights.setupForwardBaseLights != nullptr)
                    lights.setupForwardBaseLights(record.lightSet, entry.lightmapIndex, state.lightmapScaleOffset);
            }
            else if (state.lightMode == kLightModeAlways)
            {
                device.DisableLights(0);
                if (lights.setupLightmaps != nullptr)
                    lights.setupLightmaps(entry.lightmapIndex, state.lightmapScaleOffset);
            }
            channels = entry.material->SetPassWithShader(state.passIndex, entry.shader, record.subShader);
        }
        if (channels != nullptr)
            batch.Add(&renderer, entry.subsetIndex, channels, visible.transformInfo.worldMatrix.m_Data,
                      static_cast<int>(visible.transformInfo.transformType));
    }
    batch.Flush();
    if (lights.endRun != nullptr)
        lights.endRun();
    renderables.DrawRest();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
}
