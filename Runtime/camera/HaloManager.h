// HaloManager (class 127, manager slot 19): one halo record per light that draws a halo, all
// drawn in one strip of the device's dynamic vertex buffer when a camera's render loop
// reaches queue 3000 (a camera renderable). Lights add, update and delete their records;
// the built-in shader "Hidden/Internal-Halo" draws them with the render settings'
// "_HaloFalloff". Uses the render manager, the device and the materials.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/serialize/SerializeMacros.h"

struct HaloRecord
{
    Vector3f position;
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1.0f; // half the side of the square
    int32_t handle = 0;
    uint32_t layers = 1;
};

// The most halos one strip holds: 3120 x 21 vertices = 65520, below 65536.
constexpr int kMaxHalos = 3120;
constexpr int kHaloVertexCount = 21;
constexpr int kHaloRenderQueue = 3000;

class HaloManager : public LevelGameManager, public CameraRenderable
{
    DECLARE_OBJECT_CLASS(HaloManager, LevelGameManager, 127, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    HaloManager(MemLabel label, ObjectCreationMode mode);
    ~HaloManager() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    int AddHalo();
    void UpdateHalo(int handle, ColorRGBA32 color, uint32_t layers, const Vector3f& position, float size);
    void DeleteHalo(int handle);
    const std::vector<HaloRecord>& GetHalos() const { return m_Halos; }

    void RenderRenderable(const CullResults& cullResults) override { RenderHalos(cullResults); }
    void RenderHalos(const CullResults& cullResults);

private:
    std::vector<HaloRecord> m_Halos;
};

namespace Darev
{
class Material;
}
// The halo material, made on first use from "Hidden/Internal-Halo"; null while the shader is missing.
Darev::Material* GetHaloMaterial();

// Slot 19; null while no scene is loaded.
HaloManager* GetHaloManager();

// The colour of a halo at camera depth z (negative in front) of size s: unchanged from -2s on,
// faded toward -s, every 8-bit channel (c x f) >> 8.
ColorRGBA32 FadeHaloColor(ColorRGBA32 color, float z, float size);
// Writes the 21 strip vertices of one halo (24 bytes each: position, colour, uv) at out.
void WriteHaloVertices(const Vector3f& cameraPosition, float size, ColorRGBA32 color, uint8_t* out);
