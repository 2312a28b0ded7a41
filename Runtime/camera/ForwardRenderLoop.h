// The forward render loop: draws one render queue of one camera pass by pass. Each entry's
// sub-shader gives usable passes ("ALWAYS", "FORWARDBASE", "FORWARDADD", or the vertex-lit
// passes as a fallback); one 64-bit key per usable pass is sorted so that equal draw states
// follow each other, and keys of equal state go to the renderer batch without a new pass
// setup. Each object gets its light set (main, additive, vertex and spherical-harmonics
// lights) and its lightmaps; the opaque queue's receivers sample the shadows of their main light
// and, where their additive passes take shadows, of their additional lights (ForwardShadows.h).
// Uses the render loop, the per-object lights, the lightmaps, the shadows, the material table,
// the render settings and the device's renderer batch.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/DrawSortOrder.h"
#include "Runtime/camera/ObjectLights.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RendererBatch.h"
#include "Runtime/core/math/Vector4.h"

class GfxDevice;
class RenderTexture;
struct ObjectLightSet;

// Low 32 bits: the queue entry; high: pass index (bits 32-39), light mode (40-47), first
// usable pass of its entry (56), entry with more than one usable pass (57).
using ForwardPassKey = uint64_t;
constexpr uint64_t kForwardKeyFirstPass = uint64_t(1) << 56;
constexpr uint64_t kForwardKeyMultiPass = uint64_t(1) << 57;

inline ForwardPassKey MakeForwardPassKey(uint32_t entry, int pass, int lightMode, bool first, bool multiPass)
{
    return entry | (uint64_t(pass & 0xFF) << 32) | (uint64_t(lightMode & 0xFF) << 40) |
           (first ? kForwardKeyFirstPass : 0) | (multiPass ? kForwardKeyMultiPass : 0);
}
inline uint32_t ForwardKeyEntry(ForwardPassKey key) { return static_cast<uint32_t>(key); }
inline int ForwardKeyPass(ForwardPassKey key) { return static_cast<int>((key >> 32) & 0xFF); }
inline int ForwardKeyLightMode(ForwardPassKey key) { return static_cast<int>((key >> 40) & 0xFF); }

// Sorts keys into the order of the opaque or the transparent queue (ForwardPassLessOpaque,
// ForwardPassLessTransparent in DrawSortOrder.h) over the entries they point into.
void SortForwardPassKeys(const RenderQueueEntry* entries, ForwardPassKey* keys, size_t count, bool opaque);
// The same, sorting in records (whose storage the caller keeps).
void SortForwardPassKeys(const RenderQueueEntry* entries, ForwardPassKey* keys, size_t count, bool opaque,
                         std::vector<DrawSortRecord>& records);

// What one run keeps per queue entry.
struct ForwardObjectRecord
{
    float invScale = 1.0f;
    float lodFade = 0.0f;
    size_t lightSetOffset = 0;
    bool hasLightSet = false;
    bool receivesShadows = false; // shadows drawn this run, receiving renderer within range
    int subShader = -1;
};

// The lists a run fills, kept by its render loop (RenderLoop::GetForwardRunLists) from run to
// run and frame to frame, emptied at the start of each run.
struct ForwardRunLists
{
    ObjectLightSetBuffer lightSets;
    std::vector<ForwardObjectRecord> records;
    std::vector<ForwardPassKey> keys;
    std::vector<DrawSortRecord> sortRecords;
    RendererBatch batch;
};

// The state one key draws with; keys of equal state share one pass setup.
struct ForwardDrawState
{
    bool valid = false;
    int rendererType = 0;
    uint32_t transformType = 0;
    float invScale = 1.0f;
    float lodFade = 0.0f;
    Darev::Material* material = nullptr;
    Shader* shader = nullptr;
    int subShader = 0;
    int lightMode = 0;
    int passIndex = 0;
    // The object's light set; sets are equal when they light the same way.
    const ObjectLightSet* lightSet = nullptr;
    bool receiveShadows = false;
    int lightmapIndex = 255;
    Vector4f lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    uint32_t customPropertiesHash = 0;
};

bool ForwardStateEquals(const ForwardDrawState& a, const ForwardDrawState& b);

bool IsForwardPassUsable(uint32_t allowedRequirements, uint32_t passRequirements, int lightMode, bool lightmapped,
                         bool rgbmLightmaps, bool vertexLitFallback, bool hasAdditiveLights);


// Scale and LOD fade of the next object: the device's inverse scale and built-in scale vector
// (0, 0, fade, inverse scale), and "ENABLE_LOD_FADE" while the fade is not 0.999.
void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float invScale);

void ForwardRenderLoop(RenderLoop& loop, RenderQueue& queue, bool opaque, bool remainderOfPrePass,
                       RenderTexture* screenSpaceShadows, bool linear, bool clearFirst);
