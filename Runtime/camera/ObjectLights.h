// Per-object light selection: which of a camera's lights reach one renderer
// (CollectLightsAffectingObject), how they split into the main directional light, additive
// lights, up to four vertex lights and nine spherical-harmonics coefficients
// (BuildObjectLightSet), and the shader state each part becomes (ApplyObjectLightSet,
// ApplyAdditiveLight, ApplyVertexLitLights). Sets of one camera render live in one byte buffer.
// Uses the camera lights, the lights, the light probes and the device's built-in values.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/culling/CameraLights.h"
#include "Runtime/core/math/Color.h"

class GfxDevice;
struct VisibleNode;

struct ObjectLightSet
{
    float sh[27]; // 9 coefficients, each r, g, b
    const CameraLight* mainLight;
    int32_t additiveLightCount;
    int32_t vertexLightCount;
    float lastAdditiveLightFade;
    float lastVertexLightFade;
    // The additive lights, then the vertex lights, follow the record.
    const CameraLight* const* GetLights() const { return reinterpret_cast<const CameraLight* const*>(this + 1); }
    const CameraLight** GetLights() { return reinterpret_cast<const CameraLight**>(this + 1); }
};
static_assert(sizeof(ObjectLightSet) % alignof(const CameraLight*) == 0);

// Whether two sets light an object the same way.
bool ObjectLightSetEquals(const ObjectLightSet& a, const ObjectLightSet& b);

// Light sets written in place one after another; an offset stays valid as the buffer grows.
class ObjectLightSetBuffer
{
public:
    void Clear() { m_Bytes.clear(); }
    void Reserve(size_t bytes) { m_Bytes.reserve(bytes); }
    size_t Size() const { return m_Bytes.size(); }
    // A new set with room for lightCount pointers: no main light, counts 0, fades 1.
    size_t Append(int lightCount);
    void Shrink(size_t offset, int lightCount) { m_Bytes.resize(offset + sizeof(ObjectLightSet) + lightCount * sizeof(void*)); }
    ObjectLightSet& At(size_t offset) { return *reinterpret_cast<ObjectLightSet*>(m_Bytes.data() + offset); }

private:
    std::vector<uint8_t> m_Bytes;
};

struct LightImportanceEntry
{
    uint32_t index;
    float importance;
};

void CollectLightsAffectingObject(const CameraLights& lights, const AABB& worldBounds, const AABB& localBounds,
                                  const Matrix4x4f& objectMatrix, int rendererKind, uint32_t layerMask,
                                  bool skipAutomatic, bool keepAutomatic, float invScale, std::vector<int32_t>& out);
void SortLightsByImportance(LightImportanceEntry* out, const int32_t* indices, int count, const CameraLights& lights,
                            const Vector3f& objectCentre);
// Appends the object's set; returns its offset.
size_t BuildObjectLightSet(ObjectLightSetBuffer& buffer, const int32_t* indices, int count, const CameraLights& lights,
                           const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLit,
                           int additiveLimit, bool noAdditive, const ColorRGBAf& ambient);
// The vertex-lit list: up to the fixed-function light limit (at most 8), by importance.
void BuildVertexLitLightList(std::vector<const CameraLight*>& out, const int32_t* indices, int count,
                             const CameraLights& lights, const VisibleNode& node);
void AccumulateLightSH(const VisibleNode& node, const Light& light, float sh[27], float weight);
void UploadSHConstants(const float sh[27], GfxDevice& device);

void ApplyObjectLightSet(const ObjectLightSet& set);
void ApplyAdditiveLight(const CameraLight& light, float factor);
void ApplyVertexLitLights(int count, const CameraLight* const* lights);

// The light's screen rectangle (viewport units) within the camera's viewport as the scissor
// rectangle; RestoreScissor puts the saved one back, or switches scissoring off.
void SetLightScissorRect(const Rectf& screenRect, const Rectf& viewport, bool viewportRelative, GfxDevice& device);
void RestoreScissor(bool hadScissor, const int savedRect[4], GfxDevice& device);
