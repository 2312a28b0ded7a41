/*
 * Draws a camera's opaque queue in two object passes with the lighting between them.
 * RenderPrePassLoop sorts the queue, has RenderPrePassBase fill a normals texture and the stencil,
 * completes the depth, calls RenderPrePassLighting and hands the resulting light buffer to
 * RenderPrePassFinal. The stencil byte links the base pass to the lighting: its layer bits come
 * from BuildLayerStencilMap, and the same map goes to the lighting call. Both object passes walk
 * the same sorted queue and gather neighbours into batches, so the sort has to come first. Entries
 * without a usable sub-shader are copied to the leftover queue by the base pass and skipped by the
 * later walks.
 */
#include "Runtime/camera/RendererBatch.h"
#include "Runtime/camera/shadows/PrePassRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/Blit.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/ForwardRenderLoop.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/camera/LightProbes.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/ObjectLights.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/camera/shadows/ShadowShaderParams.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderState.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace prepass_render_loop
{
// Pass types in the form PassType returns them. Each walk compares a sub-shader's passes with one
// of these two and skips the rest.
constexpr int kPassPrePassBase = 6;
constexpr int kPassPrePassFinal = 7;
constexpr uint32_t kKeepContents = RenderTexture::kActivationDeviceFlag1;
constexpr uint32_t kDiscardContents = RenderTexture::kActivationDeviceFlag1 | RenderTexture::kActivationDeviceFlag2;

// A sub-shader already chosen on the entry wins; otherwise the shader is asked for its deferred
// lighting one. The base, depth and final walks all ask here, so they agree about an object. -1
// means none, which GetSubShader turns into null.
int PrePassSubShader(const RenderQueueEntry& entry)
{
    if (entry.subShader != -1)
        return entry.subShader;
    const ShaderLab::RuntimeShader* runtime = entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetSubShaderIndexForRenderPath(ShaderLab::kRenderPathDeferredLighting) : -1;
}

// The pass type sits in the upper 16 bits of the light mode word: 0x00060001 gives 6, a base pass.
int PassType(const ShaderLab::SubShader& subShader, int pass)
{
    return static_cast<int>(subShader.GetPass(pass)->GetLightModeWord() >> 16);
}

// A null shader, an index of -1 and an index past the count all give null, which the walks read as
// "no pre-pass". The result points into the runtime shader and is not owned by the caller.
const ShaderLab::SubShader* GetSubShader(const RenderQueueEntry& entry, int index)
{
    const ShaderLab::RuntimeShader* runtime = entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || index < 0 || index >= runtime->GetSubShaderCount())
        return nullptr;
    return &runtime->GetSubShader(index);
}

// Returns null when there is no pool or the pool gives nothing, so callers test the result. The
// texture is created here if need be, because callers take its surface handles at once. Point
// filtering keeps a read from blending the normals or depths of neighbouring texels across an
// object's edge.
RenderTexture* GetScreenTexture(int depthFormat, int colorFormat, uint32_t flags)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture =
        pool->GetTemporary(-1, -1, depthFormat, colorFormat, flags, TemporaryRenderTexturePool::kReadWriteDefault, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(kTexFilterPoint);
    if (!texture->IsCreated())
        texture->Create();
    return texture;
}

// A null target stands for the back buffer, here as in the rest of the loop.
RenderSurfaceHandle DepthSurfaceOf(RenderTexture* target)
{
    return target != nullptr ? target->GetDepthSurfaceHandle() : GetGfxDevice().GetBackBufferDepthSurface();
}

// The state a run of statically batched objects shares, so that passes are set once a run.
struct PrePassRunState
{
    // False until a first object has been stored, so that object can never continue a run and its
    // pass is always set.
    bool valid = false;
    uint32_t transformType = 0;
    const Darev::Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    float invScale = 1.0f;
    float lodFade = 0.0f;
    uint32_t customPropertiesHash = 0;
    // The two lightmap fields are filled and compared by the final pass only; in the base pass
    // they keep their defaults.
    int lightmapIndex = -1;
    Vector4f lightmapScaleOffset;
};

// Borrowed pointers for one RenderPrePassBase call. Only cameraTarget may be null (the back
// buffer); the others are dereferenced untested. The call adds to leftover and receiverBounds
// without resetting them, so the caller passes bounds that start empty.
struct BaseContext
{
    RenderLoop* loop;
    RenderTexture* cameraTarget;
    const LayerStencilMap* layers;
    RenderQueue* queue;
    RenderQueue* leftover;
    MinMaxAABB* receiverBounds;
};

// Two opposite corners are enough, since both boxes are aligned to the same axes.
void GrowBounds(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// Returns the normals texture, which the loop has already retained, or null when none was
// available. Depth and stencil go to the camera target's own depth surface, so that the later
// passes can test against them. Objects are collected in a batch, which has to be flushed before
// the pass, the stencil reference or the shared object state changes.
RenderTexture* RenderPrePassBase(const BaseContext& context)
{
    RenderLoop& loop = *context.loop;
    Camera& camera = loop.GetCamera();
    GfxDevice& device = GetGfxDevice();
    const LightCullingContext& culling = loop.GetCullResults()->lightCullingContext;
    const float shadowDistance = culling.shadowDistance;
    device.SetNormalizationBackface(0, false);
    StencilStateDesc stencil;
    stencil.stencilEnable = true;
    stencil.readMask = 0xFF;
    // Every bit but 0x10, the scratch bit. Replace writes the reference through this mask, so a
    // reference of 0xC0 leaves bit 0x10 of a sample as it was.
    stencil.writeMask = 0xEF;
    stencil.stencilFuncFront = stencil.stencilFuncBack = kFuncAlways;
    stencil.stencilPassOpFront = stencil.stencilPassOpBack = kStencilReplace;
    const StencilStateObject* stencilState = device.CreateStencilState(stencil);

    RenderTexture* normals = GetScreenTexture(kDepthFormatNone, kRTFormatARGB32, 0);
    const bool clearNothing = camera.GetClearFlags() == 4;
    if (normals != nullptr)
    {
        const RenderSurfaceHandle color = normals->GetColorSurfaceHandle();
        RenderTexture::SetActiveSurfaces(1, &color, DepthSurfaceOf(context.cameraTarget), normals, 0, -1,
                                         clearNothing ? kKeepContents : kDiscardContents);
        loop.RetainTemporaryTexture(normals);
    }
    const float black[4] = {0, 0, 0, 0};
    // A camera that clears nothing keeps the depth and stencil already in its target, and just the
    // normals are cleared. Otherwise the stencil starts at 0, so a sample without bit 0x80 is one
    // that no object covered.
    device.Clear(clearNothing ? kGfxClearColor : (kGfxClearColor | kGfxClearDepth | kGfxClearStencil), black, 1.0f,
                 0);
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);

    const LightProbes* probes = GetLightProbes();
    const LightmapSettings* lightmaps = GetLightmapSettingsPointer();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kDualLightmapsMode;
    // False with dual lightmaps: an object that merely uses probes then keeps bit 0x40 in its
    // stencil reference below.
    const bool lightmapsNeedProbes = probes != nullptr && probes->GetProbeCount() > 0 && !dual;
    const Matrix4x4f& toCamera = loop.GetWorldToCamera();
    // The view axis in world space, from the rotation part of the matrix. Its absolute values
    // times a box's extents give half the depth the box spans along the view.
    const Vector3f row(toCamera.Get(2, 0), toCamera.Get(2, 1), toCamera.Get(2, 2));

    // A starting capacity, not a limit: 1600 entries reserve room for 100.
    context.leftover->reserve(context.queue->size() / 16);
    RendererBatch batch;
    PrePassRunState previous;
    int run = 0;
    int previousPass = -1;
    int previousReference = -1;
    const ChannelBindings* channels = nullptr;
    for (const RenderQueueEntry& entry : *context.queue)
    {
        const VisibleNode& node = *entry.visibleRenderer;
        BaseRenderer& renderer = *node.renderer;
        const AABB& bounds = node.transformInfo.worldAABB;
        // An object is beyond only when the near side of its box is. With a shadow distance of 50,
        // a view depth of 55 and the view along z, an extent of 3 leaves 52, which is beyond; an
        // extent of 10 leaves 45, so the object can still receive shadows. The first comparison
        // spares near objects the arithmetic.
        const bool beyond = entry.viewDepth > shadowDistance &&
                            entry.viewDepth - (std::fabs(row.x) * bounds.extents.x + std::fabs(row.y) * bounds.extents.y +
                                               std::fabs(row.z) * bounds.extents.z) >
                                shadowDistance;
        const bool receiving = !beyond && renderer.GetReceiveShadows();
        const int subShaderIndex = PrePassSubShader(entry);
        const ShaderLab::SubShader* subShader = GetSubShader(entry, subShaderIndex);
        // The object is left to the forward loop, but it can still show shadows there, so its box
        // counts as a receiver. Skipping it leaves previous and the pending batch alone: the
        // objects on either side can still form one run.
        if (subShader == nullptr)
        {
            context.leftover->push_back(entry);
            if (receiving)
                GrowBounds(*context.receiverBounds, bounds);
            continue;
        }

        PrePassRunState state;
        state.valid = true;
        state.transformType = node.transformInfo.transformType;
        state.material = entry.material;
        state.shader = entry.shader;
        state.subShader = subShaderIndex;
        state.invScale = node.transformInfo.invScale;
        state.lodFade = node.lodFade;
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();
        // Only statically batched objects continue a run; index 0 is an object outside any static
        // batch. The fade may differ by less than 1/16 between neighbours, so fades of 0.00, 0.05
        // and 0.10 stay together although the ends are further apart.
        const bool continues = previous.valid && renderer.GetStaticBatchIndex() != 0 &&
                               state.transformType == previous.transformType && state.material == previous.material &&
                               state.shader == previous.shader && state.subShader == previous.subShader &&
                               std::fabs(state.invScale - previous.invScale) < 1e-6f &&
                               std::fabs(state.lodFade - previous.lodFade) < 0.0625f &&
                               state.customPropertiesHash == previous.customPropertiesHash;
        // Compared with the object before, not the run's first: a run of small steps stays one run.
        if (continues)
            ++run;
        else
        {
            batch.Flush();
            run = 0;
        }
        previous = state;
        SetObjectScaleAndLODFade(device, node.lodFade, node.transformInfo.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShaderIndex);

        // Covered plus real-time lit only. An object with baked light, from probes or a lightmap,
        // drops bit 0x40. A lightmapped object beyond the shadow distance, on a layer with stencil
        // bit 2, ends as 0x80 | 0x20 | 0x04 = 0xA4.
        int reference = 0xC0;
        const auto* component = dynamic_cast<const Renderer*>(&renderer);
        if (lightmapsNeedProbes && renderer.GetRendererType() != kRendererIntermediate && component != nullptr &&
            component->GetUseLightProbes())
            reference = 0x80;
        if (renderer.IsLightmapped())
            reference = 0x80;
        if (beyond)
            reference |= kPrePassStencilBeyondShadows;
        // The mask keeps the index inside the 32 entries. -1 means that no light excludes the
        // layer or that the four bits were already taken; the stencil then says nothing about the
        // layer.
        const int bit = context.layers->stencilBit[renderer.GetLayer() & 31];
        if (bit != -1)
            reference |= 1 << bit;

        for (int pass = 0; pass < subShader->GetValidPassCount(); ++pass)
        {
            if (PassType(*subShader, pass) != kPassPrePassBase)
                continue;
            // A new pass or reference needs new device state, so what was collected under the old
            // one is drawn first. Setting run back to 0 makes sure that the pass is set below.
            if (pass != previousPass || reference != previousReference)
            {
                batch.Flush();
                run = 0;
            }
            // run counts from 0, so the stencil state and the pass are set for the first two
            // objects of a run. From the third on they are reused, along with the bindings kept in
            // channels.
            if (!(run > 1 && pass == previousPass && reference == previousReference))
            {
                device.SetStencilState(stencilState, reference);
                channels = entry.material->SetPassWithShader(pass, entry.shader, subShaderIndex);
            }
            previousPass = pass;
            previousReference = reference;
            if (receiving)
                GrowBounds(*context.receiverBounds, bounds);
            // Without bindings the pass could not be set up, and the object is left out of the
            // batch.
            if (channels != nullptr)
                batch.Add(&renderer, entry.subsetIndex, channels, node.transformInfo.worldMatrix.m_Data,
                          static_cast<int>(node.transformInfo.transformType));
        }
    }
    // The last run has no successor to flush it.
    batch.Flush();
    return normals;
}

// Clears the camera's target and draws the objects again with their final passes, which read the
// light buffer as a global texture. The light buffer, the HDR keyword and the sRGB state hold for
// the whole walk and are therefore set ahead of it. Batching follows the base pass, with the
// lightmap in place of the stencil reference as a reason to break a run.
void RenderPrePassFinal(RenderLoop& loop, RenderQueue& queue, RenderTexture* cameraTarget, RenderTexture* lightBuffer,
                        bool hdr, bool linear)
{
    Camera& camera = loop.GetCamera();
    GfxDevice& device = GetGfxDevice();
    device.SetNormalizationBackface(0, false);
    RenderTexture::SetActive(cameraTarget, 0, -1);
    const bool srgbTarget = cameraTarget == nullptr || cameraTarget->GetSRGBReadWrite();
    // Writes are encoded to sRGB only when linear colour goes to a non-HDR, sRGB target; the back
    // buffer counts as one. The state is switched off at the end so that it does not leak into
    // later draws.
    device.SetSRGBWrite(!hdr && linear && srgbTarget);
    camera.Clear(true);
    static const int lightBufferProperty = InternPropertyName("_LightBuffer");
    if (lightBuffer != nullptr)
        lightBuffer->SetGlobalShaderProperty(lightBufferProperty);
    // The keyword set is global and outlasts this camera, so both branches are needed: without the
    // second, a camera without HDR drawn after an HDR one would inherit the keyword.
    static const int hdrKeyword = GetOrCreateShaderKeyword("HDR_LIGHT_PREPASS_ON");
    if (hdr)
        g_ShaderKeywords.Enable(hdrKeyword);
    else
        g_ShaderKeywords.Disable(hdrKeyword);

    const LightProbes* probes = GetLightProbes();
    const bool probesUsable = probes != nullptr && probes->GetProbeCount() > 0;
    const RenderSettings* settings = GetRenderSettingsPointer();
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf{};
    const float kAmbientScale = 3.5449078f; // 2 sqrt(pi): the first coefficient's constant
    const LightmapSettings* lightmaps = GetLightmapSettingsPointer();

    RendererBatch batch;
    PrePassRunState previous;
    int run = 0;
    int previousPass = -1;
    const ChannelBindings* channels = nullptr;
    for (const RenderQueueEntry& entry : queue)
    {
        const int subShaderIndex = PrePassSubShader(entry);
        const ShaderLab::SubShader* subShader = GetSubShader(entry, subShaderIndex);
        // The base pass copied such entries to leftover but did not remove them from the queue, so
        // they turn up here again.
        if (subShader == nullptr)
            continue;
        const VisibleNode& node = *entry.visibleRenderer;
        BaseRenderer& renderer = *node.renderer;
        PrePassRunState state;
        state.valid = true;
        state.transformType = node.transformInfo.transformType;
        state.material = entry.material;
        state.shader = entry.shader;
        state.subShader = subShaderIndex;
        state.invScale = node.transformInfo.invScale;
        state.lodFade = node.lodFade;
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();
        state.lightmapIndex = renderer.GetLightmapIndex();
        // Members of a static batch get the identity scale and offset, so that those sharing a
        // lightmap compare equal and can stay in one run.
        state.lightmapScaleOffset =
            renderer.GetStaticBatchIndex() != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        // The fade tolerance is far tighter than in the base pass: neighbours at 0.00 and 0.05
        // share a run there but not here.
        const bool continues =
            previous.valid && renderer.GetStaticBatchIndex() != 0 && state.transformType == previous.transformType &&
            state.material == previous.material && state.shader == previous.shader &&
            state.subShader == previous.subShader && state.lightmapIndex == previous.lightmapIndex &&
            state.lightmapScaleOffset == previous.lightmapScaleOffset &&
            std::fabs(state.invScale - previous.invScale) < 1e-6f &&
            std::fabs(state.lodFade - previous.lodFade) < 1e-6f &&
            state.customPropertiesHash == previous.customPropertiesHash;
        // Compared with the object before, not the run's first: a run of small steps stays one run.
        if (continues)
            ++run;
        else
        {
            batch.Flush();
            run = 0;
        }
        previous = state;
        SetObjectScaleAndLODFade(device, node.lodFade, node.transformInfo.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShaderIndex);
        for (int pass = 0; pass < subShader->GetValidPassCount(); ++pass)
        {
            if (PassType(*subShader, pass) != kPassPrePassFinal)
                continue;
            if (pass != previousPass)
            {
                batch.Flush();
                run = 0;
            }
            // As in the base pass, the first two objects of a run set everything up; later ones
            // reuse the lightmap, the lighting constants and the pass.
            if (!(run >= 2 && pass == previousPass))
            {
                SetupLightmaps(lightmaps, state.lightmapIndex, state.lightmapScaleOffset, false);
                // Nine coefficients of three colour channels, with red, green and blue side by
                // side. They start at zero, so an object without probes is left with the ambient
                // term alone.
                float sh[27] = {};
                auto* component = dynamic_cast<Renderer*>(&renderer);
                if (probesUsable && renderer.GetRendererType() != kRendererIntermediate && component != nullptr &&
                    component->GetUseLightProbes())
                {
                    int hint = -1;
                    float weights[4] = {};
                    float sweep = 0.0f;
                    probes->Interpolate(component->GetLightProbePosition(node.transformInfo.worldAABB.center), component,
                                        sh, hint, weights, sweep);
                }
                // The first basis function is the constant 1 / (2 sqrt(pi)), about 0.2821. An
                // ambient of 0.2 adds 0.709 here, which the basis function turns back into 0.2.
                sh[0] += ambient.r * kAmbientScale;
                sh[1] += ambient.g * kAmbientScale;
                sh[2] += ambient.b * kAmbientScale;
                UploadSHConstants(sh, device);
                channels = entry.material->SetPassWithShader(pass, entry.shader, subShaderIndex);
            }
            previousPass = pass;
            if (channels != nullptr)
                batch.Add(&renderer, entry.subsetIndex, channels, node.transformInfo.worldMatrix.m_Data,
                          static_cast<int>(node.transformInfo.transformType));
        }
    }
    batch.Flush();
    device.SetSRGBWrite(false);
}
} // namespace prepass_render_loop

// A layer counts as excluded when at least one non-zero mask lacks it. Masks 0xFFFFFFFF and
// 0xFFFFFEFF have 0xFFFFFEFF in common, so excludedLayers is 0x100 and layer 8 gets stencil bit 3.
// With no masks nothing is excluded and each stencilBit is -1.
LayerStencilMap BuildLayerStencilMap(const uint32_t* cullingMasks, int count)
{
    LayerStencilMap map;
    uint32_t common = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i)
        if (cullingMasks[i] != 0)
            common &= cullingMasks[i];
    map.excludedLayers = ~common;
    int next = 3;
    for (int layer = 0; layer < 32; ++layer)
    {
        map.stencilBit[layer] = -1;
        if ((map.excludedLayers & (1u << layer)) == 0)
            continue;
        // Counts excluded layers, not bits handed out: with six of them assigned is 6, while the
        // last two keep a stencilBit of -1.
        ++map.assigned;
        if (next >= 0)
            map.stencilBit[layer] = next--;
    }
    return map;
}

// For a mask of 0xFFFFFEFF and layer 8 on stencil bit 3 the result is 0x08. An excluded layer that
// got no bit adds nothing, so the result alone cannot tell that the light leaves it out.
uint32_t LightExcludedStencilBits(uint32_t cullingMask, const LayerStencilMap& map)
{
    uint32_t bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && map.stencilBit[layer] != -1)
            bits |= 1u << map.stencilBit[layer];
    return bits;
}

// Puts objects that can share state next to each other, since a run is only ever formed by
// neighbours. Distance counts after the material, the greater one first. Two objects whose
// distances are both not numbers go on to the custom order, again the greater first.
bool ComparePrePassObjects(const RenderQueueEntry& a, const RenderQueueEntry& b)
{
    if (a.sortingLayerIndex != b.sortingLayerIndex)
        return a.sortingLayerIndex < b.sortingLayerIndex;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    // Descending, so objects in a static batch come ahead of those with index 0.
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex > b.staticBatchIndex;
    // Instance IDs give an order that does not depend on where the materials lie in memory. No
    // material counts as 0.
    if (a.material != b.material)
    {
        const InstanceID idA = a.material != nullptr ? a.material->GetInstanceID() : 0;
        const InstanceID idB = b.material != nullptr ? b.material->GetInstanceID() : 0;
        if (idA != idB)
            return idA < idB;
    }
    // A distance that is not a number (a renderer of broken bounds) sorts after every other, so
    // that the comparison stays a strict order for the rest.
    const bool unorderedA = std::isnan(a.sortDistance), unorderedB = std::isnan(b.sortDistance);
    if (unorderedA != unorderedB)
        return unorderedB;
    if (!unorderedA && a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    return a.customSortOrder > b.customSortOrder;
}

// The order of the steps matters: the depth must be complete, leftovers included, before the
// lighting reads it, and the light buffer must exist before the final pass. Textures made on the
// way are retained by the loop, so outputs holds plain pointers that its reader does not release.
void RenderPrePassLoop(RenderLoop& loop, RenderQueue& queue, RenderQueue& leftover, PrePassOutputs& outputs,
                       const CameraLights& lights, bool linear)
{
    using namespace prepass_render_loop;
    outputs = PrePassOutputs();
    Camera& camera = loop.GetCamera();
    GfxDevice& device = GetGfxDevice();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    std::stable_sort(queue.begin(), queue.end(), &ComparePrePassObjects);

    Vector4f fade;
    Vector4f fadeCentre;
    ComputeShadowFadeParams(camera, 1.0f, fade, fadeCentre);
    SetBuiltinShadowVector(device, "darev_LightmapFade", fade.x, fade.y, fade.z, fade.w);
    SetBuiltinShadowVector(device, "darev_ShadowFadeCenterAndType", fadeCentre.x, fadeCentre.y, fadeCentre.z,
                           fadeCentre.w);
    const RenderSettings* settings = GetRenderSettingsPointer();
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf{};
    SetBuiltinShadowVector(device, "darev_Ambient", ambient.r, ambient.g, ambient.b, ambient.a);

    RenderTexture* target = RenderTexture::EnsureCreated(camera.GetCurrentTargetTexture());
    // The masks come from the global light list, not from the lights of this camera, so a light
    // that is not drawn here can still claim a layer bit.
    std::vector<uint32_t> masks;
    if (const LightList* list = GetLightListPointer())
        list->ForEach([&masks](Light& light) { masks.push_back(light.GetCullingMask()); });
    const LayerStencilMap layers = BuildLayerStencilMap(masks.data(), static_cast<int>(masks.size()));
    // Keeps the passes' own stencil states from replacing the one the base pass sets. It is
    // switched back on before the final pass; a return added in between would have to do so too.
    ShaderLab::SetPassStencilStatesEnabled(false);
    MinMaxAABB receivers = MinMaxAABB::Empty();

    const BaseContext base{&loop, target, &layers, &queue, &leftover, &receivers};
    RenderTexture* normals = RenderPrePassBase(base);

    // Depth the lights and the leftovers read: a texture of its own on the OpenGL ES 2.0 device,
    // else the camera target's depth buffer.
    const int renderer = device.GetRenderer();
    // Where the leftovers' depth is drawn further down: by default the normals texture with the
    // camera target's depth, or both surfaces of the depth texture if one is made next.
    RenderSurfaceHandle depthColor = normals != nullptr ? normals->GetColorSurfaceHandle() : RenderSurfaceHandle();
    RenderSurfaceHandle depthSurface = DepthSurfaceOf(target);
    RenderTexture* depthTexture = nullptr;
    if (renderer == kGfxRendererOpenGLES20 || renderer == 10)
    {
        // If no texture is available the surfaces chosen above stay in use. Otherwise the base
        // passes are drawn a second time, object by object and without batches, just to fill this
        // texture.
        depthTexture = GetScreenTexture(2, kRTFormatDepth, 0);
        if (depthTexture != nullptr)
        {
            RenderTexture::SetActive(depthTexture, 0, -1);
            loop.RetainTemporaryTexture(depthTexture);
            const float clear[4] = {0, 0, 0, 0};
            device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, clear, 1.0f, 0);
            device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
            for (const RenderQueueEntry& entry : queue)
            {
                const int subShaderIndex = PrePassSubShader(entry);
                const ShaderLab::SubShader* subShader = GetSubShader(entry, subShaderIndex);
                if (subShader == nullptr)
                    continue;
                const VisibleNode& node = *entry.visibleRenderer;
                SetObjectScaleAndLODFade(device, node.lodFade, node.transformInfo.invScale);
                node.renderer->ApplyCustomProperties(*entry.material, entry.shader, subShaderIndex);
                for (int pass = 0; pass < subShader->GetValidPassCount(); ++pass)
                {
                    if (PassType(*subShader, pass) != kPassPrePassBase)
                        continue;
                    const ChannelBindings* channels = entry.material->SetPassWithShader(pass, entry.shader, subShaderIndex);
                    if (channels == nullptr)
                        continue;
                    SetWorldMatrixAndType(node.transformInfo.worldMatrix.m_Data,
                                          static_cast<int>(node.transformInfo.transformType));
                    node.renderer->Render(entry.subsetIndex, *channels);
                }
            }
            outputs.depthTexture = depthTexture;
            outputs.separateDepthTexture = true;
            depthColor = depthTexture->GetColorSurfaceHandle();
            depthSurface = depthTexture->GetDepthSurfaceHandle();
        }
    }

    // Objects drawn by the forward loop later still belong in the depth the lights read.
    const CameraLight* mainLight = lights.hasMainLight && !lights.lights.empty() ? &lights.lights[0] : nullptr;
    const bool mainDirectionalShadows = mainLight != nullptr && mainLight->light != nullptr &&
                                        mainLight->type == kDirectionalLight &&
                                        mainLight->light->GetShadows().m_Type != 0;
    Shader* depthShader = FindSupportedShader("Hidden/Camera-DepthTexture");
    const bool wantsDepth = (camera.GetDepthTextureMode() & 1) != 0;
    if (caps.hasStencilInDepthTexture && (wantsDepth || mainDirectionalShadows) && !leftover.empty() &&
        depthShader != nullptr)
    {
        // Within this block the name hides the receiver bounds declared above. If the camera wants
        // a depth texture, all leftovers are drawn; if only the main light's shadows need the
        // depth, shadow receivers with a forward sub-shader are enough.
        RenderQueue receivers;
        const RenderQueue* drawn = &leftover;
        if (!wantsDepth)
        {
            for (const RenderQueueEntry& entry : leftover)
            {
                const ShaderLab::RuntimeShader* runtime =
                    entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
                if (entry.visibleRenderer->renderer->GetReceiveShadows() && runtime != nullptr &&
                    runtime->GetSubShaderIndexForRenderPath(ShaderLab::kRenderPathForward) != -1)
                    receivers.push_back(entry);
            }
            drawn = &receivers;
        }
        if (!drawn->empty())
        {
            RenderTexture::SetActiveSurfaces(1, &depthColor, depthSurface, nullptr, 0, -1, 0);
            RenderQueueWithReplacement(*drawn, *depthShader, "RenderType");
        }
    }

    // The depth is copied into a texture for the lighting to read. This has to follow the
    // leftovers' draw, or their depth would be absent from the copy.
    if (renderer == kGfxRendererOpenGLES30)
    {
        RenderTexture* copy = GetScreenTexture(target != nullptr ? target->GetDepthFormat() : kDepthFormat24,
                                               kRTFormatDepth, TemporaryRenderTexturePool::kFlagDepthSurface);
        if (copy != nullptr)
        {
            loop.RetainTemporaryTexture(copy);
            device.ResolveDepthIntoTexture(copy->GetColorSurfaceHandle(), copy->GetDepthSurfaceHandle());
            depthTexture = copy;
            outputs.depthTexture = copy;
            outputs.separateDepthTexture = true;
        }
    }

    Vector4f lightmapFade = fade;
    RenderTexture* lightBuffer = RenderPrePassLighting(loop, lights, target, depthTexture, normals, lightmapFade,
                                                       layers, receivers, outputs.mainLightShadows);
    ShaderLab::SetPassStencilStatesEnabled(true);

    RenderPrePassFinal(loop, queue, target, lightBuffer, camera.GetUsingHDR(), linear);
    if (lightBuffer != nullptr)
        loop.RetainTemporaryTexture(lightBuffer);

    // Needs the normals and depth of the steps above. If the shader or the texture is unavailable,
    // outputs.depthNormalsTexture stays null.
    if ((camera.GetDepthTextureMode() & 2) != 0)
    {
        Darev::Material* combine = GetBuiltinShadowMaterial("Hidden/Internal-CombineDepthNormals");
        if (combine != nullptr)
        {
            RenderTexture* depthNormals = GetScreenTexture(kDepthFormatNone, kRTFormatARGB32, 0);
            if (depthNormals != nullptr)
            {
                RenderTexture::SetActive(depthNormals, 0, -1);
                const float clear[4] = {0.5f, 0.5f, 1.0f, 1.0f};
                device.Clear(kGfxClearColor, clear, 1.0f, 0);
                Blit(nullptr, depthNormals, combine, -1, true);
                loop.RetainTemporaryTexture(depthNormals);
                static const int property = InternPropertyName("_CameraDepthNormalsTexture");
                depthNormals->SetGlobalShaderProperty(property);
                outputs.depthNormalsTexture = depthNormals;
                // The blit moved rendering to the depth-normals texture; the caller's next draws
                // belong in the camera's target.
                RenderTexture::SetActive(target, 0, -1);
            }
        }
    }
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
    device.SetNormalizationBackface(0, false);
}
