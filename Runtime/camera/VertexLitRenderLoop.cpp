/*
 * Draws a queue of objects with vertex-lit passes in three stages. The first picks a sub-shader, a
 * light list and the usable passes for each object and packs each pass into a 64-bit key; the
 * second sorts the keys; the third walks them, setting up state only when it differs from the
 * previous draw and feeding a RendererBatch. Keys carry the queue index, through which the last
 * stage finds both the queue entry and the record made in the first. The batch is flushed before
 * state changes and before other camera renderables draw, so waiting draws keep their state and
 * order.
 */
#include "Runtime/camera/RendererBatch.h"
#include "Runtime/camera/VertexLitRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DrawSortOrder.h"
#include "Runtime/camera/ForwardRenderLoop.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/ObjectLights.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/RenderTexture.h"

namespace vertex_lit_loop
{
// Worked out once per queue entry and shared by all its passes. A subShader of -1 means that the
// object has no keys and is not drawn.
struct ObjectRecord
{
    float invScale = 1.0f;
    float lodFade = 0.0f;
    size_t lightsOffset = 0; // into the run's light lists
    int lightCount = 0;
    int subShader = -1;
};

// Everything two successive draws must have in common to share one setup. The lights pointer
// refers into the run's light lists and does not own them.
struct DrawState
{
    bool valid = false;
    int rendererType = 0;
    uint32_t transformType = 0;
    float invScale = 1.0f;
    float lodFade = 0.0f;
    Darev::Material* material = nullptr;
    Shader* shader = nullptr;
    int subShader = 0;
    int passIndex = 0;
    const CameraLight* const* lights = nullptr;
    int lightCount = 0;
    int lightmapIndex = 255;
    Vector4f lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    uint32_t customPropertiesHash = 0;
};

bool StateEquals(const DrawState& a, const DrawState& b)
{
    // A default-made state equals nothing, so the first draw always performs a full setup.
    if (!a.valid || !b.valid || a.lights == nullptr || b.lights == nullptr)
        return false;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader || a.subShader != b.subShader || a.passIndex != b.passIndex)
        return false;
    // Small differences are tolerated to keep batches together: fades of 0.5 and 0.55 match, while
    // 0.5 and 0.5625 differ by exactly the limit and do not.
    if (std::fabs(a.invScale - b.invScale) >= 1e-6f || std::fabs(a.lodFade - b.lodFade) >= 0.0625f)
        return false;
    // Lights are compared by pointer and in order, so two objects with separate lists of the same
    // lights still match. The counts are compared first, which keeps std::equal inside both lists.
    if (a.lightCount != b.lightCount || !std::equal(a.lights, a.lights + a.lightCount, b.lights))
        return false;
    return a.lightmapIndex == b.lightmapIndex && a.lightmapScaleOffset.x == b.lightmapScaleOffset.x &&
           a.lightmapScaleOffset.y == b.lightmapScaleOffset.y && a.lightmapScaleOffset.z == b.lightmapScaleOffset.z &&
           a.lightmapScaleOffset.w == b.lightmapScaleOffset.w && a.customPropertiesHash == b.customPropertiesHash;
}

inline uint32_t KeyEntry(VertexLitPassKey key) { return static_cast<uint32_t>(key); }
inline int KeyPass(VertexLitPassKey key) { return static_cast<int>((key >> 32) & 0xFF); }
inline bool KeyFirst(VertexLitPassKey key) { return (key & kVertexLitKeyFirstPass) != 0; }
}

// Every requirement bit of the pass must be allowed: with allowed 0 and required 1, 1 & ~0 leaves
// 1 and the pass is refused. This comes before the light mode, so it applies to Always passes too.
// The lightmap modes then exclude each other, so an object gets passes for only one of the three
// vertex cases.
bool IsVertexLitPassUsable(uint32_t allowedRequirements, uint32_t passRequirements, int lightMode, bool lightmapped,
                           bool rgbmLightmaps)
{
    if ((passRequirements & ~allowedRequirements) != 0)
        return false;
    switch (lightMode)
    {
    case ShaderLab::kLightModeAlways: return true;
    case ShaderLab::kLightModeVertex: return !lightmapped;
    case ShaderLab::kLightModeVertexLM: return lightmapped && !rgbmLightmaps;
    case ShaderLab::kLightModeVertexLMRGBM: return lightmapped && rgbmLightmaps;
    default: return false;
    }
}

// Sorts in place. The low 32 bits of each key must be a valid index into entries, because the sort
// record is built from that entry. Each record carries its whole key, so the flags survive the
// reordering.
void SortVertexLitPassKeys(const RenderQueueEntry* entries, VertexLitPassKey* keys, size_t count, bool opaque)
{
    using namespace vertex_lit_loop;
    std::vector<DrawSortRecord> records(count);
    for (size_t i = 0; i < count; ++i)
    {
        const VertexLitPassKey key = keys[i];
        records[i] = MakeDrawSortRecord(entries[KeyEntry(key)], KeyEntry(key), KeyPass(key), KeyFirst(key), key);
    }
    std::sort(records.begin(), records.end(), opaque ? VertexLitPassLessOpaque : VertexLitPassLessTransparent);
    for (size_t i = 0; i < count; ++i)
        keys[i] = records[i].key;
}

// Each entry needs a visible renderer, and each one with a shader needs a material. An entry
// without a shader is skipped, missing cull results mean no lights, and missing render settings
// leave the device's ambient as it is. An empty queue still sets the view, clears if asked and
// draws the camera's other renderables.
void VertexLitRenderLoop(RenderLoop& loop, RenderQueue& queue, bool opaque, bool clearFirst)
{
    using namespace vertex_lit_loop;
    const int entryCount = static_cast<int>(queue.size());
    const CullResults* results = loop.GetCullResults();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPointer();
    // Bit 0 is the only requirement that can be granted here, and only with soft vegetation on.
    const uint32_t allowedRequirements = GetSoftVegetation() ? 1u : 0u;
    const bool rgbmLightmaps = false; // this player decodes lightmaps as plain colour

    std::vector<ObjectRecord> records(static_cast<size_t>(entryCount));
    // Every object's lights, one list after the other.
    std::vector<const CameraLight*> lightLists;
    // An estimate of three lights per object, not a limit; the list grows when needed, which is
    // why records hold offsets and not pointers.
    lightLists.reserve(static_cast<size_t>(entryCount) * 3);
    std::vector<VertexLitPassKey> keys;
    keys.reserve(static_cast<size_t>(entryCount) * 2);
    for (int k = 0; k < entryCount; ++k)
    {
        const RenderQueueEntry& entry = queue[static_cast<size_t>(k)];
        const VisibleNode& node = *entry.visibleRenderer;
        BaseRenderer& renderer = *node.renderer;
        const bool lightmapped = HasLightmapTexture(lightmapSettings, renderer.GetLightmapIndex());
        const ShaderLab::RuntimeShader* runtimeShader =
            entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
        // A sub-shader already chosen in the entry is kept; -1 asks for the one that fits the
        // vertex-lit path, with or without lightmaps.
        int subShader = runtimeShader != nullptr ? entry.subShader : -1;
        if (runtimeShader != nullptr && subShader == -1)
            subShader = runtimeShader->GetSubShaderIndexForRenderPath(
                lightmapped ? ShaderLab::kRenderPathVertexLitLightmaps : ShaderLab::kRenderPathVertexLit);
        ObjectRecord& record = records[static_cast<size_t>(k)];
        record.subShader = subShader;
        record.invScale = node.transformInfo.invScale;
        record.lodFade = node.lodFade;
        if (subShader == -1)
            continue;

        record.lightsOffset = lightLists.size();
        // The node's position in the culled array is its index into the light offsets, so the
        // entry must point into that same array.
        const size_t nodeIndex = results != nullptr ? static_cast<size_t>(&node - results->nodes.data()) : 0;
        const int32_t* indices = nullptr;
        int count = 0;
        // Offsets hold one more element than there are nodes. With offsets 0, 2, 5, node 1 starts
        // at 2 and has 5 - 2 = 3 lights. A node past the end gets no indices.
        if (results != nullptr && nodeIndex + 1 < results->forwardLightOffsets.size())
        {
            const int32_t begin = results->forwardLightOffsets[nodeIndex];
            indices = results->forwardLightIndices.data() + begin;
            count = results->forwardLightOffsets[nodeIndex + 1] - begin;
        }
        if (results != nullptr)
            BuildVertexLitLightList(lightLists, indices, count, results->lights, node);
        // The list builder appends to the shared vector, so the growth since lightsOffset is this
        // object's count.
        record.lightCount = static_cast<int>(lightLists.size() - record.lightsOffset);

        const ShaderLab::SubShader& subShaderObject = runtimeShader->GetSubShader(subShader);
        const int passCount = subShaderObject.GetValidPassCount();
        auto usable = [&](int pass) {
            // The low half of the word holds the requirements and the high half the light mode:
            // 0x00020001 means mode 2 with requirement bit 0.
            const uint32_t word = subShaderObject.GetPass(pass)->GetLightModeWord();
            return IsVertexLitPassUsable(allowedRequirements, word & 0xFFFFu, static_cast<int>(word >> 16), lightmapped,
                                         rgbmLightmaps);
        };
        // Only one pass or several matters, so counting stops at two.
        int usableCount = 0;
        for (int pass = 0; pass < passCount && usableCount < 2; ++pass)
            usableCount += usable(pass) ? 1 : 0;
        bool first = true;
        for (int pass = 0; pass < passCount; ++pass)
        {
            if (!usable(pass))
                continue;
            // The queue index fills the low 32 bits and the pass the next 8, so entry 5 with pass
            // 2 gives 0x200000005 before the flags. KeyEntry and KeyPass unpack the same layout
            // and must change with it.
            keys.push_back(static_cast<uint64_t>(k) | (uint64_t(pass & 0xFF) << 32) |
                           (first ? kVertexLitKeyFirstPass : 0) | (usableCount >= 2 ? kVertexLitKeyMultiPass : 0));
            first = false;
        }
    }
    SortVertexLitPassKeys(queue.data(), keys.data(), keys.size(), opaque);

    GfxDevice& device = GetGfxDevice();
    Camera& camera = loop.GetCamera();
    CameraRenderablesCursor renderables(loop);
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // Writes are encoded to sRGB only in linear space, and only when the target is the back buffer
    // or a texture made for sRGB.
    const bool srgb = GetActiveColorSpace() == kLinearColorSpace && (target == nullptr || target->GetSRGBReadWrite());
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
    device.SetSRGBWrite(srgb);
    if (clearFirst)
        camera.Clear(false);

    const RenderSettings* renderSettings = GetRenderSettingsPointer();
    RendererBatch batch;
    DrawState previous;
    const ChannelBindings* channels = nullptr;
    int currentQueue = loop.GetQueueMin();
    int sinceSetup = 0;
    for (const VertexLitPassKey key : keys)
    {
        const RenderQueueEntry& entry = queue[KeyEntry(key)];
        const ObjectRecord& record = records[KeyEntry(key)];
        const VisibleNode& visible = *entry.visibleRenderer;
        BaseRenderer& renderer = *visible.renderer;
        if (entry.queue > currentQueue)
        {
            // What waits belongs to a lower queue and has to be drawn before the renderables the
            // cursor issues next.
            batch.Flush();
            renderables.DrawUpTo(entry.queue);
            sinceSetup = 0;
            currentQueue = entry.queue;
        }
        DrawState state;
        state.valid = true;
        state.rendererType = renderer.GetRendererType();
        state.transformType = visible.transformInfo.transformType;
        state.invScale = record.invScale;
        state.lodFade = record.lodFade;
        state.material = entry.material;
        state.shader = entry.shader;
        state.subShader = record.subShader;
        state.passIndex = KeyPass(key);
        state.lightCount = record.lightCount;
        // Taking pointers is valid from here on, since the light lists no longer grow.
        state.lights = lightLists.data() + record.lightsOffset;
        state.lightmapIndex = entry.lightmapIndex;
        // Static batch members use the neutral scale and offset, so their different tilings do not
        // split the batch.
        state.lightmapScaleOffset =
            entry.staticBatchIndex != 0 ? Vector4f(1.0f, 1.0f, 0.0f, 0.0f) : renderer.GetLightmapTilingOffset();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();

        // Outside static batches an object with several passes gets a fresh setup for each draw,
        // even if the state matches. The flush must precede the setup below, or waiting entries
        // would be drawn with the new state.
        if ((entry.staticBatchIndex == 0 && (key & kVertexLitKeyMultiPass) != 0) || !StateEquals(state, previous))
        {
            batch.Flush();
            previous = state;
            sinceSetup = 0;
        }
        else
            ++sinceSetup;

        // Each object's own matrix travels with its batch entry, so the state is prepared under
        // identity.
        device.SetWorldMatrix(kIdentityMatrix4x4f.m_Data);
        if (renderSettings != nullptr)
            renderSettings->SetupAmbient();
        SetObjectScaleAndLODFade(device, record.lodFade, record.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, record.subShader);
        // Lightmaps, lights and the pass are the shared part of a batch, so they are set only for
        // its first draw.
        if (sinceSetup == 0)
        {
            SetupLightmaps(lightmapSettings, renderer.GetLightmapIndex(), state.lightmapScaleOffset, true);
            ApplyVertexLitLights(state.lightCount, state.lights);
            // Null channels mean that the pass could not be set; they stay null for following
            // draws of equal state, which are then skipped too.
            channels = entry.material->SetPassWithShader(state.passIndex, entry.shader, record.subShader);
        }
        if (channels != nullptr)
            batch.Add(&renderer, entry.subsetIndex, channels, visible.transformInfo.worldMatrix.m_Data,
                      static_cast<int>(visible.transformInfo.transformType));
    }
    // The last batch must go out before sRGB writing is switched off, or it would be written
    // without the conversion.
    batch.Flush();
    device.SetSRGBWrite(false);
    // The remaining renderables start from the camera's view matrix, whatever the draws above left
    // in the device.
    device.SetViewMatrix(loop.GetWorldToCamera().m_Data);
    renderables.DrawRest();
}
